#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "platform/shareddata/MemoryDialog.h"
#include "platform/shareddata/MessageWnd.h"
#include "platform/win/Clock.h"
#include "platform/win/Kernel.h"
#include "platform/win/WindowTestHooks.h"

namespace {

class RecordingSink : public IFMessageWndMsg {
 public:
  int OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 1) {
      int* payload = reinterpret_cast<int*>(lParam);  // the receiver owns posted copies
      m_Posted.push_back(*payload + static_cast<int>(wParam));
      delete payload;
      m_PostedOn = GetCurrentThreadId();
    }
    m_Messages.push_back(message);
    return 7;
  }
  void OnTimer(UINT_PTR id) override { m_Timers.push_back(id); }

  std::vector<UINT> m_Messages;
  std::vector<UINT_PTR> m_Timers;
  std::vector<int> m_Posted;
  std::atomic<DWORD> m_PostedOn{0};
};

class Windows : public ::testing::Test {
 protected:
  void TearDown() override {
    winplat::Clock::UseManual(false);
    winplat::test::ResetWindowSystem();
  }
};

TEST_F(Windows, MessageWindowTimersReachTheSinkOnTheManualClock) {
  winplat::Clock::UseManual(true);
  RecordingSink sink;
  CFMessageWnd window;
  ASSERT_EQ(window.Create(nullptr, &sink), TRUE);
  EXPECT_FALSE(window.IsWindowVisible());
  window.SetTimer(0, 200);

  winplat::Clock::Advance(199);
  winplat::test::PumpMessages();
  EXPECT_TRUE(sink.m_Timers.empty());
  winplat::Clock::Advance(1);
  winplat::test::PumpMessages();
  EXPECT_EQ(sink.m_Timers, std::vector<UINT_PTR>{0});

  window.KillTimer(0);
  winplat::Clock::Advance(1000);
  winplat::test::PumpMessages();
  EXPECT_EQ(sink.m_Timers.size(), 1u);
}

TEST_F(Windows, MessageWindowHandsPostsFromAnyThreadToTheSinkOnItsOwnThread) {
  RecordingSink sink;
  CFMessageWnd window;
  ASSERT_EQ(window.Create(nullptr, &sink), TRUE);
  const HWND hwnd = window.GetSafeHwnd();
  std::thread poster(
      [hwnd] { ::PostMessage(hwnd, WM_USER + 1, 2, reinterpret_cast<LPARAM>(new int(40))); });
  poster.join();
  const bool delivered = winplat::WaitWhilePumpingSends(
      [&] {
        winplat::test::PumpMessages();
        return !sink.m_Posted.empty();
      },
      5000);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(sink.m_Posted, std::vector<int>{42});
  EXPECT_EQ(sink.m_PostedOn.load(), GetCurrentThreadId());
}

TEST_F(Windows, MessageWindowPassesOnlyUserMessagesAndAnswersWithTheSinksResult) {
  RecordingSink sink;
  CFMessageWnd window;
  ASSERT_EQ(window.Create(nullptr, &sink), TRUE);
  EXPECT_EQ(window.SendMessage(WM_USER + 2, 0, 0), 7);
  window.SendMessage(WM_NULL, 0, 0);
  window.SendMessage(WM_USER - 1, 0, 0);
  EXPECT_EQ(sink.m_Messages, std::vector<UINT>{WM_USER + 2});

  struct Defaults : IFMessageWndMsg {
  } defaults;
  window.SetSink(&defaults);
  EXPECT_EQ(window.SendMessage(WM_USER + 2, 0, 0), 1);
  EXPECT_EQ(window.Create(nullptr, &sink), FALSE);  // one window per object
}

TEST_F(Windows, MessageWindowIsOwnedByItsParent) {
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                            100, nullptr, nullptr));
  RecordingSink sink;
  CFMessageWnd window;
  ASSERT_EQ(window.Create(&main, &sink), TRUE);
  EXPECT_EQ(window.GetOwner(), &main);
  EXPECT_EQ(window.GetStyle() & WS_CHILD, 0u);
}

class InitRecordingDialog : public CMemoryDialog {
 public:
  using CMemoryDialog::CMemoryDialog;
  int m_Inits = 0;

 protected:
  BOOL OnInitDialog() override {
    ++m_Inits;
    return CMemoryDialog::OnInitDialog();
  }
};

class MemoryDialogs : public Windows {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 640,
                                480, nullptr, nullptr));
  }
  CWnd m_Host;
};

TEST_F(MemoryDialogs, ChildIsMadeWithTheStylesAdded) {
  InitRecordingDialog dialog;
  dialog.AddStyles(WS_CHILD);
  dialog.AddStyles(WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  ASSERT_TRUE(dialog.CreateMemoryDlg(&m_Host));
  EXPECT_EQ(dialog.GetParent(), &m_Host);
  const DWORD wanted = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  EXPECT_EQ(dialog.GetStyle() & wanted, wanted);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_EQ(dialog.m_Inits, 1);
  EXPECT_FALSE(dialog.CreateMemoryDlg(&m_Host));  // one window per object
}

TEST_F(MemoryDialogs, TheConstructorsParentServesWhenCreationNamesNone) {
  InitRecordingDialog dialog(&m_Host);
  dialog.AddStyles(WS_CHILD | WS_VISIBLE);
  ASSERT_TRUE(dialog.CreateMemoryDlg());
  EXPECT_EQ(dialog.GetParent(), &m_Host);
  EXPECT_TRUE(dialog.IsWindowVisible());
}

TEST_F(MemoryDialogs, AChildWithoutAParentIsRefused) {
  InitRecordingDialog dialog;
  dialog.AddStyles(WS_CHILD);
  EXPECT_FALSE(dialog.CreateMemoryDlg(nullptr));
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  CWnd noWindow;
  EXPECT_FALSE(dialog.CreateMemoryDlg(&noWindow));
}

}  // namespace
