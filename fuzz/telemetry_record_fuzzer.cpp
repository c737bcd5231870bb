// Telemetry texts as a device might send them, hostile ones included: reading must never crash,
// read the same text twice to the same record (nothing accumulates), and every display text must
// be derivable from whatever was kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "video/TelemetryRecord.h"

namespace {

bool SameRecord(const TelemetryRecord& a, const TelemetryRecord& b) {
  return a.m_Acceleration == b.m_Acceleration && a.m_Longitude == b.m_Longitude &&
         a.m_Latitude == b.m_Latitude && a.m_Heater == b.m_Heater && a.m_Ignition == b.m_Ignition &&
         a.m_SensorText == b.m_SensorText && a.m_Speed == b.m_Speed &&
         a.m_Temperature == b.m_Temperature && a.m_Voltage == b.m_Voltage &&
         a.m_SensorItems == b.m_SensorItems;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The overlay receives NUL-terminated texts.
  std::string text(reinterpret_cast<const char*>(data), size);

  TelemetryRecord record;
  ReadTelemetryText(text.c_str(), &record);
  TelemetryRecord again = record;
  ReadTelemetryText(text.c_str(), &again);
  if (!SameRecord(record, again)) __builtin_trap();

  for (int pair = 0; pair < kTelemetryPairCount; ++pair) TelemetryValueText(record, pair);
  for (int i = 0; i < kTelemetrySensorCells; ++i) GetTelemetrySensorCell(record.m_SensorText, i);
  // The input as a coordinate text too: every number form strtod knows.
  FormatDegrees(text.c_str(), 1);
  FormatDegrees(text.c_str(), 0);
  return 0;
}
