// The main playback view with the playback controller on a scripted device: the open and close
// items of its context menu follow the selected window's video, the menu drawn over the wall, a
// chosen item back through the host, and the view's end while the wall and the controller live.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/stream/MarbixSimulator.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/Surface.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/playback/MainPlaybackViewSupport.h"
#include "video/IVideoWindow.h"

namespace playbacktest {
namespace {

class MainPlaybackViewMenu : public MainPlaybackView {
 public:
  // The view over 32 windows and a controller playing channels 0 to 3 of the scripted device;
  // the view knows the controller.
  CQxVideoPlayback* StartPlaying() {
    OpenView();
    marbix::sim::PlaybackScript script;
    script.recordings = {marbix::sim::SpanOf("2024-03-05 08:00:00", "2024-03-05 11:00:00")};
    Script(script);
    CQxVideoPlayback* playback = MakeController();
    SetDevice(playback, {0, 1, 2, 3});
    std::vector<PlaybackDateTimeSpan> spans = {
        {At("2024-03-05 08:00:00"), At("2024-03-05 11:00:00")}};
    playback->SetTimeRange(&spans);
    playback->SetCurTime(At("2024-03-05 08:59:40"));
    EXPECT_NE(playback->Play(), 0);
    Advance(1000);
    EXPECT_EQ(playback->GetPlayState(), EPlayState_Play);
    m_Main->SetVideoPlayback(playback);
    return playback;
  }
  // The centre of a window's cell, in screen coordinates.
  POINT CentreOf(int id) {
    RECT r = {0, 0, 0, 0};
    m_Wall->GetVideoWindow(id)->GetRect(&r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    m_Wall->GetWnd(0)->ClientToScreen(&p);
    return p;
  }
  std::pair<int, int> OpenCloseEnabled() {
    IThemeMenuEx* menu = m_View->GetContextMenu();
    return {menu->GetItemEnabled("Menu_OpenVideo"), menu->GetItemEnabled("Menu_CloseVideo")};
  }
};

struct MenuStateCase {
  const char* name;
  int menuState;
  std::vector<int> visible;  // empty: none kept
  bool window2Open;
  std::pair<int, int> openClose;  // enabled
};

TEST_F(MainPlaybackViewMenu, OpenAndCloseFollowTheSelectedWindowsVideo) {
  const std::vector<MenuStateCase> cases = {
      {"not playing", 2, {1, 2}, true, {0, 0}},
      {"open among several visible windows: close only", 3, {1, 2}, true, {0, 1}},
      {"open and the only visible window: neither", 3, {2}, true, {0, 0}},
      {"open, no visible windows kept: close only", 3, {}, true, {0, 1}},
      {"closed among several: open only", 3, {1, 2}, false, {1, 0}},
      {"closed and the only visible window: open only", 3, {2}, false, {1, 0}},
      {"closed, not playing", 0, {}, false, {0, 0}},
  };
  for (const MenuStateCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQxVideoPlayback* playback = StartPlaying();
    if (!c.visible.empty()) {
      std::vector<int> ids = c.visible;
      playback->SetVisibleWindows(&ids);
    }
    if (!c.window2Open) playback->CloseVideoWindow(2);
    ASSERT_EQ(playback->IsVideoWindowOpen(2), c.window2Open ? 1 : 0);
    m_Main->SetMenuState(c.menuState);
    m_Wall->SetSelect(0);
    m_Wall->SetSelect(2);
    EXPECT_EQ(OpenCloseEnabled(), c.openClose);

    // A selection of no window, and no controller, change nothing.
    MenuCalls().clear();
    m_View->OnSelectChanged(2, -1);
    m_Main->SetVideoPlayback(nullptr);
    m_Wall->SetSelect(1);
    EXPECT_EQ(MenuCalls(), std::vector<std::string>{});
    Release(playback);
    CloseView();
    Settle();
  }
}

TEST_F(MainPlaybackViewMenu, TheMenuOverWindowTwoAndTheChosenItemThroughTheHost) {
  CQxVideoPlayback* playback = StartPlaying();
  m_View->SetMsg(&m_Host);
  // The host answers the open and close items with the controller, for the selected window.
  m_Host.m_OnPre = [&](const std::string& name) {
    const int id = m_Wall->GetIdByIndex(m_Wall->GetSelect());
    if (name == "Menu_CloseVideo") playback->CloseVideoWindow(id);
    if (name == "Menu_OpenVideo") playback->OpenVideoWindow(id);
  };
  m_Main->SetMenuState(3);
  Settle();

  const POINT at = CentreOf(2);
  winplat::test::Click(winplat::test::MouseButton::Right, at);
  Settle();
  EXPECT_EQ(m_Wall->GetIdByIndex(m_Wall->GetSelect()), 2) << "the press selects window 2 first";
  IThemeMenuEx* menu = m_View->GetContextMenu();
  ASSERT_EQ(menu->IsPoppedUp(), 1);
  EXPECT_EQ(OpenCloseEnabled(), std::make_pair(0, 1));
  EXPECT_EQ(m_Host.m_Log, std::vector<std::string>{}) << "the host is not told of the menu";

  // The menu: a window of its own at the cursor, above the view.
  HWND popup = ::WindowFromPoint(at);
  HWND page = dynamic_cast<CWnd*>(m_Window)->GetSafeHwnd();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup, page);
  RECT place;
  ::GetWindowRect(popup, &place);
  EXPECT_EQ(place.left, at.x);
  EXPECT_EQ(place.top, at.y);
  winplat::Surface* surface = winplat::test::WindowSurface(popup);
  ASSERT_NE(surface, nullptr);
  std::vector<std::string> texts;
  COLORREF openColour = 1, closeColour = 1;
  RECT closeRow = {0, 0, 0, 0};
  for (const winplat::test::DrawOp& op : surface->DrawLog()) {
    if (op.name != "DrawText") continue;
    texts.push_back(op.text);
    if (op.text == "Open video") openColour = op.textColor;
    if (op.text == "Close video") {
      closeColour = op.textColor;
      closeRow = op.rect;
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"原始比例", "4:3", "16:9", "Sys_AutoFit",
                                             "Full window", "Close video", "Open video"}));
  EXPECT_EQ(closeColour, RGB(0, 0, 0));
  EXPECT_EQ(openColour, RGB(160, 160, 160)) << "a disabled item in the menu's disabled colour";
  // Below the menu the wall: its background around window 0, the green frame of window 2.
  HWND wall = m_Wall->GetWnd(0)->GetSafeHwnd();
  RECT first = {0, 0, 0, 0}, second = {0, 0, 0, 0};
  m_Wall->GetVideoWindow(0)->GetRect(&first);
  m_Wall->GetVideoWindow(2)->GetRect(&second);
  EXPECT_EQ(winplat::test::WindowPixel(wall, first.left, (first.top + first.bottom) / 2),
            0x0002182Du)
      << "COLORREF 0x2D1802 in the surface";
  EXPECT_EQ(winplat::test::WindowPixel(wall, second.left, (second.top + second.bottom) / 2),
            0x0000FF00u);
  EXPECT_EQ(winplat::test::WindowPixel(wall, (second.left + second.right) / 2, second.top),
            0x0000FF00u);

  // A click on "Close video": the item comes back to the view as its event, the host closes
  // window 2, which moves to the end of the order.
  POINT row = {place.left + (closeRow.left + closeRow.right) / 2,
               place.top + (closeRow.top + closeRow.bottom) / 2};
  winplat::test::Click(winplat::test::MouseButton::Left, row);
  Settle();
  EXPECT_EQ(menu->IsPoppedUp(), 0);
  EXPECT_EQ(m_Host.m_Log, std::vector<std::string>{"pre Menu_CloseVideo"});
  EXPECT_EQ(playback->IsVideoWindowOpen(2), 0);
  EXPECT_EQ(m_Wall->GetIndexById(2), m_Wall->GetVideoCount(0) - 1);

  // Chosen from the menu, a ratio and the open item.
  EXPECT_EQ(menu->ChooseItem("Size_16_9"), 1);
  EXPECT_EQ(WallRatio(), std::make_pair(16, 9));
  m_Host.m_Log.clear();
  m_Wall->SetSelect(0);
  m_Wall->SetSelect(2);
  EXPECT_EQ(OpenCloseEnabled(), std::make_pair(1, 0));
  EXPECT_EQ(menu->ChooseItem("Menu_OpenVideo"), 1);
  EXPECT_EQ(m_Host.m_Log, std::vector<std::string>{"pre Menu_OpenVideo"});
  EXPECT_EQ(playback->IsVideoWindowOpen(2), 1);
  m_Main->SetVideoPlayback(nullptr);
}

// A wall observer of the host's, to see that the wall still tells its observers.
class Listener : public IVideoView_Observer {
 public:
  int OnSelectChanged(int, int newId) override {
    log.push_back("select " + std::to_string(newId));
    return 0;
  }
  int OnPageChanged() override {
    log.push_back("page");
    return 0;
  }
  int OnLayoutChanged(CString name) override {
    log.push_back(std::string("layout ") + name.GetString());
    return 0;
  }
  std::vector<std::string> log;
};

TEST_F(MainPlaybackViewMenu, TheViewGoesWhileTheWallAndTheControllerLive) {
  CQxVideoPlayback* playback = StartPlaying();
  m_Main->SetMenuState(3);
  winplat::test::Click(winplat::test::MouseButton::Right, CentreOf(1));
  Settle();
  ASSERT_EQ(m_View->GetContextMenu()->IsPoppedUp(), 1);
  const POINT menuAt = CentreOf(1);
  Listener listener;
  IVideoView* wall = m_Wall;  // the controller holds it
  wall->AddObject(&listener);

  MenuCalls().clear();
  m_Main->SetVideoPlayback(nullptr);
  CloseView();  // the page goes, with the view in it
  Settle();
  EXPECT_EQ(LiveMenuCount(), 0) << "the menu object is gone";
  EXPECT_EQ(MenuCalls(), (std::vector<std::string>{"Attach(null)", "CloseMenu()", "deleted"}));

  // The wall's next changes reach its remaining observers and no freed view.
  wall->SetLayout("Layout_9", 0);
  wall->NextPage(0);
  wall->SetSelect(1);
  EXPECT_EQ(listener.log.empty(), false);
  EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "layout Layout_9"),
            listener.log.end());
  // A click where the menu was reaches nothing of it.
  winplat::test::Click(winplat::test::MouseButton::Left, menuAt);
  Settle();
  wall->DelObject(&listener);
  Release(playback);  // and with it the wall
}

}  // namespace
}  // namespace playbacktest
