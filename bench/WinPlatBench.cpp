// The window layer under the loads the module puts on it: a burst of posted messages, relayout of
// a 128-window wall, and painting that wall. The status records sent from library threads are
// measured in CrossThreadSendBench.cpp.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/win/WinPlat.h"
#include "platform/win/WindowTestHooks.h"

namespace {

constexpr int kWindows = 128;
// Columns times rows must equal kWindows: 16 x 8 = 128 cells of 120 x 135 pixels.
constexpr int kColumns = 16;
constexpr int kRows = 8;

class Counter : public CWnd {
 public:
  int handled = 0;

 protected:
  afx_msg LRESULT OnStatus(WPARAM, LPARAM lParam) {
    ++handled;
    return lParam;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Counter, CWnd)
ON_MESSAGE(WM_USER + 300, &Counter::OnStatus)
END_MESSAGE_MAP()

// A video cell: fills itself in WM_PAINT, as the walls' windows do.
class Cell : public CWnd {
 public:
  COLORREF color = RGB(0, 0, 0);

 protected:
  afx_msg void OnPaint() {
    // Constructing the paint DC also validates the window; without it WM_PAINT would keep coming
    // back.
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, color);
  }
  // Reports the background as erased, since OnPaint covers the whole client area anyway.
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Cell, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRect CellRect(int i, int shift) {
  int w = 1920 / kColumns, h = 1080 / kRows;
  int x = (i % kColumns) * w, y = (i / kColumns) * h;
  // A one-pixel margin is kept on each side. Cell 17 is in column 1, row 1, so x = 120 and y =
  // 135, and with shift 0 it gets (121, 136, 239, 269).
  return CRect(x + 1 + shift, y + 1 + shift, x + w - 1 + shift, y + h - 1 + shift);
}

struct Wall {
  Cell top;
  // Declared after the parent so that the children are destroyed before it.
  std::vector<std::unique_ptr<Cell>> cells;

  Wall() {
    top.color = RGB(2, 24, 45);
    top.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "wall",
                 WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1920, 1080, nullptr, nullptr);
    for (int i = 0; i < kWindows; ++i) {
      auto cell = std::make_unique<Cell>();
      cell->color = RGB(i, 255 - i, 128);
      cell->Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                   CellRect(i, 0), &top, 10000 + i);
      cells.push_back(std::move(cell));
    }
    // The first painting is finished here, before a benchmark starts its timer.
    winplat::test::PumpMessages();
  }
};

void BM_DispatchPostedMessages(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Counter wnd;
  wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) wnd.PostMessage(WM_USER + 300, 0, i);
    winplat::test::PumpMessages(count + 1);
  }
  state.SetItemsProcessed(state.iterations() * count);
  // The handler's count is compared over all iterations, so a dropped message fails the benchmark
  // instead of making it look faster.
  if (wnd.handled != state.iterations() * count) state.SkipWithError("messages were lost");
}
BENCHMARK(BM_DispatchPostedMessages)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Move128Children(benchmark::State& state) {
  Wall wall;
  int shift = 0;
  for (auto _ : state) {
    // Alternates between 1 and 0, so every cell really moves by a pixel in each round; the cells
    // were created at shift 0.
    shift ^= 1;
    for (int i = 0; i < kWindows; ++i) {
      CRect r = CellRect(i, shift);
      wall.cells[i]->MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
    }
    state.PauseTiming();
    // Discards the invalid areas the moves left, without painting them, so painting stays out of
    // this measurement.
    wall.top.RedrawWindow(nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kWindows);
}
BENCHMARK(BM_Move128Children)->Unit(benchmark::kMicrosecond);

// The whole wall invalidated and painted: the parent, then 128 clipped children, each filling
// itself.
void BM_Paint1080pWallWith128ClippedChildren(benchmark::State& state) {
  Wall wall;
  for (auto _ : state) {
    // This only marks the windows invalid; the WM_PAINT messages are handled by the pump that
    // follows.
    wall.top.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    winplat::test::PumpMessages();
  }
  state.SetItemsProcessed(state.iterations() * (kWindows + 1));
}
BENCHMARK(BM_Paint1080pWallWith128ClippedChildren)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
