#include "wall/DlgVideoLayout.h"

#include "binding/ElementHelpers.h"
#include "binding/ThemeEvent.h"
#include "wall/IVideoView.h"
#include "wall/UserVideoLayout.h"

CDlgVideoLayout::CDlgVideoLayout() = default;

CDlgVideoLayout::~CDlgVideoLayout() = default;

int CDlgVideoLayout::Show(IVideoView* owner) {
  m_pOwner = owner;
  IThemeWindow::SetConfigSource("DlgVideoLayout.xaml");
  SetDialogResult(0);
  ShowDialog();
  return GetDialogResult();
}

int CDlgVideoLayout::CreateElement(IThemeElement* parent) {
  int result = CThemeWindowBase::CreateElement(parent);
  // Shown without a wall, the window offers its buttons and changes nothing.
  if (!m_pOwner) return result;
  CString name;
  m_pOwner->GetLayoutName(&name, 0);
  if (!name.IsEmpty()) SetCheckByName(this, name, 1);
  UpdateVideoPageLabel(this, m_pOwner);
  return result;
}

int CDlgVideoLayout::DestroyElement() { return CThemeWindowBase::DestroyElement(); }

int CDlgVideoLayout::OnEvent(IThemeEvent* event) {
  if (ClickRules(event)) return 1;
  CThemeWindowBase::OnEvent(event);
  return 0;
}

int CDlgVideoLayout::ClickRules(IThemeEvent* event) {
  if (!event) return 0;
  CString name = event->GetName();
  if (name.Find("Layout") != -1) {
    if (m_pOwner) m_pOwner->SetLayout(name, 0);
    Close();
    return 0;
  }
  if (name == "Full") return 1;
  if (name == "PrePage") {
    if (m_pOwner) {
      m_pOwner->PrevPage(0);
      UpdateVideoPageLabel(this, m_pOwner);
    }
    return 1;
  }
  if (name == "NextPage") {
    if (m_pOwner) {
      m_pOwner->NextPage(0);
      UpdateVideoPageLabel(this, m_pOwner);
    }
    return 1;
  }
  return 0;
}
