// CPlaybackTimeRange: the recorded spans of the playback day, and the resolution of a wanted
// play time into them.
//
//   CPlaybackTimeRange range;
//   range.SetDateTimeRange({{COleDateTime(2024, 3, 5, 8, 0, 0), COleDateTime(2024, 3, 5, 9, 0, 0)},
//                           {COleDateTime(2024, 3, 5, 10, 0, 0), COleDateTime(2024, 3, 5, 11, 0,
//                           0)}});
//   COleDateTime out;
//   range.FindPlayTime(last, COleDateTime(2024, 3, 5, 9, 30, 0), 0, 1, &out);   // 1: 10:00:00
//   range.FindPlayTime(last, COleDateTime(2024, 3, 5, 11, 30, 0), 0, 1, &out);  // 0: the end
//
// A time inside a span stays; a time in a gap goes to the next span in the playing direction
// (forward: its start; backward: its end); a time beyond the last span (or before the first,
// going backward) has no place: the result is 0, the end of playback. The day's date comes from
// the first span given with dates; 2000-01-01 means that no date is set. SetTimeRange keeps the
// spans sorted and disjoint whatever order and overlaps the host gives them in. Not locked: the
// controller's, on the user-interface thread.
#pragma once

#include <vector>

#include "playback/IQxVideoPlayback.h"

class CPlaybackTimeRange {
 public:
  CPlaybackTimeRange();

  // Date 2000-01-01, earliest start 99999, latest end -1, no spans.
  void Reset();
  // Takes the spans: seconds clamped to 0 .. 86399, spans ending before they start dropped,
  // sorted by start and overlapping ones merged; then the bounds are widened (never narrowed:
  // they keep earlier values unless Reset ran) and the spans are traced once.
  void SetTimeRange(const std::vector<PlaybackTimeSpan>& spans);
  // Each span in seconds of its start's day (an end on a later day counts as 86399 of it, one on
  // an earlier day drops the span); the date, while none is set, from the first span's start.
  // Then SetTimeRange.
  void SetDateTimeRange(const std::vector<PlaybackDateTimeSpan>& spans);
  // Resolves `wanted` going in `direction` (1 forward, -1 backward, 0 none) into *out: 1 when
  // *out is a time to play, 0 when there is none. With useFallback non-zero a time with no place
  // gives `fallback` and 1. With a date set, a wanted time of a later day counts as after every
  // span and one of an earlier day as before every span.
  int FindPlayTime(COleDateTime fallback, COleDateTime wanted, int useFallback, int direction,
                   COleDateTime* out);
  // Places `wanted` against the one span [start, end] (seconds of the day).
  int ClampTime(int start, int end, int fallback, int wanted, int useFallback, int direction,
                int* out);
  // The model's date at that second of the day.
  COleDateTime TimeFromSeconds(int seconds);
  // hour * 3600 + minute * 60 + second; 0 for a date-time that is not valid.
  static int SecondsOfDay(const COleDateTime& time);

  // Whether a date other than 2000-01-01 is set.
  bool HasDate() const;
  int GetYear() const { return m_nYear; }
  int GetMonth() const { return m_nMonth; }
  int GetDay() const { return m_nDay; }
  int GetEarliestStart() const { return m_nEarliestStart; }
  int GetLatestEnd() const { return m_nLatestEnd; }
  const std::vector<PlaybackTimeSpan>& GetSpans() const { return m_Spans; }

 private:
  int m_nYear;
  int m_nMonth;
  int m_nDay;
  int m_nEarliestStart;
  int m_nLatestEnd;
  std::vector<PlaybackTimeSpan> m_Spans;  // sorted by start, disjoint
};
