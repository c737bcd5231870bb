// CStatic: MFC's wrapper of the built-in "STATIC" class.
#include "platform/win/Wnd.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

CStatic::CStatic() = default;
CStatic::~CStatic() = default;

// The window class is fixed to STATIC; the rest goes to CWnd::Create unchanged.
BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     UINT nID) {
  return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// Returns the icon the control showed before, as STM_SETIMAGE does.
HICON CStatic::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(
      SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}

// Asks the control itself; no copy of the handle is kept here.
HICON CStatic::GetIcon() const {
  return reinterpret_cast<HICON>(SendMessage(STM_GETIMAGE, IMAGE_ICON, 0));
}

// IMAGE_CURSOR tells the control which kind of handle it receives.
HCURSOR CStatic::SetCursor(HCURSOR hCursor) {
  return reinterpret_cast<HCURSOR>(
      SendMessage(STM_SETIMAGE, IMAGE_CURSOR, reinterpret_cast<LPARAM>(hCursor)));
}

HCURSOR CStatic::GetCursor() {
  return reinterpret_cast<HCURSOR>(SendMessage(STM_GETIMAGE, IMAGE_CURSOR, 0));
}
