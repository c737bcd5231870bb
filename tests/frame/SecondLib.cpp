#include "tests/frame/SecondLib.h"

#include "frame/CDVRObject.h"
#include "frame/ModuleLIB.h"
#include "platform/theme/IThemeString.h"

namespace {

class CSecondWidget : public CDVRObject<CSecondWidget, IDVRObject, 1> {};

// Stands in for the theme library's text object.
class CTestThemeString : public CDVRObject<CTestThemeString, IDVRObject, 1>, public IThemeString {
 public:
  void SetText(CString text) override { m_Text = text; }
  CString GetText() override { return m_Text; }

 private:
  CString m_Text;
};

IDVRClassObjectImp<CSecondWidget> g_SecondWidget("SecondWidget", "IWidget");
IDVRClassObjectImp<CTestThemeString> g_SysString("sysString", "IThemeString");

struct NameTheLibrary {
  NameTheLibrary() { GetModuleLIB()->SetName("SECONDLIB"); }
} g_NameTheLibrary;

}  // namespace

const char* SecondLibName() { return GetModuleLIB()->GetName(); }
