// What an element renders into: a device context and the drawing operations elements use.
//
//   CThemeDrawingContext context(pDC);       // the DC stays the caller's
//   element->Render(&context);               // draws in the DC's coordinates: an element's layout
//                                            // rectangle is in its hosting window's client
//                                            // coordinates (see ThemeElementBase.h)
//
// Brushes draw only when they are solid-colour brushes (CThemeBrushSolidColor) with an opacity
// above 0; other brushes draw nothing. Same thread as the DC.
#pragma once

#include "frame/DVRExport.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/win/CString.h"
#include "platform/win/Gdi.h"

class NUV_INTERFACE CThemeDrawingContext {
 public:
  // A null DC makes a context that draws nothing.
  NUV_EXPORT explicit CThemeDrawingContext(CDC* dc);
  NUV_EXPORT ~CThemeDrawingContext();
  CThemeDrawingContext(const CThemeDrawingContext&) = delete;
  CThemeDrawingContext& operator=(const CThemeDrawingContext&) = delete;

  NUV_EXPORT CDC* GetDC() const;

  // The colour a brush draws with; false for no brush, another kind of brush, or opacity 0.
  NUV_EXPORT static bool ColorOf(IThemeBrush* brush, COLORREF* color);

  NUV_EXPORT void FillRect(const CRect& rect, IThemeBrush* brush);
  NUV_EXPORT void FillRect(const CRect& rect, COLORREF color);
  // A frame inside `rect`, each side as thick as `thickness` gives it (left, top, right, bottom).
  NUV_EXPORT void DrawFrame(const CRect& rect, const CRect& thickness, IThemeBrush* brush);
  NUV_EXPORT void DrawFrame(const CRect& rect, int width, COLORREF color);
  // Text in code page 936, clipped to `rect`, with DrawText's format flags. An empty face name
  // and a size of 0 or less take the theme's default font.
  NUV_EXPORT void DrawText(const CString& text, const CRect& rect, UINT format, COLORREF color,
                           const CString& face, int size, bool bold);
  NUV_EXPORT CSize MeasureText(const CString& text, const CString& face, int size, bool bold);
  // Clipping for the duration of a scope: Push intersects, Pop restores. Pops must match pushes.
  NUV_EXPORT void PushClip(const CRect& rect);
  NUV_EXPORT void PopClip();

 private:
  CDC* m_DC;
  int m_ClipDepth;
  int m_SavedStates[32];
};
