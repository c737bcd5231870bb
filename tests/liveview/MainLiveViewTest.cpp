// The main live view built from the module's own resource file, over a real live wall with the
// controller's windows: start-up from the INI, the events it routes, the layout buttons and the
// full-window mode with its nested loop.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "binding/ThemeEventMouse.h"
#include "host/Later.h"
#include "liveview/UserVideoViewMainLiveView.h"
#include "platform/theme/ThemeFullWindow.h"
#include "platform/win/TestHooks.h"
#include "tests/liveview/LiveViewTestSupport.h"
#include "video/IVideoWindowMid.h"
#include "video/ThemeEventVideoWindow.h"

namespace lvtest {
namespace {

using nuvhost::Later;

// The host callback: every call, in order.
class HostCallback : public IQxVideoViewMainMsg {
 public:
  void OnFullWindow(BOOL on) override { m_Log.push_back("full " + std::to_string(on)); }
  void OnContextMenu() override { m_Log.push_back("context menu"); }
  int OnPreEvent(CString name) override {
    m_Log.push_back(std::string("pre ") + name.GetString());
    // The empty check matters because mouse events reach the host with an empty name: without it
    // they would equal an unset m_Take and be swallowed.
    return !m_Take.IsEmpty() && name == m_Take ? 1 : 0;
  }
  void OnCommand(IThemeEvent* event) override {
    m_Log.push_back(std::string("command ") + event->GetName().GetString());
  }
  std::vector<std::string> m_Log;
  CString m_Take;  // the one name the host handles itself
};

class MainView : public LiveViewFixture {
 public:
  void WriteMainIni(const std::string& text) {
    std::filesystem::create_directories(m_ConfigDir);
    std::ofstream(m_ConfigDir / "Config.ini") << text;
    // SetUp named this folder before the file existed, so it is set again once the INI is written.
    CDataEnvironment::GetData()->SetConfigFolder(m_ConfigDir.string().c_str());
  }
  std::string UserIni() {
    std::ifstream in(m_ConfigDir / "ConfigUser.ini");
    // A missing file reads as "", which is how the tests see that nothing was written.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The page with the view; the controller makes 16 windows on its wall.
  void OpenView(const char* page = "MainViewPage.xaml", bool windows = true) {
    OpenPage(page);
    m_View = m_Page ? dynamic_cast<CUserVideoViewMainLiveView*>(m_Page->FindElement("LiveView"))
                    : nullptr;
    // Also catches a page that failed to open, since m_View is null then; it ends only OpenView,
    // not the calling test.
    ASSERT_NE(m_View, nullptr);
    m_Main = m_View;
    // Replaces the wall OpenPage found by name with the one the view itself reports, which is null
    // on a page without a wall.
    m_Wall = m_Main->GetVideoView();
    if (windows && m_Wall) {
      // The page is already open, so CreateWindows keeps it and only makes the controller and the
      // windows.
      ASSERT_EQ(CreateWindows(16), 1);
    }
  }
  std::string LayoutName() {
    CString name;
    m_Wall->GetLayoutName(&name, 0);
    return name.GetString();
  }
  IThemeElement* Element(const char* name) { return m_View->FindElement(name); }
  int Visibility(const char* name) {
    IThemeElement* e = Element(name);
    return e ? static_cast<int>(e->GetVisibility()) : -1;
  }
  int Checked(const char* name) {
    auto* toggle = dynamic_cast<IThemeControlToggleButton*>(Element(name));
    // A missing element, or one that is no toggle button, gives -1 and so cannot pass for an
    // unchecked one.
    return toggle ? (toggle->GetIsChecked() ? 1 : 0) : -1;
  }
  int Enabled(const char* name) {
    IThemeElement* e = Element(name);
    return e ? (e->GetIsEnabled() ? 1 : 0) : -1;
  }
  std::pair<int, int> WallRatio() {
    // No test expects 99, so a GetVideoRatio that leaves its outputs unwritten shows up in the
    // comparison.
    int w = 99, h = 99;
    m_Wall->GetVideoRatio(&w, &h);
    return {w, h};
  }
  int Send(const char* name) {
    // The event carries a name only and goes straight to the view, so no button has to exist for
    // it and the result of OnEvent can be checked.
    IThemeEvent event;
    event.SetName(name);
    return m_View->OnEvent(&event);
  }

  // m_View and m_Main point to the same object inside the page and hold no reference to it.
  CUserVideoViewMainLiveView* m_View = nullptr;
  IQxVideoViewMain* m_Main = nullptr;
  // Outlives the view in the usual case, because TearDown closes the page before the fixture's
  // members are destroyed.
  HostCallback m_Host;
};

// ---- start-up -----------------------------------------------------------------------------------

struct StartCase {
  const char* name;
  std::string mainIni;
  // Also the name of the radio button that has to be checked.
  std::string layout;
  std::pair<int, int> ratio;
  std::string userIni;  // expected
};

// Each case writes an INI, builds a fresh view and compares the wall, the radio button and the
// user's INI. Without values the view starts with Layout_4 and writes the ratio -1:-1, while the
// unlisted 5:4 leaves the wall at -1:-1 and writes nothing.
TEST_F(MainView, CreateElementStartsTheWallFromTheIni) {
  const std::vector<StartCase> cases = {
      {"no values", "", "Layout_4", {-1, -1}, "[LiveView]\nVideoRatioW=-1\nVideoRatioH=-1\n"},
      {"nine windows",
       "[LiveView]\nVideoLayoutCount=9\n",
       "Layout_9",
       {-1, -1},
       "[LiveView]\nVideoRatioW=-1\nVideoRatioH=-1\n"},
      {"a ratio of the list",
       "[LiveView]\nVideoRatioW=16\nVideoRatioH=9\n",
       "Layout_4",
       {16, 9},
       "[LiveView]\nVideoRatioW=16\nVideoRatioH=9\n"},
      {"a ratio not in the list",
       "[LiveView]\nVideoRatioW=5\nVideoRatioH=4\n",
       "Layout_4",
       {-1, -1},
       ""},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the ConfigUser.ini of the case before; the last case expects none and would
    // otherwise read the old one.
    std::filesystem::remove_all(m_ConfigDir);
    WriteMainIni(c.mainIni);
    // Cleared just before the page is built, so the exact comparison below sees the lines of this
    // start only.
    winplat::test::ClearDebugOutput();
    OpenView("MainViewPage.xaml", false);
    EXPECT_EQ(LayoutName(), c.layout);
    EXPECT_EQ(Checked(c.layout.c_str()), 1) << "its radio button";
    EXPECT_EQ(WallRatio(), c.ratio);
    EXPECT_EQ(UserIni(), c.userIni);
    EXPECT_EQ(winplat::test::DebugOutputCalls(),
              (std::vector<std::string>{"\nCVideoViewMain::CreateElement start",
                                        "\nCVideoViewMain::CreateElement end"}));
    // The next case needs a new view, because the INI is applied while the view is being created.
    ClosePage();
  }
}

TEST_F(MainView, WithoutItsWallTheViewDoesNothing) {
  WriteMainIni("[LiveView]\nVideoLayoutCount=9\n");
  OpenView("NoWallPage.xaml", false);
  EXPECT_EQ(m_Main->GetVideoView(), nullptr);
  EXPECT_EQ(UserIni(), "") << "nothing written";
  m_View->SetMsg(&m_Host);
  m_Host.m_Log.clear();
  // The results are not compared here; what counts is that the calls return without a wall and
  // that the INI checked below stays empty.
  for (const char* name : {"Size_16_9", "VideoPageNext", "VideoPagePre", "Layout_9"}) Send(name);
  CThemeEventVideoWindow refresh(nullptr, 1001);
  // The refresh event counts as handled, with result 1, even though there are no pages to refresh.
  EXPECT_EQ(m_View->OnEvent(&refresh), 1);
  m_Main->ArrangeVideoView();
  EXPECT_EQ(m_View->SetVideoRatio("Size_4_3"), 0);
  EXPECT_EQ(UserIni(), "");
}

TEST_F(MainView, RatioButtonsSetTheWallAndTheUsersIni) {
  OpenView();
  auto* button = dynamic_cast<IThemeControlButtonBase*>(Element("Size_16_9"));
  ASSERT_NE(button, nullptr);
  // The first ratio takes the whole way through the button's click; the ones below are sent to the
  // view by name.
  button->Click();
  EXPECT_EQ(WallRatio(), std::make_pair(16, 9));
  EXPECT_EQ(CDataEnvironment::GetData()->GetIniData("LiveView", "VideoRatioW", 0), 16);
  EXPECT_EQ(CDataEnvironment::GetData()->GetIniData("LiveView", "VideoRatioH", 0), 9);
  // The two numbers in the name are the ratio, so "Size_-1_-1" has to give {-1, -1}, minus signs
  // included.
  for (const auto& ratio : std::vector<std::pair<const char*, std::pair<int, int>>>{
           {"Size_0_0", {0, 0}}, {"Size_4_3", {4, 3}}, {"Size_-1_-1", {-1, -1}}}) {
    EXPECT_EQ(Send(ratio.first), 1);
    EXPECT_EQ(WallRatio(), ratio.second) << ratio.first;
  }
  // Unlisted and empty names are refused with 0, and the wall keeps the -1:-1 that the loop set
  // last.
  EXPECT_EQ(m_View->SetVideoRatio("Size_5_4"), 0);
  EXPECT_EQ(m_View->SetVideoRatio(""), 0);
  EXPECT_EQ(WallRatio(), std::make_pair(-1, -1));
}

// ---- events -------------------------------------------------------------------------------------

struct RouteCase {
  const char* name;
  // Takes the fixture as an argument, because the lambdas in the table capture nothing.
  std::function<int(MainView*)> send;
  bool callback;
  bool menu;
  int result;
  std::vector<std::string> host;
  // May be null, in which case the result and the host's log are the whole check.
  std::function<void(MainView*)> check;
};

// All cases run on one view, and some build on the state left by others: "the next page" moves the
// wall to page 1 and "the previous page" brings it back to 0. Moving or removing a case can
// therefore break a later one.
TEST_F(MainView, EventsAreRoutedInTheirOrder) {
  OpenView();
  IDVRObject* menuObject = CreateDVRObject("StackPanel", nullptr, 0);
  IThemeElement* menu = dynamic_cast<IThemeElement*>(menuObject);
  const std::vector<RouteCase> cases = {
      {"the host's pre-filter takes FullWindow",
       [](MainView* t) {
         // The host answers 1 for this name, so the view never enters full window. If it did, Send
         // would sit in the nested loop and not return.
         t->m_Host.m_Take = "FullWindow";
         return t->Send("FullWindow");
       },
       true,
       false,
       1,
       {"pre FullWindow"},
       [](MainView* t) { EXPECT_EQ(t->m_View->IsFullWindow(), 0); }},
      {"ShowScale",
       [](MainView* t) { return t->Send("ShowScale"); },
       true,
       false,
       1,
       {"pre ShowScale"},
       nullptr},
      {"ShowVideoInfo",
       [](MainView* t) { return t->Send("ShowVideoInfo"); },
       true,
       false,
       1,
       {"pre ShowVideoInfo"},
       nullptr},
      {"a ratio",
       [](MainView* t) { return t->Send("Size_4_3"); },
       true,
       false,
       1,
       {"pre Size_4_3"},
       [](MainView* t) { EXPECT_EQ(t->WallRatio(), std::make_pair(4, 3)); }},
      {"the next page",
       [](MainView* t) { return t->Send("VideoPageNext"); },
       true,
       false,
       1,
       {"pre VideoPageNext"},
       [](MainView* t) { EXPECT_EQ(t->m_Wall->GetPage(), 1); }},
      {"the previous page",
       [](MainView* t) { return t->Send("VideoPagePre"); },
       false,
       false,
       1,
       {},
       [](MainView* t) { EXPECT_EQ(t->m_Wall->GetPage(), 0); }},
      {"a layout",
       [](MainView* t) { return t->Send("Layout_9"); },
       false,
       false,
       1,
       {},
       [](MainView* t) {
         // This case runs without a callback, so it also shows that layouts are handled when no
         // host is set.
         EXPECT_EQ(t->LayoutName(), "Layout_9");
         EXPECT_EQ(t->Checked("Layout_9"), 1);
       }},
      {"an unknown name outside full window",
       [](MainView* t) { return t->Send("Whatever"); },
       true,
       false,
       0,
       {"pre Whatever"},
       nullptr},
      {"the empty name",
       [](MainView* t) { return t->Send(""); },
       true,
       false,
       0,
       {"pre "},
       nullptr},
      {"a right click with menu and callback",
       [](MainView* t) {
         // The event has no name, so the host first logs "pre " with nothing behind it, and the
         // context menu call follows.
         CThemeEventMouse right(EThemeEventMouse_RButtonDown, 0, 0, nullptr);
         return t->m_View->OnEvent(&right);
       },
       true,
       true,
       1,
       {"pre ", "context menu"},
       nullptr},
      {"a right click with a menu and no callback",
       [](MainView* t) {
         CThemeEventMouse right(EThemeEventMouse_RButtonDown, 0, 0, nullptr);
         return t->m_View->OnEvent(&right);
       },
       false,
       true,
       1,
       {},
       nullptr},
      {"a right click without a menu",
       [](MainView* t) {
         // The right click still counts as handled with 1, but without a menu the host gets no
         // context menu call.
         CThemeEventMouse right(EThemeEventMouse_RButtonDown, 0, 0, nullptr);
         return t->m_View->OnEvent(&right);
       },
       true,
       false,
       1,
       {"pre "},
       nullptr},
      {"another mouse event",
       [](MainView* t) {
         // With both menu and callback set, the left button shows that only a right click asks for
         // the menu.
         CThemeEventMouse left(EThemeEventMouse_LButtonDown, 0, 0, nullptr);
         return t->m_View->OnEvent(&left);
       },
       true,
       true,
       1,
       {"pre "},
       nullptr},
      {"a video-window event of code 1001 refreshes the page buttons",
       [](MainView* t) {
         // Sixteen windows fill one page of Layout_16, so both page buttons belong disabled.
         // UpdatePageButtons(1) then enables the next button on purpose, which gives the refresh
         // something to put right.
         t->m_Wall->SetLayout("Layout_16", 0);
         t->m_View->UpdatePageButtons(1);
         CThemeEventVideoWindow refresh(nullptr, 1001);
         return t->m_View->OnEvent(&refresh);
       },
       false,
       false,
       1,
       {},
       [](MainView* t) {
         EXPECT_EQ(t->Enabled("VideoPageNext"), 0);
         EXPECT_EQ(t->Enabled("VideoPagePre"), 0);
       }},
      {"a video-window event of another code changes nothing",
       [](MainView* t) {
         // The case before left the next button disabled. It is enabled here and has to stay so,
         // because code 5 must not trigger the refresh.
         t->m_View->UpdatePageButtons(1);
         CThemeEventVideoWindow other(nullptr, 5);
         return t->m_View->OnEvent(&other);
       },
       false,
       false,
       1,
       {},
       [](MainView* t) { EXPECT_EQ(t->Enabled("VideoPageNext"), 1); }},
      {"no event",
       [](MainView* t) { return t->m_View->OnEvent(nullptr); },
       true,
       false,
       0,
       {},
       nullptr},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_View->SetMsg(c.callback ? &m_Host : nullptr);
    m_Main->SetMenu(c.menu ? menu : nullptr);
    // Cleared after SetMsg and SetMenu, so the log holds only what the event itself causes.
    m_Host.m_Log.clear();
    // Reset before send runs, so a name set inside a case applies to that case alone.
    m_Host.m_Take = "";
    EXPECT_EQ(c.send(this), c.result);
    EXPECT_EQ(m_Host.m_Log, c.host);
    if (c.check) c.check(this);
  }
  // The view gives up the menu before the test drops its own reference to it.
  m_Main->SetMenu(nullptr);
  menuObject->Release();
}

TEST_F(MainView, LayoutButtonsAndTheToolBar) {
  OpenView();
  const std::vector<const char*> layouts = {"Layout_1",  "Layout_3",  "Layout_4",  "Layout_6",
                                            "Layout_9",  "Layout_10", "Layout_12", "Layout_16",
                                            "Layout_25", "Layout_36", "Layout_64"};
  struct LimitCase {
    int limit;
    int firstCollapsed;  // number of the first collapsed button; 0: none
  };
  // The limit itself is excluded: 10 keeps Layout_9 and collapses Layout_10 and above. 65 lies
  // over the largest button and collapses none, while 0 and INT_MIN collapse them all.
  for (const LimitCase& c :
       {LimitCase{65, 0}, LimitCase{10, 10}, LimitCase{0, 1}, LimitCase{INT_MIN, 1}}) {
    SCOPED_TRACE(c.limit);
    for (const char* name : layouts) {
      // Buttons collapsed by the previous limit are shown again, so each limit is tested from the
      // same start. A missing button is skipped here and fails in the comparison below with -1.
      if (IThemeElement* e = Element(name)) e->SetVisibility(Visibility_Visible);
    }
    m_Main->SetLayoutLimit(c.limit);
    for (const char* name : layouts) {
      // Skips the seven characters of "Layout_", so "Layout_12" gives 12.
      const int number = atoi(name + 7);
      const bool collapsed = c.firstCollapsed > 0 && number >= c.firstCollapsed;
      EXPECT_EQ(Visibility(name), collapsed ? Visibility_Collapsed : Visibility_Visible) << name;
    }
  }
  m_Main->ShowToolBar(0);
  EXPECT_EQ(Visibility("VideoViewToolBar"), Visibility_Collapsed);
  m_Main->ShowToolBar(1);
  EXPECT_EQ(Visibility("VideoViewToolBar"), Visibility_Visible);
  m_Main->SetLiveMode();
  EXPECT_EQ(m_View->GetLiveMode(), 1);
  EXPECT_EQ(m_Main->GetThemeElement(), static_cast<IThemeElement*>(m_View));

  // The wall's layout change checks its button and sets the page buttons.
  m_Wall->SetLayout("Layout_9", 0);
  EXPECT_EQ(Checked("Layout_9"), 1);
  EXPECT_EQ(Checked("Layout_4"), 0);
  // Nine windows a page spread the 16 over two pages, so there is a next one; Layout_16 below
  // needs a single page.
  EXPECT_EQ(Enabled("VideoPageNext"), 1);
  m_Wall->SetLayout("Layout_16", 0);
  EXPECT_EQ(Enabled("VideoPageNext"), 0);
  // A click on a layout button.
  auto* six = dynamic_cast<IThemeControlButtonBase*>(Element("Layout_6"));
  ASSERT_NE(six, nullptr);
  six->Click();
  EXPECT_EQ(LayoutName(), "Layout_6");
}

// ---- full window --------------------------------------------------------------------------------

TEST_F(MainView, FullWindowRunsTheViewOverTheScreenUntilEscOnAVideoWindow) {
  // The click that starts the mode does not return until the mode ends, so everything to be seen
  // inside it is gathered by a delayed callback and compared afterwards.
  OpenView();
  m_View->SetMsg(&m_Host);
  IDVRObject* menuObject = CreateDVRObject("StackPanel", nullptr, 0);
  auto* menu = dynamic_cast<IThemePanel*>(menuObject);
  IDVRObject* itemObject = CreateDVRObject("MenuItem", nullptr, 0);
  auto* item = dynamic_cast<IThemeControlMenuItem*>(itemObject);
  ASSERT_TRUE(menu && item);
  // The view finds the item by this name and keeps its check mark in step with the mode.
  item->SetName("Menu_FullWindow");
  menu->AddChild(item, -1);
  m_Main->SetMenu(menu);

  CRect inside;
  int hostWidth = 0;
  // The start values are the opposite of what is expected, so the checks fail if the callback
  // never runs.
  uint32_t strip[2] = {1, 1};
  uint32_t content = 0;
  int checkInside = -1;
  int menuInside = -1;
  CThemeFullWindow* host = nullptr;
  // Has to be set up before the click, since it can only run from the loop that the click starts.
  // It writes to the locals above by reference.
  Later act(100, [&] {
    host = m_View->GetFullWindowHost();
    ASSERT_NE(host, nullptr);
    Settle();
    inside = m_View->GetLayoutRect();
    HWND full = host->GetSafeHwnd();
    winplat::Surface* surface = winplat::test::WindowSurface(full);
    ASSERT_NE(surface, nullptr);
    hostWidth = surface->Width();
    // The host is 1920 wide and the view covers x 0 to 1917 and y 0 to 1077. So x 1918 and y 1079
    // lie in the strip beside and below the view, and x 1917 is the view's last column.
    strip[0] = surface->PixelAt(1918, 500);
    strip[1] = surface->PixelAt(500, 1079);
    content = surface->PixelAt(1917, 500);
    checkInside = Checked("FullWindow");
    menuInside = item->GetIsChecked() ? 1 : 0;
    // A second FullWindow(1) makes no second window.
    m_Main->FullWindow(1);
    EXPECT_EQ(m_View->GetFullWindowHost(), host);
    // Esc in a video window's middle layer: the controller, the wall, the view.
    ::PostMessage(Window(3)->GetVideoWindowMid()->GetWnd()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE,
                  1);
  });
  auto* check = dynamic_cast<IThemeControlButtonBase*>(Element("FullWindow"));
  ASSERT_NE(check, nullptr);
  check->Click();  // the check box: FullWindow(1), which returns when the mode ends
  // The name passes the pre-filter once, while the start and the end of the mode are each reported
  // twice. The exact list also fixes that no end comes before a start.
  EXPECT_EQ(m_Host.m_Log,
            (std::vector<std::string>{"pre FullWindow", "full 1", "full 1", "full 0", "full 0"}));
  EXPECT_EQ(inside, CRect(0, 0, 1918, 1078));
  EXPECT_EQ(hostWidth, 1920);
  EXPECT_EQ(strip[0], 0u);
  EXPECT_EQ(strip[1], 0u);
  EXPECT_NE(content, 0u) << "the view itself reaches the strip";
  EXPECT_EQ(checkInside, 1);
  EXPECT_EQ(menuInside, 1);
  EXPECT_EQ(Checked("FullWindow"), 0);
  EXPECT_FALSE(item->GetIsChecked());
  EXPECT_EQ(m_View->IsFullWindow(), 0);
  EXPECT_EQ(m_View->GetFullWindowHost(), nullptr);
  // For the mode the view is moved out of the page into the full window, so its old parent has to
  // be restored.
  EXPECT_EQ(m_View->GetParentElement(), m_Page->FindElement("PageGrid")) << "back in its page";
  m_Main->SetMenu(nullptr);
  // Each of the two objects made by name has its own reference to release, after the view has let
  // go of the menu.
  itemObject->Release();
  menuObject->Release();
}

// Here Esc goes to the full window itself and not to a video window. The loop ends and the button
// is unchecked, but the view still counts as full window until FullWindow(0) is called.
TEST_F(MainView, FullScreenWindowClosedByItsOwnEscLeavesTheFlagUntilFullWindowZero) {
  OpenView();
  m_View->SetMsg(&m_Host);
  Later act(100, [&] {
    CThemeFullWindow* host = m_View->GetFullWindowHost();
    ASSERT_NE(host, nullptr);
    ::SetFocus(host->GetSafeHwnd());
    winplat::test::KeyPress(VK_ESCAPE);
  });
  m_Main->FullWindow(1);
  EXPECT_EQ(m_View->GetFullWindowHost(), nullptr);
  EXPECT_EQ(Checked("FullWindow"), 0);
  EXPECT_EQ(m_View->IsFullWindow(), 1) << "the host ends the mode";
  // While the flag lasts, the rectangle passed in is ignored and the view keeps its full-window
  // size.
  m_View->Arrange(CRect(0, 0, 640, 480));
  EXPECT_EQ(m_View->GetLayoutRect(), CRect(0, 0, 1918, 1078));
  // While the flag lasts, names the view does not know go to the host.
  m_Host.m_Log.clear();
  // The same name gives 0 outside the mode; here it is passed on as a command and counts as
  // handled. The empty name is never passed on and still gives 0.
  EXPECT_EQ(Send("Whatever"), 1);
  EXPECT_EQ(Send(""), 0);
  EXPECT_EQ(m_Host.m_Log, (std::vector<std::string>{"pre Whatever", "command Whatever", "pre "}));
  m_Host.m_Log.clear();
  m_Main->FullWindow(0);
  // FullWindow was called directly and not through the button, so there is no "pre" line, only the
  // one report of the end.
  EXPECT_EQ(m_Host.m_Log, std::vector<std::string>{"full 0"});
  EXPECT_EQ(m_View->IsFullWindow(), 0);
  EXPECT_EQ(Send("Whatever"), 0);
}

TEST_F(MainView, ViewReleasedFromInsideTheLoopStaysUntilTheLoopEnds) {
  OpenView();
  // The host lets the page go (and with it the view) from inside the loop; the controller goes
  // too, and then the mode ends.
  Later act(100, [&] {
    m_Object->Release();
    // Cleared so that TearDown does not release the controller a second time.
    m_Object = nullptr;
    m_Live = nullptr;
    m_Page->Close();
    m_Page.reset();
    m_Wall = nullptr;
    // The fixture has already let the page go, so this call relies on the view being kept alive by
    // its own running loop.
    m_Main->FullWindow(0);
  });
  // Returns only after the callback has called FullWindow(0); from then on m_View and m_Main must
  // not be used.
  m_Main->FullWindow(1);
  Settle();
  // The page is known to be empty by now; the real test is that the loop unwinds and this line is
  // reached. TearDown then finds no page to close.
  EXPECT_FALSE(m_Page);
}

}  // namespace
}  // namespace lvtest
