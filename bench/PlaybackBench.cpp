// The playback controller under its loads: resolving play times in 1, 100 and 10,000 recorded
// spans, normalising 10,000 unsorted, overlapping spans, and status records from a library
// thread to the statistics line of one of the 32 windows of a playback wall (the post to the
// hidden window, OnMessage, the window's 1324).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "frame/CreateByName.h"
#include "frame/IDVRClassObjectImp.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "playback/PlaybackTimeRange.h"
#include "playback/QxVideoPlayback.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowPlayback.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowMid.h"
#include "wall/UserWindowWallPlayback.h"
#include "wall/WindowLayoutData.h"

namespace {

// The scene asks for its controller and windows by these strings, and its xaml names the wall the
// same way, so each name here must match its use below.
IDVRClassObjectImp<CQxVideoPlayback> g_Playback("CQxVideoPlayback", "IQxVideoPlayback");
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
IDVRClassObjectImp<CUserVideoWindowPlayback> g_Window("UserVideoWindowPlayback", "IVideoWindow");
IDVRClassObjectImp<CUserWindowWallPlayback> g_Wall("UserWindowWallPlayback", "IVideoView");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");
IDVRClassObjectImp<CWindowLayoutData> g_Layouts("CWindowLayoutData", "IWindowLayoutData");

// Sorted, disjoint spans: `count` of them over the day, each half recorded.
std::vector<PlaybackTimeSpan> Spans(int count) {
  std::vector<PlaybackTimeSpan> spans;
  // Whole-second division: 100 spans give a step of 864 with 432 recorded, while 10,000 give a
  // step of 8 with 4 recorded, the last ending at 79996. A count above 86400 would make the step 0
  // and every span empty.
  const int step = 86400 / count;
  for (int i = 0; i < count; ++i) spans.push_back({i * step, i * step + step / 2});
  return spans;
}

void BM_FindPlayTime(benchmark::State& state) {
  CPlaybackTimeRange range;
  range.SetDateTimeRange({{COleDateTime(2024, 3, 5, 0, 0, 0), COleDateTime(2024, 3, 5, 0, 0, 1)}});
  range.SetTimeRange(Spans(static_cast<int>(state.range(0))));
  nuvdata::test::ClearTrace();
  // A fixed seed gives the same wanted times in every run, so results can be compared.
  std::mt19937 random(5);
  std::vector<COleDateTime> wanted;
  for (int i = 0; i < 1024; ++i) wanted.push_back(range.TimeFromSeconds(random() % 86400));
  const COleDateTime fallback = range.TimeFromSeconds(0);
  size_t i = 0;
  for (auto _ : state) {
    COleDateTime out;
    // The table has 1024 entries, an even number, so a given wanted time is always searched in the
    // same direction: odd entries with 1, even ones with -1.
    const int direction = (i & 1) ? 1 : -1;
    benchmark::DoNotOptimize(range.FindPlayTime(fallback, wanted[i & 1023], 0, direction, &out));
    ++i;
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindPlayTime)->Arg(1)->Arg(100)->Arg(10000);

void BM_SetTimeRangeNormalises(benchmark::State& state) {
  std::mt19937 random(7);
  std::vector<PlaybackTimeSpan> spans;
  for (int i = 0; i < 10000; ++i) {
    // Starts fall in 0 to 86399 and lengths in 0 to 599, so the input holds empty spans and may
    // run past the end of the day, up to second 86998. The lengths add up to about 35 times the
    // day, so nearly every span overlaps others.
    const int start = static_cast<int>(random() % 86400);
    spans.push_back({start, start + static_cast<int>(random() % 600)});
  }
  CPlaybackTimeRange range;
  for (auto _ : state) {
    // Each round starts from an emptied range, so the sorting and merging is measured on the same
    // input and not on an already normalised result.
    range.Reset();
    range.SetTimeRange(spans);
    benchmark::DoNotOptimize(range.GetSpans().data());
    state.PauseTiming();
    // Emptied outside the timed part, so trace text cannot pile up over the iterations or count
    // towards the result.
    nuvdata::test::ClearTrace();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SetTimeRangeNormalises)->Unit(benchmark::kMillisecond);

// A playback wall of 32 windows in a theme window, with a controller playing on it.
class WallScene {
 public:
  // Any step that fails returns early and leaves m_Ready false; the destructor copes with whatever
  // part was made.
  WallScene() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "nuv-bench-XXXXXX").string();
    // mkdtemp writes the final name into the string itself. On failure m_Dir stays empty.
    if (!mkdtemp(pattern.data())) return;
    m_Dir = pattern;
    fs::create_directories(m_Dir / "resources");
    for (const fs::directory_entry& e : fs::directory_iterator(NUV_RESOURCES_DIR))
      fs::copy_file(e.path(), m_Dir / "resources" / e.path().filename(),
                    fs::copy_options::overwrite_existing);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the window is loaded from it.
    std::ofstream(m_Dir / "resources" / "BenchWall.xaml")
        << "<Window Width=\"801\" Height=\"601\" WindowStartupLocation=\"Manual\" Left=\"0\" "
           "Top=\"0\"><UserWindowWallPlayback Name=\"VideoView\"/></Window>";
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath((m_Dir / "resources").c_str());
    CDataEnvironment::GetData()->SetConfigFolder(m_Dir.c_str());
    m_Window = CThemeManager::GetThemeManger()->InstanceThemeWindow("BenchWall.xaml");
    if (!m_Window) return;
    m_Window->Show();
    winplat::test::PumpMessages();
    auto* root = dynamic_cast<IThemeElement*>(m_Window);
    m_Wall = dynamic_cast<IVideoView*>(root->FindElement("VideoView"));
    // Fewer than 32 windows also fails the scene, since the benchmark addresses one of them by
    // channel.
    if (!m_Wall || m_Wall->VideoCreate(32, "UserVideoWindowPlayback") != 32) return;
    m_Playback = dynamic_cast<CQxVideoPlayback*>(CreateDVRObject("CQxVideoPlayback", nullptr, 0));
    if (!m_Playback) return;
    m_Playback->SetVideoView(m_Wall);
    m_Playback->SetPlayDevice("bench", nullptr, "");
    m_Playback->SetCurTime(COleDateTime(2024, 3, 5, 8, 0, 0));
    m_Ready = true;
  }
  // The controller goes first because it was given the window's wall. The window is then closed
  // and its messages handled while the object still exists, and only after its release is the
  // folder removed.
  ~WallScene() {
    if (m_Playback) m_Playback->Release();
    if (m_Window) {
      m_Window->Close();
      winplat::test::PumpMessages();
      dynamic_cast<IDVRObject*>(m_Window)->Release();
    }
    winplat::test::PumpMessages();
    CDataEnvironment::GetData()->SetConfigFolder(nullptr);
    std::error_code ignored;
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::filesystem::remove_all(m_Dir, ignored);
  }
  bool Ready() const { return m_Ready; }
  CQxVideoPlayback* Playback() { return m_Playback; }

 private:
  std::filesystem::path m_Dir;
  IThemeWindow* m_Window = nullptr;
  // Found inside m_Window and not released here; it must not be used after the window is gone.
  IVideoView* m_Wall = nullptr;
  CQxVideoPlayback* m_Playback = nullptr;
  bool m_Ready = false;
};

void BM_StatusRecordToStatisticsLine(benchmark::State& state) {
  winplat::Clock::UseManual(true);
  WallScene scene;
  if (!scene.Ready()) {
    state.SkipWithError("the playback wall could not be made");
    return;
  }
  CQxVideoPlayback* playback = scene.Playback();
  // Playing: the callback passes records on.
  playback->Play();
  constexpr int kBatch = 1000;
  // All messages point to this one record. It outlives every library thread, as each is joined
  // within its iteration.
  NetStreamStatus record;
  record.m_Value[NetStreamStatus::kChannel] = 17;
  record.m_Value[NetStreamStatus::kBitRate] = 2048;
  record.m_Value[NetStreamStatus::kFrameRate] = 25;
  record.m_Value[NetStreamStatus::kWidth] = 704;
  record.m_Value[NetStreamStatus::kHeight] = 576;
  for (auto _ : state) {
    // Starting and joining the thread is part of the measured time; the batch of 1000 records
    // spreads that cost.
    std::thread library([&] {
      for (int i = 0; i < kBatch; ++i) {
        CBixMessage message;
        message.m_Code = EBixMsg_Status;
        message.m_Payload = &record;
        playback->NotifyMessage(&message);
      }
    });
    // The join comes before the pump, so the whole batch is queued before this thread handles any
    // of it. That works only while NotifyMessage posts: a call waiting for this thread to answer
    // would never return.
    library.join();
    winplat::test::PumpMessages();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
  winplat::Clock::UseManual(false);
}
BENCHMARK(BM_StatusRecordToStatisticsLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
