#include "platform/win/Clock.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

#include "platform/win/detail/WindowState.h"

namespace winplat {

namespace detail {
void AdvanceTimers(uint64_t target);
}

namespace {

// Real time starts near zero, as a freshly booted tick count would, so 32-bit ticks do not wrap
// during a run.
uint64_t RealNowMs() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

std::atomic<bool> g_Manual{false};
std::atomic<uint64_t> g_ManualNow{0};

struct Listeners {
  // Guards the list; held while the listeners run, so RemoveListener waits for a running one.
  std::mutex mutex;
  std::map<int, std::function<void()>> list;
  int next = 1;
};

Listeners& L() {
  static Listeners* l = new Listeners;
  return *l;
}

}  // namespace

namespace detail {

// Moves the manual clock forward to `ms`; never back. True when it moved.
bool SetManualNowAtLeast(uint64_t ms) {
  uint64_t now = g_ManualNow.load();
  while (now < ms) {
    if (g_ManualNow.compare_exchange_weak(now, ms)) return true;
  }
  return false;
}

void NotifyClockListeners() {
  std::lock_guard<std::mutex> hold(L().mutex);
  for (auto& entry : L().list) entry.second();
}

}  // namespace detail

uint64_t Clock::NowMs() { return g_Manual.load() ? g_ManualNow.load() : RealNowMs(); }

void Clock::UseManual(bool manual) {
  if (manual == g_Manual.load()) return;
  if (manual) {
    g_ManualNow.store(RealNowMs());
  }
  g_Manual.store(manual);
  detail::NotifyClockListeners();
  // A thread waiting for its timers on one clock looks again on the other.
  detail::WakeAll();
}

bool Clock::IsManual() { return g_Manual.load(); }

void Clock::Advance(uint64_t ms) {
  if (!g_Manual.load()) return;
  detail::AdvanceTimers(g_ManualNow.load() + ms);
}

int Clock::AddListener(std::function<void()> listener) {
  std::lock_guard<std::mutex> hold(L().mutex);
  const int id = L().next++;
  L().list[id] = std::move(listener);
  return id;
}

void Clock::RemoveListener(int id) {
  std::lock_guard<std::mutex> hold(L().mutex);
  L().list.erase(id);
}

}  // namespace winplat
