/*
 * Registers, from two static objects set up as the program starts, the string classes that the
 * binding tests create by name, so that a test can count theme strings or have their creation
 * refused.
 */
#include "tests/binding/BindingTestSupport.h"

#include "frame/IDVRClassObjectImp.h"

namespace {

// The stand-in "sysString": creates counted strings unless told to refuse.
class CountedStringClass : public IDVRClassObject {
 public:
  // Without a module library the class stays unregistered.
  CountedStringClass() : m_Lib(GetModuleLIB()) {
    if (m_Lib) m_Lib->RegisterClassObject(this);
  }
  IDVRObject* CreateInstance() override {
    return CCountedThemeString::s_Refuse ? nullptr : new CCountedThemeString();
  }
  IDVRObject* GetSingleton() override { return nullptr; }
  ICORVANE* GetLIB() override { return m_Lib; }
  const char* GetClassName() override { return "sysString"; }
  const char* GetInterfaceName() override { return "IThemeString"; }

 private:
  ICORVANE* m_Lib;
};

CountedStringClass g_CountedStrings;
IDVRClassObjectImp<CCountedThemeString> g_CountedStringObject("CountedThemeString",
                                                              "ICountedThemeString");

}  // namespace
