// The multi-monitor live view end to end, in host processes of their own: this program loads
// NuvVideoView.so as a host does, sets two monitors, makes the multi-monitor main view and the
// live-view controller by class name and plays a channel on each monitor; then the demo host's
// multi-monitor scenario runs and its report and pictures are checked.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "binding/IThemeElement.h"
#include "frame/IDVRObject.h"
#include "host/DemoPage.h"
#include "host/HostHarness.h"
#include "liveview/IQxVideoLiveView.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/IThemeControls.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/WindowTestHooks.h"
#include "platform/win/Wnd.h"
#include "tests/e2e/HostRun.h"
#include "video/IVideoWindow.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/IVideoView.h"

namespace fs = std::filesystem;

namespace {

using e2e::BinDir;
using e2e::RunCommand;
using e2e::TempDir;

// Whether a line of the output, less its clock stamp "[  1.234 s] ", starts with `start`.
bool HasLineStarting(const std::string& output, const std::string& start) {
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(at, end - at);
    if (line.size() > 12 && line[0] == '[' && line.compare(8, 3, " s]") == 0)
      line = line.substr(12);
    if (line.compare(0, start.size(), start) == 0) return true;
    at = end + 1;
  }
  return false;
}

VideoOpenInfo Record(const char* address, int channel, const char* name) {
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DVR");
  VideoOpenInfo::SetText(info.szAddress, address);
  VideoOpenInfo::SetText(info.szName, name);
  info.nChannel = channel;
  info.nPort = 6605;
  info.nStreamType = 1;
  return info;
}

std::string PanelOf(IVideoView* view, int id) {
  IThemeElement* root = view->GetVideoWindow(id)->GetThemeElement();
  IThemeElement* connect = root->FindElement("InfoConnect");
  IThemeElement* normal = root->FindElement("InfoNormal");
  if (connect && connect->GetVisibility() == Visibility_Visible) return "connecting";
  if (normal && normal->GetVisibility() == Visibility_Visible) return "idle";
  return "playing";
}

TEST(LiveMoreEndToEnd, AChannelPlaysOnEachMonitorOfTheLoadedModule) {
  nuvhost::LoadedModule module = nuvhost::LoadModule();
  ASSERT_NE(module.lib, nullptr) << module.error;
  const fs::path config = TempDir("nuv-lm-e2e");
  std::ofstream(config / "Config.ini") << "[LiveView]\nScreen=16,9\n";
  CDataEnvironment::GetData()->SetConfigFolder(config.string().c_str());
  winplat::Clock::UseManual(true);
  ASSERT_TRUE(winplat::test::SetMonitors(
      {{{0, 0, 1920, 1080}, {0, 0, 0, 0}}, {{1920, 0, 3200, 1024}, {0, 0, 0, 0}}}));

  std::vector<std::string> report;
  nuvhost::DemoPage page;
  ASSERT_TRUE(page.Open("UserVideoViewMainLiveViewMore",
                        "UserControl_UserVideoViewMainLiveViewMore.xaml", 1920, 1080, &report))
      << report.back();
  winplat::test::SetMainWnd(CWnd::FromHandle(page.Hwnd()));
  auto* main = dynamic_cast<IQxVideoViewMain*>(page.Content());
  ASSERT_NE(main, nullptr);
  IVideoView* view = main->GetVideoView();
  ASSERT_NE(view, nullptr);
  IDVRObject* object = nuvhost::CreateByClassName("CQxVideoLiveView");
  auto* live = object ? dynamic_cast<IQxVideoLiveView*>(object) : nullptr;
  ASSERT_NE(live, nullptr);
  ASSERT_EQ(live->Create(view, 0, "UserVideoWindowLiveView"), 1);
  EXPECT_EQ(view->GetVideoCount(-1), 25);
  EXPECT_EQ(view->GetVideoCount(0), 16);
  EXPECT_EQ(view->GetVideoCount(1), 9);
  // The second monitor's wall stands in a window of its own over that monitor.
  HWND second = ::GetAncestor(view->GetWnd(1)->GetSafeHwnd(), GA_ROOT);
  RECT placed = {};
  ::GetWindowRect(second, &placed);
  EXPECT_EQ(placed.left, 1920);
  EXPECT_EQ(placed.right, 3200);
  EXPECT_EQ(placed.bottom, 1024);

  VideoOpenInfo gate = Record("10.40.0.1", 0, "Gate"), yard = Record("10.40.0.2", 1, "Yard");
  live->OpenVideo(2, &gate, 0);
  live->OpenVideo(20, &yard, 0);
  EXPECT_EQ(PanelOf(view, 2), "connecting");
  nuvhost::Advance(2000);
  EXPECT_EQ(PanelOf(view, 2), "playing");
  EXPECT_EQ(PanelOf(view, 20), "playing");
  EXPECT_TRUE(live->IsVideoOpen(2));
  EXPECT_TRUE(live->IsVideoOpen(20));
  // Window 20 is the fifth of the second monitor: its title counts there.
  auto* title = dynamic_cast<IThemeEleTextBlock*>(
      view->GetVideoWindow(20)->GetThemeElement()->FindElement("Title"));
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title->GetText().GetString(), "5 Yard");

  object->Release();
  page.Close();
  winplat::test::SetMainWnd(nullptr);
  winplat::test::ResetMonitors();
  CDataEnvironment::GetData()->SetConfigFolder(nullptr);
  std::error_code ignored;
  fs::remove_all(config, ignored);
}

TEST(LiveMoreEndToEnd, TheDemoScenarioReportsAndSavesItsPictures) {
  const fs::path dir = TempDir("nuv-lm-demo");
  ASSERT_FALSE(dir.empty());
  int status = -1;
  const std::string output = RunCommand(
      dir, "'" + (BinDir() / "vvhost").string() + "' livemore '" + (dir / "lm").string() + "'",
      &status);
  EXPECT_EQ(status, 0) << output;
  for (const char* expected : {
           "walls: 2 (16 + 9 windows, 25 in all), layouts Layout_16 / Layout_9",
           "playing: 25 of 25",
           "monitor 0 (Layout_16): 0=Cam 01 playing",
           "monitor 1 (Layout_9): 0=Cam 17 playing",
           "drop: moved",
           "window 3 of monitor 0 now Cam 22 playing, window 5 of monitor 1 now Cam 04 playing",
           "monitor 1 layout Layout_4",
           "layout pop-up closed (0); monitor 0 layout Layout_9",
       })
    EXPECT_TRUE(HasLineStarting(output, expected)) << expected << "\n" << output;
  struct Picture {
    const char* name;
    int width, height;
  } pictures[] = {{"monitor0", 1920, 1080},           {"monitor1", 1280, 1024},
                  {"drag-monitor1", 1280, 1024},      {"exchanged-monitor0", 1920, 1080},
                  {"exchanged-monitor1", 1280, 1024}, {"monitor1-layout4", 1280, 1024},
                  {"monitor1-page2", 1280, 1024},     {"chooser", 520, 96}};
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    const std::string path = (dir / ("lm-" + std::string(p.name) + ".png")).string();
    ASSERT_TRUE(winplat::test::ReadPng(path.c_str(), &width, &height, &pixels));
    EXPECT_EQ(width, p.width);
    EXPECT_EQ(height, p.height);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
