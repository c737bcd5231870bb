// Filling and text drawing on a full-HD surface, as a wall of 128 video windows paints them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "platform/win/Gdi.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/Surface.h"
#include "platform/win/detail/SurfaceDC.h"

namespace {

// 16 columns by 8 rows cut the surface into 128 cells of 120 x 135 pixels, with no remainder in
// either direction.
constexpr int kWidth = 1920, kHeight = 1080, kColumns = 16, kRows = 8;

struct Wall {
  winplat::Surface surface{kWidth, kHeight};
  HDC dc = nullptr;
  Wall() {
    winplat::detail::SurfaceDCParams params;
    params.surface = &surface;
    params.clip = winplat::Region(RECT{0, 0, kWidth, kHeight});
    params.deviceSize = SIZE{kWidth, kHeight};
    dc = winplat::detail::CreateSurfaceDC(params);
  }
  // The DC was made over a pointer to `surface`, so it goes first: this body runs before the
  // members are destroyed.
  ~Wall() { winplat::detail::DeleteSurfaceDC(dc); }
  // Cells run row by row: cell 17 is column 1, row 1, giving {120, 135, 240, 270}.
  static RECT Cell(int i) {
    int w = kWidth / kColumns, h = kHeight / kRows;
    int x = (i % kColumns) * w, y = (i / kColumns) * h;
    return RECT{x, y, x + w, y + h};
  }
};

void BM_FillSolidRect128Cells(benchmark::State& state) {
  Wall wall;
  CDC dc;
  dc.Attach(wall.dc);
  for (auto _ : state) {
    for (int i = 0; i < kColumns * kRows; ++i) {
      RECT cell = Wall::Cell(i);
      dc.FillSolidRect(&cell, RGB(i, 40, 40));
    }
    // Both clears are inside the timed loop, so their cost counts in each iteration.
    winplat::test::ClearDrawOps(wall.dc);
    wall.surface.ClearDrawLog();
  }
  // `wall` deletes the handle, so `dc` must let go of it before its own destructor would delete it
  // too.
  dc.Detach();
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
  // The cells tile the surface, so one iteration fills 1920 * 1080 pixels of 4 bytes, 8,294,400
  // bytes.
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight * 4);
}
BENCHMARK(BM_FillSolidRect128Cells)->Unit(benchmark::kMicrosecond);

void BM_DrawText128Titles(benchmark::State& state) {
  winplat::test::UseBoxFontOnly(false);
  Wall wall;
  CDC dc;
  dc.Attach(wall.dc);
  LOGFONT lf{};
  // A negative height asks for the character height, without internal leading.
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "Arial");
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc.SelectObject(&font);
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  char titles[kColumns * kRows][40];
  // Formatted ahead of the loop to keep snprintf out of the timing; i = 5 ends in "Camera 1 - 6".
  for (int i = 0; i < kColumns * kRows; ++i)
    std::snprintf(titles[i], sizeof(titles[i]), "\xC9\xE8\xB1\xB8 Camera %d - %d", i / 4, i + 1);
  for (auto _ : state) {
    for (int i = 0; i < kColumns * kRows; ++i) {
      RECT cell = Wall::Cell(i);
      dc.DrawText(titles[i], -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    winplat::test::ClearDrawOps(wall.dc);
    wall.surface.ClearDrawLog();
  }
  // `font` is destroyed before `dc` and must not still be selected then.
  dc.SelectObject(old);
  dc.Detach();
  state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(BM_DrawText128Titles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
