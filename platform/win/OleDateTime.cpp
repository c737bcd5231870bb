/*
 * Converts between calendar fields and the OLE date, a double whose integer part counts days from
 * 1899-12-30 and whose fraction is the time of day. SetDateTime checks the fields and builds the
 * double; the getters go through Split, which rounds the value to whole seconds and takes it apart
 * again. Both directions use day counts from 1970-01-01 in between. In a negative value the
 * fraction still adds time, so splitting and ordering first bring values onto one line of time.
 */
#include "platform/win/OleDateTime.h"

#include <cmath>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Beyond the year 9999 either way: no value of a valid date is larger.
constexpr double kMaxDays = 3.0e6;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t year, int month, int day) {
  // Starting the year in March puts the leap day last, so one formula gives the day of the year.
  // 1970-01-01 becomes month 10 of 1969: era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 +
  // 135080 - 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yoe = year - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int* year, int* month, int* day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  // The leap days so far are taken out before dividing by 365, or late days would spill into the
  // next year. For doe 135080: (135080 - 92 + 3 - 0) / 365 = 369.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  *month = m;
  *day = d;
}

// 1899-12-30, day 0 of the OLE count.
constexpr int64_t kOleEpochDays = DaysFromCivil(1899, 12, 30);

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool FieldsValid(int year, int month, int day, int hour, int minute, int second) {
  if (year < 100 || year > 9999 || month < 1 || month > 12) return false;
  // The month is checked before this, because DaysInMonth uses it as an index.
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division rounds towards zero: -64800 / 86400 gives 0, corrected here to -1, which leaves a
  // time of day of 21600 s instead of a negative one.
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

COleDateTime::COleDateTime() : m_dt(0.0), m_status(valid) {}

// Any double is accepted as valid here; Split turns away those out of range.
COleDateTime::COleDateTime(DATE value) : m_dt(value), m_status(valid) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
    : m_dt(0.0), m_status(valid) {
  SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time) : m_dt(0.0), m_status(valid) {
  SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (!FieldsValid(year, month, day, hour, minute, second)) {
    m_dt = 0.0;
    m_status = invalid;
    return 1;
  }
  // For 1970-01-01 this is 0 - (-25569) = 25569.
  const int64_t days = DaysFromCivil(year, month, day) - kOleEpochDays;
  // 06:00 is 21600 / 86400 = 0.25, so 1899-12-29 06:00, day -1, is held as -1.25.
  const double fraction = static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
  // Before day 0 the fraction still runs forwards from the day's start.
  m_dt = days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
  m_status = valid;
  return 0;
}

int COleDateTime::SetDate(int year, int month, int day) {
  return SetDateTime(year, month, day, 0, 0, 0);
}

int64_t COleDateTime::LinearSeconds() const {
  const double whole = std::trunc(m_dt);
  // The difference is negative for values before day 0, but the time counts forwards: -1.25 gives
  // -86400 + 21600 = -64800.
  const double fraction = std::fabs(m_dt - whole);
  // Rounded, not floored: 10:00:00 is held as a double just below it.
  return static_cast<int64_t>(whole) * kSecondsPerDay +
         static_cast<int64_t>(std::llround(fraction * kSecondsPerDay));
}

bool COleDateTime::Split(int* year, int* month, int* day, int* hour, int* minute,
                         int* second) const {
  // Tested before LinearSeconds, since converting a NaN or a huge double to int64_t is undefined.
  // On false the outputs are left unset.
  if (m_status != valid || !std::isfinite(m_dt) || std::fabs(m_dt) > kMaxDays) return false;
  const int64_t linear = LinearSeconds();
  // Splitting the rounded total carries properly: 23:59:59.7 rounds to 86400 s and becomes
  // 00:00:00 of the next day.
  const int64_t days = FloorDiv(linear, kSecondsPerDay);
  const int64_t ofDay = linear - days * kSecondsPerDay;
  CivilFromDays(days + kOleEpochDays, year, month, day);
  *hour = static_cast<int>(ofDay / 3600);
  *minute = static_cast<int>(ofDay % 3600 / 60);
  *second = static_cast<int>(ofDay % 60);
  return true;
}

int COleDateTime::GetYear() const {
  int y, mo, d, h, mi, s;
  return Split(&y, &mo, &d, &h, &mi, &s) ? y : -1;
}

int COleDateTime::GetMonth() const {
  int y, mo, d, h, mi, s;
  return Split(&y, &mo, &d, &h, &mi, &s) ? mo : -1;
}

int COleDateTime::GetDay() const {
  int y, mo, d, h, mi, s;
  return Split(&y, &mo, &d, &h, &mi, &s) ? d : -1;
}

int COleDateTime::GetHour() const {
  int y, mo, d, h, mi, s;
  return Split(&y, &mo, &d, &h, &mi, &s) ? h : -1;
}

int COleDateTime::GetMinute() const {
  int y, mo, d, h, mi, s;
  return Split(&y, &mo, &d, &h, &mi, &s) ? mi : -1;
}

int COleDateTime::GetSecond() const {
  int y, mo, d, h, mi, s;
  return Split(&y, &mo, &d, &h, &mi, &s) ? s : -1;
}

int COleDateTime::GetDayOfWeek() const {
  int y, mo, d, h, mi, s;
  if (!Split(&y, &mo, &d, &h, &mi, &s)) return -1;
  // 1970-01-01 was a Thursday.
  const int64_t days = DaysFromCivil(y, mo, d);
  // Adding 7 keeps the remainder positive for days before 1970. Day 0 gives 4, then 5: Sunday is 1
  // here.
  return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const {
  int y, mo, d, h, mi, s;
  if (!Split(&y, &mo, &d, &h, &mi, &s)) return false;
  time.wYear = static_cast<WORD>(y);
  time.wMonth = static_cast<WORD>(mo);
  time.wDay = static_cast<WORD>(d);
  // The same sum without the final 1, since SYSTEMTIME counts Sunday as 0.
  time.wDayOfWeek = static_cast<WORD>(((DaysFromCivil(y, mo, d) % 7) + 7 + 4) % 7);
  time.wHour = static_cast<WORD>(h);
  time.wMinute = static_cast<WORD>(mi);
  time.wSecond = static_cast<WORD>(s);
  time.wMilliseconds = 0;
  return true;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
  // The doubles are compared exactly, so two values that split into the same second can still
  // differ.
  return m_status == other.m_status && m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const {
  // Negative values count backwards in their integer part only: compare on one line of time.
  if (std::isfinite(m_dt) && std::isfinite(other.m_dt) && std::fabs(m_dt) <= kMaxDays &&
      std::fabs(other.m_dt) <= kMaxDays) {
    // -1.25 (06:00) becomes -0.75 and -1.75 (18:00) becomes -0.25, so the earlier time sorts first
    // although its raw value is larger.
    const double a = m_dt >= 0 ? m_dt : std::trunc(m_dt) + std::fabs(m_dt - std::trunc(m_dt));
    const double b = other.m_dt >= 0
                         ? other.m_dt
                         : std::trunc(other.m_dt) + std::fabs(other.m_dt - std::trunc(other.m_dt));
    return a < b;
  }
  // A NaN on either side gives false.
  return m_dt < other.m_dt;
}
