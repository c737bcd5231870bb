// The live-view controller on a live wall of 128 windows in a 1920 x 1080 theme window, over the
// stream simulator on the manual clock: Create, opens into a wall that fills up, closing and
// reopening every window, and the save file (with its password protection) both ways.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "binding/IThemeElement.h"
#include "frame/CreateByName.h"
#include "frame/IDVRClassObjectImp.h"
#include "liveview/QxVideoLiveView.h"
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
#include "wall/UserWindowWallLiveView.h"

namespace {

// The module's rows for the classes live view is built of.
IDVRClassObjectImp<CQxVideoLiveView> g_LiveView("CQxVideoLiveView", "IQxVideoLiveVidew");
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
IDVRClassObjectImp<CUserVideoWindowLiveView> g_Live("UserVideoWindowLiveView", "IThemeButton");
IDVRClassObjectImp<CUserWindowWallLiveView> g_WallLive("UserWindowWallLiveView", "IVideoView");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");

namespace fs = std::filesystem;

constexpr int kWindows = 128;

// A resources folder of the module's files and the wall benchmarks' window, and a configuration
// folder (where the save file's key is made), both temporary.
class Folders {
 public:
  Folders() {
    std::string pattern = (fs::temp_directory_path() / "nuv-lv-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    m_Root = pattern;
    fs::create_directories(m_Root / "resources");
    for (const char* dir : {NUV_RESOURCES_DIR, WALL_BENCH_RESOURCES})
      for (const fs::directory_entry& e : fs::directory_iterator(dir))
        fs::copy_file(e.path(), m_Root / "resources" / e.path().filename(),
                      fs::copy_options::overwrite_existing);
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath((m_Root / "resources").c_str());
    CDataEnvironment::GetData()->SetConfigFolder((m_Root / "config").c_str());
    winplat::Clock::UseManual(true);
  }
  ~Folders() {
    CDataEnvironment::GetData()->SetConfigFolder(nullptr);
    std::error_code ignored;
    fs::remove_all(m_Root, ignored);
  }
  std::string File(const char* name) const { return (m_Root / name).string(); }

 private:
  fs::path m_Root;
};

void Settle() {
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

VideoOpenInfo Record(int n) {
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DVR");
  const std::string address = "10.50." + std::to_string(n / 16) + ".1";
  const std::string name = "Camera " + std::to_string(n + 1);
  VideoOpenInfo::SetText(info.szAddress, address.c_str());
  VideoOpenInfo::SetText(info.szName, name.c_str());
  VideoOpenInfo::SetText(info.szUser, "admin");
  VideoOpenInfo::SetText(info.szPassword, "bench-password-123");
  info.nChannel = n % 16;
  info.nPort = 6605;
  info.nStreamType = 1;
  return info;
}

// A shown window with a wall, and a controller made by class name; Create is the caller's.
class Page {
 public:
  Page() {
    m_Window = CThemeManager::GetThemeManger()->InstanceThemeWindow("BenchWall.xaml");
    if (!m_Window) return;
    m_Window->Show();
    Settle();
    auto* root = dynamic_cast<IThemeElement*>(m_Window);
    wall = dynamic_cast<IVideoView*>(root->FindElement("VideoView"));
    m_Object = CreateDVRObject("CQxVideoLiveView", nullptr, 0);
    live = m_Object ? dynamic_cast<IQxVideoLiveView*>(m_Object) : nullptr;
  }
  ~Page() {
    if (m_Object) m_Object->Release();
    Settle();
    if (!m_Window) return;
    m_Window->Close();
    Settle();
    dynamic_cast<IDVRObject*>(m_Window)->Release();
    Settle();
  }
  bool Ready() const { return wall && live; }
  int Create() { return live->Create(wall, kWindows, "UserVideoWindowLiveView"); }
  void OpenAll(std::vector<VideoOpenInfo>& records) {
    for (VideoOpenInfo& info : records) live->OpenVideoAuto(&info, 0);
  }

  IVideoView* wall = nullptr;
  IQxVideoLiveView* live = nullptr;

 private:
  IThemeWindow* m_Window = nullptr;
  IDVRObject* m_Object = nullptr;
};

std::vector<VideoOpenInfo> Records() {
  std::vector<VideoOpenInfo> records;
  for (int n = 0; n < kWindows; ++n) records.push_back(Record(n));
  return records;
}

void BM_Create128(benchmark::State& state) {
  Folders folders;
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<Page>();
    if (!page->Ready()) {
      state.SkipWithError("no wall or controller");
      break;
    }
    state.ResumeTiming();
    const int made = page->Create();
    state.PauseTiming();
    if (made != 1) state.SkipWithError("Create failed");
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Create128)->Unit(benchmark::kMillisecond)->Iterations(3);

// 128 OpenVideoAuto calls into a wall that fills up: each walks the windows for a free one.
void BM_OpenVideoAuto128(benchmark::State& state) {
  Folders folders;
  std::vector<VideoOpenInfo> records = Records();
  for (auto _ : state) {
    state.PauseTiming();
    auto page = std::make_unique<Page>();
    if (!page->Ready() || page->Create() != 1) {
      state.SkipWithError("no wall or controller");
      break;
    }
    state.ResumeTiming();
    page->OpenAll(records);
    state.PauseTiming();
    if (page->live->GetOpenCount() != kWindows) state.SkipWithError("not 128 open");
    Settle();
    page.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenVideoAuto128)->Unit(benchmark::kMillisecond)->Iterations(3);

// The controller of 128 open windows shared by the benchmarks below.
struct Open128 {
  Folders folders;
  std::vector<VideoOpenInfo> records = Records();
  Page page;
  bool ok = false;
  Open128() {
    if (!page.Ready() || page.Create() != 1) return;
    page.OpenAll(records);
    Settle();
    ok = page.live->GetOpenCount() == kWindows;
  }
};

// One FindFreeWindow on a full wall: the whole walk, then the rotation.
void BM_FindFreeWindowFull128(benchmark::State& state) {
  Open128 w;
  if (!w.ok) {
    state.SkipWithError("not 128 open");
    return;
  }
  VideoOpenInfo other = Record(kWindows);
  for (auto _ : state) benchmark::DoNotOptimize(w.page.live->FindFreeWindow(&other));
}
BENCHMARK(BM_FindFreeWindowFull128)->Unit(benchmark::kMicrosecond);

void BM_CloseVideoAll128(benchmark::State& state) {
  Open128 w;
  if (!w.ok) {
    state.SkipWithError("not 128 open");
    return;
  }
  for (auto _ : state) {
    w.page.live->CloseVideoAll();
    state.PauseTiming();
    Settle();
    w.page.live->ReOpenVideoAll();
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloseVideoAll128)->Unit(benchmark::kMillisecond);

void BM_ReOpenVideoAll128(benchmark::State& state) {
  Open128 w;
  if (!w.ok) {
    state.SkipWithError("not 128 open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    w.page.live->CloseVideoAll();
    Settle();
    state.ResumeTiming();
    w.page.live->ReOpenVideoAll();
    state.PauseTiming();
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReOpenVideoAll128)->Unit(benchmark::kMillisecond);

// The save file of 128 entries, each password sealed with a fresh nonce.
void BM_SaveVideoInfo128(benchmark::State& state) {
  Open128 w;
  if (!w.ok) {
    state.SkipWithError("not 128 open");
    return;
  }
  const std::string path = w.folders.File("LiveView.dat");
  for (auto _ : state) w.page.live->SaveVideoInfo(path.c_str());
  if (fs::file_size(path) != 128u * 704u) state.SkipWithError("not 128 entries");
}
BENCHMARK(BM_SaveVideoInfo128)->Unit(benchmark::kMillisecond);

// Loading the 128 entries back: each password opened and checked against its entry; the windows
// are closed first the first time only (later loads find them closed).
void BM_LoadVideoInfo128(benchmark::State& state) {
  Open128 w;
  if (!w.ok) {
    state.SkipWithError("not 128 open");
    return;
  }
  const std::string path = w.folders.File("LiveView.dat");
  w.page.live->SaveVideoInfo(path.c_str());
  w.page.live->CloseVideoAll();
  Settle();
  for (auto _ : state) w.page.live->LoadVideoInfo(path.c_str());
  if (w.page.live->GetVideoInfo(127)->GetPassword() != "bench-password-123")
    state.SkipWithError("passwords not loaded");
}
BENCHMARK(BM_LoadVideoInfo128)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
