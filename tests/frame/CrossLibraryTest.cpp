/*
 * Checks how classes are found by name when two libraries are registered with one manager. The
 * global class objects below enter this library's classes, and the second library offers a class
 * under the same interface name, IWidget. Lookups with and without a library name then show which
 * of the two wins, and objects are created to check their owner and reference count.
 */
#include <gtest/gtest.h>

#include "frame/CreateByName.h"
#include "frame/ModuleEntry.h"
#include "frame/ModuleLIB.h"
#include "platform/theme/IThemeString.h"
#include "tests/frame/SecondLib.h"
#include "tests/frame/TestClasses.h"

namespace {

class CLocalWidget : public CDVRObject<CLocalWidget, IDVRObject, 1> {};
class CLocalOnly : public CDVRObject<CLocalOnly, IDVRObject, 1> {};

// As globals these are constructed during static initialization, before a test runs. Sharing
// "IWidget" with the second library creates the conflict that the lookups need, while "ILocalOnly"
// has no rival in them.
IDVRClassObjectImp<CLocalWidget> g_LocalWidget("LocalWidget", "IWidget");
IDVRClassObjectImp<CLocalOnly> g_LocalOnly("LocalOnly", "ILocalOnly");

// Turns a failed lookup into "(none)", so that misses can stand in the tables and be compared as
// strings.
const char* ClassNameOf(IDVRClassObject* c) { return c ? c->GetClassName() : "(none)"; }

// The interface lookups below depend on this order: with this library first, "IWidget" would give
// LocalWidget.
TEST(CrossLibrary, TheSecondLibraryIsRegisteredAheadOfThisOne) {
  ASSERT_STREQ(SecondLibName(), "SECONDLIB");
  ICORVANEMgr* mgr = GetLIBMgr();
  ASSERT_NE(mgr, nullptr);
  ICORVANE* first = mgr->GetFirstLIB();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetName(), "SECONDLIB");
  EXPECT_NE(first, GetModuleLIB());
}

TEST(CrossLibrary, LookupsWithoutALibraryName) {
  const struct {
    const char* name;
    int byInterface;
    const char* found;  // class name of the class object found
  } cases[] = {
      // A library ahead in the manager's order wins an interface lookup.
      {"IWidget", 1, "SecondWidget"},
      // The own library is asked by interface name only in the manager's walk.
      {"ILocalOnly", 1, "LocalOnly"},
      // The first step asks the own library by class name, whatever the flag says.
      {"LocalWidget", 1, "LocalWidget"},
      {"IWidget", 0, "(none)"},
      {"SecondWidget", 0, "SecondWidget"},
      {"secondwidget", 0, "(none)"},
  };
  // The flag matters for "IWidget": with 1 it finds SecondWidget, with 0 nothing, as no class has
  // that name. Names are matched by case, so "secondwidget" fails.
  for (const auto& c : cases)
    EXPECT_STREQ(ClassNameOf(FindDVRClassObject(c.name, nullptr, c.byInterface)), c.found)
        << c.name << " byInterface " << c.byInterface;
}

TEST(CrossLibrary, LookupsInANamedLibrary) {
  // This call has to precede the lookups, because the "QXLIB" rows find this library by the name
  // it is given here.
  ASSERT_NE(DVRGetLIB(), nullptr);  // names this library "QXLIB"
  const struct {
    const char* name;
    const char* lib;
    int byInterface;
    const char* found;
  } cases[] = {
      {"SecondWidget", "SECONDLIB", 0, "SecondWidget"},
      {"IWidget", "SECONDLIB", 1, "SecondWidget"},
      {"LocalWidget", "SECONDLIB", 0, "(none)"},
      {"LocalWidget", "QXLIB", 0, "LocalWidget"},
      {"IWidget", "QXLIB", 1, "LocalWidget"},
      {"LocalWidget", "qxlib", 0, "(none)"},
      {"LocalWidget", "NOSUCHLIB", 0, "(none)"},
  };
  // A library name confines the search to that library: "IWidget" in QXLIB gives LocalWidget
  // although the other library is ahead, and "LocalWidget" in SECONDLIB gives nothing although
  // this library has it.
  for (const auto& c : cases)
    EXPECT_STREQ(ClassNameOf(FindDVRClassObject(c.name, c.lib, c.byInterface)), c.found)
        << c.name << " in " << c.lib;
}

TEST(CrossLibrary, ObjectsOfAnotherLibraryBelongToItsClassObject) {
  IDVRObject* obj = CreateDVRObject("SecondWidget", nullptr, 0);
  ASSERT_NE(obj, nullptr);
  // A new object starts with one reference, held by the caller, so the single Release below
  // balances the creation.
  EXPECT_EQ(obj->GetRefCount(), 1);
  ASSERT_NE(obj->GetClassObject(), nullptr);
  EXPECT_STREQ(obj->GetClassObject()->GetLIB()->GetName(), "SECONDLIB");
  obj->Release();
}

TEST(CrossLibrary, ThemeStringHoldsTheTextGiven) {
  // The last text consists of bytes above 0x7F, which must come back unchanged.
  const char* texts[] = {"abc", "", "\xD6\xD0\xCE\xC4"};
  for (const char* text : texts) {
    IThemeString* s = CreateThemeString(text);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->GetText().GetString(), text);
    // The reference count is reached by a cast from IThemeString to IDVRObject. Both pointers mean
    // the same object, so s must not be used after obj is released.
    IDVRObject* obj = dynamic_cast<IDVRObject*>(s);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetRefCount(), 1);
    obj->Release();
  }
}

}  // namespace
