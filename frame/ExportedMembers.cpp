// The host links by name against members of shared-data classes found in this module: copy
// members, and every member of the patrol data managers. Those members are inline in the
// shared-data headers, so a binary holds them only where they are used out of line: this file
// uses each of them, and is compiled unoptimised (frame/CMakeLists.txt) so that no use is inlined
// or dropped; the module then emits them, with the default visibility of their classes, and
// exports them. Nothing here ever runs.

#include "platform/shareddata/NuvPublicData.h"

namespace {

// Every member of a keyed list the host links against, for one instance of the template.
template <class T>
void EmitDataManager(CFDataManager<T>& list) {
  CFDataManager<T> made;
  CFDataManager<T> copy(list);
  made = list;
  made.Create("", "");
  made.Delete("");
  made.GetData("");
  made.GetDataByIndex(0);
  made.GetCount();
  made.DeleteAll();
}

// `used` keeps the function, and so every member it calls, although nothing calls it.
__attribute__((used)) void EmitExportedMembers(const CStringSplit& split, const CFIniFile& ini,
                                               const CFTestTime& timing,
                                               const CDataEnvironment& environment,
                                               CFDataManagerBase& base, CDataPatrols& set,
                                               CDataPatrolsManager& manager,
                                               const CDataPatrol_Item& item) {
  CStringSplit splitCopy(split);

  CFIniFile iniCopy(ini);
  iniCopy = ini;
  // The deleting destructor and the table of virtual operations come with a heap copy.
  delete new CFIniFile(ini);

  CFTestTime timingCopy(timing);
  timingCopy = timing;

  CFChangeType changeType;
  changeType = CFChangeType();
  CFScreenData screenData;
  screenData = CFScreenData();
  CFString string;
  string = CFString();
  CFSystemApi systemApi;
  systemApi = CFSystemApi();
  CFUnitChange unitChange;
  unitChange = CFUnitChange();

  CDataEnvironment environmentCopy(environment);
  environmentCopy = environment;

  // The constructor without arguments stands for one with the default argument (no parent).
  CMemoryDialog dialog;

  CFDataManagerBase baseMade;
  CFDataManagerBase baseCopy(base);
  baseMade = base;
  baseMade.SetId(baseCopy.GetId());
  baseMade.SetName(baseCopy.GetName());

  EmitDataManager<CDataPatrol_Item>(set);
  EmitDataManager<CDataPatrols>(manager);

  CDataPatrols setMade;
  CDataPatrols setCopy(set);
  setMade = set;
  CDataPatrolsManager managerMade;
  CDataPatrolsManager managerCopy(manager);
  managerMade = manager;

  CDataPatrol_Item itemCopy(item);
  itemCopy = item;
}

}  // namespace
