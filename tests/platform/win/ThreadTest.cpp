// Queues across threads: blocking sends, their order, threads sending to each other, senders
// released when a window or a thread dies, posting from many threads, and sends reaching a thread
// whatever it waits in. These run with the safety nets of waits switched off: a lost wake-up
// hangs the test instead of costing a time-out.
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include "tests/platform/win/WindowTestSupport.h"

namespace {

using wintest::RecordingWnd;

class ThreadTest : public wintest::WindowFixture {
 protected:
  void SetUp() override {
    wintest::WindowFixture::SetUp();
    winplat::test::SetSafetyNets(false);  // ResetWindowSystem switches them back
  }
};

constexpr UINT kAsk = WM_USER + 1;
constexpr UINT kAnswerBack = WM_USER + 2;

// A thread that owns one window and runs a message loop until WM_QUIT.
class LoopThread {
 public:
  explicit LoopThread(std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> onMessage)
      : m_OnMessage(std::move(onMessage)) {
    std::promise<HWND> made;
    auto ready = made.get_future();
    m_Thread = std::thread([this, &made] {
      m_Id = GetCurrentThreadId();
      m_Wnd.handler = [this](UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
        if (msg < WM_USER) return false;
        *result = m_OnMessage(m_Wnd.m_hWnd, msg, wp, lp);
        return true;
      };
      m_Wnd.CreateTop(CRect(0, 0, 10, 10), WS_POPUP);
      made.set_value(m_Wnd.m_hWnd);
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
      m_Wnd.DestroyWindow();
    });
    m_Hwnd = ready.get();
  }
  ~LoopThread() {
    PostThreadMessage(m_Id, WM_QUIT, 0, 0);
    m_Thread.join();
  }
  HWND hwnd() const { return m_Hwnd; }

 private:
  std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> m_OnMessage;
  RecordingWnd m_Wnd;
  std::thread m_Thread;
  std::atomic<DWORD> m_Id{0};
  HWND m_Hwnd = nullptr;
};

TEST_F(ThreadTest, SendFromAnotherThreadBlocksUntilTheOwnerHandlesIt) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  std::atomic<bool> returned{false};
  bool returnedBeforeHandling = true;
  DWORD handledOn = 0;
  wnd.handler = [&](UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
    if (msg != kAsk) return false;
    returnedBeforeHandling = returned.load();
    handledOn = GetCurrentThreadId();
    *result = static_cast<LRESULT>(wp * 2);
    return true;
  };
  LRESULT answer = 0;
  HWND target = wnd.m_hWnd;
  std::thread sender([&] {
    answer = SendMessage(target, kAsk, 21, 0);
    returned = true;
    winplat::WakeWaiters();
  });
  ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_SENDMESSAGE),
            static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_FALSE(returned.load());
  EXPECT_TRUE(
      winplat::WaitWhilePumpingSends([&] { return returned.load(); }, winplat::SafetyNetMs(5000)));
  sender.join();
  EXPECT_FALSE(returnedBeforeHandling);
  EXPECT_EQ(handledOn, GetCurrentThreadId());
  EXPECT_EQ(answer, 42);
}

TEST_F(ThreadTest, SentMessagesComeInTheOrderSentAndBeforePostedOnes) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  winplat::test::PumpMessages();
  HWND target = wnd.m_hWnd;
  std::thread other([target] {
    PostMessage(target, WM_USER + 10, 0, 0);
    SendNotifyMessage(target, WM_USER + 11, 0, 0);
    SendNotifyMessage(target, WM_USER + 12, 0, 0);
    PostMessage(target, WM_USER + 13, 0, 0);
  });
  other.join();
  wnd.log.Clear();
  winplat::test::PumpMessages();
  EXPECT_EQ(wnd.log.Messages({WM_USER + 10, WM_USER + 11, WM_USER + 12, WM_USER + 13}),
            (std::vector<UINT>{WM_USER + 11, WM_USER + 12, WM_USER + 10, WM_USER + 13}));
}

TEST_F(ThreadTest, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  RecordingWnd mine;
  ASSERT_TRUE(mine.CreateTop(CRect(0, 0, 10, 10)));
  HWND back = mine.m_hWnd;
  mine.handler = [](UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
    if (msg != kAnswerBack) return false;
    *result = static_cast<LRESULT>(wp + 1);
    return true;
  };
  LoopThread other([back](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
    if (msg != kAsk) return 0;
    // Sent back to the first thread while it waits for this very message.
    return SendMessage(back, kAnswerBack, wp * 10, 0) + 1;
  });
  EXPECT_EQ(SendMessage(other.hwnd(), kAsk, 4, 0), 42);
}

TEST_F(ThreadTest, SenderIsReleasedWithZeroWhenTheWindowIsDestroyed) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  HWND target = wnd.m_hWnd;
  std::promise<LRESULT> answer;
  std::thread sender([&] { answer.set_value(SendMessage(target, kAsk, 0, 0)); });
  ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_SENDMESSAGE),
            static_cast<DWORD>(WAIT_OBJECT_0));
  wnd.DestroyWindow();
  auto result = answer.get_future();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(result.get(), 0);
  sender.join();
  EXPECT_EQ(wnd.log.Count(kAsk), 0);
}

TEST_F(ThreadTest, AThreadEndingWithoutDestroyingItsWindowsReleasesItsSenders) {
  std::promise<HWND> made;
  std::thread owner([&] {
    HWND h = CreateWindowEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr);
    made.set_value(h);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_SENDMESSAGE);
  });
  HWND target = made.get_future().get();
  EXPECT_EQ(SendMessage(target, kAsk, 0, 0), 0);
  owner.join();
  EXPECT_FALSE(IsWindow(target));
  EXPECT_FALSE(PostMessage(target, kAsk, 0, 0));
}

// A thread-local object of the thread's own, made before the thread first used the window layer,
// is destroyed after the layer's own thread-local state; what it sends then finds no window.
struct LateSender {
  HWND target = nullptr;
  std::promise<std::pair<LRESULT, DWORD>>* answer = nullptr;
  ~LateSender() {
    if (!answer) return;
    const LRESULT result = SendMessage(target, kAsk, 0, 0);
    answer->set_value({result, GetLastError()});
  }
};
thread_local LateSender t_LateSender;

TEST_F(ThreadTest, ASendFromADestructorRunAfterTheThreadsWindowsWentFindsNoWindow) {
  std::promise<std::pair<LRESULT, DWORD>> answer;
  std::thread owner([&] {
    LateSender& late = t_LateSender;
    RecordingWnd wnd;
    wnd.handler = [](UINT msg, WPARAM, LPARAM, LRESULT* result) {
      if (msg != kAsk) return false;
      *result = 7;
      return true;
    };
    wnd.CreateTop(CRect(0, 0, 10, 10), WS_POPUP);
    EXPECT_EQ(SendMessage(wnd.m_hWnd, kAsk, 0, 0), 7);  // the window the thread sent to last
    late.target = wnd.m_hWnd;
    late.answer = &answer;
    wnd.Detach();  // left to go with the thread
  });
  owner.join();
  const std::pair<LRESULT, DWORD> got = answer.get_future().get();
  EXPECT_EQ(got.first, 0);
  EXPECT_EQ(got.second, static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(ThreadTest, ASendBlockedTooLongIsReportedAndStillDelivered) {
  winplat::test::SetBlockedSendReportMs(20);
  int before = winplat::test::BlockedSendReports();
  std::mutex m;
  std::condition_variable cv;
  std::promise<HWND> made;
  std::thread owner([&] {
    RecordingWnd wnd;
    wnd.handler = [](UINT msg, WPARAM, LPARAM, LRESULT* result) {
      if (msg != kAsk) return false;
      *result = 9;
      return true;
    };
    wnd.CreateTop(CRect(0, 0, 10, 10), WS_POPUP);
    made.set_value(wnd.m_hWnd);
    // Not pumping until the sender has been reported (checked every 10 ms, for at most 5 s).
    for (int i = 0; i < 500 && winplat::test::BlockedSendReports() <= before; ++i) {
      std::unique_lock<std::mutex> lk(m);
      cv.wait_for(lk, std::chrono::milliseconds(10));
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_SENDMESSAGE);
    winplat::test::PumpMessages();
  });
  HWND target = made.get_future().get();
  EXPECT_EQ(SendMessage(target, kAsk, 0, 0), 9);
  owner.join();
  EXPECT_EQ(winplat::test::BlockedSendReports(), before + 1);
}

TEST_F(ThreadTest, PostsFromManyThreadsAllArriveInEachThreadsOrder) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  winplat::test::PumpMessages();
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> posters;
  HWND target = wnd.m_hWnd;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([target, t] {
      for (int i = 0; i < kEach; ++i) PostMessage(target, WM_USER + t, static_cast<WPARAM>(i), 0);
    });
  for (auto& p : posters) p.join();
  wnd.log.Clear();
  winplat::test::PumpMessages();
  std::vector<int> next(kThreads, 0);
  int total = 0;
  for (const wintest::Seen& s : wnd.log.All()) {
    if (s.msg < WM_USER || s.msg >= WM_USER + kThreads) continue;
    int t = static_cast<int>(s.msg - WM_USER);
    EXPECT_EQ(static_cast<int>(s.wParam), next[t]++);
    ++total;
  }
  EXPECT_EQ(total, kThreads * kEach);
}

TEST_F(ThreadTest, WaitWhilePumpingSendsHandlesSendsUntilDone) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  std::atomic<bool> stopped{false};
  HWND target = wnd.m_hWnd;
  std::thread library([&] {
    SendMessage(target, kAsk, 0, 0);
    stopped = true;
    winplat::WakeWaiters();
  });
  EXPECT_TRUE(
      winplat::WaitWhilePumpingSends([&] { return stopped.load(); }, winplat::SafetyNetMs(5000)));
  library.join();
  EXPECT_EQ(wnd.log.Count(kAsk), 1);
  EXPECT_FALSE(winplat::WaitWhilePumpingSends([] { return false; }, 0));
}

// ---- modal loops and other threads -----------------------------------------------------------

// Another thread that stays until the test is done with it, or for at most 5 s of real time, and
// then says which came first. Run `body` on it first.
class LingeringThread {
 public:
  explicit LingeringThread(std::function<void()> body) {
    m_Thread = std::thread([this, body = std::move(body)] {
      body();
      m_BodyDone.set_value();
      std::unique_lock<std::mutex> lk(m_Mutex);
      m_TimedOut = !m_Cv.wait_for(lk, std::chrono::seconds(5), [this] { return m_Released; });
    });
  }
  // For a body that needs nothing of the calling thread.
  void WaitForBody() { m_BodyDone.get_future().wait(); }
  // True when the thread had to end by itself: whatever waited for it waited too long.
  bool ReleaseAndJoin() {
    {
      std::lock_guard<std::mutex> hold(m_Mutex);
      m_Released = true;
    }
    m_Cv.notify_all();
    m_Thread.join();
    return m_TimedOut;
  }

 private:
  std::promise<void> m_BodyDone;
  std::mutex m_Mutex;  // guards the two flags: the test thread writes, the lingering one reads
  std::condition_variable m_Cv;
  bool m_Released = false;
  bool m_TimedOut = false;
  std::thread m_Thread;
};

TEST_F(ThreadTest, ModalLoopGivesUpWhileAThreadThatOnlySentIdles) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  HWND target = wnd.m_hWnd;
  std::atomic<bool> sent{false};
  // As a library thread does: one send (its queue is made for it), a wake-up, then nothing.
  LingeringThread library([&] {
    SendMessage(target, kAsk, 0, 0);
    sent = true;
    winplat::WakeWaiters();
  });
  ASSERT_TRUE(
      winplat::WaitWhilePumpingSends([&] { return sent.load(); }, winplat::SafetyNetMs(5000)));
  winplat::WakeWaiters();
  EXPECT_FALSE(winplat::RunModalLoop([] { return false; }));
  EXPECT_FALSE(library.ReleaseAndJoin()) << "the loop waited until the idle thread ended";
}

TEST_F(ThreadTest, ModalLoopStopsWaitingForAThreadThatNeverPumps) {
  winplat::test::SetModalPatienceMs(50);
  // Posted messages and a window to paint wait for it, but it never looks at its queue.
  LingeringThread stuck([] {
    HWND own = CreateWindowEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                              nullptr, nullptr, nullptr, nullptr);
    PostMessage(own, kAsk, 0, 0);
    PostThreadMessage(GetCurrentThreadId(), kAsk, 0, 0);
  });
  stuck.WaitForBody();
  EXPECT_FALSE(winplat::RunModalLoop([] { return false; }));
  EXPECT_FALSE(stuck.ReleaseAndJoin()) << "the loop waited until the stuck thread ended";
}

TEST_F(ThreadTest, ModalLoopWaitsForAThreadBusyWithAMessageThatWillEndIt) {
  constexpr UINT kPing = WM_USER + 3;
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  HWND back = wnd.m_hWnd;
  bool ended = false;
  std::atomic<bool> pinged{false};
  wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == kAnswerBack) ended = true;
    if (msg == kPing) {
      pinged = true;
      winplat::WakeWaiters();
    }
    return false;
  };
  LoopThread other([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg != kAsk) return 0;
    // While handling the message it wakes the loop, which finds nothing left but this thread's
    // work; only then does it end the loop.
    PostMessage(back, kPing, 0, 0);
    winplat::WaitWhilePumpingSends([&] { return pinged.load(); });
    PostMessage(back, kAnswerBack, 0, 0);
    return 0;
  });
  PostMessage(other.hwnd(), kAsk, 0, 0);
  EXPECT_TRUE(winplat::RunModalLoop([&] { return ended; }));
  EXPECT_TRUE(pinged.load());
}

TEST_F(ThreadTest, ModalLoopGivesUpOnceTheBusyThreadIsDoneWithItsMessage) {
  constexpr UINT kPing = WM_USER + 3;
  // Only the other thread's wake-up can end the wait: the patience never runs out.
  winplat::test::SetModalPatienceMs(24 * 60 * 60 * 1000);
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  HWND back = wnd.m_hWnd;
  std::atomic<bool> pinged{false};
  std::atomic<bool> finished{false};
  wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == kPing) {
      pinged = true;
      winplat::WakeWaiters();
    }
    return false;
  };
  LoopThread other([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg != kAsk) return 0;
    PostMessage(back, kPing, 0, 0);
    winplat::WaitWhilePumpingSends([&] { return pinged.load(); });
    finished = true;  // and nothing more for the loop
    return 0;
  });
  PostMessage(other.hwnd(), kAsk, 0, 0);
  EXPECT_FALSE(winplat::RunModalLoop([] { return false; }));
  EXPECT_TRUE(finished.load());
}

// ---- a send reaches a thread whatever it waits in ----------------------------------------------

// Sends kAsk to one window from its own thread, once for each Go, and says when it is done.
class Sender {
 public:
  explicit Sender(HWND target) : m_Target(target) {
    m_Thread = std::thread([this] {
      std::unique_lock<std::mutex> lk(m_Mutex);
      for (int sent = 0;; ++sent) {
        m_Cv.wait(lk, [&] { return m_Stop || m_Requested > sent; });
        if (m_Requested <= sent) return;
        const bool release = m_Release[static_cast<size_t>(sent)];
        lk.unlock();
        SendMessage(m_Target, kAsk, static_cast<WPARAM>(sent), 0);
        if (release) winplat::AddPendingWork(-1);
        lk.lock();
      }
    });
  }
  ~Sender() {
    {
      std::lock_guard<std::mutex> hold(m_Mutex);
      m_Stop = true;
    }
    m_Cv.notify_all();
    m_Thread.join();
  }
  // One more send; with `releasePendingWork`, the sender lets go of one pending work taken for
  // it once its send has returned.
  void Go(bool releasePendingWork) {
    {
      std::lock_guard<std::mutex> hold(m_Mutex);
      m_Release.push_back(releasePendingWork);
      ++m_Requested;
    }
    m_Cv.notify_all();
  }

 private:
  HWND m_Target;
  std::mutex m_Mutex;  // guards the requests: the test thread adds, the sender takes
  std::condition_variable m_Cv;
  int m_Requested = 0;
  std::vector<bool> m_Release;
  bool m_Stop = false;
  std::thread m_Thread;
};

enum class Blocked { InGetMessage, InWaitWhilePumpingSends, InAModalLoop };

TEST_F(ThreadTest, ASendReachesAThreadBlockedInGetMessageWaitWhilePumpingSendsOrAModalLoop) {
  constexpr UINT kDone = WM_USER + 3;
  constexpr int kRounds = 200;
  struct Case {
    const char* name;
    Blocked blocked;
  };
  for (const Case& c : {Case{"GetMessage", Blocked::InGetMessage},
                        Case{"WaitWhilePumpingSends", Blocked::InWaitWhilePumpingSends},
                        Case{"RunModalLoop", Blocked::InAModalLoop}}) {
    SCOPED_TRACE(c.name);
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    winplat::test::PumpMessages();
    bool handled = false;
    DWORD handledOn = 0;
    wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
      if (msg != kAsk) return false;
      handled = true;
      handledOn = GetCurrentThreadId();
      if (c.blocked == Blocked::InGetMessage) wnd.PostMessage(kDone);
      return true;
    };
    Sender sender(wnd.m_hWnd);
    int rounds = 0;
    for (; rounds < kRounds; ++rounds) {
      handled = false;
      // The sender is about to send: a modal loop must wait for it.
      const bool pending = c.blocked == Blocked::InAModalLoop;
      if (pending) winplat::AddPendingWork(1);
      sender.Go(pending);
      if (c.blocked == Blocked::InGetMessage) {
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != kDone) DispatchMessage(&msg);
      } else if (c.blocked == Blocked::InWaitWhilePumpingSends) {
        winplat::WaitWhilePumpingSends([&] { return handled; });
      } else {
        EXPECT_TRUE(winplat::RunModalLoop([&] { return handled; }));
      }
      if (!handled || handledOn != GetCurrentThreadId()) break;
    }
    EXPECT_EQ(rounds, kRounds) << "a send was not handled by the waiting thread";
  }
}

// Clock::Advance waits for another thread to handle its timer; that thread's handler sends here.
TEST_F(ThreadTest, AdvanceHandlesASendFromTheThreadWhoseTimerItWaitsFor) {
  constexpr int kRounds = 200;
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  int handled = 0;
  wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg != kAsk) return false;
    ++handled;
    return true;
  };
  const HWND back = wnd.m_hWnd;
  std::promise<DWORD> started;
  std::thread owner([&] {
    RecordingWnd ticking;
    ticking.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT*) {
      if (msg == WM_TIMER) SendMessage(back, kAsk, 0, 0);
      return msg == WM_TIMER;
    };
    ticking.CreateTop(CRect(0, 0, 10, 10), WS_POPUP);
    ticking.SetTimer(1, 10, nullptr);
    started.set_value(GetCurrentThreadId());
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
    ticking.DestroyWindow();
  });
  const DWORD ownerId = started.get_future().get();
  int rounds = 0;
  for (; rounds < kRounds && handled == rounds; ++rounds) winplat::Clock::Advance(10);
  PostThreadMessage(ownerId, WM_QUIT, 0, 0);
  owner.join();
  EXPECT_EQ(handled, kRounds);
}

TEST_F(ThreadTest, EachThreadHasItsOwnThreadObject) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  winplat::test::SetMainWnd(&wnd);
  CWinThread* mine = AfxGetThread();
  CWinThread* theirs = nullptr;
  CWnd* theirMain = &wnd;
  std::thread other([&] {
    theirs = AfxGetThread();
    theirMain = AfxGetMainWnd();
  });
  other.join();
  EXPECT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(theirMain, nullptr);
  EXPECT_EQ(AfxGetMainWnd(), &wnd);
}

}  // namespace
