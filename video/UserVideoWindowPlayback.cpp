/*
 * Runs one playback window as a themed control that is also a child window of its own.
 * CreateVideoControl loads the control's resource file and applies the INI switches; CreateElement
 * makes the window and binds the named parts. Tool-bar events arrive in OnEvent, which handles
 * zoom itself and passes other names on. Methods that touch the window test m_hWnd first, so they
 * tolerate a call before it exists.
 */
#include "video/UserVideoWindowPlayback.h"

#include "binding/ElementHelpers.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/theme/ThemeDrawingContext.h"
#include "video/IVideoBixEx.h"
#include "video/IVideoWindowMid.h"
#include "video/ThemeEventVideoWindowToolBar.h"

namespace {

constexpr const char* kMosaicsButton = "VideoToolBar_Mosaics";
constexpr const char* kZoomButton = "VideoToolBar_Zoom";

}  // namespace

CUserVideoWindowPlayback::CUserVideoWindowPlayback() = default;

CUserVideoWindowPlayback::~CUserVideoWindowPlayback() {
  // Must happen here: once the base destructors run, messages sent during destruction no longer
  // reach this class's WindowProc.
  if (m_hWnd) CMemoryDialog::DestroyWindow();
}

int CUserVideoWindowPlayback::CreateVideoControl(IThemeElement* parent, CString name) {
  CString file;
  file.Format("UserControl_%s.xaml", name.GetString());
  // Any result but 1 counts as failure, and the buttons are then left alone.
  if (CreateFromResource(parent, file) != 1) return 0;
  CDataEnvironment* env = CDataEnvironment::GetData();
  SetVisibilityByName(this, kMosaicsButton, env->GetIniData("LiveView", kMosaicsButton, 1) != 0, 1);
  SetVisibilityByName(this, kZoomButton, env->GetIniData("LiveView", kZoomButton, 1) != 0, 1);
  return 1;
}

void CUserVideoWindowPlayback::SetVideoOpened(int opened) {
  CWnd* host = GetHostWnd();
  if (host && host->GetSafeHwnd()) host->ShowWindow(opened == 0 ? SW_HIDE : SW_SHOW);
  SetElementEnabledByName(this, "VideoToolBar", opened == 0 ? 0 : 1);
  // The base stores the flag that IsVideoOpened returns.
  CVideoWindowBase::SetVideoOpened(opened);
}

CWnd* CUserVideoWindowPlayback::GetWnd() { return this; }

IThemeElement* CUserVideoWindowPlayback::GetThemeElement() { return this; }

void CUserVideoWindowPlayback::DrawElement(CDC* dc) {
  if (!dc || !m_hWnd) return;
  CThemeDrawingContext context(dc);
  Render(&context);
}

LRESULT CUserVideoWindowPlayback::SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::SendMessage(m_hWnd, message, wParam, lParam) : 0;
}

void CUserVideoWindowPlayback::SetShownOnPage(int shown) {
  if (m_pScaleSink) m_pScaleSink->SetShownOnPage(m_nId, shown);
}

int CUserVideoWindowPlayback::CreateElement(IThemeElement* parent) {
  // The parent link is set before GetParentWnd is asked for the window to create under.
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  // A repeated call keeps the existing window but still rebinds the parts below.
  if (!m_hWnd) {
    AddStyles(WS_CHILD | WS_VISIBLE);
    AddStyles(WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (!CreateMemoryDlg(GetParentWnd())) return -1;
  }
  CThemeControlUserBase::CreateElement(parent);
  m_pTitleInfo = dynamic_cast<IUserVideoTitleInfo*>(FindElement("UserVideoTitleInfo"));
  BindParts(this, -1);
  return 1;
}

void CUserVideoWindowPlayback::Arrange(CRect rect) {
  // While suspended the rectangle is dropped, not remembered, so a later Arrange has to supply it
  // again.
  if (m_bSuspendArrange) return;
  SetLayoutRect(rect);
  CThemeControlBase::Arrange(rect);
  EvaluateBars(&rect);
}

void CUserVideoWindowPlayback::SetVisibility(VisibilityType visibility) {
  if (m_hWnd) ShowWindow(visibility == Visibility_Visible ? SW_SHOW : SW_HIDE);
}

int CUserVideoWindowPlayback::OnEvent(IThemeEvent* event) {
  CThemeControlBase::OnEvent(event);
  if (!event) return 0;
  CString name = event->GetName();
  if (name.IsEmpty()) return 0;
  if (name == kZoomButton) {
    StartZoom(1);
  } else {
    // The event lives on the stack, so handlers can use it only during FireEvent.
    CThemeEventVideoWindowToolBar toolBar(this, name, event->GetSender(), 0);
    FireEvent(&toolBar);
  }
  return 0;
}

LRESULT CUserVideoWindowPlayback::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A message consumed here ends with 1 and reaches neither the ancestor nor the dialog.
  if (HandleVideoWindowMessage(message, wParam, lParam)) return 1;
  PostCancelToAncestor(message, wParam, lParam);
  return CMemoryDialog::WindowProc(message, wParam, lParam);
}
