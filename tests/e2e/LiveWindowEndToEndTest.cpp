// One live video window of the real module, in a host process of its own: the demo host loads
// NuvVideoView.so through the host harness, makes the window by class name from its resource
// file, opens it on a simulated device and reports what the window shows in each state.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/HostRun.h"

namespace fs = std::filesystem;

namespace {

using e2e::BinDir;
using e2e::FileBytes;
using e2e::LineStarting;
using e2e::RunCommand;

// The line of the output that starts with `start`, "" when none does.

TEST(LiveWindowEndToEnd, ConnectsThenPlaysWithTitleAndStatisticsLine) {
  std::string pattern = (fs::temp_directory_path() / "nuv-lw-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  int status = -1;
  std::string output = RunCommand(
      dir, "'" + (BinDir() / "vvhost").string() + "' livewindow '" + (dir / "lw").string() + "'",
      &status);
  EXPECT_EQ(status, 0) << output;

  std::string connecting = LineStarting(output, "connecting:");
  EXPECT_NE(connecting.find("title=1 Front door "), std::string::npos) << output;
  EXPECT_NE(connecting.find("connect=visible connectText=connecting "), std::string::npos);
  EXPECT_NE(connecting.find("picture=collapsed toolbar=collapsed statistics=--"),
            std::string::npos);

  std::string playing = LineStarting(output, "playing:");
  EXPECT_NE(playing.find("title=1 Front door "), std::string::npos) << output;
  EXPECT_NE(playing.find("connect=collapsed "), std::string::npos);
  EXPECT_NE(playing.find("picture=visible toolbar=visible "), std::string::npos);
  EXPECT_NE(playing.find("statistics=   704*576     25 FPS     2.00 Mbps    "), std::string::npos);

  EXPECT_EQ(LineStarting(output, "carried:"), "carried: open=1 name=Front door")
      << "the window controls the stream window it was given";

  std::string first = FileBytes(dir / "lw-connecting.png");
  std::string second = FileBytes(dir / "lw-playing.png");
  EXPECT_EQ(first.substr(0, 4), "\x89PNG");
  EXPECT_EQ(second.substr(0, 4), "\x89PNG");
  EXPECT_NE(first, second) << "the playing window shows the picture and the bars";
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
