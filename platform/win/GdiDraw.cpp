// Drawing without text: fills, frames, rectangles, lines, pixels and blits.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win/GdiTestHooks.h"
#include "platform/win/detail/GdiState.h"

namespace winplat::detail {

namespace {

// Draws (when the DC has a surface) under the surface's lock, and records the operation.
template <typename Draw>
void Paint(DeviceContext& dc, const test::DrawOp& op, Draw draw) {
  // Drawing and recording happen under one hold of the surface lock, so no other thread painting
  // the same surface through here can come between the pixels and their record. Without a surface
  // the callback never runs, but the operation is still recorded, so results a callback sets, such
  // as SetPixel's `drawn`, keep their initial value.
  if (Surface* s = dc.Target()) {
    std::lock_guard<std::recursive_mutex> hold(s->Lock());
    draw(*s);
    dc.Record(op);
  } else {
    dc.Record(op);
  }
}

// Takes surface coordinates. The bounds test must stand before the index is computed, because a
// clip region alone does not prove that the point lies inside the pixel array.
inline void PlotPixel(Surface& s, const Region& clip, int x, int y, uint32_t pixel) {
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return;
  if (!clip.Contains(POINT{x, y})) return;
  s.Pixels()[static_cast<size_t>(y) * s.Width() + x] = pixel;
}

// Only pens of width 1 are dashed here; a wider pen with a dash style is drawn solid.
bool IsStyled(const GdiObject& pen) {
  return pen.penWidth == 1 && pen.penStyle >= PS_DASH && pen.penStyle <= PS_DASHDOTDOT;
}

// On/off run lengths of the dashed styles, starting with a run drawn.
const std::vector<int>& DashPattern(int style) {
  // Function-local statics, so the returned reference stays valid and DrawLine can keep a pointer
  // to it. Each list needs an even number of runs, since DashOn takes drawn or gap from the parity
  // of the index.
  static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
      dashDotDot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH:
      return dash;
    case PS_DOT:
      return dot;
    case PS_DASHDOT:
      return dashDot;
    default:
      return dashDotDot;
  }
}

// Is the n-th pixel of a styled line in a drawn run?
bool DashOn(const std::vector<int>& pattern, int n) {
  int period = 0;
  for (int run : pattern) period += run;
  // With {18, 6} the period is 24: pixel 20 leaves 2 after the first run is taken off, which falls
  // in the run at index 1, a gap, while pixel 24 wraps to 0 and is drawn again. `n` must not be
  // negative.
  int at = n % period;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (at < pattern[i]) return i % 2 == 0;
    at -= pattern[i];
  }
  return true;
}

// Cuts the line from a to b to the surface grown by `margin` on every side; false when nothing
// of it is left. The cut ends are rounded.
bool CutToSurface(const Surface& s, int margin, POINT& a, POINT& b) {
  const double left = -margin, top = -margin, right = s.Width() + margin,
               bottom = s.Height() + margin;
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  double t0 = 0.0, t1 = 1.0;
  // t runs from 0 at a to 1 at b, and each edge narrows [t0, t1]. Negative p means the line enters
  // across that edge and raises t0; positive p means it leaves and lowers t1. With p zero the line
  // is parallel to the edge, so q alone tells whether it lies on the inner side.
  auto edge = [&](double p, double q) {  // Liang-Barsky: keep the part with p * t <= q
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, a.x - left) || !edge(dx, right - a.x) || !edge(-dy, a.y - top) ||
      !edge(dy, bottom - a.y))
    return false;
  // Both ends are computed from the original start, so it is saved before `a` is overwritten. On a
  // surface 100 wide with margin 2, a line from (-1000, 10) to (1000, 10) gets t0 = 0.499 and t1 =
  // 0.551, and comes out as (-2, 10) to (102, 10).
  const POINT from = a;
  a = POINT{static_cast<LONG>(std::lround(from.x + t0 * dx)),
            static_cast<LONG>(std::lround(from.y + t0 * dy))};
  b = POINT{static_cast<LONG>(std::lround(from.x + t1 * dx)),
            static_cast<LONG>(std::lround(from.y + t1 * dy))};
  return true;
}

// A line from a to b in surface coordinates, b itself not drawn. Wide pens put a width x width
// square (from -width/2) at every point of the line; dashed pens fill their gaps with the
// background colour in OPAQUE mode, as Windows does. A line much longer than the surface is cut
// to the surface (and the pen) first, so that drawing it does not walk every point of the
// coordinate range; such a line may start a pixel away, and its dashes at another phase, from
// where an uncut one would run.
void DrawLine(Surface& s, const Region& clip, POINT a, POINT b, const GdiObject& pen,
              const DcState& state) {
  if (pen.penStyle == PS_NULL || (a.x == b.x && a.y == b.y)) return;
  // A 100 x 50 surface gives a limit of 664. The differences are taken in 64 bits because two int
  // coordinates can lie further apart than an int holds; past this check the plain int differences
  // below fit.
  const int64_t longest = 4 * (int64_t{s.Width()} + s.Height()) + 64;
  if (std::abs(int64_t{b.x} - a.x) > longest || std::abs(int64_t{b.y} - a.y) > longest) {
    // The margin exceeds the pen width, so the cut ends lie off the surface and a wide pen's
    // square there does not show as a false line end. Rounding can make both ends equal, hence the
    // second emptiness test.
    if (!CutToSurface(s, pen.penWidth + 1, a, b) || (a.x == b.x && a.y == b.y)) return;
  }
  const uint32_t pixel = ToPixel(pen.color);
  const int w = pen.penWidth, o = w / 2;
  // Solid horizontal and vertical lines become a single rectangle covering the same pixels as the
  // point-by-point loop.
  if (!IsStyled(pen) && (a.x == b.x || a.y == b.y)) {
    RECT r;
    if (a.y == b.y) {
      // x0 to x1 is the half-open range of points, with a in it and b left out in either
      // direction. From 2 to 6 it is 2..5; from 6 to 2 it is 3..6. With width 3 the first case
      // fills columns 1..6, the union of the squares around 2..5.
      int x0 = b.x > a.x ? a.x : b.x + 1, x1 = b.x > a.x ? b.x : a.x + 1;
      r = RECT{x0 - o, a.y - o, x1 - 1 - o + w, a.y - o + w};
    } else {
      int y0 = b.y > a.y ? a.y : b.y + 1, y1 = b.y > a.y ? b.y : a.y + 1;
      r = RECT{a.x - o, y0 - o, a.x - o + w, y1 - 1 - o + w};
    }
    FillSurface(s, clip, r, pixel);
    return;
  }
  const bool styled = IsStyled(pen);
  const std::vector<int>* pattern = styled ? &DashPattern(pen.penStyle) : nullptr;
  const bool opaqueGaps = styled && state.bkMode == OPAQUE;
  const uint32_t gap = ToPixel(state.bkColor);
  int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  // Bresenham with dy kept negative, so one error term serves all slopes and directions. From (0,
  // 0) to (4, 2) it visits (0, 0), (1, 1), (2, 1) and (3, 2), then stops on reaching b without
  // drawing it.
  int err = dx + dy, x = a.x, y = a.y;
  // `n` also advances for pixels that PlotPixel rejects, so the clip region does not shift the
  // dashes. It counts steps along the longer axis, not geometric length.
  for (int n = 0; x != b.x || y != b.y; ++n) {
    if (styled) {
      if (DashOn(*pattern, n))
        PlotPixel(s, clip, x, y, pixel);
      else if (opaqueGaps)
        PlotPixel(s, clip, x, y, gap);
    } else if (w == 1) {
      PlotPixel(s, clip, x, y, pixel);
    } else {
      FillSurface(s, clip, RECT{x - o, y - o, x - o + w, y - o + w}, pixel);
    }
    // Both tests must use the value from before either step; testing the updated `err` in the
    // second would change the path.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// The four bands of `outer` outside `inner`.
void FillFrame(Surface& s, const Region& clip, const RECT& outer, const RECT& inner,
               uint32_t pixel) {
  // When the frame is thicker than half the rectangle the inner part vanishes, and the bands would
  // overlap or turn inside out, so the whole outer rectangle is filled instead.
  if (IsRectEmpty(&inner)) {
    FillSurface(s, clip, outer, pixel);
    return;
  }
  // The top and bottom bands take the full width and so own the corners; the side bands span only
  // the inner height, so no pixel is filled twice.
  FillSurface(s, clip, RECT{outer.left, outer.top, outer.right, inner.top}, pixel);
  FillSurface(s, clip, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, pixel);
  FillSurface(s, clip, RECT{outer.left, inner.top, inner.left, inner.bottom}, pixel);
  FillSurface(s, clip, RECT{inner.right, inner.top, outer.right, inner.bottom}, pixel);
}

// A brush handle's colour: one of ours, or a system colour index + 1. False for a bad handle.
bool BrushColor(HBRUSH brush, COLORREF* color, bool* null) {
  // Small integers are tested before the object lookup because they are not real handles:
  // COLOR_WINDOW + 1, for instance, is 6 and gives GetSysColor(5). On failure both outputs are
  // left untouched.
  uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  if (value >= 1 && value <= 31) {
    *color = GetSysColor(static_cast<int>(value - 1));
    *null = false;
    return true;
  }
  auto o = FindObject(brush);
  if (!o || o->kind != ObjKind::Brush) return false;
  *color = o->color;
  *null = o->brushNull;
  return true;
}

// `index` is a truth table with one bit for each combination of pattern (4), source (2) and
// destination (1). The switch short-cuts common codes; the loop ORs together the combinations
// whose bit is set. For 0x5A those are 1, 3, 4 and 6, which amounts to p ^ d.
uint32_t Rop3(uint32_t index, uint32_t p, uint32_t s, uint32_t d) {
  switch (index) {
    case 0xCC:
      return s;
    case 0xF0:
      return p;
    case 0x00:
      return 0;
    case 0xFF:
      return 0xFFFFFF;
    case 0x55:
      return ~d & 0xFFFFFF;
    default:
      break;
  }
  uint32_t r = 0;
  for (uint32_t i = 0; i < 8; ++i)
    if (index & (1u << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  // The complements set the top byte too, so the mask brings the result back to 24 bits.
  return r & 0xFFFFFF;
}

// An operand matters if flipping its bit changes some table entry. Shifting by 2 lines up the
// source-set entries with the source-clear ones: 0xCC gives a nonzero result, 0xF0 gives zero. The
// pattern test does the same with a shift of 4.
bool RopUsesSource(uint32_t index) { return ((index >> 2) ^ index) & 0x33; }
bool RopUsesPattern(uint32_t index) { return ((index >> 4) ^ index) & 0x0F; }

// The block transfer behind BitBlt, StretchBlt and PatBlt. `dst` is normalised; the source
// rectangle (logical, in `src`) may have negative sizes (mirroring) when stretching.
BOOL Blit(DeviceContext& d, const char* name, RECT dst, bool mirrorX, bool mirrorY,
          DeviceContext* src, RECT srcRect, DWORD rop) {
  const uint32_t index = (rop >> 16) & 0xFF;
  const bool usesSrc = RopUsesSource(index), usesPat = RopUsesPattern(index);
  // A missing source is refused before anything is recorded. The later exits for a missing surface
  // do record the operation.
  if (usesSrc && !src) return FALSE;
  test::DrawOp op = d.MakeOp(name, dst);
  op.flags = rop;
  if (src) {
    op.srcDc = reinterpret_cast<HDC>(src->handle);
    op.srcPoint = POINT{srcRect.left, srcRect.top};
    op.srcSize = SIZE{srcRect.right - srcRect.left, srcRect.bottom - srcRect.top};
  }
  Surface* ds = d.Target();
  // The source surface is looked up only if the code reads it, so a source DC passed with a
  // pattern-only code is recorded but neither locked nor read.
  Surface* ss = usesSrc ? src->Target() : nullptr;
  if (!ds) {
    d.Record(op);
    return TRUE;
  }
  if (usesSrc && !ss) {
    d.Record(op);
    return FALSE;
  }
  COLORREF patColor = d.state.brush ? d.state.brush->color : 0;
  if (usesPat && (!d.state.brush || d.state.brush->brushNull)) {
    // A null brush paints no pattern.
    std::lock_guard<std::recursive_mutex> hold(ds->Lock());
    d.Record(op);
    return TRUE;
  }
  const uint32_t pattern = ToPixel(patColor);

  // With two surfaces, std::lock takes both mutexes without deadlock, even if another thread is
  // blitting the opposite way. When source and destination share a surface, or no source is read,
  // one lock is enough.
  std::unique_lock<std::recursive_mutex> lockDst(ds->Lock(), std::defer_lock);
  std::unique_lock<std::recursive_mutex> lockSrc;
  if (ss && ss != ds) {
    lockSrc = std::unique_lock<std::recursive_mutex>(ss->Lock(), std::defer_lock);
    std::lock(lockDst, lockSrc);
  } else {
    lockDst.lock();
  }

  const RECT D = d.ToSurface(dst);
  const int w = D.right - D.left, h = D.bottom - D.top;
  // Source rectangle in source surface coordinates (sizes signed).
  POINT s0{0, 0};
  int sw = 0, sh = 0;
  if (ss) {
    s0 = src->ToSurface(POINT{srcRect.left, srcRect.top});
    sw = srcRect.right - srcRect.left;
    sh = srcRect.bottom - srcRect.top;
  }
  // Equal sizes without mirroring take the plain offset path, which maps pixels one to one with
  // integers.
  const bool stretch =
      ss && (std::abs(sw) != w || std::abs(sh) != h || mirrorX || mirrorY || sw < 0 || sh < 0);
  // A copy of the source when it is the destination surface too, so overlapping blocks read
  // the pixels as they were.
  std::vector<uint32_t> copy;
  const uint32_t* srcPixels = ss ? ss->Pixels() : nullptr;
  const int srcWidth = ss ? ss->Width() : 0, srcHeight = ss ? ss->Height() : 0;
  if (ss && ss == ds) {
    // The copy is made under the lock and covers the whole surface, so source indices work the
    // same way in both cases.
    copy.assign(ss->Pixels(), ss->Pixels() + static_cast<size_t>(srcWidth) * srcHeight);
    srcPixels = copy.data();
  }
  uint32_t* dstPixels = ds->Pixels();
  const RECT bounds{0, 0, ds->Width(), ds->Height()};
  for (const RECT& c : d.clip.Rects()) {
    RECT part;
    // Each clip rectangle is cut to the block and to the surface, which keeps every write inside
    // the pixel array. A code that reads the destination relies on the clip rectangles not
    // overlapping, as a shared pixel would be combined twice.
    if (!IntersectRect(&part, &D, &c) || !IntersectRect(&part, &part, &bounds)) continue;
    for (int y = part.top; y < part.bottom; ++y) {
      uint32_t* row = dstPixels + static_cast<size_t>(y) * ds->Width();
      int syRow = 0;
      if (ss) {
        if (stretch) {
          // Samples at the pixel centre and takes the nearest row, with no averaging. Stretching 8
          // source rows onto 4 reads rows 1, 3, 5 and 7; mirrored, 7, 5, 3 and 1. `h` cannot be
          // zero here, since an empty block has no rows to loop over.
          double f = (y - D.top + 0.5) / h;
          if (mirrorY) f = 1.0 - f;
          syRow = s0.y + static_cast<int>(std::floor(f * sh));
        } else {
          syRow = y - D.top + s0.y;
        }
        // Where the source lies off its surface the destination pixels keep their value; the
        // column test below does the same.
        if (syRow < 0 || syRow >= srcHeight) continue;
      }
      const uint32_t* srcRow = ss ? srcPixels + static_cast<size_t>(syRow) * srcWidth : nullptr;
      for (int x = part.left; x < part.right; ++x) {
        uint32_t sp = 0;
        if (ss) {
          int sx;
          if (stretch) {
            double f = (x - D.left + 0.5) / w;
            if (mirrorX) f = 1.0 - f;
            sx = s0.x + static_cast<int>(std::floor(f * sw));
          } else {
            sx = x - D.left + s0.x;
          }
          if (sx < 0 || sx >= srcWidth) continue;
          sp = srcRow[sx];
        }
        row[x] = Rop3(index, pattern, sp, row[x]);
      }
    }
  }
  d.Record(op);
  return TRUE;
}

}  // namespace

// Filling also changes the DC's background colour, which stays set afterwards and does so even
// when there is no surface to draw on.
void FillSolidRectOp(HDC hdc, const RECT& rect, COLORREF color) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return;
  dc->state.bkColor = color & 0xFFFFFF;
  CRect r(rect);
  r.NormalizeRect();
  test::DrawOp op = dc->MakeOp("FillSolidRect", r);
  op.color = color & 0xFFFFFF;
  Paint(*dc, op, [&](Surface& s) { FillSurface(s, dc->clip, dc->ToSurface(r), ToPixel(color)); });
}

void Draw3dRectOp(HDC hdc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return;
  // The background colour ends as the second colour, the one used by the last fills.
  dc->state.bkColor = bottomRight & 0xFFFFFF;
  const int64_t right = int64_t{x} + cx, bottom = int64_t{y} + cy;
  CRect whole(GdiRect(x, y, right, bottom));
  test::DrawOp op = dc->MakeOp("Draw3dRect", whole);
  op.color = topLeft & 0xFFFFFF;
  op.color2 = bottomRight & 0xFFFFFF;
  Paint(*dc, op, [&](Surface& s) {
    // Normalising matters because the right and bottom edges are passed with their far side first:
    // with right = 10 the range 10 to 9 becomes column 9. For a 10 x 5 box at the origin, the
    // first colour covers columns 0..8 of row 0 and rows 0..3 of column 0; the second covers
    // column 9 and row 4.
    auto fill = [&](int64_t l, int64_t t, int64_t r, int64_t b, COLORREF c) {
      CRect part(GdiRect(l, t, r, b));
      part.NormalizeRect();
      FillSurface(s, dc->clip, dc->ToSurface(part), ToPixel(c));
    };
    // MFC's order: top and left in the first colour, stopping short of the far corners; then
    // right and bottom in the second.
    fill(x, y, right - 1, int64_t{y} + 1, topLeft);
    fill(x, y, int64_t{x} + 1, bottom - 1, topLeft);
    fill(right, y, right - 1, bottom, bottomRight);
    fill(x, bottom, right, bottom - 1, bottomRight);
  });
}

}  // namespace winplat::detail

using winplat::Surface;
using winplat::detail::DeviceContext;
using winplat::detail::FillSurface;
using winplat::detail::FindDc;
using winplat::detail::ToPixel;

// The interior is filled first and the outline drawn after it, both from the pen and brush
// selected in the DC.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return FALSE;
  CRect r(left, top, right, bottom);
  r.NormalizeRect();
  winplat::test::DrawOp op = dc->MakeOp("Rectangle", r);
  const winplat::detail::GdiObject* pen = dc->state.pen.get();
  const winplat::detail::GdiObject* brush = dc->state.brush.get();
  winplat::detail::Paint(*dc, op, [&](Surface& s) {
    const RECT S = dc->ToSurface(r);
    const bool fill = brush && !brush->brushNull;
    const uint32_t brushPixel = brush ? ToPixel(brush->color) : 0;
    // Without an outline the fill stops one pixel short on the right and bottom: a rectangle from
    // 0 to 10 fills 0..8.
    if (!pen || pen->penStyle == PS_NULL) {
      if (fill)
        FillSurface(s, dc->clip, RECT{S.left, S.top, S.right - 1, S.bottom - 1}, brushPixel);
      return;
    }
    const int w = pen->penWidth, o = w / 2;
    RECT outer = S;
    // A wide pen is centred on the edge pixels, so the frame grows outwards. With width 3 and a
    // rectangle from 0 to 10, outer is -1 to 11 and inner is 2 to 8. PS_INSIDEFRAME keeps the
    // frame within the rectangle: outer 0 to 10, inner 3 to 7.
    if (pen->penStyle != PS_INSIDEFRAME && w > 1)
      outer = RECT{S.left - o, S.top - o, S.right - 1 - o + w, S.bottom - 1 - o + w};
    if (IsRectEmpty(&outer)) return;
    RECT inner{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    if (fill && !IsRectEmpty(&inner)) FillSurface(s, dc->clip, inner, brushPixel);
    if (winplat::detail::IsStyled(*pen)) {
      // The corners are inclusive pixel positions, hence the - 1. DrawLine leaves out its end
      // point, so going round in a circle lets each side draw its own starting corner. The dash
      // pattern starts afresh on each side.
      POINT tl{S.left, S.top}, tr{S.right - 1, S.top}, br{S.right - 1, S.bottom - 1},
          bl{S.left, S.bottom - 1};
      winplat::detail::DrawLine(s, dc->clip, tl, tr, *pen, dc->state);
      winplat::detail::DrawLine(s, dc->clip, tr, br, *pen, dc->state);
      winplat::detail::DrawLine(s, dc->clip, br, bl, *pen, dc->state);
      winplat::detail::DrawLine(s, dc->clip, bl, tl, *pen, dc->state);
      return;
    }
    winplat::detail::FillFrame(s, dc->clip, outer, inner, ToPixel(pen->color));
  });
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = FindDc(hdc);
  COLORREF color = 0;
  bool null = false;
  if (!dc || !rect || !winplat::detail::BrushColor(brush, &color, &null)) return 0;
  winplat::test::DrawOp op = dc->MakeOp("FillRect", *rect);
  op.color = color;
  op.brushNull = null;
  op.brushColor = color;
  winplat::detail::Paint(*dc, op, [&](Surface& s) {
    // A null brush paints nothing, yet the call is recorded and still returns 1.
    if (!null) FillSurface(s, dc->clip, dc->ToSurface(*rect), ToPixel(color));
  });
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = FindDc(hdc);
  COLORREF color = 0;
  bool null = false;
  if (!dc || !rect || !winplat::detail::BrushColor(brush, &color, &null)) return 0;
  winplat::test::DrawOp op = dc->MakeOp("FrameRect", *rect);
  op.color = color;
  op.brushNull = null;
  op.brushColor = color;
  winplat::detail::Paint(*dc, op, [&](Surface& s) {
    if (null) return;
    RECT outer = dc->ToSurface(*rect);
    if (IsRectEmpty(&outer)) return;
    // The frame is one pixel thick whatever pen is selected. A rectangle two pixels wide or high
    // has an empty inner part, and FillFrame then fills it whole.
    RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
    winplat::detail::FillFrame(s, dc->clip, outer, inner, ToPixel(color));
  });
  return 1;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* dc = FindDc(hdc);
  // Codes that need a source, such as SRCCOPY, are refused here without a record; PATCOPY and
  // DSTINVERT pass.
  if (!dc || winplat::detail::RopUsesSource((rop >> 16) & 0xFF)) return FALSE;
  CRect r(winplat::detail::GdiRect(x, y, int64_t{x} + width, int64_t{y} + height));
  r.NormalizeRect();
  return winplat::detail::Blit(*dc, "PatBlt", r, false, false, nullptr, RECT{0, 0, 0, 0}, rop);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  // Masking to 24 bits also keeps a successful result distinct from CLR_INVALID, which SetPixelV
  // depends on to tell success from failure.
  color &= 0xFFFFFF;
  winplat::test::DrawOp op =
      dc->MakeOp("SetPixel", winplat::detail::GdiRect(x, y, int64_t{x} + 1, int64_t{y} + 1));
  op.color = color;
  bool drawn = false;
  winplat::detail::Paint(*dc, op, [&](Surface& s) {
    POINT p = dc->ToSurface(POINT{x, y});
    if (p.x < 0 || p.y < 0 || p.x >= s.Width() || p.y >= s.Height() || !dc->clip.Contains(p))
      return;
    s.Pixels()[static_cast<size_t>(p.y) * s.Width() + p.x] = ToPixel(color);
    drawn = true;
  });
  // A point outside the surface or the clip region, or a DC with no surface, gives CLR_INVALID
  // although the operation was recorded.
  return drawn ? color : CLR_INVALID;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) {
  return SetPixel(hdc, x, y, color) != CLR_INVALID;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  Surface* s = dc->Target();
  if (!s) return CLR_INVALID;
  std::lock_guard<std::recursive_mutex> hold(s->Lock());
  POINT p = dc->ToSurface(POINT{x, y});
  // The clip region limits reading as well as writing: a pixel that exists but is clipped away
  // reads as CLR_INVALID. Reads are not recorded.
  if (p.x < 0 || p.y < 0 || p.x >= s->Width() || p.y >= s->Height() || !dc->clip.Contains(p))
    return CLR_INVALID;
  return winplat::detail::FromPixel(s->Pixels()[static_cast<size_t>(p.y) * s->Width() + p.x]);
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return FALSE;
  // The old position must be stored before it is overwritten; `previous` may be null when the
  // caller does not want it.
  if (previous) *previous = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !position) return FALSE;
  *position = dc->state.position;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return FALSE;
  // The start is copied before the position moves on, and the callback draws from the points kept
  // in `op`. The position advances even when there is no pen or no surface.
  POINT from = dc->state.position, to{x, y};
  CRect bounds(from.x, from.y, to.x, to.y);
  bounds.NormalizeRect();
  winplat::test::DrawOp op = dc->MakeOp("LineTo", bounds);
  op.from = from;
  op.to = to;
  op.surfaceFrom = dc->ToSurface(from);
  op.surfaceTo = dc->ToSurface(to);
  dc->state.position = to;
  winplat::detail::Paint(*dc, op, [&](Surface& s) {
    if (dc->state.pen)
      winplat::detail::DrawLine(s, dc->clip, op.surfaceFrom, op.surfaceTo, *dc->state.pen.get(),
                                dc->state);
  });
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !points || count < 2) return FALSE;
  // The bounds start as the first point and grow to take in the others; starting from zeros would
  // wrongly include the origin.
  CRect bounds(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int i = 1; i < count; ++i) {
    bounds.left = std::min<LONG>(bounds.left, points[i].x);
    bounds.top = std::min<LONG>(bounds.top, points[i].y);
    bounds.right = std::max<LONG>(bounds.right, points[i].x);
    bounds.bottom = std::max<LONG>(bounds.bottom, points[i].y);
  }
  winplat::test::DrawOp op = dc->MakeOp("Polyline", bounds);
  op.from = points[0];
  op.to = points[count - 1];
  op.surfaceFrom = dc->ToSurface(points[0]);
  op.surfaceTo = dc->ToSurface(points[count - 1]);
  winplat::detail::Paint(*dc, op, [&](Surface& s) {
    if (!dc->state.pen) return;
    // Each segment leaves out its end, which the next one draws as its start, so the very last
    // point stays undrawn. Dashes restart at every vertex. Unlike LineTo, this neither uses nor
    // moves the current position.
    for (int i = 1; i < count; ++i)
      winplat::detail::DrawLine(s, dc->clip, dc->ToSurface(points[i - 1]), dc->ToSurface(points[i]),
                                *dc->state.pen.get(), dc->state);
  });
  return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  DeviceContext* d = FindDc(dst);
  if (!d) return FALSE;
  DeviceContext* s = src ? FindDc(src) : nullptr;
  if (src && !s) return FALSE;
  // In 64 bits: a negative size moves the corner, and corner plus size may pass the int range.
  int64_t left = x, top = y, sourceLeft = srcX, sourceTop = srcY, w = width, h = height;
  // The source corner moves with the destination corner, so a negative size selects the block on
  // the other side without mirroring it. With x = 10, srcX = 20 and width = -4, columns 16..19 are
  // copied to 6..9.
  if (w < 0) {
    left += w;
    sourceLeft += w;
    w = -w;
  }
  if (h < 0) {
    top += h;
    sourceTop += h;
    h = -h;
  }
  using winplat::detail::GdiRect;
  return winplat::detail::Blit(*d, "BitBlt", GdiRect(left, top, left + w, top + h), false, false, s,
                               GdiRect(sourceLeft, sourceTop, sourceLeft + w, sourceTop + h), rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  DeviceContext* d = FindDc(dst);
  if (!d) return FALSE;
  DeviceContext* s = src ? FindDc(src) : nullptr;
  if (src && !s) return FALSE;
  // An empty destination succeeds at once, without a record.
  if (width == 0 || height == 0) return TRUE;
  // Normalise the destination; a negative size turns the picture over on that axis.
  using winplat::detail::GdiRect;
  bool mirrorX = width < 0, mirrorY = height < 0;
  // Normalised; on a mirrored axis the rectangle starts one pixel after x + width, as Windows
  // maps it.
  const int64_t x0 = x, x1 = int64_t{x} + width, y0 = y, y1 = int64_t{y} + height;
  // With x = 10 and width = -4 the destination is 7 to 11, that is columns 7..10, so x itself is
  // the last column covered. The source rectangle keeps its signs, and Blit works out the mapping
  // from them together with the mirror flags.
  CRect r(GdiRect(mirrorX ? x1 + 1 : x0, mirrorY ? y1 + 1 : y0, mirrorX ? x0 + 1 : x1,
                  mirrorY ? y0 + 1 : y1));
  return winplat::detail::Blit(
      *d, "StretchBlt", r, mirrorX, mirrorY, s,
      GdiRect(srcX, srcY, int64_t{srcX} + srcWidth, int64_t{srcY} + srcHeight), rop);
}
