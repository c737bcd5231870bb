// The control level of a themed element, with its default block: template, brushes, border and
// padding, font, content alignment, tab order.
//
//   control->SetBackground(brush);   // the control holds one reference to the brush
//   control->GetBackground();        // no reference added
//
// User-interface thread only.
#pragma once

#include "binding/IThemeElement.h"

class NUV_INTERFACE IThemeControl : public virtual IThemeEventSenderImp<IThemeElement> {
 public:
  IThemeControl() = default;
  IThemeControl(const IThemeControl&) = delete;
  IThemeControl& operator=(const IThemeControl&) = delete;
  ~IThemeControl() override = default;

  DVR_OBJECT_PROPERTY(IThemeControl, IThemeTemplateControl*, Template)
  DVR_OBJECT_PROPERTY(IThemeControl, IThemeBrush*, Background)
  DVR_OBJECT_PROPERTY(IThemeControl, IThemeBrush*, BorderBrush)
  DVR_OBJECT_PROPERTY(IThemeControl, IThemeBrush*, Foreground)

  // A second object-valued property kept by the theme library's element base.
  virtual IDVRObject* GetControlObject() = 0;
  virtual void SetControlObject(IDVRObject* object) = 0;

  DVR_VALUE_PROPERTY(IThemeControl, CRect, BorderThickness)
  DVR_VALUE_PROPERTY(IThemeControl, CRect, Padding)
  DVR_VALUE_PROPERTY(IThemeControl, CString, FontFamily)
  DVR_VALUE_PROPERTY(IThemeControl, int, FontSize)
  DVR_VALUE_PROPERTY(IThemeControl, CString, FontStretch)
  DVR_VALUE_PROPERTY(IThemeControl, CString, FontStyle)
  DVR_VALUE_PROPERTY(IThemeControl, CString, FontWeight)
  DVR_VALUE_PROPERTY(IThemeControl, HorizontalAlignmentType, HorizontalContentAlignment)
  DVR_VALUE_PROPERTY(IThemeControl, VerticalAlignmentType, VerticalContentAlignment)
  DVR_VALUE_PROPERTY(IThemeControl, bool, IsTabStop)
  DVR_VALUE_PROPERTY(IThemeControl, int, TabIndex)

  // A text without a property: stored only.
  virtual CString GetControlText() { return m_ControlText; }
  virtual void SetControlText(CString text) { m_ControlText = text; }

  virtual void OnTemplateChanged(IThemeTemplateControl* oldTemplate,
                                 IThemeTemplateControl* newTemplate) = 0;

 protected:
  CString m_ControlText;
};
