// Painting: order, clipping of children and siblings in the surface, invalidation rules, erasing
// and the device contexts of windows.
#include <cstdio>
#include <filesystem>

#include "platform/win/GdiTestHooks.h"
#include "tests/platform/win/WindowTestSupport.h"

namespace {

using wintest::FillWnd;
using wintest::Log;
using wintest::Px;
using wintest::RecordingWnd;
using PaintTest = wintest::WindowFixture;

// COLORREF keeps red in its low byte, so the tests compare a surface pixel with Px(colour) and not
// with these constants directly.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Coordinates count from the top-left corner of the top-level window, for the pixels of its
// children too: a child at (50, 50) shows its own (10, 10) at At(top, 60, 60).
uint32_t At(CWnd& topLevel, int x, int y) { return winplat::test::WindowPixel(topLevel, x, y); }

HBRUSH NoBrush() { return nullptr; }
// The handle is created on the first call and kept for later ones, because a window class
// registered with it goes on using it after the call that made it. Nothing here deletes it.
HBRUSH SolidBrush() {
  static HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  return b;
}
// Win32 lets a class name a system colour by its index plus one in place of a brush. The added one
// keeps colour index 0 apart from a null brush.
HBRUSH WindowColour() { return reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1); }

TEST_F(PaintTest, ParentsPaintBeforeTheirChildrenAndSiblingsFromTheTopDown) {
  // The four windows write into one log, since only a common log can show the order of messages
  // between windows. Separate logs would give no more than a count for each.
  Log shared;
  FillWnd top(kRed, &shared), upper(kGreen, &shared), lower(kBlue, &shared),
      inner(kYellow, &shared);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200)));
  ASSERT_TRUE(upper.CreateChild(&top, CRect(0, 0, 100, 100)));
  ASSERT_TRUE(lower.CreateChild(&top, CRect(100, 0, 200, 100)));
  ASSERT_TRUE(inner.CreateChild(&upper, CRect(0, 0, 50, 50)));
  // Drops what creation logged. The paints are still outstanding here and arrive in the pump
  // below.
  shared.Clear();
  winplat::test::PumpMessages();
  // The order is depth first: inner belongs to upper and so comes before lower, although lower is
  // a direct child of top and was created earlier.
  EXPECT_EQ(shared.Windows(WM_PAINT), (std::vector<HWND>{top, upper, inner, lower}));
}

TEST_F(PaintTest, AParentWithClipChildrenDoesNotPaintOverThemNorInvalidateThem) {
  FillWnd top(kRed), child(kGreen);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
  ASSERT_TRUE(child.CreateChild(&top, CRect(50, 50, 150, 150)));
  winplat::test::PumpMessages();
  // The child has had its first paint by now, so the count of 0 below speaks only of the parent's
  // invalidation.
  child.log.Clear();
  // The new colour makes a repaint visible: pixels that turn yellow were painted after this point,
  // and pixels that were left alone keep their old colour.
  top.color = kYellow;
  top.Invalidate();
  winplat::test::PumpMessages();
  EXPECT_EQ(child.log.Count(WM_PAINT), 0);
  EXPECT_EQ(At(top, 10, 10), Px(kYellow));
  // (100, 100) lies inside the child's 50 to 150 square. Green there without a new WM_PAINT for
  // the child means that the parent's yellow fill was clipped around it.
  EXPECT_EQ(At(top, 100, 100), Px(kGreen));
}

TEST_F(PaintTest, WithoutClipChildrenTheParentsInvalidationReachesTheChildrenItCovers) {
  FillWnd top(kRed), covered(kGreen), elsewhere(kBlue);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200)));
  ASSERT_TRUE(covered.CreateChild(&top, CRect(50, 50, 100, 100)));
  ASSERT_TRUE(elsewhere.CreateChild(&top, CRect(150, 150, 200, 200)));
  winplat::test::PumpMessages();
  covered.log.Clear();
  elsewhere.log.Clear();
  top.color = kYellow;
  // The rectangle reaches to 120, so it takes in the whole of `covered` (50 to 100) and ends short
  // of `elsewhere`, which starts at 150. One child must repaint and the other must not.
  CRect part(0, 0, 120, 120);
  top.InvalidateRect(&part);
  winplat::test::PumpMessages();
  EXPECT_EQ(covered.log.Count(WM_PAINT), 1);
  EXPECT_EQ(elsewhere.log.Count(WM_PAINT), 0);
  // The parent painted over the child's place first; the child then painted itself again.
  EXPECT_EQ(At(top, 60, 60), Px(kGreen));
  EXPECT_EQ(At(top, 10, 10), Px(kYellow));
  // (160, 160) was outside the invalid part, so neither the parent's new colour nor a repaint
  // reached it.
  EXPECT_EQ(At(top, 160, 160), Px(kBlue));
}

struct SiblingCase {
  const char* name;
  // Given to both siblings, so the two cases differ in WS_CLIPSIBLINGS alone.
  DWORD style;
  // The colour expected at (100, 100), a point that both siblings cover.
  COLORREF overlap;
};
// Cases print as their names in test listings.
void PrintTo(const SiblingCase& c, std::ostream* os) { *os << c.name; }

class OverlappingSiblings : public PaintTest, public ::testing::WithParamInterface<SiblingCase> {};

TEST_P(OverlappingSiblings, ClipSiblingsDecidesWhoseColourStays) {
  FillWnd top(kRed), upper(kGreen), lower(kBlue);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
  // The sibling created first stands higher. In the top window's coordinates the two squares run
  // from 20 to 120 and from 60 to 160, so they share 60 to 120.
  ASSERT_TRUE(upper.CreateChild(&top, CRect(20, 20, 120, 120), GetParam().style));
  ASSERT_TRUE(lower.CreateChild(&top, CRect(60, 60, 160, 160), GetParam().style));
  winplat::test::PumpMessages();
  // One probe for each area: (30, 30) is in the upper sibling only, (140, 140) in the lower only,
  // (100, 100) in both and (10, 10) in neither. Only the shared one depends on the style.
  EXPECT_EQ(At(top, 30, 30), Px(kGreen));
  EXPECT_EQ(At(top, 140, 140), Px(kBlue));
  EXPECT_EQ(At(top, 100, 100), Px(GetParam().overlap));
  EXPECT_EQ(At(top, 10, 10), Px(kRed));
}

// The lambda makes the case name part of the test's name, so names must be unique and consist of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlappingSiblings,
    ::testing::Values(SiblingCase{"ClippedStaysTheUpper", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                                  kGreen},
                      // The lower sibling paints after the upper one and over it.
                      SiblingCase{"UnclippedPaintsOver", WS_CHILD | WS_VISIBLE, kBlue}),
    [](const ::testing::TestParamInfo<SiblingCase>& info) { return std::string(info.param.name); });

TEST_F(PaintTest, AChildIsClippedToItsParentsClientArea) {
  FillWnd top(kRed), parent(kGreen), child(kBlue);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200)));
  ASSERT_TRUE(parent.CreateChild(&top, CRect(0, 0, 100, 100)));
  // The child runs from 50 to 150 in the top window's coordinates, but its parent ends at 100. At
  // (125, 125) the child's own rectangle would allow blue, and only the cut at its parent leaves
  // the red of the top window.
  ASSERT_TRUE(child.CreateChild(&parent, CRect(50, 50, 150, 150)));
  winplat::test::PumpMessages();
  EXPECT_EQ(At(top, 75, 75), Px(kBlue));
  EXPECT_EQ(At(top, 125, 125), Px(kRed));
}

TEST_F(PaintTest, MovingAChildRepaintsWhatItUncoveredAndWhereItWent) {
  FillWnd top(kRed), child(kGreen);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 200), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 50, 50)));
  winplat::test::PumpMessages();
  // Leaves only the paint caused by the move to be counted.
  top.log.Clear();
  child.MoveWindow(100, 100, 50, 50);
  winplat::test::PumpMessages();
  // The top window clips its children, so it is asked to paint because the child's old place, 0 to
  // 50, came into view. The probe at (10, 10) lies in that place.
  EXPECT_EQ(top.log.Count(WM_PAINT), 1);
  EXPECT_EQ(At(top, 10, 10), Px(kRed));
  EXPECT_EQ(At(top, 110, 110), Px(kGreen));
  // Hiding uncovers the child's place just as moving does, and the parent has to fill it again.
  child.ShowWindow(SW_HIDE);
  winplat::test::PumpMessages();
  EXPECT_EQ(At(top, 110, 110), Px(kRed));
}

struct EraseCase {
  const char* name;
  // A function and not a handle, so that the brush is made when the case runs and not while the
  // list of cases is being built.
  HBRUSH (*brush)();
  // What BeginPaint reports in PAINTSTRUCT: TRUE means that the background has not been erased and
  // is left to the painter.
  BOOL fErase;
  COLORREF filled;  // CLR_INVALID: the surface stays as it was (black)
};
// Cases print as their names in test listings.
void PrintTo(const EraseCase& c, std::ostream* os) { *os << c.name; }

class Erasing : public PaintTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(Erasing, BeginPaintErasesWithTheClassBrush) {
  const EraseCase& c = GetParam();
  RecordingWnd wnd;
  // Neither TRUE nor FALSE, so the comparison fails if the handler never sees a WM_PAINT.
  BOOL seen = -1;
  wnd.handler = [&](UINT msg, WPARAM, LPARAM, LRESULT* result) {
    // Declining the other messages matters here: WM_ERASEBKGND has to reach the default handling,
    // which is what fills with the class brush.
    if (msg != WM_PAINT) return false;
    // The constructor calls BeginPaint, which has the background erased and fills in m_ps, so
    // fErase can be read straight away. The handler draws nothing itself, and the pixel checked
    // below shows the erasing alone.
    CPaintDC dc(&wnd);
    seen = dc.m_ps.fErase;
    *result = 0;
    return true;
  };
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 50, 50), WS_POPUP | WS_VISIBLE,
                            AfxRegisterWndClass(0, nullptr, c.brush())));
  winplat::test::PumpMessages();
  // Without a class brush the default handling erases nothing: fErase stays TRUE and the pixel
  // stays 0. With a brush the flag is FALSE and the pixel has the brush's colour.
  EXPECT_EQ(seen, c.fErase);
  EXPECT_EQ(At(wnd, 25, 25), c.filled == CLR_INVALID ? 0u : Px(c.filled));
}

INSTANTIATE_TEST_SUITE_P(
    Brushes, Erasing,
    ::testing::Values(EraseCase{"None", &NoBrush, TRUE, CLR_INVALID},
                      EraseCase{"Solid", &SolidBrush, FALSE, RGB(1, 2, 3)},
                      EraseCase{"SystemColour", &WindowColour, FALSE, GetSysColor(COLOR_WINDOW)}),
    [](const ::testing::TestParamInfo<EraseCase>& info) { return std::string(info.param.name); });

class MappedPainter : public CWnd {
 public:
  // Both start at -1, which is neither BOOL value, so a handler that was not called shows up as a
  // failure.
  BOOL eraseSeen = -1;
  BOOL fErase = -1;

 protected:
  // The return value and not the drawing decides what BeginPaint reports: TRUE here makes fErase
  // FALSE in OnPaint, although no pixel was filled.
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
    eraseSeen = pDC != nullptr;
    return TRUE;  // erased, without touching a pixel
  }
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    fErase = dc.m_ps.fErase;
    // Only a 5 x 5 corner is painted, so the rest of the window shows what erasing left behind.
    dc.FillSolidRect(0, 0, 5, 5, kBlue);
  }
  // The handlers are not virtual. They are reached only through the map, so each needs its entry
  // below.
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MappedPainter, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(PaintTest, MessageMapHandlersEraseAndPaintThroughTheirDC) {
  // The class gets a real brush on purpose: if the default erasing ran in place of the handler,
  // (20, 20) would show the brush's colour and not 0.
  MappedPainter wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, SolidBrush()), "",
                           WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  winplat::test::PumpMessages();
  EXPECT_EQ(wnd.eraseSeen, TRUE);
  EXPECT_EQ(wnd.fErase, FALSE);
  EXPECT_EQ(At(wnd, 1, 1), Px(kBlue));
  EXPECT_EQ(At(wnd, 20, 20), 0u);  // the class brush was not used
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyWhatNeedsIt) {
  FillWnd top(kRed), child(kGreen);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 50, 50)));
  // No messages are pumped before the counts are read, so both paints must have happened inside
  // this call, the child's included.
  top.UpdateWindow();
  EXPECT_EQ(top.log.Count(WM_PAINT), 1);
  EXPECT_EQ(child.log.Count(WM_PAINT), 1);
  EXPECT_FALSE(winplat::test::HasUpdate(top));
  // The update region is empty by now, and UpdateWindow sends no WM_PAINT for an empty region, so
  // the count stays at 1.
  top.UpdateWindow();
  EXPECT_EQ(top.log.Count(WM_PAINT), 1);
  // Painting directly must leave no paint behind for the message loop to deliver a second time.
  EXPECT_EQ(winplat::test::PumpMessages(), 0);
}

TEST_F(PaintTest, RedrawWindowCanReachChildrenDespiteClipChildren) {
  FillWnd top(kRed), child(kGreen);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 50, 50)));
  winplat::test::PumpMessages();
  child.log.Clear();
  // RDW_UPDATENOW paints before the call returns, so the log can be read without pumping. The
  // parent's WS_CLIPCHILDREN keeps the child out of this redraw.
  top.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  EXPECT_EQ(child.log.Count(WM_PAINT), 0);
  // RDW_ALLCHILDREN takes the children in whatever the parent's style says.
  top.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(child.log.Count(WM_PAINT), 1);
}

TEST_F(PaintTest, HiddenWindowsArePaintedOnlyOnceShown) {
  FillWnd wnd(kRed);
  // The style has no WS_VISIBLE, so the window exists but is hidden.
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 50, 50), WS_POPUP));
  wnd.Invalidate();
  winplat::test::PumpMessages();
  EXPECT_EQ(wnd.log.Count(WM_PAINT), 0);
  // Shows the window without activating it. Showing alone must bring the paint, as nothing is
  // invalidated after this line.
  wnd.ShowWindow(SW_SHOWNA);
  winplat::test::PumpMessages();
  EXPECT_EQ(wnd.log.Count(WM_PAINT), 1);
  EXPECT_EQ(At(wnd, 1, 1), Px(kRed));
}

TEST_F(PaintTest, APaintHandlerThatNeverValidatesIsNotCalledAgainAndAgain) {
  RecordingWnd wnd;
  // The handler claims WM_PAINT without calling BeginPaint, so the update region is never
  // validated from here.
  wnd.handler = [](UINT msg, WPARAM, LPARAM, LRESULT* result) {
    if (msg != WM_PAINT) return false;
    *result = 0;
    return true;
  };
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 50, 50)));
  // A loop that made a new WM_PAINT for as long as the region was not empty would not return from
  // this call. It must end after one paint.
  winplat::test::PumpMessages();
  EXPECT_EQ(wnd.log.Count(WM_PAINT), 1);
}

TEST_F(PaintTest, UpdateRegionsAddUpAndValidateRemovesFromThem) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 100, 100)));
  // Uses up the first paint, so that the region holds only what is added below.
  winplat::test::PumpMessages();
  CRect a(10, 10, 20, 20), b(50, 50, 60, 70), bounds;
  wnd.InvalidateRect(&a, FALSE);
  wnd.InvalidateRect(&b, FALSE);
  EXPECT_TRUE(wnd.GetUpdateRect(&bounds));
  // GetUpdateRect gives the bounding box of the region: (10, 10, 20, 20) and (50, 50, 60, 70)
  // together span (10, 10, 60, 70), including the space between them that is not invalid.
  EXPECT_EQ(bounds, CRect(10, 10, 60, 70));
  // Takes b out again, and the box shrinks back to a. That works only if the region keeps its
  // parts and not just their bounds.
  wnd.ValidateRect(&b);
  EXPECT_TRUE(wnd.GetUpdateRect(&bounds));
  EXPECT_EQ(bounds, a);
  CRect outside(200, 200, 300, 300);
  // A null rectangle validates the whole client area, so whatever GetUpdateRect finds next could
  // only come from `outside`.
  wnd.ValidateRect(nullptr);
  // The rectangle begins at 200 in a window of 100 x 100. Clipped to the client area nothing is
  // left of it, and the region stays empty.
  wnd.InvalidateRect(&outside);
  EXPECT_FALSE(wnd.GetUpdateRect(&bounds));
}

TEST_F(PaintTest, AClientDCDrawsOnlyWhereTheWindowIsVisible) {
  FillWnd top(kRed), child(kGreen);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
  ASSERT_TRUE(child.CreateChild(&top, CRect(50, 50, 150, 150)));
  winplat::test::PumpMessages();
  {
    // The parent clips its children, and that holds for a DC obtained outside WM_PAINT as well:
    // the fill spans the whole window, yet (60, 60) keeps the child's green. The braces end the DC
    // before the pixels are read.
    CClientDC dc(&top);
    dc.FillSolidRect(0, 0, 100, 100, kBlue);
  }
  EXPECT_EQ(At(top, 10, 10), Px(kBlue));
  EXPECT_EQ(At(top, 60, 60), Px(kGreen));
  {
    CClientDC dc(&child);  // the part beyond the parent is not drawn
    CRect r;
    dc.GetClipBox(&r);
    // The clip box is in the child's own coordinates: the child starts at 50 and the parent ends
    // at 100, which leaves 50 of its 100 pixels each way.
    EXPECT_EQ(r, CRect(0, 0, 50, 50));
  }
}

TEST_F(PaintTest, TheTopLevelSurfaceFollowsTheWindowsSize) {
  FillWnd top(kRed);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 320, 240)));
  // Fetched once and read again after each move, so resizing must change this same object and not
  // put another in its place.
  winplat::Surface* surface = winplat::test::WindowSurface(top);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Width(), 320);
  EXPECT_EQ(surface->Height(), 240);
  // The surface has its new size as soon as the call returns. Only the pixels wait for the pump.
  top.MoveWindow(10, 10, 640, 480);
  EXPECT_EQ(surface->Width(), 640);
  EXPECT_EQ(surface->Height(), 480);
  winplat::test::PumpMessages();
  // The point lies outside the earlier 320 x 240, so its colour proves that the added area was
  // painted.
  EXPECT_EQ(At(top, 600, 400), Px(kRed));
  // An empty width is allowed and must not stop the surface from growing again.
  top.MoveWindow(10, 10, 0, 480);
  EXPECT_EQ(surface->Width(), 0);
  top.MoveWindow(10, 10, 640, 480);
  EXPECT_EQ(surface->Width(), 640) << "grown from an empty width";
  winplat::test::PumpMessages();
  EXPECT_EQ(At(top, 600, 400), Px(kRed));
}

TEST_F(PaintTest, TheScreenDCHasTheMainMonitorsSize) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1080);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  ASSERT_TRUE(winplat::test::SetMonitors({{CRect(0, 0, 1280, 720), CRect()}}));
  // A new DC is taken after the monitor list has changed, and it must report the new main monitor.
  screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
  ReleaseDC(nullptr, screen);
  // The DC was given back on the line before. Releasing it again finds nothing to release and
  // returns 0.
  EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
}

TEST_F(PaintTest, AWindowsPartOfItsSurfaceSavesAsPng) {
  FillWnd top(kRed), child(kGreen);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(child.CreateChild(&top, CRect(10, 10, 30, 40)));
  winplat::test::PumpMessages();
  auto path = std::filesystem::temp_directory_path() / "winplat-paint-test.png";
  ASSERT_TRUE(winplat::test::SaveWindowPng(child, path.string().c_str()));
  // Checks only that something was written. The pixels of a saved picture are compared in the last
  // test of this group.
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::filesystem::remove(path);
  EXPECT_FALSE(winplat::test::SaveWindowPng(nullptr, path.string().c_str()));
}

// Paints its client area in rows that shade from `base` and crosses it with a diagonal line, so
// that every row and column of the picture differs.
class ShadedWnd : public RecordingWnd {
 public:
  explicit ShadedWnd(COLORREF base) {
    // The handler holds `this` and lives in the same object, so the pointer lasts as long as the
    // handler does. `base` is copied, because the parameter is gone once the constructor returns.
    handler = [this, base](UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message != WM_PAINT) return false;
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      // Green grows by 5 a row and wraps at 256: from a base of 255, row 45 gives 255 + 225 = 480,
      // and 480 & 0xFF = 224.
      for (int y = 0; y < client.Height(); ++y)
        dc.FillSolidRect(0, y, client.Width(), 1,
                         RGB(GetRValue(base), (GetGValue(base) + 5 * y) & 0xFF, GetBValue(base)));
      CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
      CPen* old = dc.SelectObject(&pen);
      dc.MoveTo(0, 0);
      dc.LineTo(client.Width(), client.Height());
      // The pen is declared after the DC and so is destroyed before it. It must be out of the DC
      // by then, as a GDI object may not be deleted while it is selected.
      dc.SelectObject(old);
      *result = 0;
      return true;
    };
  }
};

TEST_F(PaintTest, APaintedTreeSavesAsAPngThatDecodesToTheSamePixels) {
  ShadedWnd top(kRed), left(kGreen), right(kBlue), inner(kYellow);
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 120, 90), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
  // Two overlapping siblings, the lower one running out of its parent, and a grandchild running
  // out of its own parent: every kind of clipping the surface does.
  ASSERT_TRUE(
      left.CreateChild(&top, CRect(10, 10, 70, 60), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
  ASSERT_TRUE(
      right.CreateChild(&top, CRect(50, 30, 150, 110), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
  // In the top window's coordinates this is (50, 30, 100, 55), cut at 70 where `left` ends. The
  // probes at x = 69 and x = 75 stand on either side of that edge.
  ASSERT_TRUE(inner.CreateChild(&left, CRect(40, 20, 90, 45)));
  winplat::test::PumpMessages();
  // Rows shade by 5 a row from the base colour's green.
  EXPECT_EQ(At(top, 55, 55), Px(RGB(0, 224, 0))) << "the upper sibling covers the lower one";
  // The lower sibling starts at (50, 30), so this point is in its row 59: 0 + 5 * 59 = 295, which
  // wraps to 39.
  EXPECT_EQ(At(top, 119, 89), Px(RGB(0, 39, 255))) << "the lower sibling shows up to the edge";
  EXPECT_EQ(At(top, 69, 35), Px(RGB(255, 24, 0))) << "the grandchild shows inside its parent";
  EXPECT_EQ(At(top, 75, 35), Px(RGB(0, 25, 255))) << "... and is cut at its parent's edge";

  const winplat::Surface* surface = winplat::test::WindowSurface(top);
  ASSERT_NE(surface, nullptr);
  const auto path = std::filesystem::temp_directory_path() / "winplat-paint-tree.png";
  struct Part {
    const char* name;
    CWnd* window;
    // The visible part of the window in the top window's coordinates, which is also the size its
    // picture must have.
    CRect inSurface;
  };
  // `right` was created as (50, 30, 150, 110), but its parent ends at (120, 90), so its picture is
  // 70 x 60 and not 100 x 80.
  const Part parts[] = {{"the whole tree", &top, CRect(0, 0, 120, 90)},
                        {"a clipped child", &left, CRect(10, 10, 70, 60)},
                        {"a child cut by its parent", &right, CRect(50, 30, 120, 90)}};
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    // All the parts go to the same path, so each picture has to be read back before the next one
    // overwrites it.
    ASSERT_TRUE(winplat::test::SaveWindowPng(*part.window, path.string().c_str()));
    int width = 0, height = 0;
    std::vector<uint32_t> decoded;
    ASSERT_TRUE(winplat::test::ReadPng(path.string().c_str(), &width, &height, &decoded));
    ASSERT_EQ(width, part.inSurface.Width());
    ASSERT_EQ(height, part.inSurface.Height());
    // Differences are counted and checked once, so a wrong picture gives one failure and not one
    // for each pixel.
    int differing = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        differing += decoded[static_cast<size_t>(y) * width + x] !=
                     surface->PixelAt(part.inSurface.left + x, part.inSurface.top + y);
    EXPECT_EQ(differing, 0);
  }
  std::filesystem::remove(path);
}

}  // namespace
