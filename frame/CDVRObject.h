// Makes a concrete class T a reference-counted registry object.
//
//   class CWindowLayoutData : public CDVRObject<CWindowLayoutData, IDVRObject, 1>,
//                             public IWindowLayoutData { ... };   // plain: copies by assignment
//
// A new object has one reference and user data -1. Plain objects (n = 1) copy T's state with T's
// copy assignment; the count is never copied. Themed objects (n = 0) sit on a theme base class and
// copy nothing; they are joined by the binding templates.
#pragma once

#include <new>

#include "frame/IDVRClassObjectImp.h"
#include "frame/IDVRObject.h"

template <class T, class Base, int n>
class CDVRObject;

// The plain flavour: only a reference-counted object.
template <class T>
class CDVRObject<T, IDVRObject, 1> : public virtual IDVRObject {
 public:
  CDVRObject() : m_UserData(-1), m_RefCount(1) {}
  CDVRObject(const CDVRObject& other) : IDVRObject(), m_UserData(other.m_UserData), m_RefCount(1) {}
  // Takes the user data over; the reference count stays this object's own.
  CDVRObject& operator=(const CDVRObject& other) {
    m_UserData = other.m_UserData;
    return *this;
  }
  ~CDVRObject() override = default;

  IDVRClassObject* GetClassObject() override {
    return IDVRClassObjectImp<T, IDVRClassObject>::Instance();
  }
  int GetUserData() override { return m_UserData; }
  void SetUserData(int value) override { m_UserData = value; }

  // A source that is not a T copies nothing.
  void CopyFrom(IDVRObject* source) override {
    T* self = dynamic_cast<T*>(this);
    T* from = dynamic_cast<T*>(source);
    if (!self || !from || self == from) return;
    *self = *from;
  }

  IDVRObject* Clone() override {
    IDVRObject* copy = IDVRClassObjectImp<T, IDVRClassObject>::Make();
    if (copy) copy->CopyFrom(this);
    return copy;
  }

  void AddRef() override { ++m_RefCount; }
  void Release() override {
    --m_RefCount;
    if (GetRefCount() <= 0) delete this;
  }
  int GetRefCount() override { return m_RefCount; }

 private:
  int m_UserData;
  int m_RefCount;
};

// The themed flavour: T sits on one of the theme library's base classes and copies nothing; a
// clone is a fresh default T.
template <class T, class Base>
class CDVRObject<T, Base, 0> : public virtual IDVRObject, public Base {
 public:
  CDVRObject() : m_UserData(-1), m_RefCount(1) {}
  CDVRObject(const CDVRObject&) = delete;
  CDVRObject& operator=(const CDVRObject&) = delete;
  ~CDVRObject() override = default;

  IDVRClassObject* GetClassObject() override {
    return IDVRClassObjectImp<T, IDVRClassObject>::Instance();
  }
  int GetUserData() override { return m_UserData; }
  void SetUserData(int value) override { m_UserData = value; }
  void CopyFrom(IDVRObject*) override {}
  IDVRObject* Clone() override { return IDVRClassObjectImp<T, IDVRClassObject>::Make(); }
  void AddRef() override { ++m_RefCount; }
  void Release() override {
    --m_RefCount;
    if (GetRefCount() <= 0) delete this;
  }
  int GetRefCount() override { return m_RefCount; }

 private:
  int m_UserData;
  int m_RefCount;
};
