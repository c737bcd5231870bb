// The main playback view of the real module with the playback controller, in a host process of
// its own: the demo host loads NuvVideoView.so through the host harness, has the theme library
// build the view by class name from its resource file, finds the wall "VideoView" through it,
// makes the controller by class name and plays a scripted device; a right click on window 2
// opens the view's context menu, whose close item reaches the host's callback.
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

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PlaybackViewEndToEnd, AHostBuildsTheViewAndTheControllerByNameAndOpensTheMenu) {
  std::string pattern = (fs::temp_directory_path() / "nuv-pv-e2e-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  int status = -1;
  std::string output = RunCommand(
      dir, "'" + (BinDir() / "vvhost").string() + "' playbackview '" + (dir / "p").string() + "'",
      &status);
  EXPECT_EQ(status, 0) << output;
  EXPECT_TRUE(HasLine(output, "wall found: VideoView")) << output;
  EXPECT_TRUE(HasLine(output, "windows made: 32")) << output;
  EXPECT_TRUE(HasLine(output, "time bar added: UserElement")) << output;
  EXPECT_TRUE(HasLine(output, "observer: OnPlayStateChange(1, 3)")) << output;
  EXPECT_TRUE(
      Contains(LineStarting(output, "view:"), "time=08:59:55 layout=Layout_4 order=0,1,2,3 "))
      << output;
  const std::string menu = LineStarting(output, "menu:");
  EXPECT_TRUE(Contains(menu, "selected=2 ")) << output;
  EXPECT_TRUE(Contains(menu,
                       " items=Original ratio,4:3,16:9,Fit window,Full window,Close video,"
                       "Open video(disabled) "))
      << output;
  EXPECT_TRUE(HasLine(output, "host: OnPreEvent(Menu_CloseVideo) window 2")) << output;
  EXPECT_TRUE(Contains(LineStarting(output, "closed:"), "layout=Layout_9 order=0,1,3,2(closed) "))
      << output;
  EXPECT_TRUE(Contains(LineStarting(output, "fullwindow:"), "screen=1920x1080 ")) << output;
  EXPECT_TRUE(HasLine(output, "host: OnFullWindow(1)")) << output;
  EXPECT_TRUE(HasLine(output, "host: OnFullWindow(0)")) << output;

  int menuX = -1, menuY = -1;
  ASSERT_EQ(std::sscanf(menu.substr(menu.find(" at=")).c_str(), " at=%d,%d", &menuX, &menuY), 2)
      << menu;
  for (const char* name : {"view", "menu", "layout9", "closed", "fullwindow"}) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(winplat::test::ReadPng((dir / ("p-" + std::string(name) + ".png")).c_str(), &width,
                                       &height, &pixels))
        << name;
    const bool full = std::string(name) == "fullwindow";
    EXPECT_EQ(width, full ? 1920 : 1280) << name;
    EXPECT_EQ(height, full ? 1080 : 800) << name;
    if (std::string(name) == "menu") {
      EXPECT_EQ(pixels[(menuY + 3) * width + menuX + 3], 0x00FAFAFAu) << "the menu's face";
      EXPECT_EQ(pixels[menuY * width + menuX + 3], 0x00A0A0A0u) << "its border";
    }
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
