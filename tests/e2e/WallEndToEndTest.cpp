// A live wall of the real module, in a host process of its own: the demo host loads
// NuvVideoView.so through the host harness, has the theme library build the wall by class name
// from the host's resource file, lets the wall make 16 live windows by name, and drives it with
// injected input; a host observer hears the clicks.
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
using e2e::HasLine;
using e2e::LineStarting;
using e2e::RunCommand;

TEST(WallEndToEnd, AHostBuildsAWallByClassNameAndHearsItsClicks) {
  std::string pattern = (fs::temp_directory_path() / "nuv-wall-e2e-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  int status = -1;
  std::string output = RunCommand(
      dir, "'" + (BinDir() / "vvhost").string() + "' wall '" + (dir / "w").string() + "'", &status);
  EXPECT_EQ(status, 0) << output;
  EXPECT_TRUE(HasLine(output, "windows made: 16")) << output;
  // The double click's press on window 6 selects it; the drag's press selects window 2.
  EXPECT_TRUE(HasLine(output, "observer: OnSelectChanged(0, 6)")) << output;
  EXPECT_TRUE(HasLine(output, "observer: OnFullWindowChanged(true)")) << output;
  EXPECT_TRUE(HasLine(output, "observer: OnSelectChanged(6, 2)")) << output;
  EXPECT_NE(LineStarting(output, "layout4-page3:").find("layout=Layout_4 page=3 "),
            std::string::npos)
      << output;
  EXPECT_NE(LineStarting(output, "maximised:").find("shown=1 "), std::string::npos) << output;
  EXPECT_NE(LineStarting(output, "custom:").find("layout=Custom_7 "), std::string::npos) << output;

  for (const char* name : {"layout16", "layout4-page0", "layout4-page3", "layout6", "layout10",
                           "maximised", "restored", "swapped", "custom"}) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(winplat::test::ReadPng((dir / ("w-" + std::string(name) + ".png")).c_str(), &width,
                                       &height, &pixels))
        << name;
    EXPECT_EQ(width, 1280) << name;
    EXPECT_EQ(height, 720) << name;
    if (std::string(name) == "layout16") {
      // Window 0's cell (0, 0, 319, 179) is selected: its frame, left of its picture.
      EXPECT_EQ(pixels[90 * width + 0], 0x0000FF00u);
      EXPECT_EQ(pixels[179 * width + 100], 0x0000FF00u) << "the bottom of the frame";
      EXPECT_EQ(pixels[359 * width + 100], 0x0002182Du) << "the wall's background between cells";
    }
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
