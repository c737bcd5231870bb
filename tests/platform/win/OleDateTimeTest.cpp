// COleDateTime: the day count and its fields, SYSTEMTIME both ways, invalid fields, the record
// form (12 bytes on 4-byte boundaries).
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/win/OleDateTime.h"

namespace {

struct Fields {
  int year, month, day, hour, minute, second;
};

Fields FieldsOf(const COleDateTime& t) {
  return {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond()};
}

// Every second of a day: the fields read back exactly (a floor would turn 10:00:00 into
// 09:59:59), and SYSTEMTIME carries them there and back.
void CheckWholeDay(int year, int month, int day) {
  for (int s = 0; s < 86400; ++s) {
    // For s = 45296 this gives hour 12, leaves 2096 seconds, hence minute 34, and second 56.
    const int h = s / 3600, m = s % 3600 / 60, sec = s % 60;
    const COleDateTime t(year, month, day, h, m, sec);
    // A failed ASSERT leaves only this helper, so a later day is still checked by the caller.
    ASSERT_EQ(t.GetStatus(), COleDateTime::valid) << s;
    const Fields f = FieldsOf(t);
    ASSERT_TRUE(f.year == year && f.month == month && f.day == day && f.hour == h &&
                f.minute == m && f.second == sec)
        << "second " << s << " read back as " << f.hour << ":" << f.minute << ":" << f.second;
    SYSTEMTIME st{};
    ASSERT_TRUE(t.GetAsSystemTime(st));
    ASSERT_EQ(st.wMilliseconds, 0);
    st.wMilliseconds = 999;  // dropped on the way back
    ASSERT_TRUE(COleDateTime(st) == t) << s;
  }
}

TEST(OleDateTime, EverySecondOfADayRoundTrips) {
  CheckWholeDay(2024, 3, 5);
  CheckWholeDay(2000, 1, 1);
}

TEST(OleDateTime, CountsDaysFrom1899December30) {
  EXPECT_EQ(COleDateTime().m_dt, 0.0);
  EXPECT_EQ(COleDateTime().GetStatus(), COleDateTime::valid);
  const Fields zero = FieldsOf(COleDateTime());
  // Packs the date into one number: 1899 * 10000 + 12 * 100 + 30.
  EXPECT_EQ(zero.year * 10000 + zero.month * 100 + zero.day, 18991230);
  // January 1 is two days after day 0, and noon adds half a day.
  EXPECT_EQ(COleDateTime(1900, 1, 1, 12, 0, 0).m_dt, 2.5);
  EXPECT_EQ(COleDateTime(2000, 1, 1, 0, 0, 0).m_dt, 36526.0);
  // Before day 0 the integer part counts back and the fraction still runs forward.
  EXPECT_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).m_dt, -1.25);
  const Fields back = FieldsOf(COleDateTime(-1.25));
  // Day 29 and hour 6 pack into 2906.
  EXPECT_EQ(back.day * 100 + back.hour, 2906);
  // As raw numbers these are -1.25 and -1.75, so comparing m_dt directly would put the evening
  // before the morning.
  EXPECT_TRUE(COleDateTime(1899, 12, 29, 6, 0, 0) < COleDateTime(1899, 12, 29, 18, 0, 0));
  EXPECT_TRUE(COleDateTime(2024, 3, 5, 8, 0, 0) < COleDateTime(2024, 3, 5, 8, 0, 1));
  EXPECT_TRUE(COleDateTime(2024, 3, 5, 8, 0, 0) != COleDateTime(2024, 3, 6, 8, 0, 0));
}

TEST(OleDateTime, FieldsOutOfRangeGiveTheInvalidStatus) {
  struct Case {
    Fields in;
    bool valid;
  };
  // Covers both sides of the limits. Years run from 100 to 9999, and a century is a leap year only
  // when 400 divides it, so February 29 exists in 2000 but not in 1900. Hour 24 and second 60 are
  // refused, not carried over.
  const Case cases[] = {
      {{2024, 2, 29, 0, 0, 0}, true},     {{2023, 2, 29, 0, 0, 0}, false},
      {{1900, 2, 29, 0, 0, 0}, false},    {{2000, 2, 29, 0, 0, 0}, true},
      {{2024, 0, 1, 0, 0, 0}, false},     {{2024, 13, 1, 0, 0, 0}, false},
      {{2024, 4, 31, 0, 0, 0}, false},    {{2024, 1, 0, 0, 0, 0}, false},
      {{2024, 1, 1, 24, 0, 0}, false},    {{2024, 1, 1, 0, 60, 0}, false},
      {{2024, 1, 1, 0, 0, 60}, false},    {{2024, 1, 1, -1, 0, 0}, false},
      {{99, 1, 1, 0, 0, 0}, false},       {{10000, 1, 1, 0, 0, 0}, false},
      {{9999, 12, 31, 23, 59, 59}, true}, {{100, 1, 1, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    const COleDateTime t(c.in.year, c.in.month, c.in.day, c.in.hour, c.in.minute, c.in.second);
    SCOPED_TRACE(testing::Message() << c.in.year << "-" << c.in.month << "-" << c.in.day << " "
                                    << c.in.hour << ":" << c.in.minute << ":" << c.in.second);
    EXPECT_EQ(t.GetStatus() == COleDateTime::valid, c.valid);
    if (c.valid) continue;
    // An invalid time reads as -1 in its fields.
    EXPECT_EQ(t.GetYear(), -1);
    EXPECT_EQ(t.GetSecond(), -1);
    // Filled with ones beforehand, so a write to the year by the failed call would show.
    SYSTEMTIME st{1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 1);  // untouched
  }
  // The third member of SYSTEMTIME is the day of the week, so this is February 30, not hour 30.
  SYSTEMTIME bad{2024, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_EQ(COleDateTime(bad).GetStatus(), COleDateTime::invalid);
  COleDateTime t;
  // SetDateTime returns the status: 0 for valid, 1 for invalid. A failed call also makes an object
  // that was valid invalid.
  EXPECT_EQ(t.SetDateTime(2024, 3, 5, 8, 0, 0), 0);
  EXPECT_EQ(t.SetDateTime(2024, 3, 5, 8, 0, 61), 1);
  EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, IsTwelveBytesOnFourByteBoundaries) {
  // At its natural alignment of eight, a double would pad the object to 16 bytes.
  EXPECT_EQ(sizeof(COleDateTime), 12u);
  EXPECT_EQ(alignof(COleDateTime), 4u);
  struct Record {
    int before;
    COleDateTime time;
  };
  // The member follows the int directly. With eight-byte alignment it would start at 8.
  EXPECT_EQ(offsetof(Record, time), 4u);
  SYSTEMTIME st{};
  ASSERT_TRUE(COleDateTime(2024, 3, 5, 8, 15, 30).GetAsSystemTime(st));
  // Days of the week count from Sunday as 0.
  EXPECT_EQ(st.wDayOfWeek, 2);  // a Tuesday
}

}  // namespace
