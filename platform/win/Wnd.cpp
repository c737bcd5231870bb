// CObject and run-time classes, CCmdTarget and message maps, CWnd and its window procedure.
#include "platform/win/Wnd.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/Kernel.h"
#include "platform/win/Paint.h"
#include "platform/win/detail/WindowState.h"

using winplat::detail::CurrentQueue;
using winplat::detail::FindLocked;
using winplat::detail::FindShared;
using winplat::detail::Guard;
using winplat::detail::Lock;
using winplat::detail::WindowData;

namespace {

// The object whose CreateEx is running on this thread. Being thread-local, it keeps windows
// created at the same time on two threads from picking up each other's object.
thread_local CWnd* t_Creating = nullptr;

// Temporary wrappers of windows that have died. Kept, not deleted, because a caller may still
// hold one from FromHandle (MFC frees them at idle time; a stale pointer then is the caller's
// fault, but here it stays a harmless object whose m_hWnd is null).
std::vector<CWnd*>& Graveyard() {
  // Allocated and never freed, so the list outlives static destruction. ForgetWndObjects adds to
  // it under the window lock.
  static std::vector<CWnd*>* g = new std::vector<CWnd*>;
  return *g;
}

// Both ways into an object's WindowProc, AfxWndProc and CallJoinedWnd, come through here. The
// message goes on the thread's stack for the length of the call, and Default reads it from there.
// A message sent from inside a handler is pushed on top and popped before the outer handler goes
// on, so the outer one finds its own message again.
LRESULT CallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  std::vector<MSG>& current = CurrentQueue()->current;
  current.push_back(MSG{hwnd, message, wParam, lParam, 0, {0, 0}});
  LRESULT result = wnd->WindowProc(message, wParam, lParam);
  current.pop_back();
  if (message == WM_NCDESTROY) {
    // A handler that did not call CWnd::OnNcDestroy leaves the window joined; let it go here,
    // so that nothing reaches the object after its last message.
    Guard g(Lock());
    if (WindowData* wd = FindLocked(hwnd)) {
      // The pointer is compared and not followed, because PostNcDestroy may have deleted the
      // object during the call above.
      if (wd->cwnd == wnd) wd->cwnd = nullptr;
    }
  }
  return result;
}

}  // namespace

namespace winplat::detail {

bool IsJoinedWndProc(WNDPROC proc) { return proc == &AfxWndProc; }

LRESULT CallJoinedWnd(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWndProc(wnd, hwnd, msg, wParam, lParam);
}

void SetCreatingWnd(CWnd* wnd) { t_Creating = wnd; }

// Reading the slot also empties it. CreateEx relies on this: if its object is still there after
// CreateWindowEx, nobody took it.
CWnd* TakeCreatingWnd() {
  CWnd* wnd = t_Creating;
  t_Creating = nullptr;
  return wnd;
}

// Joins the object to its new window and puts AfxWndProc in front of the class's procedure, which
// is kept in m_pfnSuper for DefWindowProc. Does nothing if the window is already gone.
void AttachCreatingWnd(CWnd* wnd, HWND hwnd) {
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return;
    wd->cwnd = wnd;
    wnd->m_hWnd = hwnd;
    wnd->m_pfnSuper = wd->proc;
    wd->proc = &AfxWndProc;
  }
  // Called after the lock is released, because an override may run arbitrary code, including calls
  // that send messages.
  wnd->PreSubclassWindow();
}

// Cuts both kinds of object loose from a window. The permanent one belongs to its creator, so just
// its handle is cleared; the temporary one was made by FromHandle and moves to the graveyard.
void ForgetWndObjects(CWnd* permanent, CWnd* temporary) {
  if (permanent) permanent->m_hWnd = nullptr;
  if (temporary) {
    temporary->m_hWnd = nullptr;
    Guard g(Lock());
    Graveyard().push_back(temporary);
  }
}

BOOL PreTranslateForThread(MSG* msg) {
  CWinThread* thread = AfxGetThread();
  // A thread without a CWinThread still gets the walk; the null stop window lets it run up to the
  // last parent.
  return thread ? thread->PreTranslateMessage(msg) : CWnd::WalkPreTranslateTree(nullptr, msg);
}

}  // namespace winplat::detail

// ---- run-time classes
// ----------------------------------------------------------------------------

CObject* CRuntimeClass::CreateObject() const {
  // A class without a factory, such as CObject below, yields null.
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Walks from this class to its bases and compares descriptor addresses, not names. A class counts
// as derived from itself, and a null base gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  if (!base) return FALSE;
  for (const CRuntimeClass* c = this; c;
       c = c->m_pfnGetBaseClass ? c->m_pfnGetBaseClass() : nullptr)
    if (c == base) return TRUE;
  return FALSE;
}

// The closing nulls mean no factory and no base class; the missing base is what ends the walk in
// IsDerivedFrom.
const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};
CRuntimeClass* CObject::GetThisClass() { return const_cast<CRuntimeClass*>(&classCObject); }
CObject::CObject() = default;
CObject::~CObject() = default;
CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }
BOOL CObject::IsKindOf(const CRuntimeClass* cls) const {
  // GetRuntimeClass is virtual, so the walk starts at the object's most derived class that
  // declares run-time information.
  return GetRuntimeClass()->IsDerivedFrom(cls);
}

// ---- CCmdTarget
// ----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// The root of the message maps. Its single entry has a null pfn, which ends the entry loops, and
// its null base getter ends the loops over maps.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Looks for a command handler from the most derived map towards the base, so a derived class's
// entry hides one in its base. The first match runs and the command counts as handled, whatever
// the handler returns.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      // An entry covers a range of ids: with nID 100 and nLastID 110, command 105 matches and 111
      // does not. A single command has both ends equal.
      if (e->nMessage == WM_COMMAND && e->nCode == static_cast<UINT>(nCode) && e->nID <= nID &&
          nID <= e->nLastID) {
        e->pfn(this, WM_COMMAND, nID, 0);
        return TRUE;
      }
    }
  }
  return FALSE;
}

// ---- CWnd: life
// ----------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd()
    : m_hWnd(nullptr),
      m_pfnSuper(nullptr),
      m_bTemporary(false),
      m_bContinueModal(false),
      m_nModalResult(-1) {}

// Wraps a handle this object does not own: the HWND_TOP family above, the desktop, and the
// wrappers FromHandle makes. m_bTemporary keeps the destructor from destroying the window behind
// it.
CWnd::CWnd(HWND special)
    : m_hWnd(special),
      m_pfnSuper(nullptr),
      m_bTemporary(true),
      m_bContinueModal(false),
      m_nModalResult(-1) {}

CWnd::~CWnd() {
  if (m_bTemporary || !m_hWnd) return;
  HWND h = m_hWnd;
  // The shared pointer keeps the window's record alive through DestroyWindow, so it can still be
  // examined afterwards.
  std::shared_ptr<WindowData> wd = FindShared(h);
  if (!wd) {
    m_hWnd = nullptr;
    return;
  }
  {
    Guard g(Lock());
    // The window may be joined to another object or to none by now; then it is not this object's
    // to destroy.
    if (wd->cwnd != this) {
      m_hWnd = nullptr;
      return;
    }
  }
  // The derived parts of the object are already gone, so virtual calls made while the window dies
  // land in CWnd's own versions. A derived class that wants its OnDestroy or PostNcDestroy to run
  // must destroy the window before its destructor ends.
  if (wd->queue->threadId == winplat::detail::CurrentThreadId()) ::DestroyWindow(h);
  // Whatever happened (another thread's window cannot be destroyed here), the window lets go of
  // this object and goes back to its own procedure.
  Guard g(Lock());
  if (wd->cwnd == this) {
    wd->cwnd = nullptr;
    if (wd->proc == &AfxWndProc) wd->proc = m_pfnSuper ? m_pfnSuper : &::DefWindowProc;
  }
  m_hWnd = nullptr;
}

// Returns the joined object if there is one, otherwise a temporary wrapper. The wrapper is stored
// with the window, so repeated calls give the same pointer until the window dies or an object is
// joined. Null for a null or dead handle.
CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (winplat::detail::IsDesktop(hwnd)) {
    // The desktop gets one wrapper for the whole process, made on first use and never freed.
    static CWnd* desktop = new CWnd(::GetDesktopWindow());
    return desktop;
  }
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return nullptr;
  if (wd->cwnd) return wd->cwnd;
  if (!wd->temp) wd->temp = new CWnd(hwnd);
  return wd->temp;
}

// Unlike FromHandle this makes no wrapper, so null also means a live window without a joined
// object. Message dispatch depends on that difference.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  return wd ? wd->cwnd.load() : nullptr;
}

// Joins this object to an existing window, one to one: it fails if either side is already taken.
// The window's procedure stays as it is; SubclassWindow is what puts AfxWndProc in front.
BOOL CWnd::Attach(HWND hwnd) {
  if (m_hWnd || !hwnd) return FALSE;
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd || wd->cwnd) return FALSE;
  wd->cwnd = this;
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (!h) return nullptr;
  {
    Guard g(Lock());
    if (WindowData* wd = FindLocked(h)) {
      if (wd->cwnd == this) {
        wd->cwnd = nullptr;
        // The old procedure is put back only while AfxWndProc is still in place. If someone has
        // since installed another procedure on top, that one stays.
        if (wd->proc == &AfxWndProc) wd->proc = m_pfnSuper ? m_pfnSuper : &::DefWindowProc;
      }
    }
  }
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    // The lock was released after Attach, so the window is looked up again; it may have died in
    // between.
    if (!wd) return FALSE;
    // Saved before it is replaced, because messages this object does not handle go on to this
    // procedure.
    m_pfnSuper = wd->proc;
    wd->proc = &AfxWndProc;
  }
  PreSubclassWindow();
  return TRUE;
}

HWND CWnd::UnsubclassWindow() {
  HWND h = Detach();
  // Detach leaves m_pfnSuper set, as it needs it to restore the window. Clearing it afterwards
  // makes the object ready for another window.
  m_pfnSuper = nullptr;
  return h;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // A child window has no menu, so its id travels in the HMENU argument. The rectangle becomes a
  // position and a size: {10, 20, 110, 70} gives 100 by 50 at (10, 20).
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  CRect(rect).Width(), CRect(rect).Height(),
                  pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
  // One object holds one window at a time; a second creation fails without touching the first.
  if (m_hWnd) return FALSE;
  // The initialiser follows the member order of CREATESTRUCT, where height comes before width and
  // y before x.
  CREATESTRUCT cs{
      lpParam, AfxGetInstanceHandle(),     nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
      x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
  // An override may change any field, so the creation below reads everything from cs and not from
  // the arguments. A refusal still calls PostNcDestroy, which gives an object that deletes itself
  // there its chance to do so.
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  winplat::detail::SetCreatingWnd(this);
  HWND hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                               static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                               cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // The window never came into being: this object heard nothing, so it is told here, as in MFC.
  if (winplat::detail::TakeCreatingWnd() == this) {
    PostNcDestroy();
    return FALSE;
  }
  // A null handle here means that the object was joined but the window did not survive its
  // creation. PostNcDestroy is not called again, and `this` may already be deleted, so no member
  // is touched.
  return hwnd ? TRUE : FALSE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  CRect(rect).Width(), CRect(rect).Height(),
                  pParentWnd ? pParentWnd->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // m_hWnd is not cleared here; OnNcDestroy does that through Detach when the window's last
  // message arrives.
  return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = "AfxWnd90s";
  return TRUE;
}

void CWnd::PreSubclassWindow() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::PostNcDestroy() {}
void CWnd::DoDataExchange(CDataExchange*) {}

// Runs DoDataExchange with the direction in m_bSaveAndValidate: TRUE reads the controls into the
// members, FALSE fills the controls. The exchange reports failure through m_bFailed.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}

// ---- CWnd: messages
// ------------------------------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  // The object can let go of the window while messages are still coming; they then get the default
  // treatment.
  if (!wnd) return ::DefWindowProc(hwnd, message, wParam, lParam);
  return CallWndProc(wnd, hwnd, message, wParam, lParam);
}

// The default procedure runs only for messages OnWndMsg leaves unhandled. A handler that wants it
// as well calls Default.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A subclassed or newly created window falls back to the procedure it had before AfxWndProc,
  // which keeps a control's own behaviour.
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Returns whether the message was handled and puts the answer in pResult. Commands and
// notifications have their own routes; for others the maps are searched from the derived class to
// the base.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    // A handled command always answers 1, since command handlers pass no result back through
    // OnCmdMsg.
    result = 1;
  } else if (message == WM_NOTIFY) {
    if (!OnNotify(wParam, lParam, &result)) return FALSE;
  } else {
    const AFX_MSGMAP_ENTRY* found = nullptr;
    // The inner break leaves one map only; testing found here stops a base class's entry from
    // replacing the derived one.
    for (const AFX_MSGMAP* map = GetMessageMap(); map && !found;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
      for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
        // Entries that carry a code or an id are for commands and the like, and are passed over
        // here.
        if (e->nMessage == message && e->nCode == 0 && e->nID == 0) {
          found = e;
          break;
        }
      }
    }
    if (!found) return FALSE;
    result = found->pfn(this, message, wParam, lParam);
  }
  if (pResult) *pResult = result;
  return TRUE;
}

// Splits wParam into id and code. A control reporting EN_CHANGE (0x0300) with id 100 sends
// 0x03000064, which gives id 100 and code 0x0300.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  if (!lParam) {
    if (nID == 0) return FALSE;
    // With no control window the command comes from a menu or an accelerator. An accelerator has 1
    // in the high word, which would miss an ON_COMMAND entry, so the code is replaced.
    nCode = CN_COMMAND;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) { return FALSE; }

LRESULT CWnd::Default() {
  std::vector<MSG>& current = CurrentQueue()->current;
  if (current.empty()) return 0;
  // Copied, because the procedure called next may send messages that grow the vector and move its
  // elements.
  MSG m = current.back();
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

// Runs until EndModalLoop is called or the window dies. The answer is -1 when the window is gone
// or the loop stopped for another reason.
int CWnd::RunModalLoop(DWORD) {
  m_bContinueModal = true;
  m_nModalResult = -1;
  HWND h = m_hWnd;
  // IsWindow is tested first and on a copy of the handle, so once the window is gone no member is
  // read; the object may have been deleted with it.
  bool ended = winplat::RunModalLoop([this, h] { return !::IsWindow(h) || !m_bContinueModal; });
  if (!::IsWindow(h)) return -1;
  return ended && !m_bContinueModal ? m_nModalResult : -1;
}

BOOL CWnd::ContinueModal() { return m_bContinueModal ? TRUE : FALSE; }

// Only records the result and clears the flag; the loop leaves when it next tests its condition,
// after the current handler has returned.
void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  m_bContinueModal = false;
}

// Offers the message to the target's object, then to each parent's, until one returns TRUE and so
// consumes it. Windows without a joined object are skipped.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  if (!pMsg) return FALSE;
  for (HWND hwnd = pMsg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    if (CWnd* wnd = FromHandlePermanent(hwnd)) {
      if (wnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    // Tested after the call, so the stop window itself still gets its turn.
    if (hwnd == hWndStop) break;
  }
  return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// ---- CWnd: default handlers
// ----------------------------------------------------------------------

void CWnd::OnPaint() { Default(); }
// These default handlers ignore their arguments and pass on the message as it arrived. An override
// that calls the base with changed arguments therefore does not change what the default procedure
// sees.
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }

// The end of the joined life. An override must call this to clear the thread's pointers and to
// reach PostNcDestroy.
void CWnd::OnNcDestroy() {
  CWinThread* thread = AfxGetThread();
  if (thread->m_pMainWnd == this) thread->m_pMainWnd = nullptr;
  if (thread->m_pActiveWnd == this) thread->m_pActiveWnd = nullptr;
  // The default procedure needs m_hWnd, so it runs before Detach clears it. PostNcDestroy comes
  // last because an override may delete the object.
  Default();
  Detach();
  PostNcDestroy();
}

void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnClose() { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnCancelMode() { Default(); }

// ---- CWnd: the tree, state and geometry
// ----------------------------------------------------------

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const {
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  // A window without an owner, such as a child, answers with its parent instead.
  return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(m_hWnd);
  // A window with a parent keeps its owner unchanged; owners are for top-level windows.
  if (!wd || wd->parent) return;
  WindowData* owner = pOwnerWnd ? FindLocked(pOwnerWnd->m_hWnd) : nullptr;
  // A child given as owner is replaced by its top-level window. A null or dead owner clears the
  // link.
  wd->owner = owner ? winplat::detail::TopLevelOf(owner) : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int nID) {
  return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

CWnd* CWnd::ChildWindowFromPoint(POINT point, UINT nFlags) const {
  return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
}

CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const {
  return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE));
}

namespace {
// Bits are removed before others are added, so a bit in both masks ends up set: 0x14 without 0x4
// and with 0x1 becomes 0x11. Returns FALSE, and changes nothing, when the style already has that
// value.
BOOL ModifyLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags) {
  DWORD style = static_cast<DWORD>(::GetWindowLongPtr(hwnd, index));
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(changed));
  // With flags, typically SWP_FRAMECHANGED, the window is told to apply the new style while its
  // place, size and order stay.
  if (flags)
    ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
  int length = ::GetWindowTextLength(m_hWnd);
  // One byte more than the text for the terminator, so an empty title still has a valid buffer.
  // The string is built from the number of characters actually copied.
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  int n = ::GetWindowText(m_hWnd, buffer.data(), length + 1);
  rString = CString(buffer.data(), n);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
BOOL CWnd::SetProp(LPCTSTR lpszName, HANDLE hData) { return ::SetProp(m_hWnd, lpszName, hData); }
HANDLE CWnd::GetProp(LPCTSTR lpszName) const { return ::GetProp(m_hWnd, lpszName); }
HANDLE CWnd::RemoveProp(LPCTSTR lpszName) { return ::RemoveProp(m_hWnd, lpszName); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  if (!lpRect) return;
  ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, CRect(lpRect).Width(), CRect(lpRect).Height(),
               bRepaint);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

// Centres over the alternate owner if given, else over the parent, else within the work area of
// the screen.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  RECT area;
  HWND parent = ::GetParent(m_hWnd);
  bool child = (GetStyle() & WS_CHILD) != 0;
  if (pAlternateOwner) parent = pAlternateOwner->m_hWnd;
  // A child is positioned in its parent's client coordinates, so the area must be the client
  // rectangle. A top-level window is positioned on the screen and uses the window rectangle.
  if (child && parent) {
    ::GetClientRect(parent, &area);
  } else if (parent) {
    ::GetWindowRect(parent, &area);
  } else {
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT mine;
  ::GetWindowRect(m_hWnd, &mine);
  int w = mine.right - mine.left, h = mine.bottom - mine.top;
  // In an area 1920 wide starting at 0, a window 640 wide goes to x = 640. Nothing is clamped: one
  // 2000 wide goes to -40.
  int x = area.left + (area.right - area.left - w) / 2;
  int y = area.top + (area.bottom - area.top - h) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

void CWnd::ClientToScreen(LPRECT lpRect) const {
  // A RECT is laid out as two points, top left and bottom right, so it is mapped as an array of
  // two.
  if (!lpRect) return;
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const {
  if (!lpRect) return;
  ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect),
                    2);
}

// ---- CWnd: painting, timers, input
// ---------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
// A null rectangle means the whole client area, here and in ValidateRect.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) {
  return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  HRGN rgn = prgnUpdate ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr;
  return ::RedrawWindow(m_hWnd, lpRectUpdate, rgn, flags);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                        void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
  // Without a callback the timer arrives as WM_TIMER, which a class receives through OnTimer.
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
// As with SetCapture and SetActiveWindow below, the result is the window that had the role before,
// or null, and it may be a temporary wrapper.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }

// ---- class names
// ---------------------------------------------------------------------------------

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  char name[128];
  // The name is built from all the arguments, so equal arguments share one class. With
  // 18-character pointers and an eight-digit style it takes 88 characters, which fits the buffer.
  snprintf(name, sizeof(name), "Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()),
           nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
           static_cast<void*>(hIcon));
  // A set keeps its elements in place when others are added, and this one is never freed, so
  // returned names stay valid until the process ends.
  static std::set<std::string>* names = new std::set<std::string>;
  // Held over both the insertion and the registration, so another thread cannot get the name
  // before its class exists.
  Guard g(Lock());
  auto inserted = names->insert(name);
  if (inserted.second) {
    // The class starts with DefWindowProc; AttachCreatingWnd puts AfxWndProc in front for windows
    // that are created through a CWnd.
    WNDCLASS wc{nClassStyle,
                &::DefWindowProc,
                0,
                0,
                AfxGetInstanceHandle(),
                hIcon,
                hCursor,
                hbrBackground,
                nullptr,
                inserted.first->c_str()};
    ::RegisterClass(&wc);
  }
  return inserted.first->c_str();
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
