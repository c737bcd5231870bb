#include "playback/PlaybackTimeRange.h"

#include <algorithm>

#include "platform/shareddata/FChangeType.h"
#include "platform/shareddata/FSystemApi.h"

namespace {

constexpr int kLastSecond = 86399;

int ClampSecond(int seconds) { return std::min(std::max(seconds, 0), kLastSecond); }

// The date as one comparable number; 0 for a date-time that is not valid.
int DayKey(const COleDateTime& time) {
  SYSTEMTIME st{};
  if (!time.GetAsSystemTime(st)) return 0;
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

}  // namespace

CPlaybackTimeRange::CPlaybackTimeRange() { Reset(); }

void CPlaybackTimeRange::Reset() {
  m_nYear = 2000;
  m_nMonth = 1;
  m_nDay = 1;
  m_nEarliestStart = 99999;
  m_nLatestEnd = -1;
  m_Spans.clear();
}

bool CPlaybackTimeRange::HasDate() const {
  return !(m_nYear == 2000 && m_nMonth == 1 && m_nDay == 1);
}

void CPlaybackTimeRange::SetTimeRange(const std::vector<PlaybackTimeSpan>& spans) {
  // Sound behaviour: the spans are clamped to the day, sorted and merged, so FindPlayTime never
  // skips recorded time or jumps back while playing forward through spans the host gave as the
  // union of several channels' lists.
  std::vector<PlaybackTimeSpan> kept;
  kept.reserve(spans.size());
  for (const PlaybackTimeSpan& span : spans) {
    const PlaybackTimeSpan clamped{ClampSecond(span.start), ClampSecond(span.end)};
    if (clamped.end < clamped.start) {
      CFSystemApi::Trace(
          "\nWQ_Playback: Video SetTimeRange drops ( %d - %d ): it ends before it "
          "starts ",
          span.start, span.end);
      continue;
    }
    kept.push_back(clamped);
  }
  std::stable_sort(
      kept.begin(), kept.end(),
      [](const PlaybackTimeSpan& a, const PlaybackTimeSpan& b) { return a.start < b.start; });
  std::vector<PlaybackTimeSpan> merged;
  merged.reserve(kept.size());
  for (const PlaybackTimeSpan& span : kept) {
    if (!merged.empty() && span.start <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, span.end);
    } else {
      merged.push_back(span);
    }
  }
  m_Spans.swap(merged);

  for (const PlaybackTimeSpan& span : m_Spans) {
    if (m_nEarliestStart > span.start) m_nEarliestStart = span.start;
    if (m_nLatestEnd < span.end) m_nLatestEnd = span.end;
  }

  CString text(
      "\nWQ_Playback: Video SetTimeRange "
      "********************************************************* ");
  for (const PlaybackTimeSpan& span : m_Spans) {
    text.AppendFormat("\nWQ_Playback: %s - %s  ( %d - %d )",
                      CFChangeType::FAllChangeTypeTime(TimeFromSeconds(span.start)).GetString(),
                      CFChangeType::FAllChangeTypeTime(TimeFromSeconds(span.end)).GetString(),
                      span.start, span.end);
  }
  text +=
      "\nWQ_Playback: Video SetTimeRange ***************************** End "
      "**************************** ";
  CFSystemApi::Trace("%s", text.GetString());
}

void CPlaybackTimeRange::SetDateTimeRange(const std::vector<PlaybackDateTimeSpan>& spans) {
  std::vector<PlaybackTimeSpan> seconds;
  seconds.reserve(spans.size());
  for (const PlaybackDateTimeSpan& span : spans) {
    const int startDay = DayKey(span.start);
    const int endDay = DayKey(span.end);
    int end = SecondsOfDay(span.end);
    // Sound behaviour: an end on a later day runs to the end of the start's day (a span from
    // 00:00:00 to the next day's 00:00:00 is the whole day); one on an earlier day is no span.
    if (endDay > startDay) end = kLastSecond;
    if (endDay < startDay) end = -1;
    seconds.push_back({SecondsOfDay(span.start), end});
    if (!HasDate() && startDay != 0) {
      m_nYear = span.start.GetYear();
      m_nMonth = span.start.GetMonth();
      m_nDay = span.start.GetDay();
    }
  }
  SetTimeRange(seconds);
}

int CPlaybackTimeRange::FindPlayTime(COleDateTime fallback, COleDateTime wanted, int useFallback,
                                     int direction, COleDateTime* out) {
  if (!out) return 0;
  if (m_Spans.empty()) {
    *out = wanted;
    return 1;
  }
  const int f = SecondsOfDay(fallback);
  int w = SecondsOfDay(wanted);
  if (HasDate()) {
    // Sound behaviour: another day lies after (or before) every span of this one, so playing
    // forward past midnight ends the playback instead of jumping back into the same day.
    const int day = DayKey(wanted);
    const int mine = m_nYear * 10000 + m_nMonth * 100 + m_nDay;
    if (day > mine) w = kLastSecond + 1;
    if (day != 0 && day < mine) w = -1;
  }
  int s = 0;
  int r = 0;
  if (m_Spans.size() == 1) {
    r = ClampTime(m_nEarliestStart, m_nLatestEnd, f, w, useFallback, direction, &s);
  } else {
    size_t k = 0;
    if (direction == -1) {
      if (m_Spans.back().start <= w) {
        k = m_Spans.size() - 1;
      } else {
        // The last span that starts before w; the spans are sorted by start.
        auto after = std::lower_bound(
            m_Spans.begin(), m_Spans.end(), w,
            [](const PlaybackTimeSpan& span, int value) { return span.start < value; });
        k = after == m_Spans.begin() ? 0 : static_cast<size_t>(after - m_Spans.begin()) - 1;
      }
    } else {
      // The first span that ends at or after w; disjoint sorted spans have sorted ends.
      auto found = std::lower_bound(
          m_Spans.begin(), m_Spans.end(), w,
          [](const PlaybackTimeSpan& span, int value) { return span.end < value; });
      k = found == m_Spans.end() ? m_Spans.size() - 1
                                 : static_cast<size_t>(found - m_Spans.begin());
    }
    r = ClampTime(m_Spans[k].start, m_Spans[k].end, f, w, useFallback, direction, &s);
  }
  *out = TimeFromSeconds(s);
  return r;
}

int CPlaybackTimeRange::ClampTime(int start, int end, int fallback, int wanted, int useFallback,
                                  int direction, int* out) {
  int value = start;
  int result = 0;
  if (wanted < start && direction == 1) {
    value = start;
    result = 1;
  } else if (wanted > end && direction == -1) {
    value = end;
    result = 1;
  } else if (start <= wanted && wanted <= end) {
    value = wanted;
    result = 1;
  } else if (useFallback) {
    value = fallback;
    result = 1;
  }
  if (out) *out = value;
  return result;
}

COleDateTime CPlaybackTimeRange::TimeFromSeconds(int seconds) {
  return COleDateTime(m_nYear, m_nMonth, m_nDay, seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

int CPlaybackTimeRange::SecondsOfDay(const COleDateTime& time) {
  SYSTEMTIME st{};
  if (!time.GetAsSystemTime(st)) return 0;
  return st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
}
