/*
 * Makes one object both the wall's window and a theme element, so calls from the element tree lead
 * straight into the wall's own steps. CreateElement makes the window and starts the layout,
 * Arrange sizes both, and DestroyElement ends the drag, releases the video windows and destroys
 * the window, in that order. Tool-bar events travel from OnEvent to the observers.
 */
#include "wall/UserWindowWallLiveView.h"

#include "video/IVideoWindow.h"
#include "video/ThemeEventVideoWindowToolBar.h"

CUserWindowWallLiveView::CUserWindowWallLiveView() { CThemeElementBase::SetElementWnd(this); }

CUserWindowWallLiveView::~CUserWindowWallLiveView() {
  // While the whole object stands: the windows go back, then the wall's window goes.
  EndDrag();
  ReleaseWindows();
  if (m_hWnd) CMemoryDialog::DestroyWindow();
}

void CUserWindowWallLiveView::HideVideo(int index) {
  IVideoWindow* window = GetVideoWindow(GetIdByIndex(index));
  if (window) window->HideOverlay();
}

void CUserWindowWallLiveView::ShowVideo(int index) {
  IVideoWindow* window = GetVideoWindow(GetIdByIndex(index));
  if (window) window->ShowOverlay();
}

void CUserWindowWallLiveView::AddVideoWindow(IVideoWindow* window, int counted) {
  AddWindow(window, counted != 0, true);
}

void CUserWindowWallLiveView::ShowVideoWindow(IVideoWindow* window, int show, int arrange) {
  if (!window) return;
  CUserWindowWall::ShowVideoWindow(window, show, arrange);
  // Comes after the base call, so index 0 holds whatever place the base gave the window.
  if (show) m_pLayout->InsertWindow(window, 0);
}

IThemeElement* CUserWindowWallLiveView::GetThemeElement() { return this; }

int CUserWindowWallLiveView::LoadConfig(IDVRStream* stream) {
  return CThemeControlBase::LoadConfig(stream) != -1 ? 0 : -1;
}

int CUserWindowWallLiveView::SaveConfig(IDVRStream*) { return 0; }

int CUserWindowWallLiveView::CreateElement(IThemeElement* parent) {
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  // Needs the parent set above, since the hosting window is asked for here; an existing window is
  // kept and used again.
  if (!m_hWnd && !CreateWallWindow(GetParentWnd())) return -1;
  CThemeControlContentBase::CreateElement(parent);
  StartElement(GetColorBk(), GetColorSelect());
  return 0;
}

int CUserWindowWallLiveView::DestroyElement() {
  EndDrag();
  ReleaseWindows();
  if (m_hWnd) CMemoryDialog::DestroyWindow();
  return CThemeControlContentBase::DestroyElement();
}

int CUserWindowWallLiveView::OnEvent(IThemeEvent* event) {
  CThemeControlBase::OnEvent(event);
  // Chosen by the event's type, not its name; other events end with the base call.
  if (auto* toolBar = dynamic_cast<CThemeEventVideoWindowToolBar*>(event))
    NotifyVideoWindowToolBar(toolBar->GetVideoWindow(), toolBar->GetButtonName(),
                             toolBar->GetElement());
  return 0;
}

void CUserWindowWallLiveView::Arrange(CRect rect) {
  CThemeControlBase::Arrange(rect);
  SetLayoutRect(rect);
  PlaceWall(GetThemeClientRect(), rect);
}
