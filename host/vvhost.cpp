// The demo host: loads the module as the client application would and shows what it offers.
//
//   vvhost                      lists the module's registered classes
//   vvhost stream [out.png]     opens one live stream window on a simulated device and saves a
//                               picture of it (default: vvhost-stream.png in the current folder)

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/HostHarness.h"

namespace {

int ListClasses(ICORVANE* lib) {
  printf("library %s, version %s\n", lib->GetName(), lib->GetVersion());
  printf("%d registered classes\n", lib->GetClassObjectCount());
  for (const nuvhost::ClassEntry& c : nuvhost::ListClasses(lib))
    printf("  %-32s %s\n", c.className.c_str(), c.interfaceName.c_str());
  return 0;
}

// The module's demo hook (video/DemoScenario.cpp), reached by name.
int StreamScenario(void* module, const std::string& path) {
  void* sym = dlsym(module, "NuvDemoStreamScenario");
  if (!sym) {
    fprintf(stderr, "vvhost: the module has no stream scenario\n");
    return 1;
  }
  int (*run)(const char*) = nullptr;
  memcpy(&run, &sym, sizeof(sym));
  if (!run(path.c_str())) {
    fprintf(stderr, "vvhost: the stream scenario could not save %s\n", path.c_str());
    return 1;
  }
  char full[PATH_MAX];
  printf("stream window saved to %s\n", realpath(path.c_str(), full) ? full : path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  nuvhost::LoadedModule module = nuvhost::LoadModule();
  if (!module.lib) {
    fprintf(stderr, "vvhost: %s\n", module.error.c_str());
    return 1;
  }
  if (argc >= 2 && strcmp(argv[1], "stream") == 0)
    return StreamScenario(module.handle, argc >= 3 ? argv[2] : "vvhost-stream.png");
  if (argc >= 2) {
    fprintf(stderr, "usage: vvhost [stream [out.png]]\n");
    return 2;
  }
  return ListClasses(module.lib);
}
