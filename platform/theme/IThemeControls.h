// The theme library's control interfaces, as callers reach them by run-time cast from an element
// that FindElement returned.
//
//   IThemeElement* found = root->FindElement("Title");
//   if (auto* block = dynamic_cast<IThemeEleTextBlock*>(found)) block->SetText("1 Gate");
//   if (auto* box = dynamic_cast<IThemeControlCheckBox*>(root->FindElement("FullWindow")))
//     box->SetIsChecked(true);
//   if (auto* panel = dynamic_cast<IThemePanel*>(root->FindElement("Panel")))
//     panel->AddChild(wallElement, -1);             // appended; the panel holds one reference
//
// Every control is an element of the theme library (an IThemeElement built on the library's base
// classes). User-interface thread only.
#pragma once

#include "binding/IThemeControlContent.h"
#include "platform/theme/IThemeString.h"

// A run of plain text.
class NUV_INTERFACE IThemeEleTextBlock : public virtual IThemeElement {
 public:
  virtual void SetText(CString text) = 0;
  virtual CString GetText() = 0;
};

// A box showing a text object.
class NUV_INTERFACE IThemeControlTextBox : public virtual IThemeControl {
 public:
  // The box takes its own reference to the text; null clears the text.
  virtual void SetText(IThemeString* text) = 0;
  // No reference added; null when the box has no text.
  virtual IThemeString* GetText() = 0;
};

// Everything that is clicked: buttons, toggle buttons, check boxes, radio buttons, menu items.
// A click raises an event named after the control's Name (see ThemeEventDispatch.h).
class NUV_INTERFACE IThemeControlButtonBase : public virtual IThemeControlContent {
 public:
  // What a left click on an enabled control does: the state change of its kind, then the event.
  // 1 when it was clicked, 0 when the control (or one of its parents) is disabled.
  virtual int Click() = 0;
};

class NUV_INTERFACE IThemeControlButton : public virtual IThemeControlButtonBase {};

// A button with a checked state; a click toggles it.
class NUV_INTERFACE IThemeControlToggleButton : public virtual IThemeControlButtonBase {
 public:
  virtual bool GetIsChecked() = 0;
  virtual void SetIsChecked(bool checked) = 0;
};

class NUV_INTERFACE IThemeControlCheckBox : public virtual IThemeControlToggleButton {};

// A click checks it; checking one unchecks the others of its group: those with the same
// GroupName under the same parent (an empty name groups the buttons of one parent).
class NUV_INTERFACE IThemeControlRadioButton : public virtual IThemeControlToggleButton {
 public:
  virtual CString GetGroupName() = 0;
  virtual void SetGroupName(CString name) = 0;
};

// A list of texts of which one is shown; a click shows the next one and raises the event.
class NUV_INTERFACE IThemeControlComboBox : public virtual IThemeControl {
 public:
  // The new item's index.
  virtual int AddItem(CString text) = 0;
  virtual int GetItemCount() = 0;
  // "" for an index out of range.
  virtual CString GetItemText(int index) = 0;
  // -1 for none; an index out of range is refused (0).
  virtual int SetSelectedIndex(int index) = 0;
  virtual int GetSelectedIndex() = 0;
};

// A value between a minimum and a maximum; a click moves the value to the clicked place.
class NUV_INTERFACE IThemeControlSlider : public virtual IThemeControl {
 public:
  virtual double GetMinimum() = 0;
  virtual void SetMinimum(double value) = 0;
  virtual double GetMaximum() = 0;
  virtual void SetMaximum(double value) = 0;
  // Kept between minimum and maximum.
  virtual double GetValue() = 0;
  virtual void SetValue(double value) = 0;
};

// Shows its child over everything else of its window while it is open, below its placement
// target (or where the pop-up itself sits when it has none). A left press outside the open
// child closes it.
class NUV_INTERFACE IThemeControlPopup : public virtual IThemeControlContent {
 public:
  virtual void SetIsOpen(int open) = 0;
  virtual int GetIsOpen() = 0;
  // Not referenced: the target must stay alive while it is set (clear it with null).
  virtual void SetPlacementTarget(IThemeElement* target) = 0;
  virtual IThemeElement* GetPlacementTarget() = 0;
};

// One item of a menu element: its text is its content; a click raises its event.
class NUV_INTERFACE IThemeControlMenuItem : public virtual IThemeControlButtonBase {
 public:
  virtual bool GetIsChecked() = 0;
  virtual void SetIsChecked(bool checked) = 0;
};

// A layout panel (grid, stack panel, border) whose children are laid out by it.
class NUV_INTERFACE IThemePanel : public virtual IThemeElement {
 public:
  // Makes the panel the element's parent and inserts it among the panel's laid-out children at
  // `index` (-1 or past the end: last); an element of another parent leaves it first. The panel
  // takes one reference. 1 added; 0 refused (null, the panel itself or one of its parents, or
  // already a child), and then nothing changes.
  virtual int AddChild(IThemeElement* element, int index) = 0;
  // Gives the panel's reference back; 1 removed, 0 when it was no child.
  virtual int RemoveChild(IThemeElement* element) = 0;
};

// A tree control of MFC hosted as an element; it has its own enable state.
class NUV_INTERFACE IMFCTreeCtrl : public virtual IThemeControl {
 public:
  virtual void EnableTreeCtrl(int enable) = 0;
  virtual int IsTreeCtrlEnabled() = 0;
};
