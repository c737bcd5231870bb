// The multi-monitor view, its extra-monitor windows and its main view, from resource files on
// set monitors and INI values, with the live-view controller filling the walls with streams of
// the device simulator: set-ups, the global numbering, selection and keys, drops and their
// feedback in pixels, the drop target, the extra window, the main view and its lifetime.
#include <cstring>

#include "binding/ThemeEvent.h"
#include "liveview/DlgUserWindowWallLiveView.h"
#include "liveview/QxVideoLiveView.h"
#include "liveview/UserVideoViewMainLiveViewMore.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/theme/ThemeElementBase.h"
#include "platform/win/OleTestHooks.h"
#include "tests/liveview/MoreTestSupport.h"
#include "video/IVideoWindow.h"
#include "wall/UserVideoLayout.h"

namespace moretest {
namespace {

using winplat::test::MouseButton;

// Pixels are read as red, green, blue from the high byte down, while a COLORREF keeps red in its
// low byte. So 200, which is 0x0000C8, appears here as 0xC80000, and 0x2D1802 as 0x02182D.
constexpr uint32_t kRed = 0xC80000;         // COLORREF 200
constexpr uint32_t kSelection = 0x00FF00;   // COLORREF 0x00FF00
constexpr uint32_t kBackground = 0x02182D;  // COLORREF 0x2D1802

std::string LayoutOf(IUserWindowWallScreen* wall) {
  CString name;
  wall->GetLayoutName(&name);
  return name.GetString();
}

std::string NameOf(const VideoOpenInfo* info) {
  // A missing info gets a text of its own, so that it cannot be mistaken for an info with an empty
  // name.
  return info ? std::string(info->GetName().GetString()) : "<none>";
}

std::vector<std::string> TracesWith(const char* part) {
  std::vector<std::string> out;
  for (const std::string& line : nuvdata::test::TraceCalls())
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

class MultiMonitorTest : public MoreFixture {
 protected:
  // Lets the controller and the page go, as between two set-ups of one test.
  void Reset() {
    // The conditions allow a call before anything has been opened, as in the first round of a
    // table test. The observer and the controller go before the page that holds the view, and
    // nulling the pointers keeps TearDown from releasing them again.
    if (m_View) m_View->DelObject(&m_Observer);
    if (m_Controller) m_Controller->Release();
    m_Controller = nullptr;
    m_Live = nullptr;
    if (m_Page) DropWindow(m_Page);
    m_Page = nullptr;
    m_Main = nullptr;
    m_View = nullptr;
    m_More = nullptr;
    winplat::test::SetMainWnd(nullptr);
    // Monitors and the INI value live outside the page and would otherwise shape the next set-up.
    winplat::test::ResetMonitors();
    CDataEnvironment::GetData()->SetIniDataUser("LiveView", "Screen", "");
    Settle();
  }
  // Presses window `fromLocal` of wall `from`, holds it past 300 ms and drops it on window
  // `toLocal` of wall `to`.
  void DragWindow(int from, int fromLocal, int to, int toLocal) {
    winplat::test::MouseDown(MouseButton::Left, Cell(from, fromLocal));
    Settle();
    const POINT target = Cell(to, toLocal);
    // The move and the release are queued before the clock advances, because the drag runs its own
    // loop and must find them waiting. The target is captured by value, as the steps run later
    // than this statement.
    RunSteps({[target] { winplat::test::MouseMove(target); },
              [target] { winplat::test::MouseUp(MouseButton::Left, target); }},
             305);
    winplat::Clock::Advance(300);
    Settle();
  }
  uint32_t FramePixel(int k, int local) {
    // The sample lies on the top edge of the cell, 10 pixels in from its corner, so it hits the
    // frame and not the picture or the title.
    CRect r = CellRect(Wall(k), local);
    return winplat::test::WindowPixel(Wall(k)->GetSafeHwnd(), r.left + 10, r.top);
  }
};

// ---- set-ups
// --------------------------------------------------------------------------------------

TEST_F(MultiMonitorTest, MonitorsAndScreenGiveTheWallsAndTheirWindows) {
  const std::vector<RECT> one{{0, 0, 1920, 1080}};
  const std::vector<RECT> two{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
  const std::vector<RECT> three{{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}, {3200, 0, 4480, 1024}};
  // The table shows the rules for sharing out windows. The total stops at 128: "64,64,64" fills
  // two walls and leaves none for a third, and "100,100" becomes 100 and 28. With only one usable
  // screen or number the default count of 64 applies. The layout is the first one large enough, so
  // 28 windows get Layout_36, and 100 get Layout_64, the largest used here.
  struct Case {
    const char* label;
    std::vector<RECT> monitors;
    const char* screen;
    int windows;
    std::vector<int> walls;
    std::vector<const char*> layouts;
    bool mainWindow;
    // Takes away the extra window's resource, so that creating it fails and the view must go on
    // with wall 0 alone.
    bool removeWindowFile;
  } cases[] = {
      {"two monitors 16,9", two, "16,9", 25, {16, 9}, {"Layout_16", "Layout_9"}, true, false},
      {"one monitor 16,9: Count", one, "16,9", 64, {64}, {"Layout_64"}, true, false},
      {"16 alone on two monitors", two, "16", 64, {64}, {"Layout_64"}, true, false},
      {"three monitors 64,64,64",
       three,
       "64,64,64",
       128,
       {64, 64},
       {"Layout_64", "Layout_64"},
       true,
       false},
      {"100,100: 100 and 28",
       two,
       "100,100",
       128,
       {100, 28},
       {"Layout_64", "Layout_36"},
       true,
       false},
      {"a negative count", two, "16,-5", 16, {16}, {"Layout_16"}, true, false},
      {"a window that cannot be made", two, "16,9", 16, {16}, {"Layout_16"}, true, true},
      {"no main window", two, "16,9", 16, {16}, {"Layout_16"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Reset();
    Monitors(c.monitors);
    SetIni("Screen", c.screen);
    // Removed from the test's own resource folder before the page opens, and copied back from the
    // source folder at the end of the round for the cases that follow.
    if (c.removeWindowFile) std::filesystem::remove(m_Resources / "DlgUserWindowWallLiveView.xaml");
    OpenPage("MorePage.xaml", c.mainWindow);
    ASSERT_TRUE(m_More);
    EXPECT_EQ(CreateController(), c.windows);
    ASSERT_EQ(m_More->GetWallCount(), static_cast<int>(c.walls.size()));
    for (size_t k = 0; k < c.walls.size(); ++k) {
      EXPECT_EQ(Wall(static_cast<int>(k))->GetVideoCount(), c.walls[k]) << "wall " << k;
      EXPECT_EQ(LayoutOf(Wall(static_cast<int>(k))), c.layouts[k]) << "wall " << k;
    }
    // The first wall belongs to the page; only the later ones have a window of their own.
    EXPECT_EQ(m_More->GetExtraWindows().size(), c.walls.size() - 1);
    if (c.walls.size() > 1) {
      // The second wall's window covers the second monitor exactly.
      auto* window = dynamic_cast<CWnd*>(m_More->GetExtraWindows()[0]);
      CRect placed;
      window->GetWindowRect(&placed);
      EXPECT_EQ(placed, CRect(c.monitors[1]));
      // The numbering of the second wall starts where the first one ends, for example at 100 when
      // the windows are split into 100 and 28.
      EXPECT_EQ(m_More->GetWallBase(1), c.walls[0]);
    }
    if (c.removeWindowFile)
      std::filesystem::copy_file(
          std::filesystem::path(NUV_RESOURCES_DIR) / "DlgUserWindowWallLiveView.xaml",
          m_Resources / "DlgUserWindowWallLiveView.xaml");
  }
  EXPECT_FALSE(TracesWith("CVideoViewMore screen 1").empty()) << "skipped monitors are traced";
}

TEST_F(MultiMonitorTest, TheMainScreenCountLimitsTheLayoutsOfEveryWall) {
  TwoMonitors();
  SetIni("Screen", "16,9");
  SetIni("Count", "9");
  OpenPage();
  ASSERT_EQ(CreateController(), 25);
  EXPECT_EQ(m_More->GetMainScreenCount(), 9);
  // Wall 0 already has this layout, since its 16 windows come from "Screen" and not from the count
  // of 9. The request therefore proves nothing about the limit; the same request after Layout_9
  // does, as it is then refused.
  m_View->SetLayout("Layout_16", 0);
  EXPECT_EQ(LayoutOf(Wall(0)), "Layout_16") << "as VideoCreate chose it";
  m_View->SetLayout("Layout_9", 0);
  EXPECT_EQ(LayoutOf(Wall(0)), "Layout_9");
  m_View->SetLayout("Layout_16", 0);
  EXPECT_EQ(LayoutOf(Wall(0)), "Layout_9") << "16 windows are more than the main screen's 9";
  m_View->SetLayout("Layout_4", 1);
  EXPECT_EQ(LayoutOf(Wall(1)), "Layout_4");
  // No wall has the index 2 or -1. The calls only have to return without harm.
  m_View->SetLayout("Layout_4", 2);
  m_View->SetLayout("Layout_4", -1);
}

// ---- numbering and selection
// ----------------------------------------------------------------------

TEST_F(MultiMonitorTest, IdsAndIndexesAreGlobalOverBothWalls) {
  StandardSetUp();
  // Without this exchange ids and indexes would be equal, and mixing them up would go unnoticed.
  // Afterwards id 18 stands at index 16 and id 16 at index 18, while the windows that did not
  // move, such as 24, keep equal numbers.
  Wall(1)->SwapVideo(0, 2);  // wall 1's windows 0 and 2 change places
  struct Case {
    int argument;
    int idByIndex;
    int indexById;
  } cases[] = {{0, 0, 0},    {15, 15, 15}, {16, 18, 18}, {18, 16, 16},
               {24, 24, 24}, {25, -1, -1}, {-1, -1, -1}, {200, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(m_View->GetIdByIndex(c.argument), c.idByIndex);
    EXPECT_EQ(m_View->GetIndexById(c.argument), c.indexById);
  }
  EXPECT_EQ(m_View->GetVideoWindow(20), Wall(1)->GetVideoWindow(4));
  EXPECT_EQ(m_View->GetVideoWindow(25), nullptr);
  EXPECT_EQ(m_View->GetVideoWindow(-1), nullptr);
  EXPECT_EQ(m_View->GetWindowWnd(16), Wall(1)->GetVideoWindow(2)->GetWnd()) << "by index";
  EXPECT_EQ(m_View->GetVideoWindowMid(16), Wall(1)->GetVideoWindow(2)->GetVideoWindowMid());
  EXPECT_EQ(m_View->GetWindowWnd(25), nullptr);
  EXPECT_EQ(m_View->GetVideoCount(-1), 25);
  // The argument is a wall's index, with -1 for the total over the walls. Other values outside the
  // range, such as 2 or -5, answer -1, which callers must not take for a count.
  EXPECT_EQ(m_View->GetVideoCount(0), 16);
  EXPECT_EQ(m_View->GetVideoCount(1), 9);
  EXPECT_EQ(m_View->GetVideoCount(2), -1);
  EXPECT_EQ(m_View->GetVideoCount(-5), -1);
  CString name("x");
  EXPECT_STREQ(m_View->GetLayoutName(&name, 1)->GetString(), "Layout_9");
  // The string still holds "Layout_9" from the call before, so an empty answer shows that it is
  // cleared for a wall that does not exist and not left as it was.
  EXPECT_STREQ(m_View->GetLayoutName(&name, 3)->GetString(), "");
  EXPECT_EQ(m_View->GetWnd(1), Wall(1)->GetWnd());
  EXPECT_EQ(m_View->GetWnd(2), nullptr);
  EXPECT_EQ(m_View->GetPageCount(), -1);
  EXPECT_EQ(m_View->HasPages(), 0);

  // Titles count per monitor; the view sets them by global id.
  m_View->SetVideoTitle(21, "Yard");
  EXPECT_EQ(TextOf(Wall(1)->GetVideoWindow(5)->GetThemeElement(), "Title"), "6 Yard");

  m_View->SetSelect(20);
  EXPECT_EQ(Wall(1)->GetSelect(), 4);
  EXPECT_EQ(m_View->GetSelect(), 20);
  m_View->SetSelect(3);
  EXPECT_EQ(Wall(0)->GetSelect(), 3);
  EXPECT_EQ(Wall(1)->GetSelect(), -1) << "the other wall lets its selection go";
  // Two selections give two lines. Wall 1 letting its selection go must not add a third report
  // such as "select 20 -1".
  EXPECT_EQ(m_Observer.calls, (std::vector<std::string>{"select -1 20", "select 20 3"}));

  // Window 24 is wall 1's ninth: Layout_4 cannot show it, the first layout that can becomes
  // wall 1's.
  m_View->SetLayout("Layout_4", 1);
  ASSERT_EQ(Wall(1)->GetLayout()->IsWindowShown(8), 0);
  m_View->EnsureVisible(24);
  EXPECT_EQ(LayoutOf(Wall(1)), "Layout_9");
  EXPECT_EQ(Wall(1)->GetLayout()->IsWindowShown(8), 1);
  EXPECT_EQ(LayoutOf(Wall(0)), "Layout_16");
}

TEST_F(MultiMonitorTest, ClicksKeysAndRightClicksReachTheObserversWithGlobalIds) {
  StandardSetUp();
  m_View->SetSelect(2);
  m_Observer.calls.clear();
  // Window 3 of wall 1 is global id 19. One click has to select it and also clear the selection on
  // wall 0.
  winplat::test::Click(MouseButton::Left, Cell(1, 3));
  Settle();
  EXPECT_EQ(Wall(0)->GetSelect(), -1);
  EXPECT_EQ(m_View->GetSelect(), 19);
  // The right click selects before it reports, so "select 19 20" comes ahead of "right 20" in the
  // list. A host that opens a menu on the second call can rely on the selection.
  winplat::test::Click(MouseButton::Right, Cell(1, 4));
  Settle();
  EXPECT_EQ(Wall(0)->SendMessage(WM_COMMAND, IDCANCEL, 0), 1);
  EXPECT_EQ(Wall(1)->SendMessage(WM_COMMAND, IDCANCEL, 0), 1);
  EXPECT_EQ(m_Observer.calls,
            (std::vector<std::string>{"select 2 19", "select 19 20", "right 20", "exit", "exit"}));
}

// ---- drops
// ---------------------------------------------------------------------------------------

TEST_F(MultiMonitorTest, AVideoWallDropOnTheSameWallExchangesTheWindows) {
  StandardSetUp();
  m_View->SetSelect(3);
  // Within one wall the windows themselves change places: id 3 moves to index 5 and id 5 to index
  // 3, while the ids stay with their windows.
  DragWindow(0, 3, 0, 5);
  EXPECT_EQ(winplat::test::LastDragResult(), DROPEFFECT_MOVE);
  EXPECT_EQ(m_View->GetIndexById(3), 5);
  EXPECT_EQ(m_View->GetIndexById(5), 3);
  // The selection follows the moved window.
  EXPECT_EQ(Wall(0)->GetSelect(), 3);
  // The wall answers with the id, still 3, but the view answers with the position, now 5. The two
  // agree only as long as nothing has been moved.
  EXPECT_EQ(m_View->GetSelect(), 5);
  CString text;
  Wall(0)->GetWindowText(text);
  EXPECT_STREQ(text.GetString(), "") << "a moved drop";
}

TEST_F(MultiMonitorTest, AVideoWallDropAcrossWallsExchangesTheStreams) {
  StandardSetUp();
  // Ids 3 and 21 lie on different walls (21 is 16 + 5). The streams must be playing before the
  // drag, which the time after the two calls allows for.
  Open(3, "10.0.0.1", 0, "Gate");
  Open(21, "10.0.0.2", 0, "Yard");
  AdvanceSettled(200);
  m_View->SetSelect(3);
  DragWindow(0, 3, 1, 5);
  AdvanceSettled(200);
  // Across walls the windows stay where they are and the streams are exchanged, so each id now
  // shows the other's name. The selection goes to position 21, where "Gate" went.
  EXPECT_EQ(NameOf(m_Live->GetVideoInfo(3)), "Yard");
  EXPECT_EQ(NameOf(m_Live->GetVideoInfo(21)), "Gate");
  EXPECT_TRUE(m_Live->IsVideoOpen(3));
  EXPECT_TRUE(m_Live->IsVideoOpen(21));
  EXPECT_EQ(m_More->GetSelectedPosition(), 21);
  EXPECT_EQ(Wall(1)->GetSelect(), 5);
  EXPECT_EQ(Wall(0)->GetSelect(), -1);
  EXPECT_EQ(TextOf(Wall(1)->GetVideoWindow(5)->GetThemeElement(), "Title"), "6 Gate");
}

TEST_F(MultiMonitorTest, AVideoWallDropWithNothingSelectedIsIgnored) {
  StandardSetUp();
  ASSERT_EQ(m_More->GetSelectedPosition(), -1);
  ::SetCursorPos(Cell(1, 2).x, Cell(1, 2).y);
  Settle();
  // The drop is delivered directly and no drag is started, with only the cursor telling where it
  // lands. The source of a "VideoWall" drop is the selected window, so with none selected there is
  // nothing to exchange and no observer may be called.
  m_More->OnDrop("VideoWall");
  for (int id : {16, 18}) EXPECT_EQ(m_View->GetIndexById(id), id);
  EXPECT_EQ(m_View->GetSelect(), -1);
  EXPECT_TRUE(m_Observer.calls.empty());
}

TEST_F(MultiMonitorTest, ATreeDvrDropOnAWindowTellsTheObserversItsGlobalIdAndWall) {
  StandardSetUp();
  // The drag starts in a window of the host's, as a device tree would.
  CWnd tree;
  // The topmost window covers the point 3050, 950 on the second monitor, so the press below lands
  // on it and not on the wall behind it.
  ASSERT_TRUE(tree.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "tree", WS_POPUP | WS_VISIBLE,
                            3000, 900, 150, 100, nullptr, nullptr));
  Settle();
  // Outside every window: the wall's last pixel, beyond its cells.
  CRect client;
  Wall(1)->GetClientRect(&client);
  // The right and bottom edges of a client rectangle are exclusive, so one is taken off each to
  // stay on the wall's last pixel.
  POINT corner{client.right - 1, client.bottom - 1};
  Wall(1)->ClientToScreen(&corner);
  struct Case {
    const char* label;
    POINT at;
    std::vector<std::string> calls;
  } cases[] = {
      {"on window 2 of wall 1", Cell(1, 2), {"device 18"}},
      {"on no window", corner, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    m_Observer.calls.clear();
    m_Observer.dropWalls.clear();
    winplat::test::MouseDown(MouseButton::Left, {3050, 950});
    Settle();
    const POINT at = c.at;
    // Queued before DoDragDrop, which does not return until the button is released.
    RunSteps({[at] { winplat::test::MouseMove(at); },
              [at] { winplat::test::MouseUp(MouseButton::Left, at); }});
    COleDataSource source;
    // The block is larger than the text and is filled with zeros, so the payload must be
    // recognised by its string and not by the size of the block.
    HGLOBAL block = GlobalAlloc(GHND, 64);
    strcpy(static_cast<char*>(GlobalLock(block)), "TreeDvr");
    GlobalUnlock(block);
    source.CacheGlobalData(CF_TEXT, block);
    // The result is a move even where no window is hit, because the text alone decides it. Only
    // the observer's list tells the two cases apart.
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
    source.Empty();
    Settle();
    EXPECT_EQ(m_Observer.calls, c.calls);
    if (!c.calls.empty()) {
      ASSERT_EQ(m_Observer.dropWalls.size(), 1u);
      EXPECT_EQ(m_Observer.dropWalls[0], m_More->GetWall(1));
    }
  }
  // The window lies over the wall and has no parent that would destroy it, so it is taken down
  // here.
  tree.DestroyWindow();
}

TEST_F(MultiMonitorTest, TheDropTargetIsFramedRedWhileAWindowPassesOverIt) {
  StandardSetUp();
  m_View->SetSelect(3);
  Settle();
  std::vector<uint32_t> seen;
  // Entering a wall is one step, moving over it the next: a drag marks its target as it moves.
  const POINT five = Cell(1, 5), fiveOn = Cell(1, 5, 30, 40), six = Cell(1, 6);
  // Off the walls: the extra window's tool bar.
  const POINT bar{1925, 5};
  auto read = [&](int k, int local) {
    // The window numbers are copied because the steps run after this lambda has returned, when its
    // parameters are gone. The list and the fixture are reached by reference, as both outlive the
    // drag.
    return [&, k, local] { seen.push_back(FramePixel(k, local)); };
  };
  winplat::test::MouseDown(MouseButton::Left, Cell(0, 3));
  Settle();
  // Five readings are taken: window 5 red under the drag, the dragged window 3 still in the
  // selection colour, then after the move window 5 back to the background and window 6 red, and
  // last window 6 cleared once the cursor is on the tool bar. Window 6 needs only one move, since
  // the drag is already inside that wall.
  RunSteps(
      {[five] { winplat::test::MouseMove(five); }, [fiveOn] { winplat::test::MouseMove(fiveOn); },
       read(1, 5), read(0, 3), [six] { winplat::test::MouseMove(six); }, read(1, 5), read(1, 6),
       [bar] { winplat::test::MouseMove(bar); }, read(1, 6),
       [bar] { winplat::test::MouseUp(MouseButton::Left, bar); }},
      305);
  winplat::Clock::Advance(300);
  Settle();
  EXPECT_EQ(seen, (std::vector<uint32_t>{kRed, kSelection, kBackground, kRed, kBackground}));
  EXPECT_EQ(winplat::test::LastDragResult(), DROPEFFECT_NONE) << "released where no wall is";
  // A drag released off the walls changes nothing: the window it started from keeps its place.
  EXPECT_EQ(m_View->GetIndexById(3), 3);
}

}  // namespace
}  // namespace moretest
