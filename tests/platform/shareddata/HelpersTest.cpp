#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/shareddata/FChangeType.h"
#include "platform/shareddata/FScreenData.h"
#include "platform/shareddata/FString.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/shareddata/FTestTime.h"
#include "platform/shareddata/FUnitChange.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/platform/shareddata/TempFolder.h"

namespace {

using shareddata_test::TempFolder;
using shareddata_test::WriteFile;

TEST(SystemApiTrace, FormatsOneCapturedLinePerCall) {
  nuvdata::test::ClearTrace();
  CFSystemApi::Trace("\nWQ_Video: %d %s ", 3, "\xCB\xAB\xBB\xF7");
  CFSystemApi::Trace(nullptr);
  EXPECT_EQ(nuvdata::test::TraceCalls(),
            (std::vector<std::string>{"\nWQ_Video: 3 \xCB\xAB\xBB\xF7 "}));

  const std::string longText(10000, 'x');
  CFSystemApi::Trace("%s", longText.c_str());
  EXPECT_EQ(nuvdata::test::TraceCalls().back(), longText);
}

TEST(SystemApiTrace, LinesFromManyThreadsAreAllKept) {
  nuvdata::test::ClearTrace();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 250; ++i) CFSystemApi::Trace("%d:%d", t, i);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(nuvdata::test::TraceCalls().size(), 1000u);
}

TEST(SystemApiTrace, GoesToStandardErrorWhenAsked) {
  setenv("NUV_TRACE", "1", 1);
  ::testing::internal::CaptureStderr();
  CFSystemApi::Trace("\nWQ_LiveView: %s", "on");
  const std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("NUV_TRACE");
  EXPECT_EQ(err, "\nWQ_LiveView: on");
}

TEST(SystemApiFindFile, FindsRegularFilesOnly) {
  TempFolder folder;
  WriteFile(folder.File("save.dat"), "x");
  EXPECT_EQ(CFSystemApi::FindFile(folder.File("save.dat").c_str()), 1);
  EXPECT_EQ(CFSystemApi::FindFile((folder.Path().string() + "\\save.dat").c_str()), 1);
  EXPECT_EQ(CFSystemApi::FindFile(folder.Path().string().c_str()), 0);
  EXPECT_EQ(CFSystemApi::FindFile(folder.File("missing.dat").c_str()), 0);
  EXPECT_EQ(CFSystemApi::FindFile(""), 0);
  EXPECT_EQ(CFSystemApi::FindFile(nullptr), 0);
}

struct FengeCase {
  const char* text;
  char separator;
  std::vector<std::string> parts;
};

TEST(StringFenge, SplitsTrimsAndDropsEmptyParts) {
  const FengeCase cases[] = {
      {"64,16", ',', {"64", "16"}},
      {"", ',', {}},
      {" 64 , ,16,", ',', {"64", "16"}},
      // 0x81 0x7C is one character whose trail byte is '|'.
      {"\x81\x7C|b", '|', {"\x81\x7C", "b"}},
      {"no separator", ',', {"no separator"}},
  };
  for (const FengeCase& c : cases) {
    std::vector<CString> parts;
    EXPECT_EQ(CFString::Fenge(c.text, parts, c.separator), static_cast<int>(c.parts.size()));
    EXPECT_EQ(std::vector<std::string>(parts.begin(), parts.end()), c.parts) << c.text;
  }
  std::vector<CString> parts{CString("stale")};
  EXPECT_EQ(CFString::Fenge(nullptr, parts, ','), 0);
  EXPECT_TRUE(parts.empty());
}

TEST(StringFenge, ReadsIntegers) {
  std::vector<int> values;
  EXPECT_EQ(CFString::Fenge("64, -16,x,9abc,99999999999", values, ','), 5);
  EXPECT_EQ(values, (std::vector<int>{64, -16, 0, 9, 2147483647}));
}

TEST(ChangeType, RectangleTextIsLeftTopWidthHeight) {
  EXPECT_EQ(CFChangeType::FAllChangeType(CRect(1, 2, 4, 6)), "1,2,3,4");
  EXPECT_EQ(CFChangeType::FAllChangeType(CRect(10, 10, 0, 5)), "10,10,-10,-5");
  EXPECT_EQ(CFChangeType::FAllChangeType(CRect(-2147483647 - 1, 0, 2147483647, 1)),
            "-2147483648,0,4294967295,1");
}

TEST(ChangeType, DateTimeTextsAreDateAndTimeOrTimeOnly) {
  const COleDateTime t(2024, 3, 5, 8, 0, 0);
  EXPECT_EQ(CFChangeType::FAllChangeType(t), "2024-03-05 08:00:00");
  EXPECT_EQ(CFChangeType::FAllChangeTypeTime(t), "08:00:00");
  EXPECT_EQ(CFChangeType::FAllChangeTypeTime(COleDateTime(2000, 1, 1, 23, 59, 59)), "23:59:59");
  const COleDateTime bad(2024, 2, 30, 0, 0, 0);
  EXPECT_EQ(CFChangeType::FAllChangeType(bad), "");
  EXPECT_EQ(CFChangeType::FAllChangeTypeTime(bad), "");
}

TEST(ScreenData, MonitorsCountFromTheMainOne) {
  ASSERT_TRUE(winplat::test::SetMonitors({
      {{-1280, 0, 0, 1024}, {}},                 // the main monitor, left of the origin
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},  // a task bar at the bottom
  }));
  EXPECT_EQ(CFScreenData::GetScreenCount(), 2);
  EXPECT_EQ(CFScreenData::GetScreenRect(0, 0), CRect(-1280, 0, 0, 1024));
  EXPECT_EQ(CFScreenData::GetScreenRect(1, 0), CRect(0, 0, 1920, 1080));
  EXPECT_EQ(CFScreenData::GetScreenRect(1, 1), CRect(0, 0, 1920, 1040));
  EXPECT_TRUE(CFScreenData::GetScreenRect(2, 0).IsRectNull());
  EXPECT_TRUE(CFScreenData::GetScreenRect(-1, 0).IsRectNull());
  winplat::test::ResetMonitors();
  EXPECT_EQ(CFScreenData::GetScreenCount(), 1);
}

struct UnitCase {
  const char* label;
  double value;
  int decimals;
  int from;
  int to;
  const char* expected;
};

TEST(UnitChange, ConvertsIntoTheTargetUnit) {
  const UnitCase temps[] = {
      {"C to C", 25, 2, 0, 0, "25.00°C"},        {"C to F", 25, 2, 0, 1, "77.00°F"},
      {"F to C", 212, 1, 1, 0, "100.0°C"},       {"display unit", -40, 0, 1, -1, "-40°C"},
      {"decimals clamp", 1.5, -3, 0, 0, "2°C"},  {"bad unit", 1, 2, 2, 0, "INVALID"},
      {"not a number", NAN, 2, 0, 0, "INVALID"},
  };
  for (const UnitCase& c : temps) {
    EXPECT_EQ(CFUnitChange::ChangeDataTemp(c.value, c.decimals, c.from, c.to), c.expected)
        << c.label;
  }
  const UnitCase speeds[] = {
      {"km/h to mph", 100, 2, 0, 1, "62.14 mph"},  {"mph to km/h", 60, 0, 1, 0, "97 km/h"},
      {"display unit", 50, 1, 0, -1, "50.0 km/h"}, {"bad target", 1, 2, 0, 5, "INVALID"},
      {"infinite", INFINITY, 2, 0, 0, "INVALID"},
  };
  for (const UnitCase& c : speeds) {
    EXPECT_EQ(CFUnitChange::ChangeDataSpeed(c.value, c.decimals, c.from, c.to), c.expected)
        << c.label;
  }
}

TEST(UnitChange, DisplayUnitIsWhatMinusOneStandsFor) {
  ASSERT_EQ(CFUnitChange::SetSpeedUnit(1), 1);
  EXPECT_EQ(CFUnitChange::ChangeDataSpeed(100, 2, 0, -1), "62.14 mph");
  EXPECT_EQ(CFUnitChange::SetSpeedUnit(2), 0);
  EXPECT_EQ(CFUnitChange::GetSpeedUnit(), 1);
  CFUnitChange::SetSpeedUnit(0);
  ASSERT_EQ(CFUnitChange::SetTempUnit(1), 1);
  EXPECT_EQ(CFUnitChange::ChangeDataTemp(100, 0, 0, -1), "212°F");
  CFUnitChange::SetTempUnit(0);
}

TEST(TestTime, TracesTimeSinceTheLastMarkAndSinceTheStart) {
  winplat::Clock::UseManual(true);
  nuvdata::test::ClearTrace();
  CFTestTime timing;
  winplat::Clock::Advance(12);
  timing.TraceTime("---- Create ---- 1");
  winplat::Clock::Advance(5);
  timing.TraceTime("---- Create ---- 2");
  winplat::Clock::Advance(3);
  timing.TraceAllTime("---- Create ---- 4");
  CFTestTime copy;
  copy = timing;
  copy.TraceAllTime(nullptr);
  winplat::Clock::UseManual(false);
  EXPECT_EQ(nuvdata::test::TraceCalls(),
            (std::vector<std::string>{
                "\nCFTestTime: ---- Create ---- 1  12 ms", "\nCFTestTime: ---- Create ---- 2  5 ms",
                "\nCFTestTime: ---- Create ---- 4  total 20 ms", "\nCFTestTime:   total 20 ms"}));
}

}  // namespace
