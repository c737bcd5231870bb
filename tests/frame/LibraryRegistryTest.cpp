#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "frame/ModuleLIB.h"

namespace {

class FakeClass : public IDVRClassObject {
 public:
  FakeClass(const char* className, const char* interfaceName)
      : m_ClassName(className), m_InterfaceName(interfaceName) {}
  IDVRObject* CreateInstance() override { return nullptr; }
  IDVRObject* GetSingleton() override { return nullptr; }
  ICORVANE* GetLIB() override { return nullptr; }
  const char* GetClassName() override { return m_ClassName; }
  const char* GetInterfaceName() override { return m_InterfaceName; }

 private:
  const char* m_ClassName;
  const char* m_InterfaceName;
};

// A library object of its own, taken off the host's manager again before it is destroyed.
class LocalLibrary : public ::testing::Test {
 protected:
  void SetUp() override { m_Lib = new ICORVANEImp<ICORVANE>(); }
  void TearDown() override {
    if (m_Lib) {
      if (ICORVANEMgr* mgr = GetLIBMgr()) mgr->UnregisterLIB(m_Lib);
      m_Lib->Destroy();
    }
  }
  ICORVANEImp<ICORVANE>* m_Lib = nullptr;
};

TEST_F(LocalLibrary, StartsWithTheDefaultTextsAndNumbers) {
  EXPECT_STREQ(m_Lib->GetName(), "");
  EXPECT_STREQ(m_Lib->GetVersion(), "1.0");
  EXPECT_STREQ(m_Lib->GetLibInfo(), "");
  EXPECT_EQ(m_Lib->GetLibValue(), -1);
  EXPECT_EQ(m_Lib->GetLibExtra(), 0);
  EXPECT_EQ(m_Lib->GetClassObjectCount(), 0);
}

TEST_F(LocalLibrary, EachNumberHasItsOwnGetterAndSetter) {
  m_Lib->SetLibValue(100);
  EXPECT_EQ(m_Lib->GetLibValue(), 100);
  EXPECT_EQ(m_Lib->GetLibExtra(), 0);
  m_Lib->SetLibExtra(3);
  EXPECT_EQ(m_Lib->GetLibValue(), 100);
  EXPECT_EQ(m_Lib->GetLibExtra(), 3);
  m_Lib->SetName(nullptr);
  EXPECT_STREQ(m_Lib->GetName(), "");
}

TEST_F(LocalLibrary, LastRegistrationUnderAnInterfaceNameWins) {
  FakeClass layout("CDlgVideoLayout", "0"), pop("CQxDlgPopVideo", "0"),
      chooser("UserVideoLayout", "0");
  EXPECT_EQ(m_Lib->RegisterClassObject(&layout), 1);
  EXPECT_EQ(m_Lib->RegisterClassObject(&pop), 1);
  EXPECT_EQ(m_Lib->RegisterClassObject(&chooser), 1);
  EXPECT_EQ(m_Lib->GetClassObjectCount(), 3);
  EXPECT_EQ(m_Lib->FindClassObject("0", 1), &chooser);
  EXPECT_EQ(m_Lib->FindClassObject("CQxDlgPopVideo", 0), &pop);
}

TEST_F(LocalLibrary, ARepeatedClassNameIsRefusedAndChangesNothing) {
  FakeClass first("UserVideoWindowLiveView", "IThemeButton");
  FakeClass again("UserVideoWindowLiveView", "IBrandNew");
  ASSERT_EQ(m_Lib->RegisterClassObject(&first), 1);
  EXPECT_EQ(m_Lib->RegisterClassObject(&again), 0);
  EXPECT_EQ(m_Lib->GetClassObjectCount(), 1);
  EXPECT_EQ(m_Lib->FindClassObject("UserVideoWindowLiveView", 0), &first);
  EXPECT_EQ(m_Lib->FindClassObject("IBrandNew", 1), nullptr);
  EXPECT_EQ(m_Lib->FindClassObject("IThemeButton", 1), &first);
}

TEST_F(LocalLibrary, NullClassObjectsAndNamesAreRefused) {
  FakeClass noClassName(nullptr, "IThing"), noInterfaceName("CThing", nullptr);
  EXPECT_EQ(m_Lib->RegisterClassObject(nullptr), 0);
  EXPECT_EQ(m_Lib->RegisterClassObject(&noClassName), 0);
  EXPECT_EQ(m_Lib->RegisterClassObject(&noInterfaceName), 0);
  EXPECT_EQ(m_Lib->GetClassObjectCount(), 0);
  EXPECT_EQ(m_Lib->FindClassObject(nullptr, 0), nullptr);
  EXPECT_EQ(m_Lib->FindClassObject(nullptr, 1), nullptr);
}

TEST_F(LocalLibrary, LookupsAreExactAndKeepClassAndInterfaceNamesApart) {
  FakeClass chooser("UserVideoLayout", "0");
  m_Lib->RegisterClassObject(&chooser);
  const struct {
    const char* name;
    int byInterface;
    bool found;
  } cases[] = {
      {"UserVideoLayout", 0, true},  {"uservideolayout", 0, false},
      {"UserVideoLayout ", 0, false}, {"UserVideoLayout", 1, false},
      {"0", 1, true},                {"0", 0, false},
      {"", 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m_Lib->FindClassObject(c.name, c.byInterface) != nullptr, c.found)
        << '"' << c.name << "\" byInterface " << c.byInterface;
}

TEST_F(LocalLibrary, EnumerationYieldsEachClassOnceThenNullForever) {
  EXPECT_EQ(m_Lib->GetNextClassObject(), nullptr) << "no enumeration started";
  EXPECT_EQ(m_Lib->GetFirstClassObject(), nullptr) << "empty library";
  EXPECT_EQ(m_Lib->GetNextClassObject(), nullptr);

  std::vector<std::string> names;
  for (int i = 0; i < 21; ++i) names.push_back("Class" + std::to_string(i));
  std::vector<FakeClass> classes;
  for (const std::string& name : names) classes.emplace_back(name.c_str(), "I");
  for (FakeClass& c : classes) ASSERT_EQ(m_Lib->RegisterClassObject(&c), 1);
  std::set<IDVRClassObject*> seen;
  seen.insert(m_Lib->GetFirstClassObject());
  for (int i = 0; i < 20; ++i) seen.insert(m_Lib->GetNextClassObject());
  seen.erase(nullptr);
  EXPECT_EQ(seen.size(), 21u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_Lib->GetNextClassObject(), nullptr);
}

TEST_F(LocalLibrary, RegisteringDuringAnEnumerationKeepsTheCursorValid) {
  FakeClass a("A", "I"), b("B", "I"), c("C", "I");
  m_Lib->RegisterClassObject(&a);
  m_Lib->RegisterClassObject(&b);
  std::set<IDVRClassObject*> seen;
  seen.insert(m_Lib->GetFirstClassObject());
  m_Lib->RegisterClassObject(&c);
  for (IDVRClassObject* next = m_Lib->GetNextClassObject(); next;
       next = m_Lib->GetNextClassObject()) {
    EXPECT_TRUE(seen.insert(next).second) << "a class came twice";
    ASSERT_LE(seen.size(), 3u);
  }
  EXPECT_TRUE(seen.count(&a) && seen.count(&b));
}

TEST_F(LocalLibrary, DestroyDeletesALibraryThatIsNotTheModules) {
  if (ICORVANEMgr* mgr = GetLIBMgr()) mgr->UnregisterLIB(m_Lib);
  m_Lib->Destroy();  // the leak checker sees it if nothing was freed
  m_Lib = nullptr;
}

TEST(ModuleLibrary, DestroyLeavesTheModulesOwnLibraryValid) {
  ICORVANEImp<ICORVANE>* lib = GetModuleLIB();
  ASSERT_NE(lib, nullptr);
  int count = lib->GetClassObjectCount();
  lib->Destroy();
  EXPECT_EQ(GetModuleLIB(), lib);
  EXPECT_EQ(lib->GetClassObjectCount(), count);
  EXPECT_STREQ(lib->GetVersion(), "1.0");
}

}  // namespace
