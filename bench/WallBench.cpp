// The live wall with real video windows from the shipped resource files, in a 1920 x 1080 theme
// window: creating 128 windows, switching layouts, painting.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "binding/IThemeElement.h"
#include "frame/IDVRClassObjectImp.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowTestHooks.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowLiveView.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowMid.h"
#include "wall/UserWindowWallLiveView.h"

namespace {

// The module's rows for the classes a live wall is built of.
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
// VideoCreate is given this class name as a string below, so the two must stay equal.
IDVRClassObjectImp<CUserVideoWindowLiveView> g_Live("UserVideoWindowLiveView", "IThemeButton");
IDVRClassObjectImp<CUserWindowWallLiveView> g_WallLive("UserWindowWallLiveView", "IVideoView");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");

namespace fs = std::filesystem;

// A resources folder of the module's files and the benchmark's window, and a configuration
// folder, both temporary.
class Folders {
 public:
  Folders() {
    std::string pattern = (fs::temp_directory_path() / "nuv-wall-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    m_Root = pattern;
    fs::create_directories(m_Root / "resources");
    // The benchmark's own folder is copied second, so its file wins when both folders have one of
    // the same name.
    for (const char* dir : {NUV_RESOURCES_DIR, WALL_BENCH_RESOURCES})
      for (const fs::directory_entry& e : fs::directory_iterator(dir))
        fs::copy_file(e.path(), m_Root / "resources" / e.path().filename(),
                      fs::copy_options::overwrite_existing);
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath((m_Root / "resources").c_str());
    CDataEnvironment::GetData()->SetConfigFolder(m_Root.c_str());
    winplat::Clock::UseManual(true);
  }
  // The configuration folder is unset before the directory it names is removed.
  ~Folders() {
    CDataEnvironment::GetData()->SetConfigFolder(nullptr);
    std::error_code ignored;
    fs::remove_all(m_Root, ignored);
  }

 private:
  fs::path m_Root;
};

void Pump() { winplat::test::PumpMessages(); }

// Counts the arrangements and the windows they placed.
class ArrangeCounter : public IVideoView_Observer {
 public:
  // The wall is not owned. Whoever registers the counter must take it off the wall again before
  // either is destroyed.
  explicit ArrangeCounter(IVideoView* wall) : m_Wall(wall) {}
  int OnArranged(INT_PTR) override {
    ++arranges;
    // Adds the wall's window count at each arrangement, so needless arrangements show. If the
    // count grew by one per arrangement, 128 windows would add up to 1 + 2 + ... + 128 = 8256
    // placements, against 128 for a single arrangement at the end.
    placements += m_Wall->GetVideoCount(0);
    return 0;
  }
  long arranges = 0;
  long placements = 0;

 private:
  IVideoView* m_Wall;
};

// The benchmark's window with its wall, shown.
class BenchWall {
 public:
  BenchWall() {
    m_Window = CThemeManager::GetThemeManger()->InstanceThemeWindow("BenchWall.xaml");
    if (!m_Window) return;
    m_Window->Show();
    Pump();
    auto* root = dynamic_cast<IThemeElement*>(m_Window);
    wall = dynamic_cast<IVideoView*>(root->FindElement("VideoView"));
  }
  ~BenchWall() {
    if (!m_Window) return;
    // Messages caused by closing are handled while the object still exists, and the second pump
    // takes those left by its release.
    m_Window->Close();
    Pump();
    dynamic_cast<IDVRObject*>(m_Window)->Release();
    Pump();
  }
  // Null when the window or its element could not be made, so callers test it first. It belongs to
  // the window and dies with it.
  IVideoView* wall = nullptr;

 private:
  IThemeWindow* m_Window = nullptr;
};

// Bytes in use in the glibc heap; blocks that malloc maps separately are counted in another field
// and are not included.
size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_VideoCreate128(benchmark::State& state) {
  Folders folders;
  double bytes = 0, arranges = 0, placements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      // Held by pointer so that the window can be destroyed at a chosen place, while the timer is
      // paused.
      auto wall = std::make_unique<BenchWall>();
      if (!wall->wall) {
        state.SkipWithError("no wall");
        break;
      }
      ArrangeCounter counter(wall->wall);
      wall->wall->AddObject(&counter);
      const size_t before = HeapInUse();
      state.ResumeTiming();
      const int made = wall->wall->VideoCreate(128, "UserVideoWindowLiveView");
      // The timer stops before the heap is read, so only the creation of the windows is timed.
      state.PauseTiming();
      if (made != 128) state.SkipWithError("not 128 windows");
      bytes = static_cast<double>(HeapInUse() - before) / 128;
      arranges = static_cast<double>(counter.arranges);
      placements = static_cast<double>(counter.placements);
      wall->wall->DelObject(&counter);
      wall.reset();
    }
    state.ResumeTiming();
  }
  // The counters report the last iteration, not a sum or mean.
  state.counters["bytes_per_window"] = bytes;
  state.counters["arranges"] = arranges;
  state.counters["placements"] = placements;
}
// The count is fixed because the library would otherwise choose it from the timed part alone and
// repeat the costly untimed set-up as often.
BENCHMARK(BM_VideoCreate128)->Unit(benchmark::kMillisecond)->Iterations(3);

// The wall of 128 windows shared by the benchmarks below.
struct Wall128 {
  // Must stay before the window: members are made in this order, and the window loads its xaml
  // from this folder. Destruction runs in reverse, so the window closes before the folder goes.
  Folders folders;
  BenchWall window;
  Wall128() {
    if (window.wall) window.wall->VideoCreate(128, "UserVideoWindowLiveView");
    Pump();
  }
  HWND Hwnd() { return window.wall->GetWnd(0)->GetSafeHwnd(); }
};

// SetLayout (which arranges) and the paint that follows, between 16 and 64 windows a page.
void BM_LayoutSwitchAndPaint128(benchmark::State& state) {
  Wall128 w;
  if (!w.window.wall) {
    state.SkipWithError("no wall");
    return;
  }
  bool big = false;
  for (auto _ : state) {
    // Flipping each time makes every SetLayout a real change, starting with 64. The reported time
    // is the mean of both directions.
    big = !big;
    w.window.wall->SetLayout(big ? "Layout_64" : "Layout_16", 0);
    ::UpdateWindow(w.Hwnd());
  }
}
BENCHMARK(BM_LayoutSwitchAndPaint128)->Unit(benchmark::kMillisecond);

// One fill of the whole 1920 x 1080 surface, for scale.
void BM_PlainFill1920x1080(benchmark::State& state) {
  Wall128 w;
  if (!w.window.wall) {
    state.SkipWithError("no wall");
    return;
  }
  CClientDC dc(w.window.wall->GetWnd(0));
  const CRect all(0, 0, 1920, 1080);
  int i = 0;
  // The blue value moves on with every fill, so no fill repeats the colour already there.
  for (auto _ : state) dc.FillSolidRect(&all, RGB(0, 0, ++i & 0xFF));
}
BENCHMARK(BM_PlainFill1920x1080)->Unit(benchmark::kMillisecond);

// One paint of the wall with 64 windows shown.
void BM_Paint64Shown(benchmark::State& state) {
  Wall128 w;
  if (!w.window.wall) {
    state.SkipWithError("no wall");
    return;
  }
  w.window.wall->SetLayout("Layout_64", 0);
  // Painting left over from creation and the layout change is done here, outside the measurement.
  Pump();
  // UpdateWindow paints only when something is invalid, so each round invalidates the whole window
  // first.
  for (auto _ : state) {
    ::InvalidateRect(w.Hwnd(), nullptr, FALSE);
    ::UpdateWindow(w.Hwnd());
  }
}
BENCHMARK(BM_Paint64Shown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
