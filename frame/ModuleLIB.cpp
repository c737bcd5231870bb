#include "frame/ModuleLIB.h"

#include <new>

#include "platform/win/Kernel.h"

namespace {

// Module-wide and constant-initialised: they are read by the first class-object initialiser.
ICORVANEImp<ICORVANE>* g_ModuleLIB = nullptr;
bool g_CoreLoadTried = false;
PFN_DVRGetLIBMgr g_GetLIBMgr = nullptr;

}  // namespace

ICORVANEMgr* GetLIBMgr() {
  if (g_GetLIBMgr) return g_GetLIBMgr();
  if (g_CoreLoadTried) return nullptr;
  g_CoreLoadTried = true;
  HMODULE core = LoadLibraryA("CORVANE.CORE");
  if (!core) return nullptr;
  FARPROC proc = GetProcAddress(core, "DVRGetLIBMgr");
  if (!proc) {
    FreeLibrary(core);
    return nullptr;
  }
  g_GetLIBMgr = reinterpret_cast<PFN_DVRGetLIBMgr>(proc);
  return g_GetLIBMgr();
}

ICORVANEImp<ICORVANE>* GetModuleLIB() {
  if (!g_ModuleLIB) {
    try {
      g_ModuleLIB = new (std::nothrow) ICORVANEImp<ICORVANE>();
    } catch (...) {
      g_ModuleLIB = nullptr;
    }
  }
  return g_ModuleLIB;
}

bool IsModuleLIB(const ICORVANE* lib) { return lib && lib == g_ModuleLIB; }
