// The theme library's text object, made by class name "sysString".
//
//   IThemeString* s = CreateThemeString("abc");
//   CString text = s->GetText();                    // "abc"
//   dynamic_cast<IDVRObject*>(s)->Release();
#pragma once

#include "frame/IDVRInterface.h"
#include "platform/win/CString.h"

class NUV_INTERFACE IThemeString : public virtual IDVRInterface {
 public:
  virtual void SetText(CString text) = 0;
  virtual CString GetText() = 0;
};
