// The demo host: loads the module as the client application would and shows what it offers.
//
//   vvhost                      lists the module's registered classes
//   vvhost theme <file.xaml> [out.png]
//                               builds the resource file into a top-level window, renders it and
//                               saves a picture of it (default: vvhost-theme.png); the file's
//                               folder becomes the resources folder, a bare name is taken from
//                               the default one; prints every load error and then exits with 1
//   vvhost livewindow [prefix]  a live page of one window and the live-view controller on a
//                               simulated device, connecting and then playing; saves
//                               <prefix>-connecting.png and <prefix>-playing.png (default prefix:
//                               vvhost-livewindow)
//   vvhost liveview [prefix]    the main live view and the live-view controller with 16 channels
//                               of four simulated devices: layouts, pages, ratio, full window, and
//                               the window assignments saved and loaded; saves seven pictures
//                               <prefix>-*.png (default prefix: vvhost-liveview)
//   vvhost popup [prefix]       the pop-up video dialog on a simulated device: saves
//                               <prefix>-popup-connecting.png and <prefix>-popup.png, then closes
//                               the video with a click on "Close" (default prefix: vvhost)
//   vvhost patrol [prefix]      the camera patrol on the main live view ("Layout_4") and the
//                               live-view controller for a minute of simulated time: reports
//                               every call of its host sink with the clock time and saves
//                               <prefix>-patrol-1.png and <prefix>-patrol-2.png (default prefix:
//                               vvhost)
//   vvhost livemore [prefix]    the multi-monitor main view on two monitors ("Screen" = "16,9")
//                               and the live-view controller with 25 channels: both monitors, a
//                               drag from one monitor to the other, monitor 1's tool bar and the
//                               layout pop-up; saves eight pictures <prefix>-*.png (default
//                               prefix: vvhost-livemore)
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

#include "host/DemoLiveMore.h"
#include "host/DemoLiveView.h"
#include "host/DemoLiveWindow.h"
#include "host/DemoPatrol.h"
#include "host/DemoPopVideo.h"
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

// Every error the loads recorded since the last clear, one line each; true when there was none.
bool ReportLoadErrors(CThemeManager* theme) {
  int count = theme->GetLoadErrorCount();
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    CString error = theme->GetLoadError(i);
    if (error.IsEmpty()) break;  // past those kept
    fprintf(stderr, "vvhost: %s\n", error.GetString());
    ++shown;
  }
  if (shown < count) fprintf(stderr, "vvhost: and %d more errors\n", count - shown);
  return count == 0;
}

// A file whose root is no window class is shown inside a plain theme window. Whatever was built
// is saved; every error of the loads is printed, and the exit status is 1 when there was one (the
// file did not build as written).
int ThemeScenario(const std::string& file, const std::string& out) {
  winplat::Clock::UseManual(true);
  std::string name = file;
  size_t slash = file.rfind('/');
  if (slash != std::string::npos) {
    CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(file.substr(0, slash + 1).c_str());
    name = file.substr(slash + 1);
  }
  CThemeManager* theme = CThemeManager::GetThemeManger();
  // Errors of the folder's theme file count as well: they are not cleared.
  std::unique_ptr<CThemeStreamNode> root(theme->LoadResourceNode(name.c_str()));
  if (!root) {
    ReportLoadErrors(theme);
    return 1;
  }
  IDVRObject* probe = nuvhost::CreateByClassName(root->GetNodeName());
  bool rootIsWindow = probe && dynamic_cast<IThemeWindow*>(probe);
  if (probe) probe->Release();
  IThemeWindow* window = nullptr;
  if (rootIsWindow) {
    window = theme->InstanceThemeWindow(name.c_str());
  } else {
    window = theme->InstanceThemeWindow("Window");
    IThemeElement* content = window ? theme->InstanceElement(name.c_str(), window) : nullptr;
    if (content) {
      window->SetWidth(640);
      window->SetHeight(480);
      dynamic_cast<CThemeElementBase*>(window)->AddLogicalChild(content, -1);
      dynamic_cast<IDVRObject*>(content)->Release();
    } else if (window) {
      dynamic_cast<IDVRObject*>(window)->Release();
      window = nullptr;
    }
  }
  if (!window) {
    ReportLoadErrors(theme);
    return 1;
  }
  window->Show();
  winplat::test::PumpMessages();
  HWND hwnd = dynamic_cast<CThemeWindowBase*>(window)->GetSafeHwnd();
  bool saved = hwnd && winplat::test::SaveWindowPng(hwnd, out.c_str());
  window->Close();
  winplat::test::PumpMessages();
  dynamic_cast<IDVRObject*>(window)->Release();
  bool clean = ReportLoadErrors(theme);
  if (!saved) {
    fprintf(stderr, "vvhost: the theme scenario could not save %s\n", out.c_str());
    return 1;
  }
  char full[PATH_MAX];
  printf("theme window saved to %s\n", realpath(out.c_str(), full) ? full : out.c_str());
  return clean ? 0 : 1;
}

// A live page of one window: the module's wall, window and controller.
int LiveWindowScenario(ICORVANE* lib, const std::string& prefix) {
  std::vector<std::string> report;
  bool ok = nuvhost::RunLiveWindowDemo(lib, prefix.c_str(), &report);
  for (const std::string& line : report) printf("%s\n", line.c_str());
  if (!ok) fprintf(stderr, "vvhost: the live window scenario did not complete\n");
  return ok ? 0 : 1;
}

// The module's pop-up video dialog, made by class name.
int PopupScenario(ICORVANE* lib, const std::string& prefix) {
  std::vector<std::string> report;
  bool ok = nuvhost::RunPopVideoDemo(lib, prefix.c_str(), &report);
  for (const std::string& line : report) printf("%s\n", line.c_str());
  if (!ok) fprintf(stderr, "vvhost: the popup scenario did not complete\n");
  return ok ? 0 : 1;
}

// The module's camera patrol runner, made by class name.
int PatrolScenario(ICORVANE* lib, const std::string& prefix) {
  std::vector<std::string> report;
  bool ok = nuvhost::RunPatrolDemo(lib, prefix.c_str(), &report);
  for (const std::string& line : report) printf("%s\n", line.c_str());
  if (!ok) fprintf(stderr, "vvhost: the patrol scenario did not complete\n");
  return ok ? 0 : 1;
}

int LiveViewScenario(ICORVANE* lib, const std::string& prefix) {
  bool ok = nuvhost::RunLiveViewDemo(lib, prefix.c_str());
  if (!ok) fprintf(stderr, "vvhost: the live view scenario did not complete\n");
  return ok ? 0 : 1;
}

int LiveMoreScenario(ICORVANE* lib, const std::string& prefix) {
  bool ok = nuvhost::RunLiveMoreDemo(lib, prefix.c_str());
  if (!ok) fprintf(stderr, "vvhost: the multi-monitor scenario did not complete\n");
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
  if (argc >= 2 && strcmp(argv[1], "popup") == 0)
    return PopupScenario(module.lib, argc >= 3 ? argv[2] : "vvhost");
  if (argc >= 2 && strcmp(argv[1], "patrol") == 0)
    return PatrolScenario(module.lib, argc >= 3 ? argv[2] : "vvhost");
  if (argc >= 2 && strcmp(argv[1], "liveview") == 0)
    return LiveViewScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-liveview");
  if (argc >= 2 && strcmp(argv[1], "livemore") == 0)
    return LiveMoreScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-livemore");
  if (argc >= 2 && strcmp(argv[1], "wall") == 0)
    return WallScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-wall");
  if (argc >= 2 && strcmp(argv[1], "playback") == 0)
    return PlaybackScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-playback");
  if (argc >= 2 && strcmp(argv[1], "playbackview") == 0)
    return PlaybackViewScenario(module.lib, argc >= 3 ? argv[2] : "vvhost-playbackview");
  if (argc >= 2) {
    fprintf(stderr, "usage: vvhost [theme <file.xaml> [out.png] | livewindow [prefix] | "
                    "liveview [prefix] | livemore [prefix] | wall [prefix] | popup [prefix] | "
                    "patrol [prefix] | playback [prefix] | playbackview [prefix]]\n");
    return 2;
  }
  return ListClasses(module.lib);
}
