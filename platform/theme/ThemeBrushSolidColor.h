// The solid-colour brush of the theme library, registered as "CThemeBrushSolidColor" (interface
// "IThemeBrush"). Brushes read from a colour text ("#RRGGBB", "Red") are shared: equal colours
// give one cached brush, which the theme library keeps alive until it is unloaded.
//
//   IThemeBrush* brush = nullptr;
//   if (ThemeReadAttri(node, "Background", &brush, ThemeAttri_Brush)) {   // one reference, ours
//     if (auto* solid = dynamic_cast<CThemeBrushSolidColor*>(brush)) colour = solid->GetColor();
//     brush->Release();
//   }
//
// Do not change the colour of a brush read from a colour text: every user of that colour shares
// it. User-interface thread only; no lock.
#pragma once

#include "frame/CDVRObject.h"
#include "frame/DVRExport.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/win/WinTypes.h"

typedef DWORD COLORREF;

class NUV_INTERFACE CThemeBrushSolidColor : public CDVRObject<CThemeBrushSolidColor, IDVRObject, 1>,
                                            public IThemeBrush {
 public:
  // Opaque black.
  NUV_EXPORT CThemeBrushSolidColor();
  NUV_EXPORT ~CThemeBrushSolidColor() override;
  // Brushes are made by the registry or the cache and copied by assignment (Clone), never
  // copy-constructed.
  CThemeBrushSolidColor(const CThemeBrushSolidColor&) = delete;
  // Copies colour and opacity (Clone and CopyFrom use it); the reference count, the properties
  // and the host data stay each brush's own.
  NUV_EXPORT CThemeBrushSolidColor& operator=(const CThemeBrushSolidColor& other);

  // 0x00BBGGRR, as a Windows COLORREF; the alpha of the colour text is the opacity instead.
  NUV_EXPORT COLORREF GetColor() const;
  NUV_EXPORT void SetColor(COLORREF color);
  // 0 (transparent) to 1 (opaque); values outside are clamped, a value that is not a number is
  // refused (0) and the opacity stays.
  NUV_EXPORT int SetBrushOpacity(double opacity);
  NUV_EXPORT double GetBrushOpacity() override;

  // Takes colour and opacity from the node's "Color" attribute (a colour text); 1 when read, 0
  // for a null node or an absent or unreadable attribute (nothing changes).
  NUV_EXPORT int ReadDVRData(IDVRStream* stream) override;
  // Writing back is not supported: 0.
  NUV_EXPORT int WriteDVRData(IDVRStream* stream) override;

 private:
  COLORREF m_Color;
  double m_Opacity;
};
