// IQxVideoViewMain: a main view, the themed control that holds a wall with its tool bar (the main
// live view "UserVideoViewMainLiveView", the multi-monitor and playback main views), and
// IQxVideoViewMainMsg, the host callback through which it reports.
//
//   auto* view = dynamic_cast<IQxVideoViewMain*>(element);   // built from the host's resources
//   view->SetMsg(&hostCallback);
//   view->SetMenu(menu);                   // holds "Menu_FullWindow"; enables OnContextMenu
//   IVideoView* wall = view->GetVideoView();
//   view->FullWindow(1);                   // returns when full-window mode ends (the live view)
//
// Callbacks, menus and walls handed in are not owned. The operations stand in the interface's
// order; the last six do nothing unless a view needs them. User-interface thread only.
#pragma once

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class IQxVideoPlayback;
class IThemeElement;
class IThemeEvent;
class IVideoView;

class NUV_INTERFACE IQxVideoViewMainMsg {
 public:
  // Full-window mode starts (1) or ends (0).
  virtual void OnFullWindow(BOOL on) = 0;
  // A right-button mouse event reached the view while a menu is set.
  virtual void OnContextMenu() = 0;
  // Every event that reaches the view, before the view handles it; nonzero: the host handled it.
  virtual int OnPreEvent(CString eventName) = 0;
  // In full-window mode, a named event that the view does not handle itself.
  virtual void OnCommand(IThemeEvent* event) = 0;

 protected:
  ~IQxVideoViewMainMsg() = default;
};

class NUV_INTERFACE IQxVideoViewMain {
 public:
  virtual void SetMsg(IQxVideoViewMainMsg* msg) = 0;
  // The tool bar visible (nonzero) or collapsed.
  virtual void ShowToolBar(int show) = 0;
  // The view's wall; null when it has none.
  virtual IVideoView* GetVideoView() = 0;
  virtual void SetMenu(IThemeElement* menu) = 0;
  virtual void FullWindow(BOOL on) = 0;
  // The view as an element, for the host to place it.
  virtual IThemeElement* GetThemeElement() = 0;
  // Collapses the layout buttons "Layout_<n>" .. "Layout_64".
  virtual void SetLayoutLimit(int n) = 0;
  // Lays the wall out again.
  virtual void ArrangeVideoView() = 0;
  virtual void SetViewParam(int /*param*/) {}
  virtual void AddUserElement(IThemeElement* /*element*/) {}
  virtual void SetContextMenuEnable(int /*enable*/) {}
  virtual void SetLiveMode() {}
  virtual void SetVideoPlayback(IQxVideoPlayback* /*playback*/) {}
  virtual void SetMenuState(int /*state*/) {}

 protected:
  ~IQxVideoViewMain() = default;
};
