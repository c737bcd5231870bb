/*
 * Draws fills, frames and text for elements onto a borrowed device context, and measures text even
 * when there is none. Fonts come from a cache shared between threads, and each text call puts back
 * what it changed on the context. Clips nest as a stack of saved device-context states, which
 * PopClip, or the destructor for those left over, unwinds in reverse order.
 */
#include "platform/theme/ThemeDrawingContext.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/detail/ThemeLayoutMath.h"

using theme_detail::Sat;

namespace {

// Fonts by face, pixel size and weight, made once and kept until the library is unloaded. Guards
// the cache for any thread (drawing may happen on another thread than the layout).
std::mutex g_FontLock;
std::map<std::tuple<std::string, int, bool>, std::unique_ptr<CFont>>& Fonts() {
  static auto* fonts = new std::map<std::tuple<std::string, int, bool>, std::unique_ptr<CFont>>();
  return *fonts;
}

CFont* FontFor(const CString& face, int size, bool bold) {
  // A copy, so the changes below apply to this request alone and the theme's default font stays as
  // it is.
  LOGFONT lf = *CThemeResourceMgr::GetThemeResourceMgr()->GetDefaultFont(0);
  if (!face.IsEmpty()) {
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    // strncpy writes no terminator when the name fills all the characters copied; a longer name is
    // cut here.
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
  }
  // A negative height asks GDI for the character height without internal leading: size 12 gives
  // -12. A size of 0 or less keeps the default font's height.
  if (size > 0) lf.lfHeight = -size;
  if (bold) lf.lfWeight = FW_BOLD;
  // Built from the finished LOGFONT, so an empty face and the default face written out find the
  // same font.
  auto key = std::make_tuple(std::string(lf.lfFaceName), static_cast<int>(lf.lfHeight), bold);
  std::lock_guard<std::mutex> hold(g_FontLock);
  auto& fonts = Fonts();
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second.get();
  auto font = std::make_unique<CFont>();
  // A failure is not cached: the next request tries again, and this caller goes on with the font
  // already selected.
  if (!font->CreateFontIndirect(&lf)) return nullptr;
  CFont* made = font.get();
  fonts.emplace(key, std::move(font));
  return made;
}

// The four sides of a frame inside `rect`; sides of 0 or less are not drawn. Thicknesses come from
// resource files: the edges stop at the ends of the int range.
void FrameSides(CThemeDrawingContext* context, const CRect& rect, const CRect& thickness,
                COLORREF color) {
  int l = thickness.left > 0 ? thickness.left : 0;
  int t = thickness.top > 0 ? thickness.top : 0;
  int r = thickness.right > 0 ? thickness.right : 0;
  int b = thickness.bottom > 0 ? thickness.bottom : 0;
  // Top and bottom take the full width, left and right only what lies between them, so no corner
  // is filled twice. For a rect of 0,0,100,50 and thickness 2 the left side is 0,2,2,48. When top
  // and bottom meet or overlap, the sides come out empty and FillRect skips them.
  int top = Sat(int64_t{rect.top} + t);
  int bottom = Sat(int64_t{rect.bottom} - b);
  if (t) context->FillRect(CRect(rect.left, rect.top, rect.right, top), color);
  if (b) context->FillRect(CRect(rect.left, bottom, rect.right, rect.bottom), color);
  if (l) context->FillRect(CRect(rect.left, top, Sat(int64_t{rect.left} + l), bottom), color);
  if (r) context->FillRect(CRect(Sat(int64_t{rect.right} - r), top, rect.right, bottom), color);
}

}  // namespace

CThemeDrawingContext::CThemeDrawingContext(CDC* dc) : m_DC(dc), m_ClipDepth(0), m_SavedStates{} {}

// Without a DC the depth never leaves 0, so this loop ends although PopClip then does nothing.
CThemeDrawingContext::~CThemeDrawingContext() {
  while (m_ClipDepth > 0) PopClip();
}

CDC* CThemeDrawingContext::GetDC() const { return m_DC; }

bool CThemeDrawingContext::ColorOf(IThemeBrush* brush, COLORREF* color) {
  auto* solid = brush ? dynamic_cast<CThemeBrushSolidColor*>(brush) : nullptr;
  // Written as a negated comparison so that an opacity that is not a number is refused too.
  if (!solid || !(solid->GetBrushOpacity() > 0.0)) return false;
  if (color) *color = solid->GetColor();
  return true;
}

void CThemeDrawingContext::FillRect(const CRect& rect, IThemeBrush* brush) {
  COLORREF color;
  if (ColorOf(brush, &color)) FillRect(rect, color);
}

void CThemeDrawingContext::FillRect(const CRect& rect, COLORREF color) {
  if (!m_DC || rect.IsRectEmpty()) return;
  m_DC->FillSolidRect(&rect, color);
}

void CThemeDrawingContext::DrawFrame(const CRect& rect, const CRect& thickness,
                                     IThemeBrush* brush) {
  COLORREF color;
  if (!m_DC || !ColorOf(brush, &color)) return;
  FrameSides(this, rect, thickness, color);
}

void CThemeDrawingContext::DrawFrame(const CRect& rect, int width, COLORREF color) {
  if (!m_DC || width <= 0) return;
  FrameSides(this, rect, CRect(width, width, width, width), color);
}

void CThemeDrawingContext::DrawText(const CString& text, const CRect& rect, UINT format,
                                    COLORREF color, const CString& face, int size, bool bold) {
  if (!m_DC || text.IsEmpty() || rect.IsRectEmpty()) return;
  CFont* font = FontFor(face, size, bold);
  CFont* old = font ? m_DC->SelectObject(font) : nullptr;
  COLORREF oldColor = m_DC->SetTextColor(color);
  int oldMode = m_DC->SetBkMode(TRANSPARENT);
  // DrawText may write the rectangle back (DT_CALCRECT does), and the caller's is const.
  CRect box = rect;
  m_DC->DrawText(text, &box, format);
  m_DC->SetBkMode(oldMode);
  m_DC->SetTextColor(oldColor);
  if (old) m_DC->SelectObject(old);
}

CSize CThemeDrawingContext::MeasureText(const CString& text, const CString& face, int size,
                                        bool bold) {
  CFont* font = FontFor(face, size, bold);
  // Measuring without a DC of one's own (layout) uses one memory DC per thread.
  thread_local CDC measuring;
  CDC* dc = m_DC;
  if (!dc) {
    if (!measuring.GetSafeHdc() && !measuring.CreateCompatibleDC(nullptr)) return CSize(0, 0);
    dc = &measuring;
  }
  CFont* old = font ? dc->SelectObject(font) : nullptr;
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  // Empty text still measures one line high, so an empty label keeps its height in the layout.
  CSize extent = text.IsEmpty() ? CSize(0, tm.tmHeight) : dc->GetTextExtent(text);
  if (extent.cy < tm.tmHeight) extent.cy = tm.tmHeight;
  if (old) dc->SelectObject(old);
  return extent;
}

void CThemeDrawingContext::PushClip(const CRect& rect) {
  if (!m_DC) return;
  // Past the depth kept, clips nest no further (drawing is still clipped by the outer ones).
  if (m_ClipDepth < static_cast<int>(sizeof(m_SavedStates) / sizeof(m_SavedStates[0]))) {
    m_SavedStates[m_ClipDepth] = m_DC->SaveDC();
    m_DC->IntersectClipRect(&rect);
  }
  // Counted even past the 32 states kept, so that pops stay paired: the 33rd push saves nothing
  // and its pop restores nothing.
  ++m_ClipDepth;
}

void CThemeDrawingContext::PopClip() {
  if (!m_DC || m_ClipDepth <= 0) return;
  --m_ClipDepth;
  if (m_ClipDepth < static_cast<int>(sizeof(m_SavedStates) / sizeof(m_SavedStates[0])))
    m_DC->RestoreDC(m_SavedStates[m_ClipDepth]);
}
