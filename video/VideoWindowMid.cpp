#include "video/VideoWindowMid.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "binding/ThemeEvent.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/win/Gdi.h"
#include "video/IVideoWindoMsg.h"

BEGIN_MESSAGE_MAP(CVideoWindowMid, CMemoryDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kDialogStyles = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPictureStyles = WS_CHILD | WS_VISIBLE | SS_NOTIFY;

}  // namespace

CVideoWindowMid::CVideoWindowMid() { CThemeElementBase::SetElementWnd(this); }

CVideoWindowMid::~CVideoWindowMid() {
  // Destroyed here, while this class's handlers still stand; the picture goes with the dialog.
  if (m_hWnd) CMemoryDialog::DestroyWindow();
}

void CVideoWindowMid::Init(IVideoWindoMsg* sink, int windowIndex, CWnd* host) {
  SetHostWnd(host);
  m_pSink = sink;
  m_nWindowIndex = windowIndex;
  m_Picture.SetWindowIndex(windowIndex);
}

void CVideoWindowMid::SetHostWnd(CWnd* host) {
  // Handing back the own picture is the same as handing in none: it must not hide itself.
  if (!host || host == &m_Picture) {
    m_pHostWnd = &m_Picture;
    return;
  }
  m_pHostWnd = host;
  if (m_hWnd && host->GetSafeHwnd()) host->SetParent(this);
  if (m_Picture.GetSafeHwnd()) m_Picture.ShowWindow(SW_HIDE);
}

CWnd* CVideoWindowMid::GetHostWnd() { return m_pHostWnd; }

CWnd* CVideoWindowMid::GetWnd() { return this; }

CRect CVideoWindowMid::GetVideoRect(CRect area) {
  float ratio;
  // A reported size with a zero or negative part counts as not reported: no division by zero.
  const bool defaultKnown = m_nDefaultWidth > 0 && m_nDefaultHeight > 0;
  if (m_nRatioHeight == -1 && defaultKnown) {
    ratio = static_cast<float>(m_nDefaultHeight) / static_cast<float>(m_nDefaultWidth);
  } else if (m_nRatioHeight == 0 || m_nRatioWidth == 0) {
    return area;
  } else {
    ratio = static_cast<float>(m_nRatioHeight) / static_cast<float>(m_nRatioWidth);
  }
  // Exactly -1 gives the area; so does any other ratio that is not positive and finite, which
  // would give a rectangle of negative or unbounded size.
  if (!(ratio > 0.0f) || !std::isfinite(ratio)) return area;

  const int64_t width = static_cast<int64_t>(area.right) - area.left;
  const int64_t height = static_cast<int64_t>(area.bottom) - area.top;
  if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() ||
      height > std::numeric_limits<int>::max())
    return area;
  const int W = static_cast<int>(width);
  const int H = static_cast<int>(height);

  // A fitted side is compared before it is truncated, so a huge value is never converted: for a
  // non-negative v, trunc(v) < n exactly when v < n.
  bool fit = false;
  int fittedWidth = 0;
  int fittedHeight = 0;
  if (W > H) {
    float w = static_cast<float>(H) / ratio;
    if (w < static_cast<float>(W)) {
      fit = true;
      fittedWidth = static_cast<int>(w);
      fittedHeight = H;
    }
  }
  if (!fit) {
    float h = static_cast<float>(W) * ratio;
    if (h < static_cast<float>(H)) {
      fit = true;
      fittedWidth = W;
      fittedHeight = static_cast<int>(h);
    }
  }
  if (!fit) return area;
  const int left = area.left + (W - fittedWidth) / 2;
  const int top = area.top + (H - fittedHeight) / 2;
  return CRect(left, top, left + fittedWidth, top + fittedHeight);
}

void CVideoWindowMid::SetVideoRatio(int width, int height, int /*redraw*/) {
  m_nRatioWidth = width;
  m_nRatioHeight = height;
  ArrangePicture();
}

void CVideoWindowMid::SetVideoRatioDefault(int width, int height) {
  if (width == m_nDefaultWidth && height == m_nDefaultHeight) return;
  m_nDefaultWidth = width;
  m_nDefaultHeight = height;
  if (m_nRatioWidth == -1 && m_nRatioHeight == -1) ArrangePicture();
  CFSystemApi::Trace("\nWQ_Video: window %d SetVideoRatioDefault( %d , %d )", m_nWindowIndex, width,
                     height);
}

void CVideoWindowMid::SetBkColor(COLORREF colour) { m_clrBk = colour; }

IVideoWindowMid* CVideoWindowMid::GetVideoWindowMid() { return this; }

void CVideoWindowMid::Invalidate() {
  if (m_pHostWnd && m_pHostWnd->GetSafeHwnd()) m_pHostWnd->Invalidate(TRUE);
  if (m_hWnd) CWnd::Invalidate(TRUE);
}

void CVideoWindowMid::SetScaleSink(IVideoBixEx* sink) { m_Picture.SetScaleSink(sink); }

void CVideoWindowMid::ResetZoom() { m_Picture.ResetZoom(); }

IThemeElement* CVideoWindowMid::GetThemeElement() { return this; }

void CVideoWindowMid::ArrangePicture() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  PlaceHost(client.Width(), client.Height());
}

void CVideoWindowMid::PlaceHost(int width, int height) {
  if (!m_pHostWnd || !m_pHostWnd->GetSafeHwnd()) return;
  CRect placed = GetVideoRect(CRect(0, 0, width, height));
  m_pHostWnd->MoveWindow(&placed, TRUE);
}

void CVideoWindowMid::Arrange(CRect rect) {
  CThemeControlBase::Arrange(rect);
  SetLayoutRect(rect);
  PlaceHost(rect.Width(), rect.Height());
}

int CVideoWindowMid::CreateElement(IThemeElement* parent) {
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  CWnd* parentWnd = GetParentWnd();
  // Created again after DestroyElement, the dialog and the picture are still there.
  const bool again = m_hWnd != nullptr;
  if (!again) {
    AddStyles(kDialogStyles);
    if (!CreateMemoryDlg(parentWnd)) return -1;
  }
  CThemeControlContentBase::CreateElement(parent);
  SetWindowText("CVideoWindowMid");
  ShowWindow(SW_SHOW);
  if (!m_Picture.GetSafeHwnd())
    m_Picture.Create("", kPictureStyles, CRect(0, 0, 600, 800), this, IDC_VIDEO_WINDOW_PICTURE);
  m_pHostWnd = &m_Picture;
  if (m_Picture.GetSafeHwnd()) m_Picture.SetParent(this);
  EnableWindow(FALSE);
  if (!again) AddHander(this);
  SetStateFlag3(true);
  return 1;
}

int CVideoWindowMid::OnEvent(IThemeEvent* event) {
  if (event) event->GetSender();
  return 0;
}

BOOL CVideoWindowMid::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) {
    if (m_pSink) {
      if (msg->wParam == VK_RETURN)
        m_pSink->OnVideoWindowMsg(0, 0, 0, 0);
      else
        m_pSink->OnVideoWindowMsg(VWM_VIDEO_KEY, 0, msg->wParam, 0);
    }
    return FALSE;
  }
  return CMemoryDialog::PreTranslateMessage(msg);
}

LRESULT CVideoWindowMid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == VWM_PLAYER_NOTIFY && m_pSink)
    m_pSink->OnVideoWindowMsg(VWM_PLAYER_NOTIFY, m_nWindowIndex, wParam, lParam);
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) return 1;
  return CMemoryDialog::WindowProc(message, wParam, lParam);
}

BOOL CVideoWindowMid::OnEraseBkgnd(CDC* dc) {
  if (dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_clrBk);
  }
  return TRUE;
}
