// CVideoWindowMid: the middle layer of a video window ("VideoWindowMid", interface "IThemeButton"),
// a themed content control whose window is a child dialog holding the picture. IVideoWindowMid.h
// says how the video windows drive it.
//
//   <UserVideoWindowLiveView ...>
//     <VideoWindowMid Name="QxVideoWindowMid"/>
//   </UserVideoWindowLiveView>
//
// CreateElement makes the dialog (disabled, so mouse input over it reaches the theme window
// beneath; the picture enables it in zoom mode) and in it the own picture, a CVideoWindowWnd with
// control id 10001. The dialog and the picture live as long as the object. User-interface thread
// only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/shareddata/MemoryDialog.h"
#include "video/IVideoWindowMid.h"
#include "video/VideoWindowWnd.h"

// Control id of the own picture inside the dialog.
constexpr UINT IDC_VIDEO_WINDOW_PICTURE = 10001;

class CVideoWindowMid : public CMemoryDialog,
                        public CThemeControlContent<CVideoWindowMid, IThemeControlContent>,
                        public IVideoWindowMid {
 public:
  CVideoWindowMid();
  ~CVideoWindowMid() override;

  // ---- IVideoWindowMid
  void Init(IVideoWindoMsg* sink, int windowIndex, CWnd* host) override;
  void SetHostWnd(CWnd* host) override;
  CWnd* GetHostWnd() override;
  CWnd* GetWnd() override;
  CRect GetVideoRect(CRect area) override;
  void SetVideoRatio(int width, int height, int redraw) override;
  void SetVideoRatioDefault(int width, int height) override;
  void SetBkColor(COLORREF colour) override;
  IVideoWindowMid* GetVideoWindowMid() override;
  void Invalidate() override;
  void SetScaleSink(IVideoBixEx* sink) override;
  void ResetZoom() override;
  IThemeElement* GetThemeElement() override;

  // ---- theme element
  // Creates the dialog under the parent window, then the picture in it. -1 when the dialog
  // cannot be created (nothing else is then created), else 1.
  int CreateElement(IThemeElement* parent) override;
  // The control's arrange, then the host window is letterboxed in the new size.
  void Arrange(CRect rect) override;
  // Reads the event's sender only; takes nothing (0).
  int OnEvent(IThemeEvent* event) override;

  // ---- MFC
  // A key press for the dialog or a window inside it is relayed to the sink and then left to
  // normal dispatch (0); the dialog's own key navigation is not used.
  BOOL PreTranslateMessage(MSG* msg) override;

  // State, for the owner and for tests.
  CVideoWindowWnd& GetPicture() { return m_Picture; }
  IVideoWindoMsg* GetMessageSink() const { return m_pSink; }
  int GetWindowIndex() const { return m_nWindowIndex; }
  CSize GetVideoRatio() const { return CSize(m_nRatioWidth, m_nRatioHeight); }
  CSize GetVideoRatioDefault() const { return CSize(m_nDefaultWidth, m_nDefaultHeight); }
  COLORREF GetBkColor() const { return m_clrBk; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  // Letterboxes the host window in the dialog's client area.
  void ArrangePicture();
  // Moves the host window, when it has a window, to the letterbox of a w x h area.
  void PlaceHost(int width, int height);

  CVideoWindowWnd m_Picture;
  IVideoWindoMsg* m_pSink = nullptr;
  int m_nWindowIndex = -1;
  int m_nRatioWidth = 1;
  int m_nRatioHeight = 1;     // -1: the stream's ratio
  int m_nDefaultHeight = -1;  // -1: not reported
  int m_nDefaultWidth = -1;
  COLORREF m_clrBk = 0;
  CWnd* m_pHostWnd = nullptr;  // not owned; the own picture once the dialog exists
};
