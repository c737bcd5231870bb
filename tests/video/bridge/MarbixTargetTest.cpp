#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "video/bridge/MarbixTarget.h"

namespace {

// Records every call into a shared journal and runs an optional action while it is called.
class Listener : public CBixListen {
 public:
  explicit Listener(std::vector<Listener*>* journal) : m_Journal(journal) {}
  void OnListenMessage(CBixMessage* message) override {
    last = message;
    m_Journal->push_back(this);
    if (action) action();
  }
  std::function<void()> action;
  CBixMessage* last = nullptr;

 private:
  std::vector<Listener*>* m_Journal;
};

// A target that notes what reaches its own NotifyMessage before passing it on.
class RecordingTarget : public CMarbixTarget {
 public:
  void NotifyMessage(CBixMessage* message) override {
    seen.push_back(message->m_Code);
    CMarbixTarget::NotifyMessage(message);
  }
  std::vector<int> seen;
};

class MarbixTargetTest : public ::testing::Test {
 public:
  // Listeners in one array, so their addresses ascend with their index.
  void MakeListeners(int count) {
    m_Storage.clear();
    m_Storage.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_Storage.emplace_back(&journal);
  }
  Listener* L(int i) { return &m_Storage[static_cast<size_t>(i)]; }
  void Notify() {
    journal.clear();
    target.NotifyMessage(&message);
  }

  CMarbixTarget target;
  CBixMessage message{204, nullptr};
  std::vector<Listener*> journal;

 private:
  std::vector<Listener> m_Storage;
};

TEST_F(MarbixTargetTest, ListenersHearInAscendingPointerOrderWhateverTheRegistrationOrder) {
  MakeListeners(4);
  for (int i : {2, 0, 3, 1}) EXPECT_EQ(target.AddListen(L(i)), 1);
  Notify();
  EXPECT_EQ(journal, (std::vector<Listener*>{L(0), L(1), L(2), L(3)}));
  EXPECT_EQ(L(2)->last, &message);
}

TEST_F(MarbixTargetTest, RegistrationKeepsOneEntryAndRefusesNullAndItself) {
  MakeListeners(1);
  EXPECT_EQ(target.AddListen(L(0)), 1);
  EXPECT_EQ(target.AddListen(L(0)), 1);
  EXPECT_EQ(target.AddListen(nullptr), 0);
  EXPECT_EQ(target.AddListen(&target), 0);
  EXPECT_EQ(target.GetListenCount(), 1);
  Notify();
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(MarbixTargetTest, RemovingAnUnregisteredListenerChangesNothing) {
  MakeListeners(2);
  target.AddListen(L(0));
  EXPECT_EQ(target.RemoveListen(L(1)), 0);
  EXPECT_EQ(target.RemoveListen(nullptr), 0);
  EXPECT_EQ(target.GetListenCount(), 1);
  EXPECT_EQ(target.RemoveListen(L(0)), 1);
  EXPECT_EQ(target.RemoveListen(L(0)), 0);
  target.RemoveAllListen();
  Notify();
  EXPECT_TRUE(journal.empty());
}

// A listener that changes the registry while it is called: the walk goes on with what is
// registered then, and never calls a listener that was removed.
TEST_F(MarbixTargetTest, ListenersMayEditTheRegistryDuringDelivery) {
  enum class Edit { Remove, RemoveAll, Add };
  struct Case {
    const char* name;
    Edit edit;
    int other;               // the listener removed or added by L(1)
    std::vector<int> heard;  // indexes, in order
    int registered;          // afterwards
  };
  const std::vector<Case> cases = {
      {"removes itself", Edit::Remove, 1, {0, 1, 2, 3}, 3},
      {"removes the next one", Edit::Remove, 2, {0, 1, 3}, 3},
      {"removes an earlier one", Edit::Remove, 0, {0, 1, 2, 3}, 3},
      {"removes all", Edit::RemoveAll, 0, {0, 1}, 0},
      {"adds a later one", Edit::Add, 4, {0, 1, 2, 3, 4}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeListeners(5);
    target.RemoveAllListen();
    for (int i = 0; i < 4; ++i) target.AddListen(L(i));
    Listener* other = L(c.other);
    L(1)->action = [&] {
      if (c.edit == Edit::Remove) target.RemoveListen(other);
      if (c.edit == Edit::RemoveAll) target.RemoveAllListen();
      if (c.edit == Edit::Add) target.AddListen(other);
    };
    Notify();
    std::vector<Listener*> expected;
    for (int i : c.heard) expected.push_back(L(i));
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(target.GetListenCount(), c.registered);
  }
}

TEST_F(MarbixTargetTest, AListenerRemovedAndDestroyedDuringDeliveryIsNotTouchedAgain) {
  MakeListeners(1);
  auto doomed = std::make_unique<Listener>(&journal);
  Listener* raw = doomed.get();
  target.AddListen(L(0));
  target.AddListen(raw);
  L(0)->action = [&] {
    target.RemoveListen(raw);
    doomed.reset();
  };
  Notify();  // under ASan a use after free fails here
  // The freed listener was heard only if it came before L(0).
  const std::vector<Listener*> expected =
      raw < L(0) ? std::vector<Listener*>{raw, L(0)} : std::vector<Listener*>{L(0)};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(target.GetListenCount(), 1);
}

TEST_F(MarbixTargetTest, ATargetListeningToAnotherHearsThroughItsNotifyMessage) {
  MakeListeners(1);
  RecordingTarget inner;
  inner.AddListen(L(0));
  target.AddListen(&inner);
  Notify();
  EXPECT_EQ(inner.seen, std::vector<int>{204});
  EXPECT_EQ(journal, std::vector<Listener*>{L(0)});
}

TEST_F(MarbixTargetTest, CopiesStartWithTheSourcesListenersAndChangeThemAlone) {
  MakeListeners(2);
  target.AddListen(L(0));
  CMarbixTarget copy(target);
  EXPECT_EQ(copy.GetListenCount(), 1);
  copy.RemoveListen(L(0));
  copy.AddListen(L(1));
  EXPECT_EQ(target.GetListenCount(), 1);

  CMarbixTarget assigned;
  assigned = target;
  assigned = assigned;
  journal.clear();
  assigned.NotifyMessage(&message);
  EXPECT_EQ(journal, std::vector<Listener*>{L(0)});
}

}  // namespace
