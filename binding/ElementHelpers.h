// Small operations on theme elements shared by the video windows, the walls and the main views.
// A null element or container is ignored (nothing happens; -1 or 0 where a result is due).
//
//   SetElementVisibility(toolBar, 0, 1);                 // collapsed, then laid out again
//   SetVisibilityByName(view, "VideoViewToolBar", 1, 0); // visible
//   SetCheckByName(view, "Layout_9", 1);                 // a radio button or check box
//   SetElementEnabledByName(window, "VideoToolBar", 0);  // every control below it disabled
//   UpdatePageButtons(view, wall->HasPages());           // "VideoPagePre" and "VideoPageNext"
//   AddElementToPanel(panel, wallElement);               // the panel's last child
//   SetParentToElement(&streamWindow, pictureArea);      // a child window of the element's window
//   MoveWindowRect(&streamWindow, client, 1);            // moved there, repainted
//
// User-interface thread only.
#pragma once

#include "binding/IThemeElement.h"
#include "platform/theme/IThemeControls.h"
#include "platform/win/CString.h"
#include "platform/win/Geometry.h"

// Visible (0) when `visible` is nonzero, else collapsed (2) when `collapse` is nonzero, else hidden
// (1); then the element's UpdateLayout.
void SetElementVisibility(IThemeElement* element, int visible, int collapse);
// The container's element of that name (FindElement), then SetElementVisibility.
void SetVisibilityByName(IThemeElement* container, CString name, int visible, int collapse);
// The container's element of that name, then SetElementCheck.
void SetCheckByName(IThemeElement* container, CString name, int checked);
// A radio button gets SetIsChecked, a check box SetCheckBoxChecked; other elements stay.
void SetElementCheck(IThemeElement* element, int checked);
// The control's IsChecked becomes (checked == 1).
void SetIsChecked(IThemeControlToggleButton* control, int checked);
void SetCheckBoxChecked(IThemeControlCheckBox* box, int checked);
// The element's child of that name (FindElement), then SetElementEnabled.
void SetElementEnabledByName(IThemeElement* element, CString name, int enable);
// "VideoPageNext" and "VideoPagePre" of the control get SetElementEnabled with `on`. The control is
// an argument because the live and the playback views both use it.
void UpdatePageButtons(IThemeElement* control, int on);
// A button, combo box, text box or slider (tested in this order) gets IsEnabled (on == 1) and its
// UpdateLayout; a tree control its own enable operation; any other element passes `on` to each of
// its laid-out children in turn.
void SetElementEnabled(IThemeElement* element, int on);
// -1 for null, 1 when checked, else 0.
int GetCheckState(IThemeControlCheckBox* box);
// The container's element of that name gets the visibility (0 visible, 1 hidden, 2 collapsed; any
// other value changes nothing) and its UpdateLayout.
void SetVisibilityStateByName(IThemeElement* container, CString name, int visibility);
// Makes the panel the element's parent and appends the element to the panel's children (the
// panel's AddChild does both; an element of another parent leaves it). 1; 0 when either is null or
// the panel refuses the element (already a child, the panel itself or one of its parents): a
// refused element keeps its parent.
int AddElementToPanel(IThemePanel* panel, IThemeElement* element);
// Makes the window a child of the element's window (its own, else the one it is drawn in). 1; 0
// when either is null or has no window.
int SetParentToElement(CWnd* wnd, IThemeElement* element);
// Moves the window to the rectangle (its parent's client coordinates), repainting it when `repaint`
// is nonzero. 1; 0 when there is no window.
int MoveWindowRect(CWnd* wnd, const CRect& rect, int repaint);
