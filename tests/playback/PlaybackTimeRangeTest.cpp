// The time-range model: resolving wanted play times into the recorded spans, the normalised
// spans, the dates, the trace; seconds of the day both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/shareddata/TestHooks.h"
#include "playback/PlaybackTimeRange.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace {

using playbacktest::At;
using playbacktest::TextOf;

// Seconds since midnight: "08:30:00" gives 8 * 3600 + 30 * 60 = 30600.
int Sec(const char* hms) {
  int h = 0, m = 0, s = 0;
  std::sscanf(hms, "%d:%d:%d", &h, &m, &s);
  return h * 3600 + m * 60 + s;
}

struct Span {
  const char* start;
  const char* end;
};

// A wanted or fallback time: "HH:MM:SS" on 2024-03-05, or a whole "YYYY-MM-DD HH:MM:SS".
COleDateTime When(const char* text) {
  // "HH:MM:SS" has exactly 8 characters, so anything longer is taken to carry its own date.
  return std::string(text).size() > 8 ? At(text) : At((std::string("2024-03-05 ") + text).c_str());
}

// One row of the table: the spans to load, the arguments of FindPlayTime, and the time and return
// value expected. Direction is 1 for forward, -1 for backward and 0 for neither.
struct Case {
  const char* name;
  std::vector<Span> spans;  // "HH:MM:SS", or whole date-times in the date form
  bool dateForm;
  const char* fallback;
  const char* wanted;
  int useFallback;
  int direction;
  const char* out;  // with its date when the case checks the date
  int result;
};

void Load(CPlaybackTimeRange& range, const Case& c) {
  // SetTimeRange only widens the earliest and latest bounds, so old ones have to be dropped first.
  range.Reset();
  // The form decides the date of the answers: the seconds form answers on 2000-01-01, the date
  // form on the day of the first span's start.
  if (c.dateForm) {
    std::vector<PlaybackDateTimeSpan> list;
    for (const Span& s : c.spans) list.push_back({When(s.start), When(s.end)});
    range.SetDateTimeRange(list);
  } else {
    std::vector<PlaybackTimeSpan> list;
    for (const Span& s : c.spans) list.push_back({Sec(s.start), Sec(s.end)});
    range.SetTimeRange(list);
  }
}

TEST(PlaybackTimeRange, FindsThePlayTimeInTheRecordedSpans) {
  // One gap, from 09:00:00 to 10:00:00. Wanting 09:30:00 gives 10:00:00 forward and 09:00:00
  // backward, both with result 1; without a direction it gives 10:00:00 with result 0. Past
  // 11:00:00 forward there is nothing left, so the result is 0 and the time is the last span's
  // start.
  const std::vector<Span> two = {{"08:00:00", "09:00:00"}, {"10:00:00", "11:00:00"}};
  // Three spans are needed for a start that is neither first nor last. Backward from 10:00:00 the
  // answer is 09:00:00 here, while with two spans, where 10:00:00 starts the last one, it stays
  // 10:00:00.
  const std::vector<Span> three = {
      {"08:00:00", "09:00:00"}, {"10:00:00", "11:00:00"}, {"12:00:00", "13:00:00"}};
  // The same hours with their dates, for the rows about the day of the answer and about wanted
  // times before or after that day.
  const std::vector<Span> twoDated = {{"2024-03-05 08:00:00", "2024-03-05 09:00:00"},
                                      {"2024-03-05 10:00:00", "2024-03-05 11:00:00"}};
  const std::vector<Case> cases = {
      {"no spans: unchanged", {}, false, "00:00:00", "12:34:56", 0, 1, "12:34:56", 1},
      {"gap forward: next start", two, false, "00:00:00", "09:30:00", 0, 1, "10:00:00", 1},
      {"past the end: the end", two, false, "00:00:00", "11:30:00", 0, 1, "10:00:00", 0},
      {"past the end with fallback", two, false, "10:59:59", "11:30:00", 1, 1, "10:59:59", 1},
      {"gap backward: previous end", two, false, "00:00:00", "09:30:00", 0, -1, "09:00:00", 1},
      {"before the first backward", two, false, "00:00:00", "07:00:00", 0, -1, "08:00:00", 0},
      {"the last span's start backward", two, false, "00:00:00", "10:00:00", 0, -1, "10:00:00", 1},
      {"a middle start backward: the span before", three, false, "00:00:00", "10:00:00", 0, -1,
       "09:00:00", 1},
      {"no direction in a gap", two, false, "00:00:00", "09:30:00", 0, 0, "10:00:00", 0},
      {"one span: its bounds",
       {{"08:00:00", "09:00:00"}},
       false,
       "00:00:00",
       "07:00:00",
       0,
       1,
       "08:00:00",
       1},
      {"one span past it",
       {{"08:00:00", "09:00:00"}},
       false,
       "00:00:00",
       "09:00:01",
       0,
       1,
       "08:00:00",
       0},
      {"first start forward", two, false, "00:00:00", "08:00:00", 0, 1, "08:00:00", 1},
      {"first end forward", two, false, "00:00:00", "09:00:00", 0, 1, "09:00:00", 1},
      {"first end backward", two, false, "00:00:00", "09:00:00", 0, -1, "09:00:00", 1},
      {"first start backward", two, false, "00:00:00", "08:00:00", 0, -1, "08:00:00", 1},
      {"last end forward", two, false, "00:00:00", "11:00:00", 0, 1, "11:00:00", 1},
      {"seconds form keeps 2000-01-01", two, false, "00:00:00", "09:30:00", 0, 1,
       "2000-01-01 10:00:00", 1},
      {"date form takes the first start's date", twoDated, true, "00:00:00", "09:30:00", 0, 1,
       "2024-03-05 10:00:00", 1},
      // Normalised spans.
      {"unsorted",
       {{"10:00:00", "11:00:00"}, {"08:00:00", "09:00:00"}},
       false,
       "00:00:00",
       "09:30:00",
       0,
       1,
       "10:00:00",
       1},
      {"unsorted backward",
       {{"10:00:00", "11:00:00"}, {"08:00:00", "09:00:00"}},
       false,
       "00:00:00",
       "09:30:00",
       0,
       -1,
       "09:00:00",
       1},
      {"overlapping",
       {{"08:00:00", "09:30:00"}, {"09:00:00", "10:00:00"}, {"12:00:00", "13:00:00"}},
       false,
       "00:00:00",
       "09:45:00",
       0,
       1,
       "09:45:00",
       1},
      {"nested",
       {{"08:00:00", "12:00:00"}, {"09:00:00", "10:00:00"}, {"13:00:00", "14:00:00"}},
       false,
       "00:00:00",
       "11:00:00",
       0,
       1,
       "11:00:00",
       1},
      {"an end before its start is dropped",
       {{"10:00:00", "09:00:00"}, {"08:00:00", "08:30:00"}, {"12:00:00", "13:00:00"}},
       false,
       "00:00:00",
       "09:30:00",
       0,
       1,
       "12:00:00",
       1},
      // Days.
      {"past midnight forward ends", twoDated, true, "00:00:00", "2024-03-06 00:00:05", 0, 1,
       "10:00:00", 0},
      {"before midnight backward ends", twoDated, true, "00:00:00", "2024-03-04 23:59:58", 0, -1,
       "08:00:00", 0},
      {"a later day backward: the last end", twoDated, true, "00:00:00", "2024-03-06 00:00:05", 0,
       -1, "11:00:00", 1},
      {"a whole day to the next midnight",
       {{"2024-03-05 00:00:00", "2024-03-06 00:00:00"},
        {"2024-03-05 23:00:00", "2024-03-05 23:30:00"}},
       true,
       "00:00:00",
       "15:00:00",
       0,
       1,
       "15:00:00",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new range for each row keeps the bounds of one row out of the next.
    CPlaybackTimeRange range;
    Load(range, c);
    COleDateTime out;
    const int r =
        range.FindPlayTime(When(c.fallback), When(c.wanted), c.useFallback, c.direction, &out);
    // The date is compared only where the row spells it out; a row with a bare time says nothing
    // about the day.
    const bool withDate = std::string(c.out).size() > 8;
    EXPECT_EQ(TextOf(out, withDate), c.out);
    EXPECT_EQ(r, c.result);
  }
}

// The bounds gather over several SetTimeRange calls: 06:00-07:00 followed by 08:00-09:00 leaves
// 06:00 as the earliest start and 09:00 as the latest end, until Reset.
TEST(PlaybackTimeRange, BoundsWidenWithoutAReset) {
  CPlaybackTimeRange range;
  range.SetTimeRange({{Sec("06:00:00"), Sec("07:00:00")}});
  range.SetTimeRange({{Sec("08:00:00"), Sec("09:00:00")}});
  EXPECT_EQ(range.GetEarliestStart(), Sec("06:00:00"));
  EXPECT_EQ(range.GetLatestEnd(), Sec("09:00:00"));
  // One span: the clamp uses the widened bounds.
  COleDateTime out;
  // 06:30:00 is outside the span set last, but inside the widened bounds of 06:00:00 to 09:00:00,
  // so it comes back unchanged with result 1.
  EXPECT_EQ(range.FindPlayTime(COleDateTime(), When("06:30:00"), 0, 1, &out), 1);
  EXPECT_EQ(TextOf(out), "06:30:00");
  range.Reset();
  range.SetTimeRange({{Sec("08:00:00"), Sec("09:00:00")}});
  EXPECT_EQ(range.GetEarliestStart(), Sec("08:00:00"));
}

TEST(PlaybackTimeRange, SpansAreClampedToTheDaySortedAndMerged) {
  CPlaybackTimeRange range;
  // Five spans become three. -100 is raised to 0 and 90000 lowered to 86399, the last second of
  // the day; 7000-7100 and 7050-7200 overlap and join as 7000-7200; 100-90 ends before it starts
  // and is dropped.
  range.SetTimeRange({{80000, 90000}, {-100, 50}, {7000, 7100}, {7050, 7200}, {100, 90}});
  ASSERT_EQ(range.GetSpans().size(), 3u);
  EXPECT_EQ(range.GetSpans()[0].start, 0);
  EXPECT_EQ(range.GetSpans()[0].end, 50);
  EXPECT_EQ(range.GetSpans()[1].start, 7000);
  EXPECT_EQ(range.GetSpans()[1].end, 7200);
  EXPECT_EQ(range.GetSpans()[2].end, 86399);
  // Sorted, disjoint spans stay as they came, adjacent ones too.
  range.Reset();
  // 20 and 21 are neighbouring seconds, but the spans share none, so they are not joined.
  range.SetTimeRange({{10, 20}, {21, 30}});
  EXPECT_EQ(range.GetSpans().size(), 2u);
}

TEST(PlaybackTimeRange, TracesTheSpansOnce) {
  nuvdata::test::ClearTrace();
  CPlaybackTimeRange range;
  range.SetTimeRange({{Sec("08:00:00"), Sec("09:00:00")}, {Sec("10:00:00"), Sec("11:00:00")}});
  const std::vector<std::string> calls = nuvdata::test::TraceCalls();
  // The header, one line for each span and the footer arrive as a single trace call. The check is
  // fatal because calls[0] is read next.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0],
            "\nWQ_Playback: Video SetTimeRange "
            "********************************************************* "
            "\nWQ_Playback: 08:00:00 - 09:00:00  ( 28800 - 32400 )"
            "\nWQ_Playback: 10:00:00 - 11:00:00  ( 36000 - 39600 )"
            "\nWQ_Playback: Video SetTimeRange ***************************** End "
            "**************************** ");
}

// COleDateTime keeps a time as a fraction of a day in a double, and most seconds have no exact
// value there. Cutting instead of rounding would lose a second at some of them, so all 86400 are
// tried.
TEST(PlaybackTimeRange, EverySecondOfADayRoundTrips) {
  for (const char* day : {"2024-03-05 00:00:00", "2000-01-01 00:00:00"}) {
    SCOPED_TRACE(day);
    CPlaybackTimeRange range;
    // A span of no length is enough here: it only supplies the date that TimeFromSeconds builds
    // on.
    range.SetDateTimeRange({{At(day), At(day)}});
    const COleDateTime date = At(day);
    for (int s = 0; s < 86400; ++s) {
      const COleDateTime t = range.TimeFromSeconds(s);
      ASSERT_EQ(CPlaybackTimeRange::SecondsOfDay(t), s);
      // Catches a late second that is rounded over into the next day.
      ASSERT_EQ(t.GetDay(), date.GetDay()) << s;
      // The same second has to survive the way through SYSTEMTIME and back as well.
      SYSTEMTIME st{};
      ASSERT_TRUE(t.GetAsSystemTime(st));
      ASSERT_EQ(CPlaybackTimeRange::SecondsOfDay(COleDateTime(st)), s);
    }
  }
}

// Random spans in any order, overlapping or not: a result of 1 is recorded time (or the
// fallback), never behind the wanted time in the playing direction.
TEST(PlaybackTimeRange, ResolvedTimesLieInSpansAndAheadOfTheWantedOne) {
  // The fixed seed repeats the same rounds on every run with the same library, and the trace below
  // names the round that failed.
  std::mt19937 random(20240305);
  std::uniform_int_distribution<int> second(0, 86399);
  std::uniform_int_distribution<int> count(1, 12);
  // Length 0 is allowed, so spans of a single second occur too.
  std::uniform_int_distribution<int> length(0, 7200);
  for (int round = 0; round < 2000; ++round) {
    std::vector<PlaybackTimeSpan> spans;
    const int n = count(random);
    for (int i = 0; i < n; ++i) {
      const int start = second(random);
      // Cut at 86399, so no span runs past midnight.
      spans.push_back({start, std::min(86399, start + length(random))});
    }
    // Looks at the spans as generated, not at the sorted and merged ones in the range, so it
    // judges the answer independently. Both ends count as recorded.
    auto recorded = [&](int s) {
      return std::any_of(spans.begin(), spans.end(), [s](const PlaybackTimeSpan& span) {
        return span.start <= s && s <= span.end;
      });
    };
    CPlaybackTimeRange range;
    range.SetTimeRange(spans);
    const int wanted = second(random);
    const int fallback = second(random);
    for (int direction : {1, -1}) {
      for (int useFallback : {0, 1}) {
        COleDateTime out;
        const int r =
            range.FindPlayTime(range.TimeFromSeconds(fallback), range.TimeFromSeconds(wanted),
                               useFallback, direction, &out);
        // With any other result the time is no promised play time, so there is nothing to check.
        if (r != 1) continue;
        const int s = CPlaybackTimeRange::SecondsOfDay(out);
        SCOPED_TRACE(testing::Message() << "round " << round << " wanted " << wanted
                                        << " direction " << direction << " out " << s);
        // The fallback is handed back as it is, even when no span covers it.
        if (useFallback && s == fallback && !recorded(s)) continue;
        ASSERT_TRUE(recorded(s));
        // With a fallback the answer may lie behind the wanted time: wanting 50000 forward with
        // nothing recorded after it can give a fallback of 30000. The order is therefore checked
        // only without one.
        if (useFallback == 0 && direction == 1) {
          ASSERT_GE(s, wanted);
        }
        if (useFallback == 0 && direction == -1) {
          ASSERT_LE(s, wanted);
        }
      }
    }
  }
}

}  // namespace
