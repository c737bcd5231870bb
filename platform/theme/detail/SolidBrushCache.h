// The shared solid brushes behind colour texts. Private to the theme library.
//
//   CThemeBrushSolidColor* red = theme_detail::AcquireSolidBrush(0xFFFF0000);  // ours to Release
#pragma once

#include <cstdint>

class CThemeBrushSolidColor;

namespace theme_detail {

// The brush of colour 0xAARRGGBB with one reference added for the caller; null when none can be
// made. The cache keeps a reference of its own to each brush until the library is unloaded, so a
// brush stays alive after its users have given their references back. User-interface thread only.
CThemeBrushSolidColor* AcquireSolidBrush(uint32_t argb);

// The cached brush of colour 0xAARRGGBB without a reference for the caller: the cache keeps it
// alive until the library is unloaded. Null when none can be made or cached.
CThemeBrushSolidColor* SharedSolidBrush(uint32_t argb);

// 0xAARRGGBB split into a COLORREF (0x00BBGGRR) and an opacity of 0 to 1.
uint32_t ColorRefOf(uint32_t argb);
double OpacityOf(uint32_t argb);

}  // namespace theme_detail
