// Window and thread timers on the shared clock (Clock.h).
//
//   SetTimer(hwnd, 1234, 10000, nullptr);      // WM_TIMER(1234) to hwnd every 10 s
//   SetTimer(hwnd, 1234, 1000, nullptr);       // the same window and id: replaced, counts anew
//   KillTimer(hwnd, 1234);                     // never fires again, even if already due
//   UINT_PTR t = SetTimer(nullptr, 0, 200, OnTick);   // a thread timer: OnTick(nullptr, ...)
//
//   winplat::Clock::UseManual(true);           // tests: timers fire only as time is advanced
//   winplat::Clock::Advance(10000);            // fires each due timer in turn (see Clock.h)
//
// A timer belongs to the thread that set it; its WM_TIMER is handed out by that thread's pump
// when nothing else is pending, once per due time (a late timer does not pile up ticks), and the
// next tick counts from the moment it was handed out. Periods below USER_TIMER_MINIMUM (10 ms)
// are raised to it, as Windows does; the period asked for stays readable through
// winplat::test::TimerRequestedPeriod.
#pragma once

#include "platform/win/WinUser.h"

// A window timer (hwnd not null) must be set by the window's own thread; 0 otherwise. It returns
// the id, or 1 for id 0, which Windows also accepts. With a null window: a thread timer of the
// calling thread, replacing the thread's timer `id` when there is one, else taking a new id,
// which it returns. With `proc`, the pump's DispatchMessage calls proc instead of the window
// procedure.
WINPLAT_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// FALSE when the calling thread has no such timer.
WINPLAT_API BOOL KillTimer(HWND hwnd, UINT_PTR id);
