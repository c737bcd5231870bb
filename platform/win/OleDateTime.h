// SYSTEMTIME, a calendar time as Windows keeps it, and COleDateTime, MFC's date and time as a
// count of days.
//
//   COleDateTime t(2024, 3, 5, 8, 15, 30);       // valid; 2024-02-30 would be invalid
//   int hour = t.GetHour();                       // 8; -1 when the value is not valid
//   SYSTEMTIME st;
//   t.GetAsSystemTime(st);                        // wMilliseconds 0
//   COleDateTime back(st);                        // milliseconds are dropped
//   COleDateTime none;                            // 0.0: 1899-12-30 00:00:00, valid
//
// The value is a double of days since 1899-12-30 00:00:00, the fraction being the time of day;
// before that date the integer part counts backwards while the fraction still runs forwards
// (-1.25 is 1899-12-29 06:00:00). Components are read rounded to the nearest second. The object
// is the double and a 32-bit status packed on 4 bytes, 12 bytes in all, as the records that
// carry it expect. Not locked: a value type.
#pragma once

#include <cstdint>

#include "platform/win/WinTypes.h"

#ifndef NUV_WIN_SYSTEMTIME_DEFINED
#define NUV_WIN_SYSTEMTIME_DEFINED
struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;  // 0 Sunday .. 6 Saturday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;
#endif

typedef double DATE;

#pragma pack(push, 4)
class WINPLAT_API COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  // 0.0, valid.
  COleDateTime();
  // A value as it stands, valid.
  explicit COleDateTime(DATE value);
  // Fields out of range (year 100..9999, month 1..12, day within the month, hour 0..23, minute
  // and second 0..59) give the invalid status and the value 0.0.
  COleDateTime(int year, int month, int day, int hour, int minute, int second);
  explicit COleDateTime(const SYSTEMTIME& time);

  // As the constructor; 0 when the value is valid, 1 when not.
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day);
  void SetStatus(DateTimeStatus status) { m_status = status; }
  DateTimeStatus GetStatus() const { return static_cast<DateTimeStatus>(m_status); }

  // Each -1 while the status is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // 1 Sunday .. 7 Saturday, as MFC counts.
  int GetDayOfWeek() const;
  // false, and `time` untouched, while the status is not valid.
  bool GetAsSystemTime(SYSTEMTIME& time) const;

  // Public, as in MFC; both members have the same access, so records holding a date-time
  // stay standard-layout.
  DATE m_dt;
  int32_t m_status;

  // By value, as MFC compares; values of another status compare as they stand.
  bool operator==(const COleDateTime& other) const;
  bool operator!=(const COleDateTime& other) const { return !(*this == other); }
  bool operator<(const COleDateTime& other) const;
  bool operator>(const COleDateTime& other) const { return other < *this; }
  bool operator<=(const COleDateTime& other) const { return !(other < *this); }
  bool operator>=(const COleDateTime& other) const { return !(*this < other); }

 private:
  // Whole seconds since 1899-12-30 00:00:00, rounded to the nearest second.
  int64_t LinearSeconds() const;
  // The fields of the value; false while the status is not valid.
  bool Split(int* year, int* month, int* day, int* hour, int* minute, int* second) const;
};
#pragma pack(pop)

static_assert(sizeof(COleDateTime) == 12, "a date-time is a double and a status on 4 bytes");
static_assert(alignof(COleDateTime) == 4, "records carry date-times on 4-byte boundaries");
