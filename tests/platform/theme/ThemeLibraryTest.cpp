// The theme library as the module meets it: a library "Lumora" registered with the host's
// manager, whose classes this program finds and creates by name.
#include <gtest/gtest.h>

#include "frame/CreateByName.h"
#include "frame/ModuleLIB.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/theme/IThemeString.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeStreamNode.h"

namespace {

// Looks up the theme library through the host's manager and then works with its classes as a
// program outside it would, creating objects by name and casting them to interfaces. The lookup
// test fixes which names lead to which class; the other two create a text and a brush and follow
// them through cloning, reading and release. A created or cloned object comes with one reference,
// which the test gives back.
TEST(ThemeLibrary, IsRegisteredWithTheManagerAsLumora) {
  ICORVANEMgr* mgr = GetLIBMgr();
  ASSERT_NE(mgr, nullptr) << "CORVANE.CORE beside the program";
  ICORVANE* lumora = mgr->FindLIB("Lumora");
  ASSERT_NE(lumora, nullptr);
  EXPECT_NE(lumora, GetModuleLIB()) << "the theme library has its own library object";
  EXPECT_STREQ(lumora->GetVersion(), "1.0");
  const struct {
    const char* name;
    int byInterface;
    const char* className;
  } cases[] = {
      {"sysString", 0, "sysString"},
      {"IThemeString", 1, "sysString"},
      {"CThemeBrushSolidColor", 0, "CThemeBrushSolidColor"},
      {"IThemeBrush", 1, "CThemeBrushSolidColor"},
  };
  for (const auto& c : cases) {
    IDVRClassObject* found = lumora->FindClassObject(c.name, c.byInterface);
    ASSERT_NE(found, nullptr) << c.name;
    EXPECT_STREQ(found->GetClassName(), c.className);
    EXPECT_EQ(found->GetLIB(), lumora);
  }
}

TEST(ThemeLibrary, SysStringIsCreatedByNameFromAnotherLibrary) {
  // Shows that the creation below has to go through another library's class table.
  EXPECT_EQ(GetModuleLIB()->FindClassObject("sysString", 0), nullptr)
      << "not this program's own class";
  IDVRObject* object = CreateDVRObject("sysString", nullptr, 0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetRefCount(), 1);
  EXPECT_STREQ(object->GetClassObject()->GetLIB()->GetName(), "Lumora");
  // The cast adds no reference: text and object are one object, released once through object.
  auto* text = dynamic_cast<IThemeString*>(object);
  ASSERT_NE(text, nullptr);
  text->SetText("\xD6\xD0\xCE\xC4");

  IDVRObject* copy = object->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, object);
  EXPECT_EQ(copy->GetRefCount(), 1);
  // Bytes above 0x7F must come back unchanged, and from the copy's own text.
  EXPECT_STREQ(dynamic_cast<IThemeString*>(copy)->GetText().GetString(), "\xD6\xD0\xCE\xC4");
  copy->Release();
  object->Release();

  // The helper also returns a reference the caller has to release, here through a cast to
  // IDVRObject.
  IThemeString* made = CreateThemeString("abc");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetText().GetString(), "abc");
  dynamic_cast<IDVRObject*>(made)->Release();
}

TEST(ThemeLibrary, SolidBrushesAreCreatedByNameAndCastToTheirClass) {
  IDVRObject* object = CreateDVRObject("CThemeBrushSolidColor", nullptr, 0);
  ASSERT_NE(object, nullptr);
  auto* brush = dynamic_cast<IThemeBrush*>(object);
  auto* solid = dynamic_cast<CThemeBrushSolidColor*>(brush);
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(solid->GetColor(), 0u) << "opaque black";
  EXPECT_EQ(brush->GetBrushOpacity(), 1.0);
  EXPECT_NE(dynamic_cast<IDVRPropertyHost*>(brush), nullptr) << "a property object";

  solid->SetColor(0xFF112233);
  EXPECT_EQ(solid->GetColor(), 0x00112233u) << "the high byte is no part of a COLORREF";
  EXPECT_EQ(solid->SetBrushOpacity(0.25), 1);
  // 0.0 / 0.0 is NaN. It is refused and the 0.25 set before stays, as the clone shows below.
  EXPECT_EQ(solid->SetBrushOpacity(0.0 / 0.0), 0);
  IDVRObject* copy = object->Clone();
  auto* copied = dynamic_cast<CThemeBrushSolidColor*>(copy);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetColor(), 0x00112233u);
  EXPECT_EQ(copied->GetBrushOpacity(), 0.25);
  copy->Release();

  // The first two of eight digits are the alpha: 0x80 is 128, which gives an opacity of 128 / 255,
  // and the other six the colour.
  CThemeStreamNode node("SolidColorBrush", {{"Color", "#80FFFFFF"}});
  EXPECT_EQ(solid->ReadDVRData(&node), 1);
  EXPECT_EQ(solid->GetColor(), 0x00FFFFFFu);
  EXPECT_DOUBLE_EQ(solid->GetBrushOpacity(), 128.0 / 255.0);
  node.SetAttribute("Color", "nonsense");
  EXPECT_EQ(solid->ReadDVRData(&node), 0);
  EXPECT_EQ(solid->ReadDVRData(nullptr), 0);
  // Neither the unreadable colour nor the null node has changed the brush.
  EXPECT_EQ(solid->GetColor(), 0x00FFFFFFu);
  // Brushes are read from a node but not written back to one.
  EXPECT_EQ(solid->WriteDVRData(&node), 0);
  object->Release();
}

}  // namespace
