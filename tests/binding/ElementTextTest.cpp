// The element text helpers.
#include <gtest/gtest.h>

#include "binding/ElementText.h"
#include "platform/theme/ThemeControlBase.h"
#include "tests/binding/BindingTestSupport.h"

namespace {

// Gives each test a fresh "Grid" as the root. The base fixture sets the count of strings made back
// to 0, so each test counts from there.
class TextHelpers : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    m_Root = MakeThemed<IThemeElement>("Grid");
    ASSERT_TRUE(m_Root);
  }
  // A child of the root, named "FrameInfo", of the class given.
  IThemeElement* Target(const char* className) {
    IThemeElement* e = CThemeControlBase::CreateThemeControl(className, m_Root.get());
    e->SetName("FrameInfo");
    return e;
  }
  Owned<IThemeElement> m_Root;
};

TEST_F(TextHelpers, ATextBlockTakesThePlainTextAndNoStringIsMade) {
  auto* block = dynamic_cast<IThemeEleTextBlock*>(Target("TextBlock"));
  SetThemeElementText(m_Root.get(), "FrameInfo", "abc");
  EXPECT_STREQ(block->GetText().GetString(), "abc");
  // A text block stores the text itself, so the helper has no need of a theme string object.
  EXPECT_EQ(CCountedThemeString::s_Made, 0);
}

TEST_F(TextHelpers, AContentControlTakesAStringThatOnlyItHolds) {
  auto* control = dynamic_cast<IThemeControlContent*>(Target("ContentControl"));
  SetThemeElementText(m_Root.get(), "FrameInfo", "abc");
  EXPECT_EQ(CCountedThemeString::s_Made, 1);
  IDVRObject* content = control->GetContent();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->GetRefCount(), 1) << "the control's reference only";
  EXPECT_STREQ(dynamic_cast<IThemeString*>(content)->GetText().GetString(), "abc");
  // A second string is made for "def" and replaces the first. One live object means that the
  // control dropped "abc", and clearing the content then ends the last one.
  SetContentText(control, "def");
  EXPECT_EQ(CCountedThemeString::s_Live, 1) << "the first text was given back";
  control->SetContent(nullptr);
  EXPECT_EQ(CCountedThemeString::s_Live, 0);
}

TEST_F(TextHelpers, ATextBoxKeepsItsOwnReference) {
  auto* box = dynamic_cast<IThemeControlTextBox*>(Target("TextBox"));
  SetThemeElementText(m_Root.get(), "FrameInfo", "abc");
  ASSERT_NE(box->GetText(), nullptr);
  EXPECT_STREQ(box->GetText()->GetText().GetString(), "abc");
  // The helper must give up the reference it got on creation once the box has its own; otherwise
  // the count would be 2 and the string would outlive the box.
  EXPECT_EQ(dynamic_cast<IDVRObject*>(box->GetText())->GetRefCount(), 1);
  SetTextBoxText(box, "xyz");
  EXPECT_EQ(CCountedThemeString::s_Live, 1);
}

TEST_F(TextHelpers, NullTargetsMissingNamesAndOtherKindsAreLeftAlone) {
  SetThemeElementText(nullptr, "FrameInfo", "abc");
  SetTextBlockText(nullptr, "abc");
  SetTextBoxText(nullptr, "abc");
  SetContentText(nullptr, "abc");
  // This target exists but takes no text, while "Elsewhere" does not exist. In both cases the
  // helper must stop before it makes a string, hence the count of 0.
  Target("StackPanel");
  SetThemeElementText(m_Root.get(), "FrameInfo", "abc");
  SetThemeElementText(m_Root.get(), "Elsewhere", "abc");
  EXPECT_EQ(CCountedThemeString::s_Made, 0);
}

TEST_F(TextHelpers, WithoutAStringObjectTheContentIsCleared) {
  auto* control = dynamic_cast<IThemeControlContent*>(Target("ContentControl"));
  SetContentText(control, "abc");
  // Refusal starts only after "abc" is in place, so the test can tell cleared content from content
  // that was never set. SetUp switches it off again for the next test.
  CCountedThemeString::s_Refuse = true;
  SetThemeElementText(m_Root.get(), "FrameInfo", "def");
  EXPECT_EQ(control->GetContent(), nullptr);
  EXPECT_EQ(CCountedThemeString::s_Live, 0);
}

// A manager source that yields no manager.
CThemeManager* NoManager() { return nullptr; }

TEST_F(TextHelpers, ThemeStringsFallBackToTheDefaultThenTheKey) {
  Owned<IThemeString> rate = MakeThemed<IThemeString>("sysString");
  rate->SetText("Rate!");
  AddGlobalResource("Sys_Rate", dynamic_cast<IDVRObject*>(rate.get()));
  Owned<IDVRObject> brush(CreateDVRObject("CThemeBrushSolidColor", "Lumora", 0));
  AddGlobalResource("Sys_Brush", brush.get());
  // An empty fallback counts as none, so "Sys_Speed" comes back as its own key. The brush is found
  // under its key but is no IThemeString, and is treated like a missing resource.
  const struct {
    const char* key;
    const char* fallback;
    const char* expected;
  } cases[] = {
      {"Sys_Rate", "", "Rate!"},        // the resource
      {"Sys_Rate", "Rate", "Rate!"},    //
      {"Sys_Speed", "", "Sys_Speed"},   // none: the key
      {"Sys_Speed", "Speed", "Speed"},  // none: the fallback
      {"Sys_Brush", "", "Sys_Brush"},   // no theme string: as none
  };
  for (const auto& c : cases)
    EXPECT_STREQ(GetThemeString(c.key, c.fallback).GetString(), c.expected) << c.key;
  // The resource is still registered, but without a manager it cannot be reached, so even
  // "Sys_Rate" gives the fallback and then the key.
  SetThemeManagerSource(&NoManager);
  EXPECT_STREQ(GetThemeString("Sys_Rate", "Rate").GetString(), "Rate");
  EXPECT_STREQ(GetThemeString("Sys_Rate", "").GetString(), "Sys_Rate");
  // Null brings the usual source back, and "Rate!" is found again. The test does this itself, as
  // the fixture's TearDown makes no such call.
  SetThemeManagerSource(nullptr);
  EXPECT_STREQ(GetThemeString("Sys_Rate", "").GetString(), "Rate!");
}

}  // namespace
