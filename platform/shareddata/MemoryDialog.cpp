#include "platform/shareddata/MemoryDialog.h"

BEGIN_MESSAGE_MAP(CMemoryDialog, CDialog)
END_MESSAGE_MAP()

CMemoryDialog::CMemoryDialog(CWnd* parent) : m_Parent(parent), m_Styles(0) {}

CMemoryDialog::~CMemoryDialog() {}

void CMemoryDialog::AddStyles(DWORD styles) { m_Styles |= styles; }

BOOL CMemoryDialog::CreateMemoryDlg(CWnd* parent) {
  if (m_hWnd) return FALSE;
  CWnd* under = parent ? parent : m_Parent;
  if ((m_Styles & WS_CHILD) && !(under && under->GetSafeHwnd())) return FALSE;
  DLGTEMPLATE dialog = {};
  dialog.style = m_Styles;
  return CreateIndirect(&dialog, under) ? TRUE : FALSE;
}

LRESULT CMemoryDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CMemoryDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CMemoryDialog::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
