// The monitors of the multi-monitor view and how many windows each wall takes.
//
//   std::vector<ScreenEntry> screens = MakeScreenList("16,9", 2, 64, &MonitorRect);
//   // {0, 16, empty}, {1, 9, monitor 1}
//   int n = ClampWallWindows(screens[1].windowCount, 16);   // 9: what is left of 128 after 16
//
// Pure functions over the INI text and the monitor count; the view reads both.
#pragma once

#include <functional>
#include <vector>

#include "platform/win/Geometry.h"

// Walls and windows the multi-monitor view holds at most.
constexpr int VIEW_MAX_WALLS = 10;
constexpr int VIEW_MAX_WINDOWS = 128;

struct ScreenEntry {
  int screenIndex;  // monitor number, 0 the main monitor
  int windowCount;  // windows of that monitor's wall, as the INI gives it
  RECT rect;        // the monitor's rectangle; empty for the main monitor
};

// The screen list: `screenText` split at "," into window counts, the main monitor first; n = the
// smaller of the monitor count and the number of counts. n above 1 gives {0, first, empty} and
// {i, count i, monitorRect(i)} for i = 1 .. n - 1; else the main monitor alone, {0, count, empty}.
// A null text counts as empty.
std::vector<ScreenEntry> MakeScreenList(const char* screenText, int monitorCount, int count,
                                        const std::function<RECT(int)>& monitorRect);

// The windows a wall takes when `taken` windows are in the view already: a count below 0 is 0,
// and none goes past the 128th window.
int ClampWallWindows(int wanted, int taken);

// What each entry's wall gets when every wall is made in order: ClampWallWindows over the running
// total, and 0 once ten walls stand. The main monitor's wall always stands; an extra monitor
// left with 0 windows gets no wall.
std::vector<int> ScreenWindowCounts(const std::vector<ScreenEntry>& screens);
