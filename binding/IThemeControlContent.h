// A control with one content object (a text object, an element, any registry object).
//
//   control->SetContent(text);   // one reference held; the old content is released
#pragma once

#include "binding/IThemeControl.h"

class NUV_INTERFACE IThemeControlContent : public virtual IThemeControl {
 public:
  IThemeControlContent() = default;
  IThemeControlContent(const IThemeControlContent&) = delete;
  IThemeControlContent& operator=(const IThemeControlContent&) = delete;
  ~IThemeControlContent() override = default;

  DVR_OBJECT_PROPERTY(IThemeControlContent, IDVRObject*, Content)

  virtual void OnContentChanged(IDVRObject* oldContent, IDVRObject* newContent) = 0;
};
