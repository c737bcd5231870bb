#include "platform/shareddata/MessageWnd.h"

int IFMessageWndMsg::OnMessage(UINT, WPARAM, LPARAM) { return 1; }

void IFMessageWndMsg::OnTimer(UINT_PTR) {}

CFMessageWnd::CFMessageWnd() : m_Sink(nullptr) {}

CFMessageWnd::~CFMessageWnd() {
  m_Sink = nullptr;
  if (m_hWnd) DestroyWindow();
}

BOOL CFMessageWnd::Create(CWnd* parent, IFMessageWndMsg* sink) {
  if (m_hWnd) return FALSE;
  m_Sink = sink;
  const HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
  if (!CreateEx(0, AfxRegisterWndClass(0), "CFMessageWnd", WS_POPUP, 0, 0, 0, 0, owner, nullptr)) {
    m_Sink = nullptr;
    return FALSE;
  }
  return TRUE;
}

UINT_PTR CFMessageWnd::SetTimer(UINT_PTR id, UINT elapse) {
  if (!m_hWnd) return 0;
  return CWnd::SetTimer(id, elapse, nullptr);
}

LRESULT CFMessageWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_Sink && message == WM_TIMER) {
    m_Sink->OnTimer(static_cast<UINT_PTR>(wParam));
    return 0;
  }
  if (m_Sink && message >= WM_USER) return m_Sink->OnMessage(message, wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}
