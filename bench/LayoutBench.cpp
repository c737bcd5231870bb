// The layout engine alone, over windows that only keep what they are given: page cycles and
// layout switches on a wall of 128 windows, and reading and writing the shipped Layout.ini.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/wall/PlainVideoWindow.h"
#include "wall/WindowLayoutData.h"
#include "wall/WndLayout.h"

namespace {

constexpr int kWindows = 128;

struct Wall {
  CWndLayoutEx layout;
  std::vector<std::unique_ptr<walltest::PlainVideoWindow>> windows;
  explicit Wall(const char* layoutName) {
    layout.GetLayoutData()->Load("/nonexistent/Layout.ini");
    for (int id = 0; id < kWindows; ++id) {
      windows.push_back(std::make_unique<walltest::PlainVideoWindow>(id));
      layout.AddWindow(windows.back().get());
    }
    layout.SetSize(CRect(0, 0, 1920, 1080));
    layout.SetLayout(layoutName, 1);
  }
};

// Every page in turn, back to the first.
void BM_PageCycle(benchmark::State& state, const char* layoutName) {
  Wall wall(layoutName);
  const int pages = wall.layout.GetPageCount();
  for (auto _ : state)
    for (int i = 0; i < pages; ++i) wall.layout.NextPage();
  state.counters["pages"] = pages;
  state.SetItemsProcessed(state.iterations() * pages);
}
BENCHMARK_CAPTURE(BM_PageCycle, Layout_4, "Layout_4")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageCycle, Layout_64, "Layout_64")->Unit(benchmark::kMicrosecond);

// Each of the eleven built-in layouts made current and arranged.
void BM_CycleAllLayouts(benchmark::State& state) {
  Wall wall("Layout_1");
  const int layouts = wall.layout.GetLayoutCount();
  for (auto _ : state)
    for (int i = 0; i < layouts; ++i) wall.layout.SetLayoutAt(i);
  state.SetItemsProcessed(state.iterations() * layouts);
}
BENCHMARK(BM_CycleAllLayouts)->Unit(benchmark::kMicrosecond);

void BM_LoadShipped(benchmark::State& state) {
  const CString path = NUV_RESOURCES_DIR "Layout.ini";
  CWindowLayoutData list;
  for (auto _ : state) benchmark::DoNotOptimize(list.Load(path));
  if (list.GetCount() != 11) state.SkipWithError("the shipped file did not load");
}
BENCHMARK(BM_LoadShipped)->Unit(benchmark::kMicrosecond);

// Written over the same file each time: every entry rereads and replaces the file three times.
void BM_SaveShipped(benchmark::State& state) {
  std::string dir = "/tmp/nuv-layout-bench-XXXXXX";
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const CString path = (dir + "/Layout.ini").c_str();
  CWindowLayoutData list;
  list.Load("/nonexistent/Layout.ini");
  for (auto _ : state) benchmark::DoNotOptimize(list.Save(path));
  unlink(path.GetString());
  rmdir(dir.c_str());
}
BENCHMARK(BM_SaveShipped)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
