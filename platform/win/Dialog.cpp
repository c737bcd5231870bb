// CDialog: modeless and modal dialogs without templates.
#include "platform/win/Wnd.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

namespace {
// The window property under which EndDialog leaves its result for windows without a CDialog.
constexpr LPCSTR kResultProp = "winplat.dialog.result";
}  // namespace

CDialog::CDialog()
    : m_lpszTemplateName(nullptr),
      m_nIDHelp(0),
      m_pParentWnd(nullptr),
      m_Template{},
      m_bHasTemplate(false),
      m_bEnded(false),
      m_nResult(-1) {}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
  m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = lpszTemplateName;
  m_pParentWnd = pParentWnd;
}

CDialog::~CDialog() = default;

// The common path of Create, CreateIndirect and DoModal. It clears the result of an earlier run
// first, so one object can be shown repeatedly.
BOOL CDialog::CreateDialogWindow(DWORD style, DWORD exStyle, const RECT& rect, HWND parent) {
  m_bEnded = false;
  m_nResult = -1;
  bool visible = (style & WS_VISIBLE) != 0;
  // Created hidden even when WS_VISIBLE is asked for, so that OnInitDialog can fill the dialog
  // before it first appears.
  if (!CreateEx(exStyle, "#32770", "", style & ~static_cast<DWORD>(WS_VISIBLE), rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, parent, nullptr)) {
    return FALSE;
  }
  // Kept in a local because the init handler may destroy the window, after which `m_hWnd` need not
  // name it.
  HWND hwnd = m_hWnd;
  SendMessage(WM_INITDIALOG, 0, 0);
  if (!::IsWindow(hwnd)) return FALSE;
  // A dialog ended during its init stays hidden, yet the call reports TRUE; DoModal then finds
  // `m_bEnded` set.
  if (visible && !m_bEnded) ShowWindow((style & WS_CHILD) ? SW_SHOW : SW_SHOWNORMAL);
  return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  // No template is loaded: the name is only remembered, and the window starts at 0 x 0 as a child
  // or popup, depending on whether there is a parent.
  DWORD style = m_pParentWnd ? (WS_CHILD | WS_VISIBLE) : (WS_POPUP | WS_VISIBLE);
  return CreateDialogWindow(style, 0, RECT{0, 0, 0, 0},
                            m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*) {
  if (!lpDialogTemplate) return FALSE;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  const DLGTEMPLATE& t = *lpDialogTemplate;
  // Template units are used as pixels: position (10, 20) with size 100 x 50 gives {10, 20, 110,
  // 70}.
  RECT rect{t.x, t.y, t.x + t.cx, t.y + t.cy};
  return CreateDialogWindow(t.style, t.dwExtendedStyle, rect,
                            m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*) {
  if (!lpDialogTemplate) return FALSE;
  m_Template = *lpDialogTemplate;
  m_bHasTemplate = true;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd) return -1;
  DLGTEMPLATE t = m_bHasTemplate
                      ? m_Template
                      : DLGTEMPLATE{WS_POPUP | WS_VISIBLE | DS_MODALFRAME, 0, 0, 0, 0, 0, 0};
  // A modal dialog cannot be a child, since its owner is disabled while it runs and a disabled
  // window's children get no input.
  DWORD style = (t.style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP;
  CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  HWND owner = parent ? ::GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
  // An owner that was already disabled, for instance by an outer modal dialog, must stay so
  // afterwards.
  bool enableOwner = owner && ::IsWindowEnabled(owner);
  if (enableOwner) ::EnableWindow(owner, FALSE);
  RECT rect{t.x, t.y, t.x + t.cx, t.y + t.cy};
  INT_PTR result = -1;
  if (CreateDialogWindow(style, t.dwExtendedStyle, rect, owner)) {
    HWND hwnd = m_hWnd;
    // Testing `m_bEnded` first skips the loop when OnInitDialog has already ended the dialog.
    bool ended =
        m_bEnded || winplat::RunModalLoop([this, hwnd] { return !::IsWindow(hwnd) || m_bEnded; });
    // The result counts only if EndDialog was called; a window destroyed in another way, or a loop
    // that stops early, gives -1.
    result = ended && ::IsWindow(hwnd) ? m_nResult : (m_bEnded ? m_nResult : -1);
    // The owner is enabled before the dialog goes away, because a disabled window cannot take over
    // the activation.
    if (enableOwner) ::EnableWindow(owner, TRUE);
    if (owner && (::GetActiveWindow() == hwnd || !::GetActiveWindow())) ::SetActiveWindow(owner);
    if (::IsWindow(hwnd)) {
      ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
      ::DestroyWindow(hwnd);
    }
  } else if (enableOwner) {
    ::EnableWindow(owner, TRUE);
  }
  return result;
}

// Does not destroy the window: the flag makes DoModal's loop stop, and DoModal destroys it. A
// modeless dialog is only hidden and remains for its owner to destroy.
void CDialog::EndDialog(int nResult) {
  m_nResult = nResult;
  m_bEnded = true;
  if (m_hWnd) ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // When the data exchange fails, the dialog stays open for the user to correct the input.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

// Skips UpdateData, so what was typed does not reach the members.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg || !m_hWnd) return FALSE;
  bool keyboard = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
  bool mouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
  // Only input messages can be dialog navigation; timers, paints and the rest go on to normal
  // dispatch.
  if (!keyboard && !mouse) return FALSE;
  return ::IsDialogMessage(m_hWnd, pMsg);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  if (!::IsWindow(hDlg)) return FALSE;
  ::SetProp(hDlg, kResultProp, reinterpret_cast<HANDLE>(nResult));
  ::ShowWindow(hDlg, SW_HIDE);
  return TRUE;
}
