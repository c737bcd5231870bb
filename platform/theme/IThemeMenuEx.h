// The theme library's context menu, made by class name "CThemeMenuEx".
//
//   IDVRObject* object = CreateDVRObject("CThemeMenuEx", nullptr, 0);
//   IThemeMenuEx* menu = dynamic_cast<IThemeMenuEx*>(object);
//   menu->Attach(viewElement);                      // where chosen items are raised
//   menu->AddItem("Size_4_3", "4:3", "Size_4_3", "size");
//   menu->SetItemCheck("Size_4_3", 1);              // unchecks the other items of group "size"
//   menu->AddSeparator();
//   menu->PopUp();                                  // at the cursor; returns at once
//   ...                                             // a click on an item raises an event named
//                                                   // after its command at the attached element
//   object->Release();
//
// Checks and enable states may be set for names not added (yet): they are kept and apply when
// an item of that name is added. User-interface thread only.
#pragma once

#include "binding/IThemeElement.h"
#include "platform/win/CString.h"

class NUV_INTERFACE IThemeMenuEx : public virtual IDVRInterface {
 public:
  // The element at which chosen items are raised; not referenced, so detach (null) before it
  // goes. Null detaches.
  virtual void Attach(IThemeElement* element) = 0;
  // Appends an item; an item added again under a name already present replaces that item's
  // text, command and group in place. 1 added, 0 refused (empty name).
  virtual int AddItem(CString name, CString text, CString command, CString group) = 0;
  // Checking an item of a group unchecks the other items of that group.
  virtual void SetItemCheck(CString name, int check) = 0;
  // Appends a separator that carries a key.
  virtual void AddSeparatorEx(CString key) = 0;
  virtual void AddSeparator() = 0;
  // Shows the menu at the cursor position, without waiting: a click on an enabled item closes
  // it and raises the item's command; a click elsewhere, or Esc, closes it. 0 when there is
  // nothing to show.
  virtual int PopUp() = 0;
  virtual void SetItemEnabled(CString name, int enable) = 0;

  // Items in order, separators not counted.
  virtual int GetItemCount() = 0;
  // "" for an index out of range.
  virtual CString GetItemName(int index) = 0;
  virtual CString GetItemText(CString name) = 0;
  // The kept state of a name: 0 for a name never checked; enabled is 1 unless set otherwise.
  virtual int GetItemCheck(CString name) = 0;
  virtual int GetItemEnabled(CString name) = 0;
  virtual int IsPoppedUp() = 0;
  virtual void CloseMenu() = 0;
  // What a click on the item does: closes the menu and raises its command at the attached
  // element. 0 for an unknown or disabled item, or without an attached element.
  virtual int ChooseItem(CString name) = 0;
};
