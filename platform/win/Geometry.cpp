/*
 * Implements the plain rectangle functions that CRect's methods forward to. Null pointers are
 * refused before anything is written, and IsRectEmpty counts null as empty. IntersectRect and
 * UnionRect read both inputs before storing a result, so the destination may also be an input.
 * Moving and inflating go through SatAdd and SatSub, which stop at the ends of the 32-bit range.
 */
#include "platform/win/Geometry.h"

#include <algorithm>

BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Kept apart from dst because CRect's &= passes one rectangle as both dst and a.
  RECT out{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&out)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = out;
  return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  bool emptyA = IsRectEmpty(a), emptyB = IsRectEmpty(b);
  if (emptyA && emptyB) {
    SetRectEmpty(dst);
    return FALSE;
  }
  if (emptyA) {
    *dst = *b;
    return TRUE;
  }
  if (emptyB) {
    *dst = *a;
    return TRUE;
  }
  *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  return TRUE;
}

using winplat::detail::SatAdd;
using winplat::detail::SatSub;

BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  // Each edge stops on its own, so a rectangle pushed against the end of the range gets narrower:
  // with left 0 and right 2147483640, moving by 10 gives 10 and 2147483647.
  r->left = SatAdd(r->left, dx);
  r->right = SatAdd(r->right, dx);
  r->top = SatAdd(r->top, dy);
  r->bottom = SatAdd(r->bottom, dy);
  return TRUE;
}

BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left = SatSub(r->left, dx);
  r->right = SatAdd(r->right, dx);
  r->top = SatSub(r->top, dy);
  r->bottom = SatAdd(r->bottom, dy);
  return TRUE;
}

// Reversed edges would otherwise make the rectangle count as empty.
void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}
