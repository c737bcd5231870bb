// CUserVideoViewMainPlayback: the main playback view ("UserVideoViewMainPlayback", interface
// name "IQxVideoViewMain"), the themed user control the host puts in its playback page. Its
// resource file (the host names it through "ConfigSource"; the module's own is
// "UserControl_UserVideoViewMainPlayback.xaml") holds the playback wall "VideoView", the tool bar
// "VideoViewToolBar" with the layout buttons "Layout_<n>", the page buttons "VideoPagePre" and
// "VideoPageNext", the check box "FullWindow", the button "ShowScale" with its pop-up
// "Popup_ShowScale" of ratio buttons, the button "ShowVideoInfo" with the menu item
// "Menu_ShowVideoInfo" that shows its state, and the panel "UserElement" for the host's elements.
//
//   <UserVideoViewMainPlayback Name="PlaybackView"
//       ConfigSource="UserControl_UserVideoViewMainPlayback.xaml"/>
//   auto* view = dynamic_cast<IQxVideoViewMain*>(page->FindElement("PlaybackView"));
//   view->SetMsg(&hostCallback);             // "Menu_..." events go to its OnPreEvent
//   playback->SetVideoView(view->GetVideoView());
//   view->SetVideoPlayback(playback);        // asked whether the selected window shows video
//   view->SetMenuState(3);                   // once playing: "Menu_OpenVideo"/"Menu_CloseVideo"
//   ...
//   view->SetVideoPlayback(nullptr);         // before the host lets the controller go
//
// A right press on the wall pops up the view's context menu (the theme library's "CThemeMenuEx"):
// the aspect ratios and "FullWindow" (INI "ShowVideoRation" 1), then "Menu_CloseVideo" and
// "Menu_OpenVideo". A chosen item comes back to the view as an event named after it. The INI
// section "Playback" gives the starting ratio ("VideoRatioW", "VideoRatioH", written back when a
// ratio is applied) and the information bars ("VideoInfo", never written). FullWindow(1) shows
// the view over the whole screen and returns when FullWindow(0) (or Esc on the wall) ends it.
// The wall, the host callback and the controller are not owned. User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/theme/IThemeControls.h"
#include "platform/win/CString.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/IVideoView.h"

class CThemeFullWindow;
class IThemeMenuEx;

class CUserVideoViewMainPlayback : public IVideoView_Observer,
                                   public IQxVideoViewMain,
                                   public CThemeControlUserImp<CUserVideoViewMainPlayback> {
 public:
  CUserVideoViewMainPlayback();
  ~CUserVideoViewMainPlayback() override;

  // ---- theme element
  // Finds the wall and becomes its observer, makes the context menu and starts the info bars and
  // the ratio from the INI. 0.
  int CreateElement(IThemeElement* parent) override;
  // Leaves the wall's observer list, ends full-window mode and lets the context menu go: the
  // wall's object may outlive the view.
  int DestroyElement() override;
  // The base, then the size it was given.
  CSize Measure(CSize available) override;
  // In full-window mode the view covers the screen, less a two-pixel strip right and below.
  void Arrange(CRect rect) override;
  // "Menu_..." names go to the host, then the named commands, the mouse (a right press pops the
  // context menu up), the video-window event; 1 when one of them took the event.
  int OnEvent(IThemeEvent* event) override;

  // ---- IQxVideoViewMain
  void SetMsg(IQxVideoViewMainMsg* msg) override;
  void ShowToolBar(int show) override;
  IVideoView* GetVideoView() override;
  // Kept; this view does not use it.
  void SetMenu(IThemeElement* menu) override;
  // 1: shows the view over the whole screen and returns when that window is closed; 0: ends it.
  void FullWindow(BOOL on) override;
  IThemeElement* GetThemeElement() override;
  // Shows the layout buttons up to n, and the first one above n when there is no button n (and n
  // is not 1); collapses the others.
  void SetLayoutLimit(int n) override;
  void ArrangeVideoView() override;
  // The element goes into the panel "UserElement" as its last child.
  void AddUserElement(IThemeElement* element) override;
  // 0: a right press on the wall opens no menu (and is still taken).
  void SetContextMenuEnable(int enable) override;
  // Referenced, not owned: the host clears it (null) before it lets the controller go.
  void SetVideoPlayback(IQxVideoPlayback* playback) override;
  // While it is 3 (playing) the selected window's open/close items follow its video.
  void SetMenuState(int state) override;

  // ---- IVideoView_Observer
  // Enables "Menu_OpenVideo" / "Menu_CloseVideo" for the newly selected window.
  int OnSelectChanged(int oldId, int newId) override;
  int OnPageChanged() override;
  int OnLayoutChanged(CString layoutName) override;
  int OnExitFullWindow() override;
  int OnFullWindowChanged(bool full) override;
  int OnRightClick(int id) override;

  // Applies one of the four ratio keys ("Size_-1_-1", "Size_4_3", "Size_16_9", "Size_0_0"): the
  // menu's check, the wall, the user's INI. 1 when applied; 0 without a wall or for another key.
  int SetVideoRatio(CString key);
  // The information bars on or off.
  void ShowVideoInfo(int on);
  // The named commands of the tool bar, the ratio pop-up and the menu; 1 when the name was one.
  int OnCommand(IThemeEvent* event);

  // State, for tests.
  IThemeMenuEx* GetContextMenu() const { return m_pContextMenu; }
  int IsFullWindow() const { return m_bFullWindowOn; }
  int IsVideoInfoShown() const { return m_bShowInfo; }
  int GetMenuState() const { return m_nMenuState; }
  CThemeFullWindow* GetFullWindowHost() const { return m_pFullWindow; }

 private:
  void SetMenuCheck(const char* name, int check);
  void SetMenuEnabled(const char* name, int enable);
  void ReleaseContextMenu();

  IVideoView* m_pVideoView = nullptr;       // "VideoView", not owned
  IThemeElement* m_pMenuElement = nullptr;  // the host's, kept and not used
  int m_bShowInfo = 1;                      // starts from "VideoInfo" in CreateElement
  int m_bFullWindowOn = 0;
  CThemeFullWindow* m_pFullWindow = nullptr;  // owned while full-window mode is shown
  IQxVideoViewMainMsg* m_pMsg = nullptr;      // the host's, not owned
  IThemeMenuEx* m_pContextMenu = nullptr;     // "CThemeMenuEx", one reference, the view's
  int m_bContextMenuEnable = 1;
  CString m_strSection;
  IQxVideoPlayback* m_pPlayback = nullptr;  // the host's, not owned
  int m_nMenuState = 0;
};
