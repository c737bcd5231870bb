// Text: TextOut, ExtTextOut, DrawText, extents and metrics. Measuring and drawing use the same
// shaped glyphs, so what GetTextExtent reports is what is inked.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/win/GdiTestHooks.h"
#include "platform/win/detail/GdiState.h"

namespace winplat::detail {

namespace {

// One row of output. Glyphs and marks run in parallel where marks exist, and width must equal the
// sum of the advances, so code that edits the glyphs has to update it too.
struct Line {
  std::vector<Glyph> glyphs;
  std::vector<bool> marked;  // prefix-underlined ("&x")
  int width = 0;
};

int Width(const std::vector<Glyph>& glyphs) {
  int width = 0;
  for (const Glyph& g : glyphs) width += g.advance;
  return width;
}

// Falls back to the stock system font when the DC has no font object or that object carries no
// font. Holding the shared pointer keeps the font alive for as long as the caller measures or
// draws with it.
std::shared_ptr<const TextFont> FontOf(const DeviceContext& dc) {
  if (dc.state.font && dc.state.font->font) return dc.state.font->font;
  return StockObject(SYSTEM_FONT)->font;
}

// The clip for text: the DC's clip, within the surface and, when given, within `limit` (surface
// coordinates).
Region TextClip(const DeviceContext& dc, const Surface& s, const RECT* limit) {
  // Narrows a local Region, so the DC's own clip stays as the caller set it.
  Region clip = dc.clip;
  clip.Intersect(RECT{0, 0, s.Width(), s.Height()});
  if (limit) clip.Intersect(*limit);
  return clip;
}

// One line of glyphs with its cell's top-left at (x, y), surface coordinates.
void DrawLine(Surface& s, const Region& clip, const DeviceContext& dc, const Line& line, int x,
              int y, const FontMetrics& m, const LOGFONTA& lf, bool opaque) {
  // The background goes down first; filled later, it would cover the glyphs.
  if (opaque)
    FillSurface(s, clip, RECT{x, y, x + line.width, y + m.height}, ToPixel(dc.state.bkColor));
  const uint32_t ink = ToPixel(dc.state.textColor);
  // y is the top of the cell, while glyphs are placed by their baseline, one ascent lower.
  DrawGlyphs(s, clip.Rects(), line.glyphs, x, y + m.ascent, ink);
  // An em of 40 gives a 2 pixel line; an em of 12 would give 0 and is raised to 1.
  const int thickness = std::max(m.em / 16, 1);
  // One pixel below the baseline, pulled up when that would leave the cell. With ascent 13, height
  // 14 and thickness 1, the result is min(14, 13) = 13. The outer max keeps it from rising above
  // the cell top.
  const int underlineY = y + std::max(std::min(m.ascent + 1, m.height - thickness), 0);
  if (lf.lfUnderline)
    FillSurface(s, clip, RECT{x, underlineY, x + line.width, underlineY + thickness}, ink);
  if (lf.lfStrikeOut) {
    // A third of the ascent above the baseline: with ascent 12 the stroke starts 8 pixels below
    // the cell top.
    int strikeY = y + m.ascent - m.ascent / 3;
    FillSurface(s, clip, RECT{x, strikeY, x + line.width, strikeY + thickness}, ink);
  }
  // Walks the same advances as the drawing, to underline single marked glyphs. The size test
  // matters because OutputText leaves the marks empty.
  int pen = x;
  for (size_t i = 0; i < line.glyphs.size(); ++i) {
    if (i < line.marked.size() && line.marked[i])
      FillSurface(s, clip,
                  RECT{pen, underlineY, pen + line.glyphs[i].advance, underlineY + thickness}, ink);
    pen += line.glyphs[i].advance;
  }
}

// Pops glyphs and marks together, so both must have the same length on entry. A line of nothing
// but spaces ends up empty with width 0.
void TrimTrailingSpaces(Line& line) {
  while (!line.glyphs.empty() && line.glyphs.back().codePoint == U' ') {
    line.glyphs.pop_back();
    line.marked.pop_back();
  }
  line.width = Width(line.glyphs);
}

// Greedy word wrap: breaks after spaces and around wide characters; a word longer than the
// line overflows (and is clipped), as DrawText does without DT_EDITCONTROL.
void Wrap(const std::vector<Glyph>& glyphs, const std::vector<bool>& marked, int width,
          std::vector<Line>& out) {
  const size_t n = glyphs.size();
  size_t start = 0;
  // An empty paragraph still yields a blank line, so consecutive line breaks take up height.
  if (n == 0) out.emplace_back();
  // Each pass emits the glyphs from start up to end as one line. With advances of 10 and a width
  // of 35, "ab cd" reaches 30 after the space and sets breakAt to 3; "c" would make 40, so the
  // line ends at 3 and is trimmed to "ab". The next pass starts at "c".
  while (start < n) {
    int used = 0;
    size_t breakAt = start, end = n;
    for (size_t i = start; i < n; ++i) {
      const char32_t c = glyphs[i].codePoint;
      const bool wide = IsWideChar(c);
      // A line may also end just before a wide character. If an unbreakable word has already run
      // past the width, this is the first chance to stop.
      if (i > start && wide) {
        breakAt = i;
        if (used > width) {
          end = i;
          break;
        }
      }
      // The i > start test lets every line take at least one glyph, so the loop advances even when
      // the width is zero or negative. A space that does not fit ends the line at once; any other
      // glyph falls back to the last break, and without one the word keeps growing.
      if (i > start && used + glyphs[i].advance > width) {
        if (c == U' ') {
          end = i;
          break;
        }
        if (breakAt > start) {
          end = breakAt;
          break;
        }
      }
      used += glyphs[i].advance;
      if (c == U' ' || wide) breakAt = i + 1;
    }
    Line line;
    line.glyphs.assign(glyphs.begin() + start, glyphs.begin() + end);
    line.marked.assign(marked.begin() + start, marked.begin() + end);
    TrimTrailingSpaces(line);
    out.push_back(std::move(line));
    // Spaces at the break belong to neither line. Spaces that open the paragraph are kept, because
    // this skip runs only after a line has been emitted.
    start = end;
    while (start < n && glyphs[start].codePoint == U' ') ++start;
  }
}

// Shared path of TextOutA and ExtTextOutA: shape the text, place the cell by the alignment flags,
// move the current position if asked, then draw and record. Callers have already ensured that
// length is not negative and that text is null only when length is 0.
BOOL OutputText(DeviceContext& dc, const char* name, int x, int y, UINT options, const RECT* rect,
                const char* text, int length) {
  auto font = FontOf(dc);
  const FontMetrics m = font->Metrics();
  Line line;
  line.glyphs = font->Shape(DecodeCp936(text, length));
  line.width = Width(line.glyphs);
  const UINT align = dc.state.textAlign;
  POINT ref{x, y};
  // With TA_UPDATECP the x and y arguments are ignored and the text starts at the DC's current
  // position.
  if (align & TA_UPDATECP) ref = dc.state.position;
  // Alignment is computed in 64 bits, since a reference point near the end of the int range would
  // overflow when the width or height is subtracted.
  int64_t left = ref.x, top = ref.y;
  // TA_CENTER contains the TA_RIGHT bit, so it is compared as a whole mask and tested first. For x
  // = 100 and a width of 50, centred text starts at 75 and right-aligned text at 50.
  if ((align & TA_CENTER) == TA_CENTER)
    left -= line.width / 2;
  else if (align & TA_RIGHT)
    left -= line.width;
  // TA_BASELINE likewise contains the TA_BOTTOM bit, hence the same order of tests.
  if ((align & TA_BASELINE) == TA_BASELINE)
    top -= m.ascent;
  else if (align & TA_BOTTOM)
    top -= m.height;
  if (align & TA_UPDATECP) {
    // Left-aligned text moves the position right by its width, right-aligned text moves it left,
    // and centred text leaves it alone. The cell still uses ref, which was read before this
    // change.
    if ((align & TA_CENTER) != TA_CENTER)
      dc.state.position.x =
          SatAdd(dc.state.position.x, (align & TA_RIGHT) ? -line.width : line.width);
  }
  const RECT cell = GdiRect(left, top, left + line.width, top + m.height);
  test::DrawOp op = dc.MakeOp(name, cell);
  // The record keeps the raw bytes, not the decoded characters; the empty literal stands in for a
  // null text of length 0.
  op.text.assign(text ? text : "", static_cast<size_t>(length));
  op.flags = options;
  if (Surface* s = dc.Target()) {
    std::lock_guard<std::recursive_mutex> hold(s->Lock());
    RECT limit{0, 0, 0, 0};
    if (rect) {
      // Callers may pass swapped edges, so the rectangle is normalized before it serves as fill
      // area or clip.
      CRect r(rect);
      r.NormalizeRect();
      limit = dc.ToSurface(r);
      if (options & ETO_OPAQUE) FillSurface(*s, dc.clip, limit, ToPixel(dc.state.bkColor));
    }
    // The rectangle limits the glyphs only with ETO_CLIPPED; with ETO_OPAQUE alone it is filled
    // but text may run past it.
    Region clip = TextClip(dc, *s, (rect && (options & ETO_CLIPPED)) ? &limit : nullptr);
    RECT cellS = dc.ToSurface(cell);
    DrawLine(*s, clip, dc, line, cellS.left, cellS.top, m, font->LogFont(),
             dc.state.bkMode == OPAQUE);
    dc.Record(op);
  } else {
    dc.Record(op);
  }
  return TRUE;
}

}  // namespace

}  // namespace winplat::detail

using winplat::Region;
using winplat::Surface;
using winplat::detail::DeviceContext;
using winplat::detail::FindDc;
using winplat::detail::FontMetrics;
using winplat::detail::GdiClamp;
using winplat::detail::Glyph;
using winplat::detail::Line;
using winplat::detail::SatAdd;
using winplat::detail::Saturate;

// A null text is accepted when length is 0: the call then succeeds with an empty cell and is still
// recorded.
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || length < 0 || (!text && length > 0)) return FALSE;
  return winplat::detail::OutputText(*dc, "TextOut", x, y, 0, nullptr, text, length);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                 const INT* dx) {
  (void)dx;
  DeviceContext* dc = FindDc(hdc);
  // The upper bound keeps the cast to int below from turning negative.
  if (!dc || length > 0x7FFFFFFFu || (!text && length > 0)) return FALSE;
  return winplat::detail::OutputText(*dc, "ExtTextOut", x, y, options, rect, text,
                                     static_cast<int>(length));
}

// Works in stages: decode, strip prefixes, split into paragraphs, shape, wrap, shorten, measure,
// draw. Each stage relies on the one before, and DT_CALCRECT leaves after measuring, with nothing
// drawn or recorded. Returns a height, or 0 when the arguments are refused.
int DrawTextA(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format) {
  DeviceContext* dc = FindDc(hdc);
  // A null text passes only with length 0, so the strlen for length -1 never sees null.
  if (!dc || !rect || (!text && length != 0) || length < -1) return 0;
  if (length == -1) length = static_cast<int>(std::strlen(text));
  auto font = winplat::detail::FontOf(*dc);
  const FontMetrics m = font->Metrics();
  const std::u32string chars = winplat::detail::DecodeCp936(text, length);

  // "&x" marks x; "&&" is one "&".
  std::u32string shown;
  std::vector<bool> marked;
  // Builds the visible characters with one mark for each. "R&&D &x" becomes "R&D x" with only the
  // x marked.
  for (size_t i = 0; i < chars.size(); ++i) {
    if (!(format & DT_NOPREFIX) && chars[i] == U'&') {
      // A lone "&" at the very end has nothing to mark and is dropped.
      if (i + 1 >= chars.size()) break;
      ++i;
      shown.push_back(chars[i]);
      // DT_HIDEPREFIX still removes the "&" but leaves the character unmarked.
      marked.push_back(chars[i] != U'&' && !(format & DT_HIDEPREFIX));
      continue;
    }
    shown.push_back(chars[i]);
    marked.push_back(false);
  }

  // Paragraphs: the whole text on one line, or split at CR LF, LF and CR.
  std::vector<std::pair<std::u32string, std::vector<bool>>> paragraphs(1);
  // The list starts with one paragraph, so empty text still gives one line, and "a\n" gives "a"
  // followed by an empty paragraph.
  for (size_t i = 0; i < shown.size(); ++i) {
    char32_t c = shown[i];
    if (!(format & DT_SINGLELINE) && (c == U'\r' || c == U'\n')) {
      // CR LF is one break; without the extra step the LF would open a second paragraph.
      if (c == U'\r' && i + 1 < shown.size() && shown[i + 1] == U'\n') ++i;
      paragraphs.emplace_back();
      continue;
    }
    paragraphs.back().first.push_back(c);
    paragraphs.back().second.push_back(marked[i]);
  }

  // In 64 bits: a box may span the whole int range.
  const int64_t boxWidth64 = int64_t{rect->right} - rect->left;
  // A box from -2000000000 to 2000000000 is 4000000000 wide and is held at 2147483647 here.
  const int boxWidth = Saturate(boxWidth64);
  std::vector<Line> lines;
  for (auto& paragraph : paragraphs) {
    // Wrapping and shortening index the marks by glyph position, so both sequences need equal
    // length.
    std::vector<Glyph> glyphs = font->Shape(paragraph.first);
    // Runs before wrapping and summing because both read the advances.
    if (format & DT_EXPANDTABS) {
      // The floor of 1 prevents a division by zero below.
      const int stop = std::max(m.aveCharWidth * 8, 1);
      int pen = 0;
      for (Glyph& g : glyphs) {
        if (g.codePoint == U'\t') {
          // Reaches the next stop strictly beyond the pen. With stops every 56, a pen at 20 gets
          // an advance of 36, and a pen at exactly 56 gets a full 56.
          g.advance = (pen / stop + 1) * stop - pen;
          g.image.reset();
        }
        pen += g.advance;
      }
    }
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
      winplat::detail::Wrap(glyphs, paragraph.second, boxWidth, lines);
    } else {
      Line line;
      line.glyphs = std::move(glyphs);
      line.marked = paragraph.second;
      line.width = winplat::detail::Width(line.glyphs);
      lines.push_back(std::move(line));
    }
  }

  // Comes before measuring, so DT_CALCRECT reports the shortened widths.
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    const std::vector<Glyph> dots = font->Shape(U"...");
    const int dotsWidth = winplat::detail::Width(dots);
    for (Line& line : lines) {
      if (line.width <= boxWidth) continue;
      // With a box of 50, dots of 12 and six glyphs of 10, glyphs are dropped until 30 + 12 = 42
      // fits. In a box narrower than the dots, only the dots remain and overflow.
      while (!line.glyphs.empty() && line.width + dotsWidth > boxWidth) {
        line.width -= line.glyphs.back().advance;
        line.glyphs.pop_back();
        line.marked.pop_back();
      }
      line.glyphs.insert(line.glyphs.end(), dots.begin(), dots.end());
      line.marked.resize(line.glyphs.size(), false);
      line.width += dotsWidth;
    }
  }

  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  const int total = Saturate(static_cast<int64_t>(lines.size()) * m.height);
  // Only the right and bottom edges change; the caller's left and top stay as the origin.
  if (format & DT_CALCRECT) {
    rect->right = SatAdd(rect->left, widest);
    rect->bottom = SatAdd(rect->top, total);
    return total;
  }

  int64_t top = rect->top;
  const bool single = (format & DT_SINGLELINE) != 0;
  // Vertical placement applies to DT_SINGLELINE alone. In a box from 0 to 100, a 16 high line is
  // centred at 42; a line taller than the box starts above it.
  if (single && (format & DT_VCENTER))
    top = rect->top + (int64_t{rect->bottom} - rect->top - m.height) / 2;
  else if (single && (format & DT_BOTTOM))
    top = int64_t{rect->bottom} - m.height;

  winplat::test::DrawOp op = dc->MakeOp("DrawText", *rect);
  op.text.assign(text ? text : "", static_cast<size_t>(length));
  op.flags = format;
  if (Surface* s = dc->Target()) {
    std::lock_guard<std::recursive_mutex> hold(s->Lock());
    CRect box(rect);
    box.NormalizeRect();
    RECT limit = dc->ToSurface(box);
    Region clip = winplat::detail::TextClip(*dc, *s, (format & DT_NOCLIP) ? nullptr : &limit);
    int64_t y = top;
    for (const Line& line : lines) {
      int64_t x = rect->left;
      // Centring uses the 64-bit width, so a line wider than the box sticks out equally on both
      // sides.
      if (format & DT_CENTER)
        x = rect->left + (boxWidth64 - line.width) / 2;
      else if (format & DT_RIGHT)
        x = int64_t{rect->right} - line.width;
      POINT at = dc->ToSurface(POINT{GdiClamp(x), GdiClamp(y)});
      winplat::detail::DrawLine(*s, clip, *dc, line, at.x, at.y, m, font->LogFont(),
                                dc->state.bkMode == OPAQUE);
      y += m.height;
    }
    dc->Record(op);
  } else {
    dc->Record(op);
  }
  // Distance from the top of the rectangle to the bottom of the text: the centred example above
  // returns 42 + 16 = 58.
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return Saturate(top - rect->top + m.height);
  return total;
}

// Takes the same decode and shape steps as OutputText, without prefix or tab handling, so "&"
// counts as a character. Empty text gives width 0 and the font's height.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, LPSIZE size) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
  auto font = winplat::detail::FontOf(*dc);
  size->cx = winplat::detail::Width(font->Shape(winplat::detail::DecodeCp936(text, length)));
  size->cy = font->Metrics().height;
  return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA metrics) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc || !metrics) return FALSE;
  auto font = winplat::detail::FontOf(*dc);
  const FontMetrics m = font->Metrics();
  const LOGFONTA& lf = font->LogFont();
  TEXTMETRICA tm{};
  tm.tmHeight = m.height;
  tm.tmAscent = m.ascent;
  tm.tmDescent = m.descent;
  tm.tmInternalLeading = m.internalLeading;
  tm.tmExternalLeading = 0;
  tm.tmAveCharWidth = m.aveCharWidth;
  tm.tmMaxCharWidth = m.maxCharWidth;
  // A weight of 0 means "don't care" in a LOGFONT and is reported as normal.
  tm.tmWeight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  // Low bits as Windows has them for an outline font: TMPF_FIXED_PITCH (set means variable),
  // TMPF_VECTOR, TMPF_TRUETYPE.
  tm.tmPitchAndFamily = static_cast<BYTE>((lf.lfPitchAndFamily & 0xF0) | 0x06 |
                                          ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH ? 0 : 1));
  tm.tmCharSet = lf.lfCharSet;
  *metrics = tm;
  return TRUE;
}

// With a null buffer, returns the size needed including the terminator; otherwise the characters
// copied without it. "Arial" gives 6 for null, and a count of 4 stores "Ari" and returns 3.
int GetTextFaceA(HDC hdc, int count, LPSTR face) {
  DeviceContext* dc = FindDc(hdc);
  if (!dc) return 0;
  const LOGFONTA& lf = winplat::detail::FontOf(*dc)->LogFont();
  // Bounded, since the name field may be full with no terminator.
  int length = static_cast<int>(strnlen(lf.lfFaceName, LF_FACESIZE));
  if (!face) return length + 1;
  if (count <= 0) return 0;
  int copied = std::min(length, count - 1);
  std::memcpy(face, lf.lfFaceName, static_cast<size_t>(copied));
  face[copied] = '\0';
  return copied;
}

namespace winplat::test {

// Reports glyph positions from a pen starting at 0, regardless of the DC's alignment and current
// position. Refused arguments give an empty list.
std::vector<GlyphPlacement> TextLayout(HDC hdc, const char* text, int length) {
  std::vector<GlyphPlacement> out;
  DeviceContext* dc = FindDc(hdc);
  if (!dc || length < 0 || (!text && length > 0)) return out;
  auto font = detail::FontOf(*dc);
  int pen = 0;
  for (const Glyph& g : font->Shape(detail::DecodeCp936(text, length))) {
    GlyphPlacement p;
    p.codePoint = g.codePoint;
    // Looked up for each glyph, because glyphs of one string may carry different faces.
    p.fontFile = font->FaceFile(g.face);
    p.fontFamily = font->FaceFamily(g.face);
    p.x = pen;
    p.advance = g.advance;
    out.push_back(std::move(p));
    pen += g.advance;
  }
  return out;
}

}  // namespace winplat::test
