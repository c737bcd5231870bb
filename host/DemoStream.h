// The demo host's stream scenario (vvhost stream): one live stream window in a top-level window
// over a simulated device, on the manual clock, saved as a PNG. The host builds the module's video
// windows in, rather than reaching them through the loaded module, because the scenario drives
// the stand-ins' simulator and test hooks, which nothing in the module may touch.
//
//   if (!nuvhost::RunStreamDemo("/tmp/stream.png")) ...   // true when the picture was saved
//
// Call it on the host's user-interface thread; it leaves the clock manual.
#pragma once

namespace nuvhost {

// False for a null or empty path, or when the window could not be made or saved.
bool RunStreamDemo(const char* pngPath);

}  // namespace nuvhost
