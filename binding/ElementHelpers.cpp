#include "binding/ElementHelpers.h"

#include "platform/win/Wnd.h"

namespace {

// Deep enough for any real tree; a cycle made by hand stops here instead of overflowing the stack.
constexpr int kMaxDepth = 256;

void SetEnabledBelow(IThemeElement* element, int on, int depth) {
  if (!element || depth > kMaxDepth) return;
  if (dynamic_cast<IThemeControlButtonBase*>(element) ||
      dynamic_cast<IThemeControlComboBox*>(element) ||
      dynamic_cast<IThemeControlTextBox*>(element) || dynamic_cast<IThemeControlSlider*>(element)) {
    element->SetIsEnabled(on == 1);
    element->UpdateLayout();
    return;
  }
  if (auto* tree = dynamic_cast<IMFCTreeCtrl*>(element)) {
    tree->EnableTreeCtrl(on);
    return;
  }
  for (int i = 0; i < element->GetLogicElementCount(); ++i)
    SetEnabledBelow(element->GetLogicElement(i), on, depth + 1);
}

}  // namespace

void SetElementVisibility(IThemeElement* element, int visible, int collapse) {
  if (!element) return;
  element->SetVisibility(visible ? Visibility_Visible
                                 : (collapse ? Visibility_Collapsed : Visibility_Hidden));
  element->UpdateLayout();
}

void SetVisibilityByName(IThemeElement* container, CString name, int visible, int collapse) {
  if (!container) return;
  SetElementVisibility(container->FindElement(name), visible, collapse);
}

void SetCheckByName(IThemeElement* container, CString name, int checked) {
  if (!container) return;
  SetElementCheck(container->FindElement(name), checked);
}

void SetElementCheck(IThemeElement* element, int checked) {
  if (!element) return;
  if (auto* radio = dynamic_cast<IThemeControlRadioButton*>(element)) {
    SetIsChecked(radio, checked);
  } else if (auto* box = dynamic_cast<IThemeControlCheckBox*>(element)) {
    SetCheckBoxChecked(box, checked);
  }
}

void SetIsChecked(IThemeControlToggleButton* control, int checked) {
  if (control) control->SetIsChecked(checked == 1);
}

void SetCheckBoxChecked(IThemeControlCheckBox* box, int checked) {
  if (box) box->SetIsChecked(checked == 1);
}

void SetElementEnabledByName(IThemeElement* element, CString name, int enable) {
  if (!element) return;
  SetElementEnabled(element->FindElement(name), enable);
}

void UpdatePageButtons(IThemeElement* control, int on) {
  if (!control) return;
  SetElementEnabled(control->FindElement("VideoPageNext"), on);
  SetElementEnabled(control->FindElement("VideoPagePre"), on);
}

void SetElementEnabled(IThemeElement* element, int on) { SetEnabledBelow(element, on, 0); }

int GetCheckState(IThemeControlCheckBox* box) {
  if (!box) return -1;
  return box->GetIsChecked() ? 1 : 0;
}

void SetVisibilityStateByName(IThemeElement* container, CString name, int visibility) {
  if (!container) return;
  IThemeElement* element = container->FindElement(name);
  if (!element || visibility < Visibility_Visible || visibility > Visibility_Collapsed) return;
  element->SetVisibility(static_cast<VisibilityType>(visibility));
  element->UpdateLayout();
}

int AddElementToPanel(IThemePanel* panel, IThemeElement* element) {
  if (!panel || !element) return 0;
  // The panel sets the parent once it has accepted the element (and taken it from its old
  // parent); setting it here first would change the parent of a refused element.
  return panel->AddChild(element, -1) ? 1 : 0;
}

int SetParentToElement(CWnd* wnd, IThemeElement* element) {
  if (!wnd || !element || !::IsWindow(wnd->GetSafeHwnd())) return 0;
  CWnd* host = element->GetRenderWnd();
  if (!host || !::IsWindow(host->GetSafeHwnd())) return 0;
  if (::GetParent(wnd->GetSafeHwnd()) != host->GetSafeHwnd())
    ::SetParent(wnd->GetSafeHwnd(), host->GetSafeHwnd());
  return 1;
}

int MoveWindowRect(CWnd* wnd, const CRect& rect, int repaint) {
  if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return 0;
  ::MoveWindow(wnd->GetSafeHwnd(), rect.left, rect.top, rect.Width(), rect.Height(),
               repaint ? TRUE : FALSE);
  return 1;
}
