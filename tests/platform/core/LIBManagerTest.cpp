#include "platform/core/LIBManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A library with nothing but a name, as the manager sees it.
class NamedLib : public ICORVANE {
 public:
  explicit NamedLib(std::string name) : m_Name(std::move(name)) {}
  void Destroy() override {}
  const char* GetName() override { return m_Name.c_str(); }
  const char* GetVersion() override { return "1.0"; }
  const char* GetLibInfo() override { return ""; }
  int GetLibExtra() override { return 0; }
  int GetLibValue() override { return 0; }
  void SetName(const char* name) override { m_Name = name ? name : ""; }
  void SetVersion(const char*) override {}
  void SetLibInfo(const char*) override {}
  void SetLibValue(int) override {}
  void SetLibExtra(int) override {}
  int GetClassObjectCount() override { return 0; }
  IDVRClassObject* GetFirstClassObject() override { return nullptr; }
  IDVRClassObject* GetNextClassObject() override { return nullptr; }
  IDVRClassObject* FindClassObject(const char*, int) override { return nullptr; }
  int RegisterClassObject(IDVRClassObject*) override { return 0; }

 private:
  std::string m_Name;
};

TEST(LIBManager, IgnoresNullAndRepeatedRegistrations) {
  CLIBManager mgr;
  NamedLib a("A"), b("B");
  EXPECT_EQ(mgr.RegisterLIB(&a), 1);
  EXPECT_EQ(mgr.RegisterLIB(nullptr), 0);
  EXPECT_EQ(mgr.RegisterLIB(&a), 0);
  EXPECT_EQ(mgr.RegisterLIB(&b), 1);
  EXPECT_EQ(mgr.GetLIBCount(), 2);

  EXPECT_EQ(mgr.GetFirstLIB(), &a);
  EXPECT_EQ(mgr.GetNextLIB(), &b);
  EXPECT_EQ(mgr.GetNextLIB(), nullptr);
  EXPECT_EQ(mgr.GetNextLIB(), nullptr);
}

TEST(LIBManager, FindsALibraryByItsCurrentName) {
  CLIBManager mgr;
  NamedLib lib("");
  mgr.RegisterLIB(&lib);
  EXPECT_EQ(mgr.FindLIB("QXLIB"), nullptr);
  lib.SetName("QXLIB");
  EXPECT_EQ(mgr.FindLIB("QXLIB"), &lib);
  EXPECT_EQ(mgr.FindLIB("qxlib"), nullptr);
  EXPECT_EQ(mgr.FindLIB(nullptr), nullptr);
}

TEST(LIBManager, TheSameManagerEveryCall) {
  ASSERT_NE(DVRGetLIBMgr(), nullptr);
  EXPECT_EQ(DVRGetLIBMgr(), DVRGetLIBMgr());
}

}  // namespace
