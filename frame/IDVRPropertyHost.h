// The per-object table of named properties, and the property object that joins it to the object
// model.
//
//   host->FindProperty("Width");                       // null when no property has that name
//   int w = 100;
//   host->SetPropertyValue("Width", &w);               // the pointer must match the property's type
//   host->BindProperty("Visibility", other, "Visibility");   // ours pushes into theirs, one way
//   host->SetNotifyEnabled(true);                      // setters now report to OnPropertyChanged
//
// The table does not own its properties: they are members of the object that owns the host and
// register themselves while it is constructed. User-interface thread only; no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/IDVRInterface.h"
#include "frame/IDVRObject.h"
#include "frame/IDVRProperty.h"
#include "platform/win/WinTypes.h"

class NUV_INTERFACE IDVRPropertyHost : public virtual IDVRInterface {
 public:
  virtual int GetPropertyCount() = 0;
  // One cursor per host: interleaved enumerations disturb each other; the order is the table's.
  virtual IDVRProperty* GetFirstProperty() = 0;
  virtual IDVRProperty* GetNextProperty() = 0;
  // Replaces, without telling it, a property registered earlier under the same name. 1.
  virtual int RegisterProperty(const char* name, IDVRProperty* property) = 0;
  virtual IDVRProperty* FindProperty(const char* name) = 0;
  // The value pointer must point to a value of the named property's type. Unknown names do
  // nothing.
  virtual void SetPropertyValue(const char* name, const void* value) = 0;
  virtual void GetPropertyValue(const char* name, void* value) = 0;
  // Changes of this host's property `name` are pushed into the other host's `otherName`.
  virtual void BindProperty(const char* name, IDVRPropertyHost* otherHost,
                            const char* otherName) = 0;
  virtual void AddPropertyBinding(const char* name, IDVRProperty* listener) = 0;
  virtual void RemovePropertyBinding(const char* name, IDVRProperty* listener) = 0;
  virtual void SetNotifyEnabled(bool on) = 0;
  virtual bool IsNotifyEnabled() = 0;
  // Called by property setters while notification is on.
  virtual void OnPropertyChanged(IDVRProperty* changed) = 0;
};

template <class I>
class IDVRPropertyHostImp : public I {
 public:
  IDVRPropertyHostImp() = default;
  // Properties belong to their owner: a copy of a host starts empty.
  IDVRPropertyHostImp(const IDVRPropertyHostImp&) : I() {}
  IDVRPropertyHostImp& operator=(const IDVRPropertyHostImp&) { return *this; }
  ~IDVRPropertyHostImp() override = default;

  int GetPropertyCount() override { return static_cast<int>(m_Map.size()); }

  // The cursor is the index of the next entry in registration order, which stays valid across
  // registrations and removals.
  IDVRProperty* GetFirstProperty() override {
    m_Next = 0;
    return Advance();
  }
  IDVRProperty* GetNextProperty() override { return m_Next == kAtEnd ? nullptr : Advance(); }

  int RegisterProperty(const char* name, IDVRProperty* property) override {
    if (!name) return 0;
    auto found = m_Map.find(name);
    if (found != m_Map.end()) {
      found->second = property;
      for (auto& entry : m_Order)
        if (entry.first == name) entry.second = property;
      return 1;
    }
    m_Map.emplace(name, property);
    m_Order.emplace_back(name, property);
    return 1;
  }

  IDVRProperty* FindProperty(const char* name) override {
    if (!name) return nullptr;
    auto found = m_Map.find(name);
    return found == m_Map.end() ? nullptr : found->second;
  }

  void SetPropertyValue(const char* name, const void* value) override {
    if (IDVRProperty* p = this->FindProperty(name)) p->SetValue(value);
  }
  void GetPropertyValue(const char* name, void* value) override {
    if (IDVRProperty* p = this->FindProperty(name)) p->GetValue(value);
  }
  void BindProperty(const char* name, IDVRPropertyHost* otherHost, const char* otherName) override {
    if (!otherHost) return;
    IDVRProperty* mine = this->FindProperty(name);
    IDVRProperty* theirs = otherHost->FindProperty(otherName);
    if (mine && theirs) mine->AddBinding(theirs);
  }
  void AddPropertyBinding(const char* name, IDVRProperty* listener) override {
    if (IDVRProperty* p = this->FindProperty(name)) p->AddBinding(listener);
  }
  void RemovePropertyBinding(const char* name, IDVRProperty* listener) override {
    if (IDVRProperty* p = this->FindProperty(name)) p->RemoveBinding(listener);
  }

  void SetNotifyEnabled(bool on) override { m_Notify = on; }
  bool IsNotifyEnabled() override { return m_Notify; }
  void OnPropertyChanged(IDVRProperty*) override {}

  // A property about to be destroyed leaves the table, so no name finds a dead object.
  void UnregisterProperty(IDVRProperty* property) {
    for (auto it = m_Map.begin(); it != m_Map.end();) {
      if (it->second == property) {
        it = m_Map.erase(it);
      } else {
        ++it;
      }
    }
    for (size_t i = 0; i < m_Order.size();) {
      if (m_Order[i].second == property) {
        m_Order.erase(m_Order.begin() + static_cast<std::ptrdiff_t>(i));
        if (m_Next != kAtEnd && i < m_Next) --m_Next;
      } else {
        ++i;
      }
    }
  }

 private:
  static constexpr size_t kAtEnd = static_cast<size_t>(-1);

  IDVRProperty* Advance() {
    if (m_Next >= m_Order.size()) {
      m_Next = kAtEnd;
      return nullptr;
    }
    return m_Order[m_Next++].second;
  }

  size_t m_Next = kAtEnd;
  std::unordered_map<std::string, IDVRProperty*> m_Map;
  std::vector<std::pair<std::string, IDVRProperty*>> m_Order;
  bool m_Notify = false;
};

// An object with named properties: the object model's object, its stream interface and a property
// host. The host data is what the theme library gives an object read from a resource attribute:
// the owner's property object. Pointer wide.
class NUV_INTERFACE IDVRPropertyObject : public virtual IDVRObject,
                                         public virtual IDVRData,
                                         public IDVRPropertyHostImp<IDVRPropertyHost> {
 public:
  IDVRPropertyObject() = default;
  // Declared so that no move assignment exists: it would run once per path to this virtual base.
  IDVRPropertyObject(const IDVRPropertyObject& other)
      : IDVRObject(), IDVRData(), IDVRPropertyHostImp(other), m_HostData(other.m_HostData) {}
  IDVRPropertyObject& operator=(const IDVRPropertyObject& other) {
    m_HostData = other.m_HostData;
    return *this;
  }
  ~IDVRPropertyObject() override = default;

  virtual INT_PTR GetHostData() { return m_HostData; }
  virtual void SetHostData(INT_PTR data) { m_HostData = data; }

 private:
  INT_PTR m_HostData = 0;
};
