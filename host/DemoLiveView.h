// The demo host's live view scenario (vvhost liveview): the main live view in a 1280x800 page and
// the live-view controller on its wall, both made by class name, 16 channels of four simulated
// devices, and the layout, page, ratio and full-window changes made by injected clicks on the
// view's buttons, all on the manual clock. It prints every call of its host sink and host
// callback with the clock time, and saves these pictures, each checked to decode:
//
//   <prefix>-connecting.png    "Layout_16" right after the opens, every window connecting
//   <prefix>-16.png            8 s later: 16 playing windows with titles and statistics
//   <prefix>-4-page2.png       "Layout_4", page 2 (windows 9 to 12)
//   <prefix>-ratio-16-9.png    the same after "Size_16_9": letterboxed pictures
//   <prefix>-6.png             "Layout_6", window 1 selected in the large cell
//   <prefix>-fullwindow.png    the whole screen in full-window mode, from inside its loop
//   <prefix>-loaded.png        after saving, clearing and loading the window assignments
//
// The save file is <prefix>-save.dat. Call it on the host's user-interface thread; it leaves the
// clock manual.
#pragma once

class ICORVANE;

namespace nuvhost {

// False when something could not be made or a picture could not be saved or decoded.
bool RunLiveViewDemo(ICORVANE* lib, const char* prefix);

}  // namespace nuvhost
