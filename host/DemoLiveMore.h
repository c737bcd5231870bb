// The demo host's multi-monitor scenario (vvhost livemore): two monitors (1920x1080 at (0, 0),
// 1280x1024 at (1920, 0)) and INI "LiveView" "Screen" = "16,9"; the multi-monitor main view in
// the host's themed main window on the main monitor, the live-view controller created with its
// view, both made by class name; 25 channels of simulated devices, each showing its name, all on
// the manual clock. It prints a line per step and saves, one picture per monitor's window:
//
//   <prefix>-monitor0.png              16 windows on "Layout_16"
//   <prefix>-monitor1.png              9 windows on "Layout_9", the tool bar up to "Layout_9"
//   <prefix>-drag-monitor1.png         inside the drag of window 3 of monitor 0 over window 5 of
//                                      monitor 1: the red target frame
//   <prefix>-exchanged-monitor0.png    after the drop: the two channels exchanged
//   <prefix>-exchanged-monitor1.png
//   <prefix>-monitor1-layout4.png      after a click on "Layout_4" of monitor 1's tool bar
//   <prefix>-monitor1-page2.png        then "VideoPageNext"
//   <prefix>-chooser.png               the layout pop-up over the main monitor, while shown
//
// Window numbers are ids (from 0) within their monitor. Call it on the host's user-interface
// thread; it leaves the clock manual.
#pragma once

class ICORVANE;

namespace nuvhost {

// False when something could not be made or a picture could not be saved or decoded.
bool RunLiveMoreDemo(ICORVANE* lib, const char* prefix);

}  // namespace nuvhost
