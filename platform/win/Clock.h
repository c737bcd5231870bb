// The one clock of the stand-ins. GetTickCount, timers, the theme dispatcher timer and the stream
// simulator read it.
//
//   winplat::Clock::UseManual(true);     // tests: time stands still until advanced
//   SetTimer(hwnd, 1, 1000, nullptr);
//   winplat::Clock::Advance(2500);       // WM_TIMER(1) at 1000 and at 2000; the clock ends at 2500
//   winplat::Clock::UseManual(false);    // back to real time (the default)
#pragma once

#include <functional>

#include "platform/win/WinTypes.h"

namespace winplat {

class WINPLAT_API Clock {
 public:
  // Milliseconds since an arbitrary start; monotonic while the mode does not change.
  static uint64_t NowMs();
  // Switches between real time and the manual clock. The manual clock starts at the value the
  // clock has when it is switched on, so time never runs backwards.
  static void UseManual(bool manual);
  static bool IsManual();
  // Manual clock only (ignored on real time): moves the time on by `ms`, stopping at each due
  // time of a timer of any thread on the way, earliest first and ties in the order the timers
  // were set. There it fires the timer: one of the calling thread is dispatched here and now;
  // one of another thread is handed to that thread, and Advance waits until that thread has
  // handled it, handling meanwhile what is sent to the calling thread and its own due timers. A
  // timer re-armed while it fires counts from that moment. Nothing else is dispatched: posted
  // messages and paints wait for the caller's pump.
  static void Advance(uint64_t ms);

  // For stand-ins whose threads wait for a time on the clock: `listener` is called after the
  // manual clock has moved and after the mode has changed, on the thread that did it, with no
  // lock of the window layer held. It must not add or remove listeners, and must not be added or
  // removed under a lock it takes. Returns the id that RemoveListener takes; once RemoveListener
  // returns, the listener is not running and is never called again.
  static int AddListener(std::function<void()> listener);
  static void RemoveListener(int id);
};

}  // namespace winplat
