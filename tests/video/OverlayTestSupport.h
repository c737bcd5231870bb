// Shared by the tests of the middle layer, the information strip and the statistics overlay: the
// manual clock, the box font, the test resources folder, a top-level host window and an element
// whose render window it is, so that elements created under it find their parent window.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "binding/IThemeElement.h"
#include "frame/CreateByName.h"
#include "frame/IDVRObject.h"
#include "platform/win/Wnd.h"

struct ReleaseObject {
  template <class T>
  void operator()(T* p) const {
    if (auto* o = dynamic_cast<IDVRObject*>(p)) o->Release();
  }
};
template <class T>
using Owned = std::unique_ptr<T, ReleaseObject>;

// A new object of a class by name (the program registers the module's classes under test), or
// null.
template <class I>
Owned<I> MakeObject(const char* className) {
  IDVRObject* object = CreateDVRObject(className, nullptr, 0);
  I* typed = object ? dynamic_cast<I*>(object) : nullptr;
  if (!typed && object) object->Release();
  return Owned<I>(typed);
}

class OverlayFixture : public ::testing::Test {
 protected:
  static constexpr int kHostWidth = 400;
  static constexpr int kHostHeight = 300;

  void SetUp() override;
  void TearDown() override;

  // The element a resource file of the test folder describes, created under the host element.
  Owned<IThemeElement> Load(const char* file);
  static void Pump();

  CWnd host_;
  Owned<IThemeElement> hostElement_;
};
