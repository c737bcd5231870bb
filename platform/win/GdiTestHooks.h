// Test hooks of the GDI stand-in: what a DC (or a surface) has drawn, object counts for leak
// checks, failure injection, and the box font that makes text pixel-exact.
//
//   int before = winplat::test::LiveGdiObjectCount();
//   ... paint ...
//   EXPECT_EQ(winplat::test::LiveGdiObjectCount(), before);        // nothing leaked
//
//   for (const winplat::test::DrawOp& op : winplat::test::DrawOps(dc))
//     if (op.name == "DrawText") EXPECT_EQ(op.text, "\xD6\xD0");   // the bytes as given
//
//   winplat::test::UseBoxFontOnly(true);     // every character a box: metrics from lfHeight alone
//   winplat::test::FailNextCreateDIBSection();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Gdi.h"

namespace winplat {
class Surface;
}

namespace winplat::test {

// One drawing operation as a DC performed it, with the DC's state at that moment.
struct DrawOp {
  // "FillSolidRect", "FillRect", "FrameRect", "Rectangle", "Draw3dRect", "LineTo", "Polyline",
  // "SetPixel", "PatBlt", "TextOut", "ExtTextOut", "DrawText", "BitBlt", "StretchBlt".
  std::string name;
  HDC dc = nullptr;
  // The operation's rectangle: the filled or framed one, a text's layout rectangle (DrawText) or
  // its cell (TextOut), a blit's destination. Unclipped. For LineTo, the bounds of the two points.
  RECT rect{0, 0, 0, 0};
  RECT surfaceRect{0, 0, 0, 0};  // the same in surface coordinates
  // LineTo: from the current position to the point; Polyline: the first and the last point.
  POINT from{0, 0};
  POINT to{0, 0};
  POINT surfaceFrom{0, 0};
  POINT surfaceTo{0, 0};
  POINT srcPoint{0, 0};  // BitBlt/StretchBlt: source origin, in the source DC's logical space
  SIZE srcSize{0, 0};    // StretchBlt
  HDC srcDc = nullptr;
  COLORREF color = 0;   // FillSolidRect, SetPixel, FillRect/FrameRect (the brush's colour),
                        // Draw3dRect top-left
  COLORREF color2 = 0;  // Draw3dRect bottom-right
  UINT flags = 0;       // DrawText format, ExtTextOut options, raster operation
  std::string text;     // text bytes as given (code page 936)
  COLORREF textColor = 0;
  COLORREF bkColor = 0;
  int bkMode = 0;
  UINT textAlign = 0;
  std::string fontFace;
  LONG fontHeight = 0;  // lfHeight
  LONG fontWeight = 0;
  int penStyle = 0;
  int penWidth = 0;
  COLORREF penColor = 0;
  bool brushNull = false;
  COLORREF brushColor = 0;
  int stretchMode = 0;
};

// The DC's own record, oldest first (bounded: the oldest half is dropped past 65536 entries).
WINPLAT_API std::vector<DrawOp> DrawOps(HDC dc);
WINPLAT_API void ClearDrawOps(HDC dc);
// The surface a DC draws into now (a memory DC: its selected bitmap's), or null.
WINPLAT_API Surface* SurfaceOf(HDC dc);
// A bitmap's pixels, or null for a bad handle.
WINPLAT_API Surface* SurfaceOfBitmap(HBITMAP bitmap);

// GDI objects alive: created minus deleted; stock objects are not counted.
WINPLAT_API int LiveGdiObjectCount();
// Device contexts alive (memory DCs and the window layer's).
WINPLAT_API int LiveDcCount();

// The next `count` CreateDIBSection calls fail (null, *bits null); 0 cancels.
WINPLAT_API void FailNextCreateDIBSection(int count = 1);

// While on, every character is the box glyph and every font has the box font's metrics:
// em E = -lfHeight, or lfHeight, or 12 for 0; tmHeight E, tmAscent E - E/5, tmDescent E/5;
// advance E/2 (at least 1) for narrow characters and E for wide (CJK) ones. A box glyph is the
// 1-pixel outline of its whole cell (advance x tmHeight), drawn without antialiasing.
WINPLAT_API void UseBoxFontOnly(bool on);
WINPLAT_API bool BoxFontOnly();

// One character of a text as it is drawn: which font file gave its glyph (empty: the box glyph),
// and its pen position and advance relative to the text's start.
struct GlyphPlacement {
  char32_t codePoint = 0;
  std::string fontFile;
  std::string fontFamily;
  int x = 0;
  int advance = 0;
};
// The placements of a text in the DC's selected font, in the order drawn.
WINPLAT_API std::vector<GlyphPlacement> TextLayout(HDC dc, const char* text, int length);

// The decoding of 8-bit text: code page 936 to code points, an invalid byte as U+FFFD.
WINPLAT_API std::u32string DecodeCp936(const char* text, int length);

// Reads a PNG file back with libpng into 0x00RRGGBB words, top-down. False when it cannot.
WINPLAT_API bool ReadPng(const char* path, int* width, int* height, std::vector<uint32_t>* pixels);

}  // namespace winplat::test
