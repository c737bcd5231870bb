// The demo host: loads the module as the client application would and shows what it offers.

#include <cstdio>

#include "host/HostHarness.h"

int main() {
  nuvhost::LoadedModule module = nuvhost::LoadModule();
  if (!module.lib) {
    fprintf(stderr, "vvhost: %s\n", module.error.c_str());
    return 1;
  }
  ICORVANE* lib = module.lib;
  printf("library %s, version %s\n", lib->GetName(), lib->GetVersion());
  printf("%d registered classes\n", lib->GetClassObjectCount());
  for (const nuvhost::ClassEntry& c : nuvhost::ListClasses(lib))
    printf("  %-32s %s\n", c.className.c_str(), c.interfaceName.c_str());
  return 0;
}
