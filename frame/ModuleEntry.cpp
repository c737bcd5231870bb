#include "frame/ModuleEntry.h"

#include "frame/ModuleLIB.h"
#include "platform/win/Afx.h"
#include "platform/win/Kernel.h"

namespace {

AFX_EXTENSION_MODULE g_NuvVideoViewDLL = {FALSE, nullptr, nullptr};
// A library cannot fail its own load from a constructor: a failed module entry is remembered and
// DVRGetLIB answers null from then on, so the host sees the failed load.
bool g_EntryFailed = false;

}  // namespace

extern "C" ICORVANE* DVRGetLIB() {
  if (g_EntryFailed) return nullptr;
  ICORVANEImp<ICORVANE>* lib = GetModuleLIB();
  if (!lib) return nullptr;
  lib->SetName("QXLIB");
  lib->SetVersion("1.0");
  lib->SetLibValue(100);
  return lib;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    OutputDebugStringA("DllMain NuvVideoView start ");
    if (!AfxInitExtensionModule(g_NuvVideoViewDLL, instance)) {
      g_EntryFailed = true;
      return FALSE;
    }
    new CDynLinkLibrary(g_NuvVideoViewDLL);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(g_NuvVideoViewDLL);
  }
  return TRUE;
}
