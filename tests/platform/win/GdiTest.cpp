/*
 * Exercises the GDI functions and their MFC wrappers on small in-memory surfaces, then compares
 * pixels, DC state, the log of drawing operations or the number of live objects with what is
 * expected. A Canvas supplies a surface and its DC; memory DCs and bitmaps are made beside it
 * where blits are tested. Table tests that draw take a new Canvas per row, so state does not leak
 * between rows. Objects have to leave a DC before they can be deleted, and a CDC attached to a
 * Canvas is detached again because the Canvas keeps the DC.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/win/Gdi.h"
#include "platform/win/GdiTestHooks.h"
#include "tests/platform/win/GdiTestSupport.h"

namespace {

using gditest::Canvas;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Also what an untouched pixel of a new Canvas reads as, which the tests that skip Clear rely on.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// ---- State and objects ------------------------------------------------------------------------

TEST(DeviceContext, StartsWithTheWindowsDefaultState) {
  // The surface is 40 x 30, the clip is (5, 5)-(25, 20) and logical (0, 0) lies at (5, 5). The
  // device size below is that of the surface, while the clip box is 20 x 15 in logical
  // coordinates.
  Canvas canvas(40, 30, RECT{5, 5, 25, 20}, POINT{5, 5});
  HDC dc = canvas.dc;
  EXPECT_EQ(GetTextColor(dc), kBlack);
  EXPECT_EQ(GetBkColor(dc), kWhite);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT | TA_TOP));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 40);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 30);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  CRect box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 20, 15));  // logical: the clip starts at the origin

  // The defaults draw: a black 1-pixel frame around a white inside.
  canvas.Clear(kBlue);
  // Right and bottom are exclusive: the shape covers surface x 5 to 10 and y 5 to 9, so (10, 9) is
  // its last border pixel and (11, 5) is outside.
  Rectangle(dc, 0, 0, 6, 5);
  EXPECT_EQ(canvas.At(5, 5), kBlack);
  EXPECT_EQ(canvas.At(10, 9), kBlack);
  EXPECT_TRUE(canvas.All(RECT{6, 6, 10, 9}, kWhite));
  EXPECT_EQ(canvas.At(11, 5), kBlue);
}

TEST(DeviceContext, NullSurfaceRecordsAndMeasuresButDrawsNothing) {
  winplat::detail::SurfaceDCParams params;
  // Without a surface there is nothing to take a size from, so the DC reports this one.
  params.deviceSize = SIZE{1920, 1080};
  HDC dc = winplat::detail::CreateSurfaceDC(params);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1920);
  RECT r{0, 0, 10, 10};
  EXPECT_NE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  SIZE size{0, 0};
  EXPECT_TRUE(GetTextExtentPoint32(dc, "abc", 3, &size));
  EXPECT_GT(size.cx, 0);
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  // One entry only: the fill is logged although it has no pixels to change, and measuring text
  // does not count as drawing.
  ASSERT_EQ(winplat::test::DrawOps(dc).size(), 1u);
  EXPECT_EQ(winplat::test::DrawOps(dc)[0].name, "FillRect");
  winplat::detail::DeleteSurfaceDC(dc);
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfThatKind) {
  Canvas canvas(10, 10);
  HDC dc = canvas.dc;
  LOGFONT lf{};
  lf.lfHeight = -12;
  HGDIOBJ made[] = {CreatePen(PS_DASH, 1, kRed), CreateSolidBrush(kBlue), CreateFontIndirect(&lf)};
  HGDIOBJ stock[] = {GetStockObject(BLACK_PEN), GetStockObject(WHITE_BRUSH),
                     GetStockObject(SYSTEM_FONT)};
  // The two arrays run in the same order, pen, brush and font, so selecting made[i] must give back
  // stock[i] and leave the other kinds alone.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SelectObject(dc, made[i]), stock[i]) << i;
    EXPECT_EQ(SelectObject(dc, stock[i]), made[i]) << i;
    EXPECT_TRUE(DeleteObject(made[i])) << i;
  }
  EXPECT_EQ(SelectObject(dc, made[0]), nullptr);  // deleted: refused
  // A made-up handle must be recognized as unknown, not followed as a pointer.
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);

  // A bitmap goes into a memory DC only, and into one DC at a time.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  HDC mem = CreateCompatibleDC(dc), other = CreateCompatibleDC(dc);
  HGDIOBJ defaultBitmap = SelectObject(mem, bitmap);
  // A memory DC starts with a bitmap of its own, one pixel in one bit, and that is what the first
  // selection hands back.
  ASSERT_NE(defaultBitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObject(defaultBitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmBitsPixel, 1);
  // The bitmap is still in mem, so a second DC is refused until mem has its default bitmap again.
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  EXPECT_EQ(SelectObject(mem, defaultBitmap), bitmap);
  EXPECT_NE(SelectObject(other, bitmap), nullptr);
  // The bitmap is still selected into this DC. Deleting the DC releases it, so the DeleteObject
  // below can succeed.
  DeleteDC(other);
  DeleteDC(mem);
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiObjects, MfcSelectObjectAnswersTheOwningWrapper) {
  Canvas canvas(10, 10);
  CDC dc;
  ASSERT_TRUE(dc.Attach(canvas.dc));
  // The lookup must find the attached object itself and not make a second wrapper for the same
  // handle.
  EXPECT_EQ(CDC::FromHandle(canvas.dc), &dc);
  CPen first(PS_SOLID, 1, kRed), second(PS_SOLID, 2, kBlue);
  CPen* stock = dc.SelectObject(&first);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->m_hObject, GetStockObject(BLACK_PEN));
  EXPECT_EQ(dc.SelectObject(&second), &first);
  EXPECT_EQ(dc.SelectObject(stock), &second);
  CGdiObject* brush = dc.SelectStockObject(NULL_BRUSH);
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetObjectType(), static_cast<UINT>(OBJ_BRUSH));
  EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, GetStockObject(NULL_BRUSH));
  dc.Detach();
}

TEST(GdiObjects, StockObjectsAreSharedAndNeverFreed) {
  // Taken before the stock objects are asked for, so the comparison at the end also shows that
  // they stay out of the count.
  int live = winplat::test::LiveGdiObjectCount();
  const int indexes[] = {WHITE_BRUSH, GRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,      BLACK_PEN,
                         WHITE_PEN,   NULL_PEN,   SYSTEM_FONT, DEFAULT_GUI_FONT};
  for (int index : indexes) {
    HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, nullptr) << index;
    EXPECT_EQ(GetStockObject(index), stock) << index;
    // Deletion reports success but must leave the object usable, as the type query after it shows.
    EXPECT_TRUE(DeleteObject(stock)) << index;  // harmless
    EXPECT_NE(GetObjectType(stock), 0u) << index;
  }
  EXPECT_EQ(GetStockObject(HOLLOW_BRUSH), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  LOGPEN pen{};
  GetObject(GetStockObject(NULL_PEN), sizeof(pen), &pen);
  EXPECT_EQ(pen.lopnStyle, static_cast<UINT>(PS_NULL));
  LOGBRUSH gray{};
  GetObject(GetStockObject(GRAY_BRUSH), sizeof(gray), &gray);
  EXPECT_EQ(gray.lbColor, RGB(128, 128, 128));
  EXPECT_EQ(winplat::test::LiveGdiObjectCount(), live);
}

TEST(GdiObjects, SelectedObjectCannotBeDeleted) {
  Canvas canvas(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ old = SelectObject(canvas.dc, pen);
  EXPECT_FALSE(DeleteObject(pen));
  // Saving puts a second reference to the pen on the DC's stack. Selecting the old pen then clears
  // only the current state, and restoring brings the red pen back as the selected one.
  int saved = SaveDC(canvas.dc);
  SelectObject(canvas.dc, old);
  EXPECT_FALSE(DeleteObject(pen));  // still held by the saved state
  EXPECT_TRUE(RestoreDC(canvas.dc, saved));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
  SelectObject(canvas.dc, old);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen));
}

TEST(GdiObjects, GetObjectDescribesFontsAndBitmaps) {
  LOGFONT lf{};
  lf.lfHeight = -13;
  lf.lfWeight = FW_BOLD;
  // Bytes above 0x7F must come back unchanged, whatever text they stand for.
  std::strcpy(lf.lfFaceName, "\xCB\xCE\xCC\xE5");
  CFont font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  LOGFONT back{};
  EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(back.lfHeight, -13);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_STREQ(back.lfFaceName, "\xCB\xCE\xCC\xE5");
  // Without a buffer the call answers the size it needs; with one that is too short it gives 0.
  EXPECT_EQ(GetObject(font, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(GetObject(font, 10, &back), 0);  // too small

  Canvas canvas(4, 4);
  CDC dc;
  dc.Attach(canvas.dc);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 30, 20));
  BITMAP bm{};
  ASSERT_TRUE(bitmap.GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, 30);
  EXPECT_EQ(bm.bmHeight, 20);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(CreateCompatibleBitmap(canvas.dc, -1, 5), nullptr);
  dc.Detach();
}

// Each paint must give back every object it made: the live count ends where it started.
TEST(GdiObjects, LiveCountReturnsToItsStartAfterPaints) {
  struct Case {
    const char* name;
    std::function<void(CDC&)> paint;
    // How many objects should still be alive when the paint function has returned.
    int leaked;
  };
  const Case cases[] = {
      {"pen selected and put back",
       [](CDC& dc) {
         CPen pen(PS_SOLID, 2, kRed);
         CPen* old = dc.SelectObject(&pen);
         dc.MoveTo(0, 0);
         dc.LineTo(10, 10);
         dc.SelectObject(old);
       },
       0},
      {"brush and font restored by RestoreDC",
       [](CDC& dc) {
         CBrush brush(kBlue);
         CFont font;
         LOGFONT lf{};
         lf.lfHeight = -11;
         font.CreateFontIndirect(&lf);
         int saved = dc.SaveDC();
         dc.SelectObject(&brush);
         dc.SelectObject(&font);
         dc.Rectangle(0, 0, 8, 8);
         CRect r(0, 0, 20, 10);
         dc.DrawText("ab", -1, &r, DT_SINGLELINE);
         // Takes brush and font out of the DC again, so their destructors, which run right after
         // this, can really delete them.
         dc.RestoreDC(saved);
       },
       0},
      {"memory DC with a compatible bitmap",
       [](CDC& dc) {
         CDC mem;
         mem.CreateCompatibleDC(&dc);
         CBitmap bitmap;
         bitmap.CreateCompatibleBitmap(&dc, 16, 16);
         CBitmap* old = mem.SelectObject(&bitmap);
         mem.FillSolidRect(0, 0, 16, 16, kRed);
         dc.BitBlt(0, 0, 16, 16, &mem, 0, 0, SRCCOPY);
         // The bitmap was declared after mem and is destroyed first. Were it still selected then,
         // its deletion would be refused and the count would stay one too high.
         mem.SelectObject(old);
       },
       0},
      {"DIB section freed after its DC",
       [](CDC& dc) {
         BITMAPINFO info{};
         // A width of 8 and a height of -8: the minus sign asks for rows stored from the top down.
         info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
         void* bits = nullptr;
         HDC mem = CreateCompatibleDC(dc.m_hDC);
         HBITMAP dib = CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
         SelectObject(mem, dib);
         // The section is still selected, so the DC has to go first; the other order would leave
         // the section alive.
         DeleteDC(mem);
         DeleteObject(dib);
       },
       0},
      {"regions for clipping",
       [](CDC& dc) {
         CRgn a, b;
         a.CreateRectRgn(0, 0, 10, 10);
         b.CreateRectRgn(5, 5, 15, 15);
         a.CombineRgn(&a, &b, RGN_OR);
         dc.SelectClipRgn(&a);
         dc.FillSolidRect(0, 0, 20, 20, kRed);
         dc.SelectClipRgn(nullptr);
       },
       0},
      {"wrapper of a handle nobody owns",
       [](CDC& dc) {
         HPEN raw = CreatePen(PS_DOT, 1, kRed);
         CPen* wrapper = CPen::FromHandle(raw);
         CPen* old = dc.SelectObject(wrapper);
         dc.SelectObject(old);
         // A wrapper from FromHandle does not own the pen, so the raw handle has to be deleted by
         // hand.
         DeleteObject(raw);
       },
       0},
      {"stock objects only",
       [](CDC& dc) {
         dc.SelectStockObject(NULL_BRUSH);
         dc.SelectStockObject(DEFAULT_GUI_FONT);
         dc.Rectangle(0, 0, 4, 4);
         dc.SelectStockObject(WHITE_BRUSH);
         dc.SelectStockObject(SYSTEM_FONT);
       },
       0},
      {"pen destroyed while still selected is caught",
       [](CDC& dc) {
         CPen pen(PS_SOLID, 1, kRed);
         // The pen's destructor runs while the DC still holds it, so the deletion is refused and
         // one object stays behind.
         dc.SelectObject(&pen);
       },
       1},
  };
  for (const Case& c : cases) {
    Canvas canvas(32, 32);
    // Counted after the Canvas is made, so whatever the Canvas holds is in both the first and the
    // last number.
    int objects = winplat::test::LiveGdiObjectCount();
    int dcs = winplat::test::LiveDcCount();
    {
      CDC dc;
      dc.Attach(canvas.dc);
      c.paint(dc);
      // In the leaking case this is the pen left behind. In the other rows it is not used.
      HGDIOBJ leakedPen = GetCurrentObject(canvas.dc, OBJ_PEN);
      EXPECT_EQ(winplat::test::LiveGdiObjectCount(), objects + c.leaked) << c.name;
      if (c.leaked) {
        // The leaked pen can be deleted only after another one has taken its place in the DC.
        SelectObject(canvas.dc, GetStockObject(BLACK_PEN));
        DeleteObject(leakedPen);
      }
      dc.Detach();
    }
    EXPECT_EQ(winplat::test::LiveGdiObjectCount(), objects) << c.name;
    EXPECT_EQ(winplat::test::LiveDcCount(), dcs) << c.name;
  }
}

TEST(GdiObjects, CombineRgnAnswersTheKindOfTheResult) {
  // The sources are (0, 0)-(10, 10) and (5, 5)-(15, 15), which overlap in (5, 5)-(10, 10). For
  // "or" the point (12, 2) lies in the bounding box but in neither square; for "diff" the box
  // stays that of the first square although its corner is cut out.
  const struct {
    const char* name;
    int mode;
    int result;
    RECT box;
    POINT in, out;
  } cases[] = {
      {"and", RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {2, 2}},
      {"or", RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
      {"diff", RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 2}, {7, 7}},
      {"xor", RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {7, 7}},
      {"copy", RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {7, 7}, {12, 12}},
  };
  for (const auto& c : cases) {
    CRgn a, b, out;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into a region that exists already, so an empty one is made first.
    out.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(out.CombineRgn(&a, &b, c.mode), c.result) << c.name;
    CRect box;
    EXPECT_EQ(out.GetRgnBox(&box), c.result) << c.name;
    EXPECT_EQ(box, CRect(c.box)) << c.name;
    EXPECT_TRUE(out.PtInRegion(c.in)) << c.name;
    EXPECT_FALSE(out.PtInRegion(c.out)) << c.name;
  }
  CRgn a, b;
  a.CreateRectRgn(0, 0, 10, 10);
  b.CreateRectRgn(20, 20, 30, 30);
  EXPECT_EQ(a.CombineRgn(&a, &b, RGN_AND), NULLREGION);  // a source may be the target
  EXPECT_EQ(a.CombineRgn(&a, &b, 99), ERROR);
}

// ---- Pixels -----------------------------------------------------------------------------------

TEST(Drawing, FillSolidRectLeavesItsColourAsTheBackground) {
  Canvas canvas(20, 20);
  CDC dc;
  dc.Attach(canvas.dc);
  // The corners are sorted to (2, 4)-(12, 12), which is 10 x 8 = 80 pixels. The log must hold the
  // sorted rectangle too.
  dc.FillSolidRect(CRect(12, 12, 2, 4), kRed);  // turned round, as Windows does
  EXPECT_EQ(dc.GetBkColor(), kRed);
  EXPECT_TRUE(canvas.All(RECT{2, 4, 12, 12}, kRed));
  EXPECT_EQ(canvas.Count(kRed), 80);
  // One MFC call gives one entry under its own name, not the steps it is built from.
  auto ops = winplat::test::DrawOps(canvas.dc);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].name, "FillSolidRect");
  EXPECT_EQ(ops[0].color, kRed);
  EXPECT_EQ(CRect(ops[0].rect), CRect(2, 4, 12, 12));
  dc.Detach();
}

TEST(Drawing, RectangleBordersFollowThePenStyle) {
  struct Case {
    const char* name;
    int style, width;
    int brush;
    RECT outer;  // covered by the pen
    int thickness;
    RECT inside;  // filled by the brush, or left alone
    COLORREF insideColor;
  };
  // The shape is (10, 10)-(30, 20) in each row. A solid pen of 3 is centred on the border pixels,
  // so it covers x 9 to 11 and 28 to 30, while PS_INSIDEFRAME keeps its width within the shape.
  // With no pen the fill stops one pixel short on the right and at the bottom.
  const Case cases[] = {
      {"solid 1", PS_SOLID, 1, WHITE_BRUSH, {10, 10, 30, 20}, 1, {11, 11, 29, 19}, kWhite},
      {"inside frame 2, null brush",
       PS_INSIDEFRAME,
       2,
       NULL_BRUSH,
       {10, 10, 30, 20},
       2,
       {12, 12, 28, 18},
       kBlue},
      {"inside frame 3",
       PS_INSIDEFRAME,
       3,
       WHITE_BRUSH,
       {10, 10, 30, 20},
       3,
       {13, 13, 27, 17},
       kWhite},
      {"solid 3 straddles the edge",
       PS_SOLID,
       3,
       WHITE_BRUSH,
       {9, 9, 31, 21},
       3,
       {12, 12, 28, 18},
       kWhite},
      {"null pen", PS_NULL, 1, WHITE_BRUSH, {0, 0, 0, 0}, 0, {10, 10, 29, 19}, kWhite},
  };
  for (const Case& c : cases) {
    Canvas canvas(40, 30);
    canvas.Clear(kBlue);
    HPEN pen = CreatePen(c.style, c.width, kRed);
    HGDIOBJ oldPen = SelectObject(canvas.dc, pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc, GetStockObject(c.brush));
    Rectangle(canvas.dc, 10, 10, 30, 20);
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(pen);
    CRect outer(c.outer), inside(c.inside);
    // The area of the border is the outer rectangle less the inner one: for the solid pen of 3
    // that is 22 * 12 - 16 * 6 = 168 pixels.
    int frame = outer.Width() * outer.Height() -
                (outer.Width() - 2 * c.thickness) * (outer.Height() - 2 * c.thickness);
    if (c.thickness == 0) frame = 0;
    EXPECT_EQ(canvas.Count(kRed), frame) << c.name;
    if (frame) {
      // The bounds cover what is no longer blue. The union with the inside adds nothing when the
      // border lies around it, so the result must be the outer rectangle.
      EXPECT_EQ(canvas.InkBounds(kBlue) | inside, outer) << c.name;
      EXPECT_TRUE(
          canvas.All(RECT{outer.left, outer.top, outer.right, outer.top + c.thickness}, kRed))
          << c.name;
    }
    EXPECT_TRUE(canvas.All(inside, c.insideColor)) << c.name;
    // With the null brush the inside is the same blue as the surroundings, so counting that colour
    // would prove nothing.
    if (c.insideColor != kBlue) {
      EXPECT_EQ(canvas.Count(c.insideColor), inside.Width() * inside.Height()) << c.name;
    }
  }
}

TEST(Drawing, LineToLeavesOutItsEndPoint) {
  struct Case {
    const char* name;
    POINT from, to;
    int width;
    int pixels;
    POINT firstDrawn, endPoint;
  };
  // From x 2 to x 10 the pixels 2 to 9 are drawn, 8 in number. The steep line draws one pixel per
  // row, 10 in all. The wide pen reaches past the end column, so its untouched pixel is looked for
  // at x 11.
  const Case cases[] = {
      {"right", {2, 5}, {10, 5}, 1, 8, {2, 5}, {10, 5}},
      {"left", {10, 5}, {2, 5}, 1, 8, {10, 5}, {2, 5}},
      {"down", {4, 1}, {4, 9}, 1, 8, {4, 1}, {4, 9}},
      {"diagonal", {0, 0}, {6, 6}, 1, 6, {0, 0}, {6, 6}},
      {"steep", {3, 2}, {5, 12}, 1, 10, {3, 2}, {5, 12}},
      {"wide horizontal", {2, 5}, {10, 5}, 3, 30, {2, 5}, {11, 5}},
  };
  for (const Case& c : cases) {
    Canvas canvas(20, 20);
    HPEN pen = CreatePen(PS_SOLID, c.width, kRed);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc, c.to.x, c.to.y);
    // The current position moves to the end point even though that pixel is left out, so a
    // following line starts there and draws it.
    POINT at{0, 0};
    GetCurrentPositionEx(canvas.dc, &at);
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
    EXPECT_EQ(canvas.Count(kRed), c.pixels) << c.name;
    EXPECT_EQ(canvas.At(c.firstDrawn.x, c.firstDrawn.y), kRed) << c.name;
    EXPECT_EQ(canvas.At(c.endPoint.x, c.endPoint.y), kBlack) << c.name;
    EXPECT_EQ(CPoint(at), CPoint(c.to)) << c.name;
  }
}

TEST(Drawing, DashedLineFillsItsGapsOnlyWhenOpaque) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    Canvas canvas(40, 3);
    HPEN pen = CreatePen(PS_DASH, 1, kRed);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    SetBkMode(canvas.dc, mode);
    SetBkColor(canvas.dc, kBlue);
    MoveToEx(canvas.dc, 0, 1, nullptr);
    LineTo(canvas.dc, 30, 1);
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
    // Of the 30 pixels, 0 to 17 are drawn, 18 to 23 are the gap and 24 to 29 are drawn again.
    // Pixel 20 below therefore shows what happens in the gap.
    EXPECT_EQ(canvas.Count(kRed), 18 + 6) << mode;  // 18 on, 6 off, 6 on
    EXPECT_EQ(canvas.At(20, 1), mode == OPAQUE ? kBlue : kBlack);
  }
}

TEST(Drawing, Draw3dRectColoursTheEdgesAndLeavesTheBackground) {
  Canvas canvas(10, 10);
  CDC dc;
  dc.Attach(canvas.dc);
  dc.Draw3dRect(CRect(1, 1, 6, 5), kWhite, kRed);
  EXPECT_TRUE(canvas.All(RECT{1, 1, 5, 2}, kWhite));  // top, short of the right corner
  EXPECT_TRUE(canvas.All(RECT{1, 1, 2, 4}, kWhite));  // left, short of the bottom corner
  EXPECT_TRUE(canvas.All(RECT{5, 1, 6, 5}, kRed));    // right
  EXPECT_TRUE(canvas.All(RECT{1, 4, 6, 5}, kRed));    // bottom
  // A 5 x 4 rectangle has 2 * (5 + 4) - 4 = 14 border pixels: 6 white, and 8 red because red takes
  // the corners at top right and bottom left.
  EXPECT_EQ(canvas.Count(kWhite) + canvas.Count(kRed), 14);
  // The edges are solid fills, which leave their colour as the background, and the red ones are
  // drawn last.
  EXPECT_EQ(dc.GetBkColor(), kRed);
  dc.Detach();
}

TEST(Clipping, DrawingStaysInsideTheClip) {
  // The clip functions work from the DC's origin while the expected rectangles are on the surface,
  // 10 further right and down: excluding (10, 10)-(20, 20) leaves the hole (20, 20)-(30, 30).
  struct Case {
    const char* name;
    std::function<void(HDC)> clip;
    RECT painted;  // surface coordinates
    RECT hole;     // inside `painted`, left alone
    int clipBoxResult;
  };
  // The DC's base clip is (10, 10, 50, 50) on the surface, with logical (0, 0) at (10, 10).
  const Case cases[] = {
      {"base clip", [](HDC) {}, {10, 10, 50, 50}, {0, 0, 0, 0}, SIMPLEREGION},
      {"excluded rectangle",
       [](HDC dc) { ExcludeClipRect(dc, 10, 10, 20, 20); },
       {10, 10, 50, 50},
       {20, 20, 30, 30},
       COMPLEXREGION},
      {"intersected rectangle",
       [](HDC dc) { IntersectClipRect(dc, 5, 5, 100, 15); },
       {15, 15, 50, 25},
       {0, 0, 0, 0},
       SIMPLEREGION},
      {"region wider than the base",
       [](HDC dc) {
         // The region reaches past the base clip on both sides and must be cut to it, so x runs
         // from 10 to 50 on the surface and not from -90 to 110.
         HRGN rgn = CreateRectRgn(-100, 20, 100, 30);  // device coordinates
         SelectClipRgn(dc, rgn);
         DeleteObject(rgn);
       },
       {10, 30, 50, 40},
       {0, 0, 0, 0},
       SIMPLEREGION},
      {"null region goes back to the base",
       [](HDC dc) {
         ExcludeClipRect(dc, 0, 0, 40, 40);
         // Dropping the region undoes the exclusion but not the base clip, which no call may
         // widen.
         SelectClipRgn(dc, nullptr);
       },
       {10, 10, 50, 50},
       {0, 0, 0, 0},
       SIMPLEREGION},
  };
  for (const Case& c : cases) {
    Canvas canvas(60, 60, RECT{10, 10, 50, 50}, POINT{10, 10});
    c.clip(canvas.dc);
    CDC dc;
    dc.Attach(canvas.dc);
    // The fill is far larger than the surface, so what turns red is exactly the clip.
    dc.FillSolidRect(-100, -100, 300, 300, kRed);
    CRect painted(c.painted), hole(c.hole);
    // For the excluded rectangle this is 40 * 40 - 10 * 10 = 1500.
    EXPECT_EQ(canvas.Count(kRed), painted.Width() * painted.Height() - hole.Width() * hole.Height())
        << c.name;
    EXPECT_EQ(canvas.InkBounds(kBlack), painted) << c.name;
    if (!hole.IsRectEmpty()) {
      EXPECT_TRUE(canvas.All(hole, kBlack)) << c.name;
    }
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), c.clipBoxResult) << c.name;
    // Back to logical coordinates for the clip box. The box only bounds the clip, so a hole does
    // not change it.
    painted.OffsetRect(-10, -10);
    EXPECT_EQ(box, painted) << c.name;
    // Reading outside the clip is refused as well. With a hole the point is the hole's first
    // pixel, logical (10, 10); without one it is (-1, -10), outside the base clip.
    EXPECT_EQ(dc.GetPixel(hole.IsRectEmpty() ? -1 : hole.left - 10, hole.top - 10), CLR_INVALID)
        << c.name;
    dc.Detach();
  }
}

TEST(Coordinates, ViewportOriginMovesLogicalZero) {
  Canvas canvas(30, 30, RECT{0, 0, 30, 30}, POINT{4, 2});
  CDC dc;
  dc.Attach(canvas.dc);
  EXPECT_EQ(dc.SetViewportOrg(5, 7), CPoint(0, 0));
  EXPECT_EQ(dc.OffsetViewportOrg(1, 1), CPoint(5, 7));
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(6, 8));
  dc.FillSolidRect(0, 0, 2, 2, kRed);
  // The DC's own origin (4, 2) and the viewport origin (6, 8) add up to (10, 10) on the surface.
  EXPECT_EQ(canvas.InkBounds(kBlack), CRect(10, 10, 12, 12));  // origin + viewport
  CRect box;
  dc.GetClipBox(&box);
  // Surface 0 to 30 less the combined origin of 10 gives logical -10 to 20.
  EXPECT_EQ(box, CRect(-10, -10, 20, 20));
  // As a double buffer does: drawing in the target's coordinates lands at the buffer's (0, 0).
  dc.SetViewportOrg(-20, -20);
  // 4 - 20 + 20 = 4 and 2 - 20 + 20 = 2. The log keeps both views of the pixel: where the caller
  // put it and where it landed.
  dc.SetPixel(20, 20, kBlue);
  EXPECT_EQ(canvas.At(4, 2), kBlue);
  auto ops = winplat::test::DrawOps(canvas.dc);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(CRect(ops[1].rect), CRect(20, 20, 21, 21));
  EXPECT_EQ(CRect(ops[1].surfaceRect), CRect(4, 2, 5, 3));
  dc.Detach();
}

// ---- Bitmaps ----------------------------------------------------------------------------------

BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height stores the top row first, so pixel (x, y) is word y * width + x, which the
  // blit test relies on.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

TEST(Bitmaps, DibSectionBitsAreWhatBitBltCopies) {
  Canvas screen(40, 40, RECT{0, 0, 40, 40}, POINT{3, 3});
  BITMAPINFO info = TopDown32(4, 3);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  ASSERT_NE(bits, nullptr);
  auto* words = static_cast<uint32_t*>(bits);
  // The factor stays at 12 or below, so no colour channel carries into the next and the twelve
  // pixels are all different.
  for (int i = 0; i < 12; ++i) words[i] = 0x00010203u * (i + 1);  // 0x00RRGGBB
  HDC mem = CreateCompatibleDC(screen.dc);
  HGDIOBJ old = SelectObject(mem, dib);
  // A pixel word keeps red in its high colour byte and a COLORREF in its low one, so the two need
  // converting before they are compared.
  EXPECT_EQ(GetPixel(mem, 1, 0), gditest::ToColor(words[1]));

  EXPECT_TRUE(BitBlt(screen.dc, 10, 20, 4, 3, mem, 0, 0, SRCCOPY));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(screen.surface.PixelAt(13 + x, 23 + y), words[y * 4 + x]) << x << "," << y;

  // And back: from the screen into another memory DC.
  HDC copy = CreateCompatibleDC(screen.dc);
  HBITMAP target = CreateCompatibleBitmap(screen.dc, 4, 3);
  HGDIOBJ oldTarget = SelectObject(copy, target);
  // White appears in none of the source pixels, so a pixel that was not copied would show.
  PatBlt(copy, 0, 0, 4, 3, WHITENESS);
  EXPECT_TRUE(BitBlt(copy, 0, 0, 4, 3, screen.dc, 10, 20, SRCCOPY));
  EXPECT_EQ(GetPixel(copy, 0, 1), gditest::ToColor(words[4]));
  EXPECT_EQ(GetPixel(copy, 3, 2), gditest::ToColor(words[11]));
  // Source pixels past the surface's edge (x 40 and on) leave the destination alone.
  PatBlt(copy, 0, 0, 4, 3, WHITENESS);
  // Source x 35 plus the origin 3 is surface 38. Columns 38 and 39 exist and are copied as black;
  // the two after them do not, so the destination keeps its white there.
  EXPECT_TRUE(BitBlt(copy, 0, 0, 4, 3, screen.dc, 35, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(copy, 1, 0), kBlack);
  EXPECT_EQ(GetPixel(copy, 2, 0), kWhite);

  auto ops = winplat::test::DrawOps(screen.dc);
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops[0].name, "BitBlt");
  EXPECT_EQ(ops[0].srcDc, mem);
  EXPECT_EQ(ops[0].flags, static_cast<UINT>(SRCCOPY));

  // Bitmaps leave their DCs before either is deleted.
  SelectObject(copy, oldTarget);
  SelectObject(mem, old);
  DeleteDC(copy);
  DeleteDC(mem);
  DeleteObject(target);
  DeleteObject(dib);
}

TEST(Bitmaps, BitBltWithinOneSurfaceReadsTheOldPixels) {
  Canvas canvas(8, 1);
  for (int x = 0; x < 4; ++x) SetPixel(canvas.dc, x, 0, RGB(x + 1, 0, 0));
  // Source and target overlap by three pixels. Copying from left to right in place would spread
  // the first pixel over the whole run, giving 1, 1, 1, 1 instead of 1, 2, 3, 4.
  BitBlt(canvas.dc, 1, 0, 4, 1, canvas.dc, 0, 0, SRCCOPY);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(canvas.At(x, 0), RGB(x, 0, 0)) << x;
}

TEST(Bitmaps, StretchBltScalesAndMirrorsByNearestPixel) {
  // A negative width runs leftwards from the start column: from 3 with -4, columns 3 and 2 take
  // the first source pixel and columns 1 and 0 the second.
  const struct {
    const char* name;
    int x, width;          // destination columns, from a 2-pixel-wide source
    COLORREF expected[4];  // destination columns 0..3
  } cases[] = {
      {"doubled", 0, 4, {kRed, kRed, kBlue, kBlue}},
      {"mirrored", 3, -4, {kBlue, kBlue, kRed, kRed}},
      {"same size", 0, 2, {kRed, kBlue, kBlack, kBlack}},
  };
  for (const auto& c : cases) {
    Canvas source(2, 1), target(4, 1);
    SetPixel(source.dc, 0, 0, kRed);
    SetPixel(source.dc, 1, 0, kBlue);
    EXPECT_TRUE(StretchBlt(target.dc, c.x, 0, c.width, 1, source.dc, 0, 0, 2, 1, SRCCOPY))
        << c.name;
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.At(x, 0), c.expected[x]) << c.name << " " << x;
  }
}

TEST(Bitmaps, CreateDIBSectionRefusesWhatItCannotMake) {
  HDC mem = CreateCompatibleDC(nullptr);
  struct Case {
    const char* name;
    // Spoils one field of a header that is otherwise valid, so a refusal can be put down to that
    // field.
    std::function<void(BITMAPINFO&)> change;
  };
  const Case cases[] = {
      {"bottom-up", [](BITMAPINFO& i) { i.bmiHeader.biHeight = 4; }},
      {"24 bits", [](BITMAPINFO& i) { i.bmiHeader.biBitCount = 24; }},
      {"compressed", [](BITMAPINFO& i) { i.bmiHeader.biCompression = BI_BITFIELDS; }},
      {"no width", [](BITMAPINFO& i) { i.bmiHeader.biWidth = 0; }},
      {"huge", [](BITMAPINFO& i) { i.bmiHeader.biWidth = 1 << 20; }},
  };
  for (const Case& c : cases) {
    BITMAPINFO info = TopDown32(4, 4);
    c.change(info);
    // Starts out non-null, so the check below shows that a refusal clears the pointer.
    void* bits = &info;
    EXPECT_EQ(CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << c.name;
    EXPECT_EQ(bits, nullptr) << c.name;
  }
  EXPECT_EQ(CreateDIBSection(mem, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  DeleteDC(mem);
}

TEST(Bitmaps, FailureHookFailsTheNextSections) {
  BITMAPINFO info = TopDown32(2, 2);
  int live = winplat::test::LiveGdiObjectCount();
  // The header is valid, so the two failures come from the hook. It counts down, and the third
  // call must work without a reset.
  winplat::test::FailNextCreateDIBSection(2);
  for (int i = 0; i < 2; ++i) {
    void* bits = &info;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << i;
    EXPECT_EQ(bits, nullptr) << i;
  }
  void* bits = nullptr;
  HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  EXPECT_NE(made, nullptr);
  EXPECT_NE(bits, nullptr);
  DeleteObject(made);
  // Equal counts show that the failed calls left no half-made object behind.
  EXPECT_EQ(winplat::test::LiveGdiObjectCount(), live);
}

TEST(Bitmaps, MemoryDcSelectsBackItsDefaultBitmap) {
  Canvas screen(10, 10);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(CDC::FromHandle(screen.dc)));
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(CDC::FromHandle(screen.dc), 5, 5);
  CBitmap* old = mem.SelectObject(&bitmap);
  ASSERT_NE(old, nullptr);
  mem.FillSolidRect(0, 0, 5, 5, kRed);
  EXPECT_EQ(mem.SelectObject(old), &bitmap);
  EXPECT_EQ(mem.GetPixel(0, 0), kBlack);  // the 1x1 default bitmap again
  // The default bitmap is a single pixel, so (1, 0) is already outside it.
  EXPECT_EQ(mem.GetPixel(1, 0), CLR_INVALID);
  // The drawing belongs to the bitmap and stays there after it has left the DC.
  EXPECT_EQ(winplat::test::SurfaceOfBitmap(bitmap)->PixelAt(4, 4), gditest::ToPixel(kRed));
}

// ---- Surfaces ---------------------------------------------------------------------------------

TEST(Surfaces, PngDecodesBackToTheSamePixels) {
  Canvas canvas(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) SetPixel(canvas.dc, x, y, RGB(x * 30, y * 50, (x + y) * 10));
  // Sets the top byte of one pixel. If it were written as alpha, this pixel would differ from its
  // neighbours in the file; the comparison below masks it out.
  canvas.surface.Pixels()[0] |= 0xFF000000u;  // the unused byte is not alpha
  // The process id keeps test runs that go on at the same time from using one file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("gdi-" + std::to_string(getpid()) + ".png"))
          .string();
  ASSERT_TRUE(canvas.surface.SavePng(path.c_str()));
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(winplat::test::ReadPng(path.c_str(), &width, &height, &pixels));
  ASSERT_EQ(width, 7);
  ASSERT_EQ(height, 5);
  for (int i = 0; i < 35; ++i) EXPECT_EQ(pixels[i], canvas.surface.Pixels()[i] & 0xFFFFFF) << i;

  RECT part{5, 3, 20, 20};  // clipped to the surface: 2 x 2
  ASSERT_TRUE(canvas.surface.SavePng(path.c_str(), &part));
  ASSERT_TRUE(winplat::test::ReadPng(path.c_str(), &width, &height, &pixels));
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  // The fourth pixel of the 2 x 2 part is its (1, 1), which is (6, 4) on the surface.
  EXPECT_EQ(pixels[3], canvas.surface.PixelAt(6, 4));
  std::filesystem::remove(path);

  RECT outside{50, 50, 60, 60};
  // Nothing of this rectangle lies on the surface, so there is no picture to save and the call
  // must fail.
  EXPECT_FALSE(canvas.surface.SavePng(path.c_str(), &outside));
  EXPECT_FALSE(canvas.surface.SavePng("/nonexistent-folder/x.png"));
}

TEST(Surfaces, ResizingFromOrToAnEmptySideKeepsWhatOverlaps) {
  const struct {
    int width, height, newWidth, newHeight;
  } cases[] = {{0, 8, 6, 8}, {6, 8, 0, 8}, {6, 0, 6, 8}, {6, 8, 6, 0}, {6, 8, 3, 9}};
  for (const auto& c : cases) {
    winplat::Surface surface(c.width, c.height);
    for (int i = 0; i < c.width * c.height; ++i) surface.Pixels()[i] = 0x123456u;
    surface.Resize(c.newWidth, c.newHeight);
    ASSERT_EQ(surface.Width(), c.newWidth);
    ASSERT_EQ(surface.Height(), c.newHeight);
    for (int y = 0; y < c.newHeight; ++y)
      for (int x = 0; x < c.newWidth; ++x) {
        // A pixel within both sizes keeps its value at the same x and y, even when the row length
        // changes; new pixels are 0.
        bool kept = x < c.width && y < c.height;
        EXPECT_EQ(surface.PixelAt(x, y), kept ? 0x123456u : 0u) << x << "," << y;
      }
  }
}

TEST(Surfaces, LogKeepsWhatEveryDcDrewIntoIt) {
  winplat::Surface surface(20, 20);
  winplat::detail::SurfaceDCParams params;
  params.surface = &surface;
  params.clip = winplat::Region(RECT{0, 0, 20, 20});
  params.origin = POINT{2, 3};
  HDC a = winplat::detail::CreateSurfaceDC(params);
  HDC b = winplat::detail::CreateSurfaceDC(params);
  HPEN pen = CreatePen(PS_DOT, 1, kRed);
  HGDIOBJ old = SelectObject(b, pen);
  MoveToEx(b, 1, 1, nullptr);
  LineTo(b, 5, 1);
  RECT r{0, 0, 4, 4};
  FillRect(a, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  auto log = surface.DrawLog();
  // The entries come in the order of drawing, not by DC: b drew first although a was made first.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].name, "LineTo");
  EXPECT_EQ(log[0].penStyle, PS_DOT);
  EXPECT_EQ(log[0].penColor, kRed);
  // Logical (1, 1) plus the origin (2, 3). The end point is compared in logical coordinates
  // instead.
  EXPECT_EQ(CPoint(log[0].surfaceFrom), CPoint(3, 4));
  EXPECT_EQ(CPoint(log[0].to), CPoint(5, 1));
  EXPECT_EQ(log[1].name, "FillRect");
  EXPECT_EQ(log[1].color, RGB(128, 128, 128));
  EXPECT_EQ(log[1].dc, a);
  surface.ClearDrawLog();
  EXPECT_TRUE(surface.DrawLog().empty());
  // Clearing the surface's log leaves the record that a DC keeps of its own drawing.
  EXPECT_EQ(winplat::test::DrawOps(b).size(), 1u);
  SelectObject(b, old);
  DeleteObject(pen);
  winplat::detail::DeleteSurfaceDC(a);
  winplat::detail::DeleteSurfaceDC(b);
}

// Unknown handles, null pointers and impossible lengths must give the failure value of the
// function called, without a crash. The handles are plain numbers, so following one as a pointer
// would fault.
TEST(Robustness, BadHandlesAndArgumentsAreRefused) {
  HDC bogus = reinterpret_cast<HDC>(0x77);
  RECT r{0, 0, 1, 1};
  EXPECT_FALSE(LineTo(bogus, 1, 1));
  EXPECT_EQ(FillRect(bogus, &r, nullptr), 0);
  EXPECT_EQ(DrawText(bogus, "x", 1, &r, 0), 0);
  EXPECT_FALSE(DeleteDC(bogus));
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(0x12345)), 0u);
  EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
  Canvas canvas(4, 4);
  EXPECT_EQ(FillRect(canvas.dc, nullptr, nullptr), 0);
  EXPECT_EQ(DrawText(canvas.dc, nullptr, 3, &r, 0), 0);
  EXPECT_FALSE(TextOut(canvas.dc, 0, 0, "abc", -2));
  EXPECT_FALSE(Polyline(canvas.dc, nullptr, 3));
  EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  CDC empty;
  empty.FillSolidRect(0, 0, 1, 1, kRed);  // no DC: nothing happens
  EXPECT_EQ(empty.GetTextExtent("abc", 3), CSize(0, 0));
}

}  // namespace
