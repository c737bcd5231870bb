// The base wall's input, injected at screen points against a live wall of 16 real windows on
// "Layout_4" (cells of 400 x 300; client column 800 and row 600 lie outside every cell): what the
// observers hear, in order, and what the sink receives.
#include <gtest/gtest.h>

#include "binding/ElementHelpers.h"
#include "binding/IThemeElement.h"
#include "binding/ThemeEventMouse.h"
#include "platform/theme/ThemeEventDispatch.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/wall/WallTestSupport.h"
#include "video/IVideoWindowMid.h"
#include "video/UserVideoWindowBase.h"
#include "video/VideoWindowMid.h"
#include "wall/UserWindowWall.h"

namespace walltest {
namespace {

using winplat::test::MouseButton;

// Injects mouse and keyboard input at screen points, lets the pump deliver it, and compares the
// recorded observer and sink calls with the expected ones. Most tests start from the WallInput
// fixture, whose SetUp fills the wall, attaches the sink and clears the calls made on the way.
// Selection, dragging and maximising all run through the wall's window and its layout, so the
// tests check the calls as well as the state left behind. Dragging depends on mouse capture: it is
// taken at the press, and the drag ends when it is lost.
constexpr int kMove = WM_MOUSEMOVE;
constexpr int kLeftDown = WM_LBUTTONDOWN;
constexpr int kLeftUp = WM_LBUTTONUP;
constexpr int kRightDown = WM_RBUTTONDOWN;
constexpr int kRightUp = WM_RBUTTONUP;

// Builds the text under which the observer records a mouse message, so expected sequences compare
// as plain strings. Mouse(2, kMove) gives "OnMouseMessage(2,512)".
std::string Mouse(int id, int msg) {
  return "OnMouseMessage(" + std::to_string(id) + "," + std::to_string(msg) + ")";
}

// Keeps the mouse events that reach it, above the wall.
class MouseEvents : public IThemeEventHander {
 public:
  int OnEvent(IThemeEvent* event) override {
    // Other theme events pass through the same handler; the cast filters them out so that the
    // number of entries counts mouse events alone.
    if (auto* mouse = dynamic_cast<CThemeEventMouse*>(event))
      seen.push_back({mouse->GetCode(), mouse->GetValue1(), mouse->GetValue2()});
    return 0;
  }
  struct Seen {
    int code, value1, value2;
  };
  std::vector<Seen> seen;
};

class WallInput : public WallFixture {
 protected:
  void SetUp() override {
    WallFixture::SetUp();
    ASSERT_NE(OpenWall("WallLive.xaml"), nullptr);
    ASSERT_EQ(m_Wall->VideoCreate(16, "UserVideoWindowLiveView"), 16);
    // The sink and the cleared call list come after VideoCreate, so neither creation nor its first
    // selection shows up in a test.
    m_Wall->SetWindowMsg(&m_Sink);
    Pump();
    m_Observer.calls.clear();
  }
  // The screen point of a client point outside every cell.
  POINT Outside() const { return WallToScreen(800, 300); }
  HWND Wall() const { return Base()->GetSafeHwnd(); }

  RecordingWallSink m_Sink;
};

// A press, or a press and release, at a window or outside them all, against what the observers
// hear (mouse moves to the press point included) and the selection afterwards.
TEST_F(WallInput, PressesSelectAndReportInOrder) {
  struct Case {
    const char* name;
    MouseButton button;
    // For -1 the press lands in the wall's spare column: the wall still receives the message but
    // finds no window under the point.
    int target;  // window id, -1 outside every window
    int selectedBefore;
    std::vector<std::string> calls;
    int selectedAfter;
  };
  const Case cases[] = {
      {"left press on a window",
       MouseButton::Left,
       2,
       0,
       {Mouse(2, kMove), Mouse(2, kLeftDown), "OnSelectChanged(0,2)", Mouse(2, kLeftUp)},
       2},
      {"left press on the selected window",
       MouseButton::Left,
       3,
       3,
       {Mouse(3, kMove), Mouse(3, kLeftDown), "OnSelectChanged(3,3)", Mouse(3, kLeftUp)},
       3},
      {"left press outside every window",
       MouseButton::Left,
       -1,
       1,
       {Mouse(-1, kMove), Mouse(-1, kLeftDown), Mouse(-1, kLeftUp)},
       1},
      {"right press on a window",
       MouseButton::Right,
       1,
       0,
       {Mouse(1, kMove), Mouse(1, kRightDown), "OnSelectChanged(0,1)", Mouse(1, kRightUp)},
       1},
      {"right press outside every window",
       MouseButton::Right,
       -1,
       2,
       {Mouse(-1, kMove), Mouse(-1, kRightDown), "OnSelectChanged(2,-1)", Mouse(-1, kRightUp)},
       2},
  };
  for (const Case& c : cases) {
    // Sets the starting selection through the interface. Its own notification is dropped by the
    // clear below, before the click under test.
    m_Wall->SetSelect(c.selectedBefore);
    // Parks the pointer away from the press point. Each case then begins with a real move onto its
    // target, which is the first call in every expected list.
    winplat::test::MouseMove(WallToScreen(805, 605));  // off the wall's windows, on no window
    Pump();
    m_Observer.calls.clear();
    POINT at = c.target == -1 ? Outside() : ScreenPointOf(c.target);
    Click(c.button, at);
    EXPECT_EQ(m_Observer.calls, c.calls) << c.name;
    // The last case is the reason for checking this apart from the calls: a right press outside
    // reports a change from 2 to -1, yet the selection remains 2.
    EXPECT_EQ(m_Wall->GetSelect(), c.selectedAfter) << c.name;
    EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.name << ": drag is not enabled";
  }
}

TEST_F(WallInput, RightPressQueuesOneMouseEventAfterTheSelection) {
  // Lives on the stack, so it has to be removed from the window element before the test returns.
  MouseEvents events;
  dynamic_cast<IThemeElement*>(m_Window)->AddHander(&events);
  for (int target : {5, -1}) {
    // Emptied for each target, so a press outside every window must produce an event of its own
    // and cannot pass on the one left by window 5.
    events.seen.clear();
    POINT at = target == -1 ? Outside() : ScreenPointOf(target);
    winplat::test::MouseDown(MouseButton::Right, at);
    Pump();
    ASSERT_EQ(events.seen.size(), 1u) << "one event, delivered by the pump";
    EXPECT_EQ(events.seen[0].code, EThemeEventMouse_RButtonDown);
    EXPECT_EQ(events.seen[0].value1, 0);
    EXPECT_EQ(events.seen[0].value2, 0);
    EXPECT_EQ(PendingThemeEventCount(), 0);
    Release(MouseButton::Right, at);
  }
  dynamic_cast<IThemeElement*>(m_Window)->RemoveHander(&events);
}

TEST_F(WallInput, DoubleClickMaximisesAndRestoresOnlyWithSeveralWindows) {
  // On a window: maximised, then restored.
  DoubleClick(ScreenPointOf(2));
  EXPECT_EQ(m_Observer.Calls("OnFullWindowChanged"),
            std::vector<std::string>{"OnFullWindowChanged(true)"});
  EXPECT_EQ(Base()->GetLayout()->GetMaximized(), 2);
  // The maximised window takes the whole 800 x 600 area, four times its cell on Layout_4. The
  // second double click therefore uses its new centre or corner, asked for again and not
  // remembered.
  EXPECT_EQ(CellOf(2), CRect(0, 0, 800, 600));
  m_Observer.calls.clear();
  DoubleClick(ScreenPointOf(2));
  EXPECT_EQ(m_Observer.Calls("OnFullWindowChanged"),
            std::vector<std::string>{"OnFullWindowChanged(false)"});
  EXPECT_EQ(Base()->GetLayout()->IsMaximized(), 0);

  // Outside every window: nothing to maximise, nothing told.
  m_Observer.calls.clear();
  DoubleClick(Outside());
  EXPECT_TRUE(m_Observer.Calls("OnFullWindowChanged").empty());
  EXPECT_EQ(Base()->GetLayout()->IsMaximized(), 0);

  // A wall whose order holds one window changes nothing.
  for (int i = 1; i < 16; ++i) m_Wall->ShowVideoWindow(m_Wall->GetVideoWindow(i), 0, 1);
  ASSERT_EQ(m_Wall->GetVideoCount(0), 1);
  m_Observer.calls.clear();
  DoubleClick(ScreenPointOf(0));
  EXPECT_TRUE(m_Observer.Calls("OnFullWindowChanged").empty());
  EXPECT_EQ(Base()->GetLayout()->IsMaximized(), 0);
}

TEST_F(WallInput, DraggingOneWindowOntoAnotherExchangesThemAndRepaintsTwice) {
  m_Wall->SetDragEnable(1);
  Press(MouseButton::Left, ScreenPointOf(1));
  EXPECT_EQ(CWnd::GetCapture(), Base()) << "the wall captures the mouse";
  // The move between press and release is pumped on its own, so the wall sees the pointer over the
  // other window while the drag is still running.
  winplat::test::MouseMove(ScreenPointOf(2));
  Pump();
  Release(MouseButton::Left, ScreenPointOf(2));
  EXPECT_EQ(m_Wall->GetIndexById(1), 2);
  EXPECT_EQ(m_Wall->GetIndexById(2), 1);
  // Both directions of the lookup are checked, since an exchange has to update the order and each
  // window's index together.
  EXPECT_EQ(m_Wall->GetIdByIndex(1), 2);
  EXPECT_EQ(m_Wall->GetSelect(), 2) << "GetSelect is an index: the selected id 1 stands at 2";
  EXPECT_EQ(Base()->GetSelectedId(), 1);
  // Index 2 is the lower left cell of the 2 x 2 layout, so the picture follows the new index and
  // not the id.
  EXPECT_EQ(CellOf(1), CRect(0, 300, 400, 600)) << "window 1 took window 2's cell";
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_FALSE(Base()->IsDragging());

  // Repainted at once, and again 400 ms later.
  EXPECT_FALSE(winplat::test::HasUpdate(Wall())) << "painted by the pump after the release";
  EXPECT_EQ(winplat::test::TimerRequestedPeriod(Wall(), TIMER_WALL_REDRAW), 400);
  // Stops one millisecond short of the 400 to show that the second repaint is not early; the
  // single step below completes it.
  Advance(399);
  EXPECT_EQ(winplat::test::TimerDueIn(Wall(), TIMER_WALL_REDRAW), 1);
  EXPECT_FALSE(winplat::test::HasUpdate(Wall()));
  winplat::Clock::Advance(1);
  // Has to be read before the pump, which paints the wall and so clears the pending update.
  EXPECT_TRUE(winplat::test::HasUpdate(Wall()));
  Pump();
  EXPECT_EQ(winplat::test::TimerPeriod(Wall(), TIMER_WALL_REDRAW), -1) << "a one-shot";
}

TEST_F(WallInput, ReleasingOnTheSourceOrOutsideExchangesNothing) {
  m_Wall->SetDragEnable(1);
  for (bool outside : {false, true}) {
    Press(MouseButton::Left, ScreenPointOf(1));
    // The inner case moves to a different point of the same window, so the pointer really travels
    // and only the unchanged target keeps the exchange from happening.
    POINT to = outside ? Outside() : ScreenPointOf(1, 20, 20);
    winplat::test::MouseMove(to);
    Pump();
    Release(MouseButton::Left, to);
    for (int id = 0; id < 4; ++id) EXPECT_EQ(m_Wall->GetIndexById(id), id) << outside;
    // No timer means that no delayed repaint was asked for, so a drag without an exchange leaves
    // nothing to fire later.
    EXPECT_EQ(winplat::test::TimerPeriod(Wall(), TIMER_WALL_REDRAW), -1) << outside;
    EXPECT_FALSE(Base()->IsDragging());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
  }
}

TEST_F(WallInput, ACaptureTakenAwayEndsTheDrag) {
  m_Wall->SetDragEnable(1);
  Press(MouseButton::Left, ScreenPointOf(0));
  ASSERT_TRUE(Base()->IsDragging());
  // Another window takes the capture in mid-drag, and the wall has to give up the drag on its own,
  // without a button release.
  dynamic_cast<CWnd*>(m_Window)->SetCapture();
  Pump();
  EXPECT_FALSE(Base()->IsDragging());
  // Hands the mouse back to whichever window is under the pointer. Otherwise the move and release
  // below would go to the capturing window, and the wall would pass without having been tested.
  ReleaseCapture();
  winplat::test::MouseMove(ScreenPointOf(3));
  Pump();
  Release(MouseButton::Left, ScreenPointOf(3));
  EXPECT_EQ(m_Wall->GetIndexById(0), 0);
  EXPECT_EQ(m_Wall->GetIndexById(3), 3);
}

TEST_F(WallInput, SpaceBarAndPlayerNotificationsGoToTheSinkOnly) {
  Base()->SetFocus();
  Key(VK_SPACE);
  ::SendMessage(Wall(), PlayerNotifyMsg, 7, 9);
  ASSERT_EQ(m_Sink.calls.size(), 2u);
  EXPECT_EQ(m_Sink.calls[0].msg, VIDEOMSG_KEYDOWN);
  // Neither message belongs to a particular window, so both carry -1. The parameters of the player
  // notification, 7 and 9, arrive unchanged.
  EXPECT_EQ(m_Sink.calls[0].window, -1);
  EXPECT_EQ(m_Sink.calls[0].wParam, 32u);
  EXPECT_EQ(m_Sink.calls[0].lParam, 0);
  EXPECT_EQ(m_Sink.calls[1].msg, PlayerNotifyMsg);
  EXPECT_EQ(m_Sink.calls[1].window, -1);
  EXPECT_EQ(m_Sink.calls[1].wParam, 7u);
  EXPECT_EQ(m_Sink.calls[1].lParam, 9);

  // Without a sink nothing is passed on, and no window keeps the old one.
  m_Wall->SetWindowMsg(nullptr);
  m_Sink.calls.clear();
  Key(VK_SPACE);
  ::SendMessage(Wall(), PlayerNotifyMsg, 7, 9);
  EXPECT_TRUE(m_Sink.calls.empty());
  // Clearing the sink must reach both layers of all 16 windows. A pointer kept in either one would
  // outlive the sink's registration and could be called after the sink is gone.
  for (int id = 0; id < 16; ++id) {
    auto* window = dynamic_cast<CUserVideoWindowBase*>(m_Wall->GetVideoWindow(id));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetVideoWindowMsg(), nullptr) << id;
    auto* mid = dynamic_cast<CVideoWindowMid*>(m_Wall->GetVideoWindowMid(id));
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->GetMessageSink(), nullptr) << id;
  }
}

TEST_F(WallInput, EscAndEnterLeaveTheWallOpenAndCancelLeavesFullWindow) {
  Base()->SetFocus();
  Key(VK_ESCAPE);
  EXPECT_EQ(m_Observer.Calls("OnExitFullWindow"), std::vector<std::string>{"OnExitFullWindow()"});
  Key(VK_RETURN);
  // Still one call, the one from Esc: Enter adds none. The checks below make sure that neither key
  // closed or hid the wall or its host, as the default handling of a dialog would.
  EXPECT_EQ(m_Observer.Calls("OnExitFullWindow").size(), 1u);
  EXPECT_TRUE(::IsWindow(Wall()));
  EXPECT_TRUE(::IsWindowVisible(Wall()));
  EXPECT_TRUE(::IsWindowVisible(dynamic_cast<CWnd*>(m_Window)->GetSafeHwnd()));

  m_Observer.calls.clear();
  // Sent as a command, without a key press, and the result 1 says that it was handled. It is the
  // only call the observers hear.
  EXPECT_EQ(::SendMessage(Wall(), WM_COMMAND, IDCANCEL, 0), 1);
  EXPECT_EQ(m_Observer.calls, std::vector<std::string>{"OnExitFullWindow()"});
  EXPECT_TRUE(::IsWindow(Wall()));
}

TEST_F(WallInput, AClickOverAWindowsPictureStillReachesTheWall) {
  // The picture as a playing window shows it.
  SetElementVisibility(m_Wall->GetVideoWindowMid(3)->GetThemeElement(), 1, 1);
  m_Wall->GetVideoWindow(3)->Refresh();
  Pump();
  POINT at = ScreenPointOf(3);
  CRect picture;
  m_Wall->GetVideoWindowMid(3)->GetWnd()->GetWindowRect(&picture);
  // Without this the click might land beside the picture, and the test would succeed without the
  // middle layer ever being in the way.
  ASSERT_TRUE(picture.PtInRect(CPoint(at.x, at.y))) << "the point lies over the middle layer";
  Click(MouseButton::Left, at);
  EXPECT_EQ(m_Observer.Calls("OnSelectChanged"), std::vector<std::string>{"OnSelectChanged(0,3)"});
}

// One drag runs in the module at a time: a release that reaches another wall neither completes it
// there nor ends it.
TEST_F(WallFixture, OnlyTheWallThatStartedADragCompletesIt) {
  // Uses the plain fixture because it needs a different resource file, with two walls in one
  // window. Dragging is enabled on both, so the second wall ignores the release for the sole
  // reason that the drag is not its own.
  ASSERT_NE(OpenWall("WallTwo.xaml"), nullptr);
  auto* other = dynamic_cast<IVideoView*>(
      dynamic_cast<IThemeElement*>(m_Window)->FindElement("VideoView2"));
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(m_Wall->VideoCreate(4, "UserVideoWindowLiveView"), 4);
  ASSERT_EQ(other->VideoCreate(4, "UserVideoWindowLiveView"), 4);
  m_Wall->SetDragEnable(1);
  other->SetDragEnable(1);
  Press(MouseButton::Left, ScreenPointOf(0));
  ASSERT_TRUE(Base()->IsDragging());

  RECT cell = {0, 0, 0, 0};
  other->GetVideoWindow(3)->GetRect(&cell);
  POINT over = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  // The cell is relative to the second wall, so that wall's window must do the conversion; the
  // first wall's would give a point in the wrong place.
  other->GetWnd(0)->ClientToScreen(&over);
  winplat::test::MouseMove(over);
  Pump();
  ::SendMessage(other->GetWnd(0)->GetSafeHwnd(), WM_LBUTTONUP, 0, 0);
  for (int id = 0; id < 4; ++id) EXPECT_EQ(other->GetIndexById(id), id);
  // The drag has to survive the stray release. That message was sent straight to the second wall,
  // since the capture would have brought an injected one to the first.
  EXPECT_TRUE(Base()->IsDragging()) << "still this wall's drag";

  // The capture brings this release to the wall that started the drag. The point is over none of
  // its own windows, so the drag ends and its order stays as it was.
  Release(MouseButton::Left, over);
  EXPECT_FALSE(Base()->IsDragging());
  for (int id = 0; id < 4; ++id) EXPECT_EQ(m_Wall->GetIndexById(id), id);
}

}  // namespace
}  // namespace walltest
