// Timers: the list of armed timers, their place in the pump, and Clock::Advance.
#include "platform/win/Timers.h"

#include <chrono>
#include <cstdio>

#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowTestHooks.h"
#include "platform/win/detail/WindowState.h"

namespace winplat::detail {

bool SetManualNowAtLeast(uint64_t ms);
void NotifyClockListeners();

namespace {

// How long Clock::Advance waits for another thread to handle its timer before it reports the
// thread as stuck and goes on.
constexpr int64_t kStuckTimerMs = 5000;

// Shared pointers to a timer can outlive its place in the list, so code that let go of Lock() must
// look at live again before using it.
struct Timer {
  HWND hwnd = nullptr;  // null: a thread timer
  UINT_PTR id = 0;
  // The interval as passed to SetTimer; period is the same value after Floor.
  UINT requested = 0;
  UINT period = 0;
  TIMERPROC proc = nullptr;
  std::shared_ptr<ThreadQueue> queue;
  // In milliseconds of Clock::NowMs().
  uint64_t due = 0;
  uint64_t order = 0;   // renewed by each SetTimer: ties fire in the order timers were set
  uint64_t serial = 0;  // stays for the life of the timer
  // Counts acknowledgements; FireElsewhere sees from a change that the owner has handled the
  // timer.
  uint64_t handled = 0;
  bool live = true;
  std::shared_ptr<ThreadQueue> waiter;  // a thread in Clock::Advance waiting for this timer
};

struct Timers {
  std::vector<std::shared_ptr<Timer>> list;  // guarded by Lock()
  uint64_t nextOrder = 1;
  uint64_t nextSerial = 1;
  // Incremented before use, so the first thread timer gets 0x7FF1.
  UINT_PTR nextThreadId = 0x7FF0;
};

Timers& TM() {
  static Timers* t = new Timers;
  return *t;
}

std::atomic<int> g_StuckReports{0};

// Clamps at both ends. The lower limit also keeps a period above zero, without which FireOwnDue
// could find the same timer due forever.
UINT Floor(UINT ms) {
  if (ms < USER_TIMER_MINIMUM) return USER_TIMER_MINIMUM;
  if (ms > USER_TIMER_MAXIMUM) return USER_TIMER_MAXIMUM;
  return ms;
}

// A window and an id identify a window timer whatever the queue. Thread timers all have a null
// window, so they must match the queue too.
std::shared_ptr<Timer> FindTimerLocked(const ThreadQueue* queue, HWND hwnd, UINT_PTR id) {
  for (auto& t : TM().list)
    if (t->live && t->hwnd == hwnd && t->id == id && (hwnd || t->queue.get() == queue)) return t;
  return nullptr;
}

// The argument must not be a reference into the list itself, since erasing would change it while
// waiter and queue are still needed; callers pass their own copy of the pointer.
void RemoveLocked(const std::shared_ptr<Timer>& t) {
  t->live = false;
  auto& list = TM().list;
  list.erase(std::remove(list.begin(), list.end(), t), list.end());
  if (t->waiter) Wake(*t->waiter);
  NotifyModalLoops(t->queue.get());  // a modal loop of another thread may wait for this timer
}

bool BeforeLocked(const Timer& a, const Timer& b) {
  return a.due != b.due ? a.due < b.due : a.order < b.order;
}

bool InFilterLocked(const Timer& t, HWND filter, UINT first, UINT last) {
  // A range of 0 to 0 means no message filter.
  if ((first || last) && (WM_TIMER < first || WM_TIMER > last)) return false;
  if (!filter) return true;
  // The special window value -1 selects thread timers only.
  if (filter == reinterpret_cast<HWND>(-1)) return t.hwnd == nullptr;
  if (t.hwnd == filter) return true;
  WindowData* wd = FindLocked(t.hwnd);
  // A window filter also accepts timers of its descendants, found by walking up the parents.
  for (WindowData* w = wd ? wd->parent : nullptr; w; w = w->parent)
    if (w->hwnd == filter) return true;
  return false;
}

// Unlike the window and id pair, a serial is not used again, so a timer killed and set anew under
// the same id is not mistaken for the old one.
std::shared_ptr<Timer> FindBySerialLocked(uint64_t serial) {
  for (auto& t : TM().list)
    if (t->serial == serial) return t;
  return nullptr;
}

// Hands the WM_TIMER of `t` to the calling thread (its owner) now.
void FireHere(const std::shared_ptr<Timer>& t) {
  ThreadQueue& q = *CurrentQueue();
  MSG m{};
  {
    Guard g(Lock());
    if (!t->live) return;
    // The queue remembers only one timer awaiting acknowledgement, so the previous one is settled
    // before the slot is overwritten. AckTimer takes Lock() again while it is held here, which
    // requires a recursive lock.
    AckTimer(q);
    // Counted from now, not from the old due time: a timer due at 100 with period 50 that fires at
    // 130 is next due at 180, and missed ticks are not made up. It is set before the dispatch, so
    // a handler that pumps messages does not find the timer still due.
    t->due = Clock::NowMs() + t->period;
    q.timerAck = TimerAck{true, t->serial, t->hwnd, t->id};
    m = MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), 0, {0, 0}};
  }
  m.time = GetTickCount();
  GetCursorPos(&m.pt);
  // Runs without this function's lock, as the handler may run arbitrary code, including killing
  // this timer.
  DispatchMessage(&m);
}

// Fires the calling thread's own timers that are due now (used while waiting for another
// thread's timer, so that two threads advancing the clock do not wait on each other).
void FireOwnDue() {
  const std::shared_ptr<ThreadQueue>& q = CurrentQueue();
  for (;;) {
    // The list is searched afresh for each firing because a handler can set or kill timers.
    std::shared_ptr<Timer> best;
    {
      Guard g(Lock());
      uint64_t now = Clock::NowMs();
      for (auto& t : TM().list)
        if (t->live && t->queue == q && t->due <= now && (!best || BeforeLocked(*t, *best)))
          best = t;
    }
    if (!best) return;
    FireHere(best);
  }
}

// Lets the owning thread handle the timer in its own pump and waits until it has. The count is
// read and the waiter registered under one lock, so an acknowledgement in between cannot be
// missed.
void FireElsewhere(const std::shared_ptr<Timer>& t) {
  const std::shared_ptr<ThreadQueue>& self = CurrentQueue();
  uint64_t before;
  std::shared_ptr<ThreadQueue> owner;
  {
    Guard g(Lock());
    if (!t->live) return;
    before = t->handled;
    owner = t->queue;
    t->waiter = self;
  }
  Wake(*owner);
  // AckTimer, the timer's end and the owner's end wake this thread. The time-out is a safety net
  // against a thread that never handles the timer.
  const DWORD stuckMs = SafetyNetMs(kStuckTimerMs);
  const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(stuckMs);
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard<std::mutex> hold(self->mutex);
      // Sampled before the work below, so a wake arriving during that work makes the wait return
      // at once instead of being lost.
      seen = self->signals;
    }
    // The owner may itself be waiting for an answer to a message sent to this thread.
    ProcessAllSentMessages(*self);
    FireOwnDue();
    {
      Guard g(Lock());
      // The wait ends when the timer is killed, acknowledged, or left without a living owner
      // thread.
      if (!t->live || t->handled != before || !owner->alive) {
        t->waiter.reset();
        return;
      }
    }
    if (stuckMs != INFINITE && std::chrono::steady_clock::now() >= giveUpAt) break;
    std::unique_lock<std::mutex> lk(self->mutex);
    auto ready = [&] { return self->signals != seen || !self->sent.empty(); };
    if (stuckMs == INFINITE)
      self->cv.wait(lk, ready);
    else
      self->cv.wait_until(lk, giveUpAt, ready);
  }
  g_StuckReports++;
  fprintf(stderr,
          "winplat: Clock::Advance: thread %u has not handled timer %lu for %lu ms; going on\n",
          static_cast<unsigned>(owner->threadId), static_cast<unsigned long>(t->id),
          static_cast<unsigned long>(stuckMs));
  Guard g(Lock());
  t->waiter.reset();
  // Moves the unhandled timer past the current time, so AdvanceTimers does not pick it again at
  // once and can go on.
  if (t->live && t->due <= Clock::NowMs()) t->due = Clock::NowMs() + t->period;
}

}  // namespace

void KillWindowTimersLocked(HWND hwnd) {
  // Loops over a copy, because RemoveLocked erases from the real list.
  auto list = TM().list;
  for (auto& t : list)
    if (t->hwnd == hwnd) RemoveLocked(t);
}

void KillThreadTimersLocked(const ThreadQueue* queue) {
  auto list = TM().list;
  // Compares the queue only, so this takes the thread's window timers along with its thread
  // timers.
  for (auto& t : list)
    if (t->queue.get() == queue) RemoveLocked(t);
}

// Picks the earliest due timer of this queue that passes the filter. Without remove nothing
// changes and the next call finds it again. *out is written only on success, with time and
// position left at zero.
bool PeekTimerLocked(ThreadQueue& queue, HWND filter, UINT first, UINT last, bool remove,
                     MSG* out) {
  uint64_t now = Clock::NowMs();
  std::shared_ptr<Timer> best;
  for (auto& t : TM().list) {
    if (!t->live || t->queue.get() != &queue || t->due > now) continue;
    if (!InFilterLocked(*t, filter, first, last)) continue;
    if (!best || BeforeLocked(*t, *best)) best = t;
  }
  if (!best) return false;
  *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), 0, {0, 0}};
  if (remove) {
    best->due = now + best->period;
    queue.timerAck = TimerAck{true, best->serial, best->hwnd, best->id};
  }
  return true;
}

int64_t MsUntilNextTimerLocked(const ThreadQueue& queue) {
  // No real wait brings a manual clock closer to a timer, so the answer is the same as for no
  // timer at all.
  if (Clock::IsManual()) return -1;
  uint64_t now = Clock::NowMs();
  int64_t best = -1;
  for (auto& t : TM().list) {
    if (!t->live || t->queue.get() != &queue) continue;
    // An overdue timer gives 0; the comparison comes first because the unsigned difference would
    // wrap.
    int64_t wait = t->due > now ? static_cast<int64_t>(t->due - now) : 0;
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

bool HasTimersLocked(const ThreadQueue& queue) {
  for (auto& t : TM().list)
    if (t->live && t->queue.get() == &queue) return true;
  return false;
}

void AckTimer(ThreadQueue& queue) {
  if (!queue.timerAck.pending) return;
  queue.timerAck.pending = false;
  std::shared_ptr<ThreadQueue> waiter;
  {
    Guard g(Lock());
    std::shared_ptr<Timer> t = FindBySerialLocked(queue.timerAck.timerSerial);
    // A timer killed meanwhile is gone from the list; RemoveLocked has already woken its waiter.
    if (!t) return;
    t->handled++;
    waiter = t->waiter;
  }
  if (waiter) Wake(*waiter);
}

// Tells whether the timer behind an earlier WM_TIMER still exists; the serial rules out a newer
// timer with the same window and id.
bool TimerStillLiveLocked(HWND hwnd, UINT_PTR id, uint64_t serial) {
  std::shared_ptr<Timer> t = FindBySerialLocked(serial);
  return t && t->live && t->hwnd == hwnd && t->id == id;
}

namespace {
// A timer of a thread that does not take its messages never reaches a modal loop of another.
bool CountsForModalLocked(const Timer& t, ThreadQueue& self) {
  return t.live && t.queue->alive && (t.queue.get() == &self || TakesMessagesLocked(*t.queue));
}
}  // namespace

// Returns a point on the clock, not a remaining wait as MsUntilNextTimerLocked does; -1 when no
// timer counts.
int64_t NextTimerDueLocked(ThreadQueue& self) {
  int64_t best = -1;
  for (auto& t : TM().list)
    if (CountsForModalLocked(*t, self) && (best < 0 || static_cast<int64_t>(t->due) < best))
      best = static_cast<int64_t>(t->due);
  return best;
}

bool AnyTimerLocked(ThreadQueue& self) {
  for (auto& t : TM().list)
    if (CountsForModalLocked(*t, self)) return true;
  return false;
}

// Moves the manual clock from one due time to the next, so that handlers run in order. With a
// target of 100 and one timer first due at 30 with period 30, it fires at 30, 60 and 90, and then
// the clock goes to 100.
void AdvanceTimers(uint64_t target) {
  const std::shared_ptr<ThreadQueue>& self = CurrentQueue();
  for (;;) {
    std::shared_ptr<Timer> next;
    bool moved;
    {
      Guard g(Lock());
      for (auto& t : TM().list)
        if (t->live && t->queue->alive && t->due <= target && (!next || BeforeLocked(*t, *next)))
          next = t;
      moved = SetManualNowAtLeast(next ? next->due : target);
    }
    // Listeners are told after the lock is released and before the timer fires.
    if (moved) NotifyClockListeners();
    if (!next) break;
    if (next->queue == self)
      FireHere(next);
    else
      FireElsewhere(next);
  }
}

}  // namespace winplat::detail

using namespace winplat::detail;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  const std::shared_ptr<ThreadQueue>& q = CurrentQueue();
  Guard g(Lock());
  if (hwnd) {
    WindowData* wd = FindLocked(hwnd);
    if (!wd) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    // Only the thread that owns the window may set its timers.
    if (wd->queue != q) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  // Setting an existing timer again keeps its serial but replaces interval and procedure, restarts
  // the period and moves it behind others due at the same time.
  std::shared_ptr<Timer> t = FindTimerLocked(q.get(), hwnd, id);
  if (!t) {
    t = std::make_shared<Timer>();
    t->hwnd = hwnd;
    // A new thread timer ignores the id passed in; callers must keep the returned one to kill it.
    t->id = hwnd ? id : ++TM().nextThreadId;
    t->queue = q;
    t->serial = TM().nextSerial++;
    TM().list.push_back(t);
  }
  t->requested = elapseMs;
  t->period = Floor(elapseMs);
  t->proc = proc;
  t->due = winplat::Clock::NowMs() + t->period;
  t->order = TM().nextOrder++;
  // Wakes the owner's wait, which may have been computed without this timer.
  Wake(*q);
  // Success must not look like failure, so a window timer with id 0 returns 1; it is still stored,
  // and killed, under 0.
  return hwnd ? (t->id ? t->id : 1) : t->id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  const std::shared_ptr<ThreadQueue>& q = CurrentQueue();
  Guard g(Lock());
  std::shared_ptr<Timer> t = FindTimerLocked(q.get(), hwnd, id);
  // Window timers are found whatever their queue, so this is what stops another thread from
  // killing them.
  if (!t || t->queue != q) return FALSE;
  RemoveLocked(t);
  return TRUE;
}

namespace winplat::test {

// -1 when there is no such timer. Thread timers are found only from the thread that set them.
int TimerRequestedPeriod(HWND hwnd, UINT_PTR id) {
  const std::shared_ptr<ThreadQueue>& q = CurrentQueue();
  Guard g(Lock());
  std::shared_ptr<Timer> t = FindTimerLocked(q.get(), hwnd, id);
  return t ? static_cast<int>(t->requested) : -1;
}

int TimerPeriod(HWND hwnd, UINT_PTR id) {
  const std::shared_ptr<ThreadQueue>& q = CurrentQueue();
  Guard g(Lock());
  std::shared_ptr<Timer> t = FindTimerLocked(q.get(), hwnd, id);
  return t ? static_cast<int>(t->period) : -1;
}

// An overdue timer reports 0, which differs from -1 for no timer.
int64_t TimerDueIn(HWND hwnd, UINT_PTR id) {
  const std::shared_ptr<ThreadQueue>& q = CurrentQueue();
  Guard g(Lock());
  std::shared_ptr<Timer> t = FindTimerLocked(q.get(), hwnd, id);
  if (!t) return -1;
  uint64_t now = Clock::NowMs();
  return t->due > now ? static_cast<int64_t>(t->due - now) : 0;
}

int StuckTimerReports() { return g_StuckReports.load(); }

}  // namespace winplat::test
