#include "host/PlaybackTimeBar.h"

#include <algorithm>

#include "platform/theme/ThemeDrawingContext.h"

namespace {

constexpr COLORREF kBackground = RGB(0x14, 0x18, 0x1E);
constexpr COLORREF kGap = RGB(0x3A, 0x1E, 0x22);
constexpr COLORREF kRecorded = RGB(0x2E, 0x8B, 0x57);
constexpr COLORREF kCursor = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kLabel = RGB(0x9A, 0xA8, 0xB6);

CString Clock(int seconds) {
  CString text;
  text.Format("%02d:%02d", seconds / 3600, seconds % 3600 / 60);
  return text;
}

}  // namespace

void CPlaybackTimeBar::SetSpans(const std::vector<std::pair<int, int>>& spans, int from, int to) {
  m_Spans = spans;
  m_From = from;
  m_To = std::max(to, from + 1);
  InvalidateVisual();
}

void CPlaybackTimeBar::SetCursor(const COleDateTime& time) {
  if (time.GetStatus() != COleDateTime::valid) return;
  m_Cursor = time.GetHour() * 3600 + time.GetMinute() * 60 + time.GetSecond();
  m_Text.Format("%02d:%02d:%02d", time.GetHour(), time.GetMinute(), time.GetSecond());
  InvalidateVisual();
}

int CPlaybackTimeBar::XOf(const CRect& box, int seconds) const {
  const long long width = box.Width();
  const long long offset = std::min(std::max(seconds, m_From), m_To) - m_From;
  return box.left + static_cast<int>(offset * width / (m_To - m_From));
}

void CPlaybackTimeBar::OnRender(CThemeDrawingContext* context, const CRect& box) {
  context->FillRect(box, kBackground);
  // The bar: the gaps first over the whole stretch, the recordings over them.
  CRect bar(box.left + 8, box.top + 8, box.right - 96, box.top + 30);
  context->FillRect(bar, kGap);
  for (const auto& span : m_Spans) {
    CRect recorded(XOf(bar, span.first), bar.top, XOf(bar, span.second), bar.bottom);
    context->FillRect(recorded, kRecorded);
  }
  context->DrawFrame(bar, 1, kLabel);
  // Hour marks under the bar.
  for (int hour = (m_From + 3599) / 3600; hour * 3600 <= m_To; ++hour) {
    const int x = XOf(bar, hour * 3600);
    context->FillRect(CRect(x, bar.bottom, x + 1, bar.bottom + 4), kLabel);
    context->DrawText(Clock(hour * 3600), CRect(x - 30, bar.bottom + 4, x + 30, box.bottom - 2),
                      DT_CENTER | DT_TOP | DT_SINGLELINE, kLabel, "", 12, false);
  }
  if (m_Cursor >= 0) {
    const int x = XOf(bar, m_Cursor);
    context->FillRect(CRect(x - 1, bar.top - 4, x + 2, bar.bottom + 4), kCursor);
  }
  context->DrawText(m_Text.IsEmpty() ? CString("--:--:--") : m_Text,
                    CRect(box.right - 88, box.top + 8, box.right - 8, box.top + 30),
                    DT_RIGHT | DT_VCENTER | DT_SINGLELINE, kCursor, "", 16, true);
}
