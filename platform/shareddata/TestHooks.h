// Test hooks of the shared-data library: the trace capture and a fault in INI writes.
//
//   nuvdata::test::ClearTrace();
//   ... code under test ...
//   EXPECT_NE(nuvdata::test::TraceOutput().find("WQ_Video: "), std::string::npos);
//
//   nuvdata::test::SetIniWriteFault(10);   // the next INI writes fail after 10 bytes
//   EXPECT_EQ(ini.SetData("A", "k", "v"), 0);
//   nuvdata::test::SetIniWriteFault(-1);   // writes work again
#pragma once

#include <string>
#include <vector>

#include "platform/shareddata/DataExport.h"

namespace nuvdata::test {

// Every CFSystemApi::Trace line since the last clear (the newest 65536), concatenated.
NUVDATA_API std::string TraceOutput();
// The same, one entry per call.
NUVDATA_API std::vector<std::string> TraceCalls();
NUVDATA_API void ClearTrace();

// Makes every INI file write fail, as a full disk would, once `bytes` bytes of the new file are
// written; -1 turns the fault off. Process-wide; meant for one test at a time.
NUVDATA_API void SetIniWriteFault(long bytes);

}  // namespace nuvdata::test
