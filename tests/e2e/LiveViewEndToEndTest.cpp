// Live view end to end, in host processes of their own: this program loads NuvVideoView.so as a
// host does, makes the main live view and the live-view controller by class name and follows one
// live video from the host's record to the picture; then the demo host's live view scenario runs
// and its report and pictures are checked.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <set>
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

// The lines of the output without their clock stamp "[  1.234 s] ".
std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (line.size() > 12 && line[0] == '[' && line.compare(8, 3, " s]") == 0)
      line = line.substr(12);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

int IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == line) return static_cast<int>(i);
  return -1;
}

class Sink : public IQxVideoLiveView_Observer {
 public:
  void OnReOpenVideoAll() override {}
  BOOL OnOpenVideoBefore(int, VideoOpenInfo*, int) override { return TRUE; }
  void OnOpenVideoAfter(int, VideoOpenInfo*, int) override {}
  void OnVideoOpened(int id, VideoOpenInfo* info) override {
    opened.push_back(std::to_string(id) + " " + info->GetName().GetString());
  }
  BOOL OnCloseVideoBefore(int, VideoOpenInfo*) override { return TRUE; }
  void OnCloseVideoAfter(int, VideoOpenInfo*) override {}
  void OnVideoStatus(VideoOpenInfo*, LPARAM) override {}
  std::vector<std::string> opened;
};

TEST(LiveViewEndToEnd, ARecordOfTheHostBecomesAPlayingPicture) {
  nuvhost::LoadedModule module = nuvhost::LoadModule();
  ASSERT_NE(module.lib, nullptr) << module.error;
  const fs::path config = TempDir("nuv-lv-e2e");
  CDataEnvironment::GetData()->SetConfigFolder(config.string().c_str());
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  marbix::sim::DeviceScript script;
  script.statusEveryMs = 1000;
  script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, 704, 576);
  script.channelName = "Gate";
  marbix::sim::ScriptDevice("10.30.0.1", 6605, 2, script);

  std::vector<std::string> report;
  nuvhost::DemoPage page;
  ASSERT_TRUE(page.Open("UserVideoViewMainLiveView", "UserControl_UserVideoViewMainLiveView.xaml",
                        1280, 800, &report))
      << report.back();
  auto* view = dynamic_cast<IQxVideoViewMain*>(page.Content());
  ASSERT_NE(view, nullptr);
  IVideoView* wall = view->GetVideoView();
  ASSERT_NE(wall, nullptr);
  IDVRObject* object = nuvhost::CreateByClassName("CQxVideoLiveView");
  auto* live = object ? dynamic_cast<IQxVideoLiveView*>(object) : nullptr;
  ASSERT_NE(live, nullptr);
  Sink sink;
  live->m_Subject.AddObject(&sink);
  ASSERT_EQ(live->Create(wall, 4, "UserVideoWindowLiveView"), 1);

  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DVR-30");
  VideoOpenInfo::SetText(info.szAddress, "10.30.0.1");
  VideoOpenInfo::SetText(info.szName, "Gate");
  info.nChannel = 2;
  info.nPort = 6605;
  info.nStreamType = 1;
  const int id = live->OpenVideoAuto(&info, 0);
  ASSERT_EQ(id, 0);
  nuvhost::Advance(2000);
  EXPECT_EQ(sink.opened, std::vector<std::string>{"0 Gate"});

  IVideoWindow* window = wall->GetVideoWindow(id);
  IThemeElement* root = window->GetThemeElement();
  auto* title = dynamic_cast<IThemeEleTextBlock*>(root->FindElement("Title"));
  auto* figures = dynamic_cast<IThemeEleTextBlock*>(root->FindElement("FrameInfo"));
  ASSERT_TRUE(title && figures);
  EXPECT_STREQ(title->GetText().GetString(), "1 Gate");
  EXPECT_STREQ(figures->GetText().GetString(), "   704*576     25 FPS     2.00 Mbps    ");

  // The simulator draws its test picture into the stream window, the window's picture.
  CWnd* picture = wall->GetHostWnd(wall->GetIndexById(id));
  ASSERT_NE(picture, nullptr);
  HWND hwnd = picture->GetSafeHwnd();
  RECT client = {};
  ::GetClientRect(hwnd, &client);
  ASSERT_GT(client.right, 100);
  std::set<uint32_t> colours;
  for (int x = 0; x < client.right; x += 4)
    colours.insert(winplat::test::WindowPixel(hwnd, x, client.bottom / 2));
  EXPECT_GE(colours.size(), 6u) << "the colour bars of the test picture";

  live->m_Subject.DelObject(&sink);
  object->Release();
  page.Close();
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  CDataEnvironment::GetData()->SetConfigFolder(nullptr);
  std::error_code ignored;
  fs::remove_all(config, ignored);
}

TEST(LiveViewEndToEnd, TheDemoScenarioReportsAndSavesItsPictures) {
  const fs::path dir = TempDir("nuv-lv-demo");
  ASSERT_FALSE(dir.empty());
  int status = -1;
  const std::string output = RunCommand(
      dir, "'" + (BinDir() / "vvhost").string() + "' liveview '" + (dir / "lv").string() + "'",
      &status);
  EXPECT_EQ(status, 0) << output;
  const std::vector<std::string> lines = Lines(output);
  for (const std::string& expected : {
           std::string("Create(wall, 16, UserVideoWindowLiveView) = 1"),
           std::string("layout Layout_16"),
           std::string("opened 16 windows; selected index 15"),
           std::string("16 windows playing"),
           std::string("layout Layout_4, page 2 of 4, page buttons enabled / enabled"),
           std::string("user settings: VideoRatioW=16 VideoRatioH=9"),
           std::string("layout Layout_6, selected index 0"),
           std::string("callback OnFullWindow 1"),
           std::string("callback OnFullWindow 0"),
           std::string("save file " + (dir / "lv").string() +
                       "-save.dat: 11264 bytes, password text absent"),
           std::string("file modes: save file 600, key file 600"),
           std::string("16 windows idle with their channel loaded"),
           std::string("16 windows open again"),
           std::string("sink OnVideoStatus 10.20.0.2 ch1 \"South 2\" {\"version\":\"DVR 4.2.1\"}"),
           std::string("sink OnVideoOpened id 10 10.20.0.3 ch2 \"East 3\""),
       })
    EXPECT_GE(IndexOf(lines, expected), 0) << expected << "\n" << output;
  // While the program exits, closes tell the sinks nothing afterwards.
  const int exit = IndexOf(lines, "16 windows open again");
  ASSERT_GE(exit, 0);
  int before = 0;
  for (size_t i = static_cast<size_t>(exit); i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].find("OnCloseVideoAfter"), std::string::npos) << lines[i];
    if (lines[i].find("OnCloseVideoBefore") != std::string::npos) ++before;
  }
  EXPECT_EQ(before, 16);

  for (const char* name :
       {"connecting", "16", "4-page2", "ratio-16-9", "6", "fullwindow", "loaded"}) {
    SCOPED_TRACE(name);
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    const std::string path = (dir / ("lv-" + std::string(name) + ".png")).string();
    ASSERT_TRUE(winplat::test::ReadPng(path.c_str(), &width, &height, &pixels));
    const bool full = std::string(name) == "fullwindow";
    EXPECT_EQ(width, full ? 1920 : 1280);
    EXPECT_EQ(height, full ? 1080 : 800);
    if (full) {
      // The view covers the screen less a black two-pixel strip at the right and bottom.
      EXPECT_EQ(pixels[500 * width + 1918], 0u);
      EXPECT_EQ(pixels[500 * width + 1919], 0u);
      EXPECT_EQ(pixels[1078 * width + 500], 0u);
      EXPECT_EQ(pixels[1079 * width + 500], 0u);
      EXPECT_NE(pixels[10 * width + 1917], 0u) << "the view's tool bar reaches x 1917";
    }
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
