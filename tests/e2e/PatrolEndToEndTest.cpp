// The camera patrol of the real module, in a host process of its own: the demo host makes the
// main live view, the live-view controller and the patrol runner by class name and runs a tour of
// two buses' channels through four windows of the live view for a minute.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/GdiTestHooks.h"
#include "tests/e2e/HostRun.h"

namespace fs = std::filesystem;

namespace {

using e2e::BinDir;
using e2e::Lines;
using e2e::RunCommand;

// The report's lines of sink calls: those that start with a clock time.
std::vector<std::string> CallLines(const std::vector<std::string>& lines) {
  std::vector<std::string> calls;
  for (const std::string& line : lines)
    if (line.find(" s  ") == 5) calls.push_back(line);
  return calls;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// One run of the scenario serves every test of the suite.
class PatrolEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "nuv-patrol-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    m_Dir = pattern;
    m_Output = RunCommand(
        m_Dir,
        "'" + (BinDir() / "vvhost").string() + "' patrol '" + (m_Dir / "tour").string() + "'",
        &m_Status);
    m_Lines = Lines(m_Output);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    if (!m_Dir.empty()) fs::remove_all(m_Dir, ignored);
  }
  void SetUp() override {
    ASSERT_FALSE(m_Dir.empty());
    EXPECT_EQ(m_Status, 0) << m_Output;
  }

  static inline fs::path m_Dir;
  static inline int m_Status = -1;
  static inline std::string m_Output;
  static inline std::vector<std::string> m_Lines;
};

TEST_F(PatrolEndToEnd, TurnsEveryTenSecondsFromTheFirstTickClosingBeforeOpening) {
  EXPECT_TRUE(Has(m_Lines, "layout Layout_4")) << m_Output;
  std::vector<std::string> expected;
  for (int turn = 0; turn < 6; ++turn) {
    char time[16];
    snprintf(time, sizeof time, "%5.1f s  ", turn * 10 + 0.2);
    const char* bus = turn % 2 == 0 ? "Bus 7" : "Bus 9";
    for (int w = 0; w < 4; ++w)
      expected.push_back(time + ("close window " + std::to_string(w)) + " -> CloseVideo(" +
                         std::to_string(w) + ")");
    for (int w = 0; w < 4; ++w)
      expected.push_back(time + std::string("open ") + bus + " channel " + std::to_string(w) +
                         " in window " + std::to_string(w) + " -> OpenVideo(" + std::to_string(w) +
                         ", " + bus + " CH" + std::to_string(w + 1) + ")");
  }
  EXPECT_EQ(CallLines(m_Lines), expected) << m_Output;
  EXPECT_TRUE(Has(m_Lines, "opens: 24")) << m_Output;
}

// Three seconds after a turn the live view plays that turn's bus in the four windows, and its
// picture is saved.
TEST_F(PatrolEndToEnd, EachTurnsBusPlaysInTheLiveViewAndIsSaved) {
  struct Picture {
    const char* number;
    const char* line;
  };
  const Picture pictures[] = {
      {"1",
       "picture 1 at 3.2 s: Bus 7 CH1 playing, Bus 7 CH2 playing, Bus 7 CH3 playing, "
       "Bus 7 CH4 playing"},
      {"2",
       "picture 2 at 13.2 s: Bus 9 CH1 playing, Bus 9 CH2 playing, Bus 9 CH3 playing, "
       "Bus 9 CH4 playing"},
  };
  std::vector<uint32_t> first;
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.number);
    EXPECT_TRUE(Has(m_Lines, p.line)) << m_Output;
    const std::string path = (m_Dir / ("tour-patrol-" + std::string(p.number) + ".png")).string();
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(winplat::test::ReadPng(path.c_str(), &width, &height, &pixels)) << m_Output;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 800);
    if (first.empty())
      first = pixels;
    else
      EXPECT_NE(pixels, first) << "the second turn shows other pictures";
  }
}

}  // namespace
