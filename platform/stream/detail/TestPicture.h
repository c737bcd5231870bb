// The simulator's moving test picture: colour bars that slide with the clock and the channel's
// name. Private to libMarbix.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/Gdi.h"
#include "platform/win/WinUser.h"

namespace marbix::detail {

// Paints the picture for the clock time into the DC's (0, 0, width, height).
void PaintTestPicture(HDC dc, int width, int height, const std::string& name, uint64_t timeMs);
// Writes the picture as an opaque PNG file; false when it cannot be made or written.
bool WriteTestPicture(const std::string& path, int width, int height, const std::string& name,
                      uint64_t timeMs);
// Draws one frame into the window's client area from the calling (library) thread, holding the
// window surface's lock for the whole frame. False when the window cannot be drawn into.
bool DrawTestPicture(HWND wnd, const std::string& name, uint64_t timeMs);

// A player's picture of one channel: the test picture, its bars placed by the play position,
// with `label`; or, where the channel has no recording, a dark picture with `label` and "no
// recording".
void PaintPlayerPicture(HDC dc, int width, int height, const std::string& label, bool recorded,
                        int64_t positionMs);
bool WritePlayerPicture(const std::string& path, int width, int height, const std::string& label,
                        bool recorded, int64_t positionMs);
bool DrawPlayerPicture(HWND wnd, const std::string& label, bool recorded, int64_t positionMs);

}  // namespace marbix::detail
