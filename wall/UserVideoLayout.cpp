#include "wall/UserVideoLayout.h"

#include "binding/ElementHelpers.h"
#include "binding/ElementText.h"
#include "binding/ThemeEvent.h"
#include "platform/theme/IThemeControls.h"
#include "wall/IVideoView.h"

namespace {
// Buttons "Layout_<n>" are collapsed up to this n.
constexpr int kLargestLayoutButton = 128;
// The pop-up is looked for at the control and this many parents above it.
constexpr int kPopupParents = 4;
}  // namespace

void UpdateVideoPageLabel(IThemeElement* container, IVideoView* view) {
  if (!container || !view) return;
  const int count = view->GetPageCount();
  CString text;
  // A wall without pages (a count of 0, or -1 from the multi-monitor view) shows no label.
  if (count > 0) text.Format("%d / %d", view->GetPage() + 1, count);
  SetThemeElementText(container, "Page", text);
}

CUserVideoLayout::CUserVideoLayout() = default;

CUserVideoLayout::~CUserVideoLayout() = default;

void CUserVideoLayout::SetVideoView(IVideoView* view, int maxLayout) {
  m_pVideoView = view;
  // Unbinding touches nothing else.
  if (!view) return;
  CString name;
  view->GetLayoutName(&name, 0);
  if (!name.IsEmpty()) {
    if (auto* button = dynamic_cast<IThemeControlRadioButton*>(FindElement(name)))
      SetIsChecked(button, 1);
  }
  UpdatePageLabel();
  if (maxLayout == -1) return;
  for (int n = maxLayout + 1; n <= kLargestLayoutButton; ++n) {
    CString button;
    button.Format("Layout_%d", n);
    SetVisibilityByName(this, button, 0, 1);
  }
}

void CUserVideoLayout::SetParam(CString) {}

int CUserVideoLayout::CreateElement(IThemeElement* parent) {
  CThemeControlUserBase::CreateElement(parent);
  if (!m_bHandlerAdded) {
    AddHander(this);
    m_bHandlerAdded = true;
  }
  SetStateFlag3(true);
  return 0;
}

void CUserVideoLayout::Arrange(CRect rect) {
  m_rcArrange = rect;
  CThemeControlBase::Arrange(rect);
}

int CUserVideoLayout::OnEvent(IThemeEvent* event) {
  if (!event) return 0;
  CString name = event->GetName();
  if (name.Find("Layout") != -1) {
    if (m_pVideoView) m_pVideoView->SetLayout(name, 0);
    ClosePopup();
    // No further rule matches such a name: the event goes on up.
    return 0;
  }
  if (name == "Full") return 1;
  if (name == "VideoPagePre") {
    if (m_pVideoView) {
      m_pVideoView->PrevPage(0);
      UpdatePageLabel();
    }
    return 1;
  }
  if (name == "VideoPageNext") {
    if (m_pVideoView) {
      m_pVideoView->NextPage(0);
      UpdatePageLabel();
    }
    return 1;
  }
  return 0;
}

void CUserVideoLayout::UpdatePageLabel() {
  UpdateVideoPageLabel(this, m_pVideoView);
  UpdateLayout();
}

void CUserVideoLayout::ClosePopup() {
  IThemeElement* element = this;
  for (int step = 0; element && step <= kPopupParents; ++step) {
    if (auto* popup = dynamic_cast<IThemeControlPopup*>(element)) {
      popup->SetIsOpen(0);
      return;
    }
    element = element->GetParentElement();
  }
}
