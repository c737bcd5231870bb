// The demo host's patrol scenario (vvhost patrol): the module's patrol runner, made by class
// name, runs the tour "Tour" of one item for a minute of simulated time on the manual clock: the
// four channels of "Bus 7" and then the four of "Bus 9" in windows "0" .. "3", turning every
// 10 seconds. The host's sink maps a device id to its record and a window id to a layout index.
//
//   std::vector<std::string> report;
//   nuvhost::RunPatrolDemo(module.lib, "/tmp/demo", &report);
//   // report lines such as "  0.2 s  close window 0 -> CloseVideo(0)"
//   //                      "  0.2 s  open Bus 7 channel 0 in window 0 -> OpenVideo(0, Bus 7 CH1)"
//
// The host's sink here stands in for the live view: it records the controller calls it would
// make (CloseVideo, OpenVideo by layout index) instead of making them. Call it on the host's
// user-interface thread; it leaves the clock manual.
#pragma once

#include <string>
#include <vector>

class ICORVANE;

namespace nuvhost {

// False when the library lacks the class or the patrol does not run; the report then says how far
// it got.
bool RunPatrolDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report);

}  // namespace nuvhost
