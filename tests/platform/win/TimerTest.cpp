// Timers on the manual clock: order, ties, replacing, killing, the 10 ms floor, re-arming, thread
// timers and timers of other threads.
#include <atomic>
#include <future>
#include <thread>

#include "tests/platform/win/WindowTestSupport.h"

namespace {

using wintest::RecordingWnd;
using TimerTest = wintest::WindowFixture;

struct Tick {
  UINT_PTR id;
  uint64_t at;
  bool operator==(const Tick& o) const { return id == o.id && at == o.at; }
};

std::ostream& operator<<(std::ostream& os, const Tick& t) {
  return os << "{" << t.id << " at " << t.at << "}";
}

std::vector<Tick>* g_Ticks = nullptr;
uint64_t g_Start = 0;
constexpr UINT_PTR kThreadTimerMark = 1000;

void CALLBACK RecordThreadTick(HWND hwnd, UINT msg, UINT_PTR, DWORD time) {
  EXPECT_EQ(hwnd, nullptr);
  EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
  g_Ticks->push_back(Tick{kThreadTimerMark, time - g_Start});
}

class TickingWnd : public RecordingWnd {
 public:
  TickingWnd() {
    handler = [this](UINT msg, WPARAM wp, LPARAM, LRESULT*) {
      if (msg == WM_TIMER) {
        ticks.push_back(Tick{wp, winplat::Clock::NowMs() - start});
        if (onTick) onTick(wp);
      }
      return false;
    };
    start = winplat::Clock::NowMs();
    CreateTop(CRect(0, 0, 10, 10));
  }
  std::vector<Tick> ticks;
  uint64_t start;
  std::function<void(UINT_PTR)> onTick;
};

TEST_F(TimerTest, TimersFireInDueOrderAndTiesInTheOrderTheyWereSet) {
  std::vector<Tick> ticks;
  g_Ticks = &ticks;
  TickingWnd wnd;
  g_Start = static_cast<DWORD>(wnd.start);
  wnd.onTick = [&](UINT_PTR id) { ticks.push_back(Tick{id, winplat::Clock::NowMs() - wnd.start}); };
  wnd.SetTimer(3, 300, nullptr);
  wnd.SetTimer(1, 100, nullptr);
  wnd.SetTimer(2, 100, nullptr);
  ASSERT_NE(SetTimer(nullptr, 0, 100, &RecordThreadTick), 0u);
  winplat::Clock::Advance(300);
  EXPECT_EQ(ticks, (std::vector<Tick>{{1, 100},
                                      {2, 100},
                                      {kThreadTimerMark, 100},
                                      {1, 200},
                                      {2, 200},
                                      {kThreadTimerMark, 200},
                                      {3, 300},
                                      {1, 300},
                                      {2, 300},
                                      {kThreadTimerMark, 300}}));
  EXPECT_EQ(winplat::Clock::NowMs() - wnd.start, 300u);
  g_Ticks = nullptr;
}

TEST_F(TimerTest, TheSameWindowAndIdReplacesTheTimerAndCountsAnew) {
  TickingWnd wnd;
  EXPECT_EQ(wnd.SetTimer(1234, 100, nullptr), 1234u);
  winplat::Clock::Advance(60);
  EXPECT_EQ(wnd.SetTimer(1234, 100, nullptr), 1234u);
  winplat::Clock::Advance(60);
  EXPECT_TRUE(wnd.ticks.empty());
  winplat::Clock::Advance(40);
  EXPECT_EQ(wnd.ticks, (std::vector<Tick>{{1234, 160}}));
  EXPECT_EQ(wnd.SetTimer(0, 50, nullptr), 1u);  // id 0 works, and the answer is not 0
}

TEST_F(TimerTest, AKilledTimerNeverFiresEvenWhenDueAtTheSameTick) {
  TickingWnd wnd;
  wnd.SetTimer(1, 100, nullptr);
  wnd.SetTimer(2, 100, nullptr);
  wnd.onTick = [&](UINT_PTR id) {
    if (id == 1) wnd.KillTimer(2);
  };
  winplat::Clock::Advance(1000);
  EXPECT_EQ(wnd.ticks.size(), 10u);
  for (const Tick& t : wnd.ticks) EXPECT_EQ(t.id, 1u);
  EXPECT_FALSE(wnd.KillTimer(2));
  EXPECT_TRUE(wnd.KillTimer(1));
}

TEST_F(TimerTest, ATimerKilledAfterAnotherThreadMadeItDueIsNotHandedOut) {
  TickingWnd wnd;
  wnd.SetTimer(7, 100, nullptr);
  // Another thread's Advance makes it due here and waits; killing it lets that wait end.
  std::thread clock([] { winplat::Clock::Advance(100); });
  ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_TIMER),
            static_cast<DWORD>(WAIT_OBJECT_0));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  wnd.KillTimer(7);
  winplat::test::PumpMessages();
  clock.join();
  EXPECT_TRUE(wnd.ticks.empty());
}

struct FloorCase {
  UINT asked;
  int inForce;
};
// Cases print as their periods in test listings.
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.asked << " ms"; }

class TimerFloor : public TimerTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(TimerFloor, PeriodsBelowTenAreRaisedAndTheAskedPeriodIsKept) {
  TickingWnd wnd;
  wnd.SetTimer(1, GetParam().asked, nullptr);
  EXPECT_EQ(winplat::test::TimerRequestedPeriod(wnd, 1), static_cast<int>(GetParam().asked));
  EXPECT_EQ(winplat::test::TimerPeriod(wnd, 1), GetParam().inForce);
  winplat::Clock::Advance(static_cast<uint64_t>(GetParam().inForce - 1));
  EXPECT_TRUE(wnd.ticks.empty());
  winplat::Clock::Advance(1);
  EXPECT_EQ(wnd.ticks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Periods, TimerFloor,
                         ::testing::Values(FloorCase{0, 10}, FloorCase{1, 10}, FloorCase{9, 10},
                                           FloorCase{10, 10}, FloorCase{20, 20},
                                           FloorCase{1000, 1000}));

TEST_F(TimerTest, ATimerReArmedWhileItFiresCountsFromThatTick) {
  TickingWnd wnd;
  wnd.SetTimer(1, 100, nullptr);
  wnd.onTick = [&](UINT_PTR) {
    if (wnd.ticks.size() == 1) wnd.SetTimer(1, 1000, nullptr);
  };
  winplat::Clock::Advance(2500);
  EXPECT_EQ(wnd.ticks, (std::vector<Tick>{{1, 100}, {1, 1100}, {1, 2100}}));
}

TEST_F(TimerTest, ThreadTimersTakeNewIdsAndCallTheirProcedure) {
  std::vector<Tick> ticks;
  g_Ticks = &ticks;
  g_Start = GetTickCount();
  UINT_PTR a = SetTimer(nullptr, 0, 50, &RecordThreadTick);
  UINT_PTR b = SetTimer(nullptr, 0, 50, &RecordThreadTick);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(SetTimer(nullptr, a, 70, &RecordThreadTick), a);
  EXPECT_TRUE(KillTimer(nullptr, b));
  winplat::Clock::Advance(140);
  EXPECT_EQ(ticks, (std::vector<Tick>{{kThreadTimerMark, 70}, {kThreadTimerMark, 140}}));
  EXPECT_TRUE(KillTimer(nullptr, a));
  g_Ticks = nullptr;
}

std::atomic<int> g_OtherTicks{0};
std::atomic<DWORD> g_OtherTickThread{0};
std::atomic<DWORD> g_OtherTickTime{0};

void CALLBACK OtherThreadTick(HWND, UINT, UINT_PTR, DWORD time) {
  g_OtherTicks++;
  g_OtherTickThread = GetCurrentThreadId();
  g_OtherTickTime = time;
}

TEST_F(TimerTest, AnotherThreadsTimerFiresOnThatThreadAndAdvanceWaitsForIt) {
  g_OtherTicks = 0;
  std::promise<DWORD> started;
  std::thread library([&] {
    SetTimer(nullptr, 0, 100, &OtherThreadTick);
    started.set_value(GetCurrentThreadId());
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  });
  DWORD libraryThread = started.get_future().get();
  DWORD start = GetTickCount();
  winplat::Clock::Advance(250);
  EXPECT_EQ(g_OtherTicks.load(), 2);
  EXPECT_EQ(g_OtherTickThread.load(), libraryThread);
  EXPECT_EQ(g_OtherTickTime.load() - start, 200u);
  PostThreadMessage(libraryThread, WM_QUIT, 0, 0);
  library.join();
  EXPECT_EQ(winplat::test::StuckTimerReports(), 0);
}

TEST_F(TimerTest, AHiddenMessageWindowsTimerFires) {
  RecordingWnd hidden;
  ASSERT_TRUE(hidden.CreateEx(0, AfxRegisterWndClass(0), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
  EXPECT_FALSE(hidden.IsWindowVisible());
  hidden.SetTimer(5, 200, nullptr);
  winplat::Clock::Advance(400);
  EXPECT_EQ(hidden.log.Count(WM_TIMER), 2);
}

TEST_F(TimerTest, AWindowTimerMustBeSetByTheWindowsThread) {
  TickingWnd wnd;
  HWND target = wnd.m_hWnd;
  UINT_PTR result = 1;
  std::thread other([&] { result = SetTimer(target, 1, 100, nullptr); });
  other.join();
  EXPECT_EQ(result, 0u);
}

TEST_F(TimerTest, ADestroyedWindowsTimersDieWithIt) {
  auto wnd = std::make_unique<TickingWnd>();
  HWND h = wnd->m_hWnd;
  wnd->SetTimer(1, 100, nullptr);
  wnd.reset();
  EXPECT_EQ(winplat::test::TimerPeriod(h, 1), -1);
  winplat::Clock::Advance(1000);
}

}  // namespace
