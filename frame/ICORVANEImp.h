// The library object: name, version, two numbers and the registry of class objects by class name
// and by interface name.
//
//   ICORVANEImp<ICORVANE>* lib = GetModuleLIB();   // the module's one library object
//   lib->RegisterClassObject(&s_ClassObject);      // done by each class object's constructor
//   lib->FindClassObject("IVideoView", 1);         // the last class registered under it
//
// Used on the user-interface thread only: no lock.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/CNameString.h"
#include "frame/ICORVANE.h"

ICORVANEMgr* GetLIBMgr();
// True for the library object of the library this code is linked into.
bool IsModuleLIB(const ICORVANE* lib);

template <class I>
class ICORVANEImp : public I {
 public:
  ICORVANEImp() : m_Version("1.0"), m_Value(-1), m_Cursor(kAtEnd), m_Extra(0) {
    if (ICORVANEMgr* mgr = GetLIBMgr()) mgr->RegisterLIB(this);
  }
  ~ICORVANEImp() override = default;
  ICORVANEImp(const ICORVANEImp&) = delete;
  ICORVANEImp& operator=(const ICORVANEImp&) = delete;

  // The module's own library is held by the module's statics, by every class object and by the
  // host's manager, and DVRGetLIB keeps returning it: destroying it is refused.
  void Destroy() override {
    if (IsModuleLIB(this)) return;
    delete this;
  }
  const char* GetName() override { return m_Name; }
  const char* GetVersion() override { return m_Version; }
  const char* GetLibInfo() override { return m_Info; }
  int GetLibExtra() override { return m_Extra; }
  int GetLibValue() override { return m_Value; }
  void SetName(const char* name) override { m_Name = name; }
  void SetVersion(const char* version) override { m_Version = version; }
  void SetLibInfo(const char* info) override { m_Info = info; }
  void SetLibValue(int value) override { m_Value = value; }
  void SetLibExtra(int extra) override { m_Extra = extra; }

  int GetClassObjectCount() override { return static_cast<int>(m_Classes.size()); }

  IDVRClassObject* GetFirstClassObject() override {
    if (m_Classes.empty()) return nullptr;
    m_Cursor = 0;
    return m_Classes[0];
  }

  // The cursor is an index into the entries in registration order, so a registration during an
  // enumeration leaves it valid; before any GetFirstClassObject it is at the end.
  IDVRClassObject* GetNextClassObject() override {
    if (m_Cursor == kAtEnd) return nullptr;
    if (++m_Cursor >= m_Classes.size()) {
      m_Cursor = kAtEnd;
      return nullptr;
    }
    return m_Classes[m_Cursor];
  }

  IDVRClassObject* FindClassObject(const char* name, int byInterface) override {
    if (!name) return nullptr;
    if (byInterface) {
      auto it = m_ByInterface.find(name);
      return it == m_ByInterface.end() ? nullptr : it->second;
    }
    auto it = m_ByClass.find(name);
    return it == m_ByClass.end() ? nullptr : m_Classes[it->second];
  }

  int RegisterClassObject(IDVRClassObject* classObject) override {
    if (!classObject) return 0;
    const char* className = classObject->GetClassName();
    const char* interfaceName = classObject->GetInterfaceName();
    if (!className || !interfaceName) return 0;
    if (m_ByClass.count(className)) return 0;
    try {
      m_Classes.push_back(classObject);
      m_ByClass[className] = m_Classes.size() - 1;
      m_ByInterface[interfaceName] = classObject;
    } catch (...) {
      m_ByClass.erase(className);  // out of memory: leave the maps as they were
      if (!m_Classes.empty() && m_Classes.back() == classObject) m_Classes.pop_back();
      return 0;
    }
    return 1;
  }

 private:
  static constexpr size_t kAtEnd = static_cast<size_t>(-1);

  CNameString m_Name;
  CNameString m_Version;
  CNameString m_Info;
  int m_Value;
  size_t m_Cursor;
  int m_Extra;
  std::vector<IDVRClassObject*> m_Classes;
  std::unordered_map<std::string, size_t> m_ByClass;
  std::unordered_map<std::string, IDVRClassObject*> m_ByInterface;
};
