#include "platform/win/Region.h"

#include <algorithm>

namespace winplat {

namespace {

// The parts of a that lie outside b: at most four rectangles.
void SubtractInto(const RECT& a, const RECT& b, std::vector<RECT>& out) {
  RECT overlap;
  if (!IntersectRect(&overlap, &a, &b)) {
    out.push_back(a);
    return;
  }
  if (a.top < overlap.top) out.push_back(RECT{a.left, a.top, a.right, overlap.top});
  if (overlap.bottom < a.bottom) out.push_back(RECT{a.left, overlap.bottom, a.right, a.bottom});
  if (a.left < overlap.left) out.push_back(RECT{a.left, overlap.top, overlap.left, overlap.bottom});
  if (overlap.right < a.right)
    out.push_back(RECT{overlap.right, overlap.top, a.right, overlap.bottom});
}

// Pixel count, for comparing regions made of different rectangles. A rectangle across the whole
// int range has an area near 2^64: the sum needs 128 bits.
__int128 Area(const std::vector<RECT>& rects) {
  __int128 area = 0;
  for (const RECT& r : rects)
    area += static_cast<__int128>(static_cast<int64_t>(r.right) - r.left) *
            (static_cast<int64_t>(r.bottom) - r.top);
  return area;
}

}  // namespace

Region::Region(const RECT& r) {
  if (!IsRectEmpty(&r)) m_Rects.push_back(r);
}

RECT Region::Bounds() const {
  RECT bounds{0, 0, 0, 0};
  for (const RECT& r : m_Rects) UnionRect(&bounds, &bounds, &r);
  return bounds;
}

bool Region::Contains(POINT p) const {
  for (const RECT& r : m_Rects)
    if (PtInRect(&r, p)) return true;
  return false;
}

bool Region::Intersects(const RECT& r) const {
  RECT overlap;
  for (const RECT& own : m_Rects)
    if (IntersectRect(&overlap, &own, &r)) return true;
  return false;
}

void Region::Union(const RECT& r) {
  if (IsRectEmpty(&r)) return;
  // Keep the rectangles disjoint: add only the parts of r not yet covered.
  std::vector<RECT> pieces{r};
  for (const RECT& own : m_Rects) {
    std::vector<RECT> next;
    for (const RECT& piece : pieces) SubtractInto(piece, own, next);
    pieces.swap(next);
    if (pieces.empty()) return;
  }
  m_Rects.insert(m_Rects.end(), pieces.begin(), pieces.end());
}

void Region::Union(const Region& other) {
  for (const RECT& r : other.m_Rects) Union(r);
}

void Region::Subtract(const RECT& r) {
  if (IsRectEmpty(&r)) return;
  std::vector<RECT> out;
  for (const RECT& own : m_Rects) SubtractInto(own, r, out);
  m_Rects.swap(out);
}

void Region::Subtract(const Region& other) {
  for (const RECT& r : other.m_Rects) Subtract(r);
}

void Region::Intersect(const RECT& r) {
  std::vector<RECT> out;
  RECT overlap;
  for (const RECT& own : m_Rects)
    if (IntersectRect(&overlap, &own, &r)) out.push_back(overlap);
  m_Rects.swap(out);
}

void Region::Intersect(const Region& other) {
  std::vector<RECT> out;
  RECT overlap;
  for (const RECT& a : m_Rects)
    for (const RECT& b : other.m_Rects)
      if (IntersectRect(&overlap, &a, &b)) out.push_back(overlap);
  m_Rects.swap(out);
}

void Region::Offset(int dx, int dy) {
  // Offsets stop at the ends of the range; a rectangle squeezed empty there goes.
  for (RECT& r : m_Rects) OffsetRect(&r, dx, dy);
  m_Rects.erase(
      std::remove_if(m_Rects.begin(), m_Rects.end(), [](const RECT& r) { return IsRectEmpty(&r); }),
      m_Rects.end());
}

bool Region::operator==(const Region& other) const {
  // Both sets are disjoint: equal when each covers the other and the areas match.
  if (Area(m_Rects) != Area(other.m_Rects)) return false;
  Region rest = *this;
  rest.Subtract(other);
  return rest.IsEmpty();
}

}  // namespace winplat
