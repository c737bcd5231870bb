// Per-thread queues: sending across threads, posting, the pump's order, modal loops and waits.
#include "platform/win/MessageQueue.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Kernel.h"
#include "platform/win/WindowTestHooks.h"
#include "platform/win/detail/DragInput.h"
#include "platform/win/detail/WindowState.h"

namespace winplat::detail {

namespace {

constexpr int64_t kGraceMs = 20;

std::atomic<int64_t> g_BlockReportMs{5000};
std::atomic<int> g_BlockReports{0};
std::atomic<int> g_PendingWork{0};
std::atomic<uint64_t> g_WakeSerial{0};
std::atomic<int> g_PumpingWaits{0};  // threads inside WaitWhilePumpingSends
std::atomic<uint64_t> g_ModalBudgetMs{10 * 60 * 1000};
// A thread that handles one message longer, or leaves waiting work unlooked at longer, is not
// waited for by modal loops.
std::atomic<int64_t> g_PatienceMs{5000};

std::atomic<bool>& SafetyNets() {
  static std::atomic<bool> on{SafetyNetsByDefault()};
  return on;
}

int64_t RealMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The real time to the clock's tick (a few ms), at a fraction of RealMs' cost: for the stamps the
// queues leave on every message (what a thread did last and since when), only ever compared
// against patiences of many ms. Never later than RealMs.
int64_t StampMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::chrono::steady_clock::time_point RealTimePoint(int64_t ms) {
  return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms));
}

// The threads in modal loops, for NotifyModalLoops.
struct ModalRegistry {
  std::mutex mutex;  // guards loops: taken by threads entering and leaving loops, and notifiers
  std::vector<ThreadQueue*> loops;
};

ModalRegistry& MR() {
  static ModalRegistry* r = new ModalRegistry;
  return *r;
}

std::atomic<int> g_ModalLoops{0};  // entries of MR().loops, readable without its mutex

// The calling thread is in a modal loop for the life of the scope (nested loops count once).
class ModalScope {
 public:
  explicit ModalScope(ThreadQueue& q) : m_Queue(q) {
    if (m_Queue.modalLoops.fetch_add(1) != 0) return;
    std::lock_guard<std::mutex> hold(MR().mutex);
    MR().loops.push_back(&m_Queue);
    g_ModalLoops.fetch_add(1);
  }
  ~ModalScope() {
    if (m_Queue.modalLoops.fetch_sub(1) != 1) return;
    std::lock_guard<std::mutex> hold(MR().mutex);
    auto& loops = MR().loops;
    loops.erase(std::remove(loops.begin(), loops.end(), &m_Queue), loops.end());
    g_ModalLoops.fetch_sub(1);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  ThreadQueue& m_Queue;
};

// The calling thread is in WaitWhilePumpingSends for the life of the scope, so WakeWaiters
// reaches it.
class PumpingScope {
 public:
  explicit PumpingScope(ThreadQueue& q) : m_Queue(q) {
    m_Queue.pumpingWaits.fetch_add(1);
    g_PumpingWaits.fetch_add(1);
  }
  ~PumpingScope() {
    g_PumpingWaits.fetch_sub(1);
    m_Queue.pumpingWaits.fetch_sub(1);
  }
  PumpingScope(const PumpingScope&) = delete;
  PumpingScope& operator=(const PumpingScope&) = delete;

 private:
  ThreadQueue& m_Queue;
};

uint64_t Signals(ThreadQueue& q) {
  std::lock_guard<std::mutex> hold(q.mutex);
  return q.signals;
}

// Blocks until the queue is signalled after `seen` (or a message is sent to it), or until the
// real time `untilMs` (-1: no limit). A retrieving wait: other threads see the owner take its
// messages.
void WaitForSignal(ThreadQueue& q, uint64_t seen, int64_t untilMs) {
  std::unique_lock<std::mutex> lk(q.mutex);
  auto ready = [&] { return q.signals != seen || !q.sent.empty(); };
  q.waitingForWork = true;
  if (untilMs < 0)
    q.cv.wait(lk, ready);
  else
    q.cv.wait_until(lk, RealTimePoint(untilMs), ready);
  q.waitingForWork = false;
}

struct Registry {
  std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> queues;  // guarded by Lock()
};

Registry& R() {
  static Registry* r = new Registry;
  return *r;
}

struct QueueHolder {
  std::shared_ptr<ThreadQueue> queue;
  ~QueueHolder();
};

thread_local QueueHolder t_Holder;
// t_Holder's queue once made; a plain pointer, so that reading it costs no check of whether the
// holder's destructor is registered yet.
thread_local const std::shared_ptr<ThreadQueue>* t_Current = nullptr;

QueueHolder::~QueueHolder() {
  if (queue) EndThreadQueue(queue);
  // A send from a destructor run after this (thread-local or static) must not reach the ended
  // queue through what the holder left behind.
  queue.reset();
  t_Current = nullptr;
}
thread_local DWORD t_ThreadId = 0;
thread_local MSG t_LastMessage{};
thread_local InputHook* t_InputHook = nullptr;
thread_local bool t_FromInput = false;  // the message PeekInternal handed out last is input

// Answers a sent message. Takes the caller's reference and lets it go before the answer: the
// waiting sender holds its own until it has read the answer, so the message (made on the
// sender's thread) is freed there, back into that thread's allocator cache.
void Complete(std::shared_ptr<SentMessage> s, LRESULT result) {
  if (!s->sender) return;
  const std::shared_ptr<ThreadQueue> sender = s->sender;
  SentMessage* message = s.get();
  s.reset();
  {
    std::lock_guard<std::mutex> hold(sender->mutex);
    message->result = result;
    message->done = true;
  }
  sender->cv.notify_all();
}

// The windows whose messages a filter window takes: itself and its descendants. Lock() held.
void FilterSetLocked(HWND filter, std::unordered_set<HWND>& out) {
  WindowData* wd = FindLocked(filter);
  if (!wd) return;
  std::vector<WindowData*> stack{wd};
  while (!stack.empty()) {
    WindowData* w = stack.back();
    stack.pop_back();
    out.insert(w->hwnd);
    for (WindowData* c : w->children) stack.push_back(c);
  }
}

struct Filter {
  HWND hwnd = nullptr;
  UINT first = 0;
  UINT last = 0;
  std::unordered_set<HWND> windows;

  bool Matches(const MSG& m) const {
    if (m.message == WM_QUIT) return true;
    if (first || last) {
      if (m.message < first || m.message > last) return false;
    }
    if (!hwnd) return true;
    if (hwnd == reinterpret_cast<HWND>(-1)) return m.hwnd == nullptr;
    return windows.count(m.hwnd) != 0;
  }
  bool MatchesWindow(HWND w, UINT message) const {
    MSG m{};
    m.hwnd = w;
    m.message = message;
    return Matches(m);
  }
};

Filter MakeFilter(HWND hwnd, UINT first, UINT last) {
  Filter f;
  f.hwnd = hwnd;
  f.first = first;
  f.last = last;
  if (hwnd && hwnd != reinterpret_cast<HWND>(-1)) {
    Guard g(Lock());
    FilterSetLocked(hwnd, f.windows);
  }
  return f;
}

void Stamp(MSG& m) {
  m.time = GetTickCount();
  GetCursorPos(&m.pt);
}

// The calling thread's own queue: `wake` counts too, since only its own retrieval clears it.
bool HasQueuedWork(ThreadQueue& q) {
  std::lock_guard<std::mutex> hold(q.mutex);
  return q.wake || q.quit || !q.sent.empty() || !q.posted.empty() || !q.input.empty();
}

bool Recent(int64_t at, int64_t nowReal) { return at >= 0 && nowReal - at < g_PatienceMs.load(); }

// Lock() held. Could thread `q` (not the caller) still post or send to someone? Work waiting for
// it counts only while it looks at its queue: a thread that never retrieves (a library thread
// that only sends) or has not for the patience is not waited for, whatever is left for it. Its
// `wake` alone never counts: only its own retrieval clears it.
bool ThreadIsBusyLocked(ThreadQueue& q, int64_t nowReal) {
  if (q.handlingSent.load() > 0 && Recent(q.handlingSentSince.load(), nowReal)) return true;
  if (Recent(q.handedOutAt.load(), nowReal)) return true;
  const bool retrieves = Recent(q.retrievedAt.load(), nowReal);
  const bool takesSent = retrieves || Recent(q.sentLookedAt.load(), nowReal);
  {
    std::lock_guard<std::mutex> hold(q.mutex);
    // Blocked waiting for messages and woken: it is about to look.
    if (q.waitingForWork && q.wake) return true;
    if (takesSent && !q.sent.empty()) return true;
    if (retrieves && (q.quit || !q.posted.empty() || !q.input.empty())) return true;
  }
  return retrieves && HasPaintWorkLocked(q);
}

}  // namespace

bool TakesMessagesLocked(ThreadQueue& q) {
  if (Recent(q.retrievedAt.load(), RealMs())) return true;
  std::lock_guard<std::mutex> hold(q.mutex);
  return q.waitingForWork;
}

namespace {

bool OthersBusy(const ThreadQueue& self) {
  int64_t now = RealMs();
  Guard g(Lock());
  for (auto& entry : R().queues) {
    if (entry.second.get() == &self || !entry.second->alive) continue;
    if (ThreadIsBusyLocked(*entry.second, now)) return true;
  }
  return false;
}

// The real time at which the patience runs out for something another thread did last (handled,
// retrieved, looked at its sent messages): when what a modal loop knows of the other threads can
// change by time alone. -1 when nothing is within the patience.
int64_t NextPatienceLapse(const ThreadQueue& self) {
  const int64_t now = RealMs();
  const int64_t patience = g_PatienceMs.load();
  int64_t next = -1;
  auto consider = [&](int64_t at) {
    if (at < 0 || at + patience <= now) return;
    if (next < 0 || at + patience < next) next = at + patience;
  };
  Guard g(Lock());
  for (auto& entry : R().queues) {
    const ThreadQueue& q = *entry.second;
    if (&q == &self || !q.alive) continue;
    if (q.handlingSent.load() > 0) consider(q.handlingSentSince.load());
    consider(q.handedOutAt.load());
    consider(q.retrievedAt.load());
    consider(q.sentLookedAt.load());
  }
  return next;
}

int64_t Earliest(int64_t a, int64_t b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

// The real time at which the calling thread's next timer is due on the real clock; -1 for none
// (and on the manual clock, where Clock::Advance wakes the thread).
int64_t NextOwnTimer(const ThreadQueue& q) {
  int64_t ms;
  {
    Guard g(Lock());
    ms = MsUntilNextTimerLocked(q);
  }
  return ms < 0 ? -1 : RealMs() + ms;
}

// Blocks until something arrives for the calling thread: a message sent, posted or put in as
// input, a paint, a timer due (the real clock's own deadline; on the manual clock the timer's
// firing wakes it), or a Wake.
void WaitForWork(ThreadQueue& q) {
  const int64_t timerAt = NextOwnTimer(q);
  std::unique_lock<std::mutex> lk(q.mutex);
  auto ready = [&] { return q.wake || !q.sent.empty(); };
  q.waitingForWork = true;
  if (timerAt < 0)
    q.cv.wait(lk, ready);
  else
    q.cv.wait_until(lk, RealTimePoint(timerAt), ready);
  q.waitingForWork = false;
}

// The retrieval step of GetMessage and PeekMessage; `sentHandled` counts sent messages handled.
bool PeekInternal(MSG* out, HWND hwnd, UINT first, UINT last, UINT flags, int* sentHandled) {
  ThreadQueue& q = *CurrentQueue();
  bool remove = (flags & PM_REMOVE) != 0;
  t_FromInput = false;
  if (remove) AckTimer(q);
  const bool wasHandingOut = q.handedOutAt.exchange(-1) >= 0;
  q.retrievedAt.store(StampMs());
  for (;;) {
    bool any = ProcessSentMessages(q);
    if (!any) break;
    if (sentHandled) ++*sentHandled;
  }
  Filter filter = MakeFilter(hwnd, first, last);
  bool quit = false;
  bool wasWoken;
  {
    std::lock_guard<std::mutex> hold(q.mutex);
    wasWoken = q.wake;
    q.wake = false;
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
      if (!filter.Matches(*it)) continue;
      *out = *it;
      if (remove) q.posted.erase(it);
      q.handedOutAt.store(StampMs());
      return true;
    }
    if (q.quit) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, {0, 0}};
      if (remove) q.quit = false;
      quit = true;
    }
  }
  if (quit) {
    NotifyModalLoops(&q);  // its WM_QUIT no longer waits
    Stamp(*out);
    return true;
  }
  for (;;) {
    MSG m;
    uint32_t keys;
    {
      std::lock_guard<std::mutex> hold(q.mutex);
      auto it = std::find_if(q.input.begin(), q.input.end(), [&](const QueuedInput& candidate) {
        return filter.Matches(candidate.msg);
      });
      if (it == q.input.end()) break;
      m = it->msg;
      keys = it->keys;
      if (remove) q.input.erase(it);
    }
    if (!remove) {
      *out = m;
      return true;
    }
    q.hasInputKeys = true;
    q.inputKeys = keys;
    q.handedOutAt.store(StampMs());
    if (t_InputHook) {  // a drag takes it as it is, for no window
      *out = m;
      t_FromInput = true;
      return true;
    }
    if (!PrepareMouseMessage(m)) continue;
    *out = m;
    return true;
  }
  {
    Guard g(Lock());
    if (q.dirtyWindows > 0) {
      std::vector<WindowData*> order;
      PaintOrderLocked(&q, order);
      for (WindowData* wd : order) {
        if (wd->update.IsEmpty() || !VisibleChainLocked(wd)) continue;
        if (!filter.MatchesWindow(wd->hwnd, WM_PAINT)) continue;
        *out = MSG{wd->hwnd, WM_PAINT, 0, 0, 0, {0, 0}};
        Stamp(*out);
        q.handedOutAt.store(StampMs());
        return true;
      }
    }
    if (PeekTimerLocked(q, hwnd, first, last, remove, out)) {
      Stamp(*out);
      if (remove) q.handedOutAt.store(StampMs());
      return true;
    }
  }
  // Nothing for this thread: a modal loop waiting while it was woken or handling may now give up.
  if (wasHandingOut || wasWoken) NotifyModalLoops(&q);
  return false;
}

void Dispatch(MSG& m) {
  if (t_FromInput && t_InputHook) {
    (*t_InputHook)(m);
    return;
  }
  if (!PreTranslateForThread(&m)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

}  // namespace

InputHook* SetInputHook(InputHook* hook) {
  InputHook* old = t_InputHook;
  t_InputHook = hook;
  return old;
}

DWORD CurrentThreadId() {
  if (!t_ThreadId) t_ThreadId = GetCurrentThreadId();
  return t_ThreadId;
}

const std::shared_ptr<ThreadQueue>& CurrentQueue() {
  if (t_Current) return *t_Current;
  if (!t_Holder.queue) {
    auto q = std::make_shared<ThreadQueue>();
    q->threadId = CurrentThreadId();
    q->retrievedAt.store(StampMs());
    q->sentLookedAt.store(StampMs());
    Guard g(Lock());
    R().queues[q->threadId] = q;
    t_Holder.queue = q;
  }
  t_Current = &t_Holder.queue;
  return t_Holder.queue;
}

std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId) {
  Guard g(Lock());
  auto it = R().queues.find(threadId);
  return it == R().queues.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<ThreadQueue>> AllQueuesLocked() {
  std::vector<std::shared_ptr<ThreadQueue>> out;
  for (auto& entry : R().queues) out.push_back(entry.second);
  return out;
}

void Wake(ThreadQueue& queue) {
  {
    std::lock_guard<std::mutex> hold(queue.mutex);
    SignalLocked(queue);
  }
  queue.cv.notify_all();
}

void WakeAll() {
  Guard g(Lock());
  for (auto& entry : R().queues) Wake(*entry.second);
}

void NotifyModalLoops(const ThreadQueue* except) {
  if (g_ModalLoops.load() == 0) return;
  std::lock_guard<std::mutex> hold(MR().mutex);
  for (ThreadQueue* q : MR().loops) {
    if (q == except) continue;
    {
      std::lock_guard<std::mutex> queueHold(q->mutex);
      ++q->signals;  // not `wake`: the loop only looks again, and others do not see it woken
    }
    q->cv.notify_all();
  }
}

bool SafetyNetsByDefault() {
  const char* setting = std::getenv("NUV_SAFETY_NETS");
  return !(setting && std::strcmp(setting, "off") == 0);
}

std::shared_ptr<SentMessage> TakeSentLocked(ThreadQueue& q, bool* more) {
  std::shared_ptr<SentMessage> s;
  if (!q.sent.empty()) {
    s = std::move(q.sent.front());
    q.sent.pop_front();
  }
  *more = !q.sent.empty();
  return s;
}

bool ProcessSentMessages(ThreadQueue& q, bool* more) {
  std::shared_ptr<SentMessage> s;
  ThreadQueue::OwnerWrite(q.sentLookedAt, StampMs());
  {
    std::lock_guard<std::mutex> hold(q.mutex);
    bool behind;
    s = TakeSentLocked(q, &behind);
    if (more) *more = behind;
  }
  if (!s) return false;
  HandleSent(q, std::move(s));
  return true;
}

void HandleSent(ThreadQueue& q, std::shared_ptr<SentMessage> s) {
  LRESULT result = 0;
  if (const std::shared_ptr<WindowData>& wd = s->window) {
    // Taken just now, after the look that stamped sentLookedAt.
    const int depth = q.handlingSent.load(std::memory_order_relaxed);
    if (depth == 0) ThreadQueue::OwnerWrite(q.handlingSentSince, q.sentLookedAt.load());
    ThreadQueue::OwnerWrite(q.handlingSent, depth + 1);
    q.inSend++;
    result = CallProc(wd, s->msg, s->wParam, s->lParam);
    q.inSend--;
    ThreadQueue::OwnerWrite(q.handlingSent, depth);
  }
  Complete(std::move(s), result);
  if (q.handlingSent.load() == 0) NotifyModalLoops(&q);
}

void ProcessAllSentMessages(ThreadQueue& q) {
  bool more = true;
  while (more && ProcessSentMessages(q, &more)) {
  }
}

void ForgetWindowMessagesLocked(WindowData* wd) {
  if (!wd->queue) return;
  ThreadQueue& q = *wd->queue;
  std::vector<std::shared_ptr<SentMessage>> released;
  {
    std::lock_guard<std::mutex> hold(q.mutex);
    for (auto it = q.sent.begin(); it != q.sent.end();) {
      if ((*it)->hwnd == wd->hwnd) {
        released.push_back(*it);
        it = q.sent.erase(it);
      } else {
        ++it;
      }
    }
    auto mine = [&](const MSG& m) { return m.hwnd == wd->hwnd; };
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), mine), q.posted.end());
    q.input.erase(std::remove_if(q.input.begin(), q.input.end(),
                                 [&](const QueuedInput& i) { return mine(i.msg); }),
                  q.input.end());
  }
  for (auto& s : released) Complete(s, 0);
}

void EndThreadQueue(const std::shared_ptr<ThreadQueue>& queue) {
  std::vector<HWND> roots;
  {
    Guard g(Lock());
    for (auto& wd : WindowsOfThreadLocked(queue.get()))
      if (!wd->parent || wd->parent->queue != queue) roots.push_back(wd->hwnd);
  }
  for (HWND h : roots) DestroySilently(h);
  std::deque<std::shared_ptr<SentMessage>> released;
  {
    Guard g(Lock());
    KillThreadTimersLocked(queue.get());
    auto it = R().queues.find(queue->threadId);
    if (it != R().queues.end() && it->second == queue) R().queues.erase(it);
    std::lock_guard<std::mutex> hold(queue->mutex);
    queue->alive = false;
    released.swap(queue->sent);
    queue->posted.clear();
    queue->input.clear();
  }
  for (auto& s : released) Complete(s, 0);
  NotifyModalLoops(queue.get());
}

}  // namespace winplat::detail

using namespace winplat::detail;

namespace {

// What a thread keeps between its sends across threads: the window it last sent to, found again
// without the window lock while it lives, and the message it sent last, used again once nobody
// else holds it (the receiver lets go before it answers; a thread has one send of its own waiting
// at a time). t_SendCachesGone is set as they go at the thread's end: a send from a destructor run
// after that (thread-local or static) does without them, never through the destroyed ones.
thread_local bool t_SendCachesGone = false;
struct SendCaches {
  HWND lastTarget = nullptr;
  std::weak_ptr<WindowData> lastTargetData;
  std::shared_ptr<SentMessage> spare;
  ~SendCaches() { t_SendCachesGone = true; }
};
thread_local SendCaches t_SendCaches;

std::shared_ptr<WindowData> FindTarget(HWND hwnd) {
  if (t_SendCachesGone) return FindShared(hwnd);
  SendCaches& caches = t_SendCaches;
  if (hwnd && hwnd == caches.lastTarget) {
    std::shared_ptr<WindowData> wd = caches.lastTargetData.lock();
    if (wd && wd->life != Life::Dead && wd->hwnd == hwnd) return wd;
  }
  std::shared_ptr<WindowData> wd = FindShared(hwnd);
  caches.lastTarget = hwnd;
  caches.lastTargetData = wd;
  return wd;
}

std::shared_ptr<SentMessage> NewSentMessage(const std::shared_ptr<ThreadQueue>& self) {
  if (!t_SendCachesGone) {
    std::shared_ptr<SentMessage>& spare = t_SendCaches.spare;
    if (spare && spare.use_count() == 1) {
      std::shared_ptr<SentMessage> s = std::move(spare);
      s->result = 0;
      s->done = false;
      return s;
    }
  }
  auto s = std::make_shared<SentMessage>();
  s->sender = self;
  return s;
}

// The answered message back as the spare; it lets go of its window at once.
LRESULT Answered(std::shared_ptr<SentMessage> s) {
  const LRESULT result = s->result;
  if (!t_SendCachesGone) {
    s->window.reset();
    t_SendCaches.spare = std::move(s);
  }
  return result;
}

// ---- reports of sends blocked too long
//
// A sender waits for its answer without a time limit: a limit arms a kernel timer on every send,
// which costs more than the rest of the hand-off. A thread of its own, started with the first
// send across threads, looks every half report time for a sender blocked past the report time
// and reports it, once; the report changes nothing for the send.

struct SendWatch {
  std::mutex mutex;  // guards changes
  std::condition_variable cv;
  uint64_t changes = 0;  // moved when the report time is set, so that the watch looks again
};

SendWatch& SW() {
  static SendWatch* watch = new SendWatch;  // never destroyed: its thread runs until the end
  return *watch;
}

void ReportBlockedSends() {
  struct Report {
    HWND hwnd;
    UINT msg;
    DWORD thread;
    int64_t waited;
  };
  std::vector<Report> reports;
  const int64_t limit = g_BlockReportMs.load();
  const int64_t now = RealMs();
  {
    Guard g(Lock());
    for (auto& entry : R().queues) {
      ThreadQueue& q = *entry.second;
      const uint64_t version = q.sendVersion.load(std::memory_order_acquire);
      if (version & 1) continue;  // being rewritten: looked at next time
      // Acquire loads: none of them moves after the second look at the version.
      const uint64_t id = q.sendId.load(std::memory_order_acquire);
      const int64_t since = q.sendingSince.load(std::memory_order_acquire);
      const Report report{q.sendingTo.load(std::memory_order_acquire),
                          q.sendingMsg.load(std::memory_order_acquire), q.threadId, now - since};
      if (q.sendVersion.load(std::memory_order_relaxed) != version) continue;
      // Numbers grow: once a nested send has been reported, the send it interrupted is not again.
      if (id == 0 || id <= q.reportedId.load() || now - since < limit) continue;
      q.reportedId.store(id);
      reports.push_back(report);
    }
  }
  for (const Report& r : reports) {
    g_BlockReports++;
    fprintf(stderr, "winplat: SendMessage(%p, 0x%x) from thread %u has been blocked for %lld ms\n",
            static_cast<void*>(r.hwnd), r.msg, static_cast<unsigned>(r.thread),
            static_cast<long long>(r.waited));
  }
}

void WatchSends() {
  SendWatch& w = SW();
  for (;;) {
    {
      // The time-out is this thread's job, the period of its look; a change of the report time
      // ends it early.
      std::unique_lock<std::mutex> lk(w.mutex);
      const uint64_t seen = w.changes;
      const int64_t period = std::max<int64_t>(1, g_BlockReportMs.load() / 2);
      w.cv.wait_for(lk, std::chrono::milliseconds(period), [&] { return w.changes != seen; });
    }
    ReportBlockedSends();
  }
}

// The calling thread is blocked in a send across threads for the life of the scope; a send made
// meanwhile by a handler it runs (nested) gives the outer one back its place when it ends.
class BlockedSend {
 public:
  BlockedSend(ThreadQueue& q, HWND hwnd, UINT msg)
      : m_Queue(q),
        m_Id(q.sendId.load(std::memory_order_relaxed)),
        m_Since(q.sendingSince.load(std::memory_order_relaxed)),
        m_To(q.sendingTo.load(std::memory_order_relaxed)),
        m_Msg(q.sendingMsg.load(std::memory_order_relaxed)) {
    static std::atomic<bool> watching{false};
    if (!watching.load(std::memory_order_acquire)) {
      static std::once_flag started;
      std::call_once(started, [] { std::thread(WatchSends).detach(); });
      watching.store(true, std::memory_order_release);
    }
    Set(++q.sendCount, RealMs(), hwnd, msg);
  }
  ~BlockedSend() { Set(m_Id, m_Since, m_To, m_Msg); }
  BlockedSend(const BlockedSend&) = delete;
  BlockedSend& operator=(const BlockedSend&) = delete;

 private:
  // Plain stores between an odd and an even version (the owner is the only writer); release
  // stores, so that none moves before the odd version.
  void Set(uint64_t id, int64_t since, HWND hwnd, UINT msg) {
    const uint64_t version = m_Queue.sendVersion.load(std::memory_order_relaxed);
    m_Queue.sendVersion.store(version + 1, std::memory_order_relaxed);
    m_Queue.sendId.store(id, std::memory_order_release);
    m_Queue.sendingSince.store(since, std::memory_order_release);
    m_Queue.sendingTo.store(hwnd, std::memory_order_release);
    m_Queue.sendingMsg.store(msg, std::memory_order_release);
    m_Queue.sendVersion.store(version + 2, std::memory_order_release);
  }

  ThreadQueue& m_Queue;
  const uint64_t m_Id;
  const int64_t m_Since;
  const HWND m_To;
  const UINT m_Msg;
};

LRESULT SendAcross(std::shared_ptr<WindowData> window, HWND hwnd, UINT msg, WPARAM wParam,
                   LPARAM lParam) {
  ThreadQueue* target = window->queue.get();  // lives as long as the window the message holds
  const std::shared_ptr<ThreadQueue>& self = CurrentQueue();
  std::shared_ptr<SentMessage> s = NewSentMessage(self);
  s->hwnd = hwnd;
  s->window = std::move(window);
  s->msg = msg;
  s->wParam = wParam;
  s->lParam = lParam;
  {
    std::lock_guard<std::mutex> hold(target->mutex);
    if (!target->alive) return 0;
    target->sent.push_back(s);
    SignalLocked(*target);
  }
  target->cv.notify_all();
  const BlockedSend blocked(*self, hwnd, msg);
  for (;;) {
    std::unique_lock<std::mutex> lk(self->mutex);
    // Complete (the answer, or a release with 0) and a send to this thread end the wait.
    if (!s->done && self->sent.empty()) {
      self->cv.sleep_unlocked(lk);
      if (s->done) return Answered(std::move(s));
      continue;  // woken for something else (or for nothing): look again under the lock
    }
    if (s->done) {
      lk.unlock();
      return Answered(std::move(s));
    }
    lk.unlock();
    ProcessAllSentMessages(*self);
  }
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsDesktop(hwnd)) return 0;
  std::shared_ptr<WindowData> wd = FindTarget(hwnd);
  if (!wd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (wd->queue->threadId == CurrentThreadId()) return CallProc(wd, msg, wParam, lParam);
  return SendAcross(std::move(wd), hwnd, msg, wParam, lParam);
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<WindowData> wd = FindShared(hwnd);
  if (!wd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (wd->queue->threadId == CurrentThreadId()) {
    CallProc(wd, msg, wParam, lParam);
    return TRUE;
  }
  auto s = std::make_shared<SentMessage>();
  s->hwnd = hwnd;
  s->window = wd;
  s->msg = msg;
  s->wParam = wParam;
  s->lParam = lParam;
  {
    std::lock_guard<std::mutex> hold(wd->queue->mutex);
    if (!wd->queue->alive) return FALSE;
    wd->queue->sent.push_back(s);
    SignalLocked(*wd->queue);
  }
  wd->queue->cv.notify_all();
  return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessage(CurrentThreadId(), msg, wParam, lParam);
  MSG m{hwnd, msg, wParam, lParam, 0, {0, 0}};
  Stamp(m);
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> tops;
    {
      Guard g(Lock());
      for (WindowData* top : TopLevelsLocked()) tops.push_back(top->hwnd);
    }
    for (HWND top : tops) PostMessage(top, msg, wParam, lParam);
    return TRUE;
  }
  if (IsDesktop(hwnd)) return TRUE;
  std::shared_ptr<ThreadQueue> q;
  {
    // Held while queueing, so that a window dying meanwhile finds and drops the message.
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    q = wd->queue;
    std::lock_guard<std::mutex> hold(q->mutex);
    if (!q->alive) return FALSE;
    q->posted.push_back(m);
    SignalLocked(*q);
  }
  q->cv.notify_all();
  return TRUE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<ThreadQueue> q =
      threadId == CurrentThreadId() ? CurrentQueue() : FindQueue(threadId);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  MSG m{nullptr, msg, wParam, lParam, 0, {0, 0}};
  Stamp(m);
  {
    std::lock_guard<std::mutex> hold(q->mutex);
    if (!q->alive) return FALSE;
    q->posted.push_back(m);
    SignalLocked(*q);
  }
  q->cv.notify_all();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  ThreadQueue& q = *CurrentQueue();
  std::lock_guard<std::mutex> hold(q.mutex);
  q.quit = true;
  q.quitCode = exitCode;
  SignalLocked(q);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return -1;
  ThreadQueue& q = *CurrentQueue();
  for (;;) {
    if (PeekInternal(msg, hwnd, first, last, PM_REMOVE, nullptr)) {
      t_LastMessage = *msg;
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    WaitForWork(q);
  }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT removeFlags) {
  if (!msg) return FALSE;
  if (!PeekInternal(msg, hwnd, first, last, removeFlags, nullptr)) return FALSE;
  if (removeFlags & PM_REMOVE) t_LastMessage = *msg;
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  UINT vk = static_cast<UINT>(msg->wParam);
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool control = GetKeyState(VK_CONTROL) < 0;
  int ch = -1;
  if (vk >= 'A' && vk <= 'Z')
    ch = control ? static_cast<int>(vk - 'A' + 1) : static_cast<int>(shift ? vk : vk + 32);
  else if (vk >= '0' && vk <= '9')
    ch = static_cast<int>(vk);
  else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB)
    ch = vk == VK_RETURN ? '\r' : static_cast<int>(vk);
  if (ch < 0) return FALSE;
  ThreadQueue& q = *CurrentQueue();
  MSG m{msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt};
  {
    std::lock_guard<std::mutex> hold(q.mutex);
    // Handed out next, before anything posted meanwhile, as Windows does.
    q.posted.push_front(m);
    SignalLocked(q);
  }
  return TRUE;
}

namespace winplat::detail {
bool TimerStillLiveLocked(HWND hwnd, UINT_PTR id, uint64_t serial);
void ForceValidate(HWND hwnd, uint64_t validationsBefore);
uint64_t ValidationCount(HWND hwnd);
}  // namespace winplat::detail

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  ThreadQueue& q = *CurrentQueue();
  LRESULT result = 0;
  if (msg->message == WM_TIMER && q.timerAck.pending && q.timerAck.hwnd == msg->hwnd &&
      q.timerAck.id == msg->wParam) {
    bool live;
    {
      Guard g(Lock());
      live = TimerStillLiveLocked(msg->hwnd, msg->wParam, q.timerAck.timerSerial);
    }
    if (!live) {
      AckTimer(q);
      q.handedOutAt.store(-1);
      NotifyModalLoops(&q);
      return 0;
    }
  }
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
  } else if (msg->hwnd) {
    std::shared_ptr<WindowData> wd = FindShared(msg->hwnd);
    if (wd && wd->queue->threadId == CurrentThreadId()) {
      if (msg->message == WM_PAINT) {
        uint64_t before = ValidationCount(msg->hwnd);
        result = CallProc(wd, msg->message, msg->wParam, msg->lParam);
        ForceValidate(msg->hwnd, before);
      } else {
        result = CallProc(wd, msg->message, msg->wParam, msg->lParam);
      }
    }
  }
  if (msg->message == WM_TIMER) AckTimer(q);
  q.handedOutAt.store(-1);
  NotifyModalLoops(&q);  // done with the message: a modal loop waiting for that may give up
  return result;
}

BOOL WaitMessage() {
  ThreadQueue& q = *CurrentQueue();
  for (;;) {
    if (ProcessSentMessages(q)) continue;
    MSG m;
    if (PeekInternal(&m, nullptr, 0, 0, PM_NOREMOVE, nullptr)) return TRUE;
    WaitForWork(q);
  }
}

namespace {

DWORD QueueBits(ThreadQueue& q) {
  DWORD bits = 0;
  {
    std::lock_guard<std::mutex> hold(q.mutex);
    if (!q.sent.empty()) bits |= QS_SENDMESSAGE;
    if (!q.posted.empty() || q.quit) bits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    for (const QueuedInput& i : q.input) {
      const MSG& m = i.msg;
      if (m.message == WM_MOUSEMOVE)
        bits |= QS_MOUSEMOVE;
      else if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
        bits |= QS_MOUSEBUTTON;
      else
        bits |= QS_KEY;
    }
  }
  Guard g(Lock());
  if (HasPaintWorkLocked(q)) bits |= QS_PAINT;
  MSG unused;
  if (PeekTimerLocked(q, nullptr, 0, 0, false, &unused)) bits |= QS_TIMER;
  return bits;
}

}  // namespace

DWORD GetQueueStatus(UINT flags) {
  DWORD bits = QueueBits(*CurrentQueue()) & flags;
  return static_cast<DWORD>(MAKELONG(bits, bits));
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD timeoutMs, DWORD wakeMask) {
  if (count != 0) return WAIT_FAILED;
  ThreadQueue& q = *CurrentQueue();
  const int64_t until = timeoutMs == INFINITE ? -1 : RealMs() + static_cast<int64_t>(timeoutMs);
  for (;;) {
    // Taken before looking: whatever arrives after the look moves it.
    const uint64_t seen = Signals(q);
    if (QueueBits(q) & wakeMask) return WAIT_OBJECT_0;
    if (until >= 0 && RealMs() >= until) return WAIT_TIMEOUT;
    const int64_t timerAt = (wakeMask & QS_TIMER) ? NextOwnTimer(q) : -1;
    std::unique_lock<std::mutex> lk(q.mutex);
    auto ready = [&] { return q.signals != seen; };
    const int64_t deadline = Earliest(until, timerAt);
    if (deadline < 0)
      q.cv.wait(lk, ready);
    else
      q.cv.wait_until(lk, RealTimePoint(deadline), ready);
  }
}

BOOL InSendMessage() { return CurrentQueue()->inSend > 0 ? TRUE : FALSE; }

LONG GetMessageTime() { return static_cast<LONG>(t_LastMessage.time); }

DWORD GetMessagePos() {
  return static_cast<DWORD>(MAKELONG(t_LastMessage.pt.x, t_LastMessage.pt.y));
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) {
    LRESULT code =
        SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (!(code & DLGC_WANTALLKEYS)) {
      int id = msg->wParam == VK_ESCAPE ? IDCANCEL : IDOK;
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
      return TRUE;
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

namespace winplat {

bool WaitWhilePumpingSends(const std::function<bool()>& done, DWORD timeoutMs) {
  ThreadQueue& q = *CurrentQueue();
  PumpingScope scope(q);
  const int64_t until = timeoutMs == INFINITE ? -1 : RealMs() + static_cast<int64_t>(timeoutMs);
  std::shared_ptr<SentMessage> next;  // taken under the wait's own lock as it ended
  bool more = true;                   // others may wait behind it (or, with none taken, at all)
  for (;;) {
    // Taken before `done` is asked: a WakeWaiters after that answer moves it.
    const uint64_t serial = g_WakeSerial.load();
    if (next) HandleSent(q, std::move(next));
    if (more) ProcessAllSentMessages(q);
    if (done && done()) return true;
    std::unique_lock<std::mutex> lk(q.mutex);
    auto ready = [&] { return !q.sent.empty() || g_WakeSerial.load() != serial; };
    if (until < 0) {
      q.cv.wait(lk, ready);
    } else if (!q.cv.wait_until(lk, RealTimePoint(until), ready)) {
      lk.unlock();
      return done ? done() : false;
    }
    ThreadQueue::OwnerWrite(q.sentLookedAt, StampMs());
    next = TakeSentLocked(q, &more);
  }
}

void WakeWaiters() {
  g_WakeSerial++;
  if (g_PumpingWaits.load() == 0) return;
  Guard g(Lock());
  for (auto& entry : R().queues) {
    ThreadQueue& q = *entry.second;
    if (q.pumpingWaits.load() == 0) continue;
    {
      // Taken so that a waiter between its look at the serial and its sleep is asleep now.
      std::lock_guard<std::mutex> hold(q.mutex);
    }
    q.cv.notify_all();
  }
}

DWORD SafetyNetMs(DWORD ms) { return SafetyNets().load() ? ms : INFINITE; }

bool RunModalLoop(const std::function<bool()>& ended) {
  ThreadQueue& q = *CurrentQueue();
  ModalScope scope(q);
  const uint64_t start = Clock::NowMs();
  for (;;) {
    // Taken before anything is looked at: whatever changes after the look moves it (a message
    // for this thread, or NotifyModalLoops from another thread).
    const uint64_t seen = Signals(q);
    if (ended && ended()) return true;
    MSG m;
    if (PeekInternal(&m, nullptr, 0, 0, PM_REMOVE, nullptr)) {
      t_LastMessage = m;
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return false;
      }
      Dispatch(m);
      continue;
    }
    if (ended && ended()) return true;
    if (g_PendingWork.load() > 0 || OthersBusy(q)) {
      // Until the other thread is done, lets go of its work, or its patience runs out.
      WaitForSignal(q, seen, NextPatienceLapse(q));
      continue;
    }
    if (Clock::IsManual()) {
      int64_t due;
      {
        Guard g(Lock());
        due = NextTimerDueLocked(q);
      }
      if (due >= 0) {
        if (static_cast<uint64_t>(due) > start + g_ModalBudgetMs.load()) return false;
        uint64_t now = Clock::NowMs();
        Clock::Advance(static_cast<uint64_t>(due) > now ? static_cast<uint64_t>(due) - now : 0);
        continue;
      }
    } else {
      bool timers;
      {
        Guard g(Lock());
        timers = AnyTimerLocked(q);
      }
      if (timers) {
        // Until a timer of this thread is due, or a timer or its thread goes, or stops taking
        // its messages.
        WaitForSignal(q, seen, Earliest(NextOwnTimer(q), NextPatienceLapse(q)));
        continue;
      }
    }
    // Everything we know of is idle. The grace for threads the stand-ins do not know of is a
    // safety net: nothing the stand-ins know of needs it.
    if (SafetyNets().load()) WaitForSignal(q, seen, RealMs() + kGraceMs);
    if (Signals(q) != seen || HasQueuedWork(q) || g_PendingWork.load() > 0 || OthersBusy(q))
      continue;
    {
      Guard g(Lock());
      if (HasPaintWorkLocked(q) || AnyTimerLocked(q)) continue;
    }
    return ended ? ended() : false;
  }
}

PendingWork::PendingWork() { g_PendingWork++; }
PendingWork::~PendingWork() {
  g_PendingWork--;
  NotifyModalLoops(nullptr);
}

void AddPendingWork(int delta) {
  g_PendingWork += delta;
  if (delta < 0) NotifyModalLoops(nullptr);
}

namespace test {

int PumpMessages(int maxMessages) {
  int handled = 0;
  while (handled < maxMessages) {
    MSG m;
    int sent = 0;
    bool got = PeekInternal(&m, nullptr, 0, 0, PM_REMOVE, &sent);
    handled += sent;
    if (!got) break;
    t_LastMessage = m;
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    Dispatch(m);
    ++handled;
  }
  return handled;
}

int BlockedSendReports() { return g_BlockReports.load(); }
void SetBlockedSendReportMs(int ms) {
  g_BlockReportMs.store(ms);
  SendWatch& w = SW();
  {
    std::lock_guard<std::mutex> hold(w.mutex);
    ++w.changes;
  }
  w.cv.notify_all();
}
void SetModalTimeBudgetMs(uint64_t ms) { g_ModalBudgetMs.store(ms); }
void SetModalPatienceMs(int ms) { g_PatienceMs.store(ms); }
bool SetSafetyNets(bool on) { return SafetyNets().exchange(on); }

}  // namespace test

}  // namespace winplat
