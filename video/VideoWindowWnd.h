// CVideoWindowWnd: the child window into which the stream library draws a video picture, and in
// which the user zooms that picture electronically.
//
//   CVideoWindowWnd picture;
//   picture.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 600, 800), dialog, 10001);
//   picture.SetWindowIndex(3);                      // passed to the sink with every rectangle
//   picture.SetScaleSink(controller);               // IVideoBixEx, not owned
//   picture.SendMessage(WM_VIDEO_ZOOM, 1, 0);       // zoom mode: drag to select, drag to pan,
//                                                   // double click for the whole picture
//   picture.ResetZoom();                            // whole picture, out of zoom mode
//
// Zoom rectangles are in percent of the whole picture, (0, 0, 100, 100) being all of it; each one
// goes to the virtual SetScalePara, which here hands it to the zoom sink and which the live
// stream window overrides to hand it to the stream library. Outside zoom mode the mouse messages
// are passed, unchanged, to the parent window. Outside zoom mode the parent window is kept
// disabled (the middle layer's dialog lets input through to the theme window beneath); entering
// zoom mode enables it.
//
// User-interface thread only.
#pragma once

#include "platform/win/Gdi.h"
#include "platform/win/Paint.h"
#include "platform/win/Wnd.h"
#include "video/IVideoBixEx.h"

// wParam 1: enter zoom mode; any other value is ignored.
constexpr UINT WM_VIDEO_ZOOM = 4795;
// Redraws the selection frame while the left button is down in zoom mode.
constexpr UINT_PTR TIMER_ZOOM_FRAME = 1;

class CVideoWindowWnd : public CStatic {
  DECLARE_DYNAMIC(CVideoWindowWnd)

 public:
  CVideoWindowWnd();
  ~CVideoWindowWnd() override;

  BOOL PreTranslateMessage(MSG* msg) override;

  // Back to the whole picture and out of zoom mode; clears the selection.
  virtual void ResetScale();
  // Called after the window's own handling of every timer tick; empty here.
  virtual void OnTimerEvent(UINT id);
  // Turns a selection in client pixels (any corner order) into the zoom rectangle. A selection
  // that gives no width or height in percent, or a window without size, is refused with a trace
  // and a reset.
  virtual void SetScaleRect(int left, int top, int right, int bottom);
  // Applies a zoom rectangle in percent: to the zoom sink, with the window index.
  virtual void SetScalePara(CRect zoom);
  // Null clears it. Not owned.
  virtual void SetScaleSink(IVideoBixEx* sink);
  // The same as ResetScale.
  virtual void ResetZoom();

  // 1 enters zoom mode (enables the parent, moves the cursor to this window's top-left corner);
  // 0 resets to the whole picture.
  void SetZoomMode(int on);
  void SetWindowIndex(int index) { m_nWindowIndex = index; }
  int GetWindowIndex() const { return m_nWindowIndex; }
  void SetBkColor(COLORREF color) { m_clrBk = color; }

  // State, for the owner and for tests.
  int IsZoomMode() const { return m_bZoomMode; }
  int IsZoomed() const { return m_bZoomed; }
  int IsButtonDown() const { return m_bButtonDown; }
  int IsFrameTimerRunning() const { return m_bFrameTimer; }
  CRect GetSelection() const { return m_rcSelect; }
  CRect GetZoomRect() const { return m_rcZoom; }
  CRect GetLiveZoomRect() const { return m_rcZoomLive; }

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

  // Outlines the selection on the window's own DC while selecting (zoom mode, not zoomed, the
  // selection has a height). Old outlines are left for the next video frame to cover.
  void DrawZoomFrame();
  void StopFrameTimer();

  COLORREF m_clrBk = RGB(0, 0, 0);
  IVideoBixEx* m_pScaleSink = nullptr;
  int m_nWindowIndex = -1;
  int m_bZoomMode = 0;
  CRect m_rcSelect{0, 0, 0, 0};    // client pixels, from the press point to the cursor
  CRect m_rcZoom{0, 0, 0, 0};      // committed zoom rectangle, percent; the base of a pan
  CRect m_rcZoomLive{0, 0, 0, 0};  // last applied, percent; runs ahead while panning
  CPoint m_ptDragStart{0, 0};      // screen coordinates
  int m_bButtonDown = 0;
  int m_bZoomed = 0;
  int m_bFrameTimer = 0;
  CPen m_penFrame;

 private:
  void OnZoomButtonDown();
  void OnZoomMouseMove();
  void OnZoomButtonUp();
  void OnZoomDoubleClick();
  void OnCaptureLost();
  // The selection in percent could not be made: trace it and go back to the whole picture.
  void RefuseScale(const CRect& rect);
  void LiftCursorClip();
};
