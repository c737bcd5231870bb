// CUserVideoViewMainLiveView: the main live view ("UserVideoViewMainLiveView", interface name
// "IQxVideoViewMain"), the themed user control the host puts in its live-view page. Its resource
// file (the host names it through "ConfigSource"; the module's own is
// "UserControl_UserVideoViewMainLiveView.xaml") holds the live wall "VideoView" and the tool bar
// "VideoViewToolBar" with the layout buttons "Layout_<n>", the page buttons "VideoPagePre" and
// "VideoPageNext", the ratio buttons "Size_0_0", "Size_4_3", "Size_16_9", "Size_-1_-1" and the
// check box "FullWindow".
//
//   <UserVideoViewMainLiveView Name="LiveView"
//       ConfigSource="UserControl_UserVideoViewMainLiveView.xaml"/>
//   auto* view = dynamic_cast<IQxVideoViewMain*>(page->FindElement("LiveView"));
//   view->SetMsg(&hostCallback);
//   live->Create(view->GetVideoView(), 16, "UserVideoWindowLiveView");   // the controller
//
// At creation the view starts the wall with the INI section "LiveView": "VideoLayoutCount"
// (default 4) and the ratio "VideoRatioW" / "VideoRatioH" (default -1, -1), written back whenever
// a ratio is applied. Clicks become wall operations; FullWindow(1) shows the view over the whole
// screen until FullWindow(0) (or Esc on the wall). The live-view controller is driven by the host
// separately: the two only share the wall. User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/theme/IThemeControls.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/IVideoView.h"

class CThemeFullWindow;

class CUserVideoViewMainLiveView : public CThemeControlUserImp<CUserVideoViewMainLiveView>,
                                   public IVideoView_Observer,
                                   public IQxVideoViewMain {
 public:
  CUserVideoViewMainLiveView();
  ~CUserVideoViewMainLiveView() override;

  // ---- theme element
  // Finds the wall and the check box, becomes the wall's observer and starts its layout and
  // ratio from the INI. 0.
  int CreateElement(IThemeElement* parent) override;
  // Leaves the wall's observer list: the wall's object may outlive the view.
  int DestroyElement() override;
  // In full-window mode the view covers the screen, less a two-pixel strip right and below.
  void Arrange(CRect rect) override;
  // The host's pre-filter, the named commands, the right button, the video-window event; 1 when
  // one of them took the event.
  int OnEvent(IThemeEvent* event) override;

  // ---- IQxVideoViewMain
  void SetMsg(IQxVideoViewMainMsg* msg) override;
  void ShowToolBar(int show) override;
  IVideoView* GetVideoView() override;
  void SetMenu(IThemeElement* menu) override;
  // 1: shows the view over the whole screen and returns when that window is closed; 0: ends it.
  void FullWindow(BOOL on) override;
  IThemeElement* GetThemeElement() override;
  void SetLayoutLimit(int n) override;
  void ArrangeVideoView() override;
  void SetLiveMode() override;

  // ---- IVideoView_Observer
  int OnSelectChanged(int oldId, int newId) override;
  int OnLayoutChanged(CString layoutName) override;
  int OnExitFullWindow() override;

  // Applies one of the four ratio names to the wall and writes it to the user's INI. 1 when
  // applied; 0 without a wall or for any other name.
  int SetVideoRatio(CString name);
  // 0 for an event that is no video-window event; else 1 (code 1001 refreshes the page buttons).
  int OnVideoWindowEvent(IThemeEvent* event);
  // "VideoPageNext" and "VideoPagePre" enabled or disabled.
  void UpdatePageButtons(int on);

  // State, for tests.
  int IsFullWindow() const { return m_bFullWindow; }
  int GetLiveMode() const { return m_bLiveMode; }
  CThemeFullWindow* GetFullWindowHost() const { return m_pFullWindow; }

 private:
  IThemeControlMenuItem* FindMenuItem();

  IVideoView* m_pVideoView = nullptr;                   // "VideoView", not owned
  IThemeControlCheckBox* m_pFullWindowCheck = nullptr;  // "FullWindow"
  IThemeElement* m_pMenu = nullptr;                     // the host's, not owned
  int m_bFullWindow = 0;
  CThemeFullWindow* m_pFullWindow = nullptr;  // owned while full-window mode is shown
  IQxVideoViewMainMsg* m_pMsg = nullptr;      // the host's, not owned
  int m_bLiveMode = 0;
};
