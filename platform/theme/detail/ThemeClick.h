// Clicks: what the library's clickable controls share, and the event a click raises. Private to
// the theme library.
//
//   if (auto* target = theme_detail::ClickTargetOf(hitElement)) target->ClickAt(point);
#pragma once

#include "binding/IThemeElement.h"

namespace theme_detail {

// A control that reacts to a left click (buttons, combo boxes, sliders, menu items).
class ClickTarget {
 public:
  virtual ~ClickTarget() = default;
  // `point` in the control's layout coordinates. 1 when the control acted.
  virtual int ClickAt(CPoint point) = 0;
};

// The nearest click target at or above `element`; null when none.
ClickTarget* ClickTargetOf(IThemeElement* element);

// Raises the click of `control`: an event named after the control, with the control as sender,
// delivered from the nearest user control or window above it (else from the control) up. 1 when
// an element took it.
int RaiseClick(IThemeElement* control);

// Raises an event named `name` with `sender`, delivered at once from `from` up.
int RaiseNamedEvent(IThemeElement* from, IThemeElement* sender, const char* type, CString name);

}  // namespace theme_detail
