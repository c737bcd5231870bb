// CPlaybackTimeBar: the demo host's own theme element under a playback wall: a bar of the day's
// recorded spans over a stretch of the day, the gaps between them, a cursor at the play time and
// that time as text. The host registers it by class name ("PlaybackTimeBar"), so a resource file
// places it like any element, or a main view adds it as a user element.
//
//   <PlaybackTimeBar Name="TimeBar" Grid.Row="1"/>
//   bar->SetSpans({{28800, 32400}, {36000, 39600}}, 27900, 40500);   // seconds of the day
//   bar->SetCursor(COleDateTime(2024, 3, 5, 8, 59, 55));             // in OnPlayTimeChange
//
// User-interface thread only.
#pragma once

#include <utility>
#include <vector>

#include "binding/ThemeJoins.h"
#include "platform/win/OleDateTime.h"

class CPlaybackTimeBar : public CThemeControlContent<CPlaybackTimeBar, IThemeControlContent> {
 public:
  // Recorded spans in seconds of the day, and the stretch of the day the bar shows.
  void SetSpans(const std::vector<std::pair<int, int>>& spans, int from, int to);
  // The play time; the cursor and the text follow it. Repaints the bar.
  void SetCursor(const COleDateTime& time);
  int GetCursor() const { return m_Cursor; }

 protected:
  void OnRender(CThemeDrawingContext* context, const CRect& box) override;

 private:
  int XOf(const CRect& box, int seconds) const;

  std::vector<std::pair<int, int>> m_Spans;
  int m_From = 0;
  int m_To = 86399;
  int m_Cursor = -1;  // seconds of the day, -1 before the first play time
  CString m_Text;
};
