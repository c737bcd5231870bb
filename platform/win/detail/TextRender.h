// The text machinery behind the GDI: code page 936 decoding (iconv), font lookup (fontconfig) and
// glyphs (FreeType). Not for the module; Gdi's text calls use it.
//
//   auto font = std::make_shared<const detail::TextFont>(logFont);
//   std::u32string chars = detail::DecodeCp936(text, length);
//   std::vector<detail::Glyph> glyphs = font->Shape(chars);          // what is measured ...
//   detail::DrawGlyphs(surface, clipRects, glyphs, x, baseline, 0xFFFFFF);  // ... is what is drawn
//
// Every function may be called from any thread. FreeType and fontconfig are used under one lock;
// glyph images are shared and immutable, so drawing them needs no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/Surface.h"

namespace winplat::detail {

struct FontMetrics {
  int em = 0;  // the character height in pixels that glyphs are rendered at
  int height = 0;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
};

// Coverage of one glyph, placed relative to the pen position on the baseline.
struct GlyphImage {
  int width = 0;
  int height = 0;
  int left = 0;                   // pen x to the first column
  int top = 0;                    // baseline up to the first row
  std::vector<uint8_t> coverage;  // width * height, 0 (none) .. 255 (full)
};

struct Glyph {
  char32_t codePoint = 0;
  int advance = 0;
  int face = -1;                            // index into the font's chain; -1 is the box glyph
  std::shared_ptr<const GlyphImage> image;  // null when nothing is inked (a space)
};

// A font as the text machinery sees it, made from a LOGFONT; immutable, shared by GDI objects.
class TextFont {
 public:
  explicit TextFont(const LOGFONTA& logFont);

  const LOGFONTA& LogFont() const { return m_LogFont; }
  // The box font's metrics while test::BoxFontOnly() is on, or when no font file is found.
  FontMetrics Metrics() const;
  std::vector<Glyph> Shape(const std::u32string& chars) const;
  // The font file and family of chain entry `face` (Glyph::face); empty for -1.
  std::string FaceFile(int face) const;
  std::string FaceFamily(int face) const;

 private:
  struct Resolved {
    int chain = -1;  // -1: no font file at all
    FontMetrics metrics;
  };
  const Resolved& Real() const;

  LOGFONTA m_LogFont;
  mutable std::once_flag m_ResolveOnce;
  mutable Resolved m_Resolved;
};

// The box font's metrics for a LOGFONT height.
FontMetrics BoxMetrics(LONG lfHeight);
// Wide (two-cell) characters: CJK, Hangul, full-width forms.
bool IsWideChar(char32_t c);

// Code page 936 to code points; an invalid byte is one U+FFFD and decoding goes on.
std::u32string DecodeCp936(const char* text, int length);
std::string Utf8FromCodePoints(const std::u32string& chars);

// Blends the glyphs in `rgb` (0x00RRGGBB), pen starting at x on the baseline (surface
// coordinates), each pixel inside one of the `clip` rectangles (disjoint, within the surface).
// The caller holds the surface's Lock().
void DrawGlyphs(Surface& surface, const std::vector<RECT>& clip, const std::vector<Glyph>& glyphs,
                int x, int baseline, uint32_t rgb);

}  // namespace winplat::detail
