// The road of one playback through the real module, in a host process of its own: the demo host
// loads NuvVideoView.so through the host harness, makes the playback controller by class name,
// shows the playback wall in a theme window, plays a simulated recorder's day and reports what
// its observer heard and what the pictures show.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/HostRun.h"

namespace fs = std::filesystem;

namespace {

using e2e::BinDir;
using e2e::FileBytes;
using e2e::Lines;
using e2e::RunCommand;

size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  return lines.size();
}

TEST(PlaybackEndToEnd, PlaysAcrossTheGapWithEveryPictureAtOneTime) {
  std::string pattern = (fs::temp_directory_path() / "nuv-pb-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  int status = -1;
  const std::string output = RunCommand(
      dir, "'" + (BinDir() / "vvhost").string() + "' playback '" + (dir / "pb").string() + "'",
      &status);
  EXPECT_EQ(status, 0) << output;
  const std::vector<std::string> lines = Lines(output);

  // Opening, then playing from the start time; the jump over the gap follows 09:00:00.
  const size_t opening = IndexOf(lines, "observer: OnPlayStateChange(1,2)");
  const size_t playing = IndexOf(lines, "observer: OnPlayStateChange(2,3)");
  const size_t before = IndexOf(lines, "observer: OnPlayTimeChange(2024-03-05 09:00:00)");
  const size_t jumped = IndexOf(lines, "observer: OnPlayTimeChange(2024-03-05 10:00:00)");
  ASSERT_LT(jumped, lines.size()) << output;
  EXPECT_LT(opening, playing);
  EXPECT_LT(playing, before);
  EXPECT_EQ(jumped, before + 1) << "no time of the gap is reported";

  EXPECT_EQ(
      IndexOf(lines,
              "pictures forward: CH1 2024-03-05 08:59:55 | CH2 2024-03-05 08:59:55 "
              "| CH3 2024-03-05 08:59:55 | CH4 2024-03-05 08:59:55 no recording") < lines.size(),
      true)
      << output;
  EXPECT_LT(IndexOf(lines,
                    "pictures gap: CH1 2024-03-05 10:00:02 | CH2 2024-03-05 10:00:02 | "
                    "CH3 2024-03-05 10:00:02 | CH4 2024-03-05 10:00:02"),
            lines.size())
      << output;
  EXPECT_LT(IndexOf(lines, "observer: OnPlayStateChange(3,7)"), lines.size()) << "the end";

  std::string previous;
  for (const char* stage : {"forward", "gap", "fast", "reverse", "end"}) {
    const std::string png = FileBytes(dir / (std::string("pb-") + stage + ".png"));
    EXPECT_EQ(png.substr(0, 4), "\x89PNG") << stage;
    EXPECT_NE(png, previous) << stage;
    previous = png;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
