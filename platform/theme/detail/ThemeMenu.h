// The theme library's context menu ("CThemeMenuEx") and the pop-up window that shows it. Private
// to the theme library: others see IThemeMenuEx.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/CDVRObject.h"
#include "platform/theme/IThemeMenuEx.h"

namespace theme_detail {

class MenuPopupWindow;

class CThemeMenuEx : public CDVRObject<CThemeMenuEx, IDVRObject, 1>, public IThemeMenuEx {
 public:
  CThemeMenuEx();
  ~CThemeMenuEx() override;
  // Copies the items and their states (Clone); not the attachment or a shown pop-up.
  CThemeMenuEx& operator=(const CThemeMenuEx& other);

  void Attach(IThemeElement* element) override;
  int AddItem(CString name, CString text, CString command, CString group) override;
  void SetItemCheck(CString name, int check) override;
  void AddSeparatorEx(CString key) override;
  void AddSeparator() override;
  int PopUp() override;
  void SetItemEnabled(CString name, int enable) override;
  int GetItemCount() override;
  CString GetItemName(int index) override;
  CString GetItemText(CString name) override;
  int GetItemCheck(CString name) override;
  int GetItemEnabled(CString name) override;
  int IsPoppedUp() override;
  void CloseMenu() override;
  int ChooseItem(CString name) override;

  struct Entry {
    bool separator = false;
    std::string name;  // a separator's key
    CString text;
    CString command;
    CString group;
  };
  struct State {
    bool checked = false;
    bool enabled = true;
  };
  const std::vector<Entry>& Entries() const { return m_Entries; }
  State StateOf(const std::string& name) const;

 private:
  IThemeElement* m_Attached = nullptr;
  std::vector<Entry> m_Entries;
  std::map<std::string, State> m_States;
  std::unique_ptr<MenuPopupWindow> m_Popup;
  // Closed pop-ups: their windows destroy themselves from their own queue (a pop-up is closed from
  // inside its own handlers); the objects go once their windows are gone.
  std::vector<std::unique_ptr<MenuPopupWindow>> m_Retired;
};

}  // namespace theme_detail
