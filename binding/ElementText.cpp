#include "binding/ElementText.h"

#include "frame/CreateByName.h"
#include "platform/theme/ThemeManager.h"

namespace {

CThemeManager* (*g_ManagerSource)() = &CThemeManager::GetThemeManger;

}  // namespace

void SetThemeElementText(IThemeElement* root, CString name, CString text) {
  if (!root) return;
  IThemeElement* element = root->FindElement(name);
  if (!element) return;
  if (auto* block = dynamic_cast<IThemeEleTextBlock*>(element)) {
    SetTextBlockText(block, text);
  } else if (auto* box = dynamic_cast<IThemeControlTextBox*>(element)) {
    SetTextBoxText(box, text);
  } else if (auto* control = dynamic_cast<IThemeControlContent*>(element)) {
    SetContentText(control, text);
  }
}

void SetTextBlockText(IThemeEleTextBlock* block, CString text) {
  if (!block) return;
  block->SetText(text);
  block->UpdateLayout();
}

void SetTextBoxText(IThemeControlTextBox* box, CString text) {
  if (!box) return;
  IThemeString* string = CreateThemeString(text);
  box->SetText(string);
  box->UpdateLayout();
  if (string) {
    if (IDVRObject* object = dynamic_cast<IDVRObject*>(string)) object->Release();
  }
  box->UpdateLayout();
}

void SetContentText(IThemeControlContent* control, CString text) {
  if (!control) return;
  IThemeString* string = CreateThemeString(text);
  IDVRObject* object = string ? dynamic_cast<IDVRObject*>(string) : nullptr;
  control->SetContent(object);
  control->UpdateLayout();
  if (object) object->Release();
}

CString GetThemeString(CString key, CString defaultText) {
  CThemeManager* manager = g_ManagerSource ? g_ManagerSource() : nullptr;
  IThemeResource* resource = manager ? manager->FindResource(key, 1) : nullptr;
  IDVRObject* object = resource ? resource->GetResourceObject() : nullptr;
  if (auto* string = object ? dynamic_cast<IThemeString*>(object) : nullptr)
    return string->GetText();
  return defaultText.IsEmpty() ? key : defaultText;
}

void SetThemeManagerSource(CThemeManager* (*source)()) {
  g_ManagerSource = source ? source : &CThemeManager::GetThemeManger;
}
