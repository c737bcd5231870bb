#include <gtest/gtest.h>

#include "frame/CreateByName.h"
#include "frame/ModuleLIB.h"
#include "tests/frame/TestClasses.h"

int CTestPlain::s_Live = 0;

namespace {

IDVRClassObjectImp<CTestPlain> g_TestPlainClass("CTestPlain", "ITestPlain");
IDVRClassObjectImp<CTestOther> g_TestOtherClass("CTestOther", "ITestOther");
IDVRClassObjectImp<CTestNoMemory> g_TestNoMemoryClass("CTestNoMemory", "ITestNoMemory");

CTestPlain* NewPlain() {
  return dynamic_cast<CTestPlain*>(CreateDVRObject("CTestPlain", nullptr, 0));
}

TEST(ObjectModel, ANewObjectHasOneReferenceAndNoUserData) {
  IDVRObject* a = CreateDVRObject("CTestPlain", nullptr, 0);
  IDVRObject* b = CreateDVRObject("CTestPlain", nullptr, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetRefCount(), 1);
  EXPECT_EQ(a->GetUserData(), -1);
  a->SetUserData(7);
  EXPECT_EQ(a->GetUserData(), 7);
  EXPECT_EQ(b->GetUserData(), -1);
  EXPECT_EQ(a->GetClassObject(), &g_TestPlainClass);
  EXPECT_STREQ(a->GetClassObject()->GetClassName(), "CTestPlain");
  a->Release();
  b->Release();
}

TEST(ObjectModel, TheLastReleaseDeletesTheObjectInsideTheCall) {
  int live = CTestPlain::s_Live;
  IDVRObject* obj = g_TestPlainClass.CreateInstance();
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(CTestPlain::s_Live, live + 1);
  obj->AddRef();
  EXPECT_EQ(obj->GetRefCount(), 2);
  obj->Release();
  EXPECT_EQ(CTestPlain::s_Live, live + 1);
  EXPECT_EQ(obj->GetRefCount(), 1);
  obj->Release();
  EXPECT_EQ(CTestPlain::s_Live, live);
}

TEST(ObjectModel, TheSingletonIsOneObjectApartFromNewInstances) {
  IDVRObject* single = g_TestPlainClass.GetSingleton();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(g_TestPlainClass.GetSingleton(), single);
  EXPECT_EQ(single->GetRefCount(), 1) << "no reference is added for the caller";
  IDVRObject* fresh = g_TestPlainClass.CreateInstance();
  EXPECT_NE(fresh, single);
  fresh->Release();
}

TEST(ObjectModel, ClonesOfAPlainObjectCarryItsStateButAFreshCount) {
  CTestPlain* source = NewPlain();
  ASSERT_NE(source, nullptr);
  source->m_State = 42;
  source->SetUserData(7);
  source->AddRef();

  IDVRObject* clone = source->Clone();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, source);
  EXPECT_EQ(clone->GetRefCount(), 1);
  EXPECT_EQ(clone->GetUserData(), 7);
  EXPECT_EQ(dynamic_cast<CTestPlain*>(clone)->m_State, 42);
  EXPECT_EQ(source->GetRefCount(), 2);
  clone->Release();
  source->Release();
  source->Release();
}

TEST(ObjectModel, CopyFromKeepsTheTargetsCountAndIgnoresOtherClasses) {
  CTestPlain* source = NewPlain();
  CTestPlain* target = NewPlain();
  source->m_State = 9;
  source->SetUserData(3);
  target->AddRef();
  target->AddRef();
  target->CopyFrom(source);
  EXPECT_EQ(target->m_State, 9);
  EXPECT_EQ(target->GetUserData(), 3);
  EXPECT_EQ(target->GetRefCount(), 3);

  IDVRObject* other = CreateDVRObject("CTestOther", nullptr, 0);
  ASSERT_NE(other, nullptr);
  other->SetUserData(11);
  target->CopyFrom(other);
  target->CopyFrom(nullptr);
  EXPECT_EQ(target->m_State, 9);
  EXPECT_EQ(target->GetUserData(), 3);
  other->Release();
  source->Release();
  for (int i = 0; i < 3; ++i) target->Release();
}

TEST(ObjectModel, AClassThatCannotBeMadeGivesNullAndNoException) {
  EXPECT_EQ(g_TestNoMemoryClass.CreateInstance(), nullptr);
  EXPECT_EQ(g_TestNoMemoryClass.GetSingleton(), nullptr);
  EXPECT_EQ(CreateDVRObject("CTestNoMemory", nullptr, 0), nullptr);
}

TEST(ClassObject, KnowsItsNamesAndLibrary) {
  EXPECT_STREQ(g_TestOtherClass.GetClassName(), "CTestOther");
  EXPECT_STREQ(g_TestOtherClass.GetInterfaceName(), "ITestOther");
  EXPECT_EQ(g_TestOtherClass.GetLIB(), GetModuleLIB());
  EXPECT_EQ(GetModuleLIB()->FindClassObject("CTestOther", 0), &g_TestOtherClass);
  EXPECT_EQ(GetModuleLIB()->FindClassObject("ITestOther", 1), &g_TestOtherClass);
}

TEST(CreateByName, UnknownAndNullNamesGiveNull) {
  EXPECT_EQ(CreateDVRObject("NoSuchClass", nullptr, 0), nullptr);
  EXPECT_EQ(CreateDVRObject(nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(FindDVRClassObject(nullptr, nullptr, 1), nullptr);
  EXPECT_EQ(FindDVRClassObject("ctestplain", nullptr, 0), nullptr);
}

}  // namespace
