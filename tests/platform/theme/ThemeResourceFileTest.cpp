// Element trees from resource files: classes by name across libraries, attributes into
// properties, keyed resources, and refused files.
#include <gtest/gtest.h>

#include <string>

#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/ThemeTestHooks.h"
#include "tests/platform/theme/ThemeTestFixture.h"

namespace {

// A null brush and a brush of another kind both give CLR_INVALID, because dynamic_cast yields null
// for either. No RGB value equals it, as RGB leaves the top byte zero, so tests can compare
// colours without a null check and fail instead of crashing.
COLORREF ColorOf(IThemeBrush* brush) {
  auto* solid = dynamic_cast<CThemeBrushSolidColor*>(brush);
  return solid ? solid->GetColor() : CLR_INVALID;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ResourceFiles : public ThemeFixture {};

TEST_F(ResourceFiles, BuildClassesOfBothLibrariesAndReadAttributesIntoProperties) {
  Owned<IThemeWindow> window(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
  ASSERT_TRUE(window) << LastError();
  ASSERT_NE(dynamic_cast<CTestWindowClass*>(window.get()), nullptr) << "the root tag is the class";
  // Must come before the lookups: a window made from a file has no children until it is shown.
  window->Show();
  EXPECT_EQ(LastError(), "");

  // Find hands back a plain pointer into the window's tree. The test releases none of them and
  // uses none after Close.
  auto* wall = Find<CTestWall>(window.get(), "VideoView");
  ASSERT_NE(wall, nullptr) << "a class of this program, made by the theme library";
  EXPECT_EQ(wall->GetMargin(), CRect(5, 5, 5, 5));
  EXPECT_EQ(ColorOf(wall->GetColorBk()), RGB(255, 0, 0)) << "a plain-pointer brush property";
  EXPECT_EQ(ColorOf(wall->GetBackground()), RGB(0, 255, 0)) << "from the window's resources";
  EXPECT_EQ(wall->created, 1);

  auto* title = Find<IThemeEleTextBlock>(window.get(), "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title->GetText().GetString(), "标题") << "UTF-8 of the file, code page 936 here";
  ASSERT_NE(window->GetTitle(), nullptr);
  EXPECT_STREQ(window->GetTitle()->GetText().GetString(), "测试");
  EXPECT_EQ(window->GetWidth(), 400);

  auto* layout4 = Find<IThemeControlButton>(window.get(), "Layout_4");
  ASSERT_NE(layout4, nullptr);
  EXPECT_EQ(layout4->GetWidth(), 30) << "from the style";
  EXPECT_EQ(ColorOf(layout4->GetBackground()), RGB(0, 255, 0)) << "a style setter's resource";
  EXPECT_EQ(layout4->GetHeight(), 20) << "the element's own attribute";

  auto* full = Find<IThemeControlCheckBox>(window.get(), "FullWindow");
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->GetIsChecked());
  // Content can be any object, so the cast is what proves that the text between the tags became a
  // string object.
  auto* fullText = dynamic_cast<IThemeString*>(full->GetContent());
  ASSERT_NE(fullText, nullptr) << "the text between the tags";
  EXPECT_STREQ(fullText->GetText().GetString(), "Full");

  auto* info = Find<IThemeControlContent>(window.get(), "Info");
  ASSERT_NE(info, nullptr);
  auto* caption = dynamic_cast<IThemeString*>(info->GetContent());
  ASSERT_NE(caption, nullptr);
  EXPECT_STREQ(caption->GetText().GetString(), "Live");
  window->Close();
}

TEST_F(ResourceFiles, AContentControlTakesItsContentAndKeepsAPlainBrushAlive) {
  // Declared outside the block so that it can be examined after the tree has gone. It is a plain
  // pointer and adds no reference of its own.
  IThemeBrush* brush = nullptr;
  {
    Owned<IThemeElement> root = Load("TestContent.xaml");
    ASSERT_TRUE(root) << LastError();
    auto* wall = dynamic_cast<CTestWall*>(root.get());
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetWidth(), 120);
    auto* content = dynamic_cast<IThemeString*>(wall->GetContent());
    ASSERT_NE(content, nullptr);
    EXPECT_STREQ(content->GetText().GetString(), "inside");
    brush = wall->GetColorBk();
    ASSERT_NE(brush, nullptr) << "from the element's own Resources section";
  }
  // Shows that the wall was really destroyed. Otherwise the brush could still be alive merely
  // because the wall held it, and the next check would prove nothing.
  EXPECT_EQ(CTestWall::s_Live, 0);
  EXPECT_EQ(ColorOf(brush), RGB(0, 0, 0x80)) << "still alive: the theme library keeps it";
}

TEST_F(ResourceFiles, LoadingAFileAgainAndAgainKeepsNoMoreBrushes) {
  // The file's brush resource is made anew on each load; the wall's plain pointer holds the shared
  // brush of its colour instead, so nothing of one load stays for good.
  IThemeBrush* first = nullptr;
  // -1 can never be a real count; the baseline is set at the end of the first pass, before its
  // first use.
  int live = -1;
  for (int load = 0; load < 5; ++load) {
    Owned<IThemeElement> root = Load("TestContent.xaml");
    ASSERT_TRUE(root) << LastError();
    IThemeBrush* brush = dynamic_cast<CTestWall*>(root.get())->GetColorBk();
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(ColorOf(brush), RGB(0, 0, 0x80));
    // The address is kept for comparison only. Equal pointers on later loads show that the wall
    // gets the shared brush, not the one made for that load.
    if (load == 0) first = brush;
    EXPECT_EQ(brush, first) << "load " << load;
    // The tree has to go before the count is taken, or its own brushes would be included.
    root.reset();
    // The baseline is taken after the first load, because that load may leave the shared brush
    // behind for good. Loads 1 to 4 must then each return to the same number.
    if (load == 0) live = theme_test::LiveSolidBrushCount();
    EXPECT_EQ(theme_test::LiveSolidBrushCount(), live) << "load " << load;
  }
}

TEST_F(ResourceFiles, KeyedResourcesResolveUpTheTreeThenAmongTheThemes) {
  Owned<IThemeWindow> window(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
  ASSERT_TRUE(window);
  window->Show();
  IThemeElement* title = window->FindElement("Title");
  ASSERT_NE(title, nullptr);
  const struct {
    const char* key;
    // 0 matches any kind and other numbers must match exactly: Panel is found with 2 and 0 but not
    // with 1, although the key is the same.
    int kind;
    bool found;
  } cases[] = {
      {"Panel", 2, true},     // the window's section, found from a child
      {"Panel", 0, true},     // any kind
      {"Panel", 1, false},    // not a string
      {"Caption", 1, true},   //
      {"Accent", 2, true},    // Theme.xaml
      {"Sys_Rate", 1, true},  //
      {"Nothing", 0, false},  //
  };
  for (const auto& c : cases) {
    IThemeResource* r = title->FindResource(c.key, c.kind);
    EXPECT_EQ(r != nullptr, c.found) << c.key << " kind " << c.kind;
    if (r) {
      EXPECT_STREQ(r->GetResourceKey(), c.key);
      EXPECT_NE(r->GetResourceObject(), nullptr);
    }
  }
  // The manager has no element to climb from, so only the themes are searched. Sys_Rate is found
  // both this way and from an element, Panel only from an element.
  IThemeResource* rate = CThemeManager::GetThemeManger()->FindResource("Sys_Rate", 1);
  ASSERT_NE(rate, nullptr);
  EXPECT_STREQ(dynamic_cast<IThemeString*>(rate->GetResourceObject())->GetText().GetString(),
               "Rate");
  EXPECT_EQ(CThemeManager::GetThemeManger()->FindResource("Panel", 0), nullptr)
      << "a window's resources are not the theme's";
  window->Close();
}

TEST_F(ResourceFiles, RefusedFilesAreErrorsNamingTheFileAndLine) {
  const struct {
    const char* file;
    const char* expected;
  } cases[] = {
      {"Missing.xaml", "Missing.xaml:0: cannot be opened"},
      {"Malformed.xaml", "Malformed.xaml:5: "},
      {"Doctype.xaml", "Doctype.xaml:2: a DOCTYPE is not allowed"},
      {"../TestWindow.xaml", "not a name inside the resources folder"},
      {"sub/../../TestWindow.xaml", "not a name inside the resources folder"},
      {"/etc/hostname", "not a name inside the resources folder"},
      {"C:\\Windows\\win.ini", "not a name inside the resources folder"},
      {"", "not a name inside the resources folder"},
  };
  for (const auto& c : cases) {
    // Five rows expect the same words, so without clearing, a message left by the previous row
    // could satisfy the next one.
    CThemeManager::GetThemeManger()->ClearLastError();
    EXPECT_FALSE(Load(c.file)) << c.file;
    EXPECT_NE(LastError().find(c.expected), std::string::npos) << c.file << ": " << LastError();
    // The window entry point is tried as well, because it also takes class names and must not
    // treat a refused file name as something else.
    EXPECT_EQ(CThemeManager::GetThemeManger()->InstanceThemeWindow(c.file), nullptr) << c.file;
  }
}

TEST_F(ResourceFiles, HostileTextsAreRefused) {
  std::string deep;
  // The elements are properly closed, so the text is well formed and only its depth of 400 can be
  // the reason for refusal.
  for (int i = 0; i < 400; ++i) deep += "<Grid>";
  for (int i = 0; i < 400; ++i) deep += "</Grid>";
  // Expanded, the entity would be just four times "lol", 12 characters, so the refusal comes from
  // the DOCTYPE itself and not from the size of the result.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
      "\"&lol;&lol;&lol;&lol;\">]><Grid Tag=\"&lol2;\"/>";
  const struct {
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one. The last row is
    // 9437184 blanks, over the 8388608 bytes of 8 MB; expecting the size message rather than "no
    // root element" shows that the size is what gets reported.
    std::string text;
    const char* expected;
  } cases[] = {
      {deep, "nested too deep"},
      {laughs, "a DOCTYPE is not allowed"},
      {"<Grid Tag=\"\xC3\x28\"/>", "text that is not UTF-8"},
      {"", "no root element"},
      {"<Grid>", "t.xaml:1: "},
      {std::string(9u << 20, ' '), "larger than 8 MB"},
  };
  CThemeManager* theme = CThemeManager::GetThemeManger();
  for (const auto& c : cases) {
    theme->ClearLastError();
    EXPECT_EQ(theme->ParseResourceText(c.text.data(), c.text.size(), "t.xaml"), nullptr);
    EXPECT_NE(LastError().find(c.expected), std::string::npos) << LastError();
  }
  const char entity[] = "<TextBlock Text=\"a &amp; &unknown; b\"/>";
  // The caller owns the returned node, hence the unique_ptr. The length passed leaves out the
  // literal's closing zero byte, which is not part of the text.
  std::unique_ptr<CThemeStreamNode> node(
      theme->ParseResourceText(entity, sizeof(entity) - 1, "e.xaml"));
  ASSERT_TRUE(node) << LastError();
  // An unknown entity is no error: it stays in the value exactly as written, while &amp; becomes a
  // single character.
  EXPECT_STREQ(node->GetAttribute("Text"), "a & &unknown; b") << "nothing beyond the five escapes";
}

TEST_F(ResourceFiles, StylesThatSetEachOtherAreNeverApplied) {
  // The theme of this folder has two styles, each setting the other as Style.
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(THEME_TEST_RESOURCES "StyleCycle/");
  Owned<IThemeElement> root = Load("PingPong.xaml");
  ASSERT_TRUE(root) << LastError();
  // The cycle is broken by refusing any Style setter inside a style, not by counting depth; the
  // depth limit has its own test below. The load succeeds and the refusal shows only in the last
  // error.
  EXPECT_NE(root->GetStyle(), nullptr);
  EXPECT_EQ(root->GetWidth(), 33) << "the style's other setters apply";
  EXPECT_EQ(root->GetHeight(), -1) << "the style it names is not applied";
  EXPECT_NE(LastError().find("Theme.xaml:4: a style cannot set Style"), std::string::npos)
      << LastError();
}

// An element whose Width setter applies its style again: styles applied inside each other.
class CRestyling : public CThemeControlContent<CRestyling, IThemeControlContent> {
 public:
  // ApplyTo runs the Width setter, which calls this method again, so the recursion never ends by
  // itself and the style code has to stop it. The value is stored before the style is applied, so
  // the width is right even when the innermost call is refused. Without a style the method runs
  // once.
  void SetWidth(int value) override {
    ++calls;
    IThemeElementFramework::SetWidth(value);
    if (IThemeStyle* style = GetStyle()) style->ApplyTo(this);
  }
  int calls = 0;
};

TEST_F(ResourceFiles, StylesAppliedInsideEachOtherEndAtALimit) {
  Owned<IThemeStyle> style = Make<IThemeStyle>("Style");
  ASSERT_TRUE(style);
  CThemeStreamNode node("Style", {{"TargetType", "Border"}});
  node.AddChild("Setter", {{"Property", "Width"}, {"Value", "5"}});
  // The style is filled from a node built in memory, so the test needs no resource file; 1 means
  // that it was read.
  ASSERT_EQ(dynamic_cast<IDVRData*>(style.get())->ReadDVRData(&node), 1);
  Owned<CRestyling> element(new CRestyling());
  // Starts the chain: setting the style applies it, its setter calls SetWidth(5), and that applies
  // the style again.
  element->SetStyle(style.get());
  EXPECT_GT(element->calls, 1) << "applied inside itself for a while";
  // Only an upper bound is checked, so the limit in the style code can change without touching
  // this test as long as it allows no more than 64 calls.
  EXPECT_LE(element->calls, 64) << "then refused";
  EXPECT_EQ(element->GetWidth(), 5);
  EXPECT_NE(LastError().find("styles applied inside each other too deep"), std::string::npos)
      << LastError();
}

TEST_F(ResourceFiles, AnUnknownClassIsSkippedWithAnErrorAndTheRestIsBuilt) {
  Owned<IThemeElement> root = Load("UnknownClass.xaml");
  ASSERT_TRUE(root);
  EXPECT_NE(root->FindElement("Before"), nullptr);
  EXPECT_NE(root->FindElement("After"), nullptr);
  EXPECT_EQ(root->FindElement("Missing"), nullptr);
  // Two children, Before and After: the unknown element leaves no placeholder. The load still
  // returns a tree, so a caller that tests only the result will not notice the error.
  EXPECT_EQ(root->GetLogicElementCount(), 2);
  EXPECT_NE(LastError().find("UnknownClass.xaml:4: unknown class NoSuchClass"), std::string::npos)
      << LastError();
}

TEST_F(ResourceFiles, AUserControlReadsItsOwnFileFirstAndItsUseOverrides) {
  Owned<IThemeElement> root = Load("TestHost.xaml");
  ASSERT_TRUE(root) << LastError();
  auto* inner = Find<CTestUser>(root.get(), "Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_STREQ(inner->GetConfigSource().GetString(), "TestUserControl.xaml");
  EXPECT_NE(inner->FindElement("FrameInfo"), nullptr) << "children of its own file";
  EXPECT_EQ(inner->GetWidth(), 200) << "an attribute of its own file";
  // The control's own file sets a Tag too, "from the file", as the next test shows. The attributes
  // of the use are applied after it and replace that value, while the width of 200, which comes
  // from the file, stays.
  EXPECT_STREQ(inner->GetTag().GetString(), "from the use") << "the use wins";
  // Two files contribute to this control, yet it is created only once.
  EXPECT_EQ(inner->created, 1);
}

TEST_F(ResourceFiles, AControlBuildsItselfFromAFileUnderAParentElement) {
  // Declared first and so destroyed last, which keeps the parent pointer of the controls below
  // valid for their whole life.
  Owned<IThemeElement> wall = Make<IThemeElement>("Grid");
  Owned<CTestUser> window = Make<CTestUser>("TestUser");  // as a wall's video window does
  EXPECT_EQ(window->CreateFromResource(wall.get(), "TestUserControl.xaml"), 1);
  // The link goes one way only: the control knows its parent, but the parent does not list it
  // until the caller adds it.
  EXPECT_EQ(window->GetParentElement(), wall.get());
  EXPECT_EQ(wall->GetChildElementCount(), 0) << "adding it is the caller's business";
  EXPECT_STREQ(window->GetConfigSource().GetString(), "TestUserControl.xaml");
  EXPECT_NE(window->FindElement("VideoToolBar_Zoom"), nullptr);
  EXPECT_EQ(window->created, 1);
  EXPECT_STREQ(window->GetTag().GetString(), "from the file");

  Owned<CTestUser> lost = Make<CTestUser>("TestUser");
  // Failure is -1 here, not the 0 that ResolvePath returns, so a caller must not test the result
  // as a plain boolean.
  EXPECT_EQ(lost->CreateFromResource(wall.get(), "NoSuchControl.xaml"), -1);
  EXPECT_NE(LastError().find("NoSuchControl.xaml"), std::string::npos);
  Owned<IThemeElement> plain = Make<IThemeElement>("Border");
  EXPECT_EQ(dynamic_cast<CThemeControlBase*>(plain.get())
                ->CreateFromResource(wall.get(), "sub/Nested.xaml"),
            1)
      << "a control that is no user control reads the file's root itself";
  EXPECT_STREQ(plain->GetName().GetString(), "Nested");
}

TEST_F(ResourceFiles, AFileThatIncludesItselfIsRefusedOnce) {
  Owned<IThemeElement> root = Load("SelfInclude.xaml");
  // Only the inner inclusion is refused; the outer element is still returned, with the reason in
  // the last error.
  ASSERT_TRUE(root);
  EXPECT_NE(LastError().find("includes itself"), std::string::npos) << LastError();
}

TEST_F(ResourceFiles, NamesResolveInsideTheFolderOnly) {
  CThemeResourceMgr* mgr = CThemeResourceMgr::GetThemeResourceMgr();
  CString path;
  // The backslash in the name comes out as a slash in the resolved path, so names written in
  // either style reach the same file.
  EXPECT_EQ(mgr->ResolvePath("sub\\Nested.xaml", &path), 1);
  EXPECT_EQ(std::string(path.GetString()), std::string(THEME_TEST_RESOURCES) + "sub/Nested.xaml");
  Owned<IThemeElement> nested = Load("sub/Nested.xaml");
  ASSERT_TRUE(nested);
  EXPECT_STREQ(nested->GetName().GetString(), "Nested");
  // A step up is refused even where it would end inside the folder: "a/../b" amounts to "b" but is
  // still rejected.
  for (const char* bad : {"..", "a/../b", "/x", "~/x", "D:x", ""})
    EXPECT_EQ(mgr->ResolvePath(bad, &path), 0) << bad;
  // The closing slash lets a name be appended directly to the folder, as the resolved path above
  // shows.
  EXPECT_EQ(mgr->GetResourcesPath().Right(1), "/");
}

TEST(ResourceManager, KeepsItsSeparatorAndADefaultFont) {
  CThemeResourceMgr* mgr = CThemeResourceMgr::GetThemeResourceMgr();
  // The manager is a single shared object, so the folder is saved here and put back below;
  // otherwise later tests would look for their files in the wrong place.
  CString before = mgr->GetResourcesPath();
  EXPECT_EQ(mgr->SetResourcesPath(""), 0);
  EXPECT_EQ(mgr->SetResourcesPath("/tmp/some\\folder"), 1);
  // Both changes show at once: the backslash is turned into a slash, and the missing one is added
  // at the end.
  EXPECT_STREQ(mgr->GetResourcesPath().GetString(), "/tmp/some/folder/");
  mgr->SetResourcesPath(before);
  LOGFONT* font = mgr->GetDefaultFont(0);
  ASSERT_NE(font, nullptr);
  // In a LOGFONT a negative height asks for a character height instead of a cell height.
  EXPECT_LT(font->lfHeight, 0);
  EXPECT_NE(font->lfFaceName[0], 0);
  EXPECT_EQ(mgr->GetDefaultFont(1), nullptr);
  CThemeBrushSolidColor* a = mgr->GetSolidBrush(RGB(1, 2, 3), 1.0);
  CThemeBrushSolidColor* b = mgr->GetSolidBrush(RGB(1, 2, 3), 1.0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b) << "one shared brush per colour";
  EXPECT_EQ(a->GetColor(), RGB(1, 2, 3));
  // Each GetSolidBrush call gives the caller a reference of its own, so two releases are due
  // although both pointers name one brush.
  a->Release();
  b->Release();
  // Reading the brush after both releases is valid only because the cache still holds a reference.
  EXPECT_GE(a->GetRefCount(), 1) << "the manager's cache keeps it";
}

TEST_F(ResourceFiles, InstanceThemeWindowTakesAClassNameOrAFile) {
  Owned<IThemeWindow> byClass(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindowClass"));
  ASSERT_TRUE(byClass);
  // An empty source marks a window made from its class alone; one made from a file remembers the
  // file name.
  EXPECT_STREQ(byClass->GetConfigSource().GetString(), "");
  Owned<IThemeWindow> byFile(CThemeManager::GetThemeManger()->InstanceThemeWindow("FullHost.xaml"));
  ASSERT_TRUE(byFile);
  EXPECT_STREQ(byFile->GetConfigSource().GetString(), "FullHost.xaml");
  EXPECT_EQ(byFile->GetChildElementCount(), 0) << "read when shown";
  // TestWall is a known class, so null here comes from its type and not from a failed lookup.
  EXPECT_EQ(CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWall"), nullptr)
      << "no window";
  // The same file loads as an element in the unknown-class test, so it can be read; it is refused
  // here only because of its root.
  EXPECT_EQ(CThemeManager::GetThemeManger()->InstanceThemeWindow("UnknownClass.xaml"), nullptr)
      << "the root is no window";
}

}  // namespace
