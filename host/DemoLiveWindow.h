// The demo host's live window scenario (vvhost livewindow): a live page of one window, as a host
// builds it: the live wall made by class name, the live-view controller made by class name and
// given the wall, layout "Layout_1"; the window's channel opened on a simulated device on the
// manual clock. It saves a picture of each state the window passes and reports what it shows.
//
//   nuvhost::LoadedModule module = nuvhost::LoadModule();
//   std::vector<std::string> report;
//   if (!nuvhost::RunLiveWindowDemo(module.lib, "/tmp/lw", &report)) ...
//   // /tmp/lw-connecting.png, /tmp/lw-playing.png; report lines such as
//   //   "playing: title=1 Front door picture=visible statistics=   704*576     25 FPS     ..."
//
// Every module object is made by class name and driven through its interfaces; the host drives
// the stand-ins' simulator itself. Call it on the host's user-interface thread; it leaves the
// clock manual.
#pragma once

#include <string>
#include <vector>

class ICORVANE;

namespace nuvhost {

// False when a class is missing, the page cannot be built, or a picture cannot be saved; the
// report then says how far it got.
bool RunLiveWindowDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report);

}  // namespace nuvhost
