#include "platform/shareddata/FUnitChange.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<int> g_TempUnit{0};
std::atomic<int> g_SpeedUnit{0};

constexpr double kKmPerMile = 1.609344;

bool ValidUnit(int unit) { return unit == 0 || unit == 1; }

int ClampDecimals(int decimals) { return decimals < 0 ? 0 : decimals > 6 ? 6 : decimals; }

CString Invalid() { return CString("INVALID"); }

}  // namespace

CString CFUnitChange::ChangeDataTemp(double value, int decimals, int from, int to) {
  if (to == -1) to = g_TempUnit.load();
  if (!std::isfinite(value) || !ValidUnit(from) || !ValidUnit(to)) return Invalid();
  double shown = value;
  if (from == 0 && to == 1) shown = value * 9.0 / 5.0 + 32.0;
  if (from == 1 && to == 0) shown = (value - 32.0) * 5.0 / 9.0;
  CString text;
  text.Format("%.*f%s", ClampDecimals(decimals), shown, to == 0 ? "°C" : "°F");
  return text;
}

CString CFUnitChange::ChangeDataSpeed(double value, int decimals, int from, int to) {
  if (to == -1) to = g_SpeedUnit.load();
  if (!std::isfinite(value) || !ValidUnit(from) || !ValidUnit(to)) return Invalid();
  double shown = value;
  if (from == 0 && to == 1) shown = value / kKmPerMile;
  if (from == 1 && to == 0) shown = value * kKmPerMile;
  CString text;
  text.Format("%.*f %s", ClampDecimals(decimals), shown, to == 0 ? "km/h" : "mph");
  return text;
}

int CFUnitChange::SetTempUnit(int unit) {
  if (!ValidUnit(unit)) return 0;
  g_TempUnit.store(unit);
  return 1;
}

int CFUnitChange::GetTempUnit() { return g_TempUnit.load(); }

int CFUnitChange::SetSpeedUnit(int unit) {
  if (!ValidUnit(unit)) return 0;
  g_SpeedUnit.store(unit);
  return 1;
}

int CFUnitChange::GetSpeedUnit() { return g_SpeedUnit.load(); }
