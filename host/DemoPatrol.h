// The demo host's patrol scenario (vvhost patrol): the main live view in a 1280x800 page with
// "Layout_4", the live-view controller on its wall and the patrol runner, all made by class name,
// run the tour "Tour" of one item for a minute of simulated time on the manual clock: the four
// channels of "Bus 7" and then the four of "Bus 9", two simulated devices, in windows "0" .. "3",
// turning every 10 seconds. The host's patrol sink maps a device id to its record and a window id
// to a layout index and calls the controller's CloseVideo and OpenVideo.
//
//   std::vector<std::string> report;
//   nuvhost::RunPatrolDemo(module.lib, "/tmp/demo", &report);
//   // report lines such as "  0.2 s  close window 0 -> CloseVideo(0)"
//   //                      "  0.2 s  open Bus 7 channel 0 in window 0 -> OpenVideo(0, Bus 7 CH1)"
//   //                      "picture 1 at 3.2 s: Bus 7 CH1 playing, Bus 7 CH2 playing, ..."
//   // /tmp/demo-patrol-1.png 3 s after the first turn (Bus 7 playing), /tmp/demo-patrol-2.png
//   // 3 s after the second (Bus 9)
//
// Call it on the host's user-interface thread; it leaves the clock manual.
#pragma once

#include <string>
#include <vector>

class ICORVANE;

namespace nuvhost {

// False when something could not be made, the patrol opened nothing, or a picture could not be
// saved or decoded; the report then says how far it got.
bool RunPatrolDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report);

}  // namespace nuvhost
