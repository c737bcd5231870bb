// The reference-counted object of the registry and the class object that makes it.
//
//   IDVRObject* obj = CreateDVRObject("CWindowLayoutData", nullptr, 0);  // count 1, caller's
//   obj->AddRef();      // 2
//   obj->Release();     // 1
//   obj->Release();     // 0: deleted inside the call
#pragma once

#include "frame/DVRExport.h"

class ICORVANE;
class IDVRObject;

// One creatable class. Not deleted through this interface: class objects are statics.
class NUV_INTERFACE IDVRClassObject {
 public:
  // A new object with one reference, owned by the caller; null when it cannot be made.
  virtual IDVRObject* CreateInstance() = 0;
  // The class's one shared object, made on first use; no reference is added for the caller.
  virtual IDVRObject* GetSingleton() = 0;
  // The library the class object registered with.
  virtual ICORVANE* GetLIB() = 0;
  // Valid as long as the class object lives.
  virtual const char* GetClassName() = 0;
  virtual const char* GetInterfaceName() = 0;

 protected:
  ~IDVRClassObject() = default;
};

class NUV_INTERFACE IDVRObject {
 public:
  virtual IDVRClassObject* GetClassObject() = 0;
  virtual int GetUserData() = 0;
  virtual void SetUserData(int value) = 0;
  // Copies the source's state into this object; what is copied depends on the class.
  virtual void CopyFrom(IDVRObject* source) = 0;
  // A new object of the same class with this object's state; one reference, the caller's.
  virtual IDVRObject* Clone() = 0;
  virtual void AddRef() = 0;
  // Deletes the object, inside the call, when the last reference goes.
  virtual void Release() = 0;
  virtual int GetRefCount() = 0;
  virtual ~IDVRObject() {}
};
