/*
 * Puts a recording layer over the ordinary library manager and hands it out through DVRGetLIBMgr,
 * as a core module does. A registration is first noted as text and then passed to the base class,
 * so the module under test registers as usual. Both exported functions reach the same manager,
 * which is how the notes can be read back later.
 */
#include <cstdio>
#include <string>

#include "platform/core/LIBManager.h"
#include "platform/win/TestHooks.h"
#include "tests/e2e/TestCore.h"

namespace {

class CRecordingManager : public CLIBManager {
 public:
  int RegisterLIB(ICORVANE* lib) override {
    // A null library leaves no record but is still passed on to the base class.
    if (lib) {
      bool entered = winplat::test::DebugOutput().find("DllMain NuvVideoView start ") !=
                     std::string::npos;
      char address[32];
      snprintf(address, sizeof(address), "%p", static_cast<void*>(lib));
      m_Records += std::string("lib=") + address + " count=" + std::to_string(lib->GetClassObjectCount()) +
                   " name=" + lib->GetName() + " value=" + std::to_string(lib->GetLibValue()) +
                   " version=" + lib->GetVersion() + " entry=" + (entered ? "1" : "0") + "\n";
    }
    // Recording comes before this call, so the line shows the library as it was on arrival.
    return CLIBManager::RegisterLIB(lib);
  }
  std::string m_Records;
};

// The manager is made on first use and not deleted, so it outlasts static destructors that may
// still call it at exit.
CRecordingManager* Manager() {
  static CRecordingManager* manager = new CRecordingManager;
  return manager;
}

}  // namespace

extern "C" ICORVANEMgr* DVRGetLIBMgr() { return Manager(); }
// The pointer refers to the live record text, and a later registration may invalidate it.
extern "C" const char* TestCoreRegistrations() { return Manager()->m_Records.c_str(); }
