// The pop-up video dialog of the real module, in a host process of its own: the demo host makes
// it by class name, opens it on a simulated device, saves what it shows and closes the video with
// a click on "Close".
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/win/GdiTestHooks.h"
#include "tests/e2e/HostRun.h"

namespace fs = std::filesystem;

namespace {

using e2e::BinDir;
using e2e::Lines;
using e2e::RunCommand;

// Pixels of the test picture's coloured bars (not its white, black or the text).
int BarPixels(const std::vector<uint32_t>& pixels) {
  static const std::set<uint32_t> bars = {0xEBEB10, 0x10EBEB, 0x10EB10,
                                          0xEB10EB, 0xEB1010, 0x1010EB};
  int count = 0;
  for (uint32_t p : pixels) count += bars.count(p) ? 1 : 0;
  return count;
}

TEST(PopVideoEndToEnd, OpensTitledAndTopmostThenPlaysAndTheCloseButtonClosesIt) {
  std::string pattern = (fs::temp_directory_path() / "nuv-pop-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  int status = -1;
  std::string output = RunCommand(
      dir, "'" + (BinDir() / "vvhost").string() + "' popup '" + (dir / "demo").string() + "'",
      &status);
  EXPECT_EQ(status, 0) << output;
  std::vector<std::string> lines = Lines(output);
  auto has = [&](const std::string& line) {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  };
  EXPECT_TRUE(has("window: 100,80 640x400 topmost")) << output;
  EXPECT_TRUE(has("window text: '  Rear door (R)'")) << output;
  EXPECT_TRUE(has("playing: IsSameVideo=1 IsVisible=1")) << output;
  EXPECT_TRUE(has("after Close: IsVisible=0 IsSameVideo=0")) << output;

  int width = 0, height = 0;
  std::vector<uint32_t> connecting, playing;
  ASSERT_TRUE(winplat::test::ReadPng((dir / "demo-popup-connecting.png").c_str(), &width, &height,
                                     &connecting));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 400);
  ASSERT_TRUE(winplat::test::ReadPng((dir / "demo-popup.png").c_str(), &width, &height, &playing));
  EXPECT_EQ(BarPixels(connecting), 0) << "nothing plays while connecting";
  EXPECT_GT(BarPixels(playing), 640 * 400 / 2) << "the picture fills most of the dialog";
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
