/*
 * Checks text drawing in the GDI layer: measuring, placement, clipping, the choice of fonts and
 * the decoding of code page 936. Most tests select a font into a small canvas, draw, and compare
 * the inked pixels with the measured extent. The first group switches to a box font, whose cells
 * follow from the height alone, so its results can be stated to the pixel. The later ones use real
 * fonts and check relations between measuring and drawing in place of fixed pixels. The last test
 * compares threads that draw at once with the same drawing done alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/GdiTestHooks.h"
#include "tests/platform/win/GdiTestSupport.h"

namespace {

using gditest::Canvas;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// "中文" and "通道" in code page 936.
constexpr const char* kChinese = "\xD6\xD0\xCE\xC4";
constexpr const char* kChannel = "\xCD\xA8\xB5\xC0";
constexpr const char* kSimSun = "\xCB\xCE\xCC\xE5";

// The structure starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the face name ends
// in a null even when it is cut. The sign of the height matters: negative is the em height,
// positive the whole cell.
LOGFONT Font(LONG height, const char* face = "Arial") {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// White text on black, transparent, in a font of the given height.
class TextCanvas : public Canvas {
 public:
  // The base class is built first, so `dc` exists by the time the font is selected into it.
  TextCanvas(int width, int height, const LOGFONT& lf) : Canvas(width, height) {
    m_Font = CreateFontIndirect(&lf);
    m_Old = SelectObject(dc, m_Font);
    SetTextColor(dc, kWhite);
    SetBkMode(dc, TRANSPARENT);
  }
  // The old font goes back in before this one is deleted, as a font may not be deleted while a DC
  // has it selected. The base class and its DC go after this body.
  ~TextCanvas() {
    SelectObject(dc, m_Old);
    DeleteObject(m_Font);
  }
  CSize Extent(const char* text) const {
    SIZE size{0, 0};
    // The length is in bytes and not in characters: a Chinese character counts as two.
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    return size;
  }

 private:
  HFONT m_Font = nullptr;
  HGDIOBJ m_Old = nullptr;
};

class BoxFontText : public ::testing::Test {
 protected:
  void SetUp() override { winplat::test::UseBoxFontOnly(true); }
  // Runs after a failed test as well, so the tests with real fonts do not inherit the box font.
  void TearDown() override { winplat::test::UseBoxFontOnly(false); }
};

// ---- Box font: pixel-exact --------------------------------------------------------------------

TEST_F(BoxFontText, MetricsComeFromTheHeightAlone) {
  // The sign of the height makes no difference here. A wide character is as wide as the height, a
  // narrow one half of that rounded down (15 gives 7), and the descent is a fifth rounded down: 12
  // gives 2, which leaves an ascent of 10.
  const struct {
    LONG height;
    const char* text;
    int cx, cy, ascent;
  } cases[] = {
      {-20, "ab", 20, 20, 16},
      {15, "a\xD6\xD0", 7 + 15, 15, 12},  // a narrow and a wide character
      {0, "abc", 18, 12, 10},             // the default height
      {-9, kChinese, 18, 9, 8},
  };
  for (const auto& c : cases) {
    TextCanvas canvas(10, 10, Font(c.height));
    EXPECT_EQ(canvas.Extent(c.text), CSize(c.cx, c.cy)) << c.text;
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, c.cy) << c.text;
    EXPECT_EQ(tm.tmAscent, c.ascent) << c.text;
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.text;
  }
}

TEST_F(BoxFontText, InkCoversExactlyTheExtentAtTheOrigin) {
  const struct {
    const char* text;
    UINT align;
    int dx, dy;  // the cell's top-left relative to the reference point, in extents and ascents
  } cases[] = {
      {"abc", TA_LEFT | TA_TOP, 0, 0},
      {kChinese, TA_RIGHT | TA_TOP, -1, 0},
      {"a\xD6\xD0z", TA_CENTER | TA_BASELINE, -2, -1},
      {"xy", TA_LEFT | TA_BOTTOM, 0, -2},
  };
  for (const auto& c : cases) {
    TextCanvas canvas(120, 60, Font(-20));
    SetTextAlign(canvas.dc, c.align);
    CSize extent = canvas.Extent(c.text);
    ASSERT_TRUE(TextOut(canvas.dc, 50, 30, c.text, static_cast<int>(std::strlen(c.text))));
    // Turns the codes into pixels: -1 is a whole extent or the ascent of 16, -2 half an extent or
    // the full height of 20. The centred text is 10 + 20 + 10 = 40 wide, so on the baseline at
    // (50, 30) its cell starts at (30, 14).
    int left = 50 + (c.dx == -1 ? -extent.cx : c.dx == -2 ? -extent.cx / 2 : 0);
    int top = 30 + (c.dy == -1 ? -16 : c.dy == -2 ? -20 : 0);
    EXPECT_EQ(canvas.InkBounds(kBlack), CRect(left, top, left + extent.cx, top + extent.cy))
        << c.text;
  }
}

TEST_F(BoxFontText, DrawTextPlacesTheTextBoxByItsFormat) {
  // The result is the distance from the rectangle's top to the bottom of the text: centred, 10 +
  // 20 = 30, and at the bottom, 20 + 20 = 40. DT_VCENTER has no effect without DT_SINGLELINE.
  const struct {
    const char* name;
    UINT format;
    int left, top;  // for a 30 x 20 text in (10, 5, 110, 45)
    int result;
  } cases[] = {
      {"centred", DT_CENTER | DT_VCENTER | DT_SINGLELINE, 10 + 35, 5 + 10, 30},
      {"bottom right", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 110 - 30, 45 - 20, 40},
      {"top left", DT_LEFT | DT_TOP | DT_SINGLELINE, 10, 5, 20},
      {"vcenter needs a single line", DT_VCENTER, 10, 5, 20},
  };
  for (const auto& c : cases) {
    TextCanvas canvas(120, 50, Font(-20));
    CRect box(10, 5, 110, 45);
    EXPECT_EQ(DrawText(canvas.dc, "abc", -1, &box, c.format), c.result) << c.name;
    EXPECT_EQ(canvas.InkBounds(kBlack), CRect(c.left, c.top, c.left + 30, c.top + 20)) << c.name;
    // A DrawText call is recorded as a single operation, together with the font, colour and mode
    // in force and the rectangle the caller passed, not the place the text ended up in.
    auto ops = winplat::test::DrawOps(canvas.dc);
    ASSERT_EQ(ops.size(), 1u) << c.name;
    EXPECT_EQ(ops[0].name, "DrawText");
    EXPECT_EQ(ops[0].text, "abc");
    EXPECT_EQ(ops[0].flags, c.format);
    EXPECT_EQ(ops[0].fontHeight, -20);
    EXPECT_EQ(ops[0].textColor, kWhite);
    EXPECT_EQ(ops[0].bkMode, TRANSPARENT);
    EXPECT_EQ(CRect(ops[0].rect), box);
  }
}

TEST_F(BoxFontText, OpaqueModeFillsTheCellAndTransparentDoesNot) {
  for (int mode : {OPAQUE, TRANSPARENT}) {
    TextCanvas canvas(20, 20, Font(-10));  // "a" is a 5 x 10 cell
    SetBkMode(canvas.dc, mode);
    SetBkColor(canvas.dc, kRed);
    TextOut(canvas.dc, 2, 3, "a", 1);
    // The outline is two rows of 5 and two columns of the 8 rows between them, 26 pixels, and
    // encloses 3 x 8. Only that inside tells the two modes apart, and (4, 6) lies in it.
    EXPECT_EQ(canvas.Count(kWhite), 2 * 5 + 2 * 8) << mode;  // the box's outline
    EXPECT_EQ(canvas.Count(kRed), mode == OPAQUE ? 3 * 8 : 0) << mode;
    EXPECT_EQ(canvas.At(4, 6), mode == OPAQUE ? kRed : kBlack) << mode;
  }
}

TEST_F(BoxFontText, CalcRectMeasuresWithoutDrawing) {
  // At height 10 a narrow character is 5 wide and a wide one 10. "ab\ncd\r\nef" makes three lines,
  // so the carriage return and line feed count as one break. Three wide characters need 30, so a
  // width of 25 takes two and wraps the third.
  const struct {
    const char* text;
    UINT format;
    int width;  // of the given rectangle
    int right, bottom, result;
  } cases[] = {
      {"aa bb cc", DT_WORDBREAK, 27, 25, 20, 20},  // "aa bb" fits 27, "cc" wraps
      {"ab\ncd\r\nef", 0, 100, 10, 30, 30},
      {"ab\ncd", DT_SINGLELINE, 100, 25, 10, 10},  // the line feed stays a character
      {"&ab", 0, 100, 10, 10, 10},                 // the prefix is not drawn
      {"&ab", DT_NOPREFIX, 100, 15, 10, 10},
      {"a&&b", 0, 100, 15, 10, 10},
      {"\xD6\xD0\xCE\xC4\xD6\xD0", DT_WORDBREAK, 25, 20, 20, 20},  // wide characters break anywhere
  };
  for (const auto& c : cases) {
    TextCanvas canvas(10, 10, Font(-10));
    // The height of 5 is less than a line on purpose: measuring must replace the bottom edge and
    // not be limited by it.
    CRect box(0, 0, c.width, 5);
    EXPECT_EQ(DrawText(canvas.dc, c.text, -1, &box, c.format | DT_CALCRECT), c.result) << c.text;
    EXPECT_EQ(box, CRect(0, 0, c.right, c.bottom)) << c.text;
    EXPECT_TRUE(winplat::test::DrawOps(canvas.dc).empty()) << c.text;
    // The whole 10 x 10 canvas must still be black.
    EXPECT_EQ(canvas.Count(kBlack), 100) << c.text;
  }
}

TEST_F(BoxFontText, PrefixUnderlinesTheMarkedCharacter) {
  TextCanvas canvas(40, 20, Font(-20));
  CRect box(0, 0, 40, 20);
  DrawText(canvas.dc, "a&bc", -1, &box, DT_SINGLELINE);
  // One row just under the baseline (ascent 16), across "b" only.
  EXPECT_TRUE(canvas.All(RECT{10, 17, 20, 18}, kWhite));
  // The same row under "a" and "c", which must have no line. These columns are in the middle of
  // the hollow boxes, clear of their outlines.
  EXPECT_EQ(canvas.At(5, 17), kBlack);
  EXPECT_EQ(canvas.At(25, 17), kBlack);
  EXPECT_EQ(canvas.InkBounds(kBlack), CRect(0, 0, 30, 20));
}

// At 5 pixels a character the 30 pixels hold six cells, three of them taken by the dots, so three
// letters remain. "abcd" needs only 20 and stays whole.
TEST_F(BoxFontText, EndEllipsisKeepsTheLineInsideTheRectangle) {
  TextCanvas canvas(60, 12, Font(-10));
  CRect box(0, 0, 30, 10);
  DrawText(canvas.dc, "abcdefgh", -1, &box, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(canvas.InkBounds(kBlack), CRect(0, 0, 30, 10));  // "abc" and "..."
  CRect wide(0, 0, 60, 10);
  canvas.Clear(kBlack);
  DrawText(canvas.dc, "abcd", -1, &wide, DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(canvas.InkBounds(kBlack), CRect(0, 0, 20, 10));  // fits: no ellipsis
}

TEST_F(BoxFontText, DrawTextClipsToItsRectangleUnlessNoClip) {
  for (UINT noClip : {0u, static_cast<UINT>(DT_NOCLIP)}) {
    TextCanvas canvas(60, 20, Font(-10));
    // The text is 20 wide and the rectangle 12, so the right edge of the ink shows whether it was
    // cut.
    CRect box(0, 0, 12, 10);
    DrawText(canvas.dc, "abcd", -1, &box, DT_SINGLELINE | noClip);
    EXPECT_EQ(canvas.InkBounds(kBlack).right, noClip ? 20 : 12);
  }
}

// ---- Real fonts -------------------------------------------------------------------------------

TEST(RealFontText, MixedGbkTextDrawsOneGlyphPerCharacter) {
  TextCanvas canvas(200, 40, Font(-16, kSimSun));
  std::string text = std::string("ab") + kChinese;  // 6 bytes, 4 characters
  auto layout = winplat::test::TextLayout(canvas.dc, text.c_str(), static_cast<int>(text.size()));
  ASSERT_EQ(layout.size(), 4u);
  EXPECT_EQ(layout[0].codePoint, U'a');
  EXPECT_EQ(layout[2].codePoint, U'\u4E2D');
  EXPECT_EQ(layout[3].codePoint, U'\u6587');
  for (const auto& g : layout) EXPECT_FALSE(g.fontFile.empty()) << "no font for " << g.codePoint;
  // Chinese from the CJK font, whatever fontconfig answered for the face name.
  EXPECT_NE(layout[2].fontFamily.find("WenQuanYi"), std::string::npos) << layout[2].fontFamily;

  CSize extent = canvas.Extent(text.c_str());
  // Measuring and layout must agree: the extent ends where the last glyph's advance ends.
  EXPECT_EQ(extent.cx, layout.back().x + layout.back().advance);
  TextOut(canvas.dc, 5, 5, text.c_str(), static_cast<int>(text.size()));
  // Each glyph is looked for in its own column, so one that is missing is not hidden by the ink of
  // its neighbours.
  for (const auto& g : layout) {
    CRect column(5 + g.x, 5, 5 + g.x + g.advance, 5 + extent.cy);
    bool inked = false;
    for (int y = column.top; y < column.bottom && !inked; ++y)
      for (int x = column.left; x < column.right && !inked; ++x) inked = canvas.At(x, y) != kBlack;
    EXPECT_TRUE(inked) << "nothing drawn for " << g.codePoint;
  }
  CRect ink = canvas.InkBounds(kBlack);
  // One pixel of slack on either side, as a glyph of a real font may reach slightly past its
  // advance.
  EXPECT_GE(ink.left, 5 - 1);
  EXPECT_LE(ink.right, 5 + extent.cx + 1);
}

TEST(RealFontText, OpaqueCellIsTheMeasuredExtentCentred) {
  const char* texts[] = {"Camera 12", "\xC9\xE8\xB1\xB8 7 - 3", kChannel};
  for (const char* text : texts) {
    TextCanvas canvas(200, 50, Font(-12));
    SetBkMode(canvas.dc, OPAQUE);
    SetBkColor(canvas.dc, kBlue);
    CSize extent = canvas.Extent(text);
    CRect measured(0, 0, 200, 50);
    DrawText(canvas.dc, text, -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(measured.Size(), extent) << text;
    CRect box(0, 0, 200, 50);
    DrawText(canvas.dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The integer division must match the one that centres the text: an extent of 55 in 200 starts
    // at 72, not at 72.5.
    CRect cell((200 - extent.cx) / 2, (50 - extent.cy) / 2, 0, 0);
    cell.right = cell.left + extent.cx;
    cell.bottom = cell.top + extent.cy;
    // The opaque background marks out the cell in blue, which makes the measured box visible in
    // the picture.
    EXPECT_EQ(canvas.BoundsOf(kBlue), cell) << text;
    // The glyphs stand inside their cell.
    CRect ink = canvas.InkBounds(kBlack);
    // The union of the two equals the cell only if no ink lies outside it.
    EXPECT_EQ(ink | cell, cell) << text;
  }
}

TEST(RealFontText, HeightsFollowTheLogFontConvention) {
  // Negative: the em height; positive: the whole cell.
  TextCanvas em(10, 10, Font(-20));
  TEXTMETRIC tm{};
  GetTextMetrics(em.dc, &tm);
  // Internal leading is the part of the cell above the em square, so taking it off the cell height
  // gives back the em height that was asked for.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
  EXPECT_GT(tm.tmAveCharWidth, 0);
  TextCanvas cell(10, 10, Font(20));
  GetTextMetrics(cell.dc, &tm);
  // A real font scaled to a cell height may come out one pixel off through rounding.
  EXPECT_NEAR(tm.tmHeight, 20, 1);
}

TEST(Decoding, Cp936IsDecodedAndBadBytesBecomeOneReplacementEach) {
  // A bad byte uses up only itself and decoding goes on with the next one: "\xFF\x41" gives the
  // mark and then "A", two characters from two bytes.
  const struct {
    const char* bytes;
    std::u32string chars;
  } cases[] = {
      {"ab", U"ab"},
      {"\xD6\xD0", U"\u4E2D"},
      {"a\xD6\xD0z", U"a\u4E2Dz"},
      {"\x80", U"\u20AC"},
      {"\x81", U"\uFFFD"},       // a lead byte at the end
      {"\x81\x20", U"\uFFFD "},  // not a trail byte: the space survives
      {"\xFF\x41", U"\uFFFDA"},
      {"\xD6\xD0\xD6", U"\u4E2D\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(winplat::test::DecodeCp936(c.bytes, static_cast<int>(std::strlen(c.bytes))), c.chars)
        << c.bytes;
  }
  // A null pointer gives an empty result whatever length comes with it.
  EXPECT_TRUE(winplat::test::DecodeCp936(nullptr, 5).empty());
}

TEST(Decoding, EveryByteSequenceDrawsWithoutCrashing) {
  std::vector<std::string> texts;
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  texts.push_back(all);
  // Lead bytes are sampled in steps of 7, each with four trail values that cannot complete a
  // character. The "x" after them shows whether decoding finds its way back.
  for (int lead = 0x81; lead <= 0xFE; lead += 7)
    for (int trail : {0x00, 0x3F, 0x7F, 0xFF})
      texts.push_back({static_cast<char>(lead), static_cast<char>(trail), 'x'});
  TextCanvas canvas(300, 40, Font(-12, kSimSun));
  for (const std::string& text : texts) {
    int length = static_cast<int>(text.size());
    // Some of these strings hold a null byte, so the length is always passed and never taken from
    // a terminator.
    EXPECT_TRUE(TextOut(canvas.dc, 0, 0, text.data(), length));
    CRect box(0, 0, 300, 40);
    EXPECT_GT(DrawText(canvas.dc, text.data(), length, &box, DT_WORDBREAK), 0);
    // The layout must have one glyph for each decoded character, replacement marks included.
    EXPECT_EQ(winplat::test::TextLayout(canvas.dc, text.data(), length).size(),
              winplat::test::DecodeCp936(text.data(), length).size());
  }
}

// Stream threads draw channel names at once; each must get exactly what one thread alone gets.
TEST(RealFontText, FourThreadsDrawTextAtOnce) {
  constexpr int kThreads = 4;
  auto paint = [](int i, std::vector<uint32_t>* out) {
    // Each thread has its own canvas and font, so what the threads share is the text code
    // underneath. Heights run from 11 to 14 and the faces alternate, so different fonts are in use
    // at the same time.
    TextCanvas canvas(160, 40, Font(-(11 + i), i % 2 ? kSimSun : "DejaVu Sans"));
    char text[64];
    std::snprintf(text, sizeof(text), "%s %d - Camera", kChannel, i + 1);
    // Repeating the drawing gives the threads time to overlap. The canvas is cleared in each
    // round, so the picture kept is that of the last one.
    for (int round = 0; round < 20; ++round) {
      canvas.Clear(kBlack);
      CRect box(0, 0, 160, 40);
      DrawText(canvas.dc, text, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      TextOut(canvas.dc, 2, 2, text, static_cast<int>(std::strlen(text)));
    }
    out->assign(canvas.surface.Pixels(), canvas.surface.Pixels() + 160 * 40);
  };
  // Each thread writes only its own entry, and the entries are read after the joins, so no lock is
  // needed.
  std::vector<uint32_t> drawn[kThreads];
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back(paint, i, &drawn[i]);
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    std::vector<uint32_t> alone;
    paint(i, &alone);
    EXPECT_EQ(drawn[i], alone) << "thread " << i;
    // Two blank pictures would be equal as well, so at least one pixel must differ from 0.
    EXPECT_NE(std::count(alone.begin(), alone.end(), 0u), static_cast<long>(alone.size()));
  }
}

}  // namespace
