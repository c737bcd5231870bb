// IVideoWindow: one video window as the walls, the layout engine and the live-view and playback
// controllers see it. The live window ("UserVideoWindowLiveView") and the playback window
// ("UserVideoWindowPlayback") implement it; CVideoWindowBase (VideoWindowBase.h) keeps the state
// every window has, CUserVideoWindowBase (UserVideoWindowBase.h) what the themed controls share.
//
//   IVideoWindow* window = dynamic_cast<IVideoWindow*>(CreateDVRObject("UserVideoWindowLiveView",
//                                                                      nullptr, 0));
//   window->CreateVideoControl(wallElement, "");      // builds itself from its resource file
//   window->SetId(3);  window->SetIndex(3);
//   window->SetVideoWindowMsg(controller);            // key presses, player notifications, 1324
//   window->EnableVideoBars(1);  window->EnableToolBar(1);  window->EnableInfoBar(1);
//   window->SetRect(0, 0, 352, 288);  window->Refresh();   // placed by the layout engine
//   window->SetTitle("Gate");                         // "4 Gate" in the live window
//
// The operations stand in the order of the interface's table. Sinks, windows and elements handed
// in are not owned. User-interface thread only.
#pragma once

#include "frame/IDVRInterface.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CDC;
class CWnd;
class IThemeElement;
class IVideoBixEx;
class IVideoWindoMsg;
class IVideoWindowLiveView;
class IVideoWindowMid;
struct LiveVideoState;

class NUV_INTERFACE IVideoWindow : public virtual IDVRInterface {
 public:
  // 1 for the themed controls, 0 for the plain base.
  virtual int IsUserWindow() = 0;
  // The fixed position in the wall.
  virtual void SetId(int id) = 0;
  // The position in the layout order (shown to users as index + 1).
  virtual void SetIndex(int index) = 0;
  virtual void SetVideoOpened(int opened) = 0;
  virtual int IsVideoOpened() = 0;
  // The window the picture is drawn in (the middle layer's host); null without middle layer.
  virtual CWnd* GetHostWnd() = 0;
  // The control's own window, which receives the stream notifications; null before creation.
  virtual CWnd* GetWnd() = 0;
  // The middle layer, whose GetWnd() is the dialog the picture lives in; null without one.
  virtual IVideoWindowMid* GetVideoWindowMid() = 0;
  // An outside window to show as the picture (a live stream window); null gives the own one back.
  virtual void SetHostWnd(CWnd* host) = 0;
  // The stream window a live window shows and controls (CWavernVideo2); others ignore it.
  virtual void SetLiveView(IVideoWindowLiveView* view) = 0;
  // Builds the control from its resource file under `parent` (the playback window's file is
  // "UserControl_<name>.xaml"; the live window ignores the name). 1, or 0 when the file cannot
  // be loaded or the control cannot be made.
  virtual int CreateVideoControl(IThemeElement* parent, CString name) = 0;
  virtual void ShowOverlay() = 0;
  virtual void HideOverlay() = 0;
  virtual void ClearVideoInfo() = 0;
  // Places the control at its stored rectangle and lays it out again.
  virtual void Refresh() = 0;
  virtual void SetTitle(CString name) = 0;
  // Keys, player notifications and stream messages go to the sink; null clears it.
  virtual void SetVideoWindowMsg(IVideoWindoMsg* sink) = 0;
  virtual void SetVideoRatio(int width, int height, int redraw) = 0;
  virtual void SetVideoRatioDefault(int width, int height) = 0;
  // Renders the control into the DC (the caller's), in the hosting window's client coordinates.
  virtual void DrawElement(CDC* dc) = 0;
  virtual void ShowInfoBar(int on) = 0;
  virtual void ShowVideoBars(int on) = 0;
  virtual void UpdateToolBar() = 0;
  virtual void EnableInfoBar(int on) = 0;
  virtual void EnableVideoBars(int on) = 0;
  virtual void EnableToolBar(int on) = 0;
  virtual void ShowAlarm(int on) = 0;
  // Non-zero suspends the control's own arrange (the layout engine places it).
  virtual void EnableLayoutUpdate(int suspend) = 0;
  // Sent to the control's own window; 0 when it has none.
  virtual LRESULT SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual int HasTitle() = 0;
  virtual int GetId() = 0;
  virtual void ShowVideoWindow(int show) = 0;
  virtual int IsVisible() = 0;
  virtual void SetSingleWindow(int /*single*/) {}
  // A slot without a name or an effect.
  virtual void ReservedSlot(int) {}
  // a = 1 enters zoom mode in the picture; other values do nothing.
  virtual void EnableZoom(int /*a*/, int /*b*/) {}
  virtual void UpdateTitle() = 0;
  virtual int GetIndex() = 0;
  // A new record, the caller's (free it with FreeLiveVideoState); null when there is nothing to
  // carry.
  virtual LiveVideoState* GetLiveVideoState() = 0;
  // Takes a channel over from a record (the caller keeps the record). 0.
  virtual int SetLiveVideoState(LiveVideoState* state) = 0;
  // Deletes *state and sets it to null; null pointers are ignored.
  virtual void FreeLiveVideoState(LiveVideoState** state) = 0;
  virtual IThemeElement* GetThemeElement() = 0;
  // The zoom sink of the picture; null clears it.
  virtual void SetScaleSink(IVideoBixEx* sink) = 0;
  // Non-zero enters zoom mode.
  virtual void StartZoom(int /*start*/) {}
  // Whether the window is on the page shown.
  virtual void SetShownOnPage(int /*shown*/) {}
  virtual void SetRect(int left, int top, int right, int bottom) = 0;
  // Copies the stored rectangle into *rect and returns rect; null is returned as it came.
  virtual RECT* GetRect(RECT* rect) = 0;
  virtual void RefreshVideoInfo() = 0;
};
