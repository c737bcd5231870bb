// Loads the module from its own folder like a host and prints what it finds, one fact a line, for
// the end-to-end tests. Modes:
//   answers     what DVRGetLIB answers on three calls
//   startup     the registrations a recording core module saw, and the module entry's traces
//   entry-fail  calls the exported DllMain with a null instance, then DVRGetLIB
//   classes     every registered class, and the class found under each interface name
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "host/HostHarness.h"
#include "platform/win/TestHooks.h"
#include "platform/win/WinTypes.h"
#include "tests/e2e/TestCore.h"

namespace {

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool CoreModuleMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("CORVANE.CORE") != std::string::npos) return true;
  return false;
}

void PrintAnswers(nuvhost::LoadedModule& module) {
  ICORVANE* first = module.lib;
  for (int i = 0; i < 3; ++i) {
    ICORVANE* lib = module.getLib();
    printf("call %d: same=%d name=%s version=%s value=%d extra=%d info=%s classes=%d\n", i,
           lib == first, lib->GetName(), lib->GetVersion(), lib->GetLibValue(),
           lib->GetLibExtra(), lib->GetLibInfo(), lib->GetClassObjectCount());
  }
  printf("core mapped=%d\n", CoreModuleMapped());
}

// The recording core's lines about this module's library, without the address; other libraries
// the module links (the theme library) register themselves too.
void PrintStartup(ICORVANE* lib) {
  void* core = nullptr;
  std::string path = nuvhost::ProgramDir() + "/CORVANE.CORE";
  core = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  auto records = core ? reinterpret_cast<const char* (*)()>(dlsym(core, "TestCoreRegistrations"))
                      : nullptr;
  char own[40];
  snprintf(own, sizeof(own), "lib=%p ", static_cast<void*>(lib));
  std::string all = records ? records() : "";
  size_t start = 0;
  for (size_t end = all.find('\n'); end != std::string::npos; start = end + 1, end = all.find('\n', start)) {
    std::string line = all.substr(start, end - start);
    if (line.rfind(own, 0) == 0) printf("%s\n", line.substr(strlen(own)).c_str());
  }
  printf("entry traces=%d\n",
         CountOf(winplat::test::DebugOutput(), "DllMain NuvVideoView start "));
  printf("core mapped=%d\n", CoreModuleMapped());
}

void PrintClasses(ICORVANE* lib) {
  std::set<std::string> interfaces;
  for (const nuvhost::ClassEntry& c : nuvhost::ListClasses(lib)) {
    printf("class %s %s\n", c.className.c_str(), c.interfaceName.c_str());
    interfaces.insert(c.interfaceName);
  }
  for (const std::string& name : interfaces) {
    IDVRClassObject* found = lib->FindClassObject(name.c_str(), 1);
    printf("winner %s %s\n", name.c_str(), found ? found->GetClassName() : "(none)");
  }
  printf("count %d\n", lib->GetClassObjectCount());
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "answers";
  nuvhost::LoadedModule module = nuvhost::LoadModule();
  if (!module.lib) {
    printf("load failed: %s\n", module.error.c_str());
    return 2;
  }
  if (mode == "answers") {
    PrintAnswers(module);
  } else if (mode == "startup") {
    PrintStartup(module.lib);
  } else if (mode == "entry-fail") {
    void* sym = dlsym(module.handle, "DllMain");
    typedef BOOL (*DllMainFn)(HINSTANCE, DWORD, LPVOID);
    DllMainFn entry = nullptr;
    if (sym) memcpy(&entry, &sym, sizeof(sym));
    printf("entry exported=%d\n", entry != nullptr);
    if (entry) printf("entry result=%d\n", entry(nullptr, DLL_PROCESS_ATTACH, nullptr));
    printf("lib after=%s\n", module.getLib() ? "object" : "null");
  } else if (mode == "classes") {
    PrintClasses(module.lib);
  } else {
    printf("unknown mode %s\n", mode.c_str());
    return 2;
  }
  return 0;
}
