#include "video/UserVideoWindowBase.h"

#include "binding/ElementHelpers.h"
#include "binding/ElementText.h"
#include "platform/stream/MarbixTypes.h"
#include "platform/win/Wnd.h"
#include "video/IVideoWindoMsg.h"
#include "video/IVideoWindowMid.h"
#include "video/VideoWindowWnd.h"
#include "video/WavernVideo2.h"

CUserVideoWindowBase::CUserVideoWindowBase() = default;

CUserVideoWindowBase::~CUserVideoWindowBase() = default;

int CUserVideoWindowBase::InfoBarRule() {
  return RootWidth() >= 301 && m_bOverlay == 1 && m_bInfoBarEnable == 1 ? 1 : 0;
}

int CUserVideoWindowBase::ToolBarRule() {
  return RootWidth() >= 201 && m_bOverlay == 1 && m_bToolBar == 1 && m_bBars == 1 ? 1 : 0;
}

int CUserVideoWindowBase::SizeRule(const RECT& rect) {
  return rect.right - rect.left >= 351 && rect.bottom - rect.top >= 250 ? 1 : 0;
}

int CUserVideoWindowBase::TitleInfoRule() { return RootWidth() >= 401 && m_bSingleWindow ? 1 : 0; }

int CUserVideoWindowBase::RootWidth() { return m_pRoot ? m_pRoot->GetLayoutRect().Width() : 0; }

int CUserVideoWindowBase::IsUserWindow() { return 1; }

void CUserVideoWindowBase::SetId(int id) {
  m_nId = id;
  if (m_pTitleInfo) m_pTitleInfo->SetOwner(id);
  SetTitle("");
}

void CUserVideoWindowBase::SetIndex(int index) { m_nIndex = index; }

CWnd* CUserVideoWindowBase::GetHostWnd() { return m_pMid ? m_pMid->GetHostWnd() : nullptr; }

IVideoWindowMid* CUserVideoWindowBase::GetVideoWindowMid() {
  return m_pMid ? m_pMid->GetVideoWindowMid() : nullptr;
}

void CUserVideoWindowBase::SetHostWnd(CWnd* host) {
  m_pHostWnd = host;
  if (m_pMid) m_pMid->SetHostWnd(host);
}

void CUserVideoWindowBase::ShowOverlay() {
  m_bOverlay = 1;
  if (m_pTitleInfo) m_pTitleInfo->Start();
  ShowVideoBars(1);
  UpdateToolBar();
  ShowInfoBar(1);
  if (m_pInfoBar) m_pInfoBar->Show();
}

void CUserVideoWindowBase::HideOverlay() {
  m_bOverlay = 0;
  if (m_pTitleInfo) m_pTitleInfo->Stop();
  SetTitle("");
  ShowVideoBars(0);
  UpdateToolBar();
  if (m_pMid) m_pMid->ResetZoom();
  if (m_pInfoBar && m_bInfoBarEnable) m_pInfoBar->Hide();
  if (m_pTitleInfo) m_pTitleInfo->Clear();
}

void CUserVideoWindowBase::Refresh() {
  SetElementVisibility(m_pRoot, 1, 1);
  EnableLayoutUpdate(0);
  if (m_pRoot) m_pRoot->SetLayoutRect(m_Rect);
  SetTitle(m_Title);
  if (m_pHostWnd && m_pHostWnd->GetSafeHwnd()) m_pHostWnd->Invalidate();
  if (m_pMid) m_pMid->Invalidate();
  if (m_pRoot) m_pRoot->UpdateLayout();
  EvaluateBars(nullptr);
  EnableLayoutUpdate(1);
}

void CUserVideoWindowBase::SetTitle(CString name) {
  m_Title = name;
  CString text;
  if (name.IsEmpty()) {
    text.Format(" %d", m_nIndex + 1);
  } else {
    text.Format(" %d %s", m_nIndex + 1, name.GetString());
  }
  SetTextBlockText(m_pTitle, text);
}

void CUserVideoWindowBase::SetVideoWindowMsg(IVideoWindoMsg* sink) {
  if (!sink) {
    // Null clears the sink here and in the middle layer, so a sink that goes leaves no pointer
    // behind; the outside host window stays as it is.
    m_pWindowMsg = nullptr;
    if (m_pMid) m_pMid->Init(nullptr, m_nId, m_pHostWnd);
    return;
  }
  m_pWindowMsg = sink;
  if (m_pMid) m_pMid->Init(sink, m_nId, nullptr);
}

void CUserVideoWindowBase::SetVideoRatio(int width, int height, int redraw) {
  if (m_pMid) m_pMid->SetVideoRatio(width, height, redraw);
}

void CUserVideoWindowBase::SetVideoRatioDefault(int width, int height) {
  if (m_pMid) m_pMid->SetVideoRatioDefault(width, height);
}

void CUserVideoWindowBase::ShowInfoBar(int on) {
  m_bInfoBarShown = (m_bInfoBarEnable == 1 && on == 1) ? 1 : 0;
  SetElementVisibility(m_pInfoBarElement, m_bInfoBarShown, 1);
  EvaluateBars(nullptr);
  if (m_pRoot) m_pRoot->UpdateLayout();
}

void CUserVideoWindowBase::ShowVideoBars(int on) {
  if (on != m_bBars) return;
  SetElementVisibility(m_pTitleBar, on, 1);
  SetElementVisibility(m_pTitle, on, 1);
  if (m_pRoot) m_pRoot->UpdateLayout();
}

void CUserVideoWindowBase::UpdateToolBar() {
  if (ToolBarRule()) {
    SetElementVisibility(m_pToolBar, 1, 1);
    if (m_pTitleBar) m_pTitleBar->UpdateLayout();
  } else {
    SetElementVisibility(m_pToolBar, 0, 1);
  }
  if (m_pRoot) m_pRoot->UpdateLayout();
}

void CUserVideoWindowBase::EnableInfoBar(int on) {
  m_bInfoBarEnable = on;
  ShowInfoBar(on);
}

void CUserVideoWindowBase::EnableVideoBars(int on) {
  m_bBars = on;
  ShowVideoBars(on);
}

void CUserVideoWindowBase::EnableToolBar(int on) {
  m_bToolBar = on;
  UpdateToolBar();
}

void CUserVideoWindowBase::EnableLayoutUpdate(int suspend) { m_bSuspendArrange = suspend; }

int CUserVideoWindowBase::HasTitle() { return m_Title.IsEmpty() ? 0 : 1; }

void CUserVideoWindowBase::SetSingleWindow(int single) {
  m_bSingleWindow = single;
  EvaluateBars(nullptr);
  if (single == 0) SetElementVisibility(m_pTitleInfo, 0, 1);
  Refresh();
}

void CUserVideoWindowBase::EnableZoom(int a, int b) {
  CWnd* host = GetHostWnd();
  if (host && host->GetSafeHwnd()) host->SendMessage(WM_VIDEO_ZOOM, a, b);
}

void CUserVideoWindowBase::SetScaleSink(IVideoBixEx* sink) {
  m_pScaleSink = sink;
  if (m_pMid) m_pMid->SetScaleSink(sink);
}

void CUserVideoWindowBase::ClearScaleSinkIf(IVideoBixEx* sink) {
  if (sink && m_pScaleSink == sink) SetScaleSink(nullptr);
}

void CUserVideoWindowBase::StartZoom(int start) {
  if (start) EnableZoom(1, 0);
}

void CUserVideoWindowBase::SetRect(int left, int top, int right, int bottom) {
  m_Rect = CRect(left, top, right, bottom);
}

RECT* CUserVideoWindowBase::GetRect(RECT* rect) {
  if (rect) *rect = m_Rect;
  return rect;
}

void CUserVideoWindowBase::SetLiveView(IVideoWindowLiveView*) {}

void CUserVideoWindowBase::ClearVideoInfo() {}

void CUserVideoWindowBase::ShowAlarm(int) {}

void CUserVideoWindowBase::RefreshVideoInfo() {}

void CUserVideoWindowBase::BindParts(IThemeElement* root, int number) {
  m_pRoot = root;
  if (root) {
    m_pTitle = dynamic_cast<IThemeEleTextBlock*>(root->FindElement("Title"));
    m_pTitleBar = root->FindElement("VideoTitleBar");
    m_pInfoBarElement = root->FindElement("InfoBar");
    m_pToolBar = root->FindElement("VideoToolBar");
    m_pMid = dynamic_cast<IVideoWindowMid*>(root->FindElement("QxVideoWindowMid"));
    m_pInfoBar = dynamic_cast<IVideoWindowInfo*>(root->FindElement("InfoBar"));
  }
  m_nId = number;
  m_nIndex = number;
  HideOverlay();
}

void CUserVideoWindowBase::EvaluateBars(const CRect* rect) {
  if (rect && *rect == m_ArrangedRect) return;
  SetElementVisibility(m_pInfoBarElement, InfoBarRule(), 1);
  SetElementVisibility(m_pToolBar, ToolBarRule(), 1);
  if (m_bSingleWindow == 1 && m_pTitleInfo) m_pTitleInfo->Show(TitleInfoRule());
  if (rect) m_ArrangedRect = *rect;
  if (m_pRoot) m_pRoot->UpdateLayout();
}

IThemeElement* CUserVideoWindowBase::GetPictureElement() {
  return m_pMid ? m_pMid->GetThemeElement() : nullptr;
}

int CUserVideoWindowBase::HandleVideoWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VIDEO_WINDOW_INFO: {
      const char* text = reinterpret_cast<const char*>(lParam);
      if (m_bInfoBarEnable && m_pInfoBar) m_pInfoBar->SetInfo(text);
      if (m_pTitleInfo) m_pTitleInfo->SetText(text);
      return 0;
    }
    case WM_VIDEO_WINDOW_STATUS:
    case WM_NET_STREAM_NOTIFY: {
      if (message == WM_NET_STREAM_NOTIFY && wParam == ENetStreamNotify_VersionJson) {
        // 1 is the library's marker for "no text".
        SetTitleInfoExtra(lParam == 1 ? nullptr : reinterpret_cast<const char*>(lParam));
        if (m_pWindowMsg)
          m_pWindowMsg->OnVideoWindowMsg(WM_NET_STREAM_NOTIFY, m_nId, wParam, lParam);
        return 0;
      }
      if (message == WM_NET_STREAM_NOTIFY && wParam != ENetStreamNotify_Opened) return 0;
      const int* record =
          reinterpret_cast<const int*>(message == WM_VIDEO_WINDOW_STATUS ? wParam : lParam);
      // Sound behaviour: a status message without its record changes nothing.
      if (!record) return 0;
      SetVideoRatioDefault(record[NetStreamStatus::kRatioWidth],
                           record[NetStreamStatus::kRatioHeight]);
      if (m_pTitleInfo) m_pTitleInfo->SetFrameInfo(1, record);
      return 0;
    }
    case WM_KEYDOWN:
      return wParam == VK_ESCAPE ? 1 : 0;
    default:
      return 0;
  }
}

void CUserVideoWindowBase::PostCancelToAncestor(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COMMAND || wParam != IDCANCEL || !m_pRoot) return;
  int steps = 0;
  for (IThemeElement* e = m_pRoot->GetParentElement(); e && steps < 100000;
       e = e->GetParentElement(), ++steps) {
    CWnd* wnd = e->GetElementWnd();
    if (wnd && ::IsWindow(wnd->GetSafeHwnd())) {
      ::PostMessage(wnd->GetSafeHwnd(), message, wParam, lParam);
      return;
    }
  }
}
