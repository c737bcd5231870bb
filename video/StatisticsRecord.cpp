/*
 * Splits a key=value text into strings and turns them into the strip's display values. The two
 * last-value strings belong to the caller, so figures carry over between records only where the
 * same pair is passed again.
 */
#include "video/StatisticsRecord.h"

#include "platform/shareddata/StringSplit.h"

StatisticsRecord ParseStatisticsRecord(const char* text) {
  CStringSplit split;
  split.Init(text);
  StatisticsRecord record;
  record.m_Width = split.GetRecordDataCString(0, "width");
  record.m_Height = split.GetRecordDataCString(0, "height");
  record.m_FrameRate = split.GetRecordDataCString(0, "framerate");
  record.m_FrameLen = split.GetRecordDataCString(0, "framelen");
  record.m_Resolution = split.GetRecordDataCString(0, "resolution");
  return record;
}

StatisticsStripValues MakeStripValues(const StatisticsRecord& record, CString& lastBitRate,
                                      CString& lastFrameRate) {
  StatisticsStripValues values;
  if (!record.m_Width.IsEmpty() && !record.m_Height.IsEmpty())
    values.m_Size.Format("%s * %s", record.m_Width.GetString(), record.m_Height.GetString());
  values.m_Resolution = record.m_Resolution;

  // After "framerate=25", a record without that key still yields "25".
  if (!record.m_FrameRate.IsEmpty()) lastFrameRate = record.m_FrameRate;
  values.m_FrameRate = lastFrameRate;

  if (!record.m_FrameLen.IsEmpty()) lastBitRate = record.m_FrameLen;
  values.m_BitRate = lastBitRate;
  // The suffix goes on the copy; appended to the kept "512", it would pile up with each record
  // lacking a bit rate.
  if (!values.m_BitRate.IsEmpty()) values.m_BitRate += " kbps";
  return values;
}
