// CUserVideoWindowPlayback: one window of the playback wall ("UserVideoWindowPlayback",
// interface "IVideoWindow"). It has no stream window: the playback controller draws each channel
// through the player into the window's picture and takes its zoom through the zoom sink. The
// picture and the tool bar follow the video-opened flag.
//
//   window->CreateVideoControl(wallElement, "");        // "UserControl_.xaml", as the walls do
//   window->CreateVideoControl(parent, "UserVideoWindowPlayback");
//                                                       //
//                                                       "UserControl_UserVideoWindowPlayback.xaml"
//   window->SetScaleSink(controller);                   // zoom rectangles, shown-on-page reports
//   window->SetVideoOpened(0);                          // picture hidden, tool bar disabled
//
// Tool-bar clicks: "VideoToolBar_Zoom" enters zoom mode; any other button is fired from the
// control element as a CThemeEventVideoWindowToolBar naming the button. INI section "LiveView",
// keys "VideoToolBar_Mosaics" and "VideoToolBar_Zoom" (default 1): 0 collapses that button.
// User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/shareddata/MemoryDialog.h"
#include "video/UserVideoWindowBase.h"

class CUserVideoWindowPlayback : public CUserVideoWindowBase,
                                 public CMemoryDialog,
                                 public CThemeControlUserImp<CUserVideoWindowPlayback> {
 public:
  using IThemeElementFramework::GetStyle;

  CUserVideoWindowPlayback();
  ~CUserVideoWindowPlayback() override;

  // ---- IVideoWindow
  // "UserControl_<name>.xaml" under `parent`, then the Mosaics and Zoom buttons by INI.
  int CreateVideoControl(IThemeElement* parent, CString name) override;
  // 0 hides the picture and disables the tool bar; otherwise both come back. Then stored.
  void SetVideoOpened(int opened) override;
  CWnd* GetWnd() override;
  IThemeElement* GetThemeElement() override;
  void DrawElement(CDC* dc) override;
  LRESULT SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // To the zoom sink's SetShownOnPage(id, shown), when one is set.
  void SetShownOnPage(int shown) override;

  // ---- theme element
  // The control's window (-1 when it cannot be made), the resource file's elements, the parts.
  int CreateElement(IThemeElement* parent) override;
  void Arrange(CRect rect) override;
  // Shows (0, visible) or hides the control's own window; the element's visibility is not
  // changed.
  void SetVisibility(VisibilityType visibility) override;
  int OnEvent(IThemeEvent* event) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
