// The demo host's live window scenario (vvhost livewindow): one live video window of the loaded
// module, made by class name and built from its resource file under a wall-like host window,
// connected to a simulated device through a stream window wired as the live-view controller
// wires it, on the manual clock. It saves a picture of each state it passes and reports what the
// window shows.
//
//   nuvhost::LoadedModule module = nuvhost::LoadModule();
//   std::vector<std::string> report;
//   if (!nuvhost::RunLiveWindowDemo(module.lib, "/tmp/lw", &report)) ...
//   // /tmp/lw-connecting.png, /tmp/lw-playing.png; report lines such as
//   //   "playing: title=1 Front door picture=visible statistics=   704*576     25 FPS     ..."
//
// The stream window is built into the host (host/CMakeLists.txt), standing in for the live-view
// controller that owns the stream windows; it drives the stand-ins' simulator, which nothing in
// the module may touch. Call it on the host's user-interface thread; it leaves the clock manual.
#pragma once

#include <string>
#include <vector>

class ICORVANE;

namespace nuvhost {

// False when the library lacks the class, the window cannot be built, or a picture cannot be
// saved; the report then says how far it got.
bool RunLiveWindowDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report);

}  // namespace nuvhost
