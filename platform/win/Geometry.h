// Points, sizes and rectangles as Windows and MFC have them.
//
//   CRect r(0, 0, 640, 480);        // left, top, right, bottom; right and bottom excluded
//   r.OffsetRect(10, 10);
//   if (r.PtInRect(CPoint(12, 12))) ...
//   RECT plain = r;                 // CRect is a RECT
//
// Where Windows would wrap around, the arithmetic here (offsets, inflating, widths, sums of
// points and sizes) stops at the ends of the 32-bit range instead.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

namespace winplat::detail {
// Expects a value already computed in 64 bits; a sum formed in 32 bits would have overflowed
// before reaching this.
constexpr LONG Saturate(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<LONG>(v));
}
// The int64_t parameters widen LONG arguments before the addition, so SatAdd(2147483647, 1) yields
// 2147483647.
constexpr LONG SatAdd(int64_t a, int64_t b) { return Saturate(a + b); }
constexpr LONG SatSub(int64_t a, int64_t b) { return Saturate(a - b); }
}  // namespace winplat::detail

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef POINT* LPPOINT;
typedef SIZE* LPSIZE;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

WINPLAT_API BOOL SetRect(LPRECT r, int left, int top, int right, int bottom);
WINPLAT_API BOOL SetRectEmpty(LPRECT r);
WINPLAT_API BOOL CopyRect(LPRECT dst, const RECT* src);
// Empty when the width or the height is not positive.
WINPLAT_API BOOL IsRectEmpty(const RECT* r);
// Compares edges, not areas: two empty rectangles at different places are unequal, and a null
// pointer gives FALSE.
WINPLAT_API BOOL EqualRect(const RECT* a, const RECT* b);
// The right and bottom edges are outside.
WINPLAT_API BOOL PtInRect(const RECT* r, POINT p);
// FALSE, and an empty result, when they do not overlap.
WINPLAT_API BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty one does not count.
WINPLAT_API BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b);
WINPLAT_API BOOL OffsetRect(LPRECT r, int dx, int dy);
// Moves both opposite edges, so the width grows by twice dx. Negative amounts shrink and can push
// the edges past each other.
WINPLAT_API BOOL InflateRect(LPRECT r, int dx, int dy);

// Adds behaviour but no data to POINT, so converting between the two in either direction loses
// nothing. CSize and CRect follow the same pattern.
class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
  // Left implicit so a plain POINT can be used wherever a CPoint is expected.
  CPoint(POINT p) : POINT(p) {}          // NOLINT
  CPoint(SIZE s) : POINT{s.cx, s.cy} {}  // NOLINT
  // A point packed in a message parameter: x in the low word, y in the high word, both signed.
  explicit CPoint(LPARAM packed)
      : POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))} {}
  void Offset(int dx, int dy) {
    x = winplat::detail::SatAdd(x, dx);
    y = winplat::detail::SatAdd(y, dy);
  }
  void SetPoint(int x0, int y0) {
    x = x0;
    y = y0;
  }
  bool operator==(POINT p) const { return x == p.x && y == p.y; }
  bool operator!=(POINT p) const { return !(*this == p); }
  CPoint operator+(POINT p) const {
    return CPoint(winplat::detail::SatAdd(x, p.x), winplat::detail::SatAdd(y, p.y));
  }
  CPoint operator-(POINT p) const {
    return CPoint(winplat::detail::SatSub(x, p.x), winplat::detail::SatSub(y, p.y));
  }
  // Subtracting from 0 with saturation covers the lowest value: negating -2147483648 gives
  // 2147483647.
  CPoint operator-() const {
    return CPoint(winplat::detail::SatSub(0, x), winplat::detail::SatSub(0, y));
  }
  CPoint& operator+=(POINT p) { return *this = *this + p; }
  CPoint& operator-=(POINT p) { return *this = *this - p; }
};

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
  CSize(SIZE s) : SIZE(s) {}  // NOLINT
  bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
  bool operator!=(SIZE s) const { return !(*this == s); }
  CSize operator+(SIZE s) const {
    return CSize(winplat::detail::SatAdd(cx, s.cx), winplat::detail::SatAdd(cy, s.cy));
  }
  CSize operator-(SIZE s) const {
    return CSize(winplat::detail::SatSub(cx, s.cx), winplat::detail::SatSub(cy, s.cy));
  }
};

// A RECT with methods. Those that share a name with a global function call it with a leading "::",
// because the member would otherwise hide it and the call would not resolve to the global one.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}                          // NOLINT
  // A null pointer becomes the all-zero rectangle instead of being dereferenced.
  CRect(const RECT* r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {}  // NOLINT
  // A negative size is accepted and yields a reversed rectangle.
  CRect(POINT topLeft, SIZE size)
      : RECT{topLeft.x, topLeft.y, winplat::detail::SatAdd(topLeft.x, size.cx),
             winplat::detail::SatAdd(topLeft.y, size.cy)} {}
  CRect(POINT topLeft, POINT bottomRight)
      : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative when the edges are reversed, and held at the 32-bit limit when they lie further apart
  // than that.
  int Width() const { return winplat::detail::SatSub(right, left); }
  int Height() const { return winplat::detail::SatSub(bottom, top); }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Adds in 64 bits, as two large edges would overflow an int. The division rounds toward zero:
  // edges -3 and 0 give -1.
  CPoint CenterPoint() const {
    return CPoint(static_cast<int>((int64_t{left} + right) / 2),
                  static_cast<int>((int64_t{top} + bottom) / 2));
  }
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  BOOL EqualRect(const RECT* r) const { return ::EqualRect(this, r); }
  void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(const RECT* r) { ::CopyRect(this, r); }
  void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
  void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
  void OffsetRect(SIZE s) { ::OffsetRect(this, s.cx, s.cy); }
  // The far edges come first because they need the old left and top. Moving (10, 10, 30, 20) to
  // (100, 50) gives right 120 and bottom 60.
  void MoveToXY(int x, int y) {
    right = winplat::detail::SatAdd(x, int64_t{right} - left);
    bottom = winplat::detail::SatAdd(y, int64_t{bottom} - top);
    left = x;
    top = y;
  }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
  // Takes one amount per side, in the order left, top, right, bottom; positive values move each
  // edge outward.
  void InflateRect(int l, int t, int r, int b) {
    left = winplat::detail::SatSub(left, l);
    top = winplat::detail::SatSub(top, t);
    right = winplat::detail::SatAdd(right, r);
    bottom = winplat::detail::SatAdd(bottom, b);
  }
  // Does not stop at the middle: a width of 10 deflated by 6 leaves left at 6 and right at 4,
  // which IsRectEmpty reports as empty.
  void DeflateRect(int dx, int dy) {
    left = winplat::detail::SatAdd(left, dx);
    top = winplat::detail::SatAdd(top, dy);
    right = winplat::detail::SatSub(right, dx);
    bottom = winplat::detail::SatSub(bottom, dy);
  }
  void DeflateRect(int l, int t, int r, int b) {
    left = winplat::detail::SatAdd(left, l);
    top = winplat::detail::SatAdd(top, t);
    right = winplat::detail::SatSub(right, r);
    bottom = winplat::detail::SatSub(bottom, b);
  }
  // Swaps reversed edges. Do this before hit tests or intersections, which find nothing in a
  // reversed rectangle.
  void NormalizeRect();
  // Overwrites this object with the result, all zeros when there is no overlap.
  BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }

  // The pointer refers to this very object, so functions taking LPRECT modify it in place, and it
  // must not outlive the object.
  operator LPRECT() { return this; }         // NOLINT
  operator LPCRECT() const { return this; }  // NOLINT
  bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != 0; }
  bool operator!=(const RECT& r) const { return !(*this == r); }
  // The FALSE for "no overlap" is dropped; callers can tell from the rectangle, which is then
  // empty.
  CRect& operator&=(const RECT& r) {
    ::IntersectRect(this, this, &r);
    return *this;
  }
  CRect& operator|=(const RECT& r) {
    ::UnionRect(this, this, &r);
    return *this;
  }
  CRect operator&(const RECT& r) const {
    CRect out;
    ::IntersectRect(&out, this, &r);
    return out;
  }
  // Unlike |=, leaves both operands unchanged. If both are empty the result is all zeros.
  CRect operator|(const RECT& r) const {
    CRect out;
    ::UnionRect(&out, this, &r);
    return out;
  }
};
