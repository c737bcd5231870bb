#include "video/VideoWindowInfo.h"

#include "binding/ThemeEventMouse.h"
#include "platform/theme/ThemeBrushSolidColor.h"

namespace {

constexpr DWORD kStripStyles = WS_CHILD | WS_VISIBLE | SS_NOTIFY;

// The colour of a solid-colour brush; false for no brush or another kind.
bool SolidColourOf(IThemeBrush* brush, COLORREF* colour) {
  auto* solid = brush ? dynamic_cast<CThemeBrushSolidColor*>(brush) : nullptr;
  if (!solid) return false;
  *colour = solid->GetColor();
  return true;
}

}  // namespace

CVideoWindowInfo::CVideoWindowInfo() { CThemeElementBase::SetElementWnd(this); }

CVideoWindowInfo::~CVideoWindowInfo() {
  // Destroyed here, while the overlay's window procedure still stands.
  if (m_hWnd) DestroyWindow();
}

void CVideoWindowInfo::Show() { ShowInfo(); }

void CVideoWindowInfo::Hide() { HideInfo(); }

void CVideoWindowInfo::SetInfo(const char* text) { SetInfoText(text); }

void CVideoWindowInfo::SetJsonInfo(const char*) {}

void CVideoWindowInfo::SetInfoOption(int, int) {}

int CVideoWindowInfo::CreateElement(IThemeElement* parent) {
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  if (!m_hWnd) {
    CWnd* parentWnd = GetParentWnd();
    // A child window needs a parent: without one the element is refused rather than left
    // without its strip.
    if (!parentWnd || !parentWnd->GetSafeHwnd()) return -1;
    if (!Create("", kStripStyles, CRect(0, 0, 10, 10), parentWnd, IDC_VIDEO_WINDOW_INFO)) return -1;
  }
  CThemeControlContentBase::CreateElement(parent);
  COLORREF colour = 0;
  if (SolidColourOf(m_Background, &colour)) SetBkColor(colour);
  if (SolidColourOf(m_BorderBrush, &colour)) SetBorderColor(colour);
  if (SolidColourOf(m_LabelBrush, &colour)) SetLabelColor(colour);
  if (SolidColourOf(m_Foreground, &colour)) SetValueColor(colour);
  return 1;
}

void CVideoWindowInfo::Arrange(CRect rect) {
  SetLayoutRect(rect);
  if (m_hWnd) MoveWindow(&rect, TRUE);
  CThemeControlBase::Arrange(rect);
}

void CVideoWindowInfo::SetVisibility(VisibilityType visibility) {
  CThemeElementBase::SetVisibility(visibility);
  if (m_hWnd) ShowWindow(visibility == Visibility_Visible ? SW_SHOW : SW_HIDE);
}

int CVideoWindowInfo::FireMouseEvent(int code) {
  // A handler may let the overlay go (a view rebuilding its windows from its context menu):
  // the overlay holds itself for the delivery, and when that was the last reference it is
  // deleted here and the message ends.
  AddRef();
  CThemeEventMouse event(code, 0, 0, nullptr);
  CThemeElementBase::FireEvent(&event);
  const bool last = GetRefCount() == 1;
  Release();
  return last ? 0 : 1;
}

LRESULT CVideoWindowInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  int code = 0;
  switch (message) {
    case WM_LBUTTONDBLCLK:
      code = EThemeEventMouse_LButtonDblClk;
      break;
    case WM_LBUTTONDOWN:
      code = EThemeEventMouse_LButtonDown;
      break;
    case WM_RBUTTONDOWN:
      code = EThemeEventMouse_RButtonDown;
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) return 1;
      break;
    default:
      break;
  }
  if (code && !FireMouseEvent(code)) return 0;
  return CWVideoInfoExCtrl::WindowProc(message, wParam, lParam);
}
