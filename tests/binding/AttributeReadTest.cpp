/*
 * Checks how an element's property reads its value from a node's attribute, and how it compares
 * its value with one. Each test builds an element and a CTestNode of attribute texts, finds a
 * property by name, calls ReadAttri or CompareAttri on it and looks at the result and the getters.
 * The last test also follows the brush's reference count and host data.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/binding/TestElements.h"

namespace {

// Lets unique_ptr end its hold with Release instead of delete, because the objects count their
// references.
struct Releaser {
  void operator()(IDVRObject* o) const { o->Release(); }
};

TEST(ReadAttri, ReadsPresentAttributesAndLeavesOthersAlone) {
  std::unique_ptr<CTestContent, Releaser> e(new CTestContent);
  // Both start values differ from the node's texts: Width must go from 5 to 120, while Height must
  // stay 6 because "12px" fails.
  e->SetWidth(5);
  e->SetHeight(6);
  CTestNode node({{"Width", "120"}, {"Height", "12px"}, {"Other", "30"}, {"Visibility", "Collapsed"}});
  const struct {
    const char* property;
    const char* attribute;  // null: the property's own name
    int read;
  } cases[] = {
      {"Width", nullptr, 1},   {"Height", nullptr, 0},  // "12px" does not convert
      {"MinWidth", nullptr, 0},                         // absent
      {"MaxWidth", "Other", 1}, {"Visibility", nullptr, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(e->FindProperty(c.property)->ReadAttri(&node, c.attribute, 0) != 0, c.read != 0)
        << c.property;
  EXPECT_EQ(e->GetWidth(), 120);
  EXPECT_EQ(e->GetHeight(), 6);
  EXPECT_EQ(e->GetMaxWidth(), 30);
  EXPECT_EQ(e->GetVisibility(), Visibility_Collapsed);
}

TEST(CompareAttri, NamesTheAttributeAndReportsFalseWhenItCannotBeRead) {
  std::unique_ptr<CTestContent, Releaser> e(new CTestContent);
  e->SetWidth(120);
  CTestNode node({{"Width", "120"}, {"Wide", "121"}, {"Bad", "12px"}});
  IDVRProperty* width = e->FindProperty("Width");
  EXPECT_TRUE(width->CompareAttri(&node, "Width"));
  EXPECT_FALSE(width->CompareAttri(&node, "Wide"));
  EXPECT_FALSE(width->CompareAttri(&node, "Bad"));
  EXPECT_FALSE(width->CompareAttri(&node, "Missing"));
  EXPECT_FALSE(width->CompareAttri(&node, nullptr)) << "no fall-back to the own name";
}

TEST(ReadAttri, AnObjectReadUnderItsOwnNameGetsTheOwnerAsHostDataAndOneReference) {
  std::unique_ptr<CTestContent, Releaser> e(new CTestContent);
  CTestBrush* brush = new CTestBrush;
  CTestNode node({{"Background", "{StaticResource Accent}"}, {"Other", "{StaticResource Accent}"}});
  node.m_Resources["Accent"] = brush;
  ASSERT_NE(e->FindProperty("Background")->ReadAttri(&node, nullptr, 0), 0);
  EXPECT_EQ(e->GetBackground(), brush);
  EXPECT_EQ(brush->GetRefCount(), 2) << "the resource's and the owner's";
  EXPECT_EQ(brush->GetHostData(), reinterpret_cast<INT_PTR>(static_cast<IDVRPropertyObject*>(e.get())));

  // CompareAttri gives back the reference of what it read.
  EXPECT_TRUE(e->FindProperty("Background")->CompareAttri(&node, "Other"));
  EXPECT_EQ(brush->GetRefCount(), 2);

  // Cleared first, so that a host data value set by the next read could not be mistaken for the
  // one Background left.
  brush->SetHostData(0);
  ASSERT_NE(e->FindProperty("BorderBrush")->ReadAttri(&node, "Other", 0), 0);
  EXPECT_EQ(brush->GetHostData(), 0) << "read under another name";
  // The element held the brush twice, as Background and as BorderBrush; both references must go,
  // which leaves the one from new.
  e.reset();
  EXPECT_EQ(brush->GetRefCount(), 1);
  brush->Release();
}

}  // namespace
