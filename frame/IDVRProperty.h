// One named, typed property of an object. Values cross this interface as untyped pointers to a
// value of the property's own type (int, bool, double, CString, CRect, an enumeration, or an
// object pointer).
//
//   IDVRProperty* width = host->FindProperty("Width");
//   int w = 120;
//   width->SetValue(&w);           // the owner's setter: store, push to bindings, notify
//   width->AddBinding(otherWidth); // otherWidth now follows width, starting with its value now
//
// User-interface thread only; no lock.
#pragma once

#include "frame/IDVRInterface.h"
#include "frame/IDVRObject.h"
#include "platform/win/WinTypes.h"

class IDVRStream;

class NUV_INTERFACE IDVRProperty : public virtual IDVRInterface {
 public:
  // The property's name, a literal of its class.
  virtual const char* GetName() = 0;
  virtual void SetValue(const void* value) = 0;
  // Object-valued properties take the object when it is of their type, else null (clearing the
  // value); value-typed properties ignore it.
  virtual void SetObject(IDVRObject* object) = 0;
  virtual void GetValue(void* out) = 0;
  // The current value of an object-valued property, no reference added; null otherwise.
  virtual IDVRObject* GetObject() = 0;
  // Reads the attribute `name` (the property's own name when null) of the node and stores it
  // through the owner's setter. 0 when nothing was read.
  virtual int ReadAttri(IDVRStream* node, const char* name, INT_PTR context) = 0;
  // Writing back is not supported: 0.
  virtual int WriteAttri(IDVRStream* node, const char* name) = 0;
  // True when the attribute `name` is present, converts, and equals the current value.
  virtual bool CompareAttri(IDVRStream* node, const char* name) = 0;
  virtual bool IsEqual(const void* value) = 0;
  // `other` follows this property from now on; refused (ignored) for null or for a property of
  // another value type.
  virtual void AddBinding(IDVRProperty* other) = 0;
  // Null empties the list; otherwise the first entry equal to `other` goes.
  virtual void RemoveBinding(IDVRProperty* other) = 0;
  virtual void NotifyBinding(const void* value) = 0;
  virtual bool IsObject() = 0;
};
