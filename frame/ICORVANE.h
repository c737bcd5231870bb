// The library object through which a host talks to one plug-in module, and the host's library
// manager that lists every library.
//
//   ICORVANE* lib = DVRGetLIB();                          // the module's one library object
//   IDVRClassObject* cls = lib->FindClassObject("VideoWindowMid", 0);    // by class name
//   IDVRClassObject* win = lib->FindClassObject("IThemeButton", 1);      // by interface name
//
// Names compare exactly and case-sensitively; under a shared interface name the class
// registered last is found.
#pragma once

#include "frame/IDVRInterface.h"
#include "frame/IDVRObject.h"

class NUV_INTERFACE ICORVANE : public virtual IDVRInterface {
 public:
  // Deletes a library object; the module's own library ignores it and stays valid.
  virtual void Destroy() = 0;
  virtual const char* GetName() = 0;
  virtual const char* GetVersion() = 0;
  virtual const char* GetLibInfo() = 0;
  // The second number.
  virtual int GetLibExtra() = 0;
  // The first number.
  virtual int GetLibValue() = 0;
  // The setters copy the text; null counts as "".
  virtual void SetName(const char* name) = 0;
  virtual void SetVersion(const char* version) = 0;
  virtual void SetLibInfo(const char* info) = 0;
  virtual void SetLibValue(int value) = 0;
  virtual void SetLibExtra(int extra) = 0;
  virtual int GetClassObjectCount() = 0;
  // One cursor per library: two interleaved enumerations disturb each other. The order is the
  // registry's own; callers must not rely on it.
  virtual IDVRClassObject* GetFirstClassObject() = 0;
  virtual IDVRClassObject* GetNextClassObject() = 0;
  // byInterface non-zero looks the name up among interface names, zero among class names.
  virtual IDVRClassObject* FindClassObject(const char* name, int byInterface) = 0;
  // 1 registered; 0 refused (null, or a class name already registered: nothing changes).
  virtual int RegisterClassObject(IDVRClassObject* classObject) = 0;
};

// The host's library manager, from the core module's "DVRGetLIBMgr". Not deleted through this
// interface: the core module owns it.
class NUV_INTERFACE ICORVANEMgr {
 public:
  // The host's own operations; the module never calls them.
  virtual int GetLIBCount() = 0;
  virtual ICORVANE* GetLIBAt(int index) = 0;
  virtual int UnregisterLIB(ICORVANE* lib) = 0;
  virtual int IsRegistered(ICORVANE* lib) = 0;
  virtual void Reserved() = 0;
  // The manager's own enumeration: the first library, then the next; null at the end.
  virtual ICORVANE* GetFirstLIB() = 0;
  virtual ICORVANE* GetNextLIB() = 0;
  // A library by its current name; null when none has it.
  virtual ICORVANE* FindLIB(const char* libName) = 0;
  // Adds a library; null and libraries already registered are ignored.
  virtual int RegisterLIB(ICORVANE* lib) = 0;

 protected:
  ~ICORVANEMgr() = default;
};

// The exported functions, as a host or a module looks them up.
typedef ICORVANE* (*PFN_DVRGetLIB)();
typedef ICORVANEMgr* (*PFN_DVRGetLIBMgr)();
