// The class object of one creatable class T. A static of it registers T by being constructed:
//
//   static IDVRClassObjectImp<CWindowLayoutData> s_WindowLayoutData("CWindowLayoutData",
//                                                                   "IWindowLayoutData");
//
// CreateInstance hands the caller a new T with one reference; GetSingleton keeps one T for the
// whole process. The class object owns its names, not the objects it makes.
#pragma once

#include <new>

#include "frame/CNameString.h"
#include "frame/ICORVANEImp.h"
#include "frame/IDVRObject.h"

ICORVANEImp<ICORVANE>* GetModuleLIB();

template <class T, class I = IDVRClassObject>
class IDVRClassObjectImp : public I {
 public:
  IDVRClassObjectImp(const char* className, const char* interfaceName)
      : m_Owner(nullptr), m_ClassName(className), m_InterfaceName(interfaceName) {
    m_Owner = GetModuleLIB();
    // The class object of T is the one registered; a refused duplicate does not take its place.
    bool registered = m_Owner && m_Owner->RegisterClassObject(this);
    if (registered || !s_Instance) s_Instance = this;
  }
  ~IDVRClassObjectImp() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  IDVRClassObjectImp(const IDVRClassObjectImp&) = delete;
  IDVRClassObjectImp& operator=(const IDVRClassObjectImp&) = delete;

  IDVRObject* CreateInstance() override { return Make(); }

  IDVRObject* GetSingleton() override {
    if (!s_Singleton) s_Singleton = Make();
    return s_Singleton;
  }

  ICORVANE* GetLIB() override { return m_Owner; }
  const char* GetClassName() override { return m_ClassName; }
  const char* GetInterfaceName() override { return m_InterfaceName; }

  // The class object of T in this library, null before its static is constructed.
  static IDVRClassObjectImp* Instance() { return s_Instance; }

  // A new complete T, or null; no exception leaves it.
  static IDVRObject* Make() {
    try {
      T* object = new (std::nothrow) T();
      return object ? static_cast<IDVRObject*>(object) : nullptr;
    } catch (...) {
      return nullptr;
    }
  }

 private:
  ICORVANE* m_Owner;
  CNameString m_ClassName;
  CNameString m_InterfaceName;

  static IDVRClassObjectImp* s_Instance;
  static IDVRObject* s_Singleton;
};

template <class T, class I>
IDVRClassObjectImp<T, I>* IDVRClassObjectImp<T, I>::s_Instance = nullptr;
template <class T, class I>
IDVRObject* IDVRClassObjectImp<T, I>::s_Singleton = nullptr;
