// The theme library's own controls, made by the class names resource files use ("TextBlock",
// "Button", "Grid" ...; ThemeClassTable.cpp has the list). Private to the theme library: others
// reach them through the interfaces of IThemeControls.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/CDVRObject.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/theme/detail/ThemeClick.h"

namespace theme_detail {

// ---- plain elements -----------------------------------------------------------------------------

class CThemeEleTextBlock : public CDVRObject<CThemeEleTextBlock, CThemeControlBase, 0>,
                           public virtual IThemeEleTextBlock {
 public:
  CThemeEleTextBlock();
  DVR_VALUE_PROPERTY(CThemeEleTextBlock, CString, Text)
  DVR_VALUE_PROPERTY(CThemeEleTextBlock, HorizontalAlignmentType, TextAlignment)
  DVR_VALUE_PROPERTY(CThemeEleTextBlock, CString, TextWrapping)

 protected:
  int LoadContent(IDVRStream* node) override;
  CSize MeasureOverride(CSize available) override;
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;
};

class CThemeImage : public CDVRObject<CThemeImage, CThemeControlBase, 0> {
 public:
  DVR_VALUE_PROPERTY(CThemeImage, CString, Source)
  DVR_VALUE_PROPERTY(CThemeImage, CString, Stretch)
};

class CThemeTextBox : public CDVRObject<CThemeTextBox, CThemeControlBase, 0>,
                      public virtual IThemeControlTextBox {
 public:
  CThemeTextBox();
  DVR_OBJECT_PROPERTY(CThemeTextBox, IThemeString*, Text)

 protected:
  CSize MeasureOverride(CSize available) override;
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;
};

class CThemeTreeCtrl : public CDVRObject<CThemeTreeCtrl, CThemeControlBase, 0>,
                       public virtual IMFCTreeCtrl {
 public:
  void EnableTreeCtrl(int enable) override;
  int IsTreeCtrlEnabled() override;

 protected:
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;

 private:
  int m_TreeEnabled = 1;
};

// ---- content controls ---------------------------------------------------------------------------

class CThemeContentControl : public CDVRObject<CThemeContentControl, CThemeControlContentBase, 0>,
                             public virtual IThemeControlContent {};

class CThemeUserControl : public CDVRObject<CThemeUserControl, CThemeControlUserBase, 0>,
                          public virtual IThemeControlUser {};

class CThemeWindowElement : public CDVRObject<CThemeWindowElement, CThemeWindowBase, 0>,
                            public virtual IThemeWindow {};

// An element that is a child window of its hosting window, placed over its layout rectangle:
// the place for windows a class puts into a theme tree (a video picture).
class CThemeWindowHost : public CDVRObject<CThemeWindowHost, CThemeControlContentBase, 0>,
                         public virtual IThemeControlContent,
                         public CWnd {
 public:
  using IThemeElementFramework::GetStyle;
  CThemeWindowHost();
  ~CThemeWindowHost() override;
  int CreateElement(IThemeElement* parent) override;
  int DestroyElement() override;
};

// ---- buttons ----------------------------------------------------------------------------------

class CThemeButtonCore : public CThemeControlContentBase,
                         public virtual IThemeControlButtonBase,
                         public ClickTarget {
 public:
  CThemeButtonCore();
  int Click() override;
  int ClickAt(CPoint point) override;

 protected:
  // The state change of the kind of button, before the click's event.
  virtual void OnClickState() {}
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;
  CSize MeasureOverride(CSize available) override;
  // Whether the button shows itself pressed in (a checked toggle).
  virtual bool ShowsPressed() { return false; }
};

class CThemeButton : public CDVRObject<CThemeButton, CThemeButtonCore, 0>,
                     public virtual IThemeControlButton {};

class CThemeToggleCore : public CThemeButtonCore, public virtual IThemeControlToggleButton {
 public:
  DVR_VALUE_PROPERTY(CThemeToggleCore, bool, IsChecked)

 protected:
  void OnClickState() override;
  bool ShowsPressed() override { return GetIsChecked(); }
  // Check boxes and radio buttons: a framed mark before the content, filled inset by `inset`
  // pixels while checked.
  void RenderWithMark(CThemeDrawingContext* context, const CRect& box, int inset);
  CSize MeasureWithMark(CSize available);
};

class CThemeToggleButton : public CDVRObject<CThemeToggleButton, CThemeToggleCore, 0>,
                           public virtual IThemeControlToggleButton {};

// Check boxes and radio buttons draw a mark before their content.
class CThemeCheckBox : public CDVRObject<CThemeCheckBox, CThemeToggleCore, 0>,
                       public virtual IThemeControlCheckBox {
 public:
  CThemeCheckBox();

 protected:
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;
  CSize MeasureOverride(CSize available) override;
};

class CThemeRadioCore : public CThemeToggleCore, public virtual IThemeControlRadioButton {
 public:
  DVR_VALUE_PROPERTY(CThemeRadioCore, CString, GroupName)
};

class CThemeRadioButton : public CDVRObject<CThemeRadioButton, CThemeRadioCore, 0>,
                          public virtual IThemeControlRadioButton {
 public:
  CThemeRadioButton();
  // Checking unchecks the others of the group.
  void SetIsChecked(bool checked) override;

 protected:
  void OnClickState() override;
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;
  CSize MeasureOverride(CSize available) override;
};

class CThemeMenuItemCore : public CThemeButtonCore, public virtual IThemeControlMenuItem {
 public:
  DVR_VALUE_PROPERTY(CThemeMenuItemCore, bool, IsChecked)
  DVR_VALUE_PROPERTY(CThemeMenuItemCore, bool, IsCheckable)
};

class CThemeMenuItem : public CDVRObject<CThemeMenuItem, CThemeMenuItemCore, 0>,
                       public virtual IThemeControlMenuItem {
 public:
  CThemeMenuItem();

 protected:
  void OnClickState() override;
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;
  CSize MeasureOverride(CSize available) override;
};

// ---- other controls -----------------------------------------------------------------------------

class CThemeComboBox : public CDVRObject<CThemeComboBox, CThemeControlBase, 0>,
                       public virtual IThemeControlComboBox,
                       public ClickTarget {
 public:
  int AddItem(CString text) override;
  int GetItemCount() override;
  CString GetItemText(int index) override;
  int SetSelectedIndex(int index) override;
  int GetSelectedIndex() override;
  int ClickAt(CPoint point) override;
  // "Items" ("a,b,c") and "SelectedIndex" are read here.
  int OnReadPropertyItem(IDVRStream* node, const char* name) override;

 protected:
  CSize MeasureOverride(CSize available) override;
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;

 private:
  std::vector<CString> m_Items;
  int m_Selected = -1;
};

class CThemeSliderCore : public CThemeControlBase, public virtual IThemeControlSlider {
 public:
  DVR_VALUE_PROPERTY(CThemeSliderCore, double, Minimum)
  DVR_VALUE_PROPERTY(CThemeSliderCore, double, Maximum)
  DVR_VALUE_PROPERTY(CThemeSliderCore, double, Value)
};

class CThemeSlider : public CDVRObject<CThemeSlider, CThemeSliderCore, 0>,
                     public virtual IThemeControlSlider,
                     public ClickTarget {
 public:
  CThemeSlider();
  void SetValue(double value) override;
  int ClickAt(CPoint point) override;

 protected:
  CSize MeasureOverride(CSize available) override;
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;
};

}  // namespace theme_detail
