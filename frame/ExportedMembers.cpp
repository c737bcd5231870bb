// The host links by name against copy members of shared-data classes found in this module.
// Those members are inline in the shared-data headers, so a binary holds them only where they
// are used out of line: this file uses each of them, and is compiled unoptimised
// (frame/CMakeLists.txt) so that no use is inlined or dropped; the module then emits them, with
// the default visibility of their classes, and exports them. Nothing here ever runs.

#include "platform/shareddata/NuvPublicData.h"

namespace {

// `used` keeps the function, and so every member it calls, although nothing calls it.
__attribute__((used)) void EmitExportedMembers(const CStringSplit& split, const CFIniFile& ini,
                                               const CFTestTime& timing,
                                               const CDataEnvironment& environment) {
  CStringSplit splitCopy(split);

  CFIniFile iniCopy(ini);
  iniCopy = ini;
  // The deleting destructor and the table of virtual operations come with a heap copy.
  delete new CFIniFile(ini);

  CFTestTime timingCopy(timing);
  timingCopy = timing;

  CFChangeType changeType;
  changeType = CFChangeType();
  CFScreenData screenData;
  screenData = CFScreenData();
  CFString string;
  string = CFString();
  CFSystemApi systemApi;
  systemApi = CFSystemApi();
  CFUnitChange unitChange;
  unitChange = CFUnitChange();

  CDataEnvironment environmentCopy(environment);
  environmentCopy = environment;

  // The constructor without arguments stands for one with the default argument (no parent).
  CMemoryDialog dialog;
}

}  // namespace
