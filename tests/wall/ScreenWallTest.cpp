// The screen wall from its resource file in a theme window: window creation and numbering,
// selection, the double-press and double-click rules, right clicks and keys, and the OLE drag it
// starts from a held press.
#include <cstring>

#include "platform/shareddata/TestHooks.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/OleTestHooks.h"
#include "tests/wall/ScreenTestSupport.h"
#include "video/IVideoWindow.h"
#include "wall/UserWindowWallScreen.h"
#include "wall/VideoWallPayload.h"
#include "wall/WindowLayoutData.h"

namespace screentest {
namespace {

using winplat::test::MouseButton;

// Works on its own copy and drops the "page" lines, so a test can compare the order of selection
// and full-window calls without depending on how often the page was reported.
std::vector<std::string> WithoutPages(std::vector<std::string> calls) {
  calls.erase(std::remove(calls.begin(), calls.end(), "page"), calls.end());
  return calls;
}

// A plain top-level window with a drop target that takes everything and keeps what it read.
class CatchingTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    Read(data);
    return DROPEFFECT_MOVE;
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_MOVE; }
  BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override {
    ++drops;
    Read(data);
    return TRUE;
  }
  std::vector<unsigned char> bytes;
  int drops = 0;

 private:
  // GetGlobalData hands over a block the caller must free. The bytes are copied out while it is
  // locked; a block left here would also fail the fixture's count in TearDown.
  void Read(COleDataObject* data) {
    HGLOBAL copy = data->GetGlobalData(CF_TEXT);
    auto* p = static_cast<unsigned char*>(GlobalLock(copy));
    bytes.assign(p, p + GlobalSize(copy));
    GlobalUnlock(copy);
    GlobalFree(copy);
  }
};

// Each test starts with a shown wall that has its layouts but no video windows and no owner yet.
// Fill adds both, so tests of creation itself leave it out.
class ScreenWallTest : public ThemeFixture {
 protected:
  void SetUp() override {
    ThemeFixture::SetUp();
    layouts.LoadDefault();
    window = ShowWindow("ScreenHost.xaml");
    ASSERT_TRUE(window);
    wall = Find<CUserWindowWallScreen>(window, "Wall");
    ASSERT_TRUE(wall);
    wall->SetLayoutData(&layouts);
  }
  // The owner is attached before creation, and whatever creation reports is then cleared, so a
  // test sees just the calls its own actions cause. Use it once per wall, since a second
  // VideoCreate returns 0.
  void Fill(int count) {
    wall->SetSink(&owner);
    ASSERT_EQ(wall->VideoCreate(count, "UserVideoWindowLiveView"), count);
    Pump();
    owner.calls.clear();
  }
  void Press(POINT p) {
    winplat::test::MouseDown(MouseButton::Left, p);
    Pump();
  }
  void Release(POINT p) {
    winplat::test::MouseUp(MouseButton::Left, p);
    Pump();
  }
  std::string Layout() {
    CString name;
    wall->GetLayoutName(&name);
    return name.GetString();
  }
  // Milliseconds until the wall's timer 0 is due: 300 right after a press that may become a drag,
  // -1 when no such timer runs.
  int DragTimer() { return static_cast<int>(winplat::test::TimerDueIn(wall->GetSafeHwnd(), 0)); }
  // Picks the trace lines that contain the word for a double click. The fixture clears the trace
  // in SetUp, so lines from an earlier test do not count.
  std::vector<std::string> DoublePressTraces() {
    std::vector<std::string> out;
    for (const std::string& line : nuvdata::test::TraceCalls())
      if (line.find("双击") != std::string::npos) out.push_back(line);
    return out;
  }

  // The wall is given the addresses of layouts and owner. As members they outlive it, because
  // TearDown drops the windows before the test object is destroyed.
  CWindowLayoutData layouts;
  IThemeWindow* window = nullptr;
  CUserWindowWallScreen* wall = nullptr;
  RecordingOwner owner;
};

// A count without a layout of its own takes the next larger one, so 7 windows get Layout_9. Beyond
// the largest expected here the layout stays at 64 while all 100 windows still exist.
TEST_F(ScreenWallTest, VideoCreateTitlesTheWindowsAndPicksTheLayoutForTheirCount) {
  struct Case {
    int count;
    const char* layout;
  } cases[] = {{9, "Layout_9"}, {16, "Layout_16"}, {7, "Layout_9"}, {100, "Layout_64"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // A wall creates its windows once, so each case needs a new wall; the window from SetUp or
    // from the case before is dropped first.
    DropWindow(window);
    window = ShowWindow("ScreenHost.xaml");
    wall = Find<CUserWindowWallScreen>(window, "Wall");
    ASSERT_TRUE(wall);
    wall->SetLayoutData(&layouts);
    EXPECT_EQ(wall->VideoCreate(c.count, "UserVideoWindowLiveView"), c.count);
    EXPECT_EQ(wall->GetVideoCount(), c.count);
    EXPECT_EQ(Layout(), c.layout);
    // The first and last ids cover both ends of the numbering; the id just past the end must give
    // null.
    for (int id : {0, c.count - 1}) {
      IVideoWindow* w = wall->GetVideoWindow(id);
      ASSERT_TRUE(w);
      EXPECT_EQ(w->GetId(), id);
      EXPECT_EQ(w->GetIndex(), id);
      // The window shows its index + 1 before the title.
      EXPECT_EQ(TextOf(w->GetThemeElement(), "Title"),
                std::to_string(id + 1) + " CUserWindowWallScreen");
    }
    EXPECT_EQ(wall->GetVideoWindow(c.count), nullptr);
  }
  // Created once: a second call, and counts out of range, make nothing.
  EXPECT_EQ(wall->VideoCreate(4, "UserVideoWindowLiveView"), 0);
  EXPECT_EQ(wall->GetVideoCount(), 100);
}

// Together with the 100 windows accepted in the test above, 129 and -1 check both sides of the
// permitted range. The count must still be 0 after the refusals, so a failed call leaves no
// windows behind.
TEST_F(ScreenWallTest, VideoCreateRefusesWhatItCannotMake) {
  EXPECT_EQ(wall->VideoCreate(129, "UserVideoWindowLiveView"), 0);
  EXPECT_EQ(wall->VideoCreate(-1, "UserVideoWindowLiveView"), 0);
  EXPECT_EQ(wall->VideoCreate(4, "NoSuchClass"), 0);
  EXPECT_EQ(wall->GetVideoCount(), 0);
  // Before its element exists a wall has no window to put video windows in.
  Owned<IUserWindowWallScreen> bare = Create<IUserWindowWallScreen>("UserWindowWallScreen");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->VideoCreate(4, "UserVideoWindowLiveView"), 0);
}

TEST_F(ScreenWallTest, SelectionIsAnIdAndClearingItTellsNobody) {
  Fill(9);
  // After the swap id 3 sits at index 0, so id and index differ and a mix-up of the two shows in
  // the checks below.
  wall->SwapVideo(0, 3);
  EXPECT_EQ(wall->GetIndexById(3), 0);
  EXPECT_EQ(wall->GetIdByIndex(0), 3);
  EXPECT_EQ(wall->SetSelect(3), -1);
  EXPECT_EQ(wall->GetSelect(), 3) << "an id, not the index 0";
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"select 3"}));
  wall->SetSelect(-1);
  EXPECT_EQ(wall->GetSelect(), -1);
  EXPECT_EQ(owner.calls.size(), 1u);
}

TEST_F(ScreenWallTest, ADoubleClickTogglesTheWindowUnderTheCursor) {
  Fill(9);
  winplat::test::DoubleClick(MouseButton::Left, CellPoint(wall, 2));
  Pump();
  EXPECT_EQ(wall->GetLayout()->GetMaximized(), 2);
  // CellPoint is worked out again because window 2 now has its maximised rectangle, so the earlier
  // screen point need not match the same offset.
  winplat::test::DoubleClick(MouseButton::Left, CellPoint(wall, 2));
  Pump();
  EXPECT_EQ(wall->GetLayout()->IsMaximized(), 0);
  EXPECT_EQ(WithoutPages(owner.calls),
            (std::vector<std::string>{"select 2", "full 1", "select 2", "full 0"}));
  EXPECT_EQ(DoublePressTraces().size(), 2u);
  EXPECT_EQ(DoublePressTraces()[0], "\nWQ_Video: 2 双击 ");
}

// The clock is manual, so the gap between the two presses is exactly gapMs. The limit is
// exclusive: 399 ms still toggles and 400 ms does not. A quick press on a different window selects
// that window instead.
TEST_F(ScreenWallTest, TwoQuickPressesOnTheSelectedWindowToggleIt) {
  Fill(9);
  struct Case {
    const char* label;
    int first, second;  // ids pressed
    uint64_t gapMs;
    int toggles;
  } cases[] = {
      {"selected window, 100 ms", 4, 4, 100, 1},
      {"selected window, 399 ms", 4, 4, 399, 1},
      {"selected window, 400 ms", 4, 4, 400, 0},
      {"another window selects it", 4, 5, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Undoes the maximising of the case before and moves its last press 1000 ms into the past,
    // well over the 400 ms limit, so that the first press here cannot pair with it. The clear then
    // removes any calls this caused.
    wall->SetFullVideo(-1);
    Advance(1000);
    owner.calls.clear();
    // 10 px apart: no double click of the window system.
    Press(CellPoint(wall, c.first, 20, 40));
    Release(CellPoint(wall, c.first, 20, 40));
    Advance(c.gapMs);
    Press(CellPoint(wall, c.second, 30, 40));
    Release(CellPoint(wall, c.second, 30, 40));
    EXPECT_EQ(wall->GetLayout()->IsMaximized(), c.toggles);
    EXPECT_EQ(wall->GetSelect(), c.second);
    EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "full 1"), c.toggles);
  }
}

// The presses come at 0, 50 and 100 ms. The second toggles; the third is within 400 ms of both
// earlier ones and would restore the window if it were allowed to pair with either.
TEST_F(ScreenWallTest, AThirdQuickPressDoesNotToggleAgain) {
  Fill(9);
  Advance(1000);
  for (int i = 0; i < 3; ++i) {
    Press(CellPoint(wall, 1, 20 + 10 * i, 40));
    Release(CellPoint(wall, 1, 20 + 10 * i, 40));
    Advance(50);
  }
  EXPECT_EQ(wall->GetLayout()->GetMaximized(), 1);
  EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "full 1"), 1);
}

TEST_F(ScreenWallTest, AFirstPressOnAYoungOrWrappedTickCountIsNoSecondPress) {
  // Just before the tick count wraps (moved there before the windows' repaint timers exist): the
  // press after it is 100 ms later, not 4 billion earlier.
  const DWORD now = GetTickCount();
  // Brings the tick count to 0xFFFFFFFF - 49, which is 50 ms before it wraps to 0. The 100 ms
  // added later therefore end at 50, which the check for less than 100 confirms.
  Advance(static_cast<uint64_t>(0xFFFFFFFFu - now) - 49);
  Fill(9);
  // With window 1 selected beforehand, the first press already lands on the selected window, so
  // nothing but the press times can keep it from toggling.
  wall->SetSelect(1);
  Press(CellPoint(wall, 1, 20, 40));
  Release(CellPoint(wall, 1, 20, 40));
  EXPECT_EQ(wall->GetLayout()->IsMaximized(), 0) << "a first press toggles nothing";
  Advance(100);
  ASSERT_LT(GetTickCount(), 100u);
  Press(CellPoint(wall, 1, 30, 40));
  Release(CellPoint(wall, 1, 30, 40));
  EXPECT_EQ(wall->GetLayout()->GetMaximized(), 1);
}

TEST_F(ScreenWallTest, ADoubleClickOnAOneWindowWallStillMaximises) {
  Fill(1);
  winplat::test::DoubleClick(MouseButton::Left, CellPoint(wall, 0));
  Pump();
  // The 0 is the id of the maximised window, not a false value; compare IsMaximized, which gives 0
  // when no window is maximised.
  EXPECT_EQ(wall->GetLayout()->GetMaximized(), 0);
  EXPECT_NE(std::find(owner.calls.begin(), owner.calls.end(), "full 1"), owner.calls.end());
}

TEST_F(ScreenWallTest, APressReleasedWithin300msStartsNoDrag) {
  Fill(9);
  const int drags = winplat::test::DragCount();
  Press(CellPoint(wall, 1));
  EXPECT_EQ(wall->IsPressPending(), 1);
  EXPECT_EQ(DragTimer(), 300);
  // Stops 1 ms short of the 300 ms at which the drag would start. The further 10 ms after the
  // release pass that mark and show that the timer is really gone.
  Advance(299);
  Release(CellPoint(wall, 1));
  EXPECT_EQ(wall->IsPressPending(), 0);
  Advance(10);
  EXPECT_EQ(winplat::test::DragCount(), drags);
  EXPECT_EQ(DragTimer(), -1);
}

// The drag begins at 300 ms and runs its own loop, so the release has to be scheduled before time
// moves. Its step is due at 305 ms, after the drag has started.
TEST_F(ScreenWallTest, APressHeld300msDragsTheWindowWithoutMoving) {
  Fill(9);
  const int drags = winplat::test::DragCount();
  Press(CellPoint(wall, 1));
  // The release comes inside the drag's loop.
  RunSteps({[&] { winplat::test::MouseUp(MouseButton::Left, CellPoint(wall, 1)); }}, 305);
  Advance(300);
  Pump();
  EXPECT_EQ(winplat::test::DragCount(), drags + 1);
  // Dropped on its own wall without a view to take it: nothing moved.
  EXPECT_EQ(winplat::test::LastDragResult(), DROPEFFECT_NONE);
  EXPECT_EQ(wall->IsPressPending(), 0) << "the wall gave itself the release the drag took";
  CString text;
  // The text stays because nothing was moved; the payload test below shows it emptied after a drop
  // that returns a move.
  wall->GetWindowText(text);
  EXPECT_STREQ(text.GetString(), "CUserWindowWallScreen");
}

TEST_F(ScreenWallTest, NoDragWithDraggingOffOrOutsideEveryWindow) {
  Fill(9);
  wall->SetDragEnable(0);
  Press(CellPoint(wall, 2));
  EXPECT_EQ(wall->GetSelect(), 2) << "the press still selects";
  EXPECT_EQ(DragTimer(), -1);
  Release(CellPoint(wall, 2));
  wall->SetDragEnable(1);
  // Removes the "select 2" of the first half, so the empty list at the end speaks for the corner
  // press alone.
  owner.calls.clear();
  // The cells end one pixel short of the wall's right and bottom edges.
  CRect client;
  wall->GetClientRect(&client);
  POINT corner{client.right - 1, client.bottom - 1};
  wall->ClientToScreen(&corner);
  ASSERT_EQ(wall->HitTest(client.right - 1, client.bottom - 1), -1);
  Press(corner);
  EXPECT_EQ(DragTimer(), -1);
  EXPECT_EQ(wall->IsPressPending(), 0);
  EXPECT_EQ(wall->GetSelect(), 2);
  EXPECT_TRUE(owner.calls.empty());
  Release(corner);
}

TEST_F(ScreenWallTest, TheDragCarriesTheVideoWallPayloadAndAMoveClearsTheWallsText) {
  Fill(9);
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, 900, 100,
                             300, 300, nullptr, nullptr));
  CatchingTarget target;
  ASSERT_TRUE(target.Register(&other));
  Pump();
  Press(CellPoint(wall, 1));
  // The other window covers 900 to 1199 across and 100 to 399 down, so (1000, 200) lies inside it.
  // The move is due at 305 ms and the release one 10 ms tick later, so the target is entered
  // before the drop.
  RunSteps({[] {
              winplat::test::MouseMove({1000, 200});
            },
            [] {
              winplat::test::MouseUp(MouseButton::Left, {1000, 200});
            }},
           305);
  Advance(300);
  Pump();
  EXPECT_EQ(target.drops, 1);
  ASSERT_EQ(target.bytes.size(), 1032u);
  // Ten bytes compare the nine letters and their terminating zero. Bytes 10 to 1023 are then 1014
  // zeros and bytes 1024 to 1031 another 8, which makes up the 1032 in all.
  EXPECT_EQ(memcmp(target.bytes.data(), "VideoWall", 10), 0);
  EXPECT_EQ(std::count(target.bytes.begin() + 10, target.bytes.begin() + 1024, 0), 1014)
      << "zeros up to 1023";
  EXPECT_EQ(std::count(target.bytes.begin() + 1024, target.bytes.end(), 0), 8)
      << "the source field and the integer are 0";
  EXPECT_EQ(winplat::test::LastDragResult(), DROPEFFECT_MOVE);
  CString text;
  wall->GetWindowText(text);
  EXPECT_STREQ(text.GetString(), "") << "a moved drop clears the wall's text";
  EXPECT_EQ(wall->IsPressPending(), 0);
  // The registration is ended while its window still exists, so the window goes down with no drop
  // target attached.
  target.Revoke();
  other.DestroyWindow();
}

TEST_F(ScreenWallTest, ARightPressSelectsThenReports) {
  Fill(9);
  winplat::test::Click(MouseButton::Right, CellPoint(wall, 3));
  Pump();
  // The order matters to an owner that opens a menu for the selected window: it hears of the new
  // selection before the right click.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"select 3", "right 3"}));
  wall->SetSink(nullptr);
  winplat::test::Click(MouseButton::Right, CellPoint(wall, 5));
  Pump();
  EXPECT_EQ(wall->GetSelect(), 5) << "selected without an owner too";
}

TEST_F(ScreenWallTest, KeysReachTheOwnerAndTheCancelCommandIsEsc) {
  Fill(4);
  ::SetFocus(wall->GetSafeHwnd());
  Pump();
  // Keyboard input goes to the window with the focus, which is why the wall was given it first.
  // 'A' arrives as 65 and Esc as 27, the virtual-key codes.
  winplat::test::KeyPress('A');
  Pump();
  winplat::test::KeyPress(VK_ESCAPE);
  Pump();
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"key 65", "key 27"}));
  owner.calls.clear();
  // The cancel command, sent directly here, must look to the owner just like the Esc key; the
  // result 1 says the wall handled it.
  EXPECT_EQ(wall->SendMessage(WM_COMMAND, IDCANCEL, 0), 1);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"key 27"}));
  // Without an owner the cancel command is still swallowed: nothing closes.
  wall->SetSink(nullptr);
  EXPECT_EQ(wall->SendMessage(WM_COMMAND, IDCANCEL, 0), 1);
  EXPECT_EQ(wall->SendMessage(WM_COMMAND, IDOK, 0), 1);
  // Messages are handled before the visibility checks, so a close that a command had merely posted
  // would have taken effect by then.
  Pump();
  EXPECT_TRUE(wall->IsWindowVisible());
  auto* top = dynamic_cast<CWnd*>(window);
  EXPECT_TRUE(top && top->GetSafeHwnd() && top->IsWindowVisible());
}

TEST_F(ScreenWallTest, TheColourPropertiesAreKeptButDoNotColourTheWall) {
  Fill(4);
  CThemeBrushSolidColor* red = CThemeResourceMgr::GetThemeResourceMgr()->GetSolidBrush(200, 1.0);
  wall->SetColorBk(red);
  wall->SetColorSelect(red);
  EXPECT_EQ(wall->GetColorBk(), red);
  EXPECT_EQ(wall->GetColorSelect(), red);
  // Both colours are read after the red brush was set, so the fixed values show that the
  // properties are stored without reaching the wall's drawing colours.
  EXPECT_EQ(wall->GetBkColor(), 0x2D1802u);
  EXPECT_EQ(wall->GetSelectColor(), 0x00FF00u);
  // Both properties are emptied before the test gives up its reference, so the wall no longer
  // refers to the brush when it is released.
  wall->SetColorBk(nullptr);
  wall->SetColorSelect(nullptr);
  red->Release();
}

}  // namespace
}  // namespace screentest
