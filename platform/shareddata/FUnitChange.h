// Unit conversion of telemetry values into display texts.
//
//   CString t = CFUnitChange::ChangeDataTemp(25, 2, 0, -1);     // "25.00°C" (display unit °C)
//   CFUnitChange::SetSpeedUnit(1);                               // show speeds in mph
//   CString v = CFUnitChange::ChangeDataSpeed(100, 2, 0, -1);   // "62.14 mph"
//
// Temperature units: 0 degrees Celsius, 1 degrees Fahrenheit. Speed units: 0 km/h, 1 mph. A
// target unit of -1 is the display unit set for the process (at first 0 for both).
#pragma once

#include "platform/shareddata/DataExport.h"
#include "platform/win/CString.h"

class NUVDATA_API CFUnitChange {
 public:
  CFUnitChange() = default;
  CFUnitChange(const CFUnitChange&) = default;
  // No data: copies nothing. Written out so that the module can emit and export it.
  CFUnitChange& operator=(const CFUnitChange&) { return *this; }

  // `value` in unit `from`, as text in unit `to` with `decimals` digits after the point
  // (clamped to 0..6) and the unit's sign. "INVALID" for a value that is not finite or a unit
  // that is none of the above.
  static CString ChangeDataTemp(double value, int decimals, int from, int to);
  static CString ChangeDataSpeed(double value, int decimals, int from, int to);

  // The display units that a target of -1 stands for. Refused (0) for a unit other than 0 or
  // 1. Safe from any thread.
  static int SetTempUnit(int unit);
  static int GetTempUnit();
  static int SetSpeedUnit(int unit);
  static int GetSpeedUnit();
};
