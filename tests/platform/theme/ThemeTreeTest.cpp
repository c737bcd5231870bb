// The element tree: children and references, finding by name, visibility, layout, hosting windows
// and painting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeControlBase.h"
#include "platform/theme/ThemeDrawingContext.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Paint.h"
#include "tests/platform/theme/ThemeTestFixture.h"

namespace {

class ElementTree : public ThemeFixture {};

// A grid with children made by class name; the grid holds the only references.
IThemeElement* Child(IThemeElement* parent, const char* className, const char* name) {
  IThemeElement* child = CThemeControlBase::CreateThemeControl(className, parent);
  // A class name that yields no element gives null back, which is why callers assert on the result
  // before using it.
  if (child) child->SetName(name);
  return child;
}

TEST_F(ElementTree, FindElementIsTheElementItselfThenDepthFirst) {
  Owned<IThemeElement> root = Make<IThemeElement>("Grid");
  ASSERT_TRUE(root);
  root->SetName("Root");
  IThemeElement* first = Child(root.get(), "StackPanel", "First");
  // The same name on two levels: this one lies inside First's branch, the other is the root's
  // second child. A search level by level would return the other one.
  IThemeElement* deep = Child(first, "TextBlock", "Twin");
  IThemeElement* shallow = Child(root.get(), "TextBlock", "Twin");
  ASSERT_TRUE(first && deep && shallow);
  EXPECT_EQ(root->FindElement("Root"), root.get());
  EXPECT_EQ(root->FindElement("Twin"), deep) << "the first branch is searched to the end first";
  EXPECT_EQ(first->FindElement("First"), first);
  EXPECT_EQ(root->FindElement("None"), nullptr);
  EXPECT_EQ(root->FindElement(""), nullptr) << "an empty name finds nothing";
}

TEST_F(ElementTree, ChildrenHoldOneReferenceAndAreRefusedWhenTheyWouldMakeACycle) {
  Owned<IThemeElement> root = Make<IThemeElement>("Grid");
  Owned<IThemeElement> child = Make<IThemeElement>("TextBlock");
  auto* childObject = dynamic_cast<IDVRObject*>(child.get());
  EXPECT_EQ(root->AddChildElement(child.get()), 1);
  // One reference is the test's Owned pointer, the other the grid's. The refused calls below must
  // not add to it, or the count after DelChildElement would not be back at 1.
  EXPECT_EQ(childObject->GetRefCount(), 2);
  EXPECT_EQ(child->GetParentElement(), root.get());
  EXPECT_EQ(root->AddChildElement(child.get()), 0) << "already a child";
  EXPECT_EQ(child->AddChildElement(root.get()), 0) << "its own parent";
  EXPECT_EQ(root->AddChildElement(root.get()), 0) << "itself";
  EXPECT_EQ(root->AddChildElement(nullptr), 0);
  EXPECT_EQ(root->GetLogicElementCount(), 0) << "placed by the caller, not laid out";
  EXPECT_EQ(root->DelChildElement(child.get()), 1);
  EXPECT_EQ(childObject->GetRefCount(), 1);
  EXPECT_EQ(child->GetParentElement(), nullptr);
  // The second removal finds no such child and answers 0. It must not release again, since the one
  // reference left is the test's.
  EXPECT_EQ(root->DelChildElement(child.get()), 0);
}

TEST_F(ElementTree, NoWayOfAddingOrReparentingMakesACycle) {
  Owned<IThemeElement> stranger = Make<IThemeElement>("Grid");
  Owned<IThemeElement> outer = Make<IThemeElement>("Grid");
  IThemeElement* inner = Child(outer.get(), "Grid", "Inner");
  IThemeElement* leaf = Child(inner, "Border", "Leaf");
  auto* innerBase = dynamic_cast<CThemeElementBase*>(inner);
  auto* leafBase = dynamic_cast<CThemeElementBase*>(leaf);
  // Each row goes through a different way of adding, with the offender at a different distance:
  // the element itself, its parent, its grandparent. A check in one of the functions alone would
  // let the others through.
  const struct {
    const char* what;
    std::function<int()> add;
  } refused[] = {
      {"itself, laid out", [&] { return innerBase->AddLogicalChild(inner, -1); }},
      {"its parent, placed", [&] { return inner->AddChildElement(outer.get()); }},
      {"its grandparent, inserted", [&] { return leafBase->InsertChild(outer.get(), 0, false); }},
  };
  for (const auto& c : refused) EXPECT_EQ(c.add(), 0) << c.what;

  // SetParentElement gives no answer to test, so the refusal shows in the parent being unchanged.
  // The leaf is a descendant of inner, and inner is its own case.
  inner->SetParentElement(leaf);
  inner->SetParentElement(inner);
  EXPECT_EQ(inner->GetParentElement(), outer.get()) << "a parent from below is refused";

  // Code outside the library may point a child's parent elsewhere while it stays listed: the
  // children lists still tell that the child's parent is below it.
  leaf->SetParentElement(stranger.get());
  // Walking up from the leaf now leads to stranger and does not meet inner. Just inner's children
  // list shows that the leaf is below it, so the check has to look downwards too; otherwise inner
  // and leaf would list each other.
  EXPECT_EQ(leaf->AddChildElement(inner), 0);
  EXPECT_EQ(leaf->GetChildElementCount(), 0);
  // Parent pointer and children list agree again before the tree is searched and taken down.
  leaf->SetParentElement(inner);

  // A name that does not exist makes the search visit the whole tree, so with a loop in it this
  // call would not come back.
  EXPECT_EQ(outer->FindElement("Nothing"), nullptr) << "the tree has no loop";
  EXPECT_EQ(outer->GetChildElementCount(), 1);
  EXPECT_EQ(inner->GetChildElementCount(), 1);
}

TEST_F(ElementTree, AChildDeletedOutrightLeavesItsParentsList) {
  Owned<IThemeElement> root = Make<IThemeElement>("Grid");
  auto* wall = new CTestWall();
  root->AddChildElement(wall);
  EXPECT_EQ(root->GetChildElementCount(), 1);
  // A plain delete passes over the reference the grid holds. The entry therefore has to leave the
  // list during destruction, or the grid would later release an object that is gone.
  delete wall;  // as the walls delete their video windows
  EXPECT_EQ(root->GetChildElementCount(), 0);
  EXPECT_EQ(CTestWall::s_Live, 0);
}

TEST_F(ElementTree, ManyChildrenKeepTheirOrderAndLeaveOneByOne) {
  Owned<IThemeElement> root = Make<IThemeElement>("StackPanel");
  std::vector<Owned<IThemeElement>> kids;
  for (int i = 0; i < 300; ++i) {
    kids.push_back(Make<IThemeElement>("Border"));
    ASSERT_EQ(root->AddChildElement(kids.back().get()), 1);
  }
  // Taken from the middle, so that removal has to close a gap and shift the places behind it,
  // which removing the last child would not show.
  IThemeElement* middle = kids[150].get();
  EXPECT_EQ(root->AddChildElement(middle), 0) << "already a child";
  EXPECT_EQ(root->DelChildElement(middle), 1);
  EXPECT_EQ(root->DelChildElement(middle), 0);
  EXPECT_EQ(root->AddChildElement(middle), 1) << "a child again, now the last";
  ASSERT_EQ(root->GetChildElementCount(), 300);
  // Up to 149 the places are unchanged. From 150 on they moved down by one: place 150 holds
  // kids[151] and place 298 holds kids[299], which leaves 299 for the child added again.
  for (int i = 0; i < 299; ++i)
    EXPECT_EQ(root->GetChildElement(i), kids[static_cast<size_t>(i < 150 ? i : i + 1)].get());
  EXPECT_EQ(root->GetChildElement(299), middle);
  // Removes from the end. The loop relies on DelChildElement shortening the list by one, and the
  // children live on through the references in kids.
  while (root->GetChildElementCount() > 0)
    root->DelChildElement(root->GetChildElement(root->GetChildElementCount() - 1));
  for (const auto& kid : kids) {
    EXPECT_EQ(kid->GetParentElement(), nullptr);
    EXPECT_EQ(dynamic_cast<IDVRObject*>(kid.get())->GetRefCount(), 1);
  }
}

TEST_F(ElementTree, ResourcesOfTwoReadsMergeByKeyTheLaterWinning) {
  // Fills the keys from "from" up to, but not including, "to". The node takes its own reference,
  // so the local owner may let go of the string at the end of each pass.
  auto strings = [](CThemeStreamNode* node, int from, int to, const char* text) {
    for (int i = from; i < to; ++i) {
      Owned<IThemeString> s = Make<IThemeString>("sysString");
      s->SetText(text);
      node->AddResource(("k" + std::to_string(i)).c_str(), dynamic_cast<IDVRObject*>(s.get()));
    }
  };
  CThemeStreamNode own("UserControl");
  strings(&own, 0, 100, "own");
  CThemeStreamNode use("UserControl");
  strings(&use, 50, 51, "use");
  strings(&use, 100, 101, "use");
  Owned<IThemeElement> element = Make<IThemeElement>("UserControl");
  // The order matters: own brings k0 to k99, then use brings k50 and k100. The second read must
  // replace k50, add k100 and leave the other 99 keys as they were.
  ASSERT_EQ(element->LoadConfig(&own), 1);
  ASSERT_EQ(element->LoadConfig(&use), 1);
  // The same key k50 is found with kind 0 and not with kind 2, so both arguments count. k101 is
  // one past the last key set and must not be found.
  const struct {
    const char* key;
    int kind;
    const char* text;  // null: not found
  } cases[] = {
      {"k0", 0, "own"},   {"k99", 1, "own"},   {"k50", 0, "use"},
      {"k100", 1, "use"}, {"k50", 2, nullptr}, {"k101", 0, nullptr},
  };
  for (const auto& c : cases) {
    IThemeResource* found = element->FindResource(c.key, c.kind);
    if (!c.text) {
      // For the rows that expect nothing there is no text to compare, so the pass ends here before
      // found is used.
      EXPECT_EQ(found, nullptr) << c.key;
      continue;
    }
    ASSERT_NE(found, nullptr) << c.key;
    auto* text = dynamic_cast<IThemeString*>(found->GetResourceObject());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText().GetString(), c.text) << c.key;
  }
}

TEST_F(ElementTree, VisibleMeansVisibleUpTheWholeChain) {
  // The first row is the one visible combination. In the last two the child's own setting is
  // Visible, so a check of the child alone would give the wrong answer.
  const struct {
    VisibilityType parent, child;
    bool visible;
  } cases[] = {
      {Visibility_Visible, Visibility_Visible, true},
      {Visibility_Visible, Visibility_Hidden, false},
      {Visibility_Visible, Visibility_Collapsed, false},
      {Visibility_Hidden, Visibility_Visible, false},
      {Visibility_Collapsed, Visibility_Visible, false},
  };
  for (const auto& c : cases) {
    Owned<IThemeElement> root = Make<IThemeElement>("Grid");
    IThemeElement* child = Child(root.get(), "TextBlock", "Text");
    root->SetVisibility(c.parent);
    child->SetVisibility(c.child);
    EXPECT_EQ(child->GetIsVisible(), c.visible) << c.parent << "/" << c.child;
  }
}

TEST_F(ElementTree, ArrangeHonoursMarginsSizesAndAlignment) {
  // Centred, 40x20 in 200x100 leaves 160 and 80 over, half of it on each side: left 80, top 40.
  // Right and bottom with a margin of 10 end at 190 and 90, and start 40 and 20 before that.
  // Stretch fills the cell even when a size is set, and 400x300 is cut down to the 200x100 there
  // is.
  const struct {
    int width, height;
    HorizontalAlignmentType h;
    VerticalAlignmentType v;
    CRect margin;
    CRect expected;
  } cases[] = {
      {-1,
       -1,
       HorizontalAlignment_Stretch,
       VerticalAlignment_Stretch,
       {0, 0, 0, 0},
       {0, 0, 200, 100}},
      {-1,
       -1,
       HorizontalAlignment_Stretch,
       VerticalAlignment_Stretch,
       {5, 6, 7, 8},
       {5, 6, 193, 92}},
      {40,
       20,
       HorizontalAlignment_Stretch,
       VerticalAlignment_Stretch,
       {0, 0, 0, 0},
       {0, 0, 200, 100}},
      {40, 20, HorizontalAlignment_Left, VerticalAlignment_Top, {0, 0, 0, 0}, {0, 0, 40, 20}},
      {40,
       20,
       HorizontalAlignment_Center,
       VerticalAlignment_Center,
       {0, 0, 0, 0},
       {80, 40, 120, 60}},
      {40,
       20,
       HorizontalAlignment_Right,
       VerticalAlignment_Bottom,
       {0, 0, 10, 10},
       {150, 70, 190, 90}},
      {400, 300, HorizontalAlignment_Left, VerticalAlignment_Top, {0, 0, 0, 0}, {0, 0, 200, 100}},
  };
  for (const auto& c : cases) {
    Owned<IThemeElement> root = Make<IThemeElement>("Grid");
    IThemeElement* child = Child(root.get(), "Border", "Child");
    child->SetWidth(c.width);
    child->SetHeight(c.height);
    child->SetHorizontalAlignment(c.h);
    child->SetVerticalAlignment(c.v);
    child->SetMargin(c.margin);
    // Sizes are measured first and places given out second, both for the same 200x100, as the
    // arranging relies on what was measured.
    root->Measure(CSize(200, 100));
    root->Arrange(CRect(0, 0, 200, 100));
    EXPECT_EQ(child->GetLayoutRect(), c.expected)
        << c.width << "x" << c.height << " " << c.h << c.v;
  }
}

TEST_F(ElementTree, GridRowsColumnsSpansAndStackPanels) {
  // The window is not shown here. Measure and Arrange are called on it directly, so the rectangles
  // depend on the file and the given size and on no real window.
  Owned<IThemeElement> root = Load("TestWindow.xaml");  // a window laid out as an element
  ASSERT_TRUE(root) << LastError();
  root->Measure(CSize(400, 300));
  root->Arrange(CRect(0, 0, 400, 300));
  // 400x300 is split into rows of 30, 230 and 40 and columns of 100 and 300. The second cell of
  // the middle row is thus 100,30 to 400,260, and a margin of 5 on each side makes it 105,35 to
  // 395,255.
  const struct {
    const char* name;
    CRect rect;
  } cases[] = {
      {"Title", {0, 0, 400, 30}},      // spans both columns
      {"ToolBar", {0, 30, 100, 260}},  // row 1, the 100-pixel column
      {"Layout_4", {0, 30, 100, 50}},  // stacked, stretched across
      {"Layout_9", {0, 50, 100, 70}},
      {"VideoView", {105, 35, 395, 255}},  // the star cell less the margin
      {"Status", {0, 260, 400, 300}},
  };
  for (const auto& c : cases) {
    IThemeElement* e = root->FindElement(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->GetLayoutRect(), c.rect) << c.name;
  }
  // With the first item collapsed, Layout_9 moves up into its place, from 50 to 30. The new
  // rectangle appears once UpdateLayout has run on the panel that stacks the items.
  root->FindElement("Layout_4")->SetVisibility(Visibility_Collapsed);
  root->FindElement("ToolBar")->UpdateLayout();
  EXPECT_EQ(root->FindElement("Layout_9")->GetLayoutRect(), CRect(0, 30, 100, 50))
      << "a collapsed element takes no place";
  // Hidden is different: Layout_9 still takes 30 to 50, so FullWindow starts at 50 and not at 30.
  root->FindElement("Layout_9")->SetVisibility(Visibility_Hidden);
  root->FindElement("ToolBar")->UpdateLayout();
  EXPECT_EQ(root->FindElement("FullWindow")->GetLayoutRect(), CRect(0, 50, 100, 70))
      << "a hidden one keeps its place";
}

TEST_F(ElementTree, HostingWindowsAreFoundFromTheParentUp) {
  Owned<IThemeWindow> window(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
  // The element windows are made when the window is shown, so there would be no handle to look at
  // before this.
  window->Show();
  auto* wall = Find<CTestWall>(window.get(), "VideoView");
  ASSERT_NE(wall, nullptr);
  auto* windowBase = dynamic_cast<CThemeWindowBase*>(window.get());
  // GetParentWnd starts its search at the parent and GetRenderWnd at the element itself. If the
  // first also looked at the element, the wall's window would be asked to be its own host.
  EXPECT_EQ(wall->GetParentWnd(), static_cast<CWnd*>(windowBase))
      << "not its own window, although it set it in its constructor";
  EXPECT_EQ(wall->GetRenderWnd(), &wall->wnd);
  ASSERT_TRUE(wall->wnd.GetSafeHwnd());
  EXPECT_EQ(::GetParent(wall->wnd.GetSafeHwnd()), windowBase->GetSafeHwnd());
  RECT placed;
  ::GetWindowRect(wall->wnd.GetSafeHwnd(), &placed);
  // Layout rectangles count from the window's corner, GetWindowRect from the screen's. The window
  // stands at 10,20, so 105,35 becomes 115,55.
  EXPECT_EQ(CRect(placed), CRect(10 + 105, 20 + 35, 10 + 395, 20 + 255))
      << "its window is placed over its layout rectangle";
  EXPECT_EQ(wall->GetThemeClientRect(), CRect(105, 35, 395, 255));

  Owned<IThemeElement> inner = Make<IThemeElement>("TextBlock");
  wall->AddChildElement(inner.get());
  auto* innerBase = dynamic_cast<CThemeElementBase*>(inner.get());
  EXPECT_EQ(innerBase->GetParentWnd(), &wall->wnd) << "children of a windowed element are in it";
  // Taken out again so that the wall is checked below without the extra child, and so that inner
  // is left with the test's reference alone.
  wall->DelChildElement(inner.get());

  wall->SetVisibility(Visibility_Collapsed);
  // Visibility changes the real window by way of the layout, so the layout is run before the
  // rectangle is read.
  window->UpdateLayout();
  ::GetWindowRect(wall->wnd.GetSafeHwnd(), &placed);
  EXPECT_TRUE(CRect(placed).IsRectEmpty()) << "a collapsed element's window is out of sight";
  window->Close();
}

TEST_F(ElementTree, AWindowPaintsTheBackgroundsOfItsTree) {
  Owned<IThemeWindow> window(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
  window->Show();
  // Painting is done in answer to messages, so they have to be handled before pixels are read.
  winplat::test::PumpMessages();
  HWND hwnd = dynamic_cast<CThemeWindowBase*>(window.get())->GetSafeHwnd();
  // Both points lie in the status row, which runs from 260 to 300. The next one, at 50,250, is
  // still inside the tool bar's rectangle but below its items, so the window's own background
  // shows there. 10,40 lies in the first item, between 30 and 50.
  EXPECT_EQ(winplat::test::WindowPixel(hwnd, 200, 290), 0x0000FFu) << "the status border";
  EXPECT_EQ(winplat::test::WindowPixel(hwnd, 50, 280), 0x0000FFu);
  EXPECT_EQ(winplat::test::WindowPixel(hwnd, 50, 250), 0x102030u) << "the window's background";
  EXPECT_EQ(winplat::test::WindowPixel(hwnd, 10, 40), 0x00FF00u) << "the styled button";

  window->FindElement("Status")->SetVisibility(Visibility_Hidden);
  // The change of visibility needs another round of messages before the pixels can show it.
  winplat::test::PumpMessages();
  EXPECT_EQ(winplat::test::WindowPixel(hwnd, 200, 290), 0x102030u)
      << "a hidden element is not drawn";
  window->Close();
}

}  // namespace
