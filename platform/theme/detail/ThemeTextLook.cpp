/*
 * Works out how an element's text is drawn by walking from it up through its parents, and turns
 * alignments into DrawText flags. Each of the four properties is settled by the first control that
 * sets it, so they may come from different ancestors; one that no control sets keeps its TextLook
 * default.
 */
#include "platform/theme/detail/ThemeTextLook.h"

#include "platform/theme/ThemeDrawingContext.h"

namespace theme_detail {

TextLook TextLookOf(IThemeElement* element) {
  TextLook look;
  bool haveColor = false, haveFace = false, haveSize = false, haveWeight = false;
  int steps = 0;
  // Elements that are not controls are passed over. The step limit ends the walk if the parent
  // links ever form a loop.
  for (IThemeElement* e = element; e && steps < 100000; e = e->GetParentElement(), ++steps) {
    auto* control = dynamic_cast<IThemeControl*>(e);
    if (!control) continue;
    if (!haveColor && CThemeDrawingContext::ColorOf(control->GetForeground(), &look.color))
      haveColor = true;
    if (!haveFace && !control->GetFontFamily().IsEmpty()) {
      look.face = control->GetFontFamily();
      haveFace = true;
    }
    if (!haveSize && control->GetFontSize() > 0) {
      look.size = control->GetFontSize();
      haveSize = true;
    }
    if (!haveWeight && !control->GetFontWeight().IsEmpty()) {
      CString weight = control->GetFontWeight();
      // Any other weight still settles the matter: "Normal" here hides a parent's "Bold".
      look.bold = weight.CompareNoCase("Bold") == 0 || weight.CompareNoCase("SemiBold") == 0 ||
                  weight.CompareNoCase("ExtraBold") == 0;
      haveWeight = true;
    }
    if (haveColor && haveFace && haveSize && haveWeight) break;
  }
  return look;
}

UINT TextFormat(HorizontalAlignmentType horizontal, VerticalAlignmentType vertical, bool wrap) {
  UINT format = DT_NOPREFIX | (wrap ? DT_WORDBREAK : DT_SINGLELINE);
  if (horizontal == HorizontalAlignment_Center) format |= DT_CENTER;
  if (horizontal == HorizontalAlignment_Right) format |= DT_RIGHT;
  // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE, so wrapped text gets no
  // vertical flag.
  if (!wrap) {
    if (vertical == VerticalAlignment_Center) format |= DT_VCENTER;
    if (vertical == VerticalAlignment_Bottom) format |= DT_BOTTOM;
  }
  return format;
}

}  // namespace theme_detail
