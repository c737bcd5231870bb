// Delivering theme events later, and turning window input into element events.
//
//   PostThemeEvent(new CThemeEventMouse(1004, 0, 0, nullptr), wallElement);  // ours from now on
//   ...                                                      // the pump delivers it from the
//                                                            // wall up, then deletes it
//
//   LRESULT CWall::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
//     DispatchWindowMessage(GetThemeElement(), this, msg, wp, lp);   // clicks, hover
//     return CMemoryDialog::WindowProc(msg, wp, lp);
//   }
//
// A click is a left-button release over an enabled button, toggle button, check box, radio
// button, menu item, combo box or slider, unless the tree saw the press begin over another element
// (a wall hands the tree its releases but not always its presses). It does
// what the control does (toggles, checks, moves on) and raises an event named after the control's
// Name, with the control as sender, delivered at once to the nearest user control or window above
// the control, then up (ThemeElementBase.h); without such an element, from the control up. A left
// press outside an open pop-up closes it; moving the mouse sets IsMouseOver.
#pragma once

#include "frame/DVRExport.h"
#include "platform/win/WinTypes.h"
#include "platform/win/WinUser.h"

class CWnd;
class IThemeElement;
class IThemeEvent;

// Queues the event for `target` on the calling (user-interface) thread: the next pump of the
// thread's messages delivers it from the target up, then the library deletes it. The target is
// kept alive until then (one reference). The event belongs to the library from the call on, also
// when refused: 1 queued, 0 refused (null event or target; a refused event is deleted at once).
NUV_EXPORT int PostThemeEvent(IThemeEvent* event, IThemeElement* target);

// Hands a message of `window` (whose client area holds the element tree below `element`) to the
// tree. 1 when the message made an element act, else 0; callers may ignore the result.
NUV_EXPORT LRESULT DispatchWindowMessage(IThemeElement* element, CWnd* window, UINT message,
                                         WPARAM wParam, LPARAM lParam);

// Events posted and not yet delivered on the calling thread.
NUV_EXPORT int PendingThemeEventCount();
