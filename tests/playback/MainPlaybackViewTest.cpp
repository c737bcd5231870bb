// The main playback view built from the module's own resource file over a playback wall: its
// start from the INI with the context menu it builds, the events it routes, the layout buttons,
// the information switch and the full-window mode with its nested loop.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "binding/ElementHelpers.h"
#include "binding/ThemeEventMouse.h"
#include "frame/CreateByName.h"
#include "platform/theme/ThemeFullWindow.h"
#include "platform/win/TestHooks.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/playback/MainPlaybackViewSupport.h"
#include "video/ThemeEventVideoWindow.h"

namespace playbacktest {
namespace {

// The view's own trace lines among the debug output.
std::vector<std::string> ViewTrace() {
  // The debug output is kept from the last ClearDebugOutput, so a test clears it before opening
  // the view. Lines are kept whole, with their leading line break.
  std::vector<std::string> out;
  for (const std::string& line : winplat::test::DebugOutputCalls())
    if (line.find("CVideoViewMain::") != std::string::npos) out.push_back(line);
  return out;
}

// ---- creation -----------------------------------------------------------------------------------

struct CreateCase {
  const char* name;
  // Text for Config.ini; an empty one means that the file does not exist.
  std::string mainIni;
  std::vector<std::string> menuCalls;  // after Attach
  std::vector<std::string> items;      // the menu's items in order
  // An empty string equals none of the four ratio names, so all four are then expected unchecked.
  const char* checkedRatio;            // the ratio item checked, "" none
  std::pair<int, int> wallRatio;
  // Expected alike of the context menu's check, the wall's flag, the tool bar's item and
  // IsVideoInfoShown.
  int info;
  // The whole of ConfigUser.ini after the view has started, so an extra line fails too.
  std::string userIni;
};

// The item names carry the ratio itself: "Size_16_9" sets width 16 and height 9 on the wall. The
// four share the group "size", where checking one clears the others.
const std::vector<std::string> kFullMenu = {
    "AddItem(Size_-1_-1,原始比例,Size_-1_-1,size)",
    "AddItem(Size_4_3,4:3,Size_4_3,size)",
    "AddItem(Size_16_9,16:9,Size_16_9,size)",
    "AddItem(Size_0_0,Sys_AutoFit,Size_0_0,size)",  // no text of that key: the key itself
    "AddSeparatorEx(1)",
    "AddItem(FullWindow,Full window,FullWindow,)",
    "AddSeparator()",
    "AddItem(Menu_CloseVideo,Close video,Menu_CloseVideo,)",
    "AddItem(Menu_OpenVideo,Open video,Menu_OpenVideo,)",
};
// Without the ratio items, the keyed separator and the FullWindow item are gone as well; the plain
// separator is then the first call.
const std::vector<std::string> kShortMenu = {
    "AddSeparator()",
    "AddItem(Menu_CloseVideo,Close video,Menu_CloseVideo,)",
    "AddItem(Menu_OpenVideo,Open video,Menu_OpenVideo,)",
};
// Separators do not count as items: the nine calls of kFullMenu give these seven names.
const std::vector<std::string> kAllItems = {"Size_-1_-1",    "Size_4_3",   "Size_16_9",
                                            "Size_0_0",      "FullWindow", "Menu_CloseVideo",
                                            "Menu_OpenVideo"};
const std::vector<std::string> kVideoItems = {"Menu_CloseVideo", "Menu_OpenVideo"};

// Takes `a` by value, so the shared lists stay as they are while a case adds its own checks at the
// end.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Six views are opened in turn on one fixture, each from its own INI text. The expected lists show
// the order: the items first, then the information check, then the ratio check.
TEST_F(MainPlaybackView, CreationBuildsTheMenuAndStartsTheWallFromTheIni) {
  // With no values the view starts at ratio -1, -1 with the information on and the full menu. A
  // ratio from the table is written to the user's file even when it came unchanged from the main
  // one: 4 and 3 come back as 4 and 3. The pair 5, 4 matches no item, so there is no ratio check,
  // the wall reports -1, -1 and the user's file stays empty.
  const std::vector<CreateCase> cases = {
      {"no values",
       "",
       Join(kFullMenu, {"SetItemCheck(Menu_ShowVideoInfo,1)", "SetItemCheck(Size_-1_-1,1)"}),
       kAllItems,
       "Size_-1_-1",
       {-1, -1},
       1,
       "[Playback]\nVideoRatioW=-1\nVideoRatioH=-1\n"},
      {"4:3, no info bars",
       "[Playback]\nVideoRatioW=4\nVideoRatioH=3\nVideoInfo=0\n",
       Join(kFullMenu, {"SetItemCheck(Menu_ShowVideoInfo,0)", "SetItemCheck(Size_4_3,1)"}),
       kAllItems,
       "Size_4_3",
       {4, 3},
       0,
       "[Playback]\nVideoRatioW=4\nVideoRatioH=3\n"},
      {"16:9",
       "[Playback]\nShowVideoRation=1\nVideoRatioW=16\nVideoRatioH=9\nVideoInfo=1\n",
       Join(kFullMenu, {"SetItemCheck(Menu_ShowVideoInfo,1)", "SetItemCheck(Size_16_9,1)"}),
       kAllItems,
       "Size_16_9",
       {16, 9},
       1,
       "[Playback]\nVideoRatioW=16\nVideoRatioH=9\n"},
      {"a pair outside the table writes nothing",
       "[Playback]\nVideoRatioW=5\nVideoRatioH=4\n",
       Join(kFullMenu, {"SetItemCheck(Menu_ShowVideoInfo,1)"}),
       kAllItems,
       "",
       {-1, -1},
       1,
       ""},
      {"no ratio items: their checks still apply",
       "[Playback]\nShowVideoRation=0\nVideoRatioW=4\nVideoRatioH=3\n",
       Join(kShortMenu, {"SetItemCheck(Menu_ShowVideoInfo,1)", "SetItemCheck(Size_4_3,1)"}),
       kVideoItems,
       "Size_4_3",
       {4, 3},
       1,
       "[Playback]\nVideoRatioW=4\nVideoRatioH=3\n"},
      {"any other ShowVideoRation counts as 0",
       "[Playback]\nShowVideoRation=2\nVideoInfo=0\n",
       Join(kShortMenu, {"SetItemCheck(Menu_ShowVideoInfo,0)", "SetItemCheck(Size_-1_-1,1)"}),
       kVideoItems,
       "Size_-1_-1",
       {-1, -1},
       0,
       "[Playback]\nVideoRatioW=-1\nVideoRatioH=-1\n"},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before OpenView, as the view takes these values while it is created. It also
    // removes the ConfigUser.ini that the previous case caused.
    WriteMainIni(c.mainIni);
    // The previous case's menu may have left its "deleted" entry, and the comparison below covers
    // the entire list.
    MenuCalls().clear();
    winplat::test::ClearDebugOutput();
    OpenView("PlaybackViewPage.xaml", 0);
    ASSERT_NE(m_Wall, nullptr);
    // Compares the complete list, so an additional call or a changed order fails as well as a
    // missing one.
    EXPECT_EQ(MenuCalls(), Join({"Attach(PlaybackView)"}, c.menuCalls));
    IThemeMenuEx* menu = m_View->GetContextMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    for (int i = 0; i < menu->GetItemCount(); ++i)
      items.push_back(menu->GetItemName(i).GetString());
    EXPECT_EQ(items, c.items);
    // For "Size_4_3" the expected checks are 0, 1, 0, 0. This also holds for the short menu, which
    // has no such items: the menu keeps a check by name.
    for (const char* ratio : {"Size_-1_-1", "Size_4_3", "Size_16_9", "Size_0_0"})
      EXPECT_EQ(menu->GetItemCheck(ratio), std::string(ratio) == c.checkedRatio ? 1 : 0) << ratio;
    // This name is in neither item list, yet the menu gives back the check that was set for it.
    EXPECT_EQ(menu->GetItemCheck("Menu_ShowVideoInfo"), c.info);
    EXPECT_EQ(WallRatio(), c.wallRatio);
    // No case sets a layout, so each view is expected to start with this one.
    EXPECT_EQ(LayoutName(), "Layout_4");
    EXPECT_EQ(Checked("Layout_4"), 1) << "its radio button";
    EXPECT_EQ(InfoBarFlag(), c.info);
    EXPECT_EQ(Checked("Menu_ShowVideoInfo"), c.info) << "the tool bar's item shows it";
    EXPECT_EQ(m_View->IsVideoInfoShown(), c.info);
    EXPECT_EQ(UserIni(), c.userIni) << "\"VideoInfo\" is never written";
    // Exactly one line is expected; a view that found no wall would add a second one, as the next
    // test shows.
    EXPECT_EQ(ViewTrace(), std::vector<std::string>{"\nCVideoViewMain::CreateElement start"});
    // OpenView overwrites the window and view pointers without closing what they held, so each
    // round closes its own view.
    CloseView();
    Settle();
  }
}

// The page has the view but no wall inside it. Events must still be taken, and the calls without a
// result must simply return.
TEST_F(MainPlaybackView, WithoutItsWallEveryWallStepIsHarmless) {
  WriteMainIni("[Playback]\nVideoRatioW=16\nVideoRatioH=9\nVideoInfo=0\n");
  winplat::test::ClearDebugOutput();
  OpenView("NoWallViewPage.xaml", 0);
  EXPECT_EQ(m_Main->GetVideoView(), nullptr);
  EXPECT_EQ(ViewTrace(),
            (std::vector<std::string>{"\nCVideoViewMain::CreateElement start",
                                      "\nCVideoViewMain::CreateElement VideoView = NULL"}));
  ASSERT_NE(m_View->GetContextMenu(), nullptr) << "the menu does not need the wall";
  // The INI says nothing about ShowVideoRation, so this is the full menu with its seven items.
  EXPECT_EQ(m_View->GetContextMenu()->GetItemCount(), 7);
  // "Size_4_3" is a known ratio, but without a wall the call reports 0. The event "Size_16_9"
  // below still returns 1, because taking an event does not depend on whether the ratio could be
  // applied.
  EXPECT_EQ(m_View->SetVideoRatio("Size_4_3"), 0);
  m_View->SetMsg(&m_Host);
  for (const char* name : {"Size_16_9", "VideoPageNext", "VideoPagePre", "Layout_9", "ShowScale"})
    EXPECT_EQ(Send(name), 1) << name;
  // The starting value is read, not assumed: only the change matters here, to its opposite and
  // back with the second event.
  const int info = m_View->IsVideoInfoShown();
  EXPECT_EQ(Send("ShowVideoInfo"), 1);
  EXPECT_EQ(m_View->IsVideoInfoShown(), info ? 0 : 1)
      << "the switch toggles without its item \"Menu_ShowVideoInfo\"";
  EXPECT_EQ(Send("ShowVideoInfo"), 1);
  EXPECT_EQ(m_View->IsVideoInfoShown(), info);
  // The event has no window of its own and there is no wall to ask for pages, but it still counts
  // as taken.
  CThemeEventVideoWindow refresh(nullptr, EThemeEventVideoWindow_Refresh);
  EXPECT_EQ(m_View->OnEvent(&refresh), 1);
  m_Main->ArrangeVideoView();
  m_Main->AddUserElement(nullptr);
  m_View->OnLayoutChanged("Layout_4");
  m_View->OnPageChanged();
  // The callback was set before the events were sent, so the empty log shows that the view handles
  // these names without telling the host.
  EXPECT_EQ(m_Host.m_Log, std::vector<std::string>{});
  // The 16 and 9 of the INI are not copied to the user's file, nor does the failed "Size_4_3"
  // leave anything there.
  EXPECT_EQ(UserIni(), "");
}

// ---- the layout buttons -------------------------------------------------------------------------

TEST_F(MainPlaybackView, LayoutLimitKeepsTheButtonsUpToNAndTheFirstAbove) {
  // The four buttons must exist on this page, since their elements are used below without a check.
  OpenView("LimitViewPage.xaml", 0);
  const char* const buttons[] = {"Layout_1", "Layout_4", "Layout_9", "Layout_16"};
  struct LimitCase {
    int n;
    std::vector<int> shown;  // per button: 1 visible, 0 collapsed
  };
  // Buttons are kept in rising order up to and including the first whose number is at least n. For
  // n = 6 that is 9, so 1, 4 and 9 stay and 16 goes; for n = 9 the button 9 itself ends the row.
  // Layout_1 stays even for 0 and INT_MIN, and 65 is above them all, so nothing is collapsed.
  const std::vector<LimitCase> cases = {
      {0, {1, 0, 0, 0}}, {1, {1, 0, 0, 0}},  {3, {1, 1, 0, 0}},  {6, {1, 1, 1, 0}},
      {9, {1, 1, 1, 0}}, {16, {1, 1, 1, 1}}, {65, {1, 1, 1, 1}}, {INT_MIN, {1, 0, 0, 0}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.n);
    // From a state that shows the opposite of what is expected.
    for (size_t i = 0; i < 4; ++i)
      Element(buttons[i])->SetVisibility(c.shown[i] ? Visibility_Collapsed : Visibility_Visible);
    // One call must both bring buttons back and collapse others, because the loop above has set
    // each one the wrong way round.
    m_Main->SetLayoutLimit(c.n);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(Visibility(buttons[i]), c.shown[i] ? Visibility_Visible : Visibility_Collapsed)
          << buttons[i];
  }
}

// The changes are made on the wall directly, so the buttons can only follow through what the wall
// reports to the view.
TEST_F(MainPlaybackView, TheWallsChangesCheckTheLayoutAndSetThePageButtons) {
  OpenView();
  // 32 windows at 9 a page fill three pages and part of a fourth, so there is a next page.
  m_Wall->SetLayout("Layout_9", 0);
  EXPECT_EQ(Checked("Layout_9"), 1);
  EXPECT_EQ(Checked("Layout_4"), 0);
  EXPECT_EQ(Enabled("VideoPageNext"), 1) << "32 windows: pages";
  m_Wall->SetLayout("Layout_16", 0);
  EXPECT_EQ(LayoutName(), "Layout_16") << "the view does not lay the wall out again";
  // Page 0 of 2: back is not possible, forward is.
  EXPECT_EQ(Enabled("VideoPagePre"), 0);
  EXPECT_EQ(Enabled("VideoPageNext"), 1);
  // 32 windows at 16 a page make just pages 0 and 1, so this step reaches the last one and the two
  // buttons swap their states.
  m_Wall->NextPage(0);
  EXPECT_EQ(m_Wall->GetPage(), 1);
  EXPECT_EQ(Enabled("VideoPagePre"), 1);
  EXPECT_EQ(Enabled("VideoPageNext"), 0);
  // A click on a layout button.
  auto* six = dynamic_cast<IThemeControlButtonBase*>(Element("Layout_6"));
  ASSERT_NE(six, nullptr);
  // Goes the other way round from the calls above: the button's event makes the view set the
  // wall's layout, and the button ends up checked.
  six->Click();
  EXPECT_EQ(LayoutName(), "Layout_6");
  EXPECT_EQ(Checked("Layout_6"), 1);

  m_Main->ShowToolBar(0);
  EXPECT_EQ(Visibility("VideoViewToolBar"), Visibility_Collapsed);
  m_Main->ShowToolBar(1);
  EXPECT_EQ(Visibility("VideoViewToolBar"), Visibility_Visible);
  // The cast turns the view into the same interface type, so that the two pointers can be
  // compared.
  EXPECT_EQ(m_Main->GetThemeElement(), static_cast<IThemeElement*>(m_View));
  // These two calls have no result to compare; the test only asks that they return.
  m_Main->SetViewParam(5);
  m_Main->SetLiveMode();
}

TEST_F(MainPlaybackView, TheHostsElementGoesBelowTheWall) {
  OpenView();
  // The new object comes with a reference that belongs to this test, and it is held until the
  // panel has taken the element in.
  IDVRObject* object = CreateDVRObject("Border", nullptr, 0);
  auto* bar = dynamic_cast<IThemeElement*>(object);
  ASSERT_NE(bar, nullptr);
  // The name is what Element("TimeBar") looks for later, and the height is what the layout has to
  // respect.
  bar->SetName("TimeBar");
  bar->SetHeight(40);
  m_Main->AddUserElement(bar);
  object->Release();  // the panel keeps its own reference
  IThemeElement* panel = Element("UserElement");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(bar->GetParentElement(), panel);
  EXPECT_EQ(Element("TimeBar"), bar);
  // The rectangles below are only meaningful once the layout has been worked out with the new
  // element in it.
  Settle();
  const CRect wall = Element("VideoView")->GetLayoutRect();
  const CRect below = bar->GetLayoutRect();
  EXPECT_EQ(below.Height(), 40);
  EXPECT_EQ(below.top, wall.bottom) << "the wall gives the bar its place";
}

TEST_F(MainPlaybackView, TheInfoSwitchTogglesTheBarsAndItsItem) {
  // Starting from 0 makes the first click switch on, so the three clicks cover on, off and on
  // again.
  WriteMainIni("[Playback]\nVideoInfo=0\n");
  OpenView("PlaybackViewPage.xaml", 4);
  EXPECT_EQ(InfoBarFlag(), 0);
  auto* info = dynamic_cast<IThemeControlButtonBase*>(Element("ShowVideoInfo"));
  ASSERT_NE(info, nullptr);
  for (int expected : {1, 0, 1}) {
    info->Click();
    EXPECT_EQ(m_View->IsVideoInfoShown(), expected);
    EXPECT_EQ(InfoBarFlag(), expected);
    EXPECT_EQ(Checked("Menu_ShowVideoInfo"), expected);
  }
  // The two ratio lines come from the view's start, not from the clicks.
  EXPECT_EQ(UserIni(), "[Playback]\nVideoRatioW=-1\nVideoRatioH=-1\n") << "nothing of it written";
}

TEST_F(MainPlaybackView, TheScaleButtonOpensItsPopupAndItsButtonsSetTheRatio) {
  OpenView("PlaybackViewPage.xaml", 4);
  auto* popup = dynamic_cast<IThemeControlPopup*>(Element("Popup_ShowScale"));
  auto* scale = dynamic_cast<IThemeControlButtonBase*>(Element("ShowScale"));
  ASSERT_TRUE(popup && scale);
  // Checked before the click, so that the open popup below is known to be the click's doing.
  EXPECT_EQ(popup->GetIsOpen(), 0);
  scale->Click();
  EXPECT_EQ(popup->GetIsOpen(), 1);
  EXPECT_EQ(popup->GetPlacementTarget(), Element("ShowScale"));
  auto* sixteen = dynamic_cast<IThemeControlButtonBase*>(Element("Size_16_9"));
  ASSERT_NE(sixteen, nullptr);
  sixteen->Click();
  EXPECT_EQ(WallRatio(), std::make_pair(16, 9));
  EXPECT_EQ(m_View->GetContextMenu()->GetItemCheck("Size_16_9"), 1);
  // This was the item checked at the start, as the INI gave no ratio; choosing 16:9 has to clear
  // it.
  EXPECT_EQ(m_View->GetContextMenu()->GetItemCheck("Size_-1_-1"), 0) << "one check in the group";
  // The new pair replaces the -1 values that the start had written, so each key appears once.
  EXPECT_EQ(UserIni(), "[Playback]\nVideoRatioW=16\nVideoRatioH=9\n");
  // A name outside the table, and an empty one, are refused with 0 and leave the wall at 16:9.
  EXPECT_EQ(m_View->SetVideoRatio("Size_5_4"), 0);
  EXPECT_EQ(m_View->SetVideoRatio(""), 0);
  EXPECT_EQ(WallRatio(), std::make_pair(16, 9));
}

// ---- events -------------------------------------------------------------------------------------

struct RouteCase {
  const char* name;
  // Sends the event and gives back OnEvent's result. The fixture comes as an argument, so the
  // table's functions need no captures.
  std::function<int(MainPlaybackView*)> send;
  // Runs the case from inside the nested loop that FullWindow(1) keeps going.
  bool fullWindow;
  bool callback;
  bool menuEnabled;
  // 1 when the view took the event, 0 when it did not.
  int result;
  // Only what the event itself caused; the "full 1" and "full 0" of a case's own full window are
  // kept out.
  std::vector<std::string> host;
  // Runs right after the event, for a full-window case still inside the mode; null when there is
  // nothing more to look at.
  std::function<void(MainPlaybackView*)> check;
};

int Named(MainPlaybackView* t, const char* name) { return t->Send(name); }
int Right(MainPlaybackView* t) { return t->RightClickEvent(); }
int Popped(MainPlaybackView* t) { return t->m_View->GetContextMenu()->IsPoppedUp(); }

// Names starting with "Menu_" go to OnPreEvent and are taken even with no callback set. Unknown
// names are left alone outside full window; inside it they go to OnCommand and count as taken,
// except the empty name, which gives 0.
TEST_F(MainPlaybackView, EventsAreRoutedInTheirOrder) {
  using T = MainPlaybackView;
  OpenView();
  // The cases share one view and its wall, so their order matters: the previous-page case expects
  // page 0 because the case before it has moved to page 1.
  const std::vector<RouteCase> cases = {
      {"a menu item goes to the host only",
       [](T* t) { return Named(t, "Menu_CloseVideo"); },
       false,
       true,
       true,
       1,
       {"pre Menu_CloseVideo"},
       nullptr},
      {"a menu item in full window too",
       [](T* t) { return Named(t, "Menu_OpenVideo"); },
       true,
       true,
       true,
       1,
       {"pre Menu_OpenVideo"},
       nullptr},
      {"a menu item without a callback is still taken",
       [](T* t) { return Named(t, "Menu_CloseVideo"); },
       false,
       false,
       true,
       1,
       {},
       nullptr},
      {"\"Menu_\" only at the start",
       [](T* t) { return Named(t, "XMenu_CloseVideo"); },
       false,
       true,
       true,
       0,
       {},
       nullptr},
      {"FullWindowOff never reaches the pre-filter",
       [](T* t) { return Named(t, "FullWindowOff"); },
       false,
       true,
       true,
       1,
       {"full 0"},
       nullptr},
      {"a ratio",
       [](T* t) { return Named(t, "Size_0_0"); },
       false,
       true,
       true,
       1,
       {},
       [](T* t) { EXPECT_EQ(t->WallRatio(), std::make_pair(0, 0)); }},
      {"the next page",
       [](T* t) { return Named(t, "VideoPageNext"); },
       false,
       true,
       true,
       1,
       {},
       [](T* t) { EXPECT_EQ(t->m_Wall->GetPage(), 1); }},
      {"the previous page",
       [](T* t) { return Named(t, "VideoPagePre"); },
       false,
       true,
       true,
       1,
       {},
       [](T* t) { EXPECT_EQ(t->m_Wall->GetPage(), 0); }},
      {"a layout outside full window",
       [](T* t) { return Named(t, "Layout_6"); },
       false,
       true,
       true,
       1,
       {},
       [](T* t) { EXPECT_EQ(t->LayoutName(), "Layout_6"); }},
      {"a layout in full window",
       [](T* t) { return Named(t, "Layout_9"); },
       true,
       true,
       true,
       1,
       {},
       [](T* t) { EXPECT_EQ(t->LayoutName(), "Layout_9"); }},
      {"an unknown name outside full window reaches nobody",
       [](T* t) { return Named(t, "Whatever"); },
       false,
       true,
       true,
       0,
       {},
       nullptr},
      {"an unknown name in full window goes to the host's OnCommand",
       [](T* t) { return Named(t, "Whatever"); },
       true,
       true,
       true,
       1,
       {"command Whatever"},
       nullptr},
      {"an unknown name in full window without a callback is taken",
       [](T* t) { return Named(t, "Whatever"); },
       true,
       false,
       true,
       1,
       {},
       nullptr},
      {"the empty name in full window",
       [](T* t) { return Named(t, ""); },
       true,
       true,
       true,
       0,
       {},
       nullptr},
      {"a right press pops the menu up without telling the host",
       Right,
       false,
       true,
       true,
       1,
       {},
       [](T* t) { EXPECT_EQ(Popped(t), 1); }},
      {"a right press with the menu disabled does nothing and is taken",
       Right,
       false,
       true,
       false,
       1,
       {},
       [](T* t) { EXPECT_EQ(Popped(t), 0); }},
      {"another mouse event is taken",
       [](T* t) {
         // A left press is taken like the right one, but the menu must stay closed.
         CThemeEventMouse left(EThemeEventMouse_LButtonDown, 0, 0, nullptr);
         return t->m_View->OnEvent(&left);
       },
       false,
       true,
       true,
       1,
       {},
       [](T* t) { EXPECT_EQ(Popped(t), 0); }},
      {"a video-window event of code 1001 refreshes the page buttons",
       [](T* t) {
         // These changes bring the wall to a page with neighbours on both sides, which is why both
         // buttons are expected to be enabled afterwards.
         t->m_Wall->SetLayout("Layout_16", 0);
         t->m_Wall->SetLayout("Layout_1", 0);
         t->m_Wall->SetLayout("Layout_4", 0);
         ::UpdatePageButtons(t->m_View, 0);
         // The call before this has switched the next button off, so finding it enabled later
         // proves that the refresh did it.
         CThemeEventVideoWindow refresh(nullptr, EThemeEventVideoWindow_Refresh);
         return t->m_View->OnEvent(&refresh);
       },
       false,
       true,
       true,
       1,
       {},
       [](T* t) {
         EXPECT_EQ(t->Enabled("VideoPageNext"), 1);
         EXPECT_EQ(t->Enabled("VideoPagePre"), 1);
       }},
      {"a video-window event of another code changes nothing",
       [](T* t) {
         ::UpdatePageButtons(t->m_View, 0);
         // With a code other than Refresh the next button must stay disabled, as the call above
         // has left it.
         CThemeEventVideoWindow other(nullptr, 5);
         return t->m_View->OnEvent(&other);
       },
       false,
       true,
       true,
       1,
       {},
       [](T* t) { EXPECT_EQ(t->Enabled("VideoPageNext"), 0); }},
      {"no event",
       [](T* t) { return t->m_View->OnEvent(nullptr); },
       false,
       true,
       true,
       0,
       {},
       nullptr},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A right press in an earlier case leaves the menu open, and the next case's look at
    // IsPoppedUp would see it.
    m_View->GetContextMenu()->CloseMenu();
    m_View->SetMsg(c.callback ? &m_Host : nullptr);
    m_Main->SetContextMenuEnable(c.menuEnabled ? 1 : 0);
    // Neither of the expected results, so a case whose event was not sent cannot pass.
    int result = -1;
    std::vector<std::string> host;
    auto run = [&] {
      // Drops the "full 1" that entering the mode has logged before the case runs.
      m_Host.m_Log.clear();
      result = c.send(this);
      // Copied at once, because leaving full window adds "full 0" to the log before the
      // comparison. For "Whatever" the copy holds just "command Whatever".
      host = m_Host.m_Log;
      if (c.check) c.check(this);
    };
    if (c.fullWindow) {
      // The case runs inside the nested loop, then the mode ends.
      Later inside(100, [&] {
        run();
        // Ends the nested loop; without it the outer FullWindow(1) would go on waiting.
        m_Main->FullWindow(0);
      });
      m_Main->FullWindow(1);
    } else {
      run();
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(host, c.host);
  }
  m_Main->SetContextMenuEnable(1);
}

// ---- full window --------------------------------------------------------------------------------

TEST_F(MainPlaybackView, ASecondPressInsideTheLoopEndsFullWindowAndTheFirstReturns) {
  OpenView();
  m_View->SetMsg(&m_Host);
  auto* check = dynamic_cast<IThemeControlButtonBase*>(Element("FullWindow"));
  ASSERT_NE(check, nullptr);
  IThemeMenuEx* menu = m_View->GetContextMenu();
  CRect inside;
  // The -1 values remain if the delayed function does not run, and the comparisons after the loop
  // then fail.
  int checkInside = -1, menuInside = -1, flagInside = -1;
  CThemeFullWindow* host = nullptr;
  // The first click blocks until full window ends, so the second press must be waiting beforehand.
  // What it sees is stored and compared only after the loop is over.
  Later second(100, [&] {
    host = m_View->GetFullWindowHost();
    // Lets the layout in the full window finish before the view's rectangle is read.
    Settle();
    inside = m_View->GetLayoutRect();
    checkInside = Checked("FullWindow");
    menuInside = menu->GetItemCheck("FullWindow");
    flagInside = m_View->IsFullWindow();
    check->Click();  // the second press
  });
  check->Click();  // returns once the second press has closed the full window
  // The pointer is only compared with null here; the window it pointed to has been closed by now.
  EXPECT_NE(host, nullptr);
  EXPECT_EQ(inside, CRect(0, 0, 1918, 1078)) << "over the 1920 x 1080 screen, less two pixels";
  EXPECT_EQ(checkInside, 1);
  EXPECT_EQ(menuInside, 1);
  EXPECT_EQ(flagInside, 1);
  EXPECT_EQ(m_Host.m_Log, (std::vector<std::string>{"full 1", "full 0"}))
      << "\"FullWindow\" never reaches OnPreEvent";
  EXPECT_EQ(m_View->GetFullWindowHost(), nullptr);
  EXPECT_EQ(m_View->IsFullWindow(), 0);
  EXPECT_EQ(Checked("FullWindow"), 0);
  EXPECT_EQ(menu->GetItemCheck("FullWindow"), 0);
  // The view was moved into another window for the mode, so its parent is looked up from the page
  // to prove that it came back.
  auto* page = dynamic_cast<IThemeElement*>(m_Window);
  EXPECT_EQ(m_View->GetParentElement(), page->FindElement("PageGrid")) << "back in its page";
}

struct FullWindowCase {
  const char* name;
  // Does not return until `leave` has ended the mode.
  std::function<void(MainPlaybackView*)> enter;
  // Called from the delayed function while `enter` is still waiting.
  std::function<void(MainPlaybackView*)> leave;
};

void ClickCheckBox(MainPlaybackView* t, IThemeElement* check) {
  (void)t;
  dynamic_cast<IThemeControlButtonBase*>(check)->Click();
}

TEST_F(MainPlaybackView, FullWindowComesAndGoesEveryWay) {
  OpenView();
  m_View->SetMsg(&m_Host);
  // Fetched once and used by the cases throughout, so the check box and the menu must stay the
  // same objects while the view moves between its windows.
  IThemeElement* check = Element("FullWindow");
  IThemeMenuEx* menu = m_View->GetContextMenu();
  ASSERT_TRUE(check && menu);
  using T = MainPlaybackView;
  // The ways in and out are paired differently, the check box and the menu item each serving both
  // for entering and for leaving. Whatever the pair, the log and the final state must be the same.
  const std::vector<FullWindowCase> cases = {
      {"the check box, then the host", [check](T* t) { ClickCheckBox(t, check); },
       [](T* t) { t->m_Main->FullWindow(0); }},
      {"the host, then the menu item", [](T* t) { t->m_Main->FullWindow(1); },
       [menu](T*) { EXPECT_EQ(menu->ChooseItem("FullWindow"), 1); }},
      {"the menu item, then FullWindowOff", [menu](T*) { menu->ChooseItem("FullWindow"); },
       [](T* t) {
         IThemeEvent off;
         off.SetName("FullWindowOff");
         EXPECT_EQ(t->m_View->OnEvent(&off), 1);
       }},
      {"FullWindowOn, then Esc on the wall",
       [](T* t) {
         IThemeEvent on;
         on.SetName("FullWindowOn");
         t->m_View->OnEvent(&on);
       },
       [](T* t) {
         // A key press goes to the window with the focus, so the wall's first window gets it
         // before Esc is sent.
         t->m_Wall->GetWnd(0)->SetFocus();
         winplat::test::KeyPress(VK_ESCAPE);
         Settle();
       }},
      {"the host, then the check box", [](T* t) { t->m_Main->FullWindow(1); },
       [check](T* t) { ClickCheckBox(t, check); }},
  };
  for (const FullWindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_Host.m_Log.clear();
    int inside = -1;
    Later leave(100, [&] {
      // Both are asked because they can differ: the next test has the flag still at 1 with no full
      // window left.
      inside = m_View->GetFullWindowHost() != nullptr && m_View->IsFullWindow() == 1;
      c.leave(this);
    });
    c.enter(this);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(m_Host.m_Log, (std::vector<std::string>{"full 1", "full 0"}));
    EXPECT_EQ(m_View->IsFullWindow(), 0);
    EXPECT_EQ(m_View->GetFullWindowHost(), nullptr);
    EXPECT_EQ(Checked("FullWindow"), 0);
    EXPECT_EQ(menu->GetItemCheck("FullWindow"), 0);
  }
}

TEST_F(MainPlaybackView, ArrangeCoversTheScreenWhileFullWindowIsOn) {
  OpenView("PlaybackViewPage.xaml", 4);
  // Full window on while its window was closed by other means: the flag stays until
  // FullWindow(0), and with it the arrangement over the screen.
  Later closeIt(100, [&] { m_View->GetFullWindowHost()->Close(); });
  m_Main->FullWindow(1);
  // The three states part here: the flag is still 1, while the window is gone and the menu item is
  // unchecked.
  EXPECT_EQ(m_View->IsFullWindow(), 1);
  EXPECT_EQ(m_View->GetFullWindowHost(), nullptr);
  EXPECT_EQ(m_View->GetContextMenu()->GetItemCheck("FullWindow"), 0);
  // While the flag is set the given rectangle is ignored: 640 by 480 goes in and 1918 by 1078
  // comes out.
  m_View->Arrange(CRect(0, 0, 640, 480));
  EXPECT_EQ(m_View->GetLayoutRect(), CRect(0, 0, 1918, 1078));
  // Clears the flag although there is no window left to close, after which the same 640 by 480 is
  // used as given.
  m_Main->FullWindow(0);
  m_View->Arrange(CRect(0, 0, 640, 480));
  EXPECT_EQ(m_View->GetLayoutRect(), CRect(0, 0, 640, 480));
  // The view claims the whole space it is offered, so a 300 by 200 offer comes back unchanged.
  EXPECT_EQ(m_View->Measure(CSize(300, 200)), CSize(300, 200)) << "the size it was given";
}

}  // namespace
}  // namespace playbacktest
