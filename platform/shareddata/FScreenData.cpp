#include "platform/shareddata/FScreenData.h"

#include "platform/win/Screens.h"

namespace {

struct MonitorSearch {
  int wanted;
  int seen;
  HMONITOR found;
};

BOOL CALLBACK FindMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  MonitorSearch* search = reinterpret_cast<MonitorSearch*>(param);
  if (search->seen++ == search->wanted) {
    search->found = monitor;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

int CFScreenData::GetScreenCount() {
  const int count = GetSystemMetrics(SM_CMONITORS);
  return count > 0 ? count : 1;
}

CRect CFScreenData::GetScreenRect(int index, int workArea) {
  if (index < 0) return CRect();
  MonitorSearch search{index, 0, nullptr};
  EnumDisplayMonitors(nullptr, nullptr, FindMonitor, reinterpret_cast<LPARAM>(&search));
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!search.found || !GetMonitorInfo(search.found, &info)) return CRect();
  return CRect(workArea ? info.rcWork : info.rcMonitor);
}
