// The main views' handling of a video-window event (CThemeEventVideoWindow): code 1001 refreshes
// the view's page buttons from its wall. Shared by the main live view and the main playback view.
//
//   int handled = OnVideoWindowEvent(this, m_pVideoView, event);
#pragma once

#include "binding/ElementHelpers.h"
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
