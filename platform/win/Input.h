// Mouse and keyboard: capture, focus, activation, the cursor and the key state. Tests and the
// demo host inject input through winplat::test (WindowTestHooks.h); it reaches windows through
// their thread's queue, as hardware input does.
//
//   SetCapture(hwnd);                  // every mouse message goes to hwnd, wherever the cursor is
//   ClipCursor(&screenRect);           // the cursor stays inside (right and bottom excluded)
//   SetCursor(LoadCursor(nullptr, IDC_CROSS));
//   if (GetKeyState(VK_CONTROL) < 0) ...   // held down
//   ReleaseCapture(); ClipCursor(nullptr);
//
// Mouse input goes to the capture window, else to the window under the cursor found as
// WindowFromPoint finds it; a disabled top-level window swallows it. Keyboard input goes to the
// focus window, else to the active top-level window. One input state serves the whole process.
#pragma once

#include "platform/win/WinUser.h"

// Returns the previous focus window. WM_KILLFOCUS goes to the old one and WM_SETFOCUS to the new
// one; the new one's top-level window is activated first. Null clears the focus.
WINPLAT_API HWND SetFocus(HWND hwnd);
WINPLAT_API HWND GetFocus();
// Top-level windows: WM_ACTIVATE (WA_INACTIVE) to the old active window, WM_ACTIVATE (WA_ACTIVE)
// to the new one, which comes to the top of the z-order; WS_EX_NOACTIVATE windows refuse.
WINPLAT_API HWND SetActiveWindow(HWND hwnd);
WINPLAT_API HWND GetActiveWindow();
WINPLAT_API BOOL SetForegroundWindow(HWND hwnd);
WINPLAT_API HWND GetForegroundWindow();

// Returns the previous capture window, which gets WM_CAPTURECHANGED.
WINPLAT_API HWND SetCapture(HWND hwnd);
WINPLAT_API BOOL ReleaseCapture();
WINPLAT_API HWND GetCapture();

// Screen coordinates. Moving the cursor sends the window under it WM_MOUSEMOVE, as on Windows.
WINPLAT_API BOOL GetCursorPos(LPPOINT point);
WINPLAT_API BOOL SetCursorPos(int x, int y);
// Keeps the cursor inside the rectangle (right and bottom excluded); null lets it go.
WINPLAT_API BOOL ClipCursor(const RECT* rect);
WINPLAT_API BOOL GetClipCursor(LPRECT rect);

// The standard cursors (IDC_ARROW, IDC_CROSS, IDC_HAND, IDC_SIZEALL, IDC_NO, ...) with a null
// instance; null for anything else (there are no cursor resources). The handles are never freed.
WINPLAT_API HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
WINPLAT_API HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Returns the previous cursor.
WINPLAT_API HCURSOR SetCursor(HCURSOR cursor);
WINPLAT_API HCURSOR GetCursor();
WINPLAT_API int ShowCursor(BOOL show);

// Negative (high bit set) while the key or button is down. GetAsyncKeyState tells the state now;
// GetKeyState, for VK_SHIFT, VK_CONTROL, VK_MENU and the mouse buttons, tells it as it was when
// the input message the calling thread took last was made (as Windows' per-thread key state
// does), and the state now for other keys or before the thread took any input. VK_SHIFT,
// VK_CONTROL and VK_MENU also answer for their left and right keys.
WINPLAT_API SHORT GetKeyState(int vk);
WINPLAT_API SHORT GetAsyncKeyState(int vk);

// 500 ms on the shared clock unless set; the double-click rectangle is SM_CXDOUBLECLK by
// SM_CYDOUBLECLK (4 by 4) around the first click.
WINPLAT_API UINT GetDoubleClickTime();
WINPLAT_API BOOL SetDoubleClickTime(UINT ms);

// TME_LEAVE: WM_MOUSELEAVE once the cursor leaves the window. TME_CANCEL stops tracking.
WINPLAT_API BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme);
