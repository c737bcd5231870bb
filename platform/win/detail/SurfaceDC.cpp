/*
 * Fills a DeviceContext from the given parameters, with its clip cut to the surface's bounds when
 * there is a surface, and registers it through AddDc until RemoveDc.
 */
#include "platform/win/detail/SurfaceDC.h"

#include "platform/win/detail/GdiState.h"

namespace winplat::detail {

HDC CreateSurfaceDC(const SurfaceDCParams& params) {
  auto dc = std::make_unique<DeviceContext>();
  dc->surface = params.surface;
  dc->origin = params.origin;
  dc->baseClip = params.clip;
  if (params.surface)
    dc->baseClip.Intersect(RECT{0, 0, params.surface->Width(), params.surface->Height()});
  dc->deviceSize = params.deviceSize;
  return AddDc(std::move(dc));
}

void DeleteSurfaceDC(HDC dc) { RemoveDc(dc); }

}  // namespace winplat::detail
