// Test hooks of the theme library: counts that tests read to see objects given back, and the
// limits of one load, which tests and benchmarks set to reach them cheaply or to pass them.
//
//   int before = theme_test::LiveSolidBrushCount();
//   for (int i = 0; i < 5; ++i) Load("Panel.xaml");    // built and released
//   EXPECT_EQ(theme_test::LiveSolidBrushCount(), before);
//
//   int budget = theme_test::SetElementBudget(50);     // a load stops past 50 elements
//   ...
//   theme_test::SetElementBudget(budget);
#pragma once

#include <cstddef>

#include "frame/DVRExport.h"

namespace theme_test {

// Solid-colour brushes alive in the process, the cached ones included. Any thread.
NUV_EXPORT int LiveSolidBrushCount();

// The elements one load may build (100000 unless set) and the largest resource file read
// (8 MB unless set). 0 restores the default; each returns what was set before (0: the default).
// Any thread; a load in progress may see the change.
NUV_EXPORT int SetElementBudget(int elements);
NUV_EXPORT size_t SetFileSizeLimit(size_t bytes);

}  // namespace theme_test
