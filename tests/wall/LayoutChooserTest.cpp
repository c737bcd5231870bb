// The layout chooser control and the modal layout chooser, bound to a live wall built from its
// resource file: page labels, the offered layouts, the checked layout, clicks, the pop-up.
#include "binding/ThemeEvent.h"
#include "tests/wall/ScreenTestSupport.h"
#include "wall/DlgVideoLayout.h"
#include "wall/IVideoView.h"
#include "wall/UserVideoLayout.h"

namespace screentest {
namespace {

// Holds one host window at a time. The wall, chooser and pop-up pointers are looked up inside that
// window, so they are valid only until the next MakeHost call replaces it.
class ChooserTest : public ThemeFixture {
 protected:
  // A new host window whose wall has `windows` windows on `layout`.
  void MakeHost(int windows, const char* layout = "Layout_4") {
    // Lets a test call MakeHost once per table row and start each row from a new window.
    if (host) DropWindow(host);
    host = ShowWindow("ChooserHost.xaml");
    ASSERT_TRUE(host);
    wall = Find<IVideoView>(host, "VideoView");
    chooser = Find<CUserVideoLayout>(host, "VideoLayout");
    popup = Find<IThemeControlPopup>(host, "LayoutPopup");
    ASSERT_TRUE(wall && chooser && popup);
    // With zero windows VideoCreate is skipped, which gives the wall without windows that the
    // empty page label needs.
    if (windows > 0) {
      ASSERT_EQ(wall->VideoCreate(windows, "UserVideoWindowLiveView"), windows);
    }
    wall->SetLayout(layout, 0);
    // The pop-up starts open, so a test can tell a click that closes it from one that leaves it
    // alone.
    popup->SetIsOpen(1);
    Pump();
  }
  std::string Layout() {
    CString name;
    wall->GetLayoutName(&name, 0);
    return name.GetString();
  }
  void Click(const char* name) { ClickElement(Find<IThemeElement>(chooser, name)); }

  IThemeWindow* host = nullptr;
  IVideoView* wall = nullptr;
  CUserVideoLayout* chooser = nullptr;
  IThemeControlPopup* popup = nullptr;
};

// Nine windows at four per page make three pages, the last holding one window. Going on from 3
// leads to 1, and going back from 1 leads to 3.
TEST_F(ChooserTest, ThePageLabelFollowsTheWallsPages) {
  struct Case {
    const char* label;
    int windows;
    std::vector<const char*> clicks;
    const char* shown;
  } cases[] = {
      {"first of three", 9, {}, "1 / 3"},
      {"next twice", 9, {"VideoPageNext", "VideoPageNext"}, "3 / 3"},
      {"next a third time wraps", 9, {"VideoPageNext", "VideoPageNext", "VideoPageNext"}, "1 / 3"},
      {"previous on the first wraps", 9, {"VideoPagePre"}, "3 / 3"},
      {"no window in the order", 0, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MakeHost(c.windows);
    chooser->SetVideoView(wall, -1);
    for (const char* button : c.clicks) Click(button);
    EXPECT_EQ(TextOf(chooser, "Page"), c.shown);
    EXPECT_EQ(popup->GetIsOpen(), 1) << "the page buttons keep the pop-up open";
  }
}

TEST_F(ChooserTest, BindingChecksTheLayoutAndHidesTheLayoutsTooLargeForTheWall) {
  MakeHost(16, "Layout_9");
  chooser->SetVideoView(wall, -1);
  EXPECT_EQ(CheckedOf(chooser, "Layout_9"), 1);
  EXPECT_EQ(CheckedOf(chooser, "Layout_4"), 0);
  for (const char* name : {"Layout_1", "Layout_16", "Layout_25", "Layout_64"})
    EXPECT_EQ(VisibilityOf(chooser, name), 0) << name << ": -1 hides nothing";

  // The limit is inclusive: with 16, Layout_16 stays visible and Layout_25 is the first one listed
  // here to collapse.
  chooser->SetVideoView(wall, 16);
  for (const char* name : {"Layout_1", "Layout_3", "Layout_9", "Layout_12", "Layout_16"})
    EXPECT_EQ(VisibilityOf(chooser, name), 0) << name;
  for (const char* name : {"Layout_25", "Layout_36", "Layout_64"})
    EXPECT_EQ(VisibilityOf(chooser, name), 2) << name << " collapsed";

  // Unbinding changes nothing, and clicks then reach no wall.
  chooser->SetVideoView(nullptr, 1);
  // The limit of 1 passed with the null wall must not be applied, or Layout_4 would collapse. The
  // label also keeps its last text, 1 / 2, from 16 windows at nine per page.
  EXPECT_EQ(chooser->GetVideoView(), nullptr);
  EXPECT_EQ(VisibilityOf(chooser, "Layout_4"), 0);
  EXPECT_EQ(TextOf(chooser, "Page"), "1 / 2");
}

TEST_F(ChooserTest, ALayoutClickSetsTheWallsLayoutAndClosesThePopup) {
  MakeHost(9);
  chooser->SetVideoView(wall, -1);
  Click("Layout_6");
  EXPECT_EQ(Layout(), "Layout_6");
  EXPECT_EQ(CheckedOf(chooser, "Layout_6"), 1);
  EXPECT_EQ(popup->GetIsOpen(), 0);
}

TEST_F(ChooserTest, FullChangesNothing) {
  MakeHost(9);
  chooser->SetVideoView(wall, -1);
  // Moves to the second page, index 1, so that a reset to page 0 by Full would show up below.
  Click("VideoPageNext");
  Click("Full");
  EXPECT_EQ(Layout(), "Layout_4");
  EXPECT_EQ(wall->GetPage(), 1);
  EXPECT_EQ(popup->GetIsOpen(), 1);
  // A click doesn't reveal what OnEvent returns, so the event is also passed in directly. Full
  // gives 1, while a layout name gives 0.
  IThemeEvent full;
  full.SetName("Full");
  EXPECT_EQ(chooser->OnEvent(&full), 1);
}

// The cases lie on both sides of the search limit: the choice still closes Popup4, while Popup5 is
// out of reach and stays open.
TEST_F(ChooserTest, ALayoutChoiceClosesAPopupUpToFourParentsAbove) {
  IThemeWindow* window = ShowWindow("ChooserNesting.xaml");
  ASSERT_TRUE(window);
  struct Case {
    const char* popup;
    const char* chooser;
    int closes;
  } cases[] = {{"Popup1", "Chooser1", 1},
               {"Popup2", "Chooser2", 1},
               {"Popup4", "Chooser4", 1},
               {"Popup5", "Chooser5", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chooser);
    auto* popupN = Find<IThemeControlPopup>(window, c.popup);
    auto* chooserN = Find<CUserVideoLayout>(window, c.chooser);
    ASSERT_TRUE(popupN && chooserN);
    popupN->SetIsOpen(1);
    IThemeEvent click;
    click.SetName("Layout_4");
    // Without a wall the choice only closes; the event goes on up.
    EXPECT_EQ(chooserN->OnEvent(&click), 0);
    EXPECT_EQ(popupN->GetIsOpen(), c.closes ? 0 : 1);
    // Closes the pop-up that the last case leaves open, so every case ends in the same state.
    popupN->SetIsOpen(0);
  }
}

TEST_F(ChooserTest, ThePopupChooserShownModallyTurnsPagesAndClosesOnALayout) {
  MakeHost(20, "Layout_9");
  Owned<IDlgVideoLayout> dialog = Create<IDlgVideoLayout>("CDlgVideoLayout");
  ASSERT_TRUE(dialog);
  // A second pointer to the same object, needed for the window functions; dialog remains the
  // owner.
  auto* window = dynamic_cast<CDlgVideoLayout*>(dialog.get());
  std::vector<std::string> seen;
  // The steps are queued before Show because Show returns only once the dialog has closed. They
  // collect what they see into a list that is compared afterwards. Twenty windows at nine per page
  // make three pages, so PrePage on the first wraps to 3 / 3.
  RunSteps({
      [&] {
        seen.push_back(std::to_string(CheckedOf(window, "Layout_9")));
        seen.push_back(TextOf(window, "Page"));
        winplat::test::Click(winplat::test::MouseButton::Left,
                             CenterOf(Find<IThemeElement>(window, "PrePage")));
      },
      [&] {
        seen.push_back(TextOf(window, "Page"));
        seen.push_back(window->IsWindowVisible() ? "open" : "closed");
        winplat::test::Click(winplat::test::MouseButton::Left,
                             CenterOf(Find<IThemeElement>(window, "Layout_16")));
      },
  });
  EXPECT_EQ(dialog->Show(wall), 0);
  // Without this check, a dialog that closed early could skip the later steps.
  EXPECT_TRUE(StepsDone());
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1 / 3", "3 / 3", "open"}));
  EXPECT_EQ(Layout(), "Layout_16");
  EXPECT_EQ(wall->GetPage(), 0) << "Layout_16 holds the 20 windows' selected one on page 0";
  // The handle is tested first, so the check passes whether the closed window was destroyed or
  // merely hidden.
  EXPECT_FALSE(window->GetSafeHwnd() && window->IsWindowVisible());
}

}  // namespace
}  // namespace screentest
