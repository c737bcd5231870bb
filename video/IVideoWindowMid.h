// IVideoWindowMid: the middle layer of a video window, between the video window control and the
// window its picture is drawn into. The control finds it as the element "QxVideoWindowMid" of its
// resource file (class "VideoWindowMid"); a wall reaches it through IVideoView.
//
//   auto* mid = dynamic_cast<IVideoWindowMid*>(root->FindElement("QxVideoWindowMid"));
//   mid->Init(sink, 3, nullptr);           // keys and player notifications go to the sink
//   mid->SetHostWnd(&streamWindow);        // letterbox an outside window instead of the picture
//   mid->SetVideoRatio(16, 9, 1);          // (0, 0): fill; (-1, -1): the stream's own ratio
//   mid->SetVideoRatioDefault(704, 576);   // the picture size the stream reports
//   CRect picture = mid->GetVideoRect(CRect(0, 0, 400, 300));   // (0, 37, 400, 262)
//
// The host window is letterboxed inside the middle layer's dialog as the largest centred
// rectangle of the chosen ratio; the bars are the background colour. Relayed to the sink as
// OnVideoWindowMsg(msg, window, wParam, lParam): a key press in the dialog, Enter as (0, 0, 0, 0)
// and any other key as (1025, 0, key, 0); message 1034 as (1034, window index, wParam, lParam).
// Esc never closes the dialog. Sinks and outside windows are not owned; clear them before they
// die. User-interface thread only.
#pragma once

#include "frame/IDVRInterface.h"
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"

class CWnd;
class IThemeElement;
class IVideoBixEx;
class IVideoWindoMsg;

typedef DWORD COLORREF;

// A key other than Enter, relayed with its key code as wParam.
constexpr int VWM_VIDEO_KEY = 1025;
// A player notification reaching the middle layer's dialog, relayed with its parameters.
constexpr UINT VWM_PLAYER_NOTIFY = 1034;

class NUV_INTERFACE IVideoWindowMid : public virtual IDVRInterface {
 public:
  ~IVideoWindowMid() override = default;

  // Sets the host window (see SetHostWnd), keeps the sink and the window index, and gives the
  // index to the picture, which passes it to its zoom sink. A null sink stops the relays.
  virtual void Init(IVideoWindoMsg* sink, int windowIndex, CWnd* host) = 0;
  // Non-null: that window is letterboxed, made a child of the dialog, and the own picture is
  // hidden. Null: the own picture is the host again (its visibility is left as it is).
  virtual void SetHostWnd(CWnd* host) = 0;
  // The letterboxed window: null before the dialog is created.
  virtual CWnd* GetHostWnd() = 0;
  // The middle layer's dialog.
  virtual CWnd* GetWnd() = 0;
  // The largest centred rectangle of the current ratio inside `area`; `area` itself when the
  // ratio fills it, matches it, or is unusable.
  virtual CRect GetVideoRect(CRect area) = 0;
  // The owner's ratio, width : height, applied at once; `redraw` is not looked at.
  virtual void SetVideoRatio(int width, int height, int redraw) = 0;
  // The stream's picture size; used while the owner's ratio is (-1, -1). A pair with a zero or
  // negative part counts as not reported.
  virtual void SetVideoRatioDefault(int width, int height) = 0;
  // The colour of the bars; takes effect at the next repaint.
  virtual void SetBkColor(COLORREF colour) = 0;
  virtual IVideoWindowMid* GetVideoWindowMid() = 0;
  // Repaints the host window, then the dialog.
  virtual void Invalidate() = 0;
  // Both reach the own picture, also while an outside host window is set.
  virtual void SetScaleSink(IVideoBixEx* sink) = 0;
  virtual void ResetZoom() = 0;
  virtual IThemeElement* GetThemeElement() = 0;
};
