// The theme library's text object, registered as "sysString". Others reach it only through
// IThemeString (CreateThemeString, or a text attribute read with ThemeReadAttri).
//
//   IDVRObject* obj = CreateDVRObject("sysString", nullptr, 0);   // one reference, the caller's
//   dynamic_cast<IThemeString*>(obj)->SetText("abc");
//   IDVRObject* copy = obj->Clone();                              // a second text "abc"
#pragma once

#include "frame/CDVRObject.h"
#include "platform/theme/IThemeString.h"

class CThemeString : public CDVRObject<CThemeString, IDVRObject, 1>, public IThemeString {
 public:
  CThemeString() = default;
  // Copies the text (Clone and CopyFrom use it); the reference count stays each object's own.
  CThemeString& operator=(const CThemeString& other);

  void SetText(CString text) override;
  CString GetText() override;

 private:
  CString m_Text;
};
