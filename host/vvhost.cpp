// The demo host: loads the module as the client application would and shows what it offers.
//
//   vvhost                      lists the module's registered classes
//   vvhost theme <file.xaml> [out.png]
//                               builds the resource file into a top-level window, renders it and
//                               saves a picture of it (default: vvhost-theme.png); the file's
//                               folder becomes the resources folder, a bare name is taken from
//                               the default one
//   vvhost livewindow [prefix]  a live page of one window and the live-view controller on a
//                               simulated device, connecting and then playing; saves
//                               <prefix>-connecting.png and <prefix>-playing.png (default prefix:
//                               vvhost-livewindow)
//   vvhost liveview [prefix]    the main live view and the live-view controller with 16 channels
//                               of four simulated devices: layouts, pages, ratio, full window, and
//                               the window assignments saved and loaded; saves seven pictures
//                               <prefix>-*.png (default prefix: vvhost-liveview)
//   vvhost wall [prefix]        a live wall of 16 windows on simulated devices in a 1280x720
//                               window: layouts, pages, a double click, a drag and a layout of
//                               the host's own; saves <prefix>-layout16.png, -layout4-page0.png,
//                               -layout4-page3.png, -layout6.png, -layout10.png, -maximised.png,
//                               -restored.png, -swapped.png and -custom.png (default prefix:
//                               vvhost-wall)
//   vvhost playback [prefix]    the road of one playback: the playback controller on a playback
//                               wall with the host's time bar, a simulated recorder's day played
//                               across its gap, fast, backwards and to its end; saves
//                               <prefix>-forward, -gap, -fast, -reverse and -end.png (default
//                               prefix: vvhost-playback)
//   vvhost playbackview [prefix]
//                               the main playback view with the playback controller on a
//                               simulated device: plays four channels, opens the context menu
//                               on window 2, changes the layout, closes window 2 from the menu
//                               and shows the view full screen; saves <prefix>-view.png,
//                               -menu.png, -layout9.png, -closed.png and -fullwindow.png
//                               (default prefix: vvhost-playbackview)

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/DemoLiveView.h"
#include "host/DemoLiveWindow.h"
#include "host/DemoPlayback.h"
#include "host/DemoPlaybackView.h"
#include "host/DemoWall.h"
#include "host/HostHarness.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"

namespace {

int ListClasses(ICORVANE* lib) {
  printf("library %s, version %s\n", lib->GetName(), lib->GetVersion());
  printf("%d registered classes\n", lib->GetClassObjectCount());
  for (const nuvhost::ClassEntry& c : nuvhost::ListClasses(lib))
    printf("  %-32s %s\n", c.className.c_str(), c.interfaceName.c_str());
  return 0;
}

// A file whose root is no window class is shown inside a plain theme window.
int ThemeScenario(const std::string& file, const std::string& out) {
  winplat::Clock::UseManual(true);
  std::string name = file;
  size_t slash = file.rfind('/');
  if (slash != std::string::npos) {
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(file.substr(0, slash + 1).c_str());
    name = file.substr(slash + 1);
  }
  CThemeManager* theme = CThemeManager::GetThemeManger();
  IThemeWindow* window = nullptr;
  std::unique_ptr<CThemeStreamNode> root(theme->LoadResourceNode(name.c_str()));
  if (!root) {
    fprintf(stderr, "vvhost: %s\n", theme->GetLastErrorText().GetString());
    return 1;
  }
  window = theme->InstanceThemeWindow(name.c_str());
  if (!window) {
    window = theme->InstanceThemeWindow("Window");
    IThemeElement* content = window ? theme->InstanceElement(name.c_str(), window) : nullptr;
    if (!content) {
      fprintf(stderr, "vvhost: %s\n", theme->GetLastErrorText().GetString());
      if (window) dynamic_cast<IDVRObject*>(window)->Release();
      return 1;
    }
    window->SetWidth(640);
    window->SetHeight(480);
    dynamic_cast<CThemeElementBase*>(window)->AddLogicalChild(content, -1);
    dynamic_cast<IDVRObject*>(content)->Release();
  }
  theme->ClearLastError();  // what remains afterwards came from building and showing
  window->Show();
  winplat::test::PumpMessages();
  CString problems = theme->GetLastErrorText();
  if (!problems.IsEmpty()) fprintf(stderr, "vvhost: %s\n", problems.GetString());
  HWND hwnd = dynamic_cast<CThemeWindowBase*>(window)->GetSafeHwnd();
  bool saved = hwnd && winplat::test::SaveWindowPng(hwnd, out.c_str());
  window->Close();
  winplat::test::PumpMessages();
  dynamic_cast<IDVRObject*>(window)->Release();
  if (!saved) {
    fprintf(stderr, "vvhost: the theme scenario could not save %s\n", out.c_str());
    return 1;
  }
  char full[PATH_MAX];
  printf("theme window saved to %s\n", realpath(out.c_str(), full) ? full : out.c_str());
  return 0;
}

// A live page of one window: the module's wall, window and controller.
int LiveWindowScenario(ICORVANE* lib, const std::string& prefix) {
  std::vector<std::string> report;
  bool ok = nuvhost::RunLiveWindowDemo(lib, prefix.c_str(), &report);
  for (const std::string& line : report) printf("%s\n", line.c_str());
  if (!ok) fprintf(stderr, "vvhost: the live window scenario did not complete\n");
  return ok ? 0 : 1;
}

int LiveViewScenario(ICORVANE* lib, const std::string& prefix) {
  bool ok = nuvhost::RunLiveViewDemo(lib, prefix.c_str());
  if (!ok) fprintf(stderr, "vvhost: the live view scenario did not complete\n");
  return ok ? 0 : 1;
}

// The module's live wall, its windows and stream windows made by the live-view controller.
int WallScenario(ICORVANE* lib, const std::string& prefix) {
  std::vector<std::string> report;
  bool ok = nuvhost::RunWallDemo(lib, prefix.c_str(), &report);
  for (const std::string& line : report) printf("%s\n", line.c_str());
  if (!ok) fprintf(stderr, "vvhost: the wall scenario did not complete\n");
  return ok ? 0 : 1;
}

// The playback controller of the module on its playback wall, with the host's time bar.
int PlaybackScenario(ICORVANE* lib, const std::string& prefix) {
  std::vector<std::string> report;
  bool ok = nuvhost::RunPlaybackDemo(lib, prefix.c_str(), &report);
  for (const std::string& line : report) printf("%s\n", line.c_str());
  if (!ok) fprintf(stderr, "vvhost: the playback scenario did not complete\n");
  return ok ? 0 : 1;
}

// The module's main playback view and playback controller, on a simulated device.
int PlaybackViewScenario(ICORVANE* lib, const std::string& prefix) {
  std::vector<std::string> report;
  bool ok = nuvhost::RunPlaybackViewDemo(lib, prefix.c_str(), &report);
  for (const std::string& line : report) printf("%s\n", line.c_str());
  if (!ok) fprintf(stderr, "vvhost: the playback view scenario did not complete\n");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  nuvhost::LoadedModule module = nuvhost::LoadModule();
  if (!module.lib) {
    fprintf(stderr, "vvhost: %s\n", module.error.c_str());
    return 1;
  }
  if (argc >= 3 && strcmp(argv[1], "theme") == 0)
    return ThemeScenario(argv[2], argc >= 4 ? argv[3] : "vvhost-theme.png");
  if (argc >= 2 && strcmp(argv[1], "livewindow") == 0)
    return LiveWindowScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-livewindow");
  if (argc >= 2 && strcmp(argv[1], "liveview") == 0)
    return LiveViewScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-liveview");
  if (argc >= 2 && strcmp(argv[1], "wall") == 0)
    return WallScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-wall");
  if (argc >= 2 && strcmp(argv[1], "playback") == 0)
    return PlaybackScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-playback");
  if (argc >= 2 && strcmp(argv[1], "playbackview") == 0)
    return PlaybackViewScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-playbackview");
  if (argc >= 2) {
    fprintf(stderr, "usage: vvhost [theme <file.xaml> [out.png] | livewindow [prefix] | "
                    "liveview [prefix] | wall [prefix] | playback [prefix] | "
                    "playbackview [prefix]]\n");
    return 2;
  }
  return ListClasses(module.lib);
}
