// The monitors attached, as the multi-monitor views place their walls on them.
//
//   int count = CFScreenData::GetScreenCount();       // 1 with one monitor
//   CRect second = CFScreenData::GetScreenRect(1, 0); // the second monitor, whole
//   CRect work = CFScreenData::GetScreenRect(0, 1);   // the main monitor's work area
//
// Rectangles are in virtual-desktop coordinates; monitor 0 is the main monitor, the others
// follow in the system's order.
#pragma once

#include "platform/shareddata/DataExport.h"
#include "platform/win/Geometry.h"

class NUVDATA_API CFScreenData {
 public:
  CFScreenData() = default;
  CFScreenData(const CFScreenData&) = default;
  // No data: copies nothing. Written out so that the module can emit and export it.
  CFScreenData& operator=(const CFScreenData&) { return *this; }

  // The number of monitors attached, at least 1.
  static int GetScreenCount();
  // Monitor `index`: its whole rectangle when `workArea` is 0, else the part of it that task
  // bars leave free. An empty rectangle for an index that names no monitor.
  static CRect GetScreenRect(int index, int workArea);
};
