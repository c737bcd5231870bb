// CUserVideoWindowLiveView: one window of a live wall ("UserVideoWindowLiveView", interface
// "IThemeButton"), built from "UserControl_UserVideoWindowLiveView.xaml". It shows the picture
// of the stream window attached to it inside its middle layer, and is that stream window's state
// sink: the stream state decides which panel is shown.
//
//   state  panel shown                         picture   tool bar
//   0      "InfoConnect", text "connecting"    no        no
//   1      none                                yes       when wide enough and switched on
//   2      "InfoNormal"                        no        no
//   3      "InfoFailed", text "connecting"     no        no
//
//   auto* window = ...CreateDVRObject("UserVideoWindowLiveView", nullptr, 0)... as IVideoWindow;
//   window->CreateVideoControl(wallElement, "");
//   CWavernVideo2* video = new CWavernVideo2;            // the live-view controller's
//   video->Create(controller, window->GetVideoWindowMid()->GetWnd(), id, window->GetWnd(),
//                 dynamic_cast<IWavernVideoMsg*>(window));
//   window->SetHostWnd(video);                           // the picture is the stream window
//   window->SetLiveView(video);
//
// Tool-bar clicks: "VideoToolBar_Zoom" enters zoom mode, "VideoToolBar_Record" hands its check
// state to the stream window; any other button is fired from the control element as a
// CThemeEventVideoWindowToolBar naming the button. INI section "LiveView", keys
// "VideoToolBar_Record" and "VideoToolBar_Zoom" (default 1): 0 collapses that button.
//
// The stream window is not owned; the controller must keep it alive while it is attached, and
// the control silences it (StopNotify) when its element is destroyed. User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/shareddata/MemoryDialog.h"
#include "platform/theme/ThemeDispatcherTimer.h"
#include "video/UserVideoWindowBase.h"
#include "video/WavernVideo2.h"

class CUserVideoWindowLiveView : public CUserVideoWindowBase,
                                 public CMemoryDialog,
                                 public IWavernVideoMsg,
                                 public CThemeControlUserImp<CUserVideoWindowLiveView> {
 public:
  using IThemeElementFramework::GetStyle;

  CUserVideoWindowLiveView();
  ~CUserVideoWindowLiveView() override;

  // ---- IVideoWindow
  CWnd* GetWnd() override;
  // Keeps the stream window when the view is one (CWavernVideo2), else none.
  void SetLiveView(IVideoWindowLiveView* view) override;
  // "UserControl_UserVideoWindowLiveView.xaml" under `parent`; the name is not used.
  int CreateVideoControl(IThemeElement* parent, CString name) override;
  void ShowOverlay() override;
  void HideOverlay() override;
  void ClearVideoInfo() override;
  // "%d %s" with index + 1 and the name, or "%d " for an empty name; also the content of a
  // button "xx1" when the file has one.
  void SetTitle(CString name) override;
  void DrawElement(CDC* dc) override;
  void ShowAlarm(int on) override;
  LRESULT SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void SetSingleWindow(int single) override;
  LiveVideoState* GetLiveVideoState() override;
  int SetLiveVideoState(LiveVideoState* state) override;
  void FreeLiveVideoState(LiveVideoState** state) override;
  IThemeElement* GetThemeElement() override;
  void RefreshVideoInfo() override;
  // The shared rule, and only while the stream is playing.
  int ToolBarRule() override;

  // ---- IWavernVideoMsg
  // Checks (1) or unchecks the Record button.
  void OnRecordState(int on) override;
  void OnVideoState(int state, int extra) override;

  // ---- theme element
  // The control's window (-1 when it cannot be made), the resource file, the parts, the one-shot
  // bar refresh timer, the buttons by INI. 1.
  int CreateElement(IThemeElement* parent) override;
  int DestroyElement() override;
  void Arrange(CRect rect) override;
  // Tool-bar clicks and the timer's tick. 0.
  int OnEvent(IThemeEvent* event) override;

  // State, for the owner and for tests.
  CWavernVideo2* GetLiveStream() const { return m_pVideo; }
  int IsPlaying() const { return m_bPlaying; }
  int IsZoomRequested() const { return m_bZoomRequested; }
  CThemeDispatcherTimer& GetBarTimer() { return m_Timer; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowStatePanels(int connect, int failed, int normal, int picture);
  // The panels of the idle window: the channel's name ("InfoVideo") or the logo.
  void ShowIdlePanels(bool logo);

  CThemeDispatcherTimer m_Timer;
  CWavernVideo2* m_pVideo = nullptr;
  int m_bZoomRequested = 0;
  IThemeElement* m_pAlarmBk = nullptr;
  IThemeElement* m_pInfoConnect = nullptr;
  IThemeElement* m_pInfoFailed = nullptr;
  IThemeElement* m_pInfoNormal = nullptr;
  IThemeElement* m_pLogoImage = nullptr;
  IThemeEleTextBlock* m_pInfoTextBlock = nullptr;
  IThemeEleTextBlock* m_pInfoFailedText = nullptr;
  IThemeEleTextBlock* m_pInfoVideo = nullptr;
  int m_bPlaying = 0;
};
