// The element helpers shared by the video windows, walls and main views.
#include <gtest/gtest.h>

#include "binding/ElementHelpers.h"
#include "platform/theme/ThemeControlBase.h"
#include "tests/binding/BindingTestSupport.h"

namespace {

// Gives each test a fresh "StackPanel" as the root, in which the helpers look up elements by name.
class ElementHelpers : public BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    m_Root = MakeThemed<IThemeElement>("StackPanel");
    ASSERT_TRUE(m_Root);
  }
  // Makes a named element below the parent and returns it as the interface asked for, or null when
  // its class does not have that interface. The pointer is a plain one: the tests release only
  // what they hold as Owned.
  template <class I = IThemeElement>
  I* Add(IThemeElement* parent, const char* className, const char* name) {
    IThemeElement* e = CThemeControlBase::CreateThemeControl(className, parent);
    e->SetName(name);
    return dynamic_cast<I*>(e);
  }
  Owned<IThemeElement> m_Root;
};

TEST_F(ElementHelpers, VisibilityIsVisibleElseCollapsedElseHidden) {
  IThemeElement* bar = Add(m_Root.get(), "Border", "Bar");
  const struct {
    int visible, collapse;
    VisibilityType expected;
  } cases[] = {
      {1, 0, Visibility_Visible},
      {1, 1, Visibility_Visible},
      {0, 1, Visibility_Collapsed},
      {0, 0, Visibility_Hidden},
  };
  for (const auto& c : cases) {
    SetVisibilityByName(m_Root.get(), "Bar", c.visible, c.collapse);
    EXPECT_EQ(bar->GetVisibility(), c.expected) << c.visible << c.collapse;
  }
  // A null element or root must simply be passed over; these calls pass by not crashing.
  SetElementVisibility(nullptr, 1, 0);
  SetVisibilityByName(nullptr, "Bar", 1, 0);
}

TEST_F(ElementHelpers, VisibilityStatesByNameTakeTheThreeValuesOnly) {
  IThemeElement* bar = Add(m_Root.get(), "Border", "Bar");
  // The order matters: the loop ends on 0, which is Visibility_Visible, and the refused values
  // below are checked against that.
  for (int v : {2, 1, 0}) {
    SetVisibilityStateByName(m_Root.get(), "Bar", v);
    EXPECT_EQ(bar->GetVisibility(), v);
  }
  // 3 and -1 lie just outside the range 0 to 2, so the element must keep the state it has and not
  // be clamped to 2 or 0.
  SetVisibilityStateByName(m_Root.get(), "Bar", 3);
  SetVisibilityStateByName(m_Root.get(), "Bar", -1);
  EXPECT_EQ(bar->GetVisibility(), Visibility_Visible);
  SetVisibilityStateByName(nullptr, "Bar", 2);
}

TEST_F(ElementHelpers, ChecksGoToRadioButtonsAndCheckBoxesOnly) {
  auto* radio = Add<IThemeControlRadioButton>(m_Root.get(), "RadioButton", "Layout_9");
  auto* box = Add<IThemeControlCheckBox>(m_Root.get(), "CheckBox", "FullWindow");
  auto* toggle = Add<IThemeControlToggleButton>(m_Root.get(), "ToggleButton", "Toggle");
  // All three calls look alike; the helper decides by the kind of element it finds, so the plain
  // toggle button stays unchecked.
  SetCheckByName(m_Root.get(), "Layout_9", 1);
  SetCheckByName(m_Root.get(), "FullWindow", 1);
  SetCheckByName(m_Root.get(), "Toggle", 1);
  EXPECT_TRUE(radio->GetIsChecked());
  EXPECT_TRUE(box->GetIsChecked());
  EXPECT_FALSE(toggle->GetIsChecked()) << "neither kind";
  EXPECT_EQ(GetCheckState(box), 1);
  // The box is checked at this point, so 2 must actively clear it, not just be ignored.
  SetCheckBoxChecked(box, 2);
  EXPECT_EQ(GetCheckState(box), 0) << "only 1 checks";
  EXPECT_EQ(GetCheckState(nullptr), -1);
  // The direct call does reach a toggle button, which shows that the limit lies in the lookup by
  // name and not in the control.
  SetIsChecked(toggle, 1);
  EXPECT_TRUE(toggle->GetIsChecked());
  SetElementCheck(nullptr, 1);
  SetCheckByName(nullptr, "Layout_9", 0);
}

TEST_F(ElementHelpers, EnablingReachesEveryControlKindBelowAContainer) {
  IThemeElement* bar = Add(m_Root.get(), "StackPanel", "VideoToolBar");
  IThemeElement* button = Add(bar, "Button", "Zoom");
  IThemeElement* combo = Add(bar, "ComboBox", "Stream");
  IThemeElement* box = Add(bar, "TextBox", "Text");
  IThemeElement* slider = Add(bar, "Slider", "Volume");
  auto* tree = Add<IMFCTreeCtrl>(bar, "MFCTreeCtrl", "Tree");
  IThemeElement* label = Add(bar, "TextBlock", "Label");
  IThemeElement* inner = Add(Add(bar, "Grid", "Inner"), "CheckBox", "Deep");
  // Only the container is named. The helper walks down from it, and "Deep" sits two levels below,
  // inside "Inner", to show that the walk does not stop at direct children.
  SetElementEnabledByName(m_Root.get(), "VideoToolBar", 0);
  for (IThemeElement* e : {button, combo, box, slider, inner})
    EXPECT_FALSE(e->GetIsEnabled()) << e->GetName().GetString();
  EXPECT_EQ(tree->IsTreeCtrlEnabled(), 0) << "its own enable operation";
  EXPECT_TRUE(label->GetIsEnabled()) << "not a control the helper enables";
  EXPECT_TRUE(bar->GetIsEnabled()) << "a container passes it on";
  // The button is still disabled from the call above, so this shows that 2 does not switch it back
  // on; the 1 that follows does.
  SetElementEnabled(bar, 2);
  EXPECT_FALSE(button->GetIsEnabled()) << "only 1 enables";
  SetElementEnabled(bar, 1);
  EXPECT_TRUE(button->GetIsEnabled());
  EXPECT_EQ(tree->IsTreeCtrlEnabled(), 1);
  SetElementEnabled(nullptr, 1);
  SetElementEnabledByName(nullptr, "VideoToolBar", 1);
}

TEST_F(ElementHelpers, PageButtonsOfTheControlGiven) {
  IThemeElement* next = Add(m_Root.get(), "Button", "VideoPageNext");
  IThemeElement* prev = Add(m_Root.get(), "Button", "VideoPagePre");
  // One flag drives both buttons: 0 disables the pair and 1 enables it.
  UpdatePageButtons(m_Root.get(), 0);
  EXPECT_FALSE(next->GetIsEnabled());
  EXPECT_FALSE(prev->GetIsEnabled());
  UpdatePageButtons(m_Root.get(), 1);
  EXPECT_TRUE(next->GetIsEnabled());
  EXPECT_TRUE(prev->GetIsEnabled());
  UpdatePageButtons(nullptr, 0);
}

TEST_F(ElementHelpers, APanelTakesAnElementAsItsLastChild) {
  Owned<IThemePanel> panel = MakeThemed<IThemePanel>("Grid");
  Add(panel.get(), "Border", "First");
  Owned<IThemeElement> wall = MakeThemed<IThemeElement>("Border");
  // The panel takes a reference of its own, so the count becomes 2: the one held by the test and
  // the panel's. The refused second call adds none.
  EXPECT_EQ(AddElementToPanel(panel.get(), wall.get()), 1);
  EXPECT_EQ(wall->GetParentElement(), panel.get());
  ASSERT_EQ(panel->GetLogicElementCount(), 2);
  EXPECT_EQ(panel->GetLogicElement(1), wall.get());
  EXPECT_EQ(dynamic_cast<IDVRObject*>(wall.get())->GetRefCount(), 2);
  EXPECT_EQ(AddElementToPanel(panel.get(), wall.get()), 0) << "already a child";
  EXPECT_EQ(AddElementToPanel(panel.get(), nullptr), 0);
  EXPECT_EQ(AddElementToPanel(nullptr, wall.get()), 0);
}

TEST_F(ElementHelpers, AnElementMovesFromPanelToPanel) {
  Owned<IThemePanel> from = MakeThemed<IThemePanel>("Grid");
  Owned<IThemePanel> to = MakeThemed<IThemePanel>("StackPanel");
  Owned<IThemeElement> wall = MakeThemed<IThemeElement>("Border");
  EXPECT_EQ(AddElementToPanel(from.get(), wall.get()), 1);
  // The wall is still a child of the first panel here. The helper has to take it out there before
  // adding it, or two panels would list the same element.
  EXPECT_EQ(AddElementToPanel(to.get(), wall.get()), 1);
  EXPECT_EQ(from->GetChildElementCount(), 0) << "the old panel let it go";
  ASSERT_EQ(to->GetLogicElementCount(), 1);
  EXPECT_EQ(to->GetLogicElement(0), wall.get());
  EXPECT_EQ(wall->GetParentElement(), to.get());
  // Two again: the test's reference and that of the new panel. A reference kept by the old panel
  // would make it 3.
  EXPECT_EQ(dynamic_cast<IDVRObject*>(wall.get())->GetRefCount(), 2) << "the new panel's only";
}

TEST_F(ElementHelpers, ARefusedElementKeepsItsParentAndMakesNoCycle) {
  Owned<IThemePanel> outer = MakeThemed<IThemePanel>("Grid");
  auto* inner = Add<IThemePanel>(outer.get(), "Grid", "Inner");
  auto* deepest = Add<IThemePanel>(inner, "StackPanel", "Deepest");
  IThemeElement* outerElement = outer.get();
  // The tree is outer, then "Inner", then "Deepest". In each case the last column is the parent
  // the element has before the call and must still have after it. Putting outer into deepest, for
  // example, would make outer its own ancestor.
  const struct {
    const char* what;
    IThemePanel* panel;
    IThemeElement* element;
    IThemeElement* parent;
  } cases[] = {
      {"the panel itself", inner, inner, outerElement},
      {"the panel's parent", inner, outerElement, nullptr},
      {"the panel's grandparent", deepest, outerElement, nullptr},
      {"already a child", outer.get(), inner, outerElement},
  };
  for (const auto& c : cases) {
    // The refusal has to come before the element is taken from its old parent; otherwise a return
    // of 0 would leave it outside the tree.
    EXPECT_EQ(AddElementToPanel(c.panel, c.element), 0) << c.what;
    EXPECT_EQ(c.element->GetParentElement(), c.parent) << c.what;
  }
  // A name that no element has makes the search go through the whole tree, so it could not come to
  // an end if a refused call had closed a loop.
  EXPECT_EQ(outer->FindElement("Nothing"), nullptr) << "the tree has no loop";
  EXPECT_EQ(outer->GetChildElementCount(), 1);
  EXPECT_EQ(inner->GetChildElementCount(), 1);
  EXPECT_EQ(deepest->GetChildElementCount(), 0);
}

}  // namespace
