// The relay of live streams' status records from library threads to the user-interface thread,
// by two roads in one run: the window layer's SendMessage to a window whose thread waits in
// WaitWhilePumpingSends, and a bare std::mutex + std::condition_variable hand-off doing the same
// synchronous exchange. Three loads for each: 3,840 records evenly paced over one second from one
// library thread (128 streams at 30 a second), the same 3,840 as an unpaced burst, and 128
// library threads each sending 30 paced records a second.
//
// Each case reports, per run, the CPU time of the user-interface thread and of the library
// threads together (CLOCK_THREAD_CPUTIME_ID), the wall time, the user-interface thread's share of
// one core, and the records delivered. After the cases a summary sets the figures against their
// targets: on the paced second the user-interface thread spends at most 1.5 times the bare
// hand-off's CPU; the burst is no slower than the bare hand-off; with 128 sending threads every
// record arrives and the user-interface thread stays under 10% of a core.
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/WinPlat.h"

namespace {

constexpr UINT kStatusMsg = WM_USER + 300;
constexpr int kRecords = 3840;

enum class Road { Window, Bare };

struct Load {
  int threads;    // library threads, each sending `kRecords / threads` records
  bool paced;     // spread evenly over one second, or all at once
};

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// What one run measured.
struct Figures {
  double uiCpuMs = 0;
  double libraryCpuMs = 0;
  double wallMs = 0;
  int delivered = 0;
};

// When record `k` of library thread `t` is due: every thread's records interleaved evenly over
// one second from `start`.
std::chrono::steady_clock::time_point DueTime(std::chrono::steady_clock::time_point start,
                                              const Load& load, int t, int k) {
  const long long slot = static_cast<long long>(k) * load.threads + t;
  return start + std::chrono::nanoseconds(slot * 1000000000LL / kRecords);
}

// ---- road 1: SendMessage to a window of the user-interface thread ----------------------------

class StatusWnd : public CWnd {
 public:
  int handled = 0;

 protected:
  afx_msg LRESULT OnStatus(WPARAM, LPARAM lParam) {
    ++handled;
    return lParam;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StatusWnd, CWnd)
ON_MESSAGE(kStatusMsg, &StatusWnd::OnStatus)
END_MESSAGE_MAP()

Figures RunWindowRoad(StatusWnd& wnd, const Load& load) {
  const HWND target = wnd.m_hWnd;
  const int each = kRecords / load.threads;
  wnd.handled = 0;
  std::atomic<int> finished{0};
  std::vector<double> libraryCpu(static_cast<size_t>(load.threads));  // each thread its own
  const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
  std::vector<std::thread> library;
  for (int t = 0; t < load.threads; ++t) {
    library.emplace_back([&, t] {
      std::this_thread::sleep_until(start);
      const double cpu = ThreadCpuMs();
      for (int k = 0; k < each; ++k) {
        if (load.paced) std::this_thread::sleep_until(DueTime(start, load, t, k));
        SendMessage(target, kStatusMsg, 0, k);
      }
      libraryCpu[static_cast<size_t>(t)] = ThreadCpuMs() - cpu;
      finished.fetch_add(1);
      winplat::WakeWaiters();
    });
  }
  const double cpu = ThreadCpuMs();
  winplat::WaitWhilePumpingSends([&] { return finished.load() == load.threads; });
  Figures f;
  f.uiCpuMs = ThreadCpuMs() - cpu;
  f.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count();
  for (std::thread& thread : library) thread.join();
  for (double ms : libraryCpu) f.libraryCpuMs += ms;
  f.delivered = wnd.handled;
  return f;
}

// ---- road 2: the bare hand-off ---------------------------------------------------------------

// One synchronous exchange in flight per library thread.
struct Slot {
  std::mutex mutex;  // guards the fields below: the library thread waits, the receiver answers
  std::condition_variable cv;
  LPARAM value = 0;
  LRESULT result = 0;
  bool answered = false;
};

struct BareRelay {
  std::mutex mutex;  // guards pending and finished: library threads add, the receiver takes
  std::condition_variable cv;
  std::deque<Slot*> pending;
  int finished = 0;
};

LRESULT Send(BareRelay& relay, Slot& slot, LPARAM value) {
  slot.value = value;
  {
    std::lock_guard<std::mutex> hold(relay.mutex);
    relay.pending.push_back(&slot);
  }
  relay.cv.notify_one();
  std::unique_lock<std::mutex> lock(slot.mutex);
  slot.cv.wait(lock, [&] { return slot.answered; });
  slot.answered = false;
  return slot.result;
}

Figures RunBareRoad(const Load& load) {
  const int each = kRecords / load.threads;
  BareRelay relay;
  std::vector<Slot> slots(static_cast<size_t>(load.threads));
  std::vector<double> libraryCpu(static_cast<size_t>(load.threads));  // each thread its own
  const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
  std::vector<std::thread> library;
  for (int t = 0; t < load.threads; ++t) {
    library.emplace_back([&, t] {
      std::this_thread::sleep_until(start);
      const double cpu = ThreadCpuMs();
      for (int k = 0; k < each; ++k) {
        if (load.paced) std::this_thread::sleep_until(DueTime(start, load, t, k));
        Send(relay, slots[static_cast<size_t>(t)], k);
      }
      libraryCpu[static_cast<size_t>(t)] = ThreadCpuMs() - cpu;
      {
        std::lock_guard<std::mutex> hold(relay.mutex);
        ++relay.finished;
      }
      relay.cv.notify_one();
    });
  }
  const double cpu = ThreadCpuMs();
  int handled = 0;
  {
    std::unique_lock<std::mutex> lock(relay.mutex);
    for (;;) {
      relay.cv.wait(lock, [&] { return !relay.pending.empty() || relay.finished == load.threads; });
      if (relay.pending.empty()) break;
      Slot* slot = relay.pending.front();
      relay.pending.pop_front();
      lock.unlock();
      ++handled;
      {
        std::lock_guard<std::mutex> hold(slot->mutex);
        slot->result = slot->value;
        slot->answered = true;
      }
      slot->cv.notify_one();
      lock.lock();
    }
  }
  Figures f;
  f.uiCpuMs = ThreadCpuMs() - cpu;
  f.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count();
  for (std::thread& thread : library) thread.join();
  for (double ms : libraryCpu) f.libraryCpuMs += ms;
  f.delivered = handled;
  return f;
}

// ---- the cases ---------------------------------------------------------------------------------

// Mean figures per case, for the summary.
std::map<std::string, Figures>& Results() {
  static std::map<std::string, Figures> results;
  return results;
}

void BM_StatusRelay(benchmark::State& state, Road road, Load load, const char* name) {
  StatusWnd wnd;
  if (road == Road::Window)
    wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  Figures sum;
  bool lost = false;
  for (auto _ : state) {
    const Figures f = road == Road::Window ? RunWindowRoad(wnd, load) : RunBareRoad(load);
    state.SetIterationTime(f.wallMs / 1e3);
    sum.uiCpuMs += f.uiCpuMs;
    sum.libraryCpuMs += f.libraryCpuMs;
    sum.wallMs += f.wallMs;
    sum.delivered += f.delivered;
    lost = lost || f.delivered != kRecords;
  }
  const double runs = static_cast<double>(state.iterations());
  Figures mean{sum.uiCpuMs / runs, sum.libraryCpuMs / runs, sum.wallMs / runs,
               static_cast<int>(sum.delivered / runs)};
  Results()[name] = mean;
  state.counters["ui_cpu_ms"] = mean.uiCpuMs;
  state.counters["lib_cpu_ms"] = mean.libraryCpuMs;
  state.counters["wall_ms"] = mean.wallMs;
  state.counters["ui_core_pct"] = mean.wallMs > 0 ? 100.0 * mean.uiCpuMs / mean.wallMs : 0;
  state.counters["delivered"] = mean.delivered;
  if (lost) state.SkipWithError("records were lost");
}

#define RELAY_CASE(name, road, threads, paced, runs)                                    \
  BENCHMARK_CAPTURE(BM_StatusRelay, name, road, Load{threads, paced}, #name)            \
      ->Iterations(runs)                                                                \
      ->UseManualTime()                                                                 \
      ->Unit(benchmark::kMillisecond)

RELAY_CASE(window_paced_second, Road::Window, 1, true, 3);
RELAY_CASE(bare_paced_second, Road::Bare, 1, true, 3);
RELAY_CASE(window_burst, Road::Window, 1, false, 30);
RELAY_CASE(bare_burst, Road::Bare, 1, false, 30);
RELAY_CASE(window_128_threads_paced, Road::Window, 128, true, 3);
RELAY_CASE(bare_128_threads_paced, Road::Bare, 128, true, 3);

void Summary() {
  auto& r = Results();
  auto both = [&](const char* a, const char* b) { return r.count(a) && r.count(b); };
  std::printf("\nTargets (means of the runs above)\n");
  if (both("window_paced_second", "bare_paced_second")) {
    const double ratio = r["window_paced_second"].uiCpuMs / r["bare_paced_second"].uiCpuMs;
    std::printf("  paced second, UI thread CPU: window %.1f ms, bare %.1f ms, ratio %.2f "
                "(target <= 1.5): %s\n",
                r["window_paced_second"].uiCpuMs, r["bare_paced_second"].uiCpuMs, ratio,
                ratio <= 1.5 ? "met" : "missed");
  }
  if (both("window_burst", "bare_burst")) {
    const double w = r["window_burst"].wallMs, b = r["bare_burst"].wallMs;
    std::printf("  burst of %d, wall: window %.1f ms, bare %.1f ms (target: window <= bare): %s\n",
                kRecords, w, b, w <= b ? "met" : "missed");
  }
  if (r.count("window_128_threads_paced")) {
    const Figures& f = r["window_128_threads_paced"];
    const double pct = 100.0 * f.uiCpuMs / f.wallMs;
    std::printf("  128 threads: delivered %d of %d, UI thread %.1f%% of a core (target < 10%%): "
                "%s\n",
                f.delivered, kRecords, pct, f.delivered == kRecords && pct < 10 ? "met" : "missed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Summary();
  return 0;
}
