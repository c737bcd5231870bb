// The middle layer: the letterbox rule, the picture it places in its dialog, and the relays of
// keys and player notifications to the video window's sink.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/shareddata/TestHooks.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/video/OverlayTestSupport.h"
#include "video/IVideoWindoMsg.h"
#include "video/VideoWindowMid.h"

namespace {

// One call to the sink, compared as a whole, so that a wrong window index or parameter fails as
// surely as a wrong message.
struct Relay {
  int msg;
  int window;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Relay& o) const {
    return msg == o.msg && window == o.window && wParam == o.wParam && lParam == o.lParam;
  }
};

// Lets gtest print the four values when a comparison fails. It must stay in the namespace of Relay
// to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Relay& r) {
  return out << "(" << r.msg << ", " << r.window << ", " << r.wParam << ", " << r.lParam << ")";
}

class RecordingSink : public IVideoWindoMsg {
 public:
  void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) override {
    relays.push_back({msg, window, wParam, lParam});
  }
  std::vector<Relay> relays;
};

// Rectangle and window index of one call stand at the same position in the two vectors.
// SetShownOnPage calls are not recorded.
class RecordingZoomSink : public IVideoBixEx {
 public:
  int SetScalePara(int left, int top, int right, int bottom, int window) override {
    rects.push_back(CRect(left, top, right, bottom));
    windows.push_back(window);
    return 1;
  }
  int SetShownOnPage(int, int) override { return 0; }
  std::vector<CRect> rects;
  std::vector<int> windows;
};

// Gives the position of wnd in the client coordinates of parent, going through screen coordinates,
// so it works whatever the real parent of wnd is.
CRect ClientRectIn(CWnd& wnd, CWnd& parent) {
  CRect r;
  wnd.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  return r;
}

// Counts occurrences in the whole trace collected so far, so repeated calls give running totals
// and not the lines added since the last call.
int TraceCount(const std::string& line) {
  std::string all = nuvdata::test::TraceOutput();
  int count = 0;
  for (size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++count;
  return count;
}

// ---- the letterbox rule, on a middle layer without windows

struct RatioCase {
  const char* name;
  CSize own;     // SetVideoRatio
  CSize stream;  // SetVideoRatioDefault; (-1, -1): never reported
  CRect area;
  CRect expected;
};

class LetterboxRule : public OverlayFixture {};

// An own pair of (-1, -1) follows the stream's ratio, or a square while none is known. Any other
// own pair with a zero or negative part fills the area.
TEST_F(LetterboxRule, GivesTheLargestCentredRectangleOfTheRatio) {
  const CRect wide(0, 0, 400, 300);
  const CRect tall(0, 0, 300, 400);
  // Divisions truncate. For 16:9 in 400 by 300 the height is 400 * 9 / 16 = 225, the top is (300 -
  // 225) / 2 = 37 and the bottom 37 + 225 = 262. When the width would be too large the height
  // decides: in 800 by 300 the width is 300 * 16 / 9 = 533, the left (800 - 533) / 2 = 133 and the
  // right 666.
  const RatioCase cases[] = {
      {"16:9 wide, by width", {16, 9}, {-1, -1}, wide, {0, 37, 400, 262}},
      {"4:3 matches exactly", {4, 3}, {-1, -1}, wide, wide},
      {"16:9 very wide, by height", {16, 9}, {-1, -1}, {0, 0, 800, 300}, {133, 0, 666, 300}},
      {"4:3 very wide, by height", {4, 3}, {-1, -1}, {0, 0, 800, 300}, {200, 0, 600, 300}},
      {"16:9 tall", {16, 9}, {-1, -1}, tall, {0, 116, 300, 284}},
      {"4:3 tall", {4, 3}, {-1, -1}, tall, {0, 87, 300, 312}},
      {"an offset area", {16, 9}, {-1, -1}, {10, 20, 410, 320}, {10, 57, 410, 282}},
      {"the start pair is square", {1, 1}, {-1, -1}, wide, {50, 0, 350, 300}},
      {"0:0 fills", {0, 0}, {704, 576}, wide, wide},
      {"a zero height fills", {16, 0}, {-1, -1}, wide, wide},
      {"a zero width fills", {0, 9}, {-1, -1}, wide, wide},
      {"stream ratio not reported yet: square", {-1, -1}, {-1, -1}, wide, {50, 0, 350, 300}},
      {"stream ratio reported", {-1, -1}, {704, 576}, wide, {17, 0, 383, 300}},
      {"the own pair wins over the stream's", {16, 9}, {704, 576}, wide, {0, 37, 400, 262}},
      {"a reported zero width counts as not reported", {-1, -1}, {0, 576}, wide, {50, 0, 350, 300}},
      {"a reported zero height too", {-1, -1}, {704, 0}, wide, {50, 0, 350, 300}},
      {"a reported negative part too", {-1, -1}, {-704, 576}, wide, {50, 0, 350, 300}},
      {"a negative own ratio fills", {-4, 3}, {-1, -1}, wide, wide},
      {"an empty area stays", {16, 9}, {-1, -1}, {5, 5, 5, 5}, {5, 5, 5, 5}},
      {"an inverted area stays", {16, 9}, {-1, -1}, {10, 10, 0, 0}, {10, 10, 0, 0}},
  };
  for (const RatioCase& c : cases) {
    // Each row gets a new object, because a stream ratio stored by one row would otherwise spoil
    // the later rows that expect none to be reported.
    Owned<CVideoWindowMid> mid = MakeObject<CVideoWindowMid>("VideoWindowMid");
    ASSERT_TRUE(mid);
    mid->SetVideoRatio(c.own.cx, c.own.cy, 1);
    // Only the pair (-1, -1) skips the call. Half-valid pairs such as (0, 576) are passed on,
    // since the rows for them test how they are treated.
    if (c.stream.cx != -1 || c.stream.cy != -1) mid->SetVideoRatioDefault(c.stream.cx, c.stream.cy);
    EXPECT_EQ(mid->GetVideoRect(c.area), c.expected) << c.name;
  }
}

TEST_F(LetterboxRule, ExtremeRatiosStayInsideTheArea) {
  // These provoke overflow: 400 * INT_MAX does not fit in 32 bits, nor does the width of the area
  // from INT_MIN to INT_MAX.
  const CSize ratios[] = {{1, INT_MAX}, {INT_MAX, 1}, {INT_MAX, INT_MAX}, {INT_MIN, 1}, {1, -5}};
  const CRect areas[] = {
      {0, 0, 400, 300}, {0, 0, 300, 400}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1, 1}};
  Owned<CVideoWindowMid> mid = MakeObject<CVideoWindowMid>("VideoWindowMid");
  ASSERT_TRUE(mid);
  for (const CSize& ratio : ratios) {
    for (const CRect& area : areas) {
      mid->SetVideoRatio(ratio.cx, ratio.cy, 0);
      CRect r = mid->GetVideoRect(area);
      // Checks bounds and order instead of exact values. An empty result is allowed: 1:INT_MAX in
      // 400 by 300 truncates to a width of 0.
      EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right &&
                  r.bottom <= area.bottom && r.left <= r.right && r.top <= r.bottom)
          << ratio.cx << ":" << ratio.cy;
    }
  }
}

// ---- a middle layer built from a resource file under the host window

class MiddleLayer : public OverlayFixture {
 protected:
  void SetUp() override {
    OverlayFixture::SetUp();
    root_ = Load("MidHost.xaml");
    ASSERT_TRUE(root_);
    // Borrowed from the tree that root_ owns, so it must not be used after root_ is reset.
    mid_ = dynamic_cast<CVideoWindowMid*>(root_->FindElement("QxVideoWindowMid"));
    ASSERT_NE(mid_, nullptr);
    root_->Arrange(CRect(0, 0, kHostWidth, kHostHeight));
    Pump();
  }
  void TearDown() override {
    // The tree goes before the base fixture tears down, and also before sink_, whose address the
    // middle layer may still hold.
    root_.reset();
    OverlayFixture::TearDown();
  }

  CRect PictureRect() { return ClientRectIn(mid_->GetPicture(), *mid_); }
  // Posts the key instead of sending it, so that it travels through the message queue and Pump as
  // typed keys do. A sent message would go straight to the window procedure.
  void PostKey(HWND target, UINT vk) {
    ::PostMessage(target, WM_KEYDOWN, vk, 1);
    Pump();
  }

  Owned<IThemeElement> root_;
  CVideoWindowMid* mid_ = nullptr;
  RecordingSink sink_;
};

TEST_F(MiddleLayer, CreateElementBuildsADisabledDialogWithThePictureAsHost) {
  ASSERT_TRUE(mid_->GetSafeHwnd());
  EXPECT_EQ(::GetParent(mid_->GetSafeHwnd()), host_.GetSafeHwnd());
  EXPECT_EQ(::GetWindowLong(mid_->GetSafeHwnd(), GWL_STYLE) & (WS_CHILD | WS_VISIBLE),
            LONG(WS_CHILD | WS_VISIBLE));
  EXPECT_FALSE(mid_->IsWindowEnabled()) << "mouse input goes through to the theme window";
  CString text;
  mid_->GetWindowText(text);
  EXPECT_EQ(text, "CVideoWindowMid");
  EXPECT_EQ(ClientRectIn(*mid_, host_), CRect(0, 0, 400, 300)) << "placed by the layout";

  CVideoWindowWnd& picture = mid_->GetPicture();
  ASSERT_TRUE(picture.GetSafeHwnd());
  EXPECT_EQ(::GetParent(picture.GetSafeHwnd()), mid_->GetSafeHwnd());
  EXPECT_EQ(picture.GetDlgCtrlID(), 10001);
  EXPECT_EQ(picture.GetStyle() & 0x50000100u, 0x50000100u);
  // Until an outside window is set, the middle layer's own picture is the host.
  EXPECT_EQ(mid_->GetHostWnd(), &picture);
  EXPECT_EQ(mid_->GetWnd(), static_cast<CWnd*>(mid_));
  EXPECT_EQ(mid_->GetVideoWindowMid(), static_cast<IVideoWindowMid*>(mid_));
  EXPECT_EQ(mid_->GetThemeElement(), static_cast<IThemeElement*>(mid_));
  EXPECT_TRUE(mid_->GetStateFlag3());
  EXPECT_EQ(PictureRect(), CRect(50, 0, 350, 300)) << "the start pair (1, 1) is a square";
}

TEST_F(MiddleLayer, WithoutAParentWindowCreateElementFailsAndMakesNothing) {
  Owned<CVideoWindowMid> lone = MakeObject<CVideoWindowMid>("VideoWindowMid");
  ASSERT_TRUE(lone);
  EXPECT_EQ(lone->CreateElement(nullptr), -1);
  EXPECT_EQ(lone->GetSafeHwnd(), nullptr);
  EXPECT_EQ(lone->GetPicture().GetSafeHwnd(), nullptr);
  // GetPicture returns a reference even now, but GetHostWnd answers null instead of a picture that
  // has no window.
  EXPECT_EQ(lone->GetHostWnd(), nullptr);
  lone->Arrange(CRect(0, 0, 100, 100));  // nothing to move
  lone->Invalidate();
}

TEST_F(MiddleLayer, TheRatioTakesEffectAtOnce) {
  // No Arrange or Pump follows, so the picture must have moved by the time the call returns.
  mid_->SetVideoRatio(16, 9, 0);
  EXPECT_EQ(PictureRect(), CRect(0, 37, 400, 262));
  mid_->SetVideoRatio(0, 0, 0);
  EXPECT_EQ(PictureRect(), CRect(0, 0, 400, 300));
  // The pair 0:0 set above is still in force, so the picture fills the narrower area too.
  root_->Arrange(CRect(0, 0, 200, 300));
  EXPECT_EQ(PictureRect(), CRect(0, 0, 200, 300)) << "arranged again, in the new size";
}

TEST_F(MiddleLayer, TheStreamRatioIsStoredAndTracedOnceAndMovesOnlyAStreamRatioPicture) {
  // The index 3 given here is the one that appears in the trace text below.
  mid_->Init(&sink_, 3, nullptr);
  mid_->SetVideoRatio(-1, -1, 1);
  EXPECT_EQ(PictureRect(), CRect(50, 0, 350, 300)) << "not reported yet: a square";

  const std::string traced = "\nWQ_Video: window 3 SetVideoRatioDefault( 704 , 576 )";
  mid_->SetVideoRatioDefault(704, 576);
  EXPECT_EQ(PictureRect(), CRect(17, 0, 383, 300));
  EXPECT_EQ(TraceCount(traced), 1);
  mid_->SetVideoRatioDefault(704, 576);
  EXPECT_EQ(TraceCount(traced), 1) << "the same size is neither stored again nor traced";

  mid_->SetVideoRatio(16, 9, 1);
  // 640 by 480 is 4:3 and would fill the whole 400 by 300 area. The unchanged rectangle therefore
  // proves that the new stream ratio is stored and traced but not applied.
  mid_->SetVideoRatioDefault(640, 480);
  EXPECT_EQ(mid_->GetVideoRatioDefault(), CSize(640, 480));
  EXPECT_EQ(TraceCount("\nWQ_Video: window 3 SetVideoRatioDefault( 640 , 480 )"), 1);
  EXPECT_EQ(PictureRect(), CRect(0, 37, 400, 262)) << "the own pair keeps the picture";
}

TEST_F(MiddleLayer, AnOutsideHostIsLetterboxedAndThePictureHidden) {
  CStatic outside;
  ASSERT_TRUE(outside.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host_, 77));
  // The static was created under host_; becoming the video host moves it under the dialog, so its
  // rectangle is checked against mid_ below.
  mid_->SetHostWnd(&outside);
  EXPECT_EQ(mid_->GetHostWnd(), &outside);
  EXPECT_EQ(::GetParent(outside.GetSafeHwnd()), mid_->GetSafeHwnd());
  EXPECT_FALSE(mid_->GetPicture().IsWindowVisible());

  mid_->SetVideoRatio(16, 9, 1);
  EXPECT_EQ(ClientRectIn(outside, *mid_), CRect(0, 37, 400, 262));

  RecordingZoomSink zoom;
  mid_->Init(&sink_, 6, &outside);
  mid_->SetScaleSink(&zoom);
  mid_->ResetZoom();
  ASSERT_EQ(zoom.rects.size(), 1u) << "the zoom calls still reach the own picture";
  EXPECT_EQ(zoom.rects[0], CRect(0, 0, 100, 100));
  EXPECT_EQ(zoom.windows[0], 6) << "Init gave the picture the window index";

  // Null brings the own picture back as host but does not show it again; code that needs it
  // visible has to show it itself.
  mid_->SetHostWnd(nullptr);
  EXPECT_EQ(mid_->GetHostWnd(), &mid_->GetPicture());
  EXPECT_FALSE(mid_->GetPicture().IsWindowVisible()) << "its visibility is left as it is";
  // zoom is a local object, so its pointer is withdrawn before the test returns.
  mid_->SetScaleSink(nullptr);
  outside.DestroyWindow();
}

TEST_F(MiddleLayer, HandingBackTheOwnPictureDoesNotHideIt) {
  // Passing the own picture must not count as an outside host; otherwise the window that shows the
  // video would be hidden.
  mid_->SetHostWnd(&mid_->GetPicture());
  EXPECT_EQ(mid_->GetHostWnd(), &mid_->GetPicture());
  EXPECT_TRUE(mid_->GetPicture().IsWindowVisible());
}

TEST_F(MiddleLayer, KeysReachTheSinkAndNeverCloseTheDialog) {
  struct KeyCase {
    const char* name;
    UINT vk;
    Relay expected;
  };
  // Enter arrives as all zeros, while other keys arrive as 1025 with the key code in wParam. The
  // window field stays 0 although Init sets index 4, unlike the player notifications further down.
  const KeyCase cases[] = {
      {"Enter", VK_RETURN, {0, 0, 0, 0}},
      {"Esc", VK_ESCAPE, {1025, 0, VK_ESCAPE, 0}},
      {"another key", 'A', {1025, 0, 'A', 0}},
  };
  mid_->Init(&sink_, 4, nullptr);
  for (const KeyCase& c : cases) {
    // The key may land on the dialog or on the picture inside it. Either way exactly one relay
    // must come out, neither lost nor doubled.
    for (HWND target : {mid_->GetSafeHwnd(), mid_->GetPicture().GetSafeHwnd()}) {
      sink_.relays.clear();
      PostKey(target, c.vk);
      ASSERT_EQ(sink_.relays.size(), 1u) << c.name;
      EXPECT_EQ(sink_.relays[0], c.expected) << c.name;
      EXPECT_TRUE(::IsWindow(mid_->GetSafeHwnd())) << c.name;
      EXPECT_TRUE(mid_->IsWindowVisible()) << c.name << " closed the dialog";
    }
  }
  EXPECT_EQ(mid_->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1), 1) << "Esc is swallowed";
}

TEST_F(MiddleLayer, WithoutASinkNothingIsRelayed) {
  for (UINT vk : {UINT(VK_RETURN), UINT(VK_ESCAPE), UINT('A')}) {
    PostKey(mid_->GetSafeHwnd(), vk);
    EXPECT_TRUE(mid_->IsWindowVisible());
  }
  mid_->SendMessage(VWM_PLAYER_NOTIFY, 5, 6);
  mid_->Init(&sink_, 2, nullptr);
  // A second Init replaces the sink, and null switches the relays off again. As sink_ was
  // registered for a moment, its empty list shows that the old pointer is no longer used.
  mid_->Init(nullptr, 2, nullptr);
  PostKey(mid_->GetSafeHwnd(), 'A');
  mid_->SendMessage(VWM_PLAYER_NOTIFY, 5, 6);
  EXPECT_TRUE(sink_.relays.empty());
}

TEST_F(MiddleLayer, PlayerNotificationsReachTheSinkWithTheWindowIndex) {
  mid_->Init(&sink_, 9, nullptr);
  // The sent message is handled within the call and the posted one only in Pump, which fixes the
  // order of the two relays. Both parameters pass through unchanged, with the index 9 added.
  mid_->SendMessage(VWM_PLAYER_NOTIFY, 5, 6);
  ::PostMessage(mid_->GetSafeHwnd(), VWM_PLAYER_NOTIFY, 7, 8);
  Pump();
  ASSERT_EQ(sink_.relays.size(), 2u);
  EXPECT_EQ(sink_.relays[0], (Relay{1034, 9, 5, 6}));
  EXPECT_EQ(sink_.relays[1], (Relay{1034, 9, 7, 8}));
}

TEST_F(MiddleLayer, TheBarsArePaintedInTheBackgroundColourAtTheNextRepaint) {
  // At 16:9 the picture covers y from 37 to 262. The probes at 10 and 290 therefore hit the bars
  // above and below, and the one at 150 hits the picture.
  mid_->SetVideoRatio(16, 9, 1);
  Pump();
  EXPECT_EQ(winplat::test::WindowPixel(mid_->GetSafeHwnd(), 200, 10), 0x000000u) << "black";

  // Only stores the colour; the caller has to call Invalidate for the bars to change on screen.
  mid_->SetBkColor(RGB(0x10, 0x20, 0x30));
  EXPECT_FALSE(winplat::test::HasUpdate(mid_->GetSafeHwnd())) << "nothing is repainted at once";
  mid_->Invalidate();
  Pump();
  EXPECT_EQ(winplat::test::WindowPixel(mid_->GetSafeHwnd(), 200, 10), 0x102030u);
  EXPECT_EQ(winplat::test::WindowPixel(mid_->GetSafeHwnd(), 200, 290), 0x102030u);
  EXPECT_EQ(winplat::test::WindowPixel(mid_->GetSafeHwnd(), 200, 150), 0x000000u)
      << "the picture fills its own rectangle";
}

}  // namespace
