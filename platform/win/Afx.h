// The MFC extension-module calls a module entry makes.
//
//   static AFX_EXTENSION_MODULE s_Module = {};
//   if (!AfxInitExtensionModule(s_Module, instance)) return FALSE;
//   new CDynLinkLibrary(s_Module);     // joins the module to the chain; the chain owns it
//   ...
//   AfxTermExtensionModule(s_Module);  // at detach: leaves the chain again
#pragma once

#include "platform/win/WinTypes.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
};

// 1 when the module is joined (the state records the instance), 0 for a null instance.
WINPLAT_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE instance);
// Deletes the module's chain entries and clears the state.
WINPLAT_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// One entry of MFC's chain of extension modules. Made with new; the chain owns and deletes it.
class WINPLAT_API CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
};
