// The control, content-control and user-control bases of the theme library, under the element
// base (ThemeElementBase.h). The module's themed classes reach them through the joins of
// binding/ThemeJoins.h; an override of CreateElement, DestroyElement, OnEvent, LoadConfig,
// Measure or Arrange calls its base first.
//
//   int CMyVideoWindow::CreateElement(IThemeElement* parent) {
//     CThemeControlUserBase::CreateElement(parent);            // children exist from here on
//     m_Title = dynamic_cast<IThemeEleTextBlock*>(FindElement("Title"));
//     return 1;
//   }
//   // The control builds itself from its own resource file under a parent element:
//   CreateFromResource(wallElement, "UserControl_UserVideoWindowLiveView.xaml");
//
// User-interface thread only.
#pragma once

#include "binding/IThemeControlContent.h"
#include "binding/IThemeControlUser.h"
#include "platform/theme/ThemeElementBase.h"

class NUV_INTERFACE CThemeControlBase : public CThemeElementBase {
 public:
  CThemeControlBase();
  ~CThemeControlBase() override;

  // With notification on: the element's layout and picture are marked out of date.
  void OnPropertyChanged(IDVRProperty* changed) override;
  // Takes nothing (0).
  int OnEvent(IThemeEvent* event) override;
  // As the element base: 1, -1 when refused, 0 for a null node.
  int LoadConfig(IDVRStream* stream) override;
  int DestroyElement() override;
  CSize Measure(CSize available) override;
  void Arrange(CRect rect) override;
  // The property setter; a focused element takes the focus from the one that had it.
  void SetIsFocused(bool focused) override;
  // The object-valued setter, then OnTemplateChanged when the template changed.
  void SetTemplate(IThemeTemplateControl* controlTemplate) override;
  // Replaces the parts of the old template with those the new one builds (CreateVisulTree).
  void OnTemplateChanged(IThemeTemplateControl* oldTemplate,
                         IThemeTemplateControl* newTemplate) override;

  // A new control of the class, built, created and laid out as a child of `parent`, which holds
  // the only reference. Null when the class is unknown or is no element, or parent is null.
  static IThemeElement* CreateThemeControl(CString className, IThemeElement* parent);

  // Builds this control from a resource file under `parent` (relative to the resources folder):
  // the parent becomes its parent element, the file describes the control (for a user control it
  // becomes its ConfigSource), then CreateElement(parent) runs. The control is not added to the
  // parent's children. CreateElement's result, or -1 when the file cannot be loaded (the
  // manager's last error says why).
  int CreateFromResource(IThemeElement* parent, CString resourceFile);

 private:
  // CreateFromResource's work; may throw when memory runs out.
  int BuildFromResource(IThemeElement* parent, CString resourceFile);
};

class NUV_INTERFACE CThemeControlContentBase : public CThemeControlBase,
                                               public virtual IThemeControlContent {
 public:
  CThemeControlContentBase();
  ~CThemeControlContentBase() override;

  // Children are created, then the content's element, if it is one.
  int CreateElement(IThemeElement* parent) override;
  IThemeElement* GetLogicElement(int index) override;
  int GetLogicElementCount() override;
  // The object-valued setter, then OnContentChanged when the content changed.
  void SetContent(IDVRObject* content) override;
  // An element content becomes a laid-out child (and the old one leaves); a text content is
  // drawn.
  void OnContentChanged(IDVRObject* oldContent, IDVRObject* newContent) override;

  // The text between a node's tags becomes the content (a theme string); its child elements
  // become children. 1.
  virtual int OnReadContent(IDVRStream* node);

 protected:
  int LoadContent(IDVRStream* node) override;
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;
  CSize MeasureOverride(CSize available) override;
};

class NUV_INTERFACE CThemeControlUserBase : public CThemeControlContentBase,
                                            public virtual IThemeControlUser {
 public:
  CThemeControlUserBase();
  ~CThemeControlUserBase() override;

  // The node's ConfigSource names the control's own resource file: that file's root is read
  // first (its attributes and children), then the node's own attributes and children. -1 when
  // the file cannot be loaded.
  int LoadConfig(IDVRStream* stream) override;
  // Loads the ConfigSource file if that has not happened yet, then as the content base.
  int CreateElement(IThemeElement* parent) override;

 private:
  int LoadOwnResourceFile();
  bool m_OwnFileLoaded = false;
};
