// The demo host's playback-view scenario (vvhost playbackview): the module's main playback view
// "UserVideoViewMainPlayback" in a 1280 x 800 theme window built from the host's resource file
// "DemoPlaybackView.xaml", its wall making 32 playback windows by class name, and the playback
// controller "CQxVideoPlayback" made by class name and given its source through a
// PlaybackOpenInfo record filled at its byte offsets, on the simulated device "10.0.0.8" and the
// manual clock. A host callback answers the menu's "Menu_CloseVideo" and "Menu_OpenVideo" with
// the controller; the host's texts ("DemoPlaybackTexts.xaml") name the menu's items.
//
//   nuvhost::LoadedModule module = nuvhost::LoadModule();
//   std::vector<std::string> report;
//   if (!nuvhost::RunPlaybackViewDemo(module.lib, "/tmp/pv", &report)) ...
//   // /tmp/pv-view.png, -menu.png, -layout9.png, -closed.png, -fullwindow.png; report lines
//   //   such as "menu: items=7 Menu_CloseVideo=enabled Menu_OpenVideo=disabled"
//
// It drives the stand-ins' simulator and input, which nothing in the module may touch. The
// resources folder must hold the module's resource files and the host's (the build copies them
// there). Call it on the host's user-interface thread; it leaves the clock manual.
#pragma once

#include <string>
#include <vector>

class ICORVANE;

namespace nuvhost {

// False when the view cannot be built or a picture cannot be saved; the report then says how
// far it got.
bool RunPlaybackViewDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report);

}  // namespace nuvhost
