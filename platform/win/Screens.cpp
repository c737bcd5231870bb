// The monitor list and the system metrics derived from it.
#include "platform/win/Screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/win/WindowTestHooks.h"
#include "platform/win/detail/GdiScreen.h"
#include "platform/win/detail/WindowState.h"

namespace winplat::detail {

namespace {

// Guarded by Lock().
struct Monitors {
  // The first entry is the main monitor. The list is never empty, because SetMonitors refuses an
  // empty one, so front() needs no check.
  std::vector<winplat::test::MonitorSpec> list{
      winplat::test::MonitorSpec{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1080}}};
  // Part of every handle, so that a handle of an earlier list is refused.
  uintptr_t generation = 1;
};

// Created on first use and never deleted, so the list still exists while static objects are being
// destroyed.
Monitors& M() {
  static Monitors* m = new Monitors;
  return *m;
}

// The low byte holds the index plus one and the bits above it the generation: in generation 1 the
// first monitor is 0x101, the second 0x102. The caller holds Lock().
HMONITOR HandleOf(size_t index) {
  return reinterpret_cast<HMONITOR>((M().generation << 8) | (index + 1));
}

// Undoes HandleOf. Once SetMonitors has moved the generation to 2, the old handle 0x101 still
// yields 1 and is refused. On failure *index is left as it was.
bool IndexOf(HMONITOR monitor, size_t* index) {
  uintptr_t v = reinterpret_cast<uintptr_t>(monitor);
  if ((v >> 8) != M().generation) return false;
  // One-based, so 0 stands for no monitor; it must be refused before the subtraction below, which
  // would wrap.
  size_t i = (v & 0xFF);
  if (i == 0 || i > M().list.size()) return false;
  *index = i - 1;
  return true;
}

// The bounds can start left of or above zero: monitors spanning x 0 to 1920 and -1280 to 0 give a
// left of -1280 and a width of 3200.
RECT VirtualBoundsLocked() {
  RECT all = M().list.front().monitor;
  for (auto& m : M().list) UnionRect(&all, &all, &m.monitor);
  return all;
}

// Zero inside the rectangle. Right and bottom are exclusive, hence the + 1: with right at 1920, x
// = 1919 is inside and x = 1920 is one pixel away. The 64-bit operands keep the squares from
// overflowing an int.
long long DistanceSquared(const RECT& r, POINT p) {
  const long long x = p.x, y = p.y;
  long long dx = x < r.left ? r.left - x : (x >= r.right ? x - r.right + 1 : 0);
  long long dy = y < r.top ? r.top - y : (y >= r.bottom ? y - r.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

HMONITOR FromPointLocked(POINT p, DWORD flags) {
  for (size_t i = 0; i < M().list.size(); ++i)
    if (PtInRect(&M().list[i].monitor, p)) return HandleOf(i);
  // Reached only when no monitor contains the point. Any flag other than these two yields null.
  if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(0);
  if (flags == MONITOR_DEFAULTTONEAREST) {
    size_t best = 0;
    // The strict comparison lets the earlier monitor win a tie.
    for (size_t i = 1; i < M().list.size(); ++i)
      if (DistanceSquared(M().list[i].monitor, p) < DistanceSquared(M().list[best].monitor, p))
        best = i;
    return HandleOf(best);
  }
  return nullptr;
}

HMONITOR FromRectLocked(const RECT& r, DWORD flags) {
  long long bestArea = 0;
  HMONITOR best = nullptr;
  for (size_t i = 0; i < M().list.size(); ++i) {
    RECT overlap;
    if (!IntersectRect(&overlap, &M().list[i].monitor, &r)) continue;
    long long area =
        static_cast<long long>(overlap.right - overlap.left) * (overlap.bottom - overlap.top);
    // An equal area does not replace the earlier monitor. With two 1920-wide monitors side by
    // side, a window from x 1800 to 2100 shares 120 columns with the first and 180 with the
    // second, so the second wins.
    if (area > bestArea) {
      bestArea = area;
      best = HandleOf(i);
    }
  }
  if (best) return best;
  // With no shared pixel, which includes an empty rectangle, the centre point and the flags
  // decide. The edges are added in 64 bits because their sum may not fit a LONG.
  return FromPointLocked(POINT{static_cast<LONG>((static_cast<long long>(r.left) + r.right) / 2),
                               static_cast<LONG>((static_cast<long long>(r.top) + r.bottom) / 2)},
                         flags);
}

}  // namespace

RECT PrimaryMonitorRectLocked() { return M().list.front().monitor; }

RECT MonitorWorkAreaForRectLocked(const RECT& r) {
  size_t index = 0;
  // MONITOR_DEFAULTTONEAREST always finds a monitor of the current list, so the lookup succeeds
  // while the caller holds Lock().
  IndexOf(FromRectLocked(r, MONITOR_DEFAULTTONEAREST), &index);
  return M().list[index].work;
}

}  // namespace winplat::detail

using namespace winplat::detail;

int GetSystemMetrics(int index) {
  // Held for the whole call, so both rectangles and the list come from the same set of monitors.
  Guard g(Lock());
  RECT primary = PrimaryMonitorRectLocked();
  RECT all = VirtualBoundsLocked();
  switch (index) {
    case SM_CXSCREEN:
      return primary.right - primary.left;
    case SM_CYSCREEN:
      return primary.bottom - primary.top;
    case SM_CXFULLSCREEN:
      return M().list.front().work.right - M().list.front().work.left;
    case SM_CYFULLSCREEN:
      return M().list.front().work.bottom - M().list.front().work.top;
    case SM_XVIRTUALSCREEN:
      return all.left;
    case SM_YVIRTUALSCREEN:
      return all.top;
    case SM_CXVIRTUALSCREEN:
      return all.right - all.left;
    case SM_CYVIRTUALSCREEN:
      return all.bottom - all.top;
    case SM_CMONITORS:
      return static_cast<int>(M().list.size());
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 2;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    case SM_CYCAPTION:
      return 23;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXMAXIMIZED:
      return M().list.front().work.right - M().list.front().work.left;
    case SM_CYMAXIMIZED:
      return M().list.front().work.bottom - M().list.front().work.top;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
      return 1;
    case SM_SAMEDISPLAYFORMAT:
      return 1;
    default:
      return 0;
  }
}

BOOL SystemParametersInfo(UINT action, UINT, PVOID value, UINT) {
  // The output pointer is checked before the action, so even an unknown action fails on null here.
  if (!value) return FALSE;
  Guard g(Lock());
  switch (action) {
    case SPI_GETWORKAREA:
      *static_cast<RECT*>(value) = M().list.front().work;
      return TRUE;
    case SPI_GETWHEELSCROLLLINES:
      *static_cast<UINT*>(value) = 3;
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL EnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC fn, LPARAM param) {
  (void)dc;
  if (!fn) return FALSE;
  // The matching monitors are collected under the lock and fn is called after it is released. A
  // callback may therefore replace the monitor list without disturbing this loop, though the
  // remaining handles then belong to the earlier list.
  std::vector<std::pair<HMONITOR, RECT>> todo;
  {
    Guard g(Lock());
    for (size_t i = 0; i < M().list.size(); ++i) {
      RECT r = M().list[i].monitor;
      // Clips r in place; a monitor that shares no pixel with the clip is left out.
      if (clip && !IntersectRect(&r, &r, clip)) continue;
      todo.emplace_back(HandleOf(i), r);
    }
  }
  for (auto& entry : todo)
    if (!fn(entry.first, nullptr, &entry.second, param)) break;
  return TRUE;
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  Guard g(Lock());
  return FromPointLocked(point, flags);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return nullptr;
  Guard g(Lock());
  return FromRectLocked(*rect, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  // A window without a rectangle counts as being on the main monitor, for MONITOR_DEFAULTTONEAREST
  // as well, unless the flags ask for null.
  if (!GetWindowRect(hwnd, &r)) {
    Guard g(Lock());
    return flags == MONITOR_DEFAULTTONULL ? nullptr : HandleOf(0);
  }
  Guard g(Lock());
  return FromRectLocked(r, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
  if (!info) return FALSE;
  // The caller's cbSize is the only sign of which structure was passed, so it is checked before
  // anything is written; the cast to MONITORINFOEX below relies on it.
  if (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEX)) return FALSE;
  Guard g(Lock());
  size_t index;
  if (!IndexOf(monitor, &index)) return FALSE;
  info->rcMonitor = M().list[index].monitor;
  info->rcWork = M().list[index].work;
  info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
  if (info->cbSize == sizeof(MONITORINFOEX)) {
    auto* ex = static_cast<MONITORINFOEX*>(info);
    snprintf(ex->szDevice, sizeof(ex->szDevice), "\\\\.\\DISPLAY%u",
             static_cast<unsigned>(index + 1));
  }
  return TRUE;
}

namespace winplat::test {

// Everything is checked before anything changes, so a refused list leaves the current one and its
// handles valid. The limit of 255 comes from HandleOf, which has one byte for the index plus one.
bool SetMonitors(const std::vector<MonitorSpec>& monitors) {
  if (monitors.empty() || monitors.size() > 255) return false;
  // Monitors, like windows, lie within the window range.
  auto inRange = [](const RECT& r) {
    return r.left >= -kMaxCoordinate && r.top >= -kMaxCoordinate && r.right <= kMaxCoordinate &&
           r.bottom <= kMaxCoordinate;
  };
  for (const MonitorSpec& m : monitors)
    if (IsRectEmpty(&m.monitor) || !inRange(m.monitor) || !inRange(m.work)) return false;
  Guard g(Lock());
  M().list = monitors;
  // An empty work area means the whole monitor.
  for (MonitorSpec& m : M().list)
    if (IsRectEmpty(&m.work)) m.work = m.monitor;
  // Every handle given out before is now refused, even when the new list equals the old one.
  M().generation++;
  RECT primary = M().list.front().monitor;
  winplat::detail::SetScreenDeviceSize(
      SIZE{primary.right - primary.left, primary.bottom - primary.top});
  return true;
}

// Goes through SetMonitors, so a reset also ends the handles given out so far.
void ResetMonitors() { SetMonitors({MonitorSpec{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1080}}}); }

}  // namespace winplat::test
