// The statistics record text that the host hands to a video window's information bar, read once
// into named values, and the values the information strip shows for it.
//
//   StatisticsRecord record = ParseStatisticsRecord("width=704,height=576,framelen=512");
//   record.m_Width;                                   // "704"; a missing key reads ""
//   CString lastBitRate, lastFrameRate;               // kept by the caller between records
//   StatisticsStripValues shown = MakeStripValues(record, lastBitRate, lastFrameRate);
//   shown.m_Size;                                     // "704 * 576"
//   shown.m_BitRate;                                  // "512 kbps"
//
// The text's syntax is the shared-data splitter's (CStringSplit: records split by ';', fields by
// ',', key and value by '='); only record 0 is read. Any text is accepted, null reads as "", and
// nothing throws. Values are shown as given: nothing is checked to be a number. Safe from any
// thread (no shared state).
#pragma once

#include "platform/win/CString.h"

// The values of record 0, "" where the key is missing.
struct StatisticsRecord {
  CString m_Width;       // "width": picture width in pixels
  CString m_Height;      // "height": picture height in pixels
  CString m_FrameRate;   // "framerate": frames per second
  CString m_FrameLen;    // "framelen": bit rate in kbps
  CString m_Resolution;  // "resolution": display text
};

StatisticsRecord ParseStatisticsRecord(const char* text);

// The four values of the strip, in the order it draws them.
struct StatisticsStripValues {
  CString m_Size;        // "width * height" when both are given, else ""
  CString m_Resolution;  // as read, never substituted
  CString m_BitRate;     // the record's or the last bit rate, with " kbps" when not empty
  CString m_FrameRate;   // the record's or the last frame rate
};

// A non-empty bit rate or frame rate of `record` replaces the kept one in `lastBitRate` and
// `lastFrameRate` (raw, without " kbps"); an empty one is taken from them.
StatisticsStripValues MakeStripValues(const StatisticsRecord& record, CString& lastBitRate,
                                      CString& lastFrameRate);
