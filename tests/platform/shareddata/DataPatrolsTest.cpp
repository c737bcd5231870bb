// The patrol data: keyed lists shared by copies, and the patrol item's count-down and turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/shareddata/DataPatrols.h"
#include "platform/shareddata/TestHooks.h"

namespace {

// Every test ends with as many live items and sets as it began with: each was deleted once.
class PatrolData : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Items = nuvdata::test::LivePatrolItems();
    m_Sets = nuvdata::test::LivePatrolSets();
  }
  void TearDown() override {
    EXPECT_EQ(nuvdata::test::LivePatrolItems(), m_Items) << "an item was not deleted";
    EXPECT_EQ(nuvdata::test::LivePatrolSets(), m_Sets) << "a set was not deleted";
  }
  int ItemsMade() const { return nuvdata::test::LivePatrolItems() - m_Items; }
  int SetsMade() const { return nuvdata::test::LivePatrolSets() - m_Sets; }

  static std::vector<std::string> Ids(CDataPatrols& list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list.GetCount(); ++i)
      ids.push_back(list.GetDataByIndex(i)->GetId().GetString());
    return ids;
  }

 private:
  int m_Items = 0;
  int m_Sets = 0;
};

struct ListStep {
  char op;  // '+' Create, '-' Delete, '0' DeleteAll
  const char* id;
  int result;  // Create's
};

struct ListCase {
  const char* label;
  std::vector<ListStep> steps;
  std::vector<std::string> ids;   // the list afterwards, in order
  std::vector<std::string> gone;  // ids GetData no longer finds
};

TEST_F(PatrolData, KeyedListKeepsCreationOrderAndItsIndex) {
  const ListCase cases[] = {
      {"creation order, not key order",
       {{'+', "B", 1}, {'+', "A", 1}, {'+', "C", 1}},
       {"B", "A", "C"},
       {}},
      {"an existing id is refused", {{'+', "B", 1}, {'+', "A", 1}, {'+', "B", 0}}, {"B", "A"}, {}},
      {"delete of the middle shifts the later ones",
       {{'+', "B", 1}, {'+', "A", 1}, {'+', "C", 1}, {'-', "A", 0}},
       {"B", "C"},
       {"A"}},
      {"delete of an unknown id", {{'+', "B", 1}, {'-', "X", 0}}, {"B"}, {"X"}},
      {"the empty id once", {{'+', "", 1}, {'+', "", 0}}, {""}, {}},
      {"delete all on an empty list", {{'0', "", 0}}, {}, {""}},
      {"delete all", {{'+', "B", 1}, {'+', "A", 1}, {'0', "", 0}}, {}, {"A", "B"}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.label);
    CDataPatrols list;
    for (const ListStep& step : c.steps) {
      if (step.op == '+') {
        // The name tells which Create made the item.
        EXPECT_EQ(
            list.Create(step.id, CString(step.id) + "#" + std::to_string(list.GetCount()).c_str()),
            step.result)
            << "Create " << step.id;
      } else if (step.op == '-') {
        list.Delete(step.id);
      } else {
        list.DeleteAll();
      }
    }
    EXPECT_EQ(Ids(list), c.ids);
    EXPECT_EQ(list.GetCount(), static_cast<int>(c.ids.size()));
    EXPECT_EQ(ItemsMade(), static_cast<int>(c.ids.size()));
    EXPECT_EQ(list.GetDataByIndex(-1), nullptr);
    EXPECT_EQ(list.GetDataByIndex(list.GetCount()), nullptr);
    for (int i = 0; i < list.GetCount(); ++i) {
      CDataPatrol_Item* item = list.GetDataByIndex(i);
      EXPECT_EQ(list.GetData(item->GetId()), item) << "the index finds position " << i;
      EXPECT_EQ(item->GetName().Left(item->GetId().GetLength() + 1), item->GetId() + "#")
          << "a refused Create left the item alone";
    }
    for (const std::string& id : c.gone) EXPECT_EQ(list.GetData(id.c_str()), nullptr) << id;
  }
}

TEST_F(PatrolData, ACopyOutlivesItsSourceAndSharesItsItems) {
  auto source = std::make_unique<CDataPatrols>();
  source->Create("1", "Gate");
  source->GetData("1")->AddEntry("Bus 7_0");
  CDataPatrols copy(*source);
  EXPECT_EQ(copy.GetData("1"), source->GetData("1")) << "items are shared, not copied";
  EXPECT_EQ(ItemsMade(), 1);
  source.reset();
  ASSERT_NE(copy.GetData("1"), nullptr);
  EXPECT_EQ(copy.GetData("1")->GetName(), "Gate");
  EXPECT_EQ(copy.GetData("1")->GetEntries().at(0), "Bus 7_0");
  EXPECT_EQ(ItemsMade(), 1);
}

TEST_F(PatrolData, DeleteThroughACopyLeavesTheSourcesItemAlive) {
  CDataPatrols source;
  source.Create("1", "Gate");
  CDataPatrols copy(source);
  copy.Delete("1");
  EXPECT_EQ(copy.GetCount(), 0);
  ASSERT_NE(source.GetData("1"), nullptr);
  EXPECT_EQ(source.GetData("1")->GetName(), "Gate");
  EXPECT_EQ(ItemsMade(), 1);
  source.Delete("1");
  EXPECT_EQ(ItemsMade(), 0) << "the last holder deleted it";
}

TEST_F(PatrolData, AssignmentLetsGoOfTheOldItemsAndSharesTheNewOnes) {
  auto target = std::make_unique<CDataPatrols>();
  target->Create("old", "Old");
  auto source = std::make_unique<CDataPatrols>();
  source->Create("new", "New");
  source->SetId("S");
  *target = *source;
  EXPECT_EQ(ItemsMade(), 1) << "the target's own item was its only holder";
  EXPECT_EQ(target->GetId(), "S");
  EXPECT_EQ(target->GetData("old"), nullptr);
  EXPECT_EQ(target->GetData("new"), source->GetData("new"));
  *target = *target;
  EXPECT_EQ(target->GetCount(), 1) << "assignment to itself changes nothing";
  source.reset();
  EXPECT_EQ(target->GetData("new")->GetName(), "New");
  target.reset();
}

TEST_F(PatrolData, ACopiedManagerSharesItsSetsAndTheirItems) {
  auto manager = std::make_unique<CDataPatrolsManager>();
  manager->Create("Tour", "Morning");
  manager->Create("Night", "Night");
  manager->GetData("Tour")->Create("1", "Gate");
  manager->GetData("Tour")->Create("2", "Yard");
  manager->GetData("Night")->Create("1", "Fence");
  CDataPatrolsManager copy;
  copy.Create("spare", "Spare");
  copy = *manager;
  CDataPatrolsManager second(copy);
  EXPECT_EQ(SetsMade(), 2);
  EXPECT_EQ(ItemsMade(), 3);
  manager.reset();
  copy.Delete("Tour");
  ASSERT_NE(second.GetData("Tour"), nullptr);
  EXPECT_EQ(second.GetData("Tour")->GetData("2")->GetName(), "Yard");
  EXPECT_EQ(SetsMade(), 2);
}

TEST_F(PatrolData, AnItemWhoseIdChangedLeavesNoIndexEntryBehindWhenDeleted) {
  CDataPatrols list;
  list.Create("1", "Gate");
  CDataPatrol_Item* item = list.GetData("1");
  item->SetId("9");
  list.Delete("1");  // the list holds no item of id 1: only that index entry goes
  EXPECT_EQ(list.GetDataByIndex(0), item);
  EXPECT_EQ(list.GetData("1"), nullptr);

  list.Create("2", "Yard");
  list.GetData("2")->SetId("9");  // two items of id 9, the first under no key, the second under 2
  list.Delete("9");
  EXPECT_EQ(ItemsMade(), 1);
  EXPECT_EQ(list.GetData("9"), nullptr);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetData("2"), list.GetDataByIndex(0));
  list.Delete("9");
  EXPECT_EQ(list.GetData("2"), nullptr) << "no entry left pointing at the deleted item";
  EXPECT_EQ(list.GetCount(), 0);
}

// ---- the patrol item --------------------------------------------------------------------------

struct TurnCase {
  const char* label;
  int time;
  std::vector<const char*> entries;
  std::vector<const char*> windows;
  // Per tick after Start: "-" while counting down, else the entries Next gave, joined by ",".
  std::vector<std::string> ticks;
};

TEST_F(PatrolData, ItemHandsOutItsEntriesInTurns) {
  const TurnCase cases[] = {
      {"step 1, fewer windows than entries", 1, {"a", "b", "c"}, {"w1"}, {"a", "b", "c", "a"}},
      {"step 1, two windows wrap around", 1, {"a", "b", "c"}, {"w1", "w2"}, {"a,b", "c,a", "b,c"}},
      {"step 3, as many windows as entries",
       3,
       {"a", "b"},
       {"w1", "w2"},
       {"a,b", "-", "-", "a,b", "-", "-", "a,b"}},
      {"more windows than entries", 1, {"a"}, {"w1", "w2", "w3"}, {"a", "a"}},
      {"no entries", 2, {}, {"w1"}, {"", "-", ""}},
      {"no windows", 1, {"a", "b"}, {}, {"", ""}},
      {"step 0 counts as 1", 0, {"a", "b"}, {"w1"}, {"a", "b", "a"}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.label);
    CDataPatrol_Item item;
    EXPECT_EQ(item.GetTime(), 10);
    item.SetTime(c.time);
    for (const char* e : c.entries) item.AddEntry(e);
    for (const char* w : c.windows) item.AddWindowId(w);
    item.Start();
    std::vector<std::string> seen;
    for (size_t tick = 0; tick < c.ticks.size(); ++tick) {
      if (item.DecTime() != 0) {
        seen.push_back("-");
        continue;
      }
      std::vector<CString*> next = {nullptr};  // Next starts from an empty list
      item.Next(next);
      std::string joined;
      for (CString* e : next) joined += (joined.empty() ? "" : ",") + std::string(e->GetString());
      seen.push_back(joined);
    }
    EXPECT_EQ(seen, c.ticks);
    std::vector<CString*> ids;
    item.GetWindowsId(ids);
    ASSERT_EQ(ids.size(), c.windows.size());
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(*ids[i], c.windows[i]);
  }
}

TEST_F(PatrolData, StartBeginsAtTheFirstEntryAndStopEndsTheCountDown) {
  CDataPatrol_Item item;
  item.SetTime(5);
  item.AddEntry("a");
  item.AddEntry("b");
  item.AddWindowId("w1");
  item.Start();
  EXPECT_EQ(item.GetRemain(), 1);
  EXPECT_EQ(item.DecTime(), 0);
  std::vector<CString*> next;
  item.Next(next);
  EXPECT_EQ(item.GetPosition(), 1);
  EXPECT_EQ(item.DecTime(), 4);
  item.Start();
  EXPECT_EQ(item.GetPosition(), 0);
  EXPECT_EQ(item.DecTime(), 0) << "a started item acts on the next tick";
  item.Stop();
  EXPECT_EQ(item.GetRemain(), 0);
  EXPECT_EQ(item.GetStartCount(), 2);
  EXPECT_EQ(item.GetStopCount(), 1);

  CDataPatrol_Item copy(item);
  EXPECT_EQ(copy.GetEntries(), item.GetEntries());
  EXPECT_EQ(copy.GetTime(), 5);
  EXPECT_EQ(copy.GetStartCount(), 0) << "counts are the object's own";
  CDataPatrol_Item assigned;
  assigned = item;
  EXPECT_EQ(assigned.GetWindowIds(), item.GetWindowIds());
  EXPECT_EQ(assigned.GetRemain(), 0);
}

}  // namespace
