// Coordinates at the ends of the int range through the window and GDI calls: nothing may
// overflow (the sanitizer build aborts on it), windows keep to a sane range, and drawing keeps
// to the surface.
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "tests/platform/win/GdiTestSupport.h"
#include "tests/platform/win/WindowTestSupport.h"

namespace {

using gditest::Canvas;
using wintest::FillWnd;
using ExtremeCoordinates = wintest::WindowFixture;

// The two ends of int: kMax + 1 and -kMin have no int result, so plain int arithmetic on them
// overflows at once.
constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;
// Where window coordinates and sizes are kept.
constexpr LONG kWindowRange = 1 << 27;

// One row of the table. The call gets a fresh top-level window and its child and must leave both
// alive, because the loop reads their rectangles afterwards.
struct WindowCase {
  const char* name;
  std::function<void(CWnd& top, CWnd& child)> call;
};

// Runs a case on its own pair of windows, handles the messages it left behind, then checks where
// both windows ended up. The results of the calls themselves are mostly ignored; it is the final
// rectangles and the absence of overflow that count.
TEST_F(ExtremeCoordinates, WindowsArePlacedWithinTheSaneRange) {
  const WindowCase cases[] = {
      {"SetWindowPos max",
       [](CWnd& top, CWnd&) {
         ::SetWindowPos(top.m_hWnd, nullptr, kMax, kMax, kMax, kMax, SWP_NOZORDER);
       }},
      {"SetWindowPos min",
       [](CWnd& top, CWnd&) {
         ::SetWindowPos(top.m_hWnd, nullptr, kMin, kMin, kMin, kMin, SWP_NOZORDER);
       }},
      {"MoveWindow max then min",
       [](CWnd& top, CWnd&) {
         // The second move starts from wherever the first left the window, so the distance between
         // old and new place is exercised as well as the two places.
         top.MoveWindow(kMax, kMax, kMax, kMax);
         top.MoveWindow(kMin, kMin, kMax, kMax);
       }},
      {"child max inside a parent at max",
       [](CWnd& top, CWnd& child) {
         // The child's screen position is the parent's plus its own: unreduced, kMax + kMax is
         // 4294967294, which no int holds.
         top.MoveWindow(kMax, kMax, 100, 100);
         child.MoveWindow(kMax, kMax, kMax, kMax);
       }},
      {"child min inside a parent at min",
       [](CWnd& top, CWnd& child) {
         top.MoveWindow(kMin, kMin, kMax, kMax);
         child.MoveWindow(kMin, kMin, kMax, kMax);
       }},
      {"maximized at max",
       [](CWnd& top, CWnd&) {
         // The restore comes last, so the checks after the case look at the normal placement and
         // not at the maximized one.
         top.MoveWindow(kMax, kMax, kMax, kMax);
         top.ShowWindow(SW_SHOWMAXIMIZED);
         top.ShowWindow(SW_RESTORE);
       }},
      {"a deep tree of far-placed windows",
       [](CWnd&, CWnd& child) {
         // Twenty levels at the end of the range add up far beyond the int range.
         std::vector<std::unique_ptr<FillWnd>> chain;
         CWnd* parent = &child;
         // Each window becomes the parent of the next, so their offsets add up. Even when held to
         // kWindowRange (134217728), sixteen levels make 2147483648, one past INT_MAX, and twenty
         // make 2684354560.
         for (int i = 0; i < 20; ++i) {
           chain.push_back(std::make_unique<FillWnd>(RGB(i, i, i)));
           // A failed ASSERT here leaves this lambda only; the outer loop still checks the windows
           // and destroys them.
           ASSERT_TRUE(chain.back()->CreateChild(parent, CRect(0, 0, 10, 10)));
           chain.back()->MoveWindow(kMax, kMax, kMax, kMax);
           // The chain owns the window objects. Growing the vector moves the pointers and not the
           // windows, so this raw pointer stays valid.
           parent = chain.back().get();
         }
         winplat::test::PumpMessages();
         // A point inside the deepest window, mapped up through the whole chain. A sum that
         // wrapped round could land on a visible window, which the null result rules out.
         CPoint p(5, 5);
         parent->ClientToScreen(&p);
         EXPECT_EQ(::WindowFromPoint(p), nullptr) << "far off every screen";
         parent->Invalidate();
         winplat::test::PumpMessages();
       }},
      {"invalidate and map extreme rectangles",
       [](CWnd& top, CWnd& child) {
         top.MoveWindow(kMin, kMax, kMax, kMax);
         // From kMin to kMax is 4294967295 wide, so the rectangle can be described by its edges
         // but not by an int width.
         RECT huge{kMin, kMin, kMax, kMax};
         ::InvalidateRect(child.m_hWnd, &huge, TRUE);
         ::RedrawWindow(top.m_hWnd, &huge, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
         POINT points[2] = {{kMax, kMax}, {kMin, kMin}};
         ::MapWindowPoints(child.m_hWnd, nullptr, points, 2);
         ::MapWindowPoints(nullptr, child.m_hWnd, points, 2);
         ::ClientToScreen(child.m_hWnd, &points[0]);
         ::ScreenToClient(child.m_hWnd, &points[1]);
       }},
      {"input at the corners of the range",
       [](CWnd& top, CWnd&) {
         top.MoveWindow(kMin, kMin, kMax, kMax);
         winplat::test::Click(winplat::test::MouseButton::Left, POINT{kMax, kMax});
         winplat::test::Click(winplat::test::MouseButton::Left, POINT{kMin, kMin});
         ::WindowFromPoint(POINT{kMin, kMax});
         ::MonitorFromPoint(POINT{kMin, kMax}, MONITOR_DEFAULTTONEAREST);
         // The second rectangle is a single pixel in the far corner, as right and bottom are
         // exclusive. Distances near 2^31 have squares near 2^62, so a nearest-monitor search has
         // little room even in 64 bits.
         RECT huge{kMin, kMin, kMax, kMax}, beyond{kMax - 1, kMax - 1, kMax, kMax};
         ::MonitorFromRect(&huge, MONITOR_DEFAULTTONEAREST);
         ::MonitorFromRect(&beyond, MONITOR_DEFAULTTONEAREST);
         // A monitor of this size has no int width or height, so the layout must be refused.
         EXPECT_FALSE(winplat::test::SetMonitors({{huge, huge}}));
       }},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    FillWnd top(RGB(10, 20, 30));
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 100)));
    FillWnd child(RGB(200, 0, 0));
    ASSERT_TRUE(child.CreateChild(&top, CRect(10, 10, 50, 50)));
    c.call(top, child);
    // Painting and other queued work runs here, before the rectangles are read, so an overflow in
    // a handler shows up under this case's name too.
    winplat::test::PumpMessages();
    for (CWnd* w : {static_cast<CWnd*>(&top), static_cast<CWnd*>(&child)}) {
      CRect r;
      w->GetWindowRect(&r);
      // The child's limit holds for its place within the parent. In screen coordinates two offsets
      // of 134217728 may rightly add up to 268435456, which the check below would reject.
      CRect inParent = r;
      if (w == &child) top.ScreenToClient(&inParent);
      // Widened before abs, because abs of kMin overflows in int. As long long it gives 2147483648
      // and the comparison fails cleanly.
      EXPECT_LE(std::abs(static_cast<long long>(inParent.left)), kWindowRange);
      EXPECT_LE(std::abs(static_cast<long long>(inParent.top)), kWindowRange);
      EXPECT_GE(inParent.Width(), 0);
      // CRect::Width holds a difference that does not fit at kMax, so a rectangle that is far too
      // wide still fails here and does not wrap to a small number.
      EXPECT_LE(inParent.Width(), kWindowRange);
      EXPECT_LE(inParent.Height(), kWindowRange);
    }
    // Destroying the top window takes the child window with it, before the C++ objects go out of
    // scope.
    top.DestroyWindow();
  }
}

// No case draws in this colour, so a pixel that still holds it was not touched.
constexpr COLORREF kBackground = RGB(50, 50, 50);
// CLR_INVALID is not a value RGB() can make, so it cannot be mistaken for an expected colour.
constexpr COLORREF kAnything = CLR_INVALID;

struct GdiCase {
  const char* name;
  std::function<void(HDC dc)> draw;
  COLORREF everywhere;  // what every pixel holds afterwards; kAnything: not checked
};

// Rows with a known outcome are compared over the whole 64 x 48 surface; rows marked kAnything
// have to get through their calls without overflow. A new Canvas per row means a case need not
// undo its origins, clips or text settings.
TEST(ExtremeGdiCoordinates, DrawingKeepsToTheSurface) {
  const GdiCase cases[] = {
      {"FillRect under a viewport origin at max",
       [](HDC dc) {
         SetViewportOrgEx(dc, kMax, kMax, nullptr);
         // Origin plus left edge is 4294967284, which needs 64 bits. The rectangle lies far off
         // the surface, so the background must survive.
         RECT r{kMax - 10, kMax - 10, kMax, kMax};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
       },
       kBackground},
      {"FillRect across the whole range",
       [](HDC dc) {
         // Device (0, 0) is logical (kMin + 10, kMin + 10): the frame's edges lie beyond.
         SetWindowOrgEx(dc, kMin + 10, kMin + 10, nullptr);
         // The left edge maps to -10 and the right edge to 4294967285, so the fill covers the
         // surface. Wrapped to 32 bits the right edge would be -11 and nothing would turn white.
         RECT r{kMin, kMin, kMax, kMax};
         FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         RectVisible(dc, &r);
         PtVisible(dc, kMax, kMin);
       },
       RGB(255, 255, 255)},
      {"origins moved past the ends",
       [](HDC dc) {
         OffsetViewportOrgEx(dc, kMax, kMin, nullptr);
         // The first call reaches the ends; this one asks for 4294967294 and -4294967296.
         OffsetViewportOrgEx(dc, kMax, kMin, nullptr);
         SetWindowOrgEx(dc, kMin, kMax, nullptr);
         Rectangle(dc, kMin, kMin, kMax, kMax);
         POINT p;
         DPtoLP(dc, &p, 1);
         LPtoDP(dc, &p, 1);
       },
       kAnything},
      {"clip rectangles of the whole range",
       [](HDC dc) {
         SetViewportOrgEx(dc, kMax, kMin, nullptr);
         ExcludeClipRect(dc, kMin, kMin, kMax, kMax);
         IntersectClipRect(dc, kMin, kMin, kMax, kMax);
         OffsetClipRgn(dc, kMax, kMax);
         OffsetClipRgn(dc, kMax, kMax);
         RECT box;
         GetClipBox(dc, &box);
         HRGN rgn = CreateRectRgn(kMin, kMin, kMax, kMax);
         OffsetRgn(rgn, kMax, kMax);
         HRGN other = CreateRectRgn(kMax - 1, kMin, kMax, kMin + 1);
         // The target is also a source here, so the combination must read its input before it
         // overwrites it.
         CombineRgn(rgn, rgn, other, RGN_XOR);
         GetRgnBox(rgn, &box);
         SelectClipRgn(dc, rgn);
         ExtSelectClipRgn(dc, other, RGN_OR);
         FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         SelectClipRgn(dc, nullptr);
         // The DC clips with its own copy of a region, so both handles can be deleted without
         // leaving the clip in use.
         DeleteObject(rgn);
         DeleteObject(other);
       },
       kAnything},
      {"rectangles, frames and lines",
       [](HDC dc) {
         // A pen 5 wide reaches 2 units beyond the shape on either side, which puts the border at
         // kMin - 2 and kMax + 2.
         HPEN wide = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
         HGDIOBJ old = SelectObject(dc, wide);
         Rectangle(dc, kMin, kMin, kMax, kMax);
         MoveToEx(dc, kMin, kMin, nullptr);
         // This line spans 4294967295 columns; stepping through them one by one instead of cutting
         // the line to the surface would take over four billion steps.
         LineTo(dc, kMax, kMax);
         LineTo(dc, kMax, kMin);
         LineTo(dc, 5, 7);
         POINT line[3] = {{kMin, 0}, {kMax, 10}, {0, kMax}};
         Polyline(dc, line, 3);
         // The old pen goes back first, since a pen that is still selected refuses deletion.
         SelectObject(dc, old);
         DeleteObject(wide);
         // Half of this pen's width is about 1073741823, so even the short line near the origin
         // has an outline far outside the surface.
         HPEN huge = CreatePen(PS_SOLID, kMax, RGB(0, 0, 255));
         old = SelectObject(dc, huge);
         Rectangle(dc, kMax - 3, kMin, kMax, kMin + 3);
         MoveToEx(dc, 0, 0, nullptr);
         LineTo(dc, 30, 20);
         SelectObject(dc, old);
         DeleteObject(huge);
         HPEN dashed = CreatePen(PS_DOT, 1, RGB(0, 255, 0));
         old = SelectObject(dc, dashed);
         MoveToEx(dc, kMin, 3, nullptr);
         // The dash pattern starts at kMin, so it is already some 2^31 pixels along when the line
         // reaches the surface.
         LineTo(dc, kMax, 40);
         SelectObject(dc, old);
         DeleteObject(dashed);
       },
       kAnything},
      {"blits at the ends",
       [](HDC dc) {
         BitBlt(dc, kMax, kMax, kMax, kMax, dc, kMax, kMax, SRCCOPY);
         BitBlt(dc, kMin, kMin, kMax, kMax, dc, kMin, kMin, SRCCOPY);
         // Negative sizes ask for a turned-round area, and turning kMin round by negating it
         // overflows.
         BitBlt(dc, 0, 0, kMin, kMin, dc, kMax, kMax, SRCCOPY);
         BitBlt(dc, kMax, 0, 10, 10, dc, 0, 0, SRCCOPY);
         // Scaling multiplies an offset by a size, and two values near 2^31 give a product near
         // 2^62.
         StretchBlt(dc, kMin, kMin, kMax, kMax, dc, kMin, kMin, kMax, kMax, SRCCOPY);
         StretchBlt(dc, kMax, kMax, kMin, kMin, dc, 0, 0, 10, 10, SRCCOPY);
         StretchBlt(dc, 0, 0, 20, 20, dc, kMax, kMin, kMin, kMax, SRCCOPY);
         PatBlt(dc, kMax, kMax, kMax, kMax, PATCOPY);
         PatBlt(dc, kMin, kMin, kMin, kMin, PATCOPY);
       },
       kAnything},
      {"pixels at the ends",
       [](HDC dc) {
         SetViewportOrgEx(dc, kMax, kMax, nullptr);
         SetPixel(dc, kMax, kMax, RGB(1, 2, 3));
         // Origin plus coordinate is -1 here, just off the surface, while the pixel set above maps
         // to 4294967294.
         GetPixel(dc, kMin, kMin);
       },
       kBackground},
      {"text at the ends",
       [](HDC dc) {
         const char* text = "Front door 1";
         TextOutA(dc, kMax, kMax, text, 12);
         TextOutA(dc, kMin, kMin, text, 12);
         // Right and bottom alignment subtract the text's extent from the position, which goes
         // below kMin.
         SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
         TextOutA(dc, kMin, kMin, text, 12);
         // With TA_UPDATECP the text is placed at the current position and the coordinates passed
         // are ignored, so the calls below work at (kMax, kMax) and not at (0, 0).
         SetTextAlign(dc, TA_CENTER | TA_BASELINE | TA_UPDATECP);
         MoveToEx(dc, kMax, kMax, nullptr);
         TextOutA(dc, 0, 0, text, 12);
         TextOutA(dc, 0, 0, text, 12);
         SetTextAlign(dc, TA_LEFT | TA_TOP);
         RECT clip{kMin, kMin, kMax, kMax};
         ExtTextOutA(dc, kMin, 0, ETO_OPAQUE | ETO_CLIPPED, &clip, text, 12, nullptr);
       },
       kAnything},
      {"DrawText boxes of the whole range",
       [](HDC dc) {
         const char* text = "Front door 1\nsecond line";
         for (UINT format :
              {UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE),
               UINT(DT_RIGHT | DT_BOTTOM | DT_SINGLELINE), UINT(DT_WORDBREAK | DT_END_ELLIPSIS),
               UINT(DT_CALCRECT), UINT(DT_EXPANDTABS | DT_NOCLIP)}) {
           // The boxes are made anew for each format, because DT_CALCRECT writes its result back
           // into them.
           RECT whole{kMin, kMin, kMax, kMax};
           DrawTextA(dc, text, -1, &whole, format);
           RECT reversed{kMax, kMax, kMin, kMin};
           DrawTextA(dc, text, -1, &reversed, format);
           RECT corner{kMax - 5, kMax - 5, kMax, kMax};
           DrawTextA(dc, text, -1, &corner, format);
         }
       },
       kAnything},
      {"MFC's rectangles and 3-D frames",
       [](HDC dc) {
         CDC* cdc = CDC::FromHandle(dc);
         cdc->FillSolidRect(kMin, kMin, kMax, kMax, RGB(9, 9, 9));
         cdc->FillSolidRect(kMax, kMax, kMax, kMax, RGB(9, 9, 9));
         cdc->Draw3dRect(kMax, kMax, kMax, kMax, RGB(1, 1, 1), RGB(2, 2, 2));
         cdc->Draw3dRect(kMin, kMin, kMin, kMin, RGB(1, 1, 1), RGB(2, 2, 2));
         CRect r(kMin, kMin, kMax, kMax);
         // This covers the surface and whatever the calls above left there. The frames that follow
         // have their edges at the ends of the range, so the colour must stay.
         cdc->FillSolidRect(&r, RGB(3, 3, 3));
         cdc->Draw3dRect(&r, RGB(1, 1, 1), RGB(2, 2, 2));
         cdc->FrameRect(&r, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
       },
       RGB(3, 3, 3)},
  };
  for (const GdiCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(64, 48);
    canvas.Clear(kBackground);
    c.draw(canvas.dc);
    if (c.everywhere != kAnything) {
      EXPECT_TRUE(canvas.All(CRect(0, 0, 64, 48), c.everywhere));
    }
  }
}

// Results that do not fit are held at the nearer end of the range instead of wrapping.
TEST(ExtremeGeometry, RectangleArithmeticSaturates) {
  CRect whole(kMin, kMin, kMax, kMax);
  EXPECT_EQ(whole.Width(), kMax);
  EXPECT_EQ(whole.Height(), kMax);
  EXPECT_EQ(CRect(kMax, kMax, kMin, kMin).Width(), kMin);
  CRect r(0, 0, 10, 10);
  r.OffsetRect(kMax, kMin);
  // The right edge 10 + kMax is held at kMax, so the width shrinks from 10 to 0, while kMin + 10
  // fits and the height stays.
  EXPECT_EQ(r, CRect(kMax, kMin, kMax, kMin + 10));
  CRect small(-5, -5, 5, 5);
  small.InflateRect(kMax, kMax);
  EXPECT_EQ(small, CRect(kMin, kMin, kMax, kMax));
  // Deflating by kMin means growing: right - kMin is held at kMax. Doing it as an inflate by -kMin
  // would overflow.
  small.DeflateRect(kMin, kMin);
  EXPECT_EQ(small, CRect(kMin, kMin, kMax, kMax));
  small.MoveToXY(kMax, kMax);
  EXPECT_EQ(small, CRect(kMax, kMax, kMax, kMax));
  EXPECT_EQ(CRect(CPoint(kMax, kMin), CSize(10, -10)), CRect(kMax, kMin, kMax, kMin));
  CPoint p(kMax, kMin);
  p.Offset(1, -1);
  EXPECT_EQ(p, CPoint(kMax, kMin));
  // The middle is (kMin + kMax) / 2 = -1 / 2 = 0. Left plus half of the saturated width would give
  // -1073741825 instead.
  EXPECT_EQ(whole.CenterPoint(), CPoint(0, 0));
}

}  // namespace
