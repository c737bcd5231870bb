// A DC over a surface of its own, for GDI tests: fills, reads and searches pixels in COLORREF.
#pragma once

#include <algorithm>
#include <functional>

#include "platform/win/Gdi.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/Surface.h"
#include "platform/win/detail/SurfaceDC.h"

namespace gditest {

inline COLORREF ToColor(uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

inline uint32_t ToPixel(COLORREF c) {
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class Canvas {
 public:
  // A DC drawing into the whole surface, or into `clip` (surface coordinates) with logical (0, 0)
  // at `origin`.
  Canvas(int width, int height) : Canvas(width, height, RECT{0, 0, width, height}, POINT{0, 0}) {}
  Canvas(int width, int height, RECT clip, POINT origin) : surface(width, height) {
    winplat::detail::SurfaceDCParams params;
    params.surface = &surface;
    params.origin = origin;
    params.clip = winplat::Region(clip);
    params.deviceSize = SIZE{width, height};
    dc = winplat::detail::CreateSurfaceDC(params);
  }
  ~Canvas() { winplat::detail::DeleteSurfaceDC(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  COLORREF At(int x, int y) const { return ToColor(surface.PixelAt(x, y)); }
  void Clear(COLORREF color) {
    std::fill_n(surface.Pixels(), surface.Width() * surface.Height(), ToPixel(color));
  }
  int Count(COLORREF color) const {
    int n = 0;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) n += At(x, y) == color;
    return n;
  }
  // The smallest rectangle holding every pixel that is not `background`; empty when none.
  CRect InkBounds(COLORREF background) const {
    CRect box;
    bool any = false;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) {
        if (At(x, y) == background) continue;
        if (!any) box = CRect(x, y, x + 1, y + 1);
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
        any = true;
      }
    return box;
  }
  // The smallest rectangle holding every pixel of `color`; empty when none.
  CRect BoundsOf(COLORREF color) const {
    CRect box;
    bool any = false;
    for (int y = 0; y < surface.Height(); ++y)
      for (int x = 0; x < surface.Width(); ++x) {
        if (At(x, y) != color) continue;
        CRect pixel(x, y, x + 1, y + 1);
        box = any ? (box | pixel) : pixel;
        any = true;
      }
    return box;
  }
  // True when every pixel in `r` has the colour.
  bool All(const RECT& r, COLORREF color) const {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (At(x, y) != color) return false;
    return true;
  }

  winplat::Surface surface;
  HDC dc = nullptr;
};

}  // namespace gditest
