// Test hooks of the theme library: counts that tests read to see objects given back.
//
//   int before = theme_test::LiveSolidBrushCount();
//   for (int i = 0; i < 5; ++i) Load("Panel.xaml");    // built and released
//   EXPECT_EQ(theme_test::LiveSolidBrushCount(), before);
#pragma once

#include "frame/DVRExport.h"

namespace theme_test {

// Solid-colour brushes alive in the process, the cached ones included. Any thread.
NUV_EXPORT int LiveSolidBrushCount();

}  // namespace theme_test
