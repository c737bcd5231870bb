// The module's library object and the host's library manager.
//
//   ICORVANEImp<ICORVANE>* lib = GetModuleLIB();   // made on first call, registered with the
//                                                  // manager when there is one
//   ICORVANEMgr* mgr = GetLIBMgr();                // null without "CORVANE.CORE"
#pragma once

#include "frame/ICORVANEImp.h"

// The one library object of this library, made on the first call; null only when it cannot be
// allocated. Never replaced or destroyed.
ICORVANEImp<ICORVANE>* GetModuleLIB();

// The host's manager, asked afresh on every call; null when "CORVANE.CORE" cannot be loaded,
// lacks "DVRGetLIBMgr" or that function returns null. A failed load is never retried.
ICORVANEMgr* GetLIBMgr();

bool IsModuleLIB(const ICORVANE* lib);
