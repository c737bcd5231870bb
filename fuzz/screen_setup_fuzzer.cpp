// Any INI "Screen" text with any monitor count and main-screen count: the screen list must name
// the main monitor first and each further monitor once, in order, and the window counts the walls
// take must stay between 0 and 128 in all, with at most ten walls.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "liveview/ScreenList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const int monitors = 1 + data[0] % 16;
  int32_t count = 0;
  memcpy(&count, data + 1, sizeof(count));
  const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);

  const std::vector<ScreenEntry> screens =
      MakeScreenList(text.c_str(), monitors, count, [](int i) -> RECT {
        return RECT{1920 * i, 0, 1920 * i + 1280, 1024};
      });
  if (screens.empty() || static_cast<int>(screens.size()) > monitors) __builtin_trap();
  if (screens[0].screenIndex != 0 || screens[0].rect.right != 0) __builtin_trap();
  // The main monitor alone takes the main-screen count.
  if (screens.size() == 1 && screens[0].windowCount != count && monitors == 1) __builtin_trap();
  for (size_t i = 1; i < screens.size(); ++i) {
    if (screens[i].screenIndex != static_cast<int>(i)) __builtin_trap();
    if (screens[i].rect.left != 1920 * static_cast<int>(i)) __builtin_trap();
  }

  const std::vector<int> taken = ScreenWindowCounts(screens);
  if (taken.size() != screens.size()) __builtin_trap();
  int total = 0, walls = 0;
  for (size_t i = 0; i < taken.size(); ++i) {
    if (taken[i] < 0 || taken[i] > VIEW_MAX_WINDOWS) __builtin_trap();
    if (screens[i].windowCount >= 0 && taken[i] > screens[i].windowCount) __builtin_trap();
    if (i == 0 || taken[i] > 0) ++walls;
    total += taken[i];
  }
  if (total > VIEW_MAX_WINDOWS || walls > VIEW_MAX_WALLS) __builtin_trap();
  for (int taken0 : {-5, 0, 64, 128, 200})
    if (ClampWallWindows(count, taken0) < 0 || ClampWallWindows(count, taken0) > 128)
      __builtin_trap();
  return 0;
}
