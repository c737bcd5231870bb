// A region: a set of pixels given as non-overlapping rectangles. Clip regions, update regions and
// the visible part of a window are regions.
//
//   winplat::Region visible(CRect(0, 0, 100, 100));
//   visible.Subtract(CRect(10, 10, 20, 20));      // a child window's area
//   if (visible.Contains(CPoint(15, 15))) ...     // false
#pragma once

#include <vector>

#include "platform/win/Geometry.h"

namespace winplat {

class WINPLAT_API Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);

  bool IsEmpty() const { return m_Rects.empty(); }
  // The non-overlapping rectangles; their union is the region.
  const std::vector<RECT>& Rects() const { return m_Rects; }
  // The smallest rectangle holding the region; empty for an empty region.
  RECT Bounds() const;
  bool Contains(POINT p) const;
  // True when some pixel of r is in the region.
  bool Intersects(const RECT& r) const;

  void Clear() { m_Rects.clear(); }
  void Union(const RECT& r);
  void Union(const Region& other);
  void Subtract(const RECT& r);
  void Subtract(const Region& other);
  void Intersect(const RECT& r);
  void Intersect(const Region& other);
  void Offset(int dx, int dy);

  bool operator==(const Region& other) const;

 private:
  std::vector<RECT> m_Rects;
};

}  // namespace winplat
