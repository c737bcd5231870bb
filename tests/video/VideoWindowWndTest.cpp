// The picture window's electronic zoom, driven by injected mouse input on the manual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shareddata/TestHooks.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/WindowTestHooks.h"
#include "video/VideoWindowWnd.h"

namespace {

using winplat::test::MouseButton;

// One call as the sink got it. The four edges are folded into a CRect, so a test can compare a
// whole zoom in one EXPECT_EQ; the edges are percentages of the picture, not pixels.
struct ZoomCall {
  CRect rect;
  int window;
};

// Stands in for the receiver of the picture's zoom. Calls are appended in the order they arrive,
// which LastZoom relies on when it takes the last entry as the current view.
class RecordingZoomSink : public IVideoBixEx {
 public:
  int SetScalePara(int left, int top, int right, int bottom, int window) override {
    calls.push_back({CRect(left, top, right, bottom), window});
    return 1;
  }
  int SetShownOnPage(int, int) override { return 0; }
  std::vector<ZoomCall> calls;
};

struct MouseMsg {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The picture's parent: records the mouse messages the picture passes on.
class RecordingParent : public CWnd {
 public:
  std::vector<MouseMsg> mouse;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The range includes both ends, so moves, presses and double clicks count, while messages such
    // as an enable or a capture change are left out. What is recorded still goes on to CWnd, so
    // the parent behaves as an ordinary window.
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
      mouse.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A 200 x 100 picture at screen (100, 100) inside a parent at (100, 100).
class PictureZoomTest : public ::testing::Test {
 protected:
  // The parent has no border and the picture sits at its origin, so this is also the screen
  // position of the picture's client corner. Being other than zero, it exposes a mix-up of screen
  // and client coordinates.
  static constexpr int kLeft = 100;
  static constexpr int kTop = 100;

  void SetUp() override {
    winplat::Clock::UseManual(true);
    nuvdata::test::ClearTrace();
    // A failed ASSERT here returns from SetUp, and gtest then skips the test body, so the tests
    // can count on both windows existing.
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "parent",
                                 WS_POPUP | WS_VISIBLE, kLeft, kTop, 400, 300, nullptr, nullptr));
    // SS_NOTIFY is needed: a static control without it lets mouse input fall through to its
    // parent, and the injected drags would not reach the picture.
    ASSERT_TRUE(picture_.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 200, 100),
                                &parent_, 10001));
    picture_.SetWindowIndex(7);
    // The picture is handed the address of sink_, which is declared after it and so destroyed
    // before it. TearDown destroys the windows while the sink still exists.
    picture_.SetScaleSink(&sink_);
    winplat::test::PumpMessages();
  }

  // Child first, then parent, then the shared window system. One test calls TearDown and SetUp in
  // a loop, so the pair must stay repeatable on the same objects.
  void TearDown() override {
    picture_.DestroyWindow();
    parent_.DestroyWindow();
    winplat::test::ResetWindowSystem();
  }

  // Turns a point in the picture into the screen point that injected mouse input takes: At(20, 10)
  // is (120, 110).
  static POINT At(int x, int y) { return POINT{kLeft + x, kTop + y}; }
  static void Pump() { winplat::test::PumpMessages(); }

  void EnterZoomMode() {
    picture_.SendMessage(WM_VIDEO_ZOOM, 1, 0);
    Pump();
  }
  // Pumps after each step, so press, move and release are handled one at a time. With equal points
  // it amounts to a click that includes a move to the same place.
  void Drag(POINT from, POINT to) {
    winplat::test::MouseDown(MouseButton::Left, from);
    Pump();
    winplat::test::MouseMove(to);
    Pump();
    winplat::test::MouseUp(MouseButton::Left, to);
    Pump();
  }
  // Takes the wanted area in client pixels. On the 200 x 100 picture a pixel is half a percent
  // across and one percent down, so (20, 10, 120, 60) becomes (10, 10, 60, 60). The picture is
  // left zoomed and still in zoom mode, ready for a pan.
  void ZoomTo(CRect client) {
    EnterZoomMode();
    Drag(At(client.left, client.top), At(client.right, client.bottom));
  }
  // An unclipped cursor reports the whole screen as its clip rectangle, so the simulated screen
  // size stands here as 1920 x 1080.
  bool CursorFree() const {
    RECT clip;
    GetClipCursor(&clip);
    return CRect(clip) == CRect(0, 0, 1920, 1080);
  }
  // With no calls it answers a rectangle that no expectation here uses, so a comparison fails
  // cleanly instead of reading the back of an empty vector.
  CRect LastZoom() const {
    return sink_.calls.empty() ? CRect(-1, -1, -1, -1) : sink_.calls.back().rect;
  }

  RecordingParent parent_;
  CVideoWindowWnd picture_;
  RecordingZoomSink sink_;
};

TEST_F(PictureZoomTest, ZoomMessageEntersZoomModeOnlyWithWParamOne) {
  // Disabled beforehand, so that the check below shows zoom mode enabling the parent rather than
  // finding it enabled already.
  parent_.EnableWindow(FALSE);
  picture_.SendMessage(WM_VIDEO_ZOOM, 0, 0);
  EXPECT_FALSE(picture_.IsZoomMode());

  picture_.SendMessage(WM_VIDEO_ZOOM, 1, 0);
  EXPECT_TRUE(picture_.IsZoomMode());
  EXPECT_TRUE(parent_.IsWindowEnabled());
  POINT cursor;
  GetCursorPos(&cursor);
  // Entering the mode also moves the cursor to the picture's top left corner.
  EXPECT_EQ(CPoint(cursor), CPoint(kLeft, kTop));

  picture_.SendMessage(WM_VIDEO_ZOOM, 0, 0);
  EXPECT_TRUE(picture_.IsZoomMode()) << "wParam 0 leaves the window in its mode";
}

TEST_F(PictureZoomTest, OutsideZoomModeMouseMessagesReachTheParentOnceUnchanged) {
  const UINT messages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                           WM_RBUTTONDOWN};
  for (UINT message : messages) {
    parent_.mouse.clear();
    // Sent straight to the picture instead of injected, so wParam and lParam are exactly known.
    // The picture lies at the parent's origin, so the same lParam names the same point in both
    // windows.
    picture_.SendMessage(message, MK_SHIFT, MAKELPARAM(12, 34));
    ASSERT_EQ(parent_.mouse.size(), 1u) << message;
    EXPECT_EQ(parent_.mouse[0].message, message);
    EXPECT_EQ(parent_.mouse[0].wParam, static_cast<WPARAM>(MK_SHIFT));
    EXPECT_EQ(parent_.mouse[0].lParam, MAKELPARAM(12, 34));
  }
  EXPECT_TRUE(sink_.calls.empty());
}

TEST_F(PictureZoomTest, InZoomModeMouseMessagesStayWithThePicture) {
  EnterZoomMode();
  // Cleared after the mode is entered, so that only the two messages sent below are judged.
  parent_.mouse.clear();
  picture_.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  picture_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(parent_.mouse.empty());
}

TEST_F(PictureZoomTest, DragSelectsThePercentRectangleForTheSink) {
  EnterZoomMode();
  // Done step by step rather than with Drag, because capture, cursor clip and selection have to be
  // looked at while the button is down.
  winplat::test::MouseDown(MouseButton::Left, At(20, 10));
  Pump();
  EXPECT_EQ(::GetCapture(), picture_.GetSafeHwnd());
  RECT clip;
  GetClipCursor(&clip);
  // The cursor is confined to the picture in screen coordinates, so a drag cannot select beyond
  // its edges.
  EXPECT_EQ(CRect(clip), CRect(kLeft, kTop, kLeft + 200, kTop + 100));
  winplat::test::MouseMove(At(120, 60));
  Pump();
  EXPECT_EQ(picture_.GetSelection(), CRect(20, 10, 120, 60));
  winplat::test::MouseUp(MouseButton::Left, At(120, 60));
  Pump();

  ASSERT_EQ(sink_.calls.size(), 1u);
  // Pixels to percent: 20 and 120 of 200 give 10 and 60, 10 and 60 of 100 stay 10 and 60. The
  // selection itself remains in pixels until the release.
  EXPECT_EQ(sink_.calls[0].rect, CRect(10, 10, 60, 60));
  EXPECT_EQ(sink_.calls[0].window, 7);
  EXPECT_TRUE(picture_.IsZoomed());
  EXPECT_EQ(picture_.GetZoomRect(), CRect(10, 10, 60, 60));
  EXPECT_EQ(picture_.GetSelection(), CRect(0, 0, 0, 0));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(CursorFree());
}

TEST_F(PictureZoomTest, OnFirstEntryAClickOrABackwardDragAppliesNothing) {
  struct Case {
    const char* name;
    POINT from;
    POINT to;
  };
  const Case cases[] = {{"click", At(50, 50), At(50, 50)},
                        {"up and left", At(120, 60), At(20, 10)}};
  for (const Case& c : cases) {
    // The windows are made anew for each case, but the C++ objects are the same, so sink_.calls
    // must stay empty across both cases. The last SetUp is matched by the TearDown that gtest runs
    // itself.
    PictureZoomTest::TearDown();
    PictureZoomTest::SetUp();
    EnterZoomMode();
    Drag(c.from, c.to);
    EXPECT_TRUE(sink_.calls.empty()) << c.name;
    EXPECT_TRUE(picture_.IsZoomMode()) << c.name;
    EXPECT_FALSE(picture_.IsZoomed()) << c.name;
    EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    EXPECT_TRUE(CursorFree()) << c.name;
  }
}

TEST_F(PictureZoomTest, AfterAResetAClickIsRefusedWithTheTraceAndLeavesZoomMode) {
  // A reset before the mode is entered changes how an empty selection is treated: here the click
  // is refused with a trace and ends the mode, while on first entry it does nothing.
  picture_.ResetZoom();
  EnterZoomMode();
  // ResetZoom reports the whole picture to the sink as well, so without this the rectangle
  // expected below could come from the reset rather than from the click.
  sink_.calls.clear();
  nuvdata::test::ClearTrace();
  winplat::test::Click(MouseButton::Left, At(50, 50));
  Pump();
  EXPECT_NE(nuvdata::test::TraceOutput().find("\nWQ_Video: rect = "), std::string::npos);
  EXPECT_NE(nuvdata::test::TraceOutput().find(" 非法 "), std::string::npos);
  EXPECT_EQ(LastZoom(), CRect(0, 0, 100, 100));
  EXPECT_FALSE(picture_.IsZoomMode());
}

TEST_F(PictureZoomTest, AfterAResetABackwardDragIsNormalisedAndZooms) {
  picture_.ResetZoom();
  EnterZoomMode();
  Drag(At(120, 60), At(20, 10));
  // The corners are swapped into (20, 10, 120, 60) before they are converted, which gives the same
  // zoom as the forward drag.
  EXPECT_EQ(LastZoom(), CRect(10, 10, 60, 60));
  EXPECT_TRUE(picture_.IsZoomed());
}

TEST_F(PictureZoomTest, PanMovesTheViewAgainstTheDragFromTheCommittedRectangle) {
  ZoomTo(CRect(20, 10, 120, 60));  // (10, 10, 60, 60): 0.25 % per pixel across, 0.5 down
  sink_.calls.clear();
  winplat::test::MouseDown(MouseButton::Left, At(100, 50));
  Pump();
  winplat::test::MouseMove(At(80, 50));
  Pump();
  // The view moves against the mouse: 20 pixels to the left at 0.25 % each add 5 to left and
  // right.
  EXPECT_EQ(LastZoom(), CRect(15, 10, 65, 60));
  winplat::test::MouseMove(At(60, 30));
  Pump();
  // From the start of the drag it is 40 pixels left and 20 up, so 10 is added on both axes to the
  // committed (10, 10, 60, 60). Adding to the previous live view would give 25 on the left.
  EXPECT_EQ(LastZoom(), CRect(20, 20, 70, 70)) << "each move counts from the drag start";
  EXPECT_EQ(picture_.GetZoomRect(), CRect(10, 10, 60, 60)) << "committed only on release";
  winplat::test::MouseUp(MouseButton::Left, At(60, 30));
  Pump();
  EXPECT_EQ(picture_.GetZoomRect(), CRect(20, 20, 70, 70));
}

TEST_F(PictureZoomTest, PanAgainstAnEdgeKeepsThatAxisWhileTheOtherFollows) {
  ZoomTo(CRect(20, 10, 120, 60));
  winplat::test::MouseDown(MouseButton::Left, At(100, 50));
  Pump();
  winplat::test::MouseMove(At(180, 30));  // dx -20: past the left edge; dy +10
  Pump();
  // 80 pixels to the right would put the left edge at 10 - 20 = -10. The axis then keeps its 10 to
  // 60 instead of sliding up to 0, while the vertical axis takes its +10.
  EXPECT_EQ(LastZoom(), CRect(10, 20, 60, 70));
  winplat::test::MouseUp(MouseButton::Left, At(180, 30));
  Pump();
}

TEST_F(PictureZoomTest, DoubleClickWhileZoomedGoesBackToTheWholePicture) {
  ZoomTo(CRect(20, 10, 120, 60));
  winplat::test::DoubleClick(MouseButton::Left, At(50, 50));
  Pump();
  EXPECT_EQ(LastZoom(), CRect(0, 0, 100, 100));
  EXPECT_EQ(sink_.calls.back().window, 7);
  EXPECT_FALSE(picture_.IsZoomMode());
  EXPECT_FALSE(picture_.IsZoomed());
  EXPECT_FALSE(parent_.IsWindowEnabled());
}

TEST_F(PictureZoomTest, DoubleClickWhileNotZoomedChangesNothing) {
  EnterZoomMode();
  winplat::test::DoubleClick(MouseButton::Left, At(50, 50));
  Pump();
  EXPECT_TRUE(sink_.calls.empty());
  EXPECT_TRUE(picture_.IsZoomMode());
}

TEST_F(PictureZoomTest, ResetZoomLeavesZoomModeWithTheArrowAndADisabledParent) {
  ZoomTo(CRect(20, 10, 120, 60));
  picture_.ResetZoom();
  EXPECT_EQ(LastZoom(), CRect(0, 0, 100, 100));
  // The live rectangle is kept apart from the committed one during a pan, so a reset has to
  // restore both.
  EXPECT_EQ(picture_.GetLiveZoomRect(), CRect(0, 0, 100, 100));
  EXPECT_FALSE(picture_.IsZoomMode());
  EXPECT_FALSE(picture_.IsZoomed());
  EXPECT_FALSE(parent_.IsWindowEnabled());
  // The cursor is read back as the static control's own image and then mapped to a standard cursor
  // id.
  HCURSOR image = reinterpret_cast<HCURSOR>(picture_.SendMessage(STM_GETIMAGE, IMAGE_CURSOR, 0));
  EXPECT_EQ(winplat::test::StandardCursorId(image), 32512);
}

TEST_F(PictureZoomTest, ResetDuringADragClearsTheSelection) {
  EnterZoomMode();
  winplat::test::MouseDown(MouseButton::Left, At(20, 10));
  Pump();
  winplat::test::MouseMove(At(120, 60));
  Pump();
  // The button is still down here, so the reset itself must end the drag: selection, capture and
  // cursor clip would otherwise outlive the mode.
  picture_.ResetZoom();
  EXPECT_EQ(picture_.GetSelection(), CRect(0, 0, 0, 0));
  EXPECT_FALSE(picture_.IsButtonDown());
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_TRUE(CursorFree());
}

TEST_F(PictureZoomTest, ZeroSizedWindowRefusesAZoomWithTheTraceAndAReset) {
  picture_.MoveWindow(0, 0, 0, 0);
  EnterZoomMode();
  // Called directly, since a window without area cannot be hit by the mouse. Percentages are taken
  // of the client size, which is zero here, so the zoom is refused and the whole picture reported
  // instead.
  picture_.SetScaleRect(0, 0, 10, 10);
  EXPECT_NE(nuvdata::test::TraceOutput().find("\nWQ_Video: rect = "), std::string::npos);
  EXPECT_EQ(LastZoom(), CRect(0, 0, 100, 100));
  EXPECT_FALSE(picture_.IsZoomMode());
  EXPECT_FALSE(picture_.IsZoomed());
}

TEST_F(PictureZoomTest, LostCaptureMidDragFreesTheCursorAndStopsTheFrameTimer) {
  EnterZoomMode();
  winplat::test::MouseDown(MouseButton::Left, At(20, 10));
  Pump();
  ASSERT_EQ(winplat::test::TimerRequestedPeriod(picture_.GetSafeHwnd(), TIMER_ZOOM_FRAME), 10);
  // Changing the capture notifies the losing window during the call, so the checks follow without
  // a pump. The picture must not release the capture in response, because it already belongs to
  // the parent.
  parent_.SetCapture();
  EXPECT_FALSE(picture_.IsButtonDown());
  EXPECT_FALSE(picture_.IsFrameTimerRunning());
  EXPECT_EQ(winplat::test::TimerRequestedPeriod(picture_.GetSafeHwnd(), TIMER_ZOOM_FRAME), -1);
  EXPECT_TRUE(CursorFree());
  EXPECT_EQ(::GetCapture(), parent_.GetSafeHwnd()) << "the new owner keeps the capture";
  ReleaseCapture();
}

TEST_F(PictureZoomTest, FrameTimerOutlinesTheSelectionInRedEveryTick) {
  EnterZoomMode();
  winplat::test::MouseDown(MouseButton::Left, At(20, 10));
  Pump();
  winplat::test::MouseMove(At(120, 60));
  Pump();
  winplat::Surface* surface = winplat::test::WindowSurface(picture_.GetSafeHwnd());
  ASSERT_NE(surface, nullptr);
  // Drops what was painted up to now, so the log holds just what the timer ticks draw.
  surface->ClearDrawLog();

  winplat::Clock::Advance(9);
  Pump();
  EXPECT_TRUE(surface->DrawLog().empty()) << "the first tick comes after 10 ms";
  winplat::Clock::Advance(1);
  Pump();
  std::vector<std::pair<CPoint, CPoint>> lines;
  for (const winplat::test::DrawOp& op : surface->DrawLog()) {
    if (op.name != "LineTo") continue;
    EXPECT_EQ(op.penColor, RGB(255, 0, 0));
    EXPECT_EQ(op.penWidth, 2);
    lines.emplace_back(CPoint(op.from), CPoint(op.to));
  }
  // Clockwise from the top left corner, the last line closing the rectangle. The order counts,
  // since the vectors are compared element by element.
  const std::vector<std::pair<CPoint, CPoint>> outline = {{CPoint(20, 10), CPoint(120, 10)},
                                                          {CPoint(120, 10), CPoint(120, 60)},
                                                          {CPoint(120, 60), CPoint(20, 60)},
                                                          {CPoint(20, 60), CPoint(20, 10)}};
  EXPECT_EQ(lines, outline);
  EXPECT_EQ(winplat::test::TimerRequestedPeriod(picture_.GetSafeHwnd(), TIMER_ZOOM_FRAME), 1)
      << "re-armed at 1 ms after the first tick";

  surface->ClearDrawLog();
  // Win32 lifts timer periods below 10 ms to 10 ms, so this step brings one more tick with its
  // four lines although 1 ms was requested.
  winplat::Clock::Advance(10);
  Pump();
  EXPECT_EQ(surface->DrawLog().size(), 4u) << "drawn again on the next tick";

  winplat::test::MouseUp(MouseButton::Left, At(120, 60));
  Pump();
  EXPECT_EQ(winplat::test::TimerRequestedPeriod(picture_.GetSafeHwnd(), TIMER_ZOOM_FRAME), -1);
}

TEST_F(PictureZoomTest, PaintFillsTheClientAreaWithTheBackgroundColour) {
  picture_.SetBkColor(RGB(10, 20, 30));
  picture_.Invalidate();
  picture_.UpdateWindow();
  // The pixel is read as 0x00RRGGBB, so 10, 20, 30 appear as 0A, 14, 1E; a COLORREF holds the same
  // bytes in reverse order. The second point is the last pixel of the client area.
  EXPECT_EQ(winplat::test::WindowPixel(picture_.GetSafeHwnd(), 5, 5), 0x000A141Eu);
  EXPECT_EQ(winplat::test::WindowPixel(picture_.GetSafeHwnd(), 199, 99), 0x000A141Eu);
}

}  // namespace
