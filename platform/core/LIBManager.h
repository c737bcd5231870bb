// The host's library manager, as the core module "CORVANE.CORE" provides it.
//
//   ICORVANEMgr* mgr = DVRGetLIBMgr();    // one manager for the process, made on first call
//   mgr->RegisterLIB(lib);                // null and repeats are ignored
//   for (ICORVANE* l = mgr->GetFirstLIB(); l; l = mgr->GetNextLIB()) ...  // registration order
//
// Used on the user-interface thread and during library loading; no lock.
#pragma once

#include <cstddef>
#include <vector>

#include "frame/ICORVANE.h"

class CLIBManager : public ICORVANEMgr {
 public:
  int GetLIBCount() override;
  ICORVANE* GetLIBAt(int index) override;
  int UnregisterLIB(ICORVANE* lib) override;
  int IsRegistered(ICORVANE* lib) override;
  void Reserved() override {}
  ICORVANE* GetFirstLIB() override;
  ICORVANE* GetNextLIB() override;
  // Compares each library's current GetName(), so a library renamed after registering is found
  // by its new name.
  ICORVANE* FindLIB(const char* libName) override;
  int RegisterLIB(ICORVANE* lib) override;

 private:
  std::vector<ICORVANE*> m_Libs;
  size_t m_Cursor = 0;
};

extern "C" __attribute__((visibility("default"))) ICORVANEMgr* DVRGetLIBMgr();
