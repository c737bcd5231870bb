// The hook through which a drag takes the input of its thread's modal loop (Ole.cpp). Not for the
// module or other stand-ins.
#pragma once

#include <functional>

#include "platform/win/WinUser.h"

namespace winplat::detail {

// While a hook is set, every input message (mouse and keyboard) that the calling thread's
// message loops take goes to it instead of a window, with GetKeyState answering as when the
// message was made. Returns the previous hook; null clears it. Calling thread only.
using InputHook = std::function<void(const MSG&)>;
InputHook* SetInputHook(InputHook* hook);

}  // namespace winplat::detail
