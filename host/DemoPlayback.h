// The demo host's playback scenario (vvhost playback): the road of one playback. The host makes
// the playback controller by class name, shows the module's playback wall in a theme window with
// the host's own time bar under it, plays a simulated bus recorder's day across its gap, fast,
// backwards and to its end, and saves a picture at each stage. A host observer reports every
// call it hears.
//
//   nuvhost::LoadedModule module = nuvhost::LoadModule();
//   std::vector<std::string> report;
//   if (!nuvhost::RunPlaybackDemo(module.lib, "/tmp/pb", &report)) ...
//   // /tmp/pb-forward.png, -gap, -fast, -reverse, -end; lines such as
//   //   "observer: OnPlayTimeChange(2024-03-05 10:00:00)"
//   //   "pictures: CH1 2024-03-05 10:00:02 | CH2 2024-03-05 10:00:02 | ..."
//
// On the manual clock, with the simulator drawing pictures. Call it on the host's user-interface
// thread; it leaves the clock manual.
#pragma once

#include <string>
#include <vector>

class ICORVANE;

namespace nuvhost {

// False when a class is missing, the window cannot be built, the playback does not reach a
// stage, or a picture cannot be saved; the report then says how far it got.
bool RunPlaybackDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report);

}  // namespace nuvhost
