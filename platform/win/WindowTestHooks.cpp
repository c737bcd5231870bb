// The test hooks that reach across the window layer.
#include "platform/win/WindowTestHooks.h"

#include "platform/win/Input.h"
#include "platform/win/Wnd.h"
#include "platform/win/detail/WindowState.h"

namespace winplat::test {

int LiveWindowCount() { return winplat::detail::LiveWindowCount(); }

void ResetWindowSystem() {
  using namespace winplat::detail;
  const std::shared_ptr<ThreadQueue>& q = CurrentQueue();
  std::vector<HWND> roots;
  {
    Guard g(Lock());
    // A child whose parent is on this thread is left out, since destroying the parent takes it
    // along. The handles are gathered under the lock and destroyed after it is released.
    for (auto& wd : WindowsOfThreadLocked(q.get()))
      if (!wd->parent || wd->parent->queue != q) roots.push_back(wd->hwnd);
  }
  for (HWND h : roots)
    if (IsWindow(h)) DestroyWindow(h);
  std::deque<std::shared_ptr<SentMessage>> sent;
  {
    Guard g(Lock());
    KillThreadTimersLocked(q.get());
    std::lock_guard<std::mutex> hold(q->mutex);
    // The messages are taken out here and answered below, so this queue's mutex is not held while
    // a sender's is locked.
    sent.swap(q->sent);
    q->posted.clear();
    q->input.clear();
    q->quit = false;
    q->wake = false;
    q->timerAck = TimerAck{};
  }
  for (auto& s : sent) {
    if (!s->sender) continue;
    {
      std::lock_guard<std::mutex> hold(s->sender->mutex);
      // Set under the sender's mutex, so a sender between its check and its wait cannot miss the
      // notification.
      s->done = true;
    }
    s->sender->cv.notify_all();
  }
  ResetInput();
  ResetMonitors();
  SetMainWnd(nullptr);
  SetBlockedSendReportMs(5000);
  SetModalTimeBudgetMs(10 * 60 * 1000);
  SetModalPatienceMs(5000);
  SetSafetyNets(SafetyNetsByDefault());
}

}  // namespace winplat::test
