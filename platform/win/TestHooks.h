// Test hooks of the kernel stand-in: what has been written to the debug output.
//
//   winplat::test::ClearDebugOutput();
//   ... code under test ...
//   EXPECT_NE(winplat::test::DebugOutput().find("DllMain"), std::string::npos);
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace winplat::test {

// Every OutputDebugStringA text since the last clear, concatenated.
WINPLAT_API std::string DebugOutput();
// The same, one entry per call.
WINPLAT_API std::vector<std::string> DebugOutputCalls();
WINPLAT_API void ClearDebugOutput();

// The number of CDynLinkLibrary entries on MFC's chain.
WINPLAT_API int DynLinkLibraryCount();

}  // namespace winplat::test
