// Resource nodes in memory: building a tree, reading it back, and the references its resources
// and the global table hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/theme/ThemeStreamNode.h"
#include "tests/platform/theme/ThemeTestSupport.h"

namespace {

// Null names and null values are dropped, by the constructor as well as by SetAttribute, which
// answers 0 for them and 1 for a set that took effect.
TEST(ThemeStreamNode, AttributesKeepInsertionOrderAndASecondSetReplacesInPlace) {
  CThemeStreamNode node("Button",
                        {{"Width", "10"}, {"Name", "ok"}, {nullptr, "x"}, {"Bad", nullptr}});
  EXPECT_EQ(node.SetAttribute("Height", "20"), 1);
  EXPECT_EQ(node.SetAttribute("Width", "30"), 1);
  EXPECT_EQ(node.SetAttribute(nullptr, "1"), 0);
  EXPECT_EQ(node.SetAttribute("Name", nullptr), 0);

  const char* names[] = {"Width", "Name", "Height"};
  const char* values[] = {"30", "ok", "20"};
  // Two of the four constructor pairs survive, Height becomes the third, and the second Width
  // overwrites slot 0 instead of being appended, hence 30, ok, 20 in that order.
  ASSERT_EQ(node.GetAttributeCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(node.GetAttributeName(i), names[i]);
    EXPECT_STREQ(node.GetAttributeValue(i), values[i]);
    EXPECT_STREQ(node.GetAttribute(names[i]), values[i]);
  }
  // With three attributes the valid indexes are 0 to 2. One past the end and a negative index both
  // give null instead of reading outside the list.
  EXPECT_EQ(node.GetAttributeName(3), nullptr);
  EXPECT_EQ(node.GetAttributeValue(-1), nullptr);
  EXPECT_EQ(node.GetAttribute("width"), nullptr) << "names compare exactly";
  EXPECT_EQ(node.GetAttribute(nullptr), nullptr);
  EXPECT_STREQ(node.GetNodeName(), "Button");
}

TEST(ThemeStreamNode, ChildrenBelongToTheirParentAndInheritItsSource) {
  CThemeStreamNode root("Window");
  // The source is set before the children are added, because they take the name from the parent as
  // they are made. The line is not passed on: first reports 0, while second has its own 7.
  root.SetSource("Main.xaml", 1);
  root.SetText("");
  CThemeStreamNode* first = root.AddChild("Grid", {{"Margin", "4"}});
  CThemeStreamNode* second = root.AddChild("TextBlock");
  ASSERT_TRUE(first && second);
  // Bytes above 0x7F have to come back unchanged, so the text is compared byte for byte further
  // down.
  second->SetText("\xD6\xD0\xCE\xC4");
  second->SetSource("Main.xaml", 7);

  ASSERT_EQ(root.GetChildCount(), 2);
  EXPECT_EQ(root.GetChild(0), first);
  EXPECT_EQ(root.GetChild(1), second);
  EXPECT_EQ(root.GetChild(2), nullptr);
  EXPECT_EQ(root.GetChild(-1), nullptr);
  EXPECT_EQ(first->GetParentNode(), &root);
  EXPECT_EQ(root.GetParentNode(), nullptr);
  EXPECT_STREQ(first->GetAttribute("Margin"), "4");
  EXPECT_STREQ(first->GetSourceName(), "Main.xaml");
  EXPECT_EQ(first->GetSourceLine(), 0);
  EXPECT_EQ(second->GetSourceLine(), 7);
  EXPECT_STREQ(second->GetText(), "\xD6\xD0\xCE\xC4");
  EXPECT_STREQ(first->GetText(), "");

  CThemeStreamNode unnamed;
  EXPECT_STREQ(unnamed.GetNodeName(), "");
  EXPECT_STREQ(unnamed.GetSourceName(), "");
  EXPECT_EQ(unnamed.GetSourceLine(), 0);
}

TEST(ThemeStreamNode, ResourcesAreLookedUpInTheNodeThenItsParentsThenGlobally) {
  // A probe starts with one reference, the test's own, so the counts below are that one plus one
  // for each place that stores the object.
  CProbeObject* near = new CProbeObject();
  CProbeObject* far = new CProbeObject();
  CProbeObject* global = new CProbeObject();
  {
    // The inner block ends the tree's life before the last counts are taken. The probes outlive it
    // through the test's own references.
    CThemeStreamNode root("Window");
    root.AddResource("Key", far);
    root.AddResource("RootOnly", far);
    CThemeStreamNode* child = root.AddChild("Grid");
    child->AddResource("Key", near);
    CThemeStreamNode* leaf = child->AddChild("TextBlock");
    AddGlobalResource("Key", global);
    AddGlobalResource("GlobalOnly", global);

    EXPECT_EQ(leaf->FindResourceObject("Key"), near);
    EXPECT_EQ(leaf->FindResourceObject("RootOnly"), far);
    EXPECT_EQ(leaf->FindResourceObject("GlobalOnly"), global);
    EXPECT_EQ(root.FindResourceObject("Key"), far);
    EXPECT_EQ(leaf->FindResourceObject("key"), nullptr);
    EXPECT_EQ(leaf->FindResourceObject(nullptr), nullptr);
    // FindLocalResource looks at the node alone, so the leaf has no Key although
    // FindResourceObject finds one in its parent.
    EXPECT_EQ(leaf->FindLocalResource("Key"), nullptr);
    EXPECT_EQ(child->FindLocalResource("Key"), near);
    EXPECT_EQ(FindGlobalResource("Key"), global);
    EXPECT_EQ(near->GetRefCount(), 2) << "lookups add no reference";
    // One reference from the test plus two from the root, which stores the object under Key and
    // RootOnly: two entries for one object are two references.
    EXPECT_EQ(far->GetRefCount(), 3);
    EXPECT_EQ(global->GetRefCount(), 3);
    // The table is emptied while the tree is still alive. This shows that global's two extra
    // references came from the table, 3 going down to 1, and that the nodes kept nothing of what
    // they had looked up.
    ClearGlobalResources();
    EXPECT_EQ(leaf->FindResourceObject("GlobalOnly"), nullptr);
    EXPECT_EQ(global->GetRefCount(), 1);
  }
  EXPECT_EQ(near->GetRefCount(), 1) << "the dead tree gave its references back";
  EXPECT_EQ(far->GetRefCount(), 1);
  near->Release();
  far->Release();
  global->Release();
  EXPECT_EQ(CProbeObject::s_Live, 0);
}

TEST(ThemeStreamNode, SettingAKeyAgainGivesBackTheEarlierObject) {
  CProbeObject* first = new CProbeObject();
  CProbeObject* second = new CProbeObject();
  CThemeStreamNode node("Window");
  EXPECT_EQ(node.AddResource("Key", first), 1);
  // Setting the same pointer again must not let the count drop to zero on the way, nor add a
  // second reference for the one entry.
  EXPECT_EQ(node.AddResource("Key", first), 1);
  EXPECT_EQ(first->GetRefCount(), 2) << "the same object again keeps one reference";
  EXPECT_EQ(node.AddResource("Key", second), 1);
  EXPECT_EQ(first->GetRefCount(), 1);
  EXPECT_EQ(node.FindResourceObject("Key"), second);
  EXPECT_EQ(node.AddResource(nullptr, first), 0);
  EXPECT_EQ(node.AddResource("Other", nullptr), 0);

  EXPECT_EQ(AddGlobalResource("G", first), 1);
  EXPECT_EQ(AddGlobalResource("G", second), 1);
  // first went to 2 when the table took it and back to 1 when second replaced it. second is held
  // by the test, the node and the table, which makes 3.
  EXPECT_EQ(first->GetRefCount(), 1);
  EXPECT_EQ(second->GetRefCount(), 3);
  EXPECT_EQ(AddGlobalResource(nullptr, first), 0);
  EXPECT_EQ(AddGlobalResource("H", nullptr), 0);
  EXPECT_EQ(FindGlobalResource(nullptr), nullptr);
  ClearGlobalResources();
  // The node still holds second, so the test's Release below leaves one reference, which goes when
  // the node is destroyed at the end of the scope.
  EXPECT_EQ(second->GetRefCount(), 2);
  first->Release();
  second->Release();
}

TEST(ThemeStreamNode, LongListsKeepTheirOrderAndTheRuleForNamesGivenAgain) {
  CThemeStreamNode node("Border");
  const int n = 1000;
  for (int i = 0; i < n; ++i)
    node.SetAttribute(("a" + std::to_string(i)).c_str(), std::to_string(i).c_str());
  // A name from the middle of a long list is set again, so finding it must lead to its existing
  // place and not to a new one at the end.
  EXPECT_EQ(node.SetAttribute("a500", "again"), 1);
  std::vector<CProbeObject*> probes;
  for (int i = 0; i < 100; ++i) {
    probes.push_back(new CProbeObject());
    node.AddResource(("k" + std::to_string(i)).c_str(), probes.back());
  }
  CProbeObject* replacement = new CProbeObject();
  node.AddResource("k50", replacement);
  EXPECT_EQ(probes[50]->GetRefCount(), 1) << "the earlier object of a key set again is given back";

  std::unique_ptr<CThemeStreamNode> copy = node.Clone();
  ASSERT_TRUE(copy);
  // The same checks run on the original and on the clone, so the copy must repeat the order and
  // the replaced values as well as the number of entries.
  for (CThemeStreamNode* n2 : {&node, copy.get()}) {
    ASSERT_EQ(n2->GetAttributeCount(), n) << "a name given again keeps its one place";
    for (int i = 0; i < n; ++i) {
      std::string name = "a" + std::to_string(i);
      std::string value = i == 500 ? "again" : std::to_string(i);
      EXPECT_STREQ(n2->GetAttributeName(i), name.c_str());
      EXPECT_STREQ(n2->GetAttribute(name.c_str()), value.c_str()) << "the last value";
    }
    EXPECT_EQ(n2->GetAttribute("a1000"), nullptr);
    ASSERT_EQ(n2->GetLocalResourceCount(), 100);
    EXPECT_STREQ(n2->GetLocalResourceKey(50), "k50");
    // The clone shares the resource objects: it stores the same pointer with a reference of its
    // own, and does not copy the object.
    EXPECT_EQ(n2->GetLocalResourceObject(50), replacement);
    EXPECT_EQ(n2->FindLocalResource("k99"), probes[99]);
    EXPECT_EQ(n2->FindLocalResource("k100"), nullptr);
  }
  copy->SetAttribute("a7", "copy only");
  EXPECT_STREQ(node.GetAttribute("a7"), "7") << "the copy is a node of its own";
  copy.reset();
  // Test, node and clone made 3. Destroying the clone gives back one, which leaves the test's and
  // the node's.
  EXPECT_EQ(replacement->GetRefCount(), 2);
  replacement->Release();
  for (CProbeObject* probe : probes) probe->Release();
}

}  // namespace
