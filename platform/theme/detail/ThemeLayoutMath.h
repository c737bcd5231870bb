// Layout arithmetic of the theme library. Values read from resource files reach layout anywhere in
// their range (a Margin of -2147483648, a Width of 2147483647, a grid row of 1e300), so sums and
// differences of them stop at the ends of the int range, and a double becomes an int only through
// ToInt. Private to the theme library.
//
//   int w = theme_detail::Sat(int64_t{available} - margin.left - margin.right);
//   int x = theme_detail::ToInt(fraction * width);        // NaN gives 0
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/win/Geometry.h"

namespace theme_detail {

// An int64 sum of a few ints (which cannot overflow int64) brought back into the int range.
constexpr int Sat(int64_t value) { return winplat::detail::Saturate(value); }

// Rounded toward zero and clamped to the int range; NaN is 0.
inline int ToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace theme_detail
