// The demo host's pop-up scenario (vvhost popup): the module's pop-up video dialog, made by class
// name, placed and opened on a simulated device on the manual clock; it saves a picture of the
// dialog connecting and one playing, then closes the video with an injected click on "Close".
//
//   std::vector<std::string> report;
//   nuvhost::RunPopVideoDemo(module.lib, "/tmp/demo", &report);
//   // /tmp/demo-popup-connecting.png, /tmp/demo-popup.png; report lines such as
//   //   "window text: '  Rear door (R)'", "after Close: IsVisible=0 IsSameVideo=0"
//
// Call it on the host's user-interface thread; it leaves the clock manual.
#pragma once

#include <string>
#include <vector>

class ICORVANE;

namespace nuvhost {

// False when the library lacks the class, a picture cannot be saved or the dialog does not do
// what the report checks; the report then says how far it got.
bool RunPopVideoDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report);

}  // namespace nuvhost
