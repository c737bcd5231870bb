// Injected input: hit testing, capture, double clicks, message parameters, the cursor, focus and
// the keyboard.
#include "tests/platform/win/WindowTestSupport.h"

namespace {

using winplat::test::MouseButton;
using wintest::Log;
using wintest::RecordingWnd;
using InputTest = wintest::WindowFixture;

// Narrows a log to button and move messages, so that activation, focus or cursor messages cannot
// upset a comparison of sequences.
std::vector<UINT> Buttons(const Log& log) {
  return log.Messages(
      {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE});
}

// A top-level window with children laid out so that each probe point tests one rule:
//   notify-less static over a plain child, disabled child (with a child) over an enabled one,
//   hidden child over the parent, static with SS_NOTIFY, and a grandchild.
class HitScene : public InputTest {
 protected:
  // Creation order matters: of two overlapping siblings, the one created first lies on top. The
  // quiet static therefore covers `underStatic`, and `disabled` covers the left half of `enabled`
  // in its top 100 rows. The top window starts at screen (0, 0), so the probe points serve both as
  // screen points and as points in its client area.
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 400, 300)));
    ASSERT_TRUE(
        quietStatic.CreateChild(&top, CRect(0, 0, 100, 100), WS_CHILD | WS_VISIBLE, 1, "STATIC"));
    ASSERT_TRUE(underStatic.CreateChild(&top, CRect(0, 0, 150, 150)));
    ASSERT_TRUE(
        disabled.CreateChild(&top, CRect(200, 0, 300, 100), WS_CHILD | WS_VISIBLE | WS_DISABLED));
    ASSERT_TRUE(insideDisabled.CreateChild(&disabled, CRect(0, 0, 100, 100)));
    ASSERT_TRUE(enabled.CreateChild(&top, CRect(200, 0, 400, 200)));
    ASSERT_TRUE(grandchild.CreateChild(&enabled, CRect(150, 150, 200, 200)));
    ASSERT_TRUE(hidden.CreateChild(&top, CRect(0, 200, 100, 300), WS_CHILD));
    ASSERT_TRUE(notifyStatic.CreateChild(&top, CRect(300, 220, 400, 300),
                                         WS_CHILD | WS_VISIBLE | SS_NOTIFY, 2, "STATIC"));
    // Handles whatever creation left in the queue before the test body starts.
    winplat::test::PumpMessages();
  }

  // Members are destroyed in reverse order, so `top`, declared first, goes after its children.
  RecordingWnd top, quietStatic, underStatic, disabled, insideDisabled, enabled, grandchild, hidden,
      notifyStatic;
};

TEST_F(HitScene, TheMouseFindsTheDeepestWindowPassingOverHiddenDisabledAndQuietStatics) {
  struct Probe {
    CPoint at;
    CWnd* expected;
  } probes[] = {
      {CPoint(50, 50), &underStatic},  // the static without SS_NOTIFY lets it through
      {CPoint(250, 50), &enabled},     // so do the disabled child and its own child
      {CPoint(50, 250), &top},         // a hidden child is not there
      {CPoint(350, 250), &notifyStatic}, {CPoint(375, 175), &grandchild},
      {CPoint(390, 5), &enabled},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << "at " << p.at.x << "," << p.at.y);
    // The query and the real click must agree on the target, so each probe checks both.
    EXPECT_EQ(WindowFromPoint(p.at), p.expected->m_hWnd);
    // The windows are shared by all probes; without clearing, an earlier click would still be
    // counted.
    for (RecordingWnd* w : {&top, &quietStatic, &underStatic, &disabled, &insideDisabled, &enabled,
                            &grandchild, &hidden, &notifyStatic})
      w->log.Clear();
    winplat::test::Click(MouseButton::Left, p.at);
    winplat::test::PumpMessages();
    for (RecordingWnd* w : {&top, &quietStatic, &underStatic, &disabled, &insideDisabled, &enabled,
                            &grandchild, &hidden, &notifyStatic})
      EXPECT_EQ(w->log.Count(WM_LBUTTONDOWN), w == p.expected ? 1 : 0);
  }
}

TEST_F(HitScene, ChildWindowFromPointLooksOnlyAtImmediateChildren) {
  // Without flags, neither the missing SS_NOTIFY nor the disabled state matters: the uppermost
  // child at the point wins. The CWP_ flags are what let the search go on to the sibling below.
  EXPECT_EQ(ChildWindowFromPoint(top, CPoint(50, 50)), quietStatic.m_hWnd);
  EXPECT_EQ(ChildWindowFromPointEx(top, CPoint(50, 50), CWP_SKIPTRANSPARENT), underStatic.m_hWnd);
  EXPECT_EQ(ChildWindowFromPoint(top, CPoint(250, 50)), disabled.m_hWnd);
  EXPECT_EQ(ChildWindowFromPointEx(top, CPoint(250, 50), CWP_SKIPDISABLED), enabled.m_hWnd);
  // The point lies in `grandchild`, which covers (350, 150) to (400, 200) here, but the search
  // stops at its parent.
  EXPECT_EQ(ChildWindowFromPoint(top, CPoint(375, 175)), enabled.m_hWnd);
  // A point inside the parent but over no child gives the parent itself; a point outside the
  // parent gives null.
  EXPECT_EQ(ChildWindowFromPoint(top, CPoint(150, 250)), top.m_hWnd);
  EXPECT_EQ(ChildWindowFromPoint(top, CPoint(500, 250)), nullptr);
}

TEST_F(InputTest, ADisabledTopLevelWindowSwallowsTheMouse) {
  RecordingWnd below, above;
  ASSERT_TRUE(below.CreateTop(CRect(0, 0, 100, 100)));
  // Covers exactly the same area as `below` and is created later, so it lies on top. The click
  // must not fall through to `below`, unlike a disabled child, which lets its sibling have the
  // mouse.
  ASSERT_TRUE(above.CreateTop(CRect(0, 0, 100, 100)));
  above.EnableWindow(FALSE);
  winplat::test::Click(MouseButton::Left, CPoint(10, 10));
  winplat::test::PumpMessages();
  EXPECT_EQ(below.log.Count(WM_LBUTTONDOWN), 0);
  EXPECT_EQ(above.log.Count(WM_LBUTTONDOWN), 0);
}

TEST_F(InputTest, CaptureOverridesHitTestingAndTheLoserHearsOfIt) {
  RecordingWnd top, a, b;
  ASSERT_TRUE(top.CreateTop(CRect(100, 100, 500, 400)));
  ASSERT_TRUE(a.CreateChild(&top, CRect(0, 0, 100, 100)));
  ASSERT_TRUE(b.CreateChild(&top, CRect(200, 0, 300, 100)));
  a.SetCapture();
  // The point is inside `b`, yet the capture sends it to `a`, in coordinates of `a`: (350, 150)
  // less its origin (100, 100) is (250, 50).
  winplat::test::Click(MouseButton::Left, CPoint(350, 150));
  winplat::test::PumpMessages();
  EXPECT_EQ(b.log.Count(WM_LBUTTONDOWN), 0);
  ASSERT_EQ(a.log.Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(CPoint(a.log.Last(WM_LBUTTONDOWN)->lParam), CPoint(250, 50));
  // Captured moves can lie left of or above the window, so the packed coordinates must be read as
  // signed: 90 - 100 = -10 and 95 - 100 = -5.
  winplat::test::MouseMove(CPoint(90, 95));
  winplat::test::PumpMessages();
  EXPECT_EQ(CPoint(a.log.Last(WM_MOUSEMOVE)->lParam), CPoint(-10, -5));

  // SetCapture returns the previous owner, and that owner is told the new one in lParam. After
  // ReleaseCapture there is no new owner, so lParam is 0.
  EXPECT_EQ(b.SetCapture(), &a);
  ASSERT_EQ(a.log.Count(WM_CAPTURECHANGED), 1);
  EXPECT_EQ(a.log.Last(WM_CAPTURECHANGED)->lParam, reinterpret_cast<LPARAM>(b.m_hWnd));
  ReleaseCapture();
  ASSERT_EQ(b.log.Count(WM_CAPTURECHANGED), 1);
  EXPECT_EQ(b.log.Last(WM_CAPTURECHANGED)->lParam, 0);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// One pair of clicks: the second comes `delay` later on the test clock and `dx` pixels to the
// right. `name` becomes part of the test name, so it may hold only letters and digits.
struct DoubleCase {
  const char* name;
  UINT classStyle;
  uint64_t delay;
  int dx;
  bool doubleClick;
};
// Cases print as their names in test listings.
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.name; }

class DoubleClicks : public InputTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(DoubleClicks, NeedTheClassStyleTheTimeAndTheDistance) {
  const DoubleCase& c = GetParam();
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 100, 100), WS_POPUP | WS_VISIBLE,
                            AfxRegisterWndClass(c.classStyle)));
  // Puts the cursor at the click point beforehand, so that the first click brings no WM_MOUSEMOVE
  // of its own into the log.
  winplat::test::MouseMove(CPoint(50, 50));
  winplat::test::PumpMessages();
  wnd.log.Clear();
  winplat::test::Click(MouseButton::Left, CPoint(50, 50));
  winplat::Clock::Advance(c.delay);
  winplat::test::Click(MouseButton::Left, CPoint(50 + c.dx, 50));
  winplat::test::PumpMessages();
  std::vector<UINT> expected{WM_LBUTTONDOWN, WM_LBUTTONUP};
  // A second click at another point is preceded by a move; at the same point there is none.
  if (c.dx) expected.push_back(WM_MOUSEMOVE);
  expected.push_back(c.doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
  expected.push_back(WM_LBUTTONUP);
  EXPECT_EQ(Buttons(wnd.log), expected);
}

// The cases sit on both sides of each limit: 500 still counts and 501 does not, 2 pixels still
// count and 3 do not. The last one meets both limits and fails only for want of CS_DBLCLKS.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClicks,
    ::testing::Values(DoubleCase{"AtOnce", CS_DBLCLKS, 0, 0, true},
                      DoubleCase{"AtTheDoubleClickTime", CS_DBLCLKS, 500, 0, true},
                      DoubleCase{"TooLate", CS_DBLCLKS, 501, 0, false},
                      DoubleCase{"WithinTheRectangle", CS_DBLCLKS, 0, 2, true},
                      DoubleCase{"OutsideTheRectangle", CS_DBLCLKS, 0, 3, false},
                      DoubleCase{"ClassWithoutDblClks", 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

// The clock is not advanced between the clicks, so time alone would allow a second double click. A
// completed pair must be forgotten, or the third press would arrive as WM_LBUTTONDBLCLK.
TEST_F(InputTest, AThirdQuickClickStartsANewPair) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 100, 100)));
  winplat::test::MouseMove(CPoint(5, 5));
  winplat::test::Click(MouseButton::Left, CPoint(5, 5));
  winplat::test::Click(MouseButton::Left, CPoint(5, 5));
  winplat::test::Click(MouseButton::Left, CPoint(5, 5));
  winplat::test::PumpMessages();
  EXPECT_EQ(wnd.log.Messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(InputTest, AButtonAtANewPointComesAfterAMoveAndCarriesTheKeysHeld) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(100, 100, 300, 300)));
  winplat::test::PumpMessages();
  wnd.log.Clear();
  winplat::test::KeyDown(VK_CONTROL);
  winplat::test::MouseDown(MouseButton::Right, CPoint(150, 120));
  winplat::test::PumpMessages();
  ASSERT_EQ(Buttons(wnd.log), (std::vector<UINT>{WM_MOUSEMOVE, WM_RBUTTONDOWN}));
  // The move comes before the press, so it carries MK_CONTROL without MK_RBUTTON.
  EXPECT_EQ(wnd.log.Last(WM_MOUSEMOVE)->wParam, static_cast<WPARAM>(MK_CONTROL));
  EXPECT_EQ(wnd.log.Last(WM_RBUTTONDOWN)->wParam, static_cast<WPARAM>(MK_RBUTTON | MK_CONTROL));
  EXPECT_EQ(CPoint(wnd.log.Last(WM_RBUTTONDOWN)->lParam), CPoint(50, 20));
  // A key that is down has the high bit set, which makes the signed result negative.
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  EXPECT_LT(GetAsyncKeyState(VK_RBUTTON), 0);
  // Both releases are injected before the pump, yet WM_RBUTTONUP must still show Ctrl as held,
  // since the button went up first. Its own button is no longer in the flags.
  winplat::test::MouseUp(MouseButton::Right, CPoint(150, 120));
  winplat::test::KeyUp(VK_CONTROL);
  winplat::test::PumpMessages();
  EXPECT_EQ(wnd.log.Last(WM_RBUTTONUP)->wParam, static_cast<WPARAM>(MK_CONTROL));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(InputTest, SetCursorGoesToTheWindowAndItsParentsWithTheHitTestCode) {
  RecordingWnd top, child;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200)));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 100, 100), WS_CHILD | WS_VISIBLE, 0,
                                AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_CROSS))));
  // Begins with a different cursor, so that the cross can only come from the child's class.
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  winplat::test::MouseMove(CPoint(10, 10));
  winplat::test::PumpMessages();
  ASSERT_EQ(child.log.Count(WM_SETCURSOR), 1);
  const wintest::Seen* s = child.log.Last(WM_SETCURSOR);
  EXPECT_EQ(s->wParam, reinterpret_cast<WPARAM>(child.m_hWnd));
  EXPECT_EQ(LOWORD(s->lParam), HTCLIENT);
  EXPECT_EQ(HIWORD(s->lParam), WM_MOUSEMOVE);
  // The parent is offered the message before the child's class cursor is applied; it declines
  // here, so the cross is set.
  EXPECT_EQ(top.log.Count(WM_SETCURSOR), 1);
  EXPECT_EQ(winplat::test::StandardCursorId(GetCursor()), 32515);

  // A parent that sets the cursor itself keeps the child's class cursor away.
  top.handler = [](UINT msg, WPARAM, LPARAM, LRESULT* result) {
    // Returning true marks the message as handled, and the TRUE in `result` tells the child to
    // leave the cursor alone.
    if (msg != WM_SETCURSOR) return false;
    *result = TRUE;
    return true;
  };
  // Back to the arrow, so that finding it again after the move proves the cross was not applied.
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  winplat::test::MouseMove(CPoint(20, 20));
  winplat::test::PumpMessages();
  EXPECT_EQ(winplat::test::StandardCursorId(GetCursor()), 32512);
}

TEST_F(InputTest, KeysGoToTheFocusWindowElseTheActiveWindow) {
  RecordingWnd top, child;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200)));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 100, 100)));
  EXPECT_EQ(GetActiveWindow(), top.m_hWnd);
  child.SetFocus();
  EXPECT_EQ(top.log.Count(WM_KILLFOCUS), 1);
  EXPECT_EQ(child.log.Count(WM_SETFOCUS), 1);
  winplat::test::KeyDown(VK_SHIFT);
  winplat::test::KeyPress('A');
  winplat::test::KeyUp(VK_SHIFT);
  winplat::test::KeyPress('B');
  winplat::test::PumpMessages();
  std::vector<WPARAM> chars;
  for (const wintest::Seen& s : child.log.All())
    if (s.msg == WM_CHAR) chars.push_back(s.wParam);
  // Shift held gives 'A'; the second key, pressed after its release, gives 'b'.
  EXPECT_EQ(chars, (std::vector<WPARAM>{'A', 'b'}));
  // Shift adds a WM_KEYDOWN and a WM_KEYUP around the first key but no WM_CHAR, hence two
  // WM_KEYDOWN at the start and two WM_KEYUP in the middle.
  EXPECT_EQ(child.log.Messages({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
            (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYUP, WM_KEYDOWN,
                               WM_CHAR, WM_KEYUP}));

  // Takes the focus away without deactivating `top`, which then receives the keys as the active
  // window.
  SetFocus(nullptr);
  top.log.Clear();
  winplat::test::KeyPress(VK_ESCAPE);
  winplat::test::PumpMessages();
  EXPECT_EQ(top.log.Count(WM_KEYDOWN), 1);
  EXPECT_EQ(top.log.Last(WM_KEYDOWN)->wParam, static_cast<WPARAM>(VK_ESCAPE));
}

TEST_F(InputTest, ClickingAnInactiveWindowActivatesItUnlessItRefuses) {
  RecordingWnd back, front, noActivate;
  ASSERT_TRUE(back.CreateTop(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(front.CreateTop(CRect(200, 0, 300, 100)));
  ASSERT_TRUE(noActivate.CreateTop(CRect(400, 0, 500, 100), WS_POPUP | WS_VISIBLE, nullptr,
                                   WS_EX_NOACTIVATE));
  // `noActivate` was created last, but its style keeps it from becoming active, so `front` still
  // is.
  EXPECT_EQ(GetActiveWindow(), front.m_hWnd);
  winplat::test::Click(MouseButton::Left, CPoint(10, 10));
  winplat::test::PumpMessages();
  EXPECT_EQ(back.log.Count(WM_MOUSEACTIVATE), 1);
  EXPECT_EQ(GetActiveWindow(), back.m_hWnd);
  // Activation by click also brings the window to the top of the z-order.
  EXPECT_EQ(GetTopWindow(nullptr), back.m_hWnd);
  winplat::test::Click(MouseButton::Left, CPoint(410, 10));
  winplat::test::PumpMessages();
  // Refusing activation does not cost the window its click: the press arrives while `back` stays
  // active.
  EXPECT_EQ(noActivate.log.Count(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(GetActiveWindow(), back.m_hWnd);
}

TEST_F(InputTest, ClipCursorKeepsTheCursorInsideUntilReleased) {
  CRect box(10, 10, 20, 20);
  ClipCursor(&box);
  SetCursorPos(100, 100);
  CPoint p;
  GetCursorPos(&p);
  // The right and bottom edges are exclusive, so the farthest point is 19, not 20. Each axis is
  // limited separately: (0, 15) becomes (10, 15).
  EXPECT_EQ(p, CPoint(19, 19));
  winplat::test::MouseMove(CPoint(0, 15));
  GetCursorPos(&p);
  EXPECT_EQ(p, CPoint(10, 15));
  ClipCursor(nullptr);
  SetCursorPos(100, 100);
  GetCursorPos(&p);
  EXPECT_EQ(p, CPoint(100, 100));
}

TEST_F(InputTest, SetCursorPosMovesTheMouseOverTheWindowUnderIt) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 100, 100)));
  SetCursorPos(30, 40);
  winplat::test::PumpMessages();
  ASSERT_EQ(wnd.log.Count(WM_MOUSEMOVE), 1);
  EXPECT_EQ(CPoint(wnd.log.Last(WM_MOUSEMOVE)->lParam), CPoint(30, 40));
}

TEST_F(InputTest, StandardCursorsAndAStaticsCursorImage) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR hand = AfxGetApp()->LoadStandardCursor(IDC_HAND);
  ASSERT_NE(arrow, nullptr);
  // Loading a standard cursor again must give the same handle, which lets callers compare handles;
  // an unknown id gives null.
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
  EXPECT_NE(hand, arrow);
  EXPECT_EQ(winplat::test::StandardCursorId(hand), 32649);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(4711)), nullptr);
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(hand), arrow);
  EXPECT_EQ(GetCursor(), hand);

  RecordingWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
  CStatic picture;
  ASSERT_TRUE(picture.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 50, 50), &top, 7));
  // This sets the static's own image, not the mouse cursor. Like the global call it returns the
  // previous value, which is null the first time.
  EXPECT_EQ(picture.SetCursor(arrow), nullptr);
  EXPECT_EQ(picture.SetCursor(hand), arrow);
  EXPECT_EQ(picture.GetCursor(), hand);
}

TEST_F(InputTest, TheWheelGoesToTheWindowUnderTheCursorInScreenCoordinates) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(100, 100, 200, 200)));
  winplat::test::MouseWheel(CPoint(150, 160), -WHEEL_DELTA);
  winplat::test::PumpMessages();
  ASSERT_EQ(wnd.log.Count(WM_MOUSEWHEEL), 1);
  const wintest::Seen* s = wnd.log.Last(WM_MOUSEWHEEL);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(s->wParam), -WHEEL_DELTA);
  // Other mouse messages carry client coordinates, which would be (50, 60) here; the wheel keeps
  // the screen point.
  EXPECT_EQ(CPoint(s->lParam), CPoint(150, 160));
}

TEST_F(InputTest, LeavingATrackedWindowSendsMouseLeave) {
  RecordingWnd a, b;
  ASSERT_TRUE(a.CreateTop(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(b.CreateTop(CRect(100, 0, 200, 100)));
  // The mouse must already be over `a` when tracking starts. The move to (60, 50) stays inside and
  // must not end it; the move into `b` does, with a single WM_MOUSELEAVE.
  winplat::test::MouseMove(CPoint(50, 50));
  TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, a.m_hWnd, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  winplat::test::MouseMove(CPoint(60, 50));
  winplat::test::MouseMove(CPoint(150, 50));
  winplat::test::PumpMessages();
  EXPECT_EQ(a.log.Count(WM_MOUSELEAVE), 1);
}

}  // namespace
