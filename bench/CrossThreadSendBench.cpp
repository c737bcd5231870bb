// The relay of live streams' status records from library threads to the user-interface thread,
// by two roads in one run: the window layer's SendMessage to a window whose thread waits in
// WaitWhilePumpingSends, and a bare std::mutex + std::condition_variable hand-off doing the same
// synchronous exchange. Three loads for each: 3,840 records evenly paced over one second from one
// library thread (128 streams at 30 a second), the same 3,840 as an unpaced burst, and 128
// library threads each sending 30 paced records a second.
//
// Each case runs both roads in turns and reports the medians of their runs: the CPU time of the
// user-interface thread and of the library threads together (CLOCK_THREAD_CPUTIME_ID) and the
// wall time; a run that loses a record fails the case. After the cases a summary gives each
// road's figures and sets them against the targets: on the paced second the user-interface thread
// spends at most 1.5 times the bare hand-off's CPU; the burst is no slower than the bare hand-off;
// with 128 sending threads every record arrives and the user-interface thread stays under 10% of a
// core.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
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

struct Load {
  int threads;  // library threads, each sending `kRecords / threads` records
  bool paced;   // spread evenly over one second, or all at once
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

// One run of `load` on either road: the library threads start together, each calling send(t, k)
// for its records (paced or not) and done() once through; meanwhile this thread, the
// user-interface thread, runs receive(), which returns once every library thread is done and
// answers how many records it handled. Both roads are measured by this one frame.
template <class SendRecord, class Done, class Receive>
Figures RunRoad(const Load& load, SendRecord send, Done done, Receive receive) {
  const int each = kRecords / load.threads;
  std::vector<double> libraryCpu(static_cast<size_t>(load.threads));  // each thread its own
  const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
  std::vector<std::thread> library;
  for (int t = 0; t < load.threads; ++t) {
    library.emplace_back([&, t] {
      std::this_thread::sleep_until(start);
      const double cpu = ThreadCpuMs();
      for (int k = 0; k < each; ++k) {
        if (load.paced) std::this_thread::sleep_until(DueTime(start, load, t, k));
        send(t, k);
      }
      libraryCpu[static_cast<size_t>(t)] = ThreadCpuMs() - cpu;
      done();
    });
  }
  const double cpu = ThreadCpuMs();
  Figures f;
  f.delivered = receive();
  f.uiCpuMs = ThreadCpuMs() - cpu;
  f.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (std::thread& thread : library) thread.join();
  for (double ms : libraryCpu) f.libraryCpuMs += ms;
  return f;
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
  wnd.handled = 0;
  std::atomic<int> finished{0};
  return RunRoad(
      load, [&](int, int k) { SendMessage(target, kStatusMsg, 0, k); },
      [&] {
        finished.fetch_add(1);
        winplat::WakeWaiters();
      },
      [&] {
        winplat::WaitWhilePumpingSends([&] { return finished.load() == load.threads; });
        return wnd.handled;
      });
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
  BareRelay relay;
  std::vector<Slot> slots(static_cast<size_t>(load.threads));
  return RunRoad(
      load, [&](int t, int k) { Send(relay, slots[static_cast<size_t>(t)], k); },
      [&] {
        {
          std::lock_guard<std::mutex> hold(relay.mutex);
          ++relay.finished;
        }
        relay.cv.notify_one();
      },
      [&] {
        int handled = 0;
        std::unique_lock<std::mutex> lock(relay.mutex);
        for (;;) {
          relay.cv.wait(lock,
                        [&] { return !relay.pending.empty() || relay.finished == load.threads; });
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
        return handled;
      });
}

// ---- the cases ---------------------------------------------------------------------------------

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// The medians of one road's runs.
struct Medians {
  double uiCpuMs = 0;
  double libraryCpuMs = 0;
  double wallMs = 0;
  int minDelivered = 0;
};

Medians Summarise(const std::vector<Figures>& runs) {
  std::vector<double> ui, library, wall;
  Medians m;
  m.minDelivered = kRecords;
  for (const Figures& f : runs) {
    ui.push_back(f.uiCpuMs);
    library.push_back(f.libraryCpuMs);
    wall.push_back(f.wallMs);
    m.minDelivered = std::min(m.minDelivered, f.delivered);
  }
  m.uiCpuMs = Median(ui);
  m.libraryCpuMs = Median(library);
  m.wallMs = Median(wall);
  return m;
}

struct Outcome {
  Medians window;
  Medians bare;
};

// Per load, for the summary.
std::map<std::string, Outcome>& Results() {
  static std::map<std::string, Outcome> results;
  return results;
}

// Each iteration runs both roads, in turns, so that a change in the machine's load meets both.
void BM_StatusRelay(benchmark::State& state, Load load, const char* name) {
  StatusWnd wnd;
  wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  std::vector<Figures> window, bare;
  bool windowFirst = true;
  for (auto _ : state) {
    if (windowFirst) window.push_back(RunWindowRoad(wnd, load));
    bare.push_back(RunBareRoad(load));
    if (!windowFirst) window.push_back(RunWindowRoad(wnd, load));
    windowFirst = !windowFirst;
    state.SetIterationTime(window.back().wallMs / 1e3);
  }
  Outcome o{Summarise(window), Summarise(bare)};
  Results()[name] = o;
  auto report = [&](const char* road, const Medians& m) {
    const std::string prefix = road;
    state.counters[prefix + "_ui_cpu_ms"] = m.uiCpuMs;
    state.counters[prefix + "_lib_cpu_ms"] = m.libraryCpuMs;
    state.counters[prefix + "_wall_ms"] = m.wallMs;
  };
  report("window", o.window);
  report("bare", o.bare);
  if (o.window.minDelivered != kRecords || o.bare.minDelivered != kRecords)
    state.SkipWithError("records were lost");
}

BENCHMARK_CAPTURE(BM_StatusRelay, paced_second, Load{1, true}, "paced second")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatusRelay, burst, Load{1, false}, "burst")
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatusRelay, threads_128_paced, Load{128, true}, "128 threads paced")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void Summary() {
  std::printf(
      "\nMedians per run, %d records (CPU in ms of CLOCK_THREAD_CPUTIME_ID; the library "
      "threads' summed)\n",
      kRecords);
  std::printf("  %-18s %-7s %10s %10s %10s %9s %10s\n", "load", "road", "UI CPU", "lib CPU", "wall",
              "UI core", "delivered");
  for (const auto& entry : Results()) {
    for (int i = 0; i < 2; ++i) {
      const Medians& m = i == 0 ? entry.second.window : entry.second.bare;
      std::printf("  %-18s %-7s %10.1f %10.1f %10.1f %8.1f%% %10d\n", entry.first.c_str(),
                  i == 0 ? "window" : "bare", m.uiCpuMs, m.libraryCpuMs, m.wallMs,
                  m.wallMs > 0 ? 100.0 * m.uiCpuMs / m.wallMs : 0.0, m.minDelivered);
    }
  }
  auto& r = Results();
  std::printf("\nTargets\n");
  if (r.count("paced second")) {
    const Outcome& o = r["paced second"];
    const double ratio = o.window.uiCpuMs / o.bare.uiCpuMs;
    std::printf("  paced second: UI thread CPU %.2f times the bare hand-off's (at most 1.5): %s\n",
                ratio, ratio <= 1.5 ? "met" : "missed");
  }
  if (r.count("burst")) {
    const Outcome& o = r["burst"];
    std::printf("  burst: %.1f ms against the bare hand-off's %.1f ms (no slower): %s\n",
                o.window.wallMs, o.bare.wallMs,
                o.window.wallMs <= o.bare.wallMs ? "met" : "missed");
  }
  if (r.count("128 threads paced")) {
    const Medians& m = r["128 threads paced"].window;
    const double pct = 100.0 * m.uiCpuMs / m.wallMs;
    std::printf(
        "  128 threads: %d of %d records in every run, UI thread %.1f%% of a core (all, "
        "under 10%%): %s\n",
        m.minDelivered, kRecords, pct, m.minDelivered == kRecords && pct < 10 ? "met" : "missed");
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
