// What the main live view and the main playback view handle alike: a video-window event
// (CThemeEventVideoWindow), whose code 1001 refreshes the view's page buttons from its wall, and
// the wall commands of their tool bars; and the nested loop of the full window, which the
// multi-monitor main view runs too.
//
//   int handled = OnVideoWindowEvent(this, m_pVideoView, event);
//   if (OnWallCommand(m_pVideoView, name)) return 1;
#pragma once

#include "binding/ElementHelpers.h"
#include "platform/theme/ThemeFullWindow.h"
#include "video/ThemeEventVideoWindow.h"
#include "wall/IVideoView.h"

// 0 when the event is no video-window event; else 1, after code 1001 enabled or disabled
// "VideoPagePre" and "VideoPageNext" of `view` by the wall's HasPages. A null view or wall does
// nothing more.
inline int OnVideoWindowEvent(IThemeElement* view, IVideoView* wall, IThemeEvent* event) {
  auto* windowEvent = dynamic_cast<CThemeEventVideoWindow*>(event);
  if (!windowEvent) return 0;
  if (windowEvent->GetCode() == EThemeEventVideoWindow_Refresh && view && wall)
    UpdatePageButtons(view, wall->HasPages());
  return 1;
}

// 1 when `name` is a wall command of a main view's tool bar ("VideoPageNext", "VideoPagePre" or a
// name holding "Layout_"), after it was given to `wall` (a null wall does nothing); else 0.
inline int OnWallCommand(IVideoView* wall, const CString& name) {
  if (name == "VideoPageNext") {
    if (wall) wall->NextPage(0);
    return 1;
  }
  if (name == "VideoPagePre") {
    if (wall) wall->PrevPage(0);
    return 1;
  }
  if (name.Find("Layout_") >= 0) {
    if (wall) wall->SetLayout(name, 0);
    return 1;
  }
  return 0;
}

// Shows `view` in a full window made from "System_DlgFullWindow.xaml" and returns when that window
// closed. `slot` holds the full window while it shows, so a call made from inside the loop can
// close it through the slot; it is empty again on return. The caller holds the view meanwhile.
inline void RunFullWindow(CThemeFullWindow*& slot, IThemeElement* view) {
  slot = new CThemeFullWindow();
  slot->SetConfigSource("System_DlgFullWindow.xaml");
  slot->ShowFull(view);
  CThemeFullWindow* host = slot;
  slot = nullptr;
  host->Release();
}
