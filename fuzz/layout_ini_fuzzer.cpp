// Layout.ini files as a user might edit them: loading must never crash, every entry must keep
// Count equal to its cells, and the layout engine must place a few windows with every entry made
// current, at sizes down to nothing, without dividing by zero or losing a window.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/theme/ThemeManager.h"
#include "platform/win/Kernel.h"
#include "tests/wall/PlainVideoWindow.h"
#include "wall/WindowLayoutData.h"
#include "wall/WndLayout.h"

// The theme library and the window system are not linked: the target always names its file, its
// windows have no element, and the engine's debug output goes nowhere.
CThemeResourceMgr* CThemeResourceMgr::GetThemeResourceMgr() { return nullptr; }
CString CThemeResourceMgr::GetResourcesPath() { return CString("/nonexistent/"); }
void SetElementVisibility(IThemeElement*, int, int) {}
void OutputDebugStringA(LPCSTR) {}

namespace {

constexpr int kWindows = 5;

// Every window stays in the order at its own index, and no more windows are shown than a page
// holds.
void CheckOrder(CWndLayout& layout) {
  if (layout.GetCount() != kWindows) __builtin_trap();
  int shown = 0;
  for (int i = 0; i < kWindows; ++i) {
    const int id = layout.GetIdByIndex(i);
    if (id < 0 || layout.GetIndexById(id) != i) __builtin_trap();
    shown += layout.IsWindowShown(id);
  }
  const int pageSize = layout.GetPageSize();
  if (!layout.IsMaximized() && pageSize >= 0 && shown > pageSize) __builtin_trap();
  if (layout.IsMaximized() && shown != 1) __builtin_trap();
}

// The file each input is written to; removed when the run ends.
struct InputFile {
  std::string path = "/tmp/fuzz_layout_ini." + std::to_string(getpid()) + ".ini";
  ~InputFile() { unlink(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const InputFile input;
  const std::string& path = input.path;
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return 0;
  fwrite(data, 1, size, f);
  fclose(f);

  CWndLayout layout;
  IWindowLayoutData* list = layout.GetLayoutData();
  list->Load(path.c_str());
  if (list->GetCount() == 0) __builtin_trap();  // a file never leaves no layout
  for (int i = 0; i < list->GetCount(); ++i) {
    WindowLayoutInfo* info = list->GetAt(i);
    if (info->Count != static_cast<int>(info->Cells.size())) __builtin_trap();
  }

  std::vector<walltest::PlainVideoWindow> windows;
  windows.reserve(kWindows);
  for (int id = 0; id < kWindows; ++id) {
    windows.emplace_back(id);
    windows.back().SetVideoOpened(id % 2);
    layout.AddWindow(&windows.back());
  }
  const CRect sizes[] = {CRect(0, 0, 0, 0), CRect(0, 0, 1, 1), CRect(0, 0, 800, 600)};
  // Many sections make many entries; a bounded number is enough to reach every shape.
  const int entries = list->GetCount() < 64 ? list->GetCount() : 64;
  for (const CRect& size : sizes) {
    layout.SetSize(size);
    for (int i = 0; i < entries; ++i) {
      layout.SetLayoutAt(i);
      layout.Arrange(1);
      CheckOrder(layout);
      layout.NextPage();
      layout.PrevPage();
      layout.PrevPage();
      layout.SetPage(layout.GetPageCount() - 1);
      layout.SetPage(-3);
      CheckOrder(layout);
      layout.SetMaximized(i % kWindows);
      layout.NextPage();
      layout.SetPage((i + 2) % kWindows);
      CheckOrder(layout);
      layout.HitTest(CPoint(size.Width() / 2, size.Height() / 2));
      layout.SetMaximized(-1);
      layout.Swap(0, kWindows - 1, 1);
      layout.ResetOrder();
      CheckOrder(layout);
    }
  }
  return 0;
}
