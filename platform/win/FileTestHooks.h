// Test hook of CFile: a write fault, as a full disk would give. Tests may run as root, where
// folder permissions make nothing fail.
//
//   winplat::test::SetFileWriteFault(100);   // every file stops taking bytes after its first 100
//   EXPECT_EQ(file.Write(buffer, 704), 100u);
//   winplat::test::SetFileWriteFault(-1);    // writes work again
#pragma once

#include "platform/win/WinTypes.h"

namespace winplat::test {

// Every CFile write fails once `bytes` bytes have been written to that file since it was opened;
// -1 turns the fault off. Process-wide; meant for one test at a time.
WINPLAT_API void SetFileWriteFault(long bytes);

}  // namespace winplat::test
