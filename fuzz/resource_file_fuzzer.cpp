// Resource files as a hostile user might write them, loaded as the theme library loads the
// module's: each input becomes the files of a resources folder of its own, and its first file is
// parsed, built under a window (or as the window, when its root is one), laid out at a few sizes,
// painted and closed. Loading must never crash, abort or throw, whatever the files hold.
//
// An input is up to eight files separated by NUL bytes: the first is "Fuzz.xaml", the file
// loaded; the second "Theme.xaml", the folder's global resources; the others "P2.xaml" to
// "P7.xaml", for ConfigSource attributes to name.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/theme/Theme.h"
#include "platform/theme/ThemeTestHooks.h"
#include "platform/win/Clock.h"
#include "platform/win/TestHooks.h"
#include "platform/win/WindowTestHooks.h"

namespace {

constexpr int kMaxFiles = 8;

std::string g_Folder;

std::string FileName(int index) {
  if (index == 0) return "Fuzz.xaml";
  if (index == 1) return "Theme.xaml";
  return "P" + std::to_string(index) + ".xaml";
}

void WriteFile(const std::string& name, const char* data, size_t size) {
  FILE* file = std::fopen((g_Folder + name).c_str(), "wb");
  if (!file) __builtin_trap();
  if (size && std::fwrite(data, 1, size, file) != size) __builtin_trap();
  std::fclose(file);
}

// Lays the window out at a few sizes, down to an empty width, and paints each.
void ShowAtSizes(IThemeWindow* window) {
  static const int kSizes[][2] = {{320, 240}, {0, 200}, {1, 1}};
  for (const auto& size : kSizes) {
    window->SetWidth(size[0]);
    window->SetHeight(size[1]);
    window->Show();
    window->UpdateLayout();
    winplat::test::PumpMessages(10000);
  }
}

}  // namespace

// Font configuration keeps caches of its own that the leak checker cannot see as reachable.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  winplat::Clock::UseManual(true);
  char pattern[] = "/tmp/nuv-fuzz-resources-XXXXXX";
  if (!mkdtemp(pattern)) __builtin_trap();
  g_Folder = std::string(pattern) + "/";
  std::atexit([] {
    for (int index = 0; index < kMaxFiles; ++index) ::unlink((g_Folder + FileName(index)).c_str());
    ::rmdir(g_Folder.c_str());
  });
  // Bounded as in the library, but lower: each input then takes a few MB and milliseconds.
  theme_test::SetElementBudget(300);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A small screen: maximised and full-screen windows are painted at its size.
  winplat::test::SetMonitors({{CRect(0, 0, 640, 480), CRect()}});
  const char* text = reinterpret_cast<const char*>(data);
  const char* end = text + size;
  for (int index = 0; index < kMaxFiles; ++index) {
    std::string name = FileName(index);
    if (!text) {
      ::unlink((g_Folder + name).c_str());
      continue;
    }
    const char* nul = static_cast<const char*>(std::memchr(text, 0, end - text));
    const char* stop = nul && index + 1 < kMaxFiles ? nul : end;
    WriteFile(name, text, stop - text);
    text = stop == end ? nullptr : stop + 1;
  }
  // Setting the folder reads its theme anew, so nothing of one input stays for the next.
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(g_Folder.c_str());
  CThemeManager* theme = CThemeManager::GetThemeManger();
  IThemeWindow* window = theme->InstanceThemeWindow("Fuzz.xaml");
  if (!window) {
    window = theme->InstanceThemeWindow("Window");
    if (!window) __builtin_trap();
    if (IThemeElement* content = theme->InstanceElement("Fuzz.xaml", window)) {
      dynamic_cast<CThemeElementBase*>(window)->AddLogicalChild(content, -1);
      dynamic_cast<IDVRObject*>(content)->Release();
    }
  }
  ShowAtSizes(window);
  window->Close();
  winplat::test::PumpMessages(10000);
  dynamic_cast<IDVRObject*>(window)->Release();
  theme->ClearLastError();
  winplat::test::ResetWindowSystem();
  winplat::test::ClearDebugOutput();  // load errors are written there too
  return 0;
}
