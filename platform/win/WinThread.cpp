// CWinThread and CWinApp: the thread objects, MFC's message pump and PreTranslateMessage walk.
#include <memory>

#include "platform/win/WindowTestHooks.h"
#include "platform/win/Wnd.h"
#include "platform/win/detail/WindowState.h"

namespace {

struct AppState {
  // Guards app: the application object is made, replaced and read from any thread.
  std::mutex lock;
  CWinApp* app = nullptr;
};

AppState& A() {
  static AppState* s = new AppState;
  return *s;
}

// The thread object of a thread that has none of its own; deleted when the thread ends.
thread_local std::unique_ptr<CWinThread> t_Default;
thread_local CWinThread* t_Current = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinThread::CWinThread()
    : m_pMainWnd(nullptr),
      m_pActiveWnd(nullptr),
      m_bAutoDelete(TRUE),
      m_nThreadID(winplat::detail::CurrentThreadId()) {}

CWinThread::~CWinThread() {
  if (t_Current == this) t_Current = nullptr;
}

CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }
BOOL CWinThread::OnIdle(LONG) { return FALSE; }

int CWinThread::Run() {
  while (PumpMessage()) {
  }
  return ExitInstance();
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg || !pMsg->hwnd) return FALSE;
  CWnd* mainWnd = GetMainWnd();
  if (CWnd::WalkPreTranslateTree(mainWnd ? mainWnd->m_hWnd : nullptr, pMsg)) return TRUE;
  if (mainWnd && ::IsWindow(mainWnd->m_hWnd) && ::IsWindow(pMsg->hwnd)) {
    CWnd* wnd = CWnd::FromHandle(pMsg->hwnd);
    if (wnd && wnd->GetTopLevelParent() != mainWnd) return mainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL CWinThread::PumpMessage() {
  MSG msg;
  if (!::GetMessage(&msg, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return TRUE;
}

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName), m_hInstance(nullptr) {
  std::lock_guard<std::mutex> hold(A().lock);
  A().app = this;
  t_Current = this;
}

CWinApp::~CWinApp() {
  std::lock_guard<std::mutex> hold(A().lock);
  if (A().app == this) A().app = nullptr;
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const {
  return ::LoadCursor(nullptr, lpszCursorName);
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const {
  return ::LoadCursor(nullptr, lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  return ::LoadCursor(nullptr, MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const {
  return ::LoadIcon(nullptr, lpszIconName);
}

CWinApp* AfxGetApp() {
  {
    std::lock_guard<std::mutex> hold(A().lock);
    if (A().app) return A().app;
  }
  // Made on the thread that first asks, which becomes its thread; never deleted. Its
  // constructor registers it as the application.
  static CWinApp* fallback = new CWinApp("winplat");
  std::lock_guard<std::mutex> hold(A().lock);
  if (!A().app) A().app = fallback;
  return A().app;
}

CWinThread* AfxGetThread() {
  if (t_Current) return t_Current;
  CWinApp* app = AfxGetApp();
  if (app->m_nThreadID == winplat::detail::CurrentThreadId()) return app;
  if (!t_Default) t_Default = std::make_unique<CWinThread>();
  return t_Default.get();
}

CWnd* AfxGetMainWnd() {
  CWinThread* thread = AfxGetThread();
  return thread ? thread->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() { return nullptr; }

BOOL AfxPumpMessage() { return AfxGetThread()->PumpMessage(); }

namespace winplat::test {

void SetMainWnd(CWnd* wnd) { AfxGetThread()->m_pMainWnd = wnd; }

}  // namespace winplat::test
