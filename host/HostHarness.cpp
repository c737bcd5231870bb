#include "host/HostHarness.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

namespace nuvhost {

std::string ProgramDir() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  char* slash = strrchr(path, '/');
  if (!slash) return ".";
  *slash = '\0';
  return path;
}

LoadedModule LoadModule(const std::string& path) {
  LoadedModule module;
  std::string file = path.empty() ? ProgramDir() + "/NuvVideoView.so" : path;
  module.handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module.handle) {
    const char* why = dlerror();
    module.error = std::string("cannot load ") + file + ": " + (why ? why : "unknown error");
    return module;
  }
  void* sym = dlsym(module.handle, "DVRGetLIB");
  if (!sym) {
    module.error = "the module exports no DVRGetLIB";
    return module;
  }
  memcpy(&module.getLib, &sym, sizeof(sym));
  module.lib = module.getLib();
  if (!module.lib) module.error = "DVRGetLIB returned null: the module entry failed";
  return module;
}

ICORVANEMgr* LibraryManager() {
  static ICORVANEMgr* manager = [] {
    const std::string file = ProgramDir() + "/CORVANE.CORE";
    void* core = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* sym = core ? dlsym(core, "DVRGetLIBMgr") : nullptr;
    if (!sym) return static_cast<ICORVANEMgr*>(nullptr);
    PFN_DVRGetLIBMgr get = nullptr;
    memcpy(&get, &sym, sizeof(sym));
    return get();
  }();
  return manager;
}

IDVRObject* CreateByClassName(const char* className) {
  ICORVANEMgr* manager = LibraryManager();
  if (!manager || !className) return nullptr;
  for (int i = 0; i < manager->GetLIBCount(); ++i) {
    ICORVANE* lib = manager->GetLIBAt(i);
    IDVRClassObject* cls = lib ? lib->FindClassObject(className, 0) : nullptr;
    if (cls) return cls->CreateInstance();
  }
  return nullptr;
}

std::vector<ClassEntry> ListClasses(ICORVANE* lib) {
  std::vector<ClassEntry> classes;
  if (!lib) return classes;
  for (IDVRClassObject* c = lib->GetFirstClassObject(); c; c = lib->GetNextClassObject())
    classes.push_back({c->GetClassName(), c->GetInterfaceName()});
  return classes;
}

}  // namespace nuvhost
