// The demo host's wall scenario (vvhost wall): a live wall of the loaded module in a 1280 x 720
// theme window built from the host's resource file "DemoWall.xaml", with 16 live windows and
// their stream windows made by the live-view controller (both by class name), each showing a
// simulated device channel, on the manual clock. It changes layouts and pages, maximises,
// drags one window onto another and adds a layout of its own, saving a picture of each step
// and reporting what the wall shows.
//
//   nuvhost::LoadedModule module = nuvhost::LoadModule();
//   std::vector<std::string> report;
//   if (!nuvhost::RunWallDemo(module.lib, "/tmp/wall", &report)) ...
//   // /tmp/wall-layout16.png ...; report lines such as
//   //   "layout16: layout=Layout_16 page=0 selected=0 shown=16 saved /tmp/wall-layout16.png"
//
// The host drives the stand-ins' simulator itself. The resources folder must hold the module's
// resource files and the host's (the build copies it there). Call it on the host's user-interface thread; it leaves the clock
// manual.
#pragma once

#include <string>
#include <vector>

class ICORVANE;

namespace nuvhost {

// False when the wall cannot be built or a picture cannot be saved; the report then says how
// far it got.
bool RunWallDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report);

}  // namespace nuvhost
