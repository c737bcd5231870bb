// The MFC window classes of the stand-in: run-time classes, message maps, CWnd, CStatic,
// CDialog, CWinThread and CWinApp.
//
//   class CPicture : public CStatic {
//     DECLARE_DYNAMIC(CPicture)
//    protected:
//     afx_msg void OnPaint();
//     afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
//     afx_msg LRESULT OnZoom(WPARAM wParam, LPARAM lParam);
//     DECLARE_MESSAGE_MAP()
//   };
//
//   IMPLEMENT_DYNAMIC(CPicture, CStatic)
//   BEGIN_MESSAGE_MAP(CPicture, CStatic)     // unhandled messages go on to CStatic's map, then
//     ON_WM_PAINT()                          // CWnd's, then to DefWindowProc
//     ON_WM_LBUTTONDOWN()
//     ON_MESSAGE(4795, &CPicture::OnZoom)
//   END_MESSAGE_MAP()
//
//   CPicture picture;
//   picture.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 100, 100), parent, 10001);
//   picture.IsKindOf(RUNTIME_CLASS(CStatic));  // TRUE
//
// A handler has MFC's signature for its entry; a wrong one does not compile. Handlers may be
// members of the class or of any base. The message-map thunks are in winplat::detail.
//
// Who owns what: a CWnd is owned by whoever created it (a member, a stack object, or a heap
// object that deletes itself in PostNcDestroy); its window is destroyed with it. FromHandle
// answers the permanent CWnd of a window made by MFC, else a temporary wrapper that lives as long
// as the window: do not delete it. Everything here is for the thread that owns the window,
// except SendMessage and PostMessage, which any thread may call.
#pragma once

#include <type_traits>

#include "platform/win/CString.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Screens.h"
#include "platform/win/Timers.h"
#include "platform/win/WinUser.h"

#define afx_msg
#define PASCAL

class CDC;
class CFont;
class CRgn;
class CWnd;
class CObject;
class CCmdTarget;
class CDataExchange;
struct CCreateContext;

namespace winplat::detail {
void AttachCreatingWnd(CWnd* wnd, HWND hwnd);
void ForgetWndObjects(CWnd* permanent, CWnd* temporary);
WINPLAT_API CDC* DCFromHandle(HDC dc);
}  // namespace winplat::detail

// ---- run-time classes
// ----------------------------------------------------------------------------

// Run-time classes are reached through functions (GetThisClass), as MFC does in its DLL build:
// an executable may hold its own copy of a library's data symbol, so data addresses are not
// compared across libraries.
struct WINPLAT_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();        // null unless DECLARE_DYNCREATE
  CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject

  // A new object of the class (DECLARE_DYNCREATE), or null.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  static CRuntimeClass* GetThisClass();         \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, create)                          \
  const CRuntimeClass class_name::class##class_name = {                                       \
      #class_name, sizeof(class class_name), 0xFFFF, create, &base_class_name::GetThisClass}; \
  CRuntimeClass* class_name::GetThisClass() {                                                 \
    return const_cast<CRuntimeClass*>(&class_name::class##class_name);                        \
  }                                                                                           \
  CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, &class_name::CreateObject)

class WINPLAT_API CObject {
 public:
  virtual ~CObject();
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  virtual CRuntimeClass* GetRuntimeClass() const;
  // TRUE when the object's class is `cls` or derives from it.
  BOOL IsKindOf(const CRuntimeClass* cls) const;

  static const CRuntimeClass classCObject;
  static CRuntimeClass* GetThisClass();

 protected:
  CObject();
};

// ---- message maps
// --------------------------------------------------------------------------------

// One entry: a window message (nCode and nID 0), or WM_COMMAND with a notification code and a
// range of ids. The thunk unpacks the parameters and calls the handler.
typedef LRESULT (*AFX_MSG_THUNK)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam);
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  AFX_MSG_THUNK pfn;  // null ends the table
};
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define CN_COMMAND 0

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    typedef theClass ThisClass;                                                     \
    typedef baseClass TheBaseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// The same for a class template of one type parameter.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
  template <typename type_name>                                    \
  const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const {   \
    return GetThisMessageMap();                                    \
  }                                                                \
  template <typename type_name>                                    \
  const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap() {     \
    typedef theClass<type_name> ThisClass;                         \
    typedef baseClass TheBaseClass;                                \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// clang-format off
#define END_MESSAGE_MAP()                                                  \
      {0, 0, 0, 0, nullptr}};                                              \
    static_assert(sizeof(ThisClass) > 0, "the message map's class");       \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, \
                                          &_messageEntries[0]};            \
    return &messageMap;                                                    \
  }
// clang-format on

class WINPLAT_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget();
  ~CCmdTarget() override;
  // Calls the ON_COMMAND / ON_CONTROL entry for (nID, nCode) of the message maps, derived class
  // first. TRUE when one was found. pExtra and pHandlerInfo are not used.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// ---- CWnd
// ----------------------------------------------------------------------------------------

WINPLAT_API LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A window class name for CreateEx: the class is registered on first use with the class style,
// cursor, brush and icon given (AfxRegisterWndClass(0) has none of them: no CS_DBLCLKS, no
// background). The text stays valid for the life of the process.
WINPLAT_API LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                        HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

class WINPLAT_API CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  // Destroys the window if it is still alive (only its own thread can; from another thread the
  // window is let go of and destroyed by its thread later).
  ~CWnd() override;

  HWND m_hWnd;

  operator HWND() const { return m_hWnd; }  // NOLINT
  // Unlike MFC's, not for a null pointer (that is undefined behaviour, and the sanitizer build
  // stops on it): test the pointer first.
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The permanent CWnd of the window, else a temporary wrapper kept until the window dies; null
  // for a null or dead handle. The desktop window has a permanent wrapper.
  static CWnd* FromHandle(HWND hwnd);
  // The CWnd that created or attached the window, else null.
  static CWnd* FromHandlePermanent(HWND hwnd);
  // Joins a window made elsewhere to this object (its messages do not come here); FALSE when the
  // object has a window or the handle is dead or already joined.
  BOOL Attach(HWND hwnd);
  HWND Detach();
  // Attach, and route the window's messages through this object's WindowProc.
  BOOL SubclassWindow(HWND hwnd);
  HWND UnsubclassWindow();

  // CreateEx with WS_CHILD added and the parent's handle; a null class name is MFC's default
  // class ("AfxWnd90s", CS_DBLCLKS). FALSE when creation fails (PreCreateWindow refuses, WM_CREATE
  // answers -1, a bad parent).
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext* pContext = nullptr);
  // PreCreateWindow, then CreateWindowEx; PreSubclassWindow runs inside it, before WM_NCCREATE
  // and WM_CREATE reach the object.
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                        HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();

  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  // Called for queued messages before they are dispatched, from the target window up through its
  // parents (CWinThread::PreTranslateMessage); TRUE stops the message.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // OnWndMsg, else DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The window's original procedure (the class's), or ::DefWindowProc.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND goes to OnCommand; other messages to the first message-map entry for them,
  // derived class first. FALSE when nothing handled it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // After the last message (WM_NCDESTROY); a heap window may delete itself here.
  virtual void PostNcDestroy();
  virtual void DoDataExchange(CDataExchange* pDX);
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  // MFC's modal loop for this window: runs until EndModalLoop (winplat::RunModalLoop); returns
  // the result given to EndModalLoop, -1 when the loop could not end.
  virtual int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);
  // The default handling of the message being handled now.
  LRESULT Default();

  // Walks pMsg->hwnd and its parents up to hWndStop, calling each permanent CWnd's
  // PreTranslateMessage until one answers TRUE.
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // The tree.
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  void SetOwner(CWnd* pOwnerWnd);
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetTopWindow() const;
  BOOL IsChild(const CWnd* pWnd) const;
  CWnd* ChildWindowFromPoint(POINT point, UINT nFlags = CWP_ALL) const;
  static CWnd* WindowFromPoint(POINT point);
  static CWnd* GetDesktopWindow();

  // State.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // Removes, then adds; with SWP_* flags in nFlags also calls SetWindowPos with them. FALSE when
  // nothing changed.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  // WM_SETFONT / WM_GETFONT.
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  BOOL SetProp(LPCTSTR lpszName, HANDLE hData);
  HANDLE GetProp(LPCTSTR lpszName) const;
  HANDLE RemoveProp(LPCTSTR lpszName);

  // Geometry.
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  // pWndInsertAfter: a sibling, or &wndTop, &wndBottom, &wndTopMost, &wndNoTopMost; null for
  // HWND_TOP.
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, InsertAfterHandle(pWndInsertAfter), x, y, cx, cy, nFlags);
  }
  // Compared here, in the caller's own library, because the caller's &wndBottom may be its own
  // copy of the object (see CRuntimeClass).
  static HWND InsertAfterHandle(const CWnd* pWnd) {
    if (!pWnd || pWnd == &wndTop) return HWND_TOP;
    if (pWnd == &wndBottom) return HWND_BOTTOM;
    if (pWnd == &wndTopMost) return HWND_TOPMOST;
    if (pWnd == &wndNoTopMost) return HWND_NOTOPMOST;
    return pWnd->m_hWnd;
  }
  void BringWindowToTop();
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  // pwndTo null: the screen.
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;

  // Painting (Paint.h has the rules).
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  // A DC over the client area (ReleaseDC frees it); the CDC is a temporary wrapper.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);
  CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
  void EndPaint(LPPAINTSTRUCT lpPaint);

  // Timers (Timers.h).
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                    void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
  BOOL KillTimer(UINT_PTR nIDEvent);

  // Input (Input.h).
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();

  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

 protected:
  WNDPROC m_pfnSuper;  // the window's procedure before MFC took it

  // MFC's default handlers: each does the default handling of its message (Default()).
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  // Forgets the main window if it is this one, does the default handling, detaches the window
  // and calls PostNcDestroy.
  afx_msg void OnNcDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnMouseLeave();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnClose();
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
  afx_msg void OnCancelMode();

  DECLARE_MESSAGE_MAP()

 private:
  explicit CWnd(HWND special);
  friend void winplat::detail::AttachCreatingWnd(CWnd* wnd, HWND hwnd);
  friend void winplat::detail::ForgetWndObjects(CWnd* permanent, CWnd* temporary);
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);

  bool m_bTemporary;
  bool m_bContinueModal;
  int m_nModalResult;
};

// ---- message-map entries
// -------------------------------------------------------------------------

namespace winplat::detail {

template <class T>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
  using Class = C;
  using Function = F;
};

template <class Crack, auto Pmf>
LRESULT MsgThunk(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam) {
  using M = MemberOf<decltype(Pmf)>;
  static_assert(std::is_same<typename M::Function, typename Crack::Signature>::value,
                "the handler does not have MFC's signature for this message-map entry");
  return Crack::Call(static_cast<typename M::Class*>(target), Pmf, message, wParam, lParam);
}

inline CPoint PointOf(LPARAM lp) { return CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); }
inline CWnd* WndOf(WPARAM h) { return CWnd::FromHandle(reinterpret_cast<HWND>(h)); }
// A hit-test code is a signed 16-bit value (HTTRANSPARENT is -1).
inline UINT HitTestOf(LPARAM lp) {
  return static_cast<UINT>(static_cast<int>(static_cast<short>(LOWORD(lp))));
}

// Each cracker unpacks one kind of message for handlers of one MFC signature.

struct CrackVoid {
  using Signature = void();
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM, LPARAM) {
    (c->*p)();
    return 0;
  }
};

struct CrackTimer {
  using Signature = void(UINT_PTR);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM) {
    (c->*p)(static_cast<UINT_PTR>(wParam));
    return 0;
  }
};

struct CrackEraseBkgnd {
  using Signature = BOOL(CDC*);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM) {
    return (c->*p)(DCFromHandle(reinterpret_cast<HDC>(wParam)));
  }
};

struct CrackCreate {
  using Signature = int(LPCREATESTRUCT);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM, LPARAM lParam) {
    return (c->*p)(reinterpret_cast<LPCREATESTRUCT>(lParam));
  }
};

struct CrackSize {
  using Signature = void(UINT, int, int);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    (c->*p)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
};

struct CrackMove {
  using Signature = void(int, int);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM, LPARAM lParam) {
    (c->*p)(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return 0;
  }
};

struct CrackShowWindow {
  using Signature = void(BOOL, UINT);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    (c->*p)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
    return 0;
  }
};

struct CrackMouse {
  using Signature = void(UINT, CPoint);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    (c->*p)(static_cast<UINT>(wParam), PointOf(lParam));
    return 0;
  }
};

struct CrackWheel {
  using Signature = BOOL(UINT, short, CPoint);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    return (c->*p)(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
  }
};

struct CrackKey {
  using Signature = void(UINT, UINT, UINT);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    (c->*p)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
};

struct CrackSetCursor {
  using Signature = BOOL(CWnd*, UINT, UINT);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    return (c->*p)(WndOf(wParam), HitTestOf(lParam), HIWORD(lParam));
  }
};

struct CrackCaptureChanged {
  using Signature = void(CWnd*);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM, LPARAM lParam) {
    (c->*p)(WndOf(static_cast<WPARAM>(lParam)));
    return 0;
  }
};

struct CrackMouseActivate {
  using Signature = int(CWnd*, UINT, UINT);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    return (c->*p)(WndOf(wParam), HitTestOf(lParam), HIWORD(lParam));
  }
};

struct CrackFocus {
  using Signature = void(CWnd*);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM) {
    (c->*p)(WndOf(wParam));
    return 0;
  }
};

struct CrackEnable {
  using Signature = void(BOOL);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM) {
    (c->*p)(static_cast<BOOL>(wParam));
    return 0;
  }
};

struct CrackActivate {
  using Signature = void(UINT, CWnd*, BOOL);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    (c->*p)(LOWORD(wParam), WndOf(static_cast<WPARAM>(lParam)), HIWORD(wParam) != 0);
    return 0;
  }
};

struct CrackWindowPos {
  using Signature = void(WINDOWPOS*);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM, LPARAM lParam) {
    (c->*p)(reinterpret_cast<WINDOWPOS*>(lParam));
    return 0;
  }
};

struct CrackGetDlgCode {
  using Signature = UINT();
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM, LPARAM) {
    return static_cast<LRESULT>((c->*p)());
  }
};

struct CrackNcHitTest {
  using Signature = LRESULT(CPoint);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM, LPARAM lParam) {
    return (c->*p)(PointOf(lParam));
  }
};

struct CrackContextMenu {
  using Signature = void(CWnd*, CPoint);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    (c->*p)(WndOf(wParam), PointOf(lParam));
    return 0;
  }
};

struct CrackStyleChanged {
  using Signature = void(int, LPSTYLESTRUCT);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    (c->*p)(static_cast<int>(wParam), reinterpret_cast<LPSTYLESTRUCT>(lParam));
    return 0;
  }
};

struct CrackMessage {
  using Signature = LRESULT(WPARAM, LPARAM);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM lParam) {
    return (c->*p)(wParam, lParam);
  }
};

struct CrackCommandRange {
  using Signature = void(UINT);
  template <class C, class P>
  static LRESULT Call(C* c, P p, UINT, WPARAM wParam, LPARAM) {
    (c->*p)(static_cast<UINT>(wParam));
    return 0;
  }
};

}  // namespace winplat::detail

#define WINPLAT_ENTRY_(msg, crack, fn) \
  {msg, 0, 0, 0, &::winplat::detail::MsgThunk<::winplat::detail::crack, fn>},

#define ON_WM_PAINT() WINPLAT_ENTRY_(WM_PAINT, CrackVoid, &ThisClass::OnPaint)
#define ON_WM_TIMER() WINPLAT_ENTRY_(WM_TIMER, CrackTimer, &ThisClass::OnTimer)
#define ON_WM_ERASEBKGND() WINPLAT_ENTRY_(WM_ERASEBKGND, CrackEraseBkgnd, &ThisClass::OnEraseBkgnd)
#define ON_WM_CREATE() WINPLAT_ENTRY_(WM_CREATE, CrackCreate, &ThisClass::OnCreate)
#define ON_WM_DESTROY() WINPLAT_ENTRY_(WM_DESTROY, CrackVoid, &ThisClass::OnDestroy)
#define ON_WM_NCDESTROY() WINPLAT_ENTRY_(WM_NCDESTROY, CrackVoid, &ThisClass::OnNcDestroy)
#define ON_WM_SIZE() WINPLAT_ENTRY_(WM_SIZE, CrackSize, &ThisClass::OnSize)
#define ON_WM_MOVE() WINPLAT_ENTRY_(WM_MOVE, CrackMove, &ThisClass::OnMove)
#define ON_WM_SHOWWINDOW() WINPLAT_ENTRY_(WM_SHOWWINDOW, CrackShowWindow, &ThisClass::OnShowWindow)
#define ON_WM_LBUTTONDOWN() WINPLAT_ENTRY_(WM_LBUTTONDOWN, CrackMouse, &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() WINPLAT_ENTRY_(WM_LBUTTONUP, CrackMouse, &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
  WINPLAT_ENTRY_(WM_LBUTTONDBLCLK, CrackMouse, &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() WINPLAT_ENTRY_(WM_RBUTTONDOWN, CrackMouse, &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() WINPLAT_ENTRY_(WM_RBUTTONUP, CrackMouse, &ThisClass::OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() \
  WINPLAT_ENTRY_(WM_RBUTTONDBLCLK, CrackMouse, &ThisClass::OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() WINPLAT_ENTRY_(WM_MBUTTONDOWN, CrackMouse, &ThisClass::OnMButtonDown)
#define ON_WM_MBUTTONUP() WINPLAT_ENTRY_(WM_MBUTTONUP, CrackMouse, &ThisClass::OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() \
  WINPLAT_ENTRY_(WM_MBUTTONDBLCLK, CrackMouse, &ThisClass::OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() WINPLAT_ENTRY_(WM_MOUSEMOVE, CrackMouse, &ThisClass::OnMouseMove)
#define ON_WM_MOUSEWHEEL() WINPLAT_ENTRY_(WM_MOUSEWHEEL, CrackWheel, &ThisClass::OnMouseWheel)
#define ON_WM_MOUSELEAVE() WINPLAT_ENTRY_(WM_MOUSELEAVE, CrackVoid, &ThisClass::OnMouseLeave)
#define ON_WM_KEYDOWN() WINPLAT_ENTRY_(WM_KEYDOWN, CrackKey, &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() WINPLAT_ENTRY_(WM_KEYUP, CrackKey, &ThisClass::OnKeyUp)
#define ON_WM_CHAR() WINPLAT_ENTRY_(WM_CHAR, CrackKey, &ThisClass::OnChar)
#define ON_WM_SYSKEYDOWN() WINPLAT_ENTRY_(WM_SYSKEYDOWN, CrackKey, &ThisClass::OnSysKeyDown)
#define ON_WM_SYSKEYUP() WINPLAT_ENTRY_(WM_SYSKEYUP, CrackKey, &ThisClass::OnSysKeyUp)
#define ON_WM_SETCURSOR() WINPLAT_ENTRY_(WM_SETCURSOR, CrackSetCursor, &ThisClass::OnSetCursor)
#define ON_WM_CAPTURECHANGED() \
  WINPLAT_ENTRY_(WM_CAPTURECHANGED, CrackCaptureChanged, &ThisClass::OnCaptureChanged)
#define ON_WM_CLOSE() WINPLAT_ENTRY_(WM_CLOSE, CrackVoid, &ThisClass::OnClose)
#define ON_WM_MOUSEACTIVATE() \
  WINPLAT_ENTRY_(WM_MOUSEACTIVATE, CrackMouseActivate, &ThisClass::OnMouseActivate)
#define ON_WM_SETFOCUS() WINPLAT_ENTRY_(WM_SETFOCUS, CrackFocus, &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() WINPLAT_ENTRY_(WM_KILLFOCUS, CrackFocus, &ThisClass::OnKillFocus)
#define ON_WM_ENABLE() WINPLAT_ENTRY_(WM_ENABLE, CrackEnable, &ThisClass::OnEnable)
#define ON_WM_ACTIVATE() WINPLAT_ENTRY_(WM_ACTIVATE, CrackActivate, &ThisClass::OnActivate)
#define ON_WM_WINDOWPOSCHANGING() \
  WINPLAT_ENTRY_(WM_WINDOWPOSCHANGING, CrackWindowPos, &ThisClass::OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() \
  WINPLAT_ENTRY_(WM_WINDOWPOSCHANGED, CrackWindowPos, &ThisClass::OnWindowPosChanged)
#define ON_WM_GETDLGCODE() WINPLAT_ENTRY_(WM_GETDLGCODE, CrackGetDlgCode, &ThisClass::OnGetDlgCode)
#define ON_WM_NCHITTEST() WINPLAT_ENTRY_(WM_NCHITTEST, CrackNcHitTest, &ThisClass::OnNcHitTest)
#define ON_WM_CONTEXTMENU() \
  WINPLAT_ENTRY_(WM_CONTEXTMENU, CrackContextMenu, &ThisClass::OnContextMenu)
#define ON_WM_STYLECHANGED() \
  WINPLAT_ENTRY_(WM_STYLECHANGED, CrackStyleChanged, &ThisClass::OnStyleChanged)
#define ON_WM_CANCELMODE() WINPLAT_ENTRY_(WM_CANCELMODE, CrackVoid, &ThisClass::OnCancelMode)
// LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) WINPLAT_ENTRY_(message, CrackMessage, memberFxn)
// void memberFxn(): WM_COMMAND from a menu, an accelerator or a control's BN_CLICKED (code 0).
#define ON_COMMAND(id, memberFxn)                                        \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(id), \
   &::winplat::detail::MsgThunk<::winplat::detail::CrackVoid, memberFxn>},
// void memberFxn(UINT id).
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                              \
  {WM_COMMAND, CN_COMMAND, static_cast<UINT>(id), static_cast<UINT>(idLast), \
   &::winplat::detail::MsgThunk<::winplat::detail::CrackCommandRange, memberFxn>},
// void memberFxn(): WM_COMMAND with notification code `code` from control `id`.
#define ON_CONTROL(code, id, memberFxn)                                               \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
   &::winplat::detail::MsgThunk<::winplat::detail::CrackVoid, memberFxn>},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// ---- CStatic
// -------------------------------------------------------------------------------------

class WINPLAT_API CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic();
  ~CStatic() override;
  // A child of class "STATIC". Without SS_NOTIFY the mouse passes through it.
  virtual BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                      UINT nID = 0xffff);
  // STM_SETIMAGE / STM_GETIMAGE; each returns the previous image of its kind.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HCURSOR SetCursor(HCURSOR hCursor);
  HCURSOR GetCursor();
};

// ---- CDialog
// -------------------------------------------------------------------------------------

class WINPLAT_API CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  void Fail() { m_bFailed = TRUE; }
  BOOL m_bFailed = FALSE;
};

// Dialogs have no templates here: Create makes an empty dialog window (class "#32770") whatever
// the template id; CreateIndirect and InitModalIndirect take the style, extended style and
// rectangle (in pixels) from a DLGTEMPLATE header.
class WINPLAT_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless. With a parent: WS_CHILD | WS_VISIBLE at (0, 0, 0, 0); without: WS_POPUP |
  // WS_VISIBLE. WM_INITDIALOG (OnInitDialog) comes before the dialog is shown.
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                              void* lpDialogInit = nullptr);
  // The template DoModal will use.
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                         void* lpDialogInit = nullptr);
  // Makes a popup dialog owned by the parent's top-level window (or the main window), disables
  // the owner, runs a nested message loop (winplat::RunModalLoop) until EndDialog, then enables
  // the owner again and destroys the dialog. Returns the EndDialog result, or -1 when the dialog
  // could not be made or nothing was left that could end the loop.
  virtual INT_PTR DoModal();
  // Records the result and hides the dialog; a modal loop then ends.
  void EndDialog(int nResult);

  // The WM_INITDIALOG handler: UpdateData(FALSE), then TRUE.
  virtual BOOL OnInitDialog();
  // IDOK: UpdateData(TRUE), then EndDialog(IDOK). IDCANCEL: EndDialog(IDCANCEL).
  virtual void OnOK();
  virtual void OnCancel();
  // Keyboard and mouse messages for the dialog or its descendants go through IsDialogMessage:
  // Esc becomes WM_COMMAND IDCANCEL, Enter WM_COMMAND IDOK.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

  LPCTSTR m_lpszTemplateName;
  UINT m_nIDHelp;
  CWnd* m_pParentWnd;

  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreateDialogWindow(DWORD style, DWORD exStyle, const RECT& rect, HWND parent);

  DLGTEMPLATE m_Template;
  bool m_bHasTemplate;
  bool m_bEnded;
  INT_PTR m_nResult;
};

// Win32's EndDialog: hides the dialog; the result is what CDialog::DoModal returns for a CDialog.
WINPLAT_API BOOL EndDialog(HWND hDlg, INT_PTR nResult);

// ---- threads and the application
// -----------------------------------------------------------------

class WINPLAT_API CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  ~CWinThread() override;

  CWnd* m_pMainWnd;  // null until set; cleared when that window is destroyed
  CWnd* m_pActiveWnd;
  BOOL m_bAutoDelete;
  DWORD m_nThreadID;

  // m_pActiveWnd if set, else m_pMainWnd.
  virtual CWnd* GetMainWnd();
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // The message loop: PumpMessage until WM_QUIT; returns ExitInstance().
  virtual int Run();
  // MFC's walk: CWnd::WalkPreTranslateTree from the message's window up to the main window; then
  // the main window's PreTranslateMessage for messages of other top-level windows.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // GetMessage, PreTranslateMessage, TranslateMessage, DispatchMessage. FALSE on WM_QUIT.
  virtual BOOL PumpMessage();
  virtual BOOL OnIdle(LONG lCount);
};

class WINPLAT_API CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // The application object of the process (AfxGetApp); the constructing thread's thread object.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCTSTR m_pszAppName;
  HINSTANCE m_hInstance;

  // Standard cursors and icons only (there are no resources).
  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
  HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
};

// The calling thread's thread object: the application's on its thread, else one the stand-in
// makes for the thread on first use (deleted when the thread ends). Never null.
WINPLAT_API CWinThread* AfxGetThread();
// The application object: the CWinApp the host constructed, else one the stand-in makes on the
// first thread that asks.
WINPLAT_API CWinApp* AfxGetApp();
// AfxGetThread()->GetMainWnd().
WINPLAT_API CWnd* AfxGetMainWnd();
WINPLAT_API HINSTANCE AfxGetInstanceHandle();
WINPLAT_API BOOL AfxPumpMessage();
