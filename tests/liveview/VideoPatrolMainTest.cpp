// The patrol runner on the manual clock, telling a recording host sink what to open and close.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "liveview/VideoPatrolMain.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"

namespace {

// What the host hears, as "<time> close <window>" and "<time> open <device>/<channel> <window>",
// the time counted from the fixture's start. A test may act from inside a call.
class RecordingSink : public IVideoPatrolMainMsg {
 public:
  explicit RecordingSink(uint64_t start) : m_Start(start) {}
  void OnPatrolOpen(CString deviceId, int channel, CString windowId) override {
    calls.push_back(Now() + " open " + deviceId.GetString() + "/" + std::to_string(channel) + " " +
                    windowId.GetString());
    Act();
  }
  void OnPatrolClose(CString windowId) override {
    calls.push_back(Now() + " close " + windowId.GetString());
    Act();
  }
  std::vector<std::string> calls;
  // Run once, during the call that makes `calls` this long.
  size_t actAt = 0;
  std::function<void()> action;

 private:
  std::string Now() const { return std::to_string(winplat::Clock::NowMs() - m_Start); }
  void Act() {
    if (action && calls.size() == actAt) {
      auto run = std::move(action);
      action = nullptr;
      run();
    }
  }
  uint64_t m_Start;
};

class PatrolRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    winplat::Clock::UseManual(true);
    m_Start = winplat::Clock::NowMs();
    m_Sink = std::make_unique<RecordingSink>(m_Start);
    m_Runner = new CVideoPatrolMain;
    m_Runner->SetMsg(m_Sink.get());
    m_Runner->SetPatrols(&m_Patrols);
    m_Runner->Create(nullptr);
  }
  void TearDown() override {
    if (m_Runner) m_Runner->Release();
    m_Patrols.DeleteAll();
    winplat::test::ResetWindowSystem();
    winplat::Clock::UseManual(false);
  }

  // A set of one item per list of entries, each item with these windows and step time.
  CDataPatrols* AddSet(const char* id, const std::vector<std::vector<const char*>>& items,
                       const std::vector<const char*>& windows, int time = 1) {
    m_Patrols.Create(id, id);
    CDataPatrols* set = m_Patrols.GetData(id);
    for (size_t i = 0; i < items.size(); ++i) {
      CString itemId;
      itemId.Format("%zu", i);
      set->Create(itemId, itemId);
      CDataPatrol_Item* item = set->GetData(itemId);
      for (const char* e : items[i]) item->AddEntry(e);
      for (const char* w : windows) item->AddWindowId(w);
      item->SetTime(time);
    }
    return set;
  }
  // Moves the clock to `ms` after the fixture's start.
  void AdvanceTo(uint64_t ms) { winplat::Clock::Advance(m_Start + ms - winplat::Clock::NowMs()); }
  int64_t TimerDueIn() {
    return winplat::test::TimerDueIn(m_Runner->GetTimerWnd()->GetSafeHwnd(), 0);
  }
  std::vector<std::string>& Calls() { return m_Sink->calls; }

  uint64_t m_Start = 0;
  CDataPatrolsManager m_Patrols;
  std::unique_ptr<RecordingSink> m_Sink;
  CVideoPatrolMain* m_Runner = nullptr;
};

TEST_F(PatrolRunner, TicksAt200MillisecondsThenEverySecondNotEarlier) {
  AddSet("S", {{"A_1", "A_2"}}, {"W"});
  ASSERT_TRUE(m_Runner->SelectPatrol("S"));
  m_Runner->Start();
  AdvanceTo(199);
  EXPECT_TRUE(Calls().empty());
  AdvanceTo(200);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"200 close W", "200 open A/1 W"}));
  AdvanceTo(1199);
  EXPECT_EQ(Calls().size(), 2u);
  AdvanceTo(1200);
  AdvanceTo(2200);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"200 close W", "200 open A/1 W", "1200 close W",
                                      "1200 open A/2 W", "2200 close W", "2200 open A/1 W"}));
}

TEST_F(PatrolRunner, ClosesEveryWindowOfAnItemBeforeOpeningItsEntries) {
  // Entries split at the last underscore; an empty entry leaves its window closed.
  AddSet("S", {{"A_1", "", "B_2_3"}}, {"W1", "W2", "W3"});
  m_Runner->SelectPatrol("S");
  m_Runner->Start();
  AdvanceTo(200);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"200 close W1", "200 close W2", "200 close W3",
                                               "200 open A/1 W1", "200 open B_2/3 W3"}));
}

TEST_F(PatrolRunner, EntriesBeyondTheWindowsWaitForTheirTurn) {
  AddSet("S", {{"A_1", "A_2", "A_3"}}, {"W1"});
  m_Runner->SelectPatrol("S");
  m_Runner->Start();
  AdvanceTo(1200);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"200 close W1", "200 open A/1 W1", "1200 close W1",
                                               "1200 open A/2 W1"}));
}

TEST_F(PatrolRunner, ItemsActOnTheTicksOfTheirStepTimeInListOrder) {
  CDataPatrols* set = AddSet("S", {{"A_1"}, {"B_1"}}, {"W"});
  set->GetData("0")->SetTime(3);
  m_Runner->SelectPatrol("S");
  m_Runner->Start();
  AdvanceTo(6200);
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "200 close W",  "200 open A/1 W",  "200 close W",  "200 open B/1 W",
                         "1200 close W", "1200 open B/1 W", "2200 close W", "2200 open B/1 W",
                         "3200 close W", "3200 open A/1 W", "3200 close W", "3200 open B/1 W",
                         "4200 close W", "4200 open B/1 W", "5200 close W", "5200 open B/1 W",
                         "6200 close W", "6200 open A/1 W", "6200 close W", "6200 open B/1 W"}));
}

TEST_F(PatrolRunner, StartAgainRestartsTheItemsAndTheFirstTick) {
  CDataPatrols* set = AddSet("S", {{"A_1", "A_2", "A_3"}}, {"W"});
  m_Runner->SelectPatrol("S");
  m_Runner->Start();
  AdvanceTo(700);
  m_Runner->Start();
  AdvanceTo(899);
  EXPECT_EQ(Calls().size(), 2u) << "the tick due at 1200 was replaced";
  AdvanceTo(900);
  EXPECT_EQ(Calls().back(), "900 open A/1 W") << "from the first entry again";
  AdvanceTo(1899);
  EXPECT_EQ(Calls().size(), 4u);
  AdvanceTo(1900);
  EXPECT_EQ(Calls().back(), "1900 open A/2 W");
  EXPECT_EQ(set->GetData("0")->GetStartCount(), 2);
}

TEST_F(PatrolRunner, StopEndsTheTicksAndStopsTheItemsOnce) {
  CDataPatrols* set = AddSet("S", {{"A_1"}}, {"W"});
  m_Runner->SelectPatrol("S");
  m_Runner->Start();
  AdvanceTo(200);
  m_Runner->Stop();
  m_Runner->Stop();
  EXPECT_EQ(TimerDueIn(), -1);
  AdvanceTo(5000);
  EXPECT_EQ(Calls().size(), 2u);
  EXPECT_EQ(set->GetData("0")->GetStopCount(), 1);
  EXPECT_EQ(m_Runner->IsRunning(), 0);
}

TEST_F(PatrolRunner, StartWithoutASelectionTicksOnceAndLeavesTheTimerOff) {
  AddSet("S", {{"A_1"}}, {"W"});
  m_Runner->Start();
  EXPECT_EQ(TimerDueIn(), 200);
  AdvanceTo(200);
  EXPECT_EQ(TimerDueIn(), -1);
  AdvanceTo(3000);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(PatrolRunner, SelectionNeedsTheManagerAndAKnownId) {
  CVideoPatrolMain alone;
  EXPECT_EQ(alone.GetCurrentPatrolId(), "");
  EXPECT_FALSE(alone.SelectPatrol("S")) << "before SetPatrols";
  AddSet("S", {{"A_1"}}, {"W"});
  EXPECT_TRUE(m_Runner->SelectPatrol("S"));
  EXPECT_EQ(m_Runner->GetCurrentPatrolId(), "S");
  EXPECT_FALSE(m_Runner->SelectPatrol("T"));
  EXPECT_EQ(m_Runner->GetCurrentPatrolId(), "") << "an unknown id empties the selection";
}

TEST_F(PatrolRunner, SwitchingSetsWhileRunningLeavesTheOldItemsAlone) {
  CDataPatrols* first = AddSet("S", {{"A_1"}}, {"W"});
  AddSet("T", {{"B_5"}}, {"V"});
  m_Runner->SelectPatrol("S");
  m_Runner->Start();
  AdvanceTo(200);
  m_Runner->SelectPatrol("T");
  AdvanceTo(1200);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"200 close W", "200 open A/1 W", "1200 close V",
                                               "1200 open B/5 V"}));
  EXPECT_EQ(first->GetData("0")->GetStopCount(), 0);
}

TEST_F(PatrolRunner, WithoutASinkTheItemsStillAdvance) {
  CDataPatrols* set = AddSet("S", {{"A_1", "A_2", "A_3"}}, {"W"});
  m_Runner->SetMsg(nullptr);
  m_Runner->SelectPatrol("S");
  m_Runner->Start();
  AdvanceTo(1200);
  EXPECT_EQ(set->GetData("0")->GetPosition(), 2);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(PatrolRunner, BeforeCreateStartAndStopChangeOnlyTheFlagsAndTheItems) {
  CDataPatrols* set = AddSet("S", {{"A_1"}}, {"W"});
  CVideoPatrolMain unmade;
  unmade.SetPatrols(&m_Patrols);
  unmade.SetMsg(m_Sink.get());
  unmade.SelectPatrol("S");
  unmade.Start();
  EXPECT_EQ(unmade.IsRunning(), 1);
  EXPECT_EQ(set->GetData("0")->GetStartCount(), 1);
  AdvanceTo(5000);
  EXPECT_TRUE(Calls().empty());
  unmade.Stop();
  EXPECT_EQ(set->GetData("0")->GetStopCount(), 1);
}

TEST_F(PatrolRunner, ASecondCreateKeepsTheTimerWindow) {
  CFMessageWnd* first = m_Runner->GetTimerWnd();
  ASSERT_NE(first, nullptr);
  const int windows = winplat::test::LiveWindowCount();
  m_Runner->Create(nullptr);
  EXPECT_EQ(m_Runner->GetTimerWnd(), first);
  EXPECT_EQ(winplat::test::LiveWindowCount(), windows);
}

TEST_F(PatrolRunner, ACloneHasNoTimerWindowOfItsOwnUntilCreated) {
  AddSet("S", {{"A_1"}}, {"W"});
  m_Runner->SelectPatrol("S");
  m_Runner->Start();
  IDVRObject* clone = m_Runner->Clone();
  auto* copy = dynamic_cast<CVideoPatrolMain*>(clone);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTimerWnd(), nullptr);
  EXPECT_EQ(copy->GetCurrentPatrolId(), "S");
  EXPECT_EQ(copy->IsRunning(), 1);
  m_Runner->Release();  // its timer window goes with it, and delivers to nobody
  m_Runner = nullptr;
  AdvanceTo(3000);
  EXPECT_TRUE(Calls().empty());
  copy->Create(nullptr);
  copy->Start();
  AdvanceTo(3200);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"3200 close W", "3200 open A/1 W"}));
  clone->Release();
}

// What a sink may do from inside its call: each case acts during the first close of the tick at
// 200 ms and checks what the sink heard up to 3200 ms.
struct ReentryCase {
  const char* label;
  std::function<void()> action;
  std::vector<std::string> calls;
  const char* selected;  // GetCurrentPatrolId afterwards, when the runner is still there
};

TEST_F(PatrolRunner, ASinkCallMayChangeOrReleaseTheRunner) {
  const ReentryCase cases[] = {
      {"stop", [this] { m_Runner->Stop(); }, {"200 close W1"}, "S"},
      {"restart: the new first tick is 200 ms later",
       [this] { m_Runner->Start(); },
       {"200 close W1", "400 close W1", "400 close W2", "400 open A/1 W1", "400 open A/2 W2",
        "400 close W1", "400 open B/1 W1", "1400 close W1", "1400 close W2", "1400 open A/1 W1",
        "1400 open A/2 W2", "1400 close W1", "1400 open B/1 W1", "2400 close W1", "2400 close W2",
        "2400 open A/1 W1", "2400 open A/2 W2", "2400 close W1", "2400 open B/1 W1"},
       "S"},
      {"release: the tick ends, then the runner goes",
       [this] {
         m_Runner->Release();
         m_Runner = nullptr;
       },
       {"200 close W1", "200 close W2", "200 open A/1 W1", "200 open A/2 W2", "200 close W1",
        "200 open B/1 W1"},
       ""},
      {"delete the selected set: the selection ends",
       [this] { m_Patrols.Delete("S"); },
       {"200 close W1"},
       ""},
      {"select another set: it is read from the next tick on",
       [this] { m_Runner->SelectPatrol("T"); },
       {"200 close W1", "1200 close V", "1200 open C/9 V", "2200 close V", "2200 open C/9 V",
        "3200 close V", "3200 open C/9 V"},
       "T"},
  };
  for (const ReentryCase& c : cases) {
    SCOPED_TRACE(c.label);
    CDataPatrols* set = AddSet("S", {{"A_1", "A_2"}}, {"W1", "W2"});
    set->Create("1", "second");
    set->GetData("1")->AddEntry("B_1");
    set->GetData("1")->AddWindowId("W1");
    set->GetData("1")->SetTime(1);
    AddSet("T", {{"C_9"}}, {"V"});
    m_Runner->SelectPatrol("S");
    m_Runner->Start();
    m_Sink->actAt = 1;
    m_Sink->action = c.action;
    AdvanceTo(3200);
    EXPECT_EQ(Calls(), c.calls);
    if (m_Runner) {
      EXPECT_EQ(m_Runner->GetCurrentPatrolId(), c.selected);
      if (m_Runner->IsRunning() == 0) {
        EXPECT_EQ(TimerDueIn(), -1);
      }
    }
    // A fresh runner, sets and sink for the next case.
    TearDown();
    SetUp();
  }
}

struct SplitCase {
  const char* entry;
  const char* device;
  int channel;
};

TEST(SplitPatrolEntry, TakesTheDeviceBeforeTheLastUnderscoreAndTheNumberAfterIt) {
  const SplitCase cases[] = {
      {"A_1", "A", 1},
      {"B_2_3", "B_2", 3},
      {"A_", "A", 0},
      {"_5", "", 5},
      {"12", "", 12},
      {"", "", 0},
      {"A_x", "A", 0},
      {"A_ 7", "A", 7},
      {"A_-3", "A", -3},
      {"A_99999999999", "A", INT_MAX},
      {"A_-99999999999", "A", INT_MIN},
      {"A_1\x81\x5F", "A", 1},  // the second 0x5F is the trail byte of a two-byte character
      {"\x81\x5F"
       "9",
       "", 0},
      {"\x81\x5F_7", "\x81\x5F", 7},
  };
  for (const SplitCase& c : cases) {
    CString device = "unset";
    int channel = -99;
    SplitPatrolEntry(c.entry, device, channel);
    EXPECT_EQ(device, c.device) << c.entry;
    EXPECT_EQ(channel, c.channel) << c.entry;
  }
}

}  // namespace
