// The element contract with its default block: the twenty operations the theme library's element
// base supplies, then the element's properties and the raw state the element base keeps.
//
//   element->SetVisibility(Visibility_Collapsed);   // a property: pushed and reported
//   element->SetStateFlag3(true);                   // raw state: stored only
//   IThemeElement* child = element->FindElement("Title");
//
// User-interface thread only.
#pragma once

#include "binding/IThemeElementFramework.h"
#include "frame/IThemeEventSender.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/theme/IThemeResource.h"

class CWnd;
class CThemeDrawingContext;

class NUV_INTERFACE IThemeElement : public virtual IThemeElementFramework,
                                    public virtual IThemeEventSender {
 public:
  IThemeElement() = default;
  IThemeElement(const IThemeElement&) = delete;
  IThemeElement& operator=(const IThemeElement&) = delete;
  ~IThemeElement() override = default;

  // Supplied by the theme library's element base.
  virtual int InitElement() = 0;
  virtual int LoadConfig(IDVRStream* stream) = 0;
  virtual int SaveConfig(IDVRStream* stream) = 0;
  virtual int CreateElement(IThemeElement* parent) = 0;
  virtual int DestroyElement() = 0;
  virtual int CreateVisulTree() = 0;
  virtual IThemeElement* CreateChildElement(IDVRStream* node) = 0;
  virtual void UpdateElement() = 0;
  virtual IThemeElement* GetLogicElement(int index) = 0;
  virtual int GetLogicElementCount() = 0;
  // The element itself when it has the name, else the first match depth-first; null when none.
  virtual IThemeElement* FindElement(CString name) = 0;
  virtual IThemeResource* FindResource(CString key, int kind) = 0;
  virtual void UpdateLayout() = 0;
  virtual CSize Measure(CSize available) = 0;
  virtual void Arrange(CRect rect) = 0;
  virtual void Render(CThemeDrawingContext* context) = 0;
  virtual void InvalidateArrange() = 0;
  virtual void InvalidateMeasure() = 0;
  virtual void InvalidateVisual() = 0;
  virtual IThemeElement* HitTestElement(CPoint point) = 0;

  DVR_VALUE_PROPERTY(IThemeElement, int, WindowID)
  DVR_VALUE_PROPERTY(IThemeElement, bool, Focusable)
  DVR_VALUE_PROPERTY(IThemeElement, VisibilityType, Visibility)
  DVR_VALUE_PROPERTY(IThemeElement, double, Opacity)
  // A plain pointer: no reference is held.
  DVR_VALUE_PROPERTY(IThemeElement, IThemeBrush*, OpacityMask)
  DVR_VALUE_PROPERTY(IThemeElement, bool, ClipToBounds)
  DVR_VALUE_PROPERTY(IThemeElement, CString, Tag)

  virtual int GetElementData() { return m_ElementData; }
  virtual void SetElementData(int data) { m_ElementData = data; }
  // Read only here; the element base answers whether the element is visible up its parents.
  virtual bool GetIsVisible() { return m_IsVisible; }

  DVR_VALUE_PROPERTY(IThemeElement, bool, IsEnabled)
  DVR_VALUE_PROPERTY(IThemeElement, bool, IsFocused)
  DVR_VALUE_PROPERTY(IThemeElement, bool, IsMouseOver)
  DVR_VALUE_PROPERTY(IThemeElement, bool, IsMouseCaptured)
  DVR_VALUE_PROPERTY(IThemeElement, bool, IsHitTestVisible)

  // Raw state of the theme library's element base: stored only.
  virtual bool GetStateFlag1() { return m_StateFlag1; }
  virtual void SetStateFlag1(bool value) { m_StateFlag1 = value; }
  virtual bool GetStateFlag2() { return m_StateFlag2; }
  virtual void SetStateFlag2(bool value) { m_StateFlag2 = value; }
  virtual double GetStateDouble() { return m_StateDouble; }
  virtual void SetStateDouble(double value) { m_StateDouble = value; }
  virtual int GetStateInt1() { return m_StateInt1; }
  virtual void SetStateInt1(int value) { m_StateInt1 = value; }
  virtual int GetStateInt2() { return m_StateInt2; }
  virtual void SetStateInt2(int value) { m_StateInt2 = value; }
  // Set by controls that own a child window.
  virtual bool GetStateFlag3() { return m_StateFlag3; }
  virtual void SetStateFlag3(bool value) { m_StateFlag3 = value; }
  virtual int GetStateInt3() { return m_StateInt3; }
  virtual void SetStateInt3(int value) { m_StateInt3 = value; }
  virtual CWnd* GetElementWnd() { return m_ElementWnd; }
  virtual void SetElementWnd(CWnd* wnd) { m_ElementWnd = wnd; }
  virtual CWnd* GetRenderWnd() { return m_RenderWnd; }
  virtual void SetRenderWnd(CWnd* wnd) { m_RenderWnd = wnd; }
  virtual IThemeElement* GetParentElement() { return m_ParentElement; }
  virtual void SetParentElement(IThemeElement* parent) { m_ParentElement = parent; }
  // State words may hold pointers: pointer wide.
  virtual INT_PTR GetStateWord1() { return m_StateWords[0]; }
  virtual void SetStateWord1(INT_PTR value) { m_StateWords[0] = value; }
  virtual INT_PTR GetStateWord2() { return m_StateWords[1]; }
  virtual void SetStateWord2(INT_PTR value) { m_StateWords[1] = value; }
  virtual INT_PTR GetStateWord3() { return m_StateWords[2]; }
  virtual void SetStateWord3(INT_PTR value) { m_StateWords[2] = value; }
  virtual INT_PTR GetStateWord4() { return m_StateWords[3]; }
  virtual void SetStateWord4(INT_PTR value) { m_StateWords[3] = value; }
  virtual INT_PTR GetStateWord5() { return m_StateWords[4]; }
  virtual void SetStateWord5(INT_PTR value) { m_StateWords[4] = value; }
  virtual INT_PTR GetStateWord6() { return m_StateWords[5]; }
  virtual void SetStateWord6(INT_PTR value) { m_StateWords[5] = value; }
  virtual IThemeData* GetParentAttachData() { return m_ParentAttachData; }
  virtual void SetParentAttachData(IThemeData* data) { m_ParentAttachData = data; }

 protected:
  int m_ElementData = 0;
  bool m_IsVisible = false;
  bool m_StateFlag1 = false;
  bool m_StateFlag2 = false;
  double m_StateDouble = 0.0;
  int m_StateInt1 = 0;
  int m_StateInt2 = 0;
  bool m_StateFlag3 = false;
  int m_StateInt3 = 0;
  CWnd* m_ElementWnd = nullptr;
  CWnd* m_RenderWnd = nullptr;
  IThemeElement* m_ParentElement = nullptr;
  INT_PTR m_StateWords[6] = {0, 0, 0, 0, 0, 0};
  IThemeData* m_ParentAttachData = nullptr;
};
