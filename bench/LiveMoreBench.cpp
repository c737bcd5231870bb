// The multi-monitor view from resource files on two monitors: creating it with 16 + 9 and with
// 64 + 64 windows, one drag-over step across its two walls (the payload read, the hit tests and
// the frames), and one exchange of two live channels across the walls.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "binding/IThemeElement.h"
#include "frame/CreateByName.h"
#include "frame/IDVRClassObjectImp.h"
#include "liveview/DlgUserWindowWallLiveView.h"
#include "liveview/QxVideoLiveView.h"
#include "liveview/UserVideoViewMainLiveViewMore.h"
#include "liveview/VideoViewMore.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowLiveView.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowMid.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/UserWindowWallScreen.h"

namespace {

// The module's rows for the classes the view is built of.
IDVRClassObjectImp<CDlgUserWindowWallLiveView> g_ScreenWindow("CDlgUserWindowWallLiveView",
                                                              "IDlgUserWindowWallLiveView");
IDVRClassObjectImp<CQxVideoLiveView> g_LiveView("CQxVideoLiveView", "IQxVideoLiveVidew");
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
IDVRClassObjectImp<CUserVideoViewMainLiveViewMore> g_MainMore("UserVideoViewMainLiveViewMore",
                                                              "IQxVideoViewMain");
IDVRClassObjectImp<CUserVideoWindowLiveView> g_Live("UserVideoWindowLiveView", "IThemeButton");
IDVRClassObjectImp<CUserWindowWallScreen> g_Screen("UserWindowWallScreen", "IUserWindowWallScreen");
IDVRClassObjectImp<CVideoViewMore> g_More("CVideoViewMore", "IVideoView");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");

namespace fs = std::filesystem;

void Pump() {
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

// Temporary resources (the module's files and the benchmark's page) and configuration, two
// monitors and the INI's "Screen".
class Setting {
 public:
  explicit Setting(const char* screen) {
    std::string pattern = (fs::temp_directory_path() / "nuv-more-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    m_Root = pattern;
    fs::create_directories(m_Root / "resources");
    for (const char* dir : {NUV_RESOURCES_DIR, WALL_BENCH_RESOURCES})
      for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.is_regular_file())
          fs::copy_file(e.path(), m_Root / "resources" / e.path().filename(),
                        fs::copy_options::overwrite_existing);
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath((m_Root / "resources").c_str());
    CDataEnvironment::GetData()->SetConfigFolder(m_Root.c_str());
    CDataEnvironment::GetData()->SetIniDataUser("LiveView", "Screen", screen);
    winplat::Clock::UseManual(true);
    winplat::test::SetMonitors(
        {{{0, 0, 1920, 1080}, {0, 0, 0, 0}}, {{1920, 0, 3200, 1024}, {0, 0, 0, 0}}});
    OleInitialize(nullptr);
  }
  ~Setting() {
    winplat::test::ResetMonitors();
    CDataEnvironment::GetData()->SetConfigFolder(nullptr);
    std::error_code ignored;
    fs::remove_all(m_Root, ignored);
  }

 private:
  fs::path m_Root;
};

// The host's page, the thread's main window, with the multi-monitor main view; its view made
// into the walls of both monitors, with the controller's stream windows when asked for.
class MorePage {
 public:
  explicit MorePage(bool controller) {
    m_Window = CThemeManager::GetThemeManger()->InstanceThemeWindow("BenchMorePage.xaml");
    if (!m_Window) return;
    m_Window->Show();
    Pump();
    winplat::test::SetMainWnd(dynamic_cast<CWnd*>(m_Window));
    auto* main = dynamic_cast<IQxVideoViewMain*>(m_Window->FindElement("LiveView"));
    view = main ? dynamic_cast<CVideoViewMore*>(main->GetVideoView()) : nullptr;
    if (!view) return;
    if (controller) {
      m_Controller = CreateDVRObject("CQxVideoLiveView", nullptr, 0);
      live = dynamic_cast<IQxVideoLiveView*>(m_Controller);
      if (live) live->Create(view, 0, "UserVideoWindowLiveView");
    } else {
      view->VideoCreate(0, "");
    }
    Pump();
  }
  ~MorePage() {
    if (m_Controller) m_Controller->Release();
    if (m_Window) {
      m_Window->DestroyElement();
      dynamic_cast<IDVRObject*>(m_Window)->Release();
    }
    winplat::test::SetMainWnd(nullptr);
    Pump();
  }
  // The screen point of a window of the view.
  POINT CellOf(int id) {
    int k = view->GetScreenByIndex(id) == view->GetWall(0) ? 0 : 1;
    auto* wall = dynamic_cast<CUserWindowWallScreen*>(view->GetWall(k));
    CRect r;
    wall->GetLayout()->GetWindowRect(&r, id - view->GetWallBase(k));
    POINT p{r.left + 20, r.top + 40};
    wall->ClientToScreen(&p);
    return p;
  }

  CVideoViewMore* view = nullptr;
  IQxVideoLiveView* live = nullptr;

 private:
  IThemeWindow* m_Window = nullptr;
  IDVRObject* m_Controller = nullptr;
};

void BM_CreateTwoMonitorView(benchmark::State& state) {
  const std::string screen = std::to_string(state.range(0)) + "," + std::to_string(state.range(1));
  Setting setting(screen.c_str());
  for (auto _ : state) {
    auto page = std::make_unique<MorePage>(false);
    state.PauseTiming();
    if (!page->view || page->view->GetVideoCount(-1) != state.range(0) + state.range(1))
      state.SkipWithError("the view was not made");
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateTwoMonitorView)
    ->Args({16, 9})
    ->Args({64, 64})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The drop target's answer to one move of a "VideoWall" drag, alternating between a window of
// each wall: the block read and freed, every wall's hit test, the frames drawn over and anew.
void BM_DragOverStepAcrossWalls(benchmark::State& state) {
  Setting setting("16,9");
  MorePage page(false);
  if (!page.view) {
    state.SkipWithError("no view");
    return;
  }
  page.view->SetSelect(3);
  COleDataSource source;
  HGLOBAL block = GlobalAlloc(GHND, 1032);
  strcpy(static_cast<char*>(GlobalLock(block)), "VideoWall");
  GlobalUnlock(block);
  source.CacheGlobalData(CF_TEXT, block);
  COleDataObject data;
  data.AttachSource(&source);
  auto* wall = dynamic_cast<CUserWindowWallScreen*>(page.view->GetWall(1));
  COleVideoDropTarget* target = wall->GetDropTargetObject();
  const POINT a = page.CellOf(5), b = page.CellOf(21);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    ::SetCursorPos(flip ? a.x : b.x, flip ? a.y : b.y);
    benchmark::DoNotOptimize(target->OnDragOver(wall, &data, MK_LBUTTON, CPoint(0, 0)));
  }
}
BENCHMARK(BM_DragOverStepAcrossWalls)->Unit(benchmark::kMicrosecond);

// A "VideoWall" drop that exchanges the live channels of a window on each wall, back and forth.
void BM_CrossWallExchange(benchmark::State& state) {
  Setting setting("16,9");
  MorePage page(true);
  if (!page.view || !page.live) {
    state.SkipWithError("no view or controller");
    return;
  }
  VideoOpenInfo a = {}, b = {};
  VideoOpenInfo::SetText(a.szAddress, "10.50.0.1");
  VideoOpenInfo::SetText(a.szName, "A");
  VideoOpenInfo::SetText(b.szAddress, "10.50.0.2");
  VideoOpenInfo::SetText(b.szName, "B");
  a.nPort = b.nPort = 6605;
  page.live->OpenVideo(3, &a, 0);
  page.live->OpenVideo(21, &b, 0);
  for (int i = 0; i < 10; ++i) {
    winplat::Clock::Advance(100);
    Pump();
  }
  page.view->SetSelect(3);
  const POINT at3 = page.CellOf(3), at21 = page.CellOf(21);
  bool toSecond = true;
  for (auto _ : state) {
    const POINT to = toSecond ? at21 : at3;
    ::SetCursorPos(to.x, to.y);
    page.view->OnDrop("VideoWall");
    toSecond = !toSecond;
    state.PauseTiming();
    Pump();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CrossWallExchange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
