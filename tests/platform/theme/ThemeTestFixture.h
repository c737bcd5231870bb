// The fixture of the theme library's tree, event and window tests: the test resources folder, the
// manual clock, and a clean window system afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "frame/CreateByName.h"
#include "frame/IDVRObject.h"
#include "platform/theme/Theme.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/platform/theme/ThemeTestClasses.h"

struct ReleaseObject {
  template <class T>
  void operator()(T* p) const {
    if (auto* o = dynamic_cast<IDVRObject*>(p)) o->Release();
  }
};
template <class T>
using Owned = std::unique_ptr<T, ReleaseObject>;

class ThemeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    winplat::Clock::UseManual(true);
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(THEME_TEST_RESOURCES);
    CThemeManager::GetThemeManger()->ClearLastError();
    EventLog().clear();
  }
  void TearDown() override {
    winplat::test::ResetWindowSystem();
    winplat::Clock::UseManual(false);
  }

  static std::string LastError() {
    return CThemeManager::GetThemeManger()->GetLastErrorText().GetString();
  }

  // The element a file describes, owned by the test.
  static Owned<IThemeElement> Load(const char* file) {
    return Owned<IThemeElement>(CThemeManager::GetThemeManger()->InstanceElement(file, nullptr));
  }

  // An element of a library class by name, owned by the test.
  template <class I>
  static Owned<I> Make(const char* className) {
    IDVRObject* object = CreateDVRObject(className, nullptr, 0);
    I* typed = object ? dynamic_cast<I*>(object) : nullptr;
    if (!typed && object) object->Release();
    return Owned<I>(typed);
  }

  template <class I>
  static I* Find(IThemeElement* root, const char* name) {
    return root ? dynamic_cast<I*>(root->FindElement(name)) : nullptr;
  }
};
