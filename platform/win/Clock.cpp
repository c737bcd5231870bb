#include "platform/win/Clock.h"

#include <atomic>
#include <chrono>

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

}  // namespace

namespace detail {

// Moves the manual clock forward to `ms`; never back.
void SetManualNowAtLeast(uint64_t ms) {
  uint64_t now = g_ManualNow.load();
  while (now < ms && !g_ManualNow.compare_exchange_weak(now, ms)) {
  }
}

}  // namespace detail

uint64_t Clock::NowMs() { return g_Manual.load() ? g_ManualNow.load() : RealNowMs(); }

void Clock::UseManual(bool manual) {
  if (manual == g_Manual.load()) return;
  if (manual) {
    g_ManualNow.store(RealNowMs());
  }
  g_Manual.store(manual);
}

bool Clock::IsManual() { return g_Manual.load(); }

void Clock::Advance(uint64_t ms) {
  if (!g_Manual.load()) return;
  detail::AdvanceTimers(g_ManualNow.load() + ms);
}

}  // namespace winplat
