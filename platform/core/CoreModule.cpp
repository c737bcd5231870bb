#include "platform/core/LIBManager.h"

extern "C" ICORVANEMgr* DVRGetLIBMgr() {
  // Made on first use, so a library may ask for it from its own static initialisers whatever
  // the order of loading; never destroyed, since libraries stay registered until the end.
  static CLIBManager* manager = new CLIBManager;
  return manager;
}
