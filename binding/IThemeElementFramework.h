// The layout part of every themed element, with its default block: name, style, size limits,
// alignment, margin, cursor, each a property of the family in DVRProperty.h.
//
//   element->SetWidth(120);          // store, push to bindings, report while notification is on
//   CString name = element->GetName();
//
// Every themed class carries one block of it as a virtual base. User-interface thread only.
#pragma once

#include "binding/DVRProperty.h"
#include "platform/theme/IThemeVisual.h"

class NUV_INTERFACE IThemeElementFramework : public virtual IThemeVisual {
 public:
  IThemeElementFramework() = default;
  IThemeElementFramework(const IThemeElementFramework&) = delete;
  IThemeElementFramework& operator=(const IThemeElementFramework&) = delete;
  ~IThemeElementFramework() override = default;

  DVR_VALUE_PROPERTY(IThemeElementFramework, CString, Name)
  DVR_OBJECT_PROPERTY(IThemeElementFramework, IThemeStyle*, Style)
  DVR_VALUE_PROPERTY(IThemeElementFramework, int, Width)
  DVR_VALUE_PROPERTY(IThemeElementFramework, int, Height)
  DVR_VALUE_PROPERTY(IThemeElementFramework, HorizontalAlignmentType, HorizontalAlignment)
  DVR_VALUE_PROPERTY(IThemeElementFramework, VerticalAlignmentType, VerticalAlignment)
  DVR_VALUE_PROPERTY(IThemeElementFramework, CRect, Margin)
  DVR_VALUE_PROPERTY(IThemeElementFramework, int, MaxHeight)
  DVR_VALUE_PROPERTY(IThemeElementFramework, int, MaxWidth)
  DVR_VALUE_PROPERTY(IThemeElementFramework, int, MinHeight)
  DVR_VALUE_PROPERTY(IThemeElementFramework, int, MinWidth)

  // The size and rectangle the layout gave the element; stored only.
  virtual CSize GetLayoutSize() { return m_LayoutSize; }
  virtual void SetLayoutSize(CSize size) { m_LayoutSize = size; }
  virtual CRect GetLayoutRect() { return m_LayoutRect; }
  virtual void SetLayoutRect(CRect rect) { m_LayoutRect = rect; }

  // The element's object, an object-valued property kept by the theme library's element base.
  virtual IDVRObject* GetElementObject() = 0;
  virtual void SetElementObject(IDVRObject* object) = 0;

  DVR_VALUE_PROPERTY(IThemeElementFramework, CString, Cursor)

 protected:
  CSize m_LayoutSize;
  CRect m_LayoutRect;
};
