#include "liveview/DlgUserWindowWallLiveView.h"

#include "binding/ElementHelpers.h"
#include "binding/ThemeEvent.h"
#include "wall/IUserWindowWallScreen.h"

namespace {
// The layout buttons above the wall's window count are collapsed up to this one.
constexpr int kLastLayoutButton = 127;
}  // namespace

CDlgUserWindowWallLiveView::CDlgUserWindowWallLiveView() = default;

CDlgUserWindowWallLiveView::~CDlgUserWindowWallLiveView() = default;

void CDlgUserWindowWallLiveView::Show(RECT rect, int) {
  SetWindowStartupLocation(WindowStartupLocation_Manual);
  IThemeWindow::SetConfigSource("DlgUserWindowWallLiveView.xaml");
  SetOwner(CWnd::FromHandle(::GetDesktopWindow()));
  m_rcScreen = rect;
  CThemeWindowBase::Show();
}

IUserWindowWallScreen* CDlgUserWindowWallLiveView::GetWindowWall() { return m_pWall; }

void CDlgUserWindowWallLiveView::UpdateToolBar() {
  if (!m_pWall) return;
  const int count = m_pWall->GetVideoCount();
  for (int n = count + 1; n <= kLastLayoutButton; ++n) {
    CString name;
    name.Format("Layout_%d", n);
    SetVisibilityByName(this, name, 0, 1);
  }
  CString layout;
  m_pWall->GetLayoutName(&layout);
  SetCheckByName(this, layout, 1);
  SetVisibilityByName(this, "ToolBar", 1, 1);
  UpdateLayout();
}

void CDlgUserWindowWallLiveView::SetDisable(int flag) {
  if (m_hWnd) EnableWindow(flag == 0);
}

int CDlgUserWindowWallLiveView::CreateElement(IThemeElement* parent) {
  const int result = CThemeWindowBase::CreateElement(parent);
  SetVisibilityByName(this, "ToolBar", 0, 1);
  SetVisibilityByName(this, "Close", 0, 1);
  SetVisibilityByName(this, "Minimize", 0, 1);
  m_pWall = dynamic_cast<IUserWindowWallScreen*>(FindElement("UserWindowWallLiveView"));
  SetLeft(m_rcScreen.left);
  SetTop(m_rcScreen.top);
  SetWidth(m_rcScreen.Width());
  SetHeight(m_rcScreen.Height());
  UpdateLayout();
  return result;
}

int CDlgUserWindowWallLiveView::DestroyElement() {
  CThemeWindowBase::DestroyElement();
  m_pWall = nullptr;
  return 1;
}

int CDlgUserWindowWallLiveView::OnEvent(IThemeEvent* event) {
  if (!event) return 1;
  const CString name = event->GetName();
  if (name == "Close") {
    // Hides the window (OnClosing); the window base's own close is not reached.
    Close();
    return 1;
  }
  CThemeWindowBase::OnEvent(event);
  if (!m_pWall) return 1;
  if (name == "Button") {
    m_pWall->Arrange(0);
  } else if (name.Find("Layout") != -1) {
    m_pWall->SetLayout(name);
  } else if (name == "VideoPagePre") {
    m_pWall->PrevPage();
  } else if (name == "VideoPageNext") {
    m_pWall->NextPage();
  }
  return 1;
}

int CDlgUserWindowWallLiveView::OnClosing() {
  // The view and the live-view controller keep using the wall, its windows and the stream
  // windows under them: closing only hides the window, which the view destroys itself.
  Hide();
  return 1;
}
