// The module's exported entry points.
//
//   ICORVANE* lib = DVRGetLIB();   // "QXLIB", "1.0", 100; the same object on every call;
//                                  // null when the module entry failed
#pragma once

#include "frame/ICORVANE.h"
#include "platform/win/WinTypes.h"

extern "C" {
NUV_EXPORT ICORVANE* DVRGetLIB();
// Process attach writes the start trace and joins the module to MFC (FALSE, and a failed load,
// when that fails); process detach leaves MFC again.
NUV_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
}
