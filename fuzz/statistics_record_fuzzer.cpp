// Statistics record texts as a host might hand them in: reading must never crash, and the values
// the strip shows must keep their rules: the size text only from both width and height, and
// " kbps" appended once however often the kept bit rate is shown again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "video/StatisticsRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);

  StatisticsRecord record = ParseStatisticsRecord(text.c_str());
  CString lastBitRate, lastFrameRate;
  StatisticsStripValues shown = MakeStripValues(record, lastBitRate, lastFrameRate);
  if (shown.m_Size.IsEmpty() != (record.m_Width.IsEmpty() || record.m_Height.IsEmpty()))
    __builtin_trap();

  // A record without rates shows the kept ones, exactly as before.
  StatisticsStripValues kept = MakeStripValues(StatisticsRecord(), lastBitRate, lastFrameRate);
  if (kept.m_BitRate != shown.m_BitRate || kept.m_FrameRate != shown.m_FrameRate) __builtin_trap();
  return 0;
}
