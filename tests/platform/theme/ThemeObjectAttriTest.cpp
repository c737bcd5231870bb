// Attribute texts converted to objects: resource references, new text objects, colour brushes,
// and who holds which reference afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/CreateByName.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/theme/IThemeString.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeReadAttri.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/ThemeTypes.h"
#include "tests/platform/theme/ThemeTestSupport.h"

namespace {

// Reads attribute texts with ThemeReadAttri and checks which object comes out and how its
// reference count changes. The fixture builds a three-level node tree with resources and a global
// table, and its tests read from the leaf so that lookups have to climb. The brush tests need no
// tree: they use single nodes and look at colour parsing and at the cache that lets equal colours
// share a brush. A successful read hands the caller one reference, so the tests release what they
// read or later counts would be off.
IDVRObject* AsObject(IThemeString* s) { return dynamic_cast<IDVRObject*>(s); }

// Returns a brush with one reference for the caller, or null when the class cannot be created by
// name; SetUp checks for that.
CThemeBrushSolidColor* NewBrush(COLORREF color) {
  auto* brush =
      dynamic_cast<CThemeBrushSolidColor*>(CreateDVRObject("CThemeBrushSolidColor", nullptr, 0));
  if (brush) brush->SetColor(color);
  return brush;
}

// Lets the tables of cases name a fixture object without holding its pointer; Object turns the
// name into the pointer.
enum class Held { RootText, MiddleText, Brush, Global };

// root (resources "RootText", "Shadowed", "RootBrush") > middle ("Shadowed") > leaf; the global
// table has "GlobalProbe". The fixture holds one reference to each resource object.
class ThemeObjectAttriTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_RootText = CreateThemeString("root text");
    m_MiddleText = CreateThemeString("middle text");
    m_Brush = NewBrush(0x00336699);
    m_Global = new CProbeObject();
    // Stops before a null object could be put into the tables. TearDown still runs after such a
    // stop.
    ASSERT_TRUE(m_RootText && m_MiddleText && m_Brush);
    m_Root = std::make_unique<CThemeStreamNode>("Window");
    m_Root->AddResource("RootText", AsObject(m_RootText));
    // The same object under a second key. Each entry holds a reference, so this text stands at 3:
    // the fixture's and two entries'.
    m_Root->AddResource("Shadowed", AsObject(m_RootText));
    m_Root->AddResource("RootBrush", m_Brush);
    CThemeStreamNode* middle = m_Root->AddChild("Grid");
    // The same key as on the root but with another object, so a lookup from the leaf shows which
    // node is asked first.
    middle->AddResource("Shadowed", AsObject(m_MiddleText));
    m_Leaf = middle->AddChild("TextBlock");
    AddGlobalResource("GlobalProbe", m_Global);
  }

  void TearDown() override {
    // The global table outlives the fixture, so it has to be emptied here or the next test would
    // find this probe.
    ClearGlobalResources();
    // Deletes the whole tree, after which m_Leaf points to nothing valid. The fixture's own
    // references come last, so the objects are alive while the tables let go of them.
    m_Root.reset();
    for (IDVRObject* o : {AsObject(m_RootText), AsObject(m_MiddleText),
                          static_cast<IDVRObject*>(m_Brush), static_cast<IDVRObject*>(m_Global)})
      if (o) o->Release();
  }

  IDVRObject* Object(Held which) {
    switch (which) {
      case Held::RootText:
        return AsObject(m_RootText);
      case Held::MiddleText:
        return AsObject(m_MiddleText);
      case Held::Brush:
        return m_Brush;
      // Stands for Held::Global, the one value without a case of its own.
      default:
        return m_Global;
    }
  }

  // Reads `text` as attribute "A" of the leaf.
  template <class T>
  int Read(const char* text, T* out, int code) {
    // Overwrites the attribute on every call, so the leaf carries one text at a time.
    m_Leaf->SetAttribute("A", text);
    return ThemeReadAttri(m_Leaf, "A", out, code);
  }

  // Reads with an output of the code's own pointer type: the object read, or null when refused.
  IDVRObject* ReadObject(const char* text, int code) {
    // One object can have different addresses as IThemeString, IThemeBrush and IDVRObject. The
    // output variable therefore has the type that belongs to the code, and the conversion to
    // IDVRObject is left to the compiler.
    switch (code) {
      case ThemeAttri_ThemeString: {
        IThemeString* out = nullptr;
        int read = Read(text, &out, code);
        // The output starts as null, so a result of 0 with a pointer set, or success without one,
        // is caught for every text that passes through here.
        EXPECT_EQ(read != 0, out != nullptr) << text;
        return out ? AsObject(out) : nullptr;
      }
      case ThemeAttri_Brush: {
        IThemeBrush* out = nullptr;
        int read = Read(text, &out, code);
        EXPECT_EQ(read != 0, out != nullptr) << text;
        return out;
      }
      default: {
        IDVRObject* out = nullptr;
        int read = Read(text, &out, code);
        EXPECT_EQ(read != 0, out != nullptr) << text;
        return out;
      }
    }
  }

  // Owns the nodes below it as well.
  std::unique_ptr<CThemeStreamNode> m_Root;
  // Points into the tree of m_Root and owns nothing.
  CThemeStreamNode* m_Leaf = nullptr;
  IThemeString* m_RootText = nullptr;
  IThemeString* m_MiddleText = nullptr;
  CThemeBrushSolidColor* m_Brush = nullptr;
  CProbeObject* m_Global = nullptr;
};

TEST_F(ThemeObjectAttriTest, ReferencesAreFoundUpTheParentsThenGloballyWithOneReferenceAdded) {
  // Both kinds of reference give the same result here. Spaces around the text and around the key
  // are dropped, and the key may be written with ResourceKey= in front.
  const struct {
    const char* text;
    Held expected;
  } cases[] = {
      {"{StaticResource RootText}", Held::RootText},
      {"{DynamicResource RootText}", Held::RootText},
      {"  {StaticResource   RootText }  ", Held::RootText},
      {"{StaticResource ResourceKey=RootText}", Held::RootText},
      {"{StaticResource Shadowed}", Held::MiddleText},  // the nearer node wins
      {"{StaticResource RootBrush}", Held::Brush},
      {"{StaticResource GlobalProbe}", Held::Global},
  };
  for (const auto& c : cases) {
    IDVRObject* expected = Object(c.expected);
    // Taken anew for each case because the objects start from different counts: RootText goes from
    // 3 to 4 and back, others from lower values.
    int before = expected->GetRefCount();
    IDVRObject* out = nullptr;
    ASSERT_NE(Read(c.text, &out, ThemeAttri_Object), 0) << c.text;
    EXPECT_EQ(out, expected) << c.text;
    EXPECT_EQ(expected->GetRefCount(), before + 1) << c.text;
    out->Release();
  }
}

TEST_F(ThemeObjectAttriTest, TypedReferencesTakeOnlyObjectsOfTheirKind) {
  const struct {
    // A key that exists but holds the wrong kind of object is refused like a missing one. The
    // probe is neither a text nor a brush, so it passes only where any object will do.
    int code;
    const char* key;
    bool ok;
  } cases[] = {
      {ThemeAttri_ThemeString, "RootText", true},
      {ThemeAttri_ThemeString, "RootBrush", false},
      {ThemeAttri_ThemeString, "GlobalProbe", false},
      {ThemeAttri_Brush, "RootBrush", true},
      {ThemeAttri_Brush, "RootText", false},
      {ThemeAttri_Brush, "GlobalProbe", false},
      // Styles and templates: any object; the caller converts.
      {ThemeAttri_Style, "GlobalProbe", true},
      {ThemeAttri_Style, "RootBrush", true},
  };
  for (const auto& c : cases) {
    std::string text = "{StaticResource " + std::string(c.key) + "}";
    IDVRObject* target = m_Leaf->FindResourceObject(c.key);
    ASSERT_NE(target, nullptr);
    int before = target->GetRefCount();
    IDVRObject* out = ReadObject(text.c_str(), c.code);
    EXPECT_EQ(out, c.ok ? target : nullptr) << c.code << " " << c.key;
    // A refused read must not leave a reference behind, which would keep the object alive for
    // good.
    EXPECT_EQ(target->GetRefCount(), before + (c.ok ? 1 : 0)) << c.code << " " << c.key;
    if (out) out->Release();
  }
}

TEST_F(ThemeObjectAttriTest, MissingKeysAndMalformedReferencesAreRefused) {
  // Keys are case-sensitive, so roottext does not find RootText. A reference that lacks its
  // closing brace, its key, or has two words for a key is refused too, and is not taken as plain
  // text.
  const char* texts[] = {"{StaticResource Nope}",      "{DynamicResource nope}",
                         "{StaticResource roottext}",  "{StaticResource}",
                         "{StaticResource   }",        "{StaticResource RootText",
                         "{StaticResource Root Text}", "{StaticResource ResourceKey=}"};
  for (int code : {ThemeAttri_Object, ThemeAttri_ThemeString, ThemeAttri_Brush, ThemeAttri_Style}) {
    for (const char* text : texts) {
      EXPECT_EQ(ReadObject(text, code), nullptr) << code << " " << text;
    }
  }
  // Several of the 32 reads above come close to RootText. The count is still the one SetUp left,
  // so none of them took a reference on the way to being refused.
  EXPECT_EQ(AsObject(m_RootText)->GetRefCount(), 3) << "fixture + RootText + Shadowed";
}

TEST_F(ThemeObjectAttriTest, OtherTextsBecomeANewThemeStringOfTheThemeLibrary) {
  // Braces alone do not make a reference: Binding and StaticResourceX are other words, so their
  // texts are kept as written. A leading {} is removed and the rest taken literally. An empty text
  // gives an object with an empty text, not a refusal.
  const struct {
    const char* text;
    const char* held;
  } cases[] = {
      {"Live view", "Live view"},
      {"\xD6\xD0\xCE\xC4", "\xD6\xD0\xCE\xC4"},
      {"", ""},
      {"{Binding Title}", "{Binding Title}"},
      {"{StaticResourceX}", "{StaticResourceX}"},
      {"{}{StaticResource RootText}", "{StaticResource RootText}"},  // escaped: plain text
  };
  for (int code : {ThemeAttri_Object, ThemeAttri_ThemeString}) {
    for (const auto& c : cases) {
      IDVRObject* object = nullptr;
      // The two codes write pointers of different types, so each needs its own variable before the
      // object can be looked at in one way.
      if (code == ThemeAttri_Object) {
        ASSERT_NE(Read(c.text, &object, code), 0) << c.text;
      } else {
        IThemeString* string = nullptr;
        ASSERT_NE(Read(c.text, &string, code), 0) << c.text;
        object = AsObject(string);
      }
      ASSERT_NE(object, nullptr);
      auto* string = dynamic_cast<IThemeString*>(object);
      ASSERT_NE(string, nullptr) << c.text;
      EXPECT_STREQ(string->GetText().GetString(), c.held);
      EXPECT_EQ(object->GetRefCount(), 1) << "the caller's reference only";
      EXPECT_STREQ(object->GetClassObject()->GetClassName(), "sysString");
      EXPECT_STREQ(object->GetClassObject()->GetLIB()->GetName(), "Lumora");
      object->Release();
    }
  }
}

TEST_F(ThemeObjectAttriTest, StylesAndTemplatesComeOnlyFromResources) {
  IDVRObject* out = nullptr;
  // Under the object code this text would have become a theme string. For a style it is refused,
  // even if it reads like a colour, and the output stays null.
  EXPECT_EQ(Read("ButtonStyle", &out, ThemeAttri_Style), 0);
  EXPECT_EQ(Read("#FF0000", &out, ThemeAttri_Style), 0);
  EXPECT_EQ(out, nullptr);
}

TEST(ThemeBrushAttri, ColourTextsGiveSolidBrushesWithColourAndOpacity) {
  // A COLORREF keeps red in the lowest byte, so #112233 becomes 0x00332211. Three digits are
  // doubled: #0f8 is 00 FF 88 and gives 0x0088FF00. With eight digits the alpha comes first and
  // goes into the opacity. Transparent is white at opacity 0, while #00000000 is black at opacity
  // 0.
  const struct {
    const char* text;
    COLORREF color;
    double opacity;
  } cases[] = {
      {"#F00", 0x000000FF, 1.0},
      {"#0f8", 0x0088FF00, 1.0},
      {"#112233", 0x00332211, 1.0},
      {"#aaBBcc", 0x00CCBBAA, 1.0},
      {"#80FF0000", 0x000000FF, 128.0 / 255.0},
      {"#00000000", 0x00000000, 0.0},
      {" #FFFFFF ", 0x00FFFFFF, 1.0},
      {"Red", 0x000000FF, 1.0},
      {"green", 0x00008000, 1.0},
      {"BLUE", 0x00FF0000, 1.0},
      {"Black", 0x00000000, 1.0},
      {"White", 0x00FFFFFF, 1.0},
      {"Yellow", 0x0000FFFF, 1.0},
      {"Gray", 0x00808080, 1.0},
      {"LightGray", 0x00D3D3D3, 1.0},
      {"darkgray", 0x00A9A9A9, 1.0},
      {"Orange", 0x0000A5FF, 1.0},
      {"Transparent", 0x00FFFFFF, 0.0},
  };
  for (const auto& c : cases) {
    CThemeStreamNode node("Border", {{"Background", c.text}});
    IThemeBrush* brush = nullptr;
    ASSERT_NE(ThemeReadAttri(&node, "Background", &brush, ThemeAttri_Brush), 0) << c.text;
    auto* solid = dynamic_cast<CThemeBrushSolidColor*>(brush);
    ASSERT_NE(solid, nullptr) << c.text;
    EXPECT_EQ(solid->GetColor(), c.color) << c.text;
    EXPECT_DOUBLE_EQ(brush->GetBrushOpacity(), c.opacity) << c.text;
    brush->Release();
  }
}

TEST(ThemeBrushAttri, TextsThatAreNoColourAreRefused) {
  // Only 3, 6 or 8 digits after the # are taken, so the lengths in between fail, as do digits
  // without the #, a name that merely starts like a known one, and a space inside.
  const char* texts[] = {"",           "#",       "#12",    "#1234",   "#12345",    "#1234567",
                         "#123456789", "#GGGGGG", "123456", "Reddish", "Red Green", "#FF 000"};
  for (const char* text : texts) {
    CThemeStreamNode node("Border", {{"Background", text}});
    // A made-up address that is compared but not followed. Starting from null, the test could not
    // tell an untouched output from one set to null.
    IThemeBrush* brush = reinterpret_cast<IThemeBrush*>(0x30);
    EXPECT_EQ(ThemeReadAttri(&node, "Background", &brush, ThemeAttri_Brush), 0) << text;
    EXPECT_EQ(brush, reinterpret_cast<IThemeBrush*>(0x30));
  }
}

TEST(ThemeBrushAttri, EqualColoursShareOneCachedBrushThatOutlivesItsUsers) {
  // Colours no other test reads, so the counts below are this test's own.
  const char* sameColour[] = {"#FF123456", "#123456", "  #ff123456"};
  CThemeStreamNode node("Border");
  IThemeBrush* brushes[3] = {};
  for (int i = 0; i < 3; ++i) {
    node.SetAttribute("Background", sameColour[i]);
    ASSERT_NE(ThemeReadAttri(&node, "Background", &brushes[i], ThemeAttri_Brush), 0);
    EXPECT_EQ(brushes[i], brushes[0]) << sameColour[i];
    // The cache keeps one reference, so the count is 2 after the first read, then 3 and 4.
    EXPECT_EQ(brushes[0]->GetRefCount(), 1 + (i + 1)) << "the cache's and one per reader";
  }
  node.SetAttribute("Background", "#7F123456");
  IThemeBrush* translucent = nullptr;
  ASSERT_NE(ThemeReadAttri(&node, "Background", &translucent, ThemeAttri_Brush), 0);
  EXPECT_NE(translucent, brushes[0]) << "another alpha is another colour";
  translucent->Release();

  // A property that kept the plain pointer still reaches a live brush.
  auto* kept = dynamic_cast<CThemeBrushSolidColor*>(brushes[0]);
  for (IThemeBrush* b : brushes) b->Release();
  // Three releases take the count from 4 to 1, the cache's reference, so reading through kept is
  // still valid.
  EXPECT_EQ(kept->GetRefCount(), 1);
  EXPECT_EQ(kept->GetColor(), 0x00563412u);

  node.SetAttribute("Background", "#123456");
  IThemeBrush* again = nullptr;
  ASSERT_NE(ThemeReadAttri(&node, "Background", &again, ThemeAttri_Brush), 0);
  // The cache still hands out the first brush; having no users did not remove it.
  EXPECT_EQ(again, brushes[0]);
  again->Release();
}

TEST(ThemeBrushAttri, NamedAndHexSpellingsOfAColourShareTheBrush) {
  // The cache goes by the colour and not by its spelling: the name stands for FFA500, and a
  // missing alpha equals FF.
  CThemeStreamNode node("Border", {{"A", "Orange"}, {"B", "#FFA500"}, {"C", "#ffffa500"}});
  IThemeBrush* a = nullptr;
  IThemeBrush* b = nullptr;
  IThemeBrush* c = nullptr;
  ASSERT_NE(ThemeReadAttri(&node, "A", &a, ThemeAttri_Brush), 0);
  ASSERT_NE(ThemeReadAttri(&node, "B", &b, ThemeAttri_Brush), 0);
  ASSERT_NE(ThemeReadAttri(&node, "C", &c, ThemeAttri_Brush), 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  // All three are one brush, but each read added a reference, so three releases are due.
  a->Release();
  b->Release();
  c->Release();
}

}  // namespace
