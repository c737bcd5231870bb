#include "video/TelemetryRecord.h"

#include <json/json.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/shareddata/FUnitChange.h"

namespace {

constexpr const char kInvalid[] = "INVALID";

// A telemetry text is two levels deep. jsoncpp reads recursively and throws past its limit; a
// small limit keeps a hostile text's recursion, and the tree it leaves, shallow.
constexpr int kJsonDepthLimit = 32;

// The root of a text, or false (root null) when it does not parse. Nothing thrown leaves here.
bool ParseJson(const char* text, Json::Value* root) {
  try {
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kJsonDepthLimit;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (reader->parse(text, text + std::strlen(text), root, &errors)) return true;
  } catch (...) {
  }
  *root = Json::Value();
  return false;
}

// P[key] when P is an object and the member a string, else the fallback.
CString GetJsonString(const Json::Value* param, const char* key, const CString& fallback) {
  if (!param || !param->isObject()) return fallback;
  const Json::Value* member = param->find(key, key + std::strlen(key));
  if (!member || !member->isString()) return fallback;
  const char* value = member->asCString();
  return value ? CString(value) : fallback;
}

// The index-th part of the text between separators; empty past the last one. The separator must
// be below 0x40: CString::Find matches it only as a character of its own.
CString ExtractPart(const CString& text, int index, char separator) {
  int start = 0;
  for (int i = 0; i < index; ++i) {
    int next = text.Find(separator, start);
    if (next < 0) return CString();
    start = next + 1;
  }
  int end = text.Find(separator, start);
  return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

double LeadingNumber(const CString& text) { return std::strtod(text.GetString(), nullptr); }

// strtol saturates instead of overflowing, so a huge number is simply "not 0 or 1".
long LeadingInteger(const CString& text) { return std::strtol(text.GetString(), nullptr, 10); }

// The text's last character as a byte; 0 when the text is empty or ends in a two-byte character
// (whose trail byte may look like a letter).
char LastCharacter(const CString& text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.GetString());
  int length = text.GetLength();
  char last = 0;
  for (int i = 0; i < length;) {
    bool pair = p[i] >= 0x81 && p[i] <= 0xFE && i + 1 < length;
    last = pair ? 0 : static_cast<char>(p[i]);
    i += pair ? 2 : 1;
  }
  return last;
}

bool IsMissing(const CString& value) { return value.IsEmpty() || value == kInvalid; }

CString OnOffText(const CString& value) {
  if (IsMissing(value)) return kInvalid;
  long state = LeadingInteger(value);
  if (state == 0) return "OFF";
  if (state == 1) return "ON";
  return kInvalid;
}

CString AccelerationValue(const TelemetryRecord& record) {
  if (IsMissing(record.m_Acceleration)) return kInvalid;
  return record.m_Acceleration + " (g)";
}

CString GpsValue(const TelemetryRecord& record) {
  if (IsMissing(record.m_Longitude)) return kInvalid;
  return "LON:" + FormatDegrees(record.m_Longitude, 1) +
         "   LAT:" + FormatDegrees(record.m_Latitude, 0);
}

CString TemperatureValue(const TelemetryRecord& record) {
  if (IsMissing(record.m_Temperature)) return kInvalid;
  switch (LastCharacter(record.m_Temperature)) {
    case 'C':
      return CFUnitChange::ChangeDataTemp(LeadingNumber(record.m_Temperature), 2, 0, -1);
    case 'F':
      return CFUnitChange::ChangeDataTemp(LeadingNumber(record.m_Temperature), 2, 1, -1);
    default:
      // No unit: a number alone does not say what it measures.
      return kInvalid;
  }
}

CString SpeedValue(const TelemetryRecord& record) {
  if (IsMissing(record.m_Speed)) return kInvalid;
  double number = LeadingNumber(ExtractPart(record.m_Speed, 0, ':'));
  int from = ExtractPart(record.m_Speed, 1, ':') == "KM/H" ? 0 : 1;
  return CFUnitChange::ChangeDataSpeed(number, 2, from, -1);
}

CString VoltageValue(const TelemetryRecord& record) {
  return IsMissing(record.m_Voltage) ? CString(kInvalid) : record.m_Voltage;
}

}  // namespace

void TelemetryRecord::Empty() { *this = TelemetryRecord(); }

int ReadTelemetryText(const char* text, TelemetryRecord* record) {
  if (!record) return 0;
  Json::Value root;
  bool parsed = text && ParseJson(text, &root);
  // Reading a member of a non-object throws in jsoncpp: anything else reads as "no PARAM".
  static constexpr char kParam[] = "PARAM";
  const Json::Value* param = nullptr;
  if (parsed && root.isObject()) {
    param = root.find(kParam, kParam + sizeof(kParam) - 1);
    if (param && !param->isObject()) param = nullptr;
  }

  CString acceleration = GetJsonString(param, "ACCEL", kInvalid);
  if (acceleration == kInvalid) {
    record->m_Acceleration = acceleration;
  } else {
    record->m_Acceleration = "X: " + ExtractPart(acceleration, 0, ',') +
                             " Y: " + ExtractPart(acceleration, 1, ',') +
                             " Z: " + ExtractPart(acceleration, 2, ',');
  }
  record->m_Longitude = GetJsonString(param, "GPSX", record->m_Longitude);
  record->m_Latitude = GetJsonString(param, "GPSY", record->m_Latitude);
  record->m_Heater = GetJsonString(param, "Htr", record->m_Heater);
  record->m_Ignition = GetJsonString(param, "Ign", record->m_Ignition);
  record->m_SensorItems = GetJsonString(param, "SENSOR", record->m_SensorItems);
  record->m_SensorText = record->m_SensorItems + ",IGN:" + record->m_Ignition;
  record->m_Speed = GetJsonString(param, "SPEED", record->m_Speed);
  record->m_Temperature = GetJsonString(param, "SYSTEM TEMP", record->m_Temperature);
  record->m_Voltage = GetJsonString(param, "SYSTEM VOLTAGE", record->m_Voltage);
  return param ? 1 : 0;
}

CString TelemetryValueText(const TelemetryRecord& record, int pair) {
  switch (pair) {
    case TelemetryPair_Acc:
      return AccelerationValue(record);
    case TelemetryPair_Gps:
      return GpsValue(record);
    case TelemetryPair_Temp:
      return TemperatureValue(record);
    case TelemetryPair_Speed:
      return SpeedValue(record);
    case TelemetryPair_Vol:
      return VoltageValue(record);
    case TelemetryPair_Ign:
      return OnOffText(record.m_Ignition);
    case TelemetryPair_Htr:
      return OnOffText(record.m_Heater);
    default:
      return CString();
  }
}

CString FormatDegrees(const CString& text, int longitude) {
  double value = LeadingNumber(text);
  double magnitude = std::fabs(value);
  // Not finite, or beyond a whole number of degrees: no conversion is defined.
  if (!std::isfinite(value) || magnitude >= 2147483647.0) return kInvalid;
  // Counted in hundredths of a second, so that rounding carries into minutes and degrees
  // (113.1 is 113 6'0.00", not 113 5'60.00").
  long long hundredths = std::llround(magnitude * 360000.0);
  long long degrees = hundredths / 360000;
  int minutes = static_cast<int>(hundredths / 6000 % 60);
  int seconds = static_cast<int>(hundredths % 6000);
  char letter = longitude ? (value > 0 ? 'E' : 'W') : (value > 0 ? 'N' : 'S');
  CString result;
  result.Format("%lld %d'%d.%02d\"  %c", degrees, minutes, seconds / 100, seconds % 100, letter);
  return result;
}

TelemetrySensorCell GetTelemetrySensorCell(const CString& sensorText, int index) {
  TelemetrySensorCell cell;
  if (index < 0) return cell;
  CString item = ExtractPart(sensorText, index, ',');
  cell.m_Name = ExtractPart(item, 0, ':');
  cell.m_Active = LeadingInteger(ExtractPart(item, 1, ':')) != 0;
  return cell;
}
