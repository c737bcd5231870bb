// Monitors and system metrics. The monitor list is settable (winplat::test::SetMonitors); by
// default it is one 1920x1080 monitor at (0, 0) whose work area is the whole monitor.
//
//   int count = GetSystemMetrics(SM_CMONITORS);
//   HMONITOR m = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
//   MONITORINFO info{};
//   info.cbSize = sizeof(info);
//   GetMonitorInfo(m, &info);                     // info.rcMonitor, info.rcWork
//
// Coordinates are those of the virtual desktop; the main monitor is the first of the list and
// its top-left corner need not be (0, 0).
#pragma once

#include "platform/win/WinUser.h"

// SM_CXSCREEN / SM_CYSCREEN: the main monitor; SM_*VIRTUALSCREEN: the bounds of all monitors;
// SM_CMONITORS; SM_CXDOUBLECLK / SM_CYDOUBLECLK: 4; SM_CXDRAG / SM_CYDRAG: 4; borders and edges
// as Windows' defaults. 0 for what is not known.
WINPLAT_API int GetSystemMetrics(int index);
// SPI_GETWORKAREA (the main monitor's work area into a RECT) and SPI_GETWHEELSCROLLLINES (3).
WINPLAT_API BOOL SystemParametersInfo(UINT action, UINT param, PVOID value, UINT winIni);
// Calls fn for every monitor (intersecting `clip`, when given) with its rectangle clipped to
// `clip`, main monitor first, until fn returns FALSE. The DC argument is not looked at.
WINPLAT_API BOOL EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC fn, LPARAM param);
WINPLAT_API HMONITOR MonitorFromPoint(POINT point, DWORD flags);
// The monitor sharing the largest area with the rectangle.
WINPLAT_API HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
WINPLAT_API HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
// cbSize must be sizeof(MONITORINFO) or sizeof(MONITORINFOEX); the device name is
// "\\.\DISPLAY<n>", counting from 1. FALSE for a handle of an earlier monitor list.
WINPLAT_API BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info);
