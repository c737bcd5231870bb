// How the window layer tells the GDI the screen's size: what memory DCs made compatible with the
// screen (CreateCompatibleDC(nullptr)) answer for HORZRES and VERTRES. 1920 x 1080 until set.
#pragma once

#include "platform/win/Geometry.h"

namespace winplat::detail {

// Any thread.
void SetScreenDeviceSize(SIZE size);

}  // namespace winplat::detail
