// How an element's text looks: colour, face, size and weight, each taken from the element or, when
// it sets none, from the nearest parent that does (then the theme's defaults). Private to the
// theme library.
//
//   theme_detail::TextLook look = theme_detail::TextLookOf(element);
//   context->DrawText(text, box, theme_detail::TextFormat(HorizontalAlignment_Center,
//                     VerticalAlignment_Center, false), look.color, look.face, look.size,
//                     look.bold);
#pragma once

#include "binding/IThemeControl.h"
#include "platform/win/Gdi.h"

namespace theme_detail {

struct TextLook {
  COLORREF color = 0;
  CString face;
  int size = 0;
  bool bold = false;
};

TextLook TextLookOf(IThemeElement* element);

// DrawText flags for an alignment; Stretch counts as Left / Top.
UINT TextFormat(HorizontalAlignmentType horizontal, VerticalAlignmentType vertical, bool wrap);

}  // namespace theme_detail
