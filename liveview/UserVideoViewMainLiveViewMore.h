// CUserVideoViewMainLiveViewMore: the multi-monitor main view ("UserVideoViewMainLiveViewMore",
// interface name "IQxVideoViewMain"), the themed user control the host places in its live-view
// page when live video spreads over several monitors. Its resource file (the host's choice
// through "ConfigSource"; the module ships "UserControl_UserVideoViewMainLiveViewMore.xaml")
// holds the panel "Panel", which gets the main monitor's screen wall; the view it offers is the
// CVideoViewMore over that wall and one wall window per further monitor.
//
//   <UserVideoViewMainLiveViewMore Name="LiveView"
//       ConfigSource="UserControl_UserVideoViewMainLiveViewMore.xaml"/>
//   auto* main = dynamic_cast<IQxVideoViewMain*>(page->FindElement("LiveView"));
//   live->Create(main->GetVideoView(), 0, "UserVideoWindowLiveView");   // the controller
//
// The view is set up with INI "LiveView" "Count" (default 64); a tool-bar click in a window of
// any monitor reaches the view's observers once (OnVideoWindowToolBar). FullWindow(1) shows the
// control over the whole screen until FullWindow(0), or Esc on a wall. Without "Panel", or when a
// class creates nothing, the control has no view (GetVideoView null) and stays usable.
// User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/theme/IThemeControls.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/IVideoView.h"

class CThemeFullWindow;
class CVideoViewMore;

class CUserVideoViewMainLiveViewMore : public CThemeControlUserImp<CUserVideoViewMainLiveViewMore>,
                                       public IQxVideoViewMain,
                                       public IVideoView_Observer {
 public:
  CUserVideoViewMainLiveViewMore();
  ~CUserVideoViewMainLiveViewMore() override;

  // ---- theme element
  // The screen wall into "Panel", the multi-monitor view set up on it. 1.
  int CreateElement(IThemeElement* parent) override;
  // The control base's, then the view is let go. Its result.
  int DestroyElement() override;
  // 0 when the host's pre-filter took the event; a video window's tool-bar event goes to the
  // view's observers; 1.
  int OnEvent(IThemeEvent* event) override;

  // ---- IQxVideoViewMain
  void SetMsg(IQxVideoViewMainMsg* msg) override;
  void ShowToolBar(int show) override;
  IVideoView* GetVideoView() override;
  void SetMenu(IThemeElement* menu) override;
  // 1: shows the control over the whole screen and returns when that window is closed (a second
  // 1 meanwhile only traces); 0: ends it.
  void FullWindow(BOOL on) override;
  IThemeElement* GetThemeElement() override;
  void SetLayoutLimit(int n) override;
  void ArrangeVideoView() override;

  // ---- IVideoView_Observer
  int OnLayoutChanged(CString layoutName) override;
  int OnExitFullWindow() override;

  // State, for tests.
  int IsFullWindow() const { return m_bFullWindow; }
  CThemeFullWindow* GetFullWindowHost() const { return m_pFullWindow; }

 private:
  IThemeControlMenuItem* FindMenuItem();
  void ReleaseView();

  IVideoView* m_pVideoView = nullptr;  // the CVideoViewMore, one reference held
  IQxVideoViewMainMsg* m_pMsg = nullptr;
  IThemeElement* m_pMenu = nullptr;
  CThemeFullWindow* m_pFullWindow = nullptr;  // owned while full-window mode is shown
  int m_bFullWindow = 0;
};
