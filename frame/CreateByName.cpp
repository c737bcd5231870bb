/*
 * Turns a name into a class object and that into a new object: CreateThemeString calls
 * CreateDVRObject, which calls FindDVRClassObject, and a null at any stage is handed back as null.
 */
#include "frame/CreateByName.h"

#include "frame/ModuleLIB.h"
#include "platform/theme/IThemeString.h"

IDVRClassObject* FindDVRClassObject(const char* name, const char* libName, int byInterface) {
  if (!name) return nullptr;
  // A library name confines the search: a miss there returns null without trying the other
  // libraries.
  if (libName) {
    ICORVANEMgr* mgr = GetLIBMgr();
    if (!mgr) return nullptr;
    ICORVANE* lib = mgr->FindLIB(libName);
    return lib ? lib->FindClassObject(name, byInterface) : nullptr;
  }
  // The own library is asked by class name whatever byInterface says; an interface lookup reaches
  // it again, by interface name, through the manager's walk.
  if (ICORVANE* own = GetModuleLIB()) {
    if (IDVRClassObject* found = own->FindClassObject(name, 0)) return found;
  }
  ICORVANEMgr* mgr = GetLIBMgr();
  if (!mgr) return nullptr;
  // The first match ends the walk, so when several libraries offer the same interface name, the
  // manager's order decides.
  for (ICORVANE* lib = mgr->GetFirstLIB(); lib; lib = mgr->GetNextLIB()) {
    if (IDVRClassObject* found = lib->FindClassObject(name, byInterface)) return found;
  }
  return nullptr;
}

IDVRObject* CreateDVRObject(const char* name, const char* libName, int byInterface) {
  IDVRClassObject* classObject = FindDVRClassObject(name, libName, byInterface);
  return classObject ? classObject->CreateInstance() : nullptr;
}

IThemeString* CreateThemeString(const char* text) {
  IDVRObject* object = CreateDVRObject("sysString", nullptr, 0);
  if (!object) return nullptr;
  IThemeString* string = dynamic_cast<IThemeString*>(object);
  if (!string) {
    // The reference from creation is still held here; without this release the object would leak.
    object->Release();
    return nullptr;
  }
  string->SetText(CString(text));
  return string;
}
