/*
 * Decodes code page 936 text, resolves a LOGFONT to a chain of font faces, renders and caches
 * glyph coverage, and blends it into 32-bit pixels. A TextFont resolves its chain and metrics
 * once, on first use, and passes them to one process-wide Engine, which keeps FreeType, fontconfig
 * and the glyph cache under a single mutex. Outlined boxes with computed metrics stand in for
 * glyphs when no font file is found, when the test switch is on, or once the engine has been
 * destroyed. Decoding and drawing do not take the engine's lock.
 */
#include "platform/win/detail/TextRender.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SYNTHESIS_H

#include "platform/win/GdiTestHooks.h"

namespace winplat::detail {

namespace {

// Read on each call and not stored in a font, so switching it also affects fonts that already
// exist.
std::atomic<bool> g_BoxOnly{false};
// Set when the engine has been torn down at exit; text falls back to the box font after that.
std::atomic<bool> g_EngineGone{false};

constexpr char32_t kReplacement = 0xFFFD;
constexpr int kDefaultEm = 12;
// Bounds the memory of a glyph and keeps the em within the 11 bits it has in the glyph cache key.
constexpr int kMaxEm = 1024;

// ---- Decoding ---------------------------------------------------------------------------------

// One converter per thread: iconv descriptors must not be shared between threads.
struct Converter {
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  Converter() {
    cd = iconv_open("UTF-32LE", "CP936");
    // An iconv that does not know the first name may know this one; if both fail, cd stays at the
    // failure value and Convert answers 0.
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-32LE", "GBK");
  }
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  // A copy would close the same descriptor twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The code point of exactly these bytes, or 0 when they are not one character.
  char32_t Convert(const char* bytes, size_t count) {
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    // Resets the conversion state, so that a failed earlier call leaves nothing behind for this
    // one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2];
    std::memcpy(in, bytes, count);
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    // The output has room for two code points, so bytes that make two characters are seen as 8
    // bytes written and refused below, not cut short.
    size_t inLeft = count, outLeft = sizeof(out);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return 0;
    if (inLeft != 0 || sizeof(out) - outLeft != 4) return 0;
    // Assembled byte by byte, which does not depend on the host's byte order: B0 A1 comes out as
    // 4A 55 00 00 and gives U+554A.
    return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
  }
};

// Decoded characters by their bytes: a single byte b at b, a pair at (lead << 8) | trail.
// 0 = not looked up yet, kInvalid = not a character. Shared by all threads.
constexpr uint32_t kInvalid = 0xFFFFFFFFu;
std::atomic<uint32_t> g_Decoded[65536];

uint32_t Lookup(const char* bytes, size_t count) {
  // Single bytes take keys up to 0xFF and pairs start at 0x8100, since DecodeCp936 passes only
  // lead bytes from 0x81; the two cannot collide.
  unsigned key = count == 1 ? static_cast<unsigned char>(bytes[0])
                            : (static_cast<unsigned char>(bytes[0]) << 8) |
                                  static_cast<unsigned char>(bytes[1]);
  // Relaxed order is enough: the entry is the whole datum, and threads that miss together compute
  // and store the same value.
  uint32_t known = g_Decoded[key].load(std::memory_order_relaxed);
  if (known != 0) return known;
  thread_local Converter converter;
  char32_t c = converter.Convert(bytes, count);
  // Convert's 0 means failure. A real U+0000 would look the same, but DecodeCp936 handles bytes
  // below 0x80 without coming here.
  uint32_t value = c == 0 ? kInvalid : static_cast<uint32_t>(c);
  g_Decoded[key].store(value, std::memory_order_relaxed);
  return value;
}

// ---- Glyph images -----------------------------------------------------------------------------

std::shared_ptr<const GlyphImage> BoxImage(int advance, int height, int ascent) {
  // A one-pixel outline filling the line cell. Sides are at least 1, so the coverage is never
  // empty.
  auto image = std::make_shared<GlyphImage>();
  image->width = std::max(advance, 1);
  image->height = std::max(height, 1);
  image->left = 0;
  // The first row lies `ascent` above the baseline, which leaves height - ascent rows below it.
  image->top = ascent;
  image->coverage.assign(static_cast<size_t>(image->width) * image->height, 0);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x)
      if (y == 0 || x == 0 || y == image->height - 1 || x == image->width - 1)
        image->coverage[static_cast<size_t>(y) * image->width + x] = 255;
  return image;
}

// Wide characters advance by a full em and others by half: 12 and 6 pixels at em 12. The box is as
// wide as its advance, so neighbours touch without overlapping.
Glyph BoxGlyph(char32_t c, const FontMetrics& m) {
  Glyph g;
  g.codePoint = c;
  g.advance = IsWideChar(c) ? std::max(m.em, 1) : std::max(m.em / 2, 1);
  g.face = -1;
  g.image = BoxImage(g.advance, m.height, m.ascent);
  return g;
}

// Font design units to pixels, rounded to nearest: 1900 units at em 16 with 2048 units per em are
// 14.84, so 15.
int RoundScaled(long value, int em, int unitsPerEm) {
  if (unitsPerEm <= 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(value) * em / unitsPerEm));
}

// ---- The engine: fontconfig and FreeType ------------------------------------------------------

class Engine {
 public:
  static Engine& Get() {
    static Engine engine;
    return engine;
  }

  // The flag is set under the lock, so a method already inside finishes with its faces still open.
  // Faces are closed before their library, because FT_Done_FreeType would free them too and leave
  // the pointers dangling.
  ~Engine() {
    std::lock_guard<std::mutex> hold(m_Lock);
    g_EngineGone = true;
    m_Glyphs.clear();
    for (Face& f : m_Faces)
      if (f.face) FT_Done_Face(f.face);
    m_Faces.clear();
    if (m_Library) FT_Done_FreeType(m_Library);
    if (m_FcReady) FcFini();
  }

  // The chain of faces for a LOGFONT's face name, weight and slant; -1 when no font file exists.
  int ResolveChain(const LOGFONTA& lf) {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (g_EngineGone || !EnsureInit()) return -1;
    // A name may fill the whole array with no terminator, so the length is bounded.
    size_t nameLength = strnlen(lf.lfFaceName, LF_FACESIZE);
    std::string family =
        Utf8FromCodePoints(DecodeCp936(lf.lfFaceName, static_cast<int>(nameLength)));
    if (family.empty()) family = "sans-serif";
    // Zero or a negative weight counts as normal.
    int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
    bool italic = lf.lfItalic != 0;
    // The height is not in the key: faces are scalable, so one chain serves all sizes.
    std::string key = family + "|" + std::to_string(weight) + "|" + (italic ? "i" : "r");
    auto known = m_ChainByKey.find(key);
    if (known != m_ChainByKey.end()) return known->second;

    Chain chain;
    // Order is preference, as Render takes the first face that has the character. Fontconfig
    // answers the nearest font, not just an exact one, so several names can lead to the same face;
    // repeats are skipped.
    for (const char* name : {family.c_str(), "DejaVu Sans", "WenQuanYi Micro Hei"}) {
      int face = Match(name, weight, italic);
      if (face < 0) continue;
      if (std::find(chain.faces.begin(), chain.faces.end(), face) != chain.faces.end()) continue;
      FT_Long style = m_Faces[face].face->style_flags;
      chain.faces.push_back(face);
      // Bold and slant are synthesized per face, and only where the matched face lacks the style
      // itself.
      chain.embolden.push_back(weight >= FW_SEMIBOLD && !(style & FT_STYLE_FLAG_BOLD));
      chain.oblique.push_back(italic && !(style & FT_STYLE_FLAG_ITALIC));
    }
    int id = -1;
    if (!chain.faces.empty()) {
      id = static_cast<int>(m_Chains.size());
      m_Chains.push_back(std::move(chain));
    }
    // A failure is remembered as -1 too, so fontconfig is not asked again for the same key.
    m_ChainByKey[key] = id;
    return id;
  }

  // Line metrics of the chain's first face at the LOGFONT height.
  FontMetrics Metrics(int chain, LONG lfHeight) {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (g_EngineGone) return BoxMetrics(lfHeight);
    // `chain` must be an id ResolveChain gave, not -1; chains are stored with at least one face,
    // so index 0 exists.
    FT_Face face = m_Faces[m_Chains[chain].faces[0]].face;
    int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    // FreeType gives the descender as negative below the baseline; here it becomes a positive
    // extent.
    long ascender = face->ascender, descender = -face->descender;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Windows sizes cells by the OS/2 table's win ascent and descent.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      ascender = os2->usWinAscent;
      descender = os2->usWinDescent;
    }
    // With no usable extents the em is split four to one: 2048 units give 1638 above the baseline
    // and 410 below.
    if (ascender + descender <= 0) {
      ascender = unitsPerEm * 4 / 5;
      descender = unitsPerEm - ascender;
    }
    // A negative height is the em itself, a positive one the whole cell, converted by em = height
    // * unitsPerEm / (ascender + descender). With 2048 units, ascender 1900 and descender 500, -16
    // gives em 16, while 16 gives 13.65, so em 14, whose ascent 13 and descent 3 add up to 16
    // again.
    FontMetrics m;
    if (lfHeight < 0)
      m.em = static_cast<int>(std::min<long>(-static_cast<long>(lfHeight), kMaxEm));
    else if (lfHeight > 0)
      m.em = RoundScaled(std::min<long>(lfHeight, kMaxEm), unitsPerEm,
                         static_cast<int>(ascender + descender));
    else
      m.em = kDefaultEm;
    // A small cell height can round to 0 and a large one can pass the limit when ascender +
    // descender is less than an em.
    m.em = std::clamp(m.em, 1, kMaxEm);
    m.ascent = RoundScaled(ascender, m.em, unitsPerEm);
    m.descent = RoundScaled(descender, m.em, unitsPerEm);
    // The sum of the rounded parts, not a rounding of the sum, so ascent and descent fill the line
    // exactly.
    m.height = m.ascent + m.descent;
    m.internalLeading = std::max(m.height - m.em, 0);
    m.aveCharWidth = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                         ? RoundScaled(os2->xAvgCharWidth, m.em, unitsPerEm)
                         : m.em / 2;
    m.aveCharWidth = std::max(m.aveCharWidth, 1);
    m.maxCharWidth = std::max(RoundScaled(face->max_advance_width, m.em, unitsPerEm), 1);
    return m;
  }

  // Appends one glyph per character, in order, holding the lock for the whole string. Characters
  // are independent of each other: there is no kerning and no ligature.
  void Shape(int chain, const FontMetrics& m, bool mono, const std::u32string& chars,
             std::vector<Glyph>& out) {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (g_EngineGone) {  // torn down at exit while another thread was still drawing
      for (char32_t c : chars) out.push_back(BoxGlyph(c, m));
      return;
    }
    if (m_Glyphs.size() > 50000) m_Glyphs.clear();  // bounded; glyphs in use stay alive
    for (char32_t c : chars) {
      // Bits 0 to 20 hold the code point, bit 21 the mono flag, bits 22 to 32 the em and the rest
      // chain + 1, which makes chain -1 a 0. An em above 2047 would spill into the chain's bits.
      uint64_t key = (static_cast<uint64_t>(chain + 1) << 33) |
                     (static_cast<uint64_t>(m.em) << 22) | (static_cast<uint64_t>(mono) << 21) |
                     (c & 0x1FFFFF);
      // Looked up before emplacing, because emplace's arguments are evaluated first and would
      // render the glyph even on a hit.
      auto found = m_Glyphs.find(key);
      if (found == m_Glyphs.end())
        found = m_Glyphs.emplace(key, chain < 0 ? BoxGlyph(c, m) : Render(chain, m, mono, c)).first;
      // Copies the glyph's fields and its image pointer; the pixels stay shared with the cache.
      out.push_back(found->second);
    }
  }

  // `face` is a position in the chain, as in Glyph::face, not an index into m_Faces.
  std::string FaceFile(int chain, int face) {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (g_EngineGone || chain < 0 || face < 0 ||
        face >= static_cast<int>(m_Chains[chain].faces.size()))
      return {};
    return m_Faces[m_Chains[chain].faces[face]].file;
  }

  // Answers the family fontconfig matched, which can differ from the one the LOGFONT named.
  std::string FaceFamily(int chain, int face) {
    std::lock_guard<std::mutex> hold(m_Lock);
    if (g_EngineGone || chain < 0 || face < 0 ||
        face >= static_cast<int>(m_Chains[chain].faces.size()))
      return {};
    return m_Faces[m_Chains[chain].faces[face]].family;
  }

 private:
  struct Face {
    std::string file;
    int index = 0;
    std::string family;
    FT_Face face = nullptr;
  };
  // The three vectors run in parallel: entry i of the flags says whether face i needs synthetic
  // bold or slant.
  struct Chain {
    std::vector<int> faces;  // into m_Faces: the matched font, DejaVu Sans, WenQuanYi Micro Hei
    std::vector<bool> embolden;
    std::vector<bool> oblique;
  };

  Engine() = default;

  // Lock held.
  bool EnsureInit() {
    // Initialization is tried once; after a failure later calls answer false without trying again.
    if (m_Tried) return m_Library != nullptr && m_FcReady;
    m_Tried = true;
    m_FcReady = FcInit() == FcTrue;
    if (FT_Init_FreeType(&m_Library) != 0) m_Library = nullptr;
    return m_Library != nullptr && m_FcReady;
  }

  // Lock held. The face fontconfig answers for a family; -1 when none can be opened.
  int Match(const char* family, int weight, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return -1;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Fontconfig has its own weight scale: 400 here becomes 80 there.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch, which expects a pattern with the
    // configuration's rules and the defaults filled in.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return -1;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    int face = -1;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) != FcResultMatch)
        matchedFamily = nullptr;
      face = OpenFace(reinterpret_cast<const char*>(file), index,
                      matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : "");
    }
    // `file` and `matchedFamily` point into this pattern, so it goes only after OpenFace has
    // copied them.
    FcPatternDestroy(match);
    return face;
  }

  // Lock held.
  int OpenFace(const std::string& file, int index, const std::string& family) {
    // The same file and index are opened once, however many families lead there; the family name
    // kept is that of the first match.
    for (size_t i = 0; i < m_Faces.size(); ++i)
      if (m_Faces[i].file == file && m_Faces[i].index == index) return static_cast<int>(i);
    FT_Face face = nullptr;
    if (FT_New_Face(m_Library, file.c_str(), index, &face) != 0) return -1;
    // The pattern's scalable request is only a preference in matching, so a bitmap font can still
    // arrive and is refused here.
    if (!FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      return -1;
    }
    m_Faces.push_back(Face{file, index, family, face});
    return static_cast<int>(m_Faces.size() - 1);
  }

  // Lock held. The glyph of the first face in the chain that has the character, else the box.
  Glyph Render(int chainId, const FontMetrics& m, bool mono, char32_t c) {
    const Chain& chain = m_Chains[chainId];
    for (size_t i = 0; i < chain.faces.size(); ++i) {
      FT_Face face = m_Faces[chain.faces[i]].face;
      FT_UInt index = FT_Get_Char_Index(face, c);
      // Index 0 is the font's missing-glyph shape; the next face in the chain gets its chance
      // instead. The failures below move on likewise.
      if (index == 0) continue;
      if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m.em)) != 0) continue;
      FT_Int32 flags = FT_LOAD_DEFAULT | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
      if (FT_Load_Glyph(face, index, flags) != 0) continue;
      FT_GlyphSlot slot = face->glyph;
      // Styling has to precede rendering, as it works on the outline. Emboldening also widens the
      // slot's advance, which is why the advance is read afterwards.
      if (chain.embolden[i]) FT_GlyphSlot_Embolden(slot);
      if (chain.oblique[i]) FT_GlyphSlot_Oblique(slot);
      if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
          FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        continue;
      Glyph g;
      g.codePoint = c;
      g.face = static_cast<int>(i);
      // The advance is in 1/64 pixel, and adding 32 rounds to nearest: 480 (7.5 pixels) becomes
      // 512 >> 6 = 8.
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      const FT_Bitmap& bitmap = slot->bitmap;
      // A space has no bitmap: its image stays null while its advance still moves the pen.
      if (bitmap.width > 0 && bitmap.rows > 0) {
        auto image = std::make_shared<GlyphImage>();
        image->width = static_cast<int>(bitmap.width);
        image->height = static_cast<int>(bitmap.rows);
        image->left = slot->bitmap_left;
        image->top = slot->bitmap_top;
        image->coverage.resize(static_cast<size_t>(image->width) * image->height);
        for (int y = 0; y < image->height; ++y) {
          // A negative pitch means the bottom row comes first in memory: with 10 rows and pitch
          // -4, the top row starts at byte 36.
          const unsigned char* row = bitmap.pitch >= 0
                                         ? bitmap.buffer + y * bitmap.pitch
                                         : bitmap.buffer + (image->height - 1 - y) * -bitmap.pitch;
          uint8_t* dst = &image->coverage[static_cast<size_t>(y) * image->width];
          // Mono rows pack eight pixels a byte, leftmost in the highest bit: x = 10 is mask 0x20
          // of byte 1. Gray levels are stretched to 0..255, and other pixel modes leave no
          // coverage.
          for (int x = 0; x < image->width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
              dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
              dst[x] = bitmap.num_grays == 256
                           ? row[x]
                           : static_cast<uint8_t>(row[x] * 255 / std::max(bitmap.num_grays - 1, 1));
            else
              dst[x] = 0;
          }
        }
        g.image = std::move(image);
      }
      return g;
    }
    // The box uses the real font's metrics, so it sits on the same line as the glyphs around it.
    return BoxGlyph(c, m);
  }

  std::mutex m_Lock;  // guards everything below (FreeType, fontconfig, caches); any thread
  bool m_Tried = false;
  bool m_FcReady = false;
  FT_Library m_Library = nullptr;
  std::vector<Face> m_Faces;
  // Like m_Faces, grows only until teardown, so the ids held by fonts and cache keys stay valid.
  std::vector<Chain> m_Chains;
  std::map<std::string, int> m_ChainByKey;
  std::unordered_map<uint64_t, Glyph> m_Glyphs;
};

}  // namespace

// U+4E2D is wide, while half-width katakana such as U+FF71 fall past the U+FF60 bound and stay
// narrow.
bool IsWideChar(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// The sign of the height is ignored, since the box cell is exactly one em high: 20 and -20 both
// give ascent 16 and descent 4.
FontMetrics BoxMetrics(LONG lfHeight) {
  FontMetrics m;
  long h = lfHeight < 0 ? -static_cast<long>(lfHeight) : lfHeight;
  m.em = h == 0 ? kDefaultEm : static_cast<int>(std::min<long>(h, kMaxEm));
  m.height = m.em;
  m.descent = m.em / 5;
  m.ascent = m.em - m.descent;
  m.internalLeading = 0;
  m.aveCharWidth = std::max(m.em / 2, 1);
  m.maxCharWidth = std::max(m.em, 1);
  return m;
}

TextFont::TextFont(const LOGFONTA& logFont) : m_LogFont(logFont) {}

// The first caller resolves while others wait; afterwards the result is not written again, so the
// returned reference can be read without a lock.
const TextFont::Resolved& TextFont::Real() const {
  std::call_once(m_ResolveOnce, [this] {
    if (!g_EngineGone) m_Resolved.chain = Engine::Get().ResolveChain(m_LogFont);
    m_Resolved.metrics = m_Resolved.chain < 0
                             ? BoxMetrics(m_LogFont.lfHeight)
                             : Engine::Get().Metrics(m_Resolved.chain, m_LogFont.lfHeight);
  });
  return m_Resolved;
}

FontMetrics TextFont::Metrics() const {
  // Tested before Real(), so box-only mode does not touch fontconfig or FreeType.
  if (g_BoxOnly || g_EngineGone) return BoxMetrics(m_LogFont.lfHeight);
  return Real().metrics;
}

std::vector<Glyph> TextFont::Shape(const std::u32string& chars) const {
  std::vector<Glyph> glyphs;
  glyphs.reserve(chars.size());
  // The order matters: Real() runs only when neither flag already decides for the box font.
  if (g_BoxOnly || g_EngineGone || Real().chain < 0) {
    FontMetrics m = BoxMetrics(m_LogFont.lfHeight);
    for (char32_t c : chars) glyphs.push_back(BoxGlyph(c, m));
    return glyphs;
  }
  const Resolved& real = Real();
  // Non-antialiased quality selects mono rendering, whose coverage is only 0 or 255.
  Engine::Get().Shape(real.chain, real.metrics, m_LogFont.lfQuality == NONANTIALIASED_QUALITY,
                      chars, glyphs);
  return glyphs;
}

std::string TextFont::FaceFile(int face) const {
  if (g_BoxOnly || g_EngineGone) return {};
  return Engine::Get().FaceFile(Real().chain, face);
}

std::string TextFont::FaceFamily(int face) const {
  if (g_BoxOnly || g_EngineGone) return {};
  return Engine::Get().FaceFamily(Real().chain, face);
}

std::u32string DecodeCp936(const char* text, int length) {
  std::u32string out;
  if (!text || length <= 0) return out;
  // An upper bound: each character uses up at least one byte.
  out.reserve(static_cast<size_t>(length));
  int i = 0;
  while (i < length) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // A lead byte at the very end has no partner and falls through to the single-byte path.
    if (b >= 0x81 && b <= 0xFE && i + 1 < length) {
      uint32_t pair = Lookup(text + i, 2);
      if (pair != kInvalid) {
        out.push_back(static_cast<char32_t>(pair));
        i += 2;
        continue;
      }
    }
    // A single high byte (0x80 is the euro sign in code page 936), or an invalid one: one
    // replacement character for this byte, then go on with the next.
    uint32_t single = Lookup(text + i, 1);
    out.push_back(single != kInvalid ? static_cast<char32_t>(single) : kReplacement);
    // After a bad pair only the lead byte is used up, so a valid second byte is not lost: 81 20
    // gives U+FFFD and then a space.
    ++i;
  }
  return out;
}

std::string Utf8FromCodePoints(const std::u32string& chars) {
  std::string out;
  for (char32_t c : chars) {
    // Surrogates and values past U+10FFFF have no UTF-8 form and would make the output invalid.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // Three bytes carry 4, 6 and 6 bits: U+4E2D becomes E4 B8 AD.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

void DrawGlyphs(Surface& surface, const std::vector<RECT>& clip, const std::vector<Glyph>& glyphs,
                int x, int baseline, uint32_t rgb) {
  const int width = surface.Width();
  uint32_t* pixels = surface.Pixels();
  const uint32_t sr = (rgb >> 16) & 0xFF, sg = (rgb >> 8) & 0xFF, sb = rgb & 0xFF;
  int pen = x;
  for (const Glyph& g : glyphs) {
    if (const GlyphImage* image = g.image.get()) {
      const int gx = pen + image->left, gy = baseline - image->top;
      // The rectangles must be disjoint, or a partly covered pixel would be blended twice, and
      // must lie within the surface, as no other bounds check follows.
      for (const RECT& r : clip) {
        // Where glyph and rectangle do not meet, the start is not below the end and the loops do
        // nothing.
        const int x0 = std::max<int>(gx, r.left), x1 = std::min<int>(gx + image->width, r.right);
        const int y0 = std::max<int>(gy, r.top), y1 = std::min<int>(gy + image->height, r.bottom);
        for (int py = y0; py < y1; ++py) {
          uint32_t* row = pixels + static_cast<size_t>(py) * width;
          const uint8_t* cov = &image->coverage[static_cast<size_t>(py - gy) * image->width];
          for (int px = x0; px < x1; ++px) {
            const uint32_t a = cov[px - gx];
            if (a == 0) continue;
            if (a == 255) {
              row[px] = rgb;
              continue;
            }
            const uint32_t d = row[px];
            const uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
            const uint32_t na = 255 - a;
            // Each channel is a weighted mean, with 127 added for rounding: 200 over 100 at
            // coverage 64 is (12800 + 19100 + 127) / 255 = 125. The top byte of the result is 0.
            row[px] = (((sr * a + dr * na + 127) / 255) << 16) |
                      (((sg * a + dg * na + 127) / 255) << 8) | ((sb * a + db * na + 127) / 255);
          }
        }
      }
    }
    // Outside the image test, so glyphs without ink still take up their width.
    pen += g.advance;
  }
}

}  // namespace winplat::detail

namespace winplat::test {

void UseBoxFontOnly(bool on) { detail::g_BoxOnly = on; }
bool BoxFontOnly() { return detail::g_BoxOnly; }

std::u32string DecodeCp936(const char* text, int length) {
  return detail::DecodeCp936(text, length);
}

}  // namespace winplat::test
