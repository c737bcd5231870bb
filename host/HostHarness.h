// What a host does to reach the module: load "NuvVideoView.so" from the program's own folder and
// ask it for its library object. Shared by the demo host and the end-to-end tests.
//
//   nuvhost::LoadedModule module = nuvhost::LoadModule();
//   if (!module.lib) { puts(module.error.c_str()); return 1; }
//   printf("%s %s\n", module.lib->GetName(), module.lib->GetVersion());
#pragma once

#include <string>
#include <vector>

#include "frame/ICORVANE.h"

namespace nuvhost {

struct LoadedModule {
  void* handle = nullptr;          // the dlopen handle; the module is never unloaded
  PFN_DVRGetLIB getLib = nullptr;  // the exported DVRGetLIB
  ICORVANE* lib = nullptr;         // its first answer
  std::string error;               // why loading failed, when it did
};

// The folder of the running program.
std::string ProgramDir();

// Loads the module from the program's folder (or the file given) and calls DVRGetLIB once.
LoadedModule LoadModule(const std::string& path = std::string());

struct ClassEntry {
  std::string className;
  std::string interfaceName;
};

// Every class object of the library, through its enumeration.
std::vector<ClassEntry> ListClasses(ICORVANE* lib);

// The host's library manager: "DVRGetLIBMgr" of the core module "CORVANE.CORE" beside the
// program (the one the module registered with). Null when the core module or its function is
// missing.
ICORVANEMgr* LibraryManager();

// A new object of the class, made as a host makes it: the class is looked up by class name in
// each library the manager lists, in the manager's order, and the first class object found
// creates the instance. One reference, the caller's; null when no library has the class.
IDVRObject* CreateByClassName(const char* className);

}  // namespace nuvhost
