#include "video/VideoWindowWnd.h"

#include <algorithm>
#include <cstdint>

#include "platform/shareddata/FChangeType.h"
#include "platform/shareddata/FSystemApi.h"

IMPLEMENT_DYNAMIC(CVideoWindowWnd, CStatic)

BEGIN_MESSAGE_MAP(CVideoWindowWnd, CStatic)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

CRect WholePicture() { return CRect(0, 0, 100, 100); }

// A pan offset in percent. Offsets beyond +-1000 fail the edge test anyway, so clamping them first
// keeps the conversion to int defined for any cursor distance.
int PanOffset(int pixels, double percentPerPixel) {
  double offset = pixels * percentPerPixel;
  offset = std::max(-1000.0, std::min(1000.0, offset));
  return static_cast<int>(offset);
}

int ToPercent(int pixels, int extent) {
  return static_cast<int>(static_cast<int64_t>(pixels) * 100 / extent);
}

}  // namespace

CVideoWindowWnd::CVideoWindowWnd() { m_penFrame.CreatePen(PS_INSIDEFRAME, 2, RGB(255, 0, 0)); }

CVideoWindowWnd::~CVideoWindowWnd() {
  // Destroyed here, while this class's handlers still stand, rather than by CWnd's destructor.
  if (m_hWnd) DestroyWindow();
  m_penFrame.DeleteObject();
}

BOOL CVideoWindowWnd::PreTranslateMessage(MSG* msg) { return CStatic::PreTranslateMessage(msg); }

void CVideoWindowWnd::PreSubclassWindow() {
  ModifyStyle(0, SS_NOTIFY);
  CStatic::PreSubclassWindow();
}

void CVideoWindowWnd::SetZoomMode(int on) {
  m_bZoomMode = on;
  if (on == 0) {
    ResetScale();
  } else if (on == 1) {
    if (CWnd* parent = GetParent()) parent->EnableWindow(TRUE);
    CRect window;
    GetWindowRect(&window);
    SetCursorPos(window.left, window.top);
  }
}

LRESULT CVideoWindowWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VIDEO_ZOOM:
      if (wParam == 1) SetZoomMode(1);
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      if (!m_bZoomMode) {
        if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
      } else if (message == WM_MOUSEMOVE) {
        OnZoomMouseMove();
      } else if (message == WM_LBUTTONDOWN) {
        OnZoomButtonDown();
      } else if (message == WM_LBUTTONUP) {
        OnZoomButtonUp();
      } else if (message == WM_LBUTTONDBLCLK) {
        OnZoomDoubleClick();
      }
      break;
    case WM_CAPTURECHANGED:
      // Another window took the mouse mid-drag: end the drag as a release would, without
      // applying it, so the cursor is not left confined and the frame timer not left running.
      if (m_bButtonDown && reinterpret_cast<HWND>(lParam) != m_hWnd) OnCaptureLost();
      break;
    default:
      break;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

void CVideoWindowWnd::OnZoomButtonDown() {
  m_bButtonDown = 1;
  GetCursorPos(&m_ptDragStart);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  ClipCursor(&client);
  SetCapture();
  m_bFrameTimer = 1;
  SetTimer(TIMER_ZOOM_FRAME, 10, nullptr);
}

void CVideoWindowWnd::OnZoomMouseMove() {
  ::SetCursor(LoadCursor(nullptr, m_bZoomed ? IDC_HAND : IDC_CROSS));
  if (!m_bButtonDown) return;
  CPoint cursor;
  GetCursorPos(&cursor);
  if (!m_bZoomed) {
    CPoint from = m_ptDragStart;
    CPoint to = cursor;
    ScreenToClient(&from);
    ScreenToClient(&to);
    m_rcSelect = CRect(from.x, from.y, to.x, to.y);
    return;
  }
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0) {
    // Sound behaviour: no pan in a window without size, instead of dividing by zero.
    RefuseScale(m_rcZoom);
    return;
  }
  const CRect& z = m_rcZoom;
  double fx = static_cast<double>(z.Width()) / client.Width();
  double fy = static_cast<double>(z.Height()) / client.Height();
  int dx = PanOffset(m_ptDragStart.x - cursor.x, fx);
  int dy = PanOffset(m_ptDragStart.y - cursor.y, fy);
  CRect moved = m_rcZoomLive;
  if (z.left + dx >= 0 && z.right + dx <= 100) {
    moved.left = z.left + dx;
    moved.right = z.right + dx;
  }
  if (z.top + dy >= 0 && z.bottom + dy <= 100) {
    moved.top = z.top + dy;
    moved.bottom = z.bottom + dy;
  }
  SetScalePara(moved);
  m_rcZoomLive = moved;
}

void CVideoWindowWnd::OnZoomButtonUp() {
  if (m_rcSelect.Width() > 0 || m_rcZoomLive.Width() > 0) {
    if (m_bZoomed) {
      m_rcZoom = m_rcZoomLive;
    } else {
      CRect selection = m_rcSelect;
      SetScaleRect(selection.left, selection.top, selection.right, selection.bottom);
      m_rcSelect = CRect(0, 0, 0, 0);
    }
  }
  StopFrameTimer();
  m_bButtonDown = 0;
  LiftCursorClip();
}

void CVideoWindowWnd::OnZoomDoubleClick() {
  if (!m_bZoomed) return;
  ResetScale();
  SetZoomMode(0);
}

void CVideoWindowWnd::OnCaptureLost() {
  StopFrameTimer();
  m_bButtonDown = 0;
  ClipCursor(nullptr);
}

void CVideoWindowWnd::SetScaleRect(int left, int top, int right, int bottom) {
  CRect rect(std::min(left, right), std::min(top, bottom), std::max(left, right),
             std::max(top, bottom));
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0) {
    // Sound behaviour: a window without size refuses the zoom instead of dividing by zero.
    RefuseScale(rect);
    return;
  }
  CRect percent(ToPercent(rect.left, client.Width()), ToPercent(rect.top, client.Height()),
                ToPercent(rect.right, client.Width()), ToPercent(rect.bottom, client.Height()));
  m_bZoomed = 1;
  m_rcZoom = percent;
  m_rcZoomLive = percent;
  if (percent.Width() != 0 && percent.Height() != 0) {
    SetScalePara(percent);
    if (CWnd* parent = GetParent()) parent->Invalidate(TRUE);
  } else {
    RefuseScale(percent);
  }
}

void CVideoWindowWnd::RefuseScale(const CRect& rect) {
  CFSystemApi::Trace("\nWQ_Video: rect = %s 非法 ", CFChangeType::FAllChangeType(rect).GetString());
  ResetScale();
}

void CVideoWindowWnd::SetScalePara(CRect zoom) {
  if (m_pScaleSink)
    m_pScaleSink->SetScalePara(zoom.left, zoom.top, zoom.right, zoom.bottom, m_nWindowIndex);
}

void CVideoWindowWnd::SetScaleSink(IVideoBixEx* sink) { m_pScaleSink = sink; }

void CVideoWindowWnd::ResetZoom() { ResetScale(); }

void CVideoWindowWnd::ResetScale() {
  m_rcZoomLive = WholePicture();
  SetScalePara(WholePicture());
  m_bZoomMode = 0;
  m_bZoomed = 0;
  StopFrameTimer();
  m_bButtonDown = 0;
  // Sound behaviour: a selection left from an interrupted drag must not be applied by the next
  // click.
  m_rcSelect = CRect(0, 0, 0, 0);
  LiftCursorClip();
  if (m_hWnd)
    SendMessage(STM_SETIMAGE, IMAGE_CURSOR,
                reinterpret_cast<LPARAM>(LoadCursor(nullptr, IDC_ARROW)));
  if (CWnd* parent = GetParent()) parent->EnableWindow(FALSE);
}

void CVideoWindowWnd::StopFrameTimer() {
  m_bFrameTimer = 0;
  if (m_hWnd) KillTimer(TIMER_ZOOM_FRAME);
}

void CVideoWindowWnd::LiftCursorClip() {
  ClipCursor(nullptr);
  if (m_hWnd && ::GetCapture() == m_hWnd) ReleaseCapture();
}

void CVideoWindowWnd::OnTimerEvent(UINT) {}

void CVideoWindowWnd::OnTimer(UINT_PTR id) {
  if (id == TIMER_ZOOM_FRAME) {
    DrawZoomFrame();
    SetTimer(TIMER_ZOOM_FRAME, 1, nullptr);
  }
  OnTimerEvent(static_cast<UINT>(id));
  CStatic::OnTimer(id);
}

void CVideoWindowWnd::DrawZoomFrame() {
  if (m_bZoomMode != 1 || m_bZoomed || m_rcSelect.top == m_rcSelect.bottom) return;
  CDC* dc = GetDC();
  if (!dc) return;
  CPen* oldPen = dc->SelectObject(&m_penFrame);
  const CRect& s = m_rcSelect;
  dc->MoveTo(s.left, s.top);
  dc->LineTo(s.right, s.top);
  dc->LineTo(s.right, s.bottom);
  dc->LineTo(s.left, s.bottom);
  dc->LineTo(s.left, s.top);
  dc->SelectObject(oldPen);
  ReleaseDC(dc);
}

void CVideoWindowWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_clrBk);
}
