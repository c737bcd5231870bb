// Run by the end-to-end tests in a folder without "CORVANE.CORE": only this library's classes
// are found, always by class name.
#include <gtest/gtest.h>

#include "frame/CDVRObject.h"
#include "frame/CreateByName.h"
#include "frame/ModuleEntry.h"
#include "frame/ModuleLIB.h"

namespace {

class CLocalView : public CDVRObject<CLocalView, IDVRObject, 1> {};
IDVRClassObjectImp<CLocalView> g_LocalView("CLocalView", "IVideoView");

TEST(NoManager, OnlyOwnClassesByClassName) {
  ASSERT_EQ(GetLIBMgr(), nullptr) << "this test must run where no core module can be found";
  ASSERT_NE(DVRGetLIB(), nullptr);
  EXPECT_STREQ(DVRGetLIB()->GetName(), "QXLIB");
  EXPECT_EQ(FindDVRClassObject("CLocalView", nullptr, 0), &g_LocalView);
  EXPECT_EQ(FindDVRClassObject("IVideoView", nullptr, 1), nullptr);
  EXPECT_EQ(FindDVRClassObject("CLocalView", "QXLIB", 0), nullptr);
  EXPECT_EQ(CreateThemeString("abc"), nullptr);
  IDVRObject* obj = CreateDVRObject("CLocalView", nullptr, 0);
  ASSERT_NE(obj, nullptr);
  obj->Release();
}

}  // namespace
