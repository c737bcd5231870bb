/*
 * Holds one colour and an opacity per brush, and shares brushes through a cache keyed by 32-bit
 * ARGB value. ReadDVRData splits a colour text into a COLORREF and an opacity with ColorRefOf and
 * OpacityOf, and the cache fills its new brushes through the same two helpers. AcquireSolidBrush
 * hands out a counted reference, SharedSolidBrush a borrowed pointer. The cache takes no lock;
 * only the live-brush counter is atomic.
 */
#include "platform/theme/ThemeBrushSolidColor.h"

#include <atomic>
#include <cmath>
#include <new>
#include <unordered_map>
#include <utility>

#include "platform/theme/IDVRStream.h"
#include "platform/theme/ThemeTestHooks.h"
#include "platform/theme/detail/SolidBrushCache.h"
#include "platform/theme/detail/ThemeTextConvert.h"

namespace {
// Brushes alive in the process, for the test hook; any thread.
std::atomic<int> g_LiveBrushes{0};
}  // namespace

CThemeBrushSolidColor::CThemeBrushSolidColor() : m_Color(0), m_Opacity(1.0) { ++g_LiveBrushes; }

CThemeBrushSolidColor::~CThemeBrushSolidColor() { --g_LiveBrushes; }

int theme_test::LiveSolidBrushCount() { return g_LiveBrushes.load(); }

CThemeBrushSolidColor& CThemeBrushSolidColor::operator=(const CThemeBrushSolidColor& other) {
  CDVRObject::operator=(other);
  m_Color = other.m_Color;
  m_Opacity = other.m_Opacity;
  return *this;
}

COLORREF CThemeBrushSolidColor::GetColor() const { return m_Color; }

// The top byte is dropped because alpha is kept in m_Opacity: 0xFF332211 is stored as 0x00332211.
void CThemeBrushSolidColor::SetColor(COLORREF color) { m_Color = color & 0x00FFFFFFu; }

int CThemeBrushSolidColor::SetBrushOpacity(double opacity) {
  // NaN fails both comparisons of the clamp below and would otherwise be stored as it is.
  if (std::isnan(opacity)) return 0;
  m_Opacity = opacity < 0.0 ? 0.0 : (opacity > 1.0 ? 1.0 : opacity);
  return 1;
}

double CThemeBrushSolidColor::GetBrushOpacity() { return m_Opacity; }

int CThemeBrushSolidColor::ReadDVRData(IDVRStream* stream) {
  if (!stream) return 0;
  const char* text = stream->GetAttribute("Color");
  uint32_t argb = 0;
  if (!text || !theme_detail::ParseColor(text, &argb)) return 0;
  m_Color = theme_detail::ColorRefOf(argb);
  m_Opacity = theme_detail::OpacityOf(argb);
  return 1;
}

int CThemeBrushSolidColor::WriteDVRData(IDVRStream*) { return 0; }

namespace theme_detail {

namespace {

// Owns one reference to each brush; gives them back when the library is unloaded.
class SolidBrushCache {
 public:
  SolidBrushCache() = default;
  SolidBrushCache(const SolidBrushCache&) = delete;
  SolidBrushCache& operator=(const SolidBrushCache&) = delete;
  ~SolidBrushCache() {
    std::unordered_map<uint32_t, CThemeBrushSolidColor*> brushes;
    brushes.swap(m_Brushes);
    for (auto& entry : brushes) entry.second->Release();
  }

  CThemeBrushSolidColor* Acquire(uint32_t argb) {
    // The key includes the alpha byte, so 0xFF112233 and 0x80112233 get separate brushes.
    auto found = m_Brushes.find(argb);
    if (found != m_Brushes.end()) {
      found->second->AddRef();
      return found->second;
    }
    auto* brush = new (std::nothrow) CThemeBrushSolidColor();
    if (!brush) return nullptr;
    brush->SetColor(ColorRefOf(argb));
    brush->SetBrushOpacity(OpacityOf(argb));
    try {
      m_Brushes.emplace(argb, brush);
    } catch (...) {
      return brush;  // out of memory: the caller gets the only reference, uncached
    }
    // The creation reference belongs to the map from here on; this second one is the caller's.
    brush->AddRef();
    return brush;
  }

  // The caller gets no reference and must not Release the pointer, which stays valid while the
  // cache holds its own.
  CThemeBrushSolidColor* Shared(uint32_t argb) {
    auto found = m_Brushes.find(argb);
    if (found != m_Brushes.end()) return found->second;
    CThemeBrushSolidColor* brush = Acquire(argb);
    if (!brush) return nullptr;
    if (m_Brushes.count(argb) == 0) {  // could not be cached: nobody would keep it alive
      brush->Release();
      return nullptr;
    }
    brush->Release();  // the cache's own reference stays
    return brush;
  }

 private:
  std::unordered_map<uint32_t, CThemeBrushSolidColor*> m_Brushes;
};

SolidBrushCache& Cache() {
  static SolidBrushCache cache;
  return cache;
}

}  // namespace

CThemeBrushSolidColor* AcquireSolidBrush(uint32_t argb) { return Cache().Acquire(argb); }

CThemeBrushSolidColor* SharedSolidBrush(uint32_t argb) { return Cache().Shared(argb); }

// Swaps red and blue and drops alpha: 0xFF112233 gives r 0x11, g 0x22, b 0x33 and so 0x00332211.
uint32_t ColorRefOf(uint32_t argb) {
  uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r | g << 8 | b << 16;
}

// Alpha 0x80 gives 128 / 255, about 0.502; 0xFF gives exactly 1.0.
double OpacityOf(uint32_t argb) { return static_cast<double>((argb >> 24) & 0xFF) / 255.0; }

}  // namespace theme_detail
