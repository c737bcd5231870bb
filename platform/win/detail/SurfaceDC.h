// How the window layer makes device contexts over surfaces. Not for the module: only the window
// stand-in (CPaintDC, CClientDC, GetDC) and the GDI stand-in meet here.
#pragma once

#include "platform/win/Gdi.h"
#include "platform/win/Region.h"
#include "platform/win/Surface.h"

namespace winplat::detail {

struct SurfaceDCParams {
  Surface* surface = nullptr;  // null: a DC that draws nowhere (still records and measures)
  POINT origin{0, 0};          // surface position of logical (0, 0) (a window's client origin)
  Region clip;                 // surface coordinates; drawing never leaves it
  SIZE deviceSize{0, 0};       // what GetDeviceCaps(HORZRES / VERTRES) answers
};

// A new device context with the default state of a Windows DC (black pen, white brush, white
// opaque background, black text, the system font). Freed with DeleteSurfaceDC.
WINPLAT_API HDC CreateSurfaceDC(const SurfaceDCParams& params);
WINPLAT_API void DeleteSurfaceDC(HDC dc);

}  // namespace winplat::detail
