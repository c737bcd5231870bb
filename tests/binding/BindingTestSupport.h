// Shared by the tests of the joins and helpers: the test resources folder, counted references,
// and a stand-in "sysString" of this program that counts its objects (the module's text helpers
// create theme strings by that name, and the own library is asked first).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "frame/CDVRObject.h"
#include "frame/CreateByName.h"
#include "platform/theme/IThemeString.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"

class CCountedThemeString : public CDVRObject<CCountedThemeString, IDVRObject, 1>,
                            public IThemeString {
 public:
  CCountedThemeString() {
    ++s_Live;
    ++s_Made;
  }
  ~CCountedThemeString() override { --s_Live; }
  void SetText(CString text) override { m_Text = text; }
  CString GetText() override { return m_Text; }

  CString m_Text;
  static inline int s_Live = 0;
  static inline int s_Made = 0;
  static inline bool s_Refuse = false;  // no theme string can be made
};

struct ReleaseObject {
  template <class T>
  void operator()(T* p) const {
    if (auto* o = dynamic_cast<IDVRObject*>(p)) o->Release();
  }
};
template <class T>
using Owned = std::unique_ptr<T, ReleaseObject>;

// An object of a class of the theme library, by name.
template <class I>
Owned<I> MakeThemed(const char* className) {
  IDVRObject* object = CreateDVRObject(className, "Lumora", 0);
  I* typed = object ? dynamic_cast<I*>(object) : nullptr;
  if (!typed && object) object->Release();
  return Owned<I>(typed);
}

class BindingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    winplat::Clock::UseManual(true);
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(BINDING_TEST_RESOURCES);
    CCountedThemeString::s_Refuse = false;
    CCountedThemeString::s_Made = 0;
  }
  void TearDown() override {
    ClearGlobalResources();
    winplat::test::ResetWindowSystem();
    winplat::Clock::UseManual(false);
  }
};
