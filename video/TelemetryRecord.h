// The vehicle telemetry shown by the telemetry overlay: the record kept from the JSON texts a
// device sends, and the display texts drawn from it. No window and no theme here, so every rule
// can be tested, and fuzzed, on its own.
//
//   TelemetryRecord record;                      // every field empty
//   ReadTelemetryText("{\"PARAM\":{\"GPSX\":\"113.5\",\"GPSY\":\"-22.25\",\"Ign\":\"1\"}}",
//                     &record);
//   CString gps = TelemetryValueText(record, TelemetryPair_Gps);
//                                                // "LON:113 30'0.00\"  E   LAT:22 15'0.00\"  S"
//   TelemetrySensorCell cell = GetTelemetrySensorCell(record.m_SensorText, 1);
//                                                // sensor text ",IGN:1": name "IGN", active
//
// A telemetry text is a JSON object whose member "PARAM" is an object of string members:
//
//   {"PARAM":{"ACCEL":"0.1,-0.2,1.0", "GPSX":"113.5", "GPSY":"-22.25", "Htr":"0", "Ign":"1",
//             "SENSOR":"DOOR:1,SEAT:0", "SPEED":"60:KM/H", "SYSTEM TEMP":"25C",
//             "SYSTEM VOLTAGE":"12.6V"}}
//
// A key that is missing, or whose member is not a string, keeps the field's previous value,
// except "ACCEL", which then reads "INVALID". A text that does not parse, nests too deep, or
// whose root or "PARAM" is not an object counts as one with every key missing. Texts are code
// page 936; every separator read here (',' and ':') is below 0x40, so no byte of a two-byte
// character is taken for one.
//
// Plain values: any thread, one record per thread at a time.
#pragma once

#include "platform/win/CString.h"

struct TelemetryRecord {
  CString m_Acceleration;  // "INVALID", or "X: x Y: y Z: z"
  CString m_Longitude;
  CString m_Latitude;
  CString m_Heater;
  CString m_Ignition;
  // The sensor items, then ",IGN:" and the ignition text.
  CString m_SensorText;
  CString m_Speed;
  CString m_Temperature;
  CString m_Voltage;
  // The last "SENSOR" value as sent. The sensor text is rebuilt from it at every text, so a text
  // without "SENSOR" does not add a further IGN item to the one already there.
  CString m_SensorItems;

  // Every field emptied (the overlay's Show and Hide).
  void Empty();
};

// Reads one telemetry text into the record, by the rules above. 1 when the text parsed and its
// "PARAM" is an object; 0 otherwise (also for null), the record then changed as by a text with
// every key missing. Never throws, whatever the text.
int ReadTelemetryText(const char* text, TelemetryRecord* record);

// The seven label/value pairs of the overlay, in the order they are drawn.
enum TelemetryPair {
  TelemetryPair_Acc = 0,
  TelemetryPair_Gps,
  TelemetryPair_Temp,
  TelemetryPair_Speed,
  TelemetryPair_Vol,
  TelemetryPair_Ign,
  TelemetryPair_Htr,
};
constexpr int kTelemetryPairCount = 7;

// The value drawn for a pair; exactly "INVALID" for a missing or invalid value, and "" for a pair
// out of range.
//   Acc    the acceleration text followed by " (g)"
//   Gps    "LON:" FormatDegrees(longitude, 1) "   LAT:" FormatDegrees(latitude, 0), unless the
//          longitude is empty or "INVALID"
//   Temp   the leading number of a text ending in "C" (Celsius) or "F" (Fahrenheit), converted by
//          CFUnitChange::ChangeDataTemp to the display unit; any other ending is invalid
//   Speed  number ':' unit: unit "KM/H" is km/h, any other mph, converted by
//          CFUnitChange::ChangeDataSpeed to the display unit
//   Vol    the voltage text
//   Ign    by the text's leading integer: 0 "OFF", 1 "ON", others invalid
//   Htr    as Ign
CString TelemetryValueText(const TelemetryRecord& record, int pair);

// A decimal-degree text (its leading number) as degrees, minutes and seconds:
// "113 30'0.00\"  E". Seconds are rounded to hundredths with carry into minutes and degrees. The
// letter is E (N for a latitude) for a value above 0, else W (S). "INVALID" for a value that is
// not finite or too large for a whole number of degrees.
CString FormatDegrees(const CString& text, int longitude);

// One box of the sensor grid: the name and state of the index-th comma-separated item of the
// sensor text (name:state; empty for an index past the items). A state whose leading integer is
// not 0 is active.
struct TelemetrySensorCell {
  CString m_Name;
  bool m_Active = false;
};
constexpr int kTelemetrySensorCells = 10;
TelemetrySensorCell GetTelemetrySensorCell(const CString& sensorText, int index);
