// CUserVideoWindowBase: what the two themed video window controls (live and playback) share: the
// named parts of their resource files, the rules that show the bars by the control's width, the
// overlay switching, the forwarding of picture calls to the middle layer, and the handling of the
// window messages that reach the control's own window.
//
//   class CUserVideoWindowPlayback : public CUserVideoWindowBase, public CMemoryDialog,
//                                    public CThemeControlUserImp<CUserVideoWindowPlayback> {
//     int CreateElement(IThemeElement* parent) override {
//       ...  CThemeControlUserBase::CreateElement(parent);
//       BindParts(this, -1);                     // "Title", bars, "InfoBar", "QxVideoWindowMid"
//     }
//     LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
//       if (HandleVideoWindowMessage(m, w, l)) return 1;
//       PostCancelToAncestor(m, w, l);
//       return CMemoryDialog::WindowProc(m, w, l);
//     }
//   };
//
// Bars by width (the control element's layout rectangle): the information bar from 301 pixels,
// the tool bar from 201, the title-information line (single window only) from 401; each also
// needs its switches. Parts missing from a resource file stay null and are skipped. Elements,
// sinks and windows are the tree's or the caller's: none is owned. User-interface thread only.
#pragma once

#include "platform/win/Geometry.h"
#include "video/IVideoWindowInfo.h"
#include "video/VideoWindowBase.h"

// Messages a video window control's own window handles.
constexpr UINT WM_VIDEO_WINDOW_INFO = 1034;    // lParam: a statistics text
constexpr UINT WM_VIDEO_WINDOW_STATUS = 1035;  // wParam: a NetStreamStatus

class CUserVideoWindowBase : public virtual IVideoWindow, public virtual CVideoWindowBase {
 public:
  CUserVideoWindowBase();
  ~CUserVideoWindowBase() override;

  // The information-bar rule and the tool-bar rule (which the live window narrows).
  virtual int InfoBarRule();
  virtual int ToolBarRule();
  // Width at least 351 and height at least 250.
  virtual int SizeRule(const RECT& rect);

  // ---- IVideoWindow
  int IsUserWindow() override;
  // Stores the id, gives it to the title-information line and applies an empty title.
  void SetId(int id) override;
  // Stores the index only.
  void SetIndex(int index) override;
  CWnd* GetHostWnd() override;
  IVideoWindowMid* GetVideoWindowMid() override;
  void SetHostWnd(CWnd* host) override;
  void ShowOverlay() override;
  void HideOverlay() override;
  // Visible, placed at the stored rectangle, titled, repainted, bars evaluated; the control's
  // own arrange is suspended afterwards (the layout engine places it).
  void Refresh() override;
  // " %d %s" with index + 1 and the name, or " %d" for an empty name.
  void SetTitle(CString name) override;
  // The sink is kept and handed to the middle layer with the id; null clears both.
  void SetVideoWindowMsg(IVideoWindoMsg* sink) override;
  void SetVideoRatio(int width, int height, int redraw) override;
  void SetVideoRatioDefault(int width, int height) override;
  void ShowInfoBar(int on) override;
  // Only when `on` equals the bars switch: the title bar and the title follow it.
  void ShowVideoBars(int on) override;
  void UpdateToolBar() override;
  void EnableInfoBar(int on) override;
  void EnableVideoBars(int on) override;
  void EnableToolBar(int on) override;
  void EnableLayoutUpdate(int suspend) override;
  int HasTitle() override;
  void SetSingleWindow(int single) override;
  // Message 4795 (a, b) to the middle layer's host window; nothing without one.
  void EnableZoom(int a, int b) override;
  void SetScaleSink(IVideoBixEx* sink) override;
  // Clears the zoom sink when it is `sink`, so an owner going away leaves a sink another owner
  // set in place. Not an IVideoWindow operation: owners reach it through this class.
  void ClearScaleSinkIf(IVideoBixEx* sink);
  void StartZoom(int start) override;
  void SetRect(int left, int top, int right, int bottom) override;
  RECT* GetRect(RECT* rect) override;
  // Only the live window has a stream window; here they do nothing.
  void SetLiveView(IVideoWindowLiveView* view) override;
  void ClearVideoInfo() override;
  void ShowAlarm(int on) override;
  void RefreshVideoInfo() override;

  // State, for the owner and for tests.
  int GetBarsFlag() const { return m_bBars; }
  int GetToolBarFlag() const { return m_bToolBar; }
  int GetInfoBarEnabled() const { return m_bInfoBarEnable; }
  int GetInfoBarShown() const { return m_bInfoBarShown; }
  int GetOverlayFlag() const { return m_bOverlay; }
  int GetSuspendArrange() const { return m_bSuspendArrange; }
  IVideoWindoMsg* GetVideoWindowMsg() const { return m_pWindowMsg; }
  IVideoBixEx* GetScaleSink() const { return m_pScaleSink; }
  IVideoWindowInfo* GetInfoBar() const { return m_pInfoBar; }

 protected:
  // Finds and keeps the named parts below `root`, gives id and index the value `number`, then
  // hides the overlay. Called once by the control's CreateElement.
  void BindParts(IThemeElement* root, int number);
  // The bars by the rules. With a rectangle (an arrange's) equal to the one last evaluated
  // nothing happens; another one is kept as the last evaluated.
  void EvaluateBars(const CRect* rect);
  int TitleInfoRule();
  int RootWidth();
  // The messages both controls handle: 1034 statistics text, 1035 and 1324/1 status records
  // (a null record is ignored), 1324/1638 the device's version text (read during the call only:
  // the stream window that relays it frees it), Esc. 1 when the message is taken (Esc), else 0.
  int HandleVideoWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND IDCANCEL goes on, posted, to the window of the nearest ancestor element that has
  // one, so that Esc reaches the hosting dialog.
  void PostCancelToAncestor(UINT message, WPARAM wParam, LPARAM lParam);
  // The middle layer's element (the picture).
  IThemeElement* GetPictureElement();

  IThemeElement* m_pRoot = nullptr;
  IThemeElement* m_pTitleBar = nullptr;        // "VideoTitleBar"
  IThemeElement* m_pToolBar = nullptr;         // "VideoToolBar"
  IThemeElement* m_pInfoBarElement = nullptr;  // "InfoBar"
  int m_bBars = 0;
  int m_bToolBar = 0;
  int m_bInfoBarEnable = 0;
  int m_bInfoBarShown = 0;
  int m_bOverlay = 0;
  int m_bSuspendArrange = 0;
  IVideoWindoMsg* m_pWindowMsg = nullptr;
  IVideoWindowInfo* m_pInfoBar = nullptr;
  IVideoWindowMid* m_pMid = nullptr;  // "QxVideoWindowMid"
  CWnd* m_pHostWnd = nullptr;
  CRect m_Rect;  // the window rectangle, as SetRect gives it
  // The last rectangle an arrange evaluated the bars with. Sound behaviour: kept apart from the
  // window rectangle, so that a relayout of the tree never overwrites the layout engine's place.
  CRect m_ArrangedRect;
  int m_bSingleWindow = 0;
  IVideoBixEx* m_pScaleSink = nullptr;
};
