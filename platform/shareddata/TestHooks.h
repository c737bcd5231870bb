// Test hooks of the shared-data library: the trace capture, a fault in INI writes and the count
// of live patrol objects.
//
//   nuvdata::test::ClearTrace();
//   ... code under test ...
//   EXPECT_NE(nuvdata::test::TraceOutput().find("WQ_Video: "), std::string::npos);
//
//   nuvdata::test::SetIniWriteFault(10);   // the next INI writes fail after 10 bytes
//   EXPECT_EQ(ini.SetData("A", "k", "v"), 0);
//   nuvdata::test::SetIniWriteFault(-1);   // writes work again
//
//   int before = nuvdata::test::LivePatrolItems();
//   { CDataPatrols set; set.Create("1", "Gate"); }
//   EXPECT_EQ(nuvdata::test::LivePatrolItems(), before);   // every item deleted once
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

// Live CDataPatrol_Item and CDataPatrols objects of the process, however they were made (copies
// made in other libraries included).
NUVDATA_API int LivePatrolItems();
NUVDATA_API int LivePatrolSets();

}  // namespace nuvdata::test
