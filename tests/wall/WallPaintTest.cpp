// What the walls paint, read back as pixels, and the double-buffer DC they paint in.
#include <gtest/gtest.h>

#include "binding/ElementHelpers.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/wall/WallTestSupport.h"
#include "video/IVideoWindowMid.h"
#include "wall/MemDC.h"
#include "wall/UserWindowWall.h"

namespace walltest {
namespace {

// A COLORREF (0x00BBGGRR) as a surface reads it (0x00RRGGBB).
uint32_t AsPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class WallPaint : public WallFixture {};

// An 801 x 601 wall on "Layout_4" with window 1 selected: the frame of window 1's cell (400, 0,
// 800, 300) runs down column 800, beside which window 3's cell is background.
TEST_F(WallPaint, BackgroundAndSelectionFrameInTheWallsColours) {
  struct Case {
    const char* file;
    uint32_t background;
    uint32_t selection;
  };
  const Case cases[] = {
      {"WallLive.xaml", 0x0002182D, 0x0000FF00},
      {"WallPlayback.xaml", 0x0002182D, 0x0000FF00},
      {"WallColours.xaml", 0x00102030, 0x00C08040},
      {"WallPlaybackColours.xaml", 0x00102030, 0x00C08040},
      {"WallPattern.xaml", 0x00102030, 0x0000FF00},  // not a solid colour: the frame stays green
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_NE(OpenWall(c.file), nullptr);
    ASSERT_EQ(m_Wall->VideoCreate(4, "UserVideoWindowLiveView"), 4);
    m_Wall->SetSelect(1);
    EXPECT_EQ(AsPixel(Base()->GetBkColor()), c.background);
    EXPECT_EQ(Pixel(800, 150), c.selection);
    EXPECT_EQ(Pixel(800, 450), c.background);
    EXPECT_EQ(Pixel(800, 600), c.background);
    TearDown();
    SetUp();
  }
}

// Stands in for a picture: a child window that paints itself magenta.
class MagentaWnd : public CWnd {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      CRect r;
      GetClientRect(&r);
      dc.FillSolidRect(&r, RGB(255, 0, 255));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(WallPaint, ChildWindowsAreNotPaintedOver) {
  ASSERT_NE(OpenWall("WallLive.xaml"), nullptr);
  ASSERT_EQ(m_Wall->VideoCreate(4, "UserVideoWindowLiveView"), 4);
  // The picture as a playing window shows it.
  SetElementVisibility(m_Wall->GetVideoWindowMid(0)->GetThemeElement(), 1, 1);
  MagentaWnd picture;
  ASSERT_TRUE(picture.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                               m_Wall->GetVideoWindowMid(0)->GetWnd()->GetSafeHwnd(), nullptr));
  m_Wall->SetHostWnd(0, &picture);
  Pump();
  CRect r;
  picture.GetWindowRect(&r);
  Base()->ScreenToClient(&r);
  ASSERT_FALSE(r.IsRectEmpty());
  const CPoint centre = r.CenterPoint();
  EXPECT_EQ(Pixel(centre.x, centre.y), 0x00FF00FFu);
  Base()->Invalidate();
  EXPECT_EQ(Pixel(centre.x, centre.y), 0x00FF00FFu) << "the wall's repaint leaves it alone";
  m_Wall->SetHostWnd(0, nullptr);
  picture.DestroyWindow();
}

TEST_F(WallPaint, OnePaintIsOneBlockCopyAndLeavesNoGdiObjectBehind) {
  ASSERT_NE(OpenWall("WallLive.xaml"), nullptr);
  ASSERT_EQ(m_Wall->VideoCreate(16, "UserVideoWindowLiveView"), 16);
  m_Wall->SetSelect(2);
  Pump();
  const int objects = winplat::test::LiveGdiObjectCount();
  const int dcs = winplat::test::LiveDcCount();
  {
    CClientDC dc(Base());
    winplat::test::ClearDrawOps(dc.m_hDC);
    Base()->PaintTo(&dc);
    std::vector<winplat::test::DrawOp> ops = winplat::test::DrawOps(dc.m_hDC);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].name, "BitBlt");
    EXPECT_EQ(CRect(ops[0].rect), CRect(0, 0, 801, 601));
  }
  for (int i = 0; i < 50; ++i) {
    Base()->Invalidate();
    Pump();
  }
  EXPECT_EQ(winplat::test::LiveGdiObjectCount(), objects);
  EXPECT_EQ(winplat::test::LiveDcCount(), dcs);
}

// A memory DC of 40 x 30 standing in for the target of a paint, filled with white.
class Target {
 public:
  Target() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateBitmap(40, 30, 1, 32, nullptr);
    old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(CRect(0, 0, 40, 30), RGB(255, 255, 255));
    winplat::test::ClearDrawOps(dc.m_hDC);
  }
  ~Target() { dc.SelectObject(old); }
  uint32_t Pixel(int x, int y) {
    return winplat::test::SurfaceOfBitmap(bitmap)->PixelAt(x, y) & 0x00FFFFFFu;
  }
  std::vector<std::string> OpNames() {
    std::vector<std::string> names;
    for (const auto& op : winplat::test::DrawOps(dc.m_hDC)) names.push_back(op.name);
    return names;
  }
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

TEST(MemDC, DrawsInTheTargetsCoordinatesAndCopiesOnce) {
  Target target;
  {
    CMemDC dc(&target.dc, CRect(10, 5, 30, 25));
    EXPECT_EQ(dc.IsBuffered(), 1);
    dc.FillSolidRect(CRect(10, 5, 20, 15), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(12, 7), 0x00FFFFFFu) << "nothing reaches the target before the copy";
  }
  EXPECT_EQ(target.Pixel(12, 7), 0x00FF0000u);
  EXPECT_EQ(target.Pixel(5, 5), 0x00FFFFFFu) << "outside the buffered rectangle";
  EXPECT_EQ(target.OpNames(), std::vector<std::string>{"BitBlt"});
}

TEST(MemDC, AnEmptyRectangleBuffersTheTargetsClipBox) {
  Target target;
  target.dc.IntersectClipRect(5, 6, 25, 21);
  CMemDC dc(&target.dc, CRect(0, 0, 0, 0));
  EXPECT_EQ(dc.IsBuffered(), 1);
  EXPECT_EQ(dc.GetBufferedRect(), CRect(5, 6, 25, 21));
}

// Printing, or a bitmap that cannot be made: the drawing goes straight to the target, and the
// target's handles are neither deleted nor kept.
TEST(MemDC, UnbufferedDrawingGoesThroughAndDeletesNothing) {
  for (bool printing : {true, false}) {
    SCOPED_TRACE(printing ? "printing" : "no bitmap");
    Target target;
    target.dc.m_bPrinting = printing ? TRUE : FALSE;
    if (!printing) winplat::test::FailNextCreateDIBSection();
    const int objects = winplat::test::LiveGdiObjectCount();
    const int dcs = winplat::test::LiveDcCount();
    {
      CMemDC dc(&target.dc, CRect(0, 0, 40, 30));
      EXPECT_EQ(dc.IsBuffered(), 0);
      EXPECT_EQ(dc.m_hDC, target.dc.m_hDC);
      dc.FillSolidRect(CRect(0, 0, 4, 4), RGB(0, 0, 255));
      EXPECT_EQ(target.Pixel(1, 1), 0x000000FFu) << "at once";
    }
    EXPECT_EQ(winplat::test::LiveGdiObjectCount(), objects);
    EXPECT_EQ(winplat::test::LiveDcCount(), dcs);
    EXPECT_EQ(target.OpNames(), std::vector<std::string>{"FillSolidRect"});
    target.dc.FillSolidRect(CRect(4, 4, 8, 8), RGB(0, 255, 0));
    EXPECT_EQ(target.Pixel(5, 5), 0x0000FF00u) << "the target's DC still works";
    winplat::test::FailNextCreateDIBSection(0);
  }
}

}  // namespace
}  // namespace walltest
