// Test hooks of the window layer: pumping, input injection, surfaces, monitors, timers and the
// reports of blocked waits. The demo host uses the input and surface hooks too.
//
//   winplat::Clock::UseManual(true);
//   HWND top = CreateWindowEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE,
//                             0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
//   winplat::test::PumpMessages();                               // paints it
//   winplat::test::Click(winplat::test::MouseButton::Left, {10, 10});   // screen coordinates
//   winplat::test::PumpMessages();                               // WM_MOUSEMOVE, DOWN, UP
//   winplat::test::SaveWindowPng(top, "/tmp/top.png");
//   winplat::test::ResetWindowSystem();                          // between tests
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/Surface.h"
#include "platform/win/WinUser.h"

class CWnd;

namespace winplat::test {

// Handles everything pending on the calling thread (sent messages, then queued messages through
// MFC's PreTranslateMessage walk, paints and due timers) until nothing is left or `maxMessages`
// were handled; returns how many were handled. It never waits, and never moves the clock.
WINPLAT_API int PumpMessages(int maxMessages = 100000);

// ---- input
// --------------------------------------------------------------------------------------- Injected
// input goes into the target thread's queue as hardware input would; pump to deliver it. A button
// message at a point other than the cursor's is preceded by WM_MOUSEMOVE there.

enum class MouseButton { Left, Right, Middle };
WINPLAT_API void MouseMove(POINT screen);
WINPLAT_API void MouseDown(MouseButton button, POINT screen);
WINPLAT_API void MouseUp(MouseButton button, POINT screen);
WINPLAT_API void Click(MouseButton button, POINT screen);
// Two clicks at once on the shared clock (a double click where the class has CS_DBLCLKS).
WINPLAT_API void DoubleClick(MouseButton button, POINT screen);
// WM_MOUSEWHEEL to the window under the point (delta in WHEEL_DELTA units, positive is away).
WINPLAT_API void MouseWheel(POINT screen, int delta);
WINPLAT_API void KeyDown(UINT vk);
WINPLAT_API void KeyUp(UINT vk);
WINPLAT_API void KeyPress(UINT vk);
WINPLAT_API void CharInput(UINT ch);
// Buttons and keys up, no capture, focus, active window or clip; the cursor at (960, 540); no
// click remembered for double clicks; the double-click time back to 500 ms. Sends nothing.
WINPLAT_API void ResetInput();
// 32512 (IDC_ARROW) and so on for a standard cursor, 0 for anything else.
WINPLAT_API int StandardCursorId(HCURSOR cursor);

// ---- surfaces
// ------------------------------------------------------------------------------------

// The surface of the window's top-level window (valid while that window lives), or null.
WINPLAT_API winplat::Surface* WindowSurface(HWND hwnd);
// The window's own rectangle of its top-level surface as an opaque PNG. False on failure.
WINPLAT_API bool SaveWindowPng(HWND hwnd, const char* path);
// A pixel (0x00RRGGBB) at a client point of the window, as its surface holds it; 0 outside.
WINPLAT_API uint32_t WindowPixel(HWND hwnd, int x, int y);
WINPLAT_API bool HasUpdate(HWND hwnd);

// ---- screens
// -------------------------------------------------------------------------------------

struct MonitorSpec {
  RECT monitor;
  RECT work;  // empty: the whole monitor
};
// The main monitor first; false (nothing changes) for an empty list, an empty monitor or one
// beyond +-(1 << 27), the range windows are kept in. The screen DC and memory DCs take the main
// monitor's size.
WINPLAT_API bool SetMonitors(const std::vector<MonitorSpec>& monitors);
// One 1920x1080 monitor at (0, 0).
WINPLAT_API void ResetMonitors();

// ---- timers, waits, threads
// ----------------------------------------------------------------------

// The period asked for and the period in force (at least 10 ms) of the calling thread's timer
// (hwnd null: a thread timer); -1 when there is none.
WINPLAT_API int TimerRequestedPeriod(HWND hwnd, UINT_PTR id);
WINPLAT_API int TimerPeriod(HWND hwnd, UINT_PTR id);
// Milliseconds until it is due, 0 when due, -1 when there is none.
WINPLAT_API int64_t TimerDueIn(HWND hwnd, UINT_PTR id);
// How many SendMessage calls have been blocked for longer than the report time (5 s unless set);
// each is also written to standard error once.
WINPLAT_API int BlockedSendReports();
WINPLAT_API void SetBlockedSendReportMs(int ms);
// How often Clock::Advance gave up waiting for another thread to handle its timer.
WINPLAT_API int StuckTimerReports();
// The virtual time after which a modal loop with only timers left gives up (10 minutes).
WINPLAT_API void SetModalTimeBudgetMs(uint64_t ms);
// How long (real time, 5 s unless set) a modal loop waits for another thread that handles one
// message, or that has not looked at its queue while messages, paints or timers wait for it.
WINPLAT_API void SetModalPatienceMs(int ms);
// Switches the safety nets of waits off (false) or on: the time-outs that only guard against a
// wake-up that never comes (winplat::SafetyNetMs, Clock::Advance giving up on a thread that does
// not handle its timer, the stream simulator's Drain) become unlimited, and a modal loop gives up
// without the grace it leaves threads the stand-ins do not know of. A lost wake-up then hangs the
// test that shows it. On at start unless the environment variable NUV_SAFETY_NETS is "off".
// Returns the setting it replaces.
WINPLAT_API bool SetSafetyNets(bool on);
// The calling thread's main window (AfxGetMainWnd); null clears it.
WINPLAT_API void SetMainWnd(CWnd* wnd);
// Live windows of all threads, the desktop not counted.
WINPLAT_API int LiveWindowCount();
// For the end of a test: destroys the calling thread's windows (with their messages), kills its
// timers, empties its queue, and resets the input, the monitors, the main window, the report,
// budget and patience settings and the safety nets.
WINPLAT_API void ResetWindowSystem();

}  // namespace winplat::test
