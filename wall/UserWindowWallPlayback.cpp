/*
 * Ties the playback wall's window to its theme element: creation makes the window before the
 * layout starts, and teardown ends the drag and releases the video windows before the window goes.
 * Unlike a wall that waits for a change of size, it has the engine lay the windows out on each
 * Arrange.
 */
#include "wall/UserWindowWallPlayback.h"

#include "video/ThemeEventVideoWindowToolBar.h"

CUserWindowWallPlayback::CUserWindowWallPlayback() { CThemeElementBase::SetElementWnd(this); }

CUserWindowWallPlayback::~CUserWindowWallPlayback() {
  // While the whole object stands: the windows go back, then the wall's window goes.
  EndDrag();
  ReleaseWindows();
  if (m_hWnd) CMemoryDialog::DestroyWindow();
}

IThemeElement* CUserWindowWallPlayback::GetThemeElement() { return this; }

int CUserWindowWallPlayback::LoadConfig(IDVRStream* stream) {
  return CThemeControlBase::LoadConfig(stream) != -1 ? 0 : -1;
}

int CUserWindowWallPlayback::SaveConfig(IDVRStream*) { return 0; }

int CUserWindowWallPlayback::CreateElement(IThemeElement* parent) {
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  if (!m_hWnd && !CreateWallWindow(GetParentWnd())) return -1;
  // Runs before StartElement, which reads the brushes and must find the element created.
  CThemeControlContentBase::CreateElement(parent);
  StartElement(GetColorBk(), GetColorSelect());
  return 0;
}

int CUserWindowWallPlayback::DestroyElement() {
  EndDrag();
  ReleaseWindows();
  if (m_hWnd) CMemoryDialog::DestroyWindow();
  return CThemeControlContentBase::DestroyElement();
}

int CUserWindowWallPlayback::OnEvent(IThemeEvent* event) {
  CThemeControlBase::OnEvent(event);
  if (auto* toolBar = dynamic_cast<CThemeEventVideoWindowToolBar*>(event))
    NotifyVideoWindowToolBar(toolBar->GetVideoWindow(), toolBar->GetButtonName(),
                             toolBar->GetElement());
  return 0;
}

void CUserWindowWallPlayback::Arrange(CRect rect) {
  CThemeControlBase::Arrange(rect);
  SetLayoutRect(rect);
  // Gives the engine its new area first; arranging before this would compute the cells from the
  // old size.
  PlaceWall(GetThemeClientRect(), rect);
  // Every Arrange of the element arranges the windows (while arranging is enabled).
  m_pLayout->Arrange(1);
}
