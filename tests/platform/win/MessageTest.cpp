// One thread's queue: the pump's order, posting, PreTranslateMessage, WM_QUIT and modal loops.
#include <thread>

#include "tests/platform/win/WindowTestSupport.h"

namespace {

using wintest::Log;
using wintest::RecordingWnd;
using MessageTest = wintest::WindowFixture;

constexpr UINT kSent = WM_USER + 1;
constexpr UINT kPosted = WM_USER + 2;
constexpr UINT kPostedFromPaint = WM_USER + 3;

// The work is queued in a different order from the one expected: timer, sent, paint, mouse,
// posted. Only the pump's own ranking can produce the logged sequence.
TEST_F(MessageTest, PumpHandsOutOtherThreadsSentThenPostedThenInputThenPaintThenTimers) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 100, 100)));
  wnd.SetTimer(1, 10, nullptr);
  // Empties the queue of what creating the window left there.
  winplat::test::PumpMessages();
  wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
    // A message posted during painting must still overtake the timer that was due before it.
    if (msg == WM_PAINT) wnd.PostMessage(kPostedFromPaint);
    return false;
  };

  // Another thread makes the timer due and waits for this thread to handle it.
  std::thread clock([] { winplat::Clock::Advance(10); });
  // With no handles to wait for, WAIT_OBJECT_0 means that input of the requested kind is ready.
  // The 5000 ms is only a limit for the case where the timer never comes due.
  ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_TIMER),
            static_cast<DWORD>(WAIT_OBJECT_0));
  HWND target = wnd.m_hWnd;
  // SendNotifyMessage does not wait for the receiving thread, so the sender can be joined before
  // anything is pumped. A plain SendMessage would hang here.
  std::thread sender([target] { SendNotifyMessage(target, kSent, 0, 0); });
  sender.join();
  wnd.InvalidateRect(nullptr, TRUE);
  winplat::test::MouseMove(CPoint(50, 50));
  wnd.PostMessage(kPosted);
  wnd.log.Clear();

  winplat::test::PumpMessages();
  // The clock thread waits until its timer is handled, so joining it before the pump would block
  // forever.
  clock.join();
  EXPECT_EQ(
      wnd.log.Messages({kSent, kPosted, WM_MOUSEMOVE, WM_PAINT, kPostedFromPaint, WM_TIMER}),
      (std::vector<UINT>{kSent, kPosted, WM_MOUSEMOVE, WM_PAINT, kPostedFromPaint, WM_TIMER}));
}

TEST_F(MessageTest, PostingToADeadWindowFails) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  // The handle is kept apart because the window object lets go of it on destruction.
  HWND h = wnd.m_hWnd;
  EXPECT_TRUE(PostMessage(h, kPosted, 0, 0));
  wnd.DestroyWindow();
  EXPECT_FALSE(PostMessage(h, kPosted, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessage(h, kSent, 0, 0), 0);
  // The message posted while it lived went with it.
  EXPECT_EQ(winplat::test::PumpMessages(), 0);
}

// Adds its window to a shared list each time a message is offered, and claims the message whose
// number is m_StopAt. The list is borrowed and must outlive the window.
class Walker : public RecordingWnd {
 public:
  Walker(std::vector<HWND>* walk, UINT stopAt) : m_Walk(walk), m_StopAt(stopAt) {}
  BOOL PreTranslateMessage(MSG* pMsg) override {
    m_Walk->push_back(m_hWnd);
    return pMsg->message == m_StopAt;
  }

 private:
  std::vector<HWND>* m_Walk;
  UINT m_StopAt;
};

TEST_F(MessageTest, PreTranslateMessageWalksFromTheTargetUpThroughItsParents) {
  std::vector<HWND> walk;
  // Only `top` claims WM_USER + 7. The others stop at 0, which matches neither posted message.
  Walker top(&walk, WM_USER + 7), child(&walk, 0), grandchild(&walk, 0);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 50, 50)));
  ASSERT_TRUE(grandchild.CreateChild(&child, CRect(0, 0, 20, 20)));
  winplat::test::PumpMessages();

  grandchild.PostMessage(WM_USER + 6);
  grandchild.PostMessage(WM_USER + 7);
  walk.clear();
  winplat::test::PumpMessages();
  // Two messages offered to three windows each give six entries. The second is claimed only at the
  // top, after the whole walk, and so is never dispatched.
  EXPECT_EQ(walk, (std::vector<HWND>{grandchild, child, top, grandchild, child, top}));
  EXPECT_EQ(grandchild.log.Count(WM_USER + 6), 1);
  EXPECT_EQ(grandchild.log.Count(WM_USER + 7), 0);  // the parent took it

  walk.clear();
  grandchild.SendMessage(WM_USER + 7);  // sent messages are not pre-translated
  EXPECT_TRUE(walk.empty());
  EXPECT_EQ(grandchild.log.Count(WM_USER + 7), 1);
}

TEST_F(MessageTest, QuitComesAfterThePostedMessages) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  winplat::test::PumpMessages();
  // Quit is requested before the post, yet the posted message is fetched first.
  PostQuitMessage(3);
  wnd.PostMessage(kPosted);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, kPosted);
  // GetMessage returns zero for WM_QUIT but still fills in the message, with the exit code in
  // wParam.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, PeekMessageFiltersByWindowAndRangeAndCanLeaveTheMessage) {
  RecordingWnd a, b;
  ASSERT_TRUE(a.CreateTop(CRect(0, 0, 10, 10)));
  ASSERT_TRUE(b.CreateTop(CRect(0, 0, 10, 10)));
  winplat::test::PumpMessages();
  a.PostMessage(WM_USER + 1);
  b.PostMessage(WM_USER + 2);
  MSG msg;
  // The window filter passes over the older message of `a`, and PM_NOREMOVE leaves this one for
  // the next peek.
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b.m_hWnd);
  // The range peek took the only message of `b`. The one for `a` is still queued but does not
  // match.
  EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
}

TEST_F(MessageTest, ModalLoopRunsUntilItsConditionHolds) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  bool ended = false;
  wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == kPosted) ended = true;
    return false;
  };
  wnd.PostMessage(kPosted);
  EXPECT_TRUE(winplat::RunModalLoop([&] { return ended; }));
}

TEST_F(MessageTest, ModalLoopAdvancesTheManualClockToATimerThatEndsIt) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  bool ended = false;
  wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_TIMER) ended = true;
    return false;
  };
  uint64_t start = winplat::Clock::NowMs();
  wnd.SetTimer(1, 5000, nullptr);
  EXPECT_TRUE(winplat::RunModalLoop([&] { return ended; }));
  // No real waiting is needed: with nothing else to do, the loop moves the clock straight to the
  // timer's due time.
  EXPECT_EQ(winplat::Clock::NowMs() - start, 5000u);
}

TEST_F(MessageTest, ModalLoopFailsWhenOnlyATimerThatNeverEndsItIsLeft) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  uint64_t start = winplat::Clock::NowMs();
  wnd.SetTimer(1, 60 * 1000, nullptr);
  EXPECT_FALSE(winplat::RunModalLoop([] { return false; }));
  // Ticks within the ten minutes of virtual time came; the one after them did not.
  EXPECT_EQ(wnd.log.Count(WM_TIMER), 10);
  // Ticks fall at 60 s, 120 s and so on up to 600 s, which makes ten. The next would be at 660 s,
  // so the clock stops at the limit of 600000 ms.
  EXPECT_EQ(winplat::Clock::NowMs() - start, 10u * 60 * 1000);
}

TEST_F(MessageTest, ModalLoopFailsAtOnceWhenNothingCouldEndIt) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  // With no message and no timer pending, the condition can never change, so the loop returns
  // instead of waiting.
  EXPECT_FALSE(winplat::RunModalLoop([] { return false; }));
}

TEST_F(MessageTest, AHiddenWindowLeftWithAnUpdateRegionDoesNotKeepAModalLoopAlive) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  wnd.Invalidate();
  // Hiding the window before any pump leaves its region unpainted. If that region counted as
  // pending work, the loop would never find itself idle.
  wnd.ShowWindow(SW_HIDE);
  EXPECT_FALSE(winplat::RunModalLoop([] { return false; }));
  EXPECT_EQ(wnd.log.Count(WM_PAINT), 0);
}

TEST_F(MessageTest, ModalLoopGivesBackQuitToTheOuterLoop) {
  PostQuitMessage(5);
  EXPECT_FALSE(winplat::RunModalLoop([] { return false; }));
  MSG msg;
  // The loop that met the quit request has put it back, exit code included, so the outer fetch
  // still sees it.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(MessageTest, NestedModalLoopsEndInsideOut) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  bool inner = false, outer = false;
  std::vector<int> order;
  wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_USER + 1) {
      wnd.PostMessage(WM_USER + 2);
      // This loop runs inside the handler, which is entered again for WM_USER + 2 and sets
      // `inner`. Only then does the first call go on and post WM_USER + 3, which ends the outer
      // loop. The order is therefore 1, then 2.
      EXPECT_TRUE(winplat::RunModalLoop([&] { return inner; }));
      order.push_back(1);
      wnd.PostMessage(WM_USER + 3);
    }
    if (msg == WM_USER + 2) inner = true;
    if (msg == WM_USER + 3) outer = true;
    return false;
  };
  wnd.PostMessage(WM_USER + 1);
  EXPECT_TRUE(winplat::RunModalLoop([&] { return outer; }));
  order.push_back(2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

}  // namespace
