#include "liveview/ScreenList.h"

#include <algorithm>

#include "platform/shareddata/FString.h"

std::vector<ScreenEntry> MakeScreenList(const char* screenText, int monitorCount, int count,
                                        const std::function<RECT(int)>& monitorRect) {
  std::vector<int> counts;
  CFString::Fenge(screenText ? screenText : "", counts, ',');
  const int n = std::min(monitorCount, static_cast<int>(counts.size()));
  std::vector<ScreenEntry> screens;
  if (n > 1) {
    screens.push_back(ScreenEntry{0, counts[0], RECT{0, 0, 0, 0}});
    for (int i = 1; i < n; ++i) {
      RECT rect = monitorRect ? monitorRect(i) : RECT{0, 0, 0, 0};
      screens.push_back(ScreenEntry{i, counts[static_cast<size_t>(i)], rect});
    }
  } else {
    screens.push_back(ScreenEntry{0, count, RECT{0, 0, 0, 0}});
  }
  return screens;
}

int ClampWallWindows(int wanted, int taken) {
  const int left = std::max(0, VIEW_MAX_WINDOWS - std::max(0, taken));
  return std::clamp(wanted, 0, left);
}

std::vector<int> ScreenWindowCounts(const std::vector<ScreenEntry>& screens) {
  std::vector<int> counts;
  int taken = 0;
  int walls = 0;
  for (size_t i = 0; i < screens.size(); ++i) {
    int n = walls < VIEW_MAX_WALLS ? ClampWallWindows(screens[i].windowCount, taken) : 0;
    // The main monitor's wall always stands; an extra monitor without windows gets none.
    if (i == 0 || n > 0) {
      if (walls < VIEW_MAX_WALLS) ++walls;
    }
    counts.push_back(n);
    taken += n;
  }
  return counts;
}
