// The one clock of the stand-ins. GetTickCount, timers and the stream simulator read it.
//
//   winplat::Clock::UseManual(true);     // tests: time stands still until advanced
//   winplat::Clock::Advance(10000);      // moves the clock on by 10 s
//   winplat::Clock::UseManual(false);    // back to real time (the default)
#pragma once

#include "platform/win/WinTypes.h"

namespace winplat {

class WINPLAT_API Clock {
 public:
  // Milliseconds since an arbitrary start; monotonic.
  static uint64_t NowMs();
  // Switches between real time and the manual clock. The manual clock starts at the value the
  // clock has when it is switched on, so time never runs backwards.
  static void UseManual(bool manual);
  static bool IsManual();
  // Manual clock only: moves the time on. Ignored on real time.
  static void Advance(uint64_t ms);
};

}  // namespace winplat
