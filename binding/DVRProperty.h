// The property family: one object per named property of a themed element. The value lives in the
// owner (a field of its default block); the property object reaches it through the owner's
// accessors and carries the binding list.
//
// Declaring a property inside an owner class (fields, accessors and the property object at once):
//
//   class IThemeElementFramework ... {
//     DVR_VALUE_PROPERTY(IThemeElementFramework, int, Width)        // GetWidth, SetWidth
//     DVR_OBJECT_PROPERTY(IThemeElementFramework, IThemeStyle*, Style)  // + PutStyle
//   };
//
// Setters follow one pattern (DVRStoreValue / DVRStoreObject): an object value gains its reference
// before the old one is released; the field takes the value; the property pushes it to its
// bindings; then, while the host's notification is on and this setter's process-wide guard byte
// is clear, the host's OnPropertyChanged runs once. Put<Name> stores the pointer only.
//
// User-interface thread only; no lock.
#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "frame/IDVRProperty.h"
#include "frame/IDVRPropertyHost.h"
#include "platform/theme/IDVRStream.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/theme/IThemeString.h"
#include "platform/theme/ThemeReadAttri.h"
#include "platform/theme/ThemeTypes.h"
#include "platform/win/CString.h"
#include "platform/win/Geometry.h"

// The attribute type code of each value type.
template <class T>
constexpr int GetThemeAttriType();
template <> constexpr int GetThemeAttriType<int>() { return ThemeAttri_Int; }
template <> constexpr int GetThemeAttriType<bool>() { return ThemeAttri_Bool; }
template <> constexpr int GetThemeAttriType<double>() { return ThemeAttri_Double; }
template <> constexpr int GetThemeAttriType<CString>() { return ThemeAttri_String; }
template <> constexpr int GetThemeAttriType<CRect>() { return ThemeAttri_Rect; }
template <> constexpr int GetThemeAttriType<WindowStateType>() { return ThemeAttri_WindowState; }
template <> constexpr int GetThemeAttriType<WindowStyleType>() { return ThemeAttri_WindowStyle; }
template <> constexpr int GetThemeAttriType<ResizeModeType>() { return ThemeAttri_ResizeMode; }
template <> constexpr int GetThemeAttriType<WindowStartupLocationType>() {
  return ThemeAttri_WindowStartupLocation;
}
template <> constexpr int GetThemeAttriType<HorizontalAlignmentType>() {
  return ThemeAttri_HorizontalAlignment;
}
template <> constexpr int GetThemeAttriType<VerticalAlignmentType>() {
  return ThemeAttri_VerticalAlignment;
}
template <> constexpr int GetThemeAttriType<VisibilityType>() { return ThemeAttri_Visibility; }
template <> constexpr int GetThemeAttriType<IDVRObject*>() { return ThemeAttri_Object; }
template <> constexpr int GetThemeAttriType<IThemeString*>() { return ThemeAttri_ThemeString; }
template <> constexpr int GetThemeAttriType<IThemeBrush*>() { return ThemeAttri_Brush; }
template <> constexpr int GetThemeAttriType<IThemeStyle*>() { return ThemeAttri_Style; }
template <> constexpr int GetThemeAttriType<IThemeTemplateControl*>() { return ThemeAttri_Style; }

// The object part of a value held by an object-valued or pointer property.
template <class P>
IDVRObject* DVRObjectOf(P* value) {
  if constexpr (std::is_convertible_v<P*, IDVRObject*>) {
    return value;
  } else {
    return dynamic_cast<IDVRObject*>(value);
  }
}
inline IDVRObject* DVRObjectOf(std::nullptr_t) { return nullptr; }

template <class P>
void DVRReleaseRef(P* value) {
  if (IDVRObject* object = value ? DVRObjectOf(value) : nullptr) object->Release();
}

// Reads one attribute into a typed value; nonzero when read. Object values carry one reference
// for the caller. The tag selects the overload only.
template <class T>
int ReadThemeAttri(IDVRStream* node, const char* name, T* out, const T* /*tag*/ = nullptr) {
  constexpr int code = GetThemeAttriType<T>();
  if constexpr (std::is_enum_v<T>) {
    int32_t raw = 0;
    if (!ThemeReadAttri(node, name, &raw, code)) return 0;
    *out = static_cast<T>(raw);
    return 1;
  } else if constexpr (code == ThemeAttri_Style) {
    // Styles and templates share one reader: the object found, converted here.
    IDVRObject* object = nullptr;
    if (!ThemeReadAttri(node, name, &object, code) || !object) return 0;
    T typed = dynamic_cast<T>(object);
    if (!typed) {
      object->Release();
      return 0;
    }
    *out = typed;
    return 1;
  } else {
    return ThemeReadAttri(node, name, out, code);
  }
}

// Reads a value given through an untyped pointer. A bool is read as its byte, so a byte that is
// neither 0 nor 1 (from a careless caller) is taken for true instead of being undefined.
template <class T>
T DVRReadValue(const void* value) {
  if constexpr (std::is_same_v<T, bool>) {
    return *static_cast<const unsigned char*>(value) != 0;
  } else {
    return *static_cast<const T*>(value);
  }
}

template <class T>
bool DVRValuesEqual(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, bool>) {
    return a == b;
  } else if constexpr (std::is_same_v<T, double>) {
    return a == b;  // never equal when either is not a number
  } else if constexpr (std::is_same_v<T, CString>) {
    return a.Compare(b) == 0;
  } else if constexpr (std::is_same_v<T, CRect>) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  } else {
    return a == b;
  }
}

// The typed base of every property: the binding list. Bindings join properties of one value type
// only (values cross as untyped pointers). Each property also remembers who lists it, so that a
// property destroyed while bound leaves every list it is in.
template <class T, class I = IDVRProperty>
class IDVRPropertyImp : public I {
 public:
  IDVRPropertyImp() = default;
  IDVRPropertyImp(const IDVRPropertyImp&) = delete;
  IDVRPropertyImp& operator=(const IDVRPropertyImp&) = delete;
  ~IDVRPropertyImp() override {
    if (m_AliveInPush) *m_AliveInPush = false;
    for (IDVRPropertyImp* follower : m_Bindings) Forget(follower->m_ListedBy, this);
    for (IDVRPropertyImp* leader : m_ListedBy) Forget(leader->m_Bindings, this);
  }

  void AddBinding(IDVRProperty* other) override {
    auto* typed = dynamic_cast<IDVRPropertyImp*>(other);
    if (!typed) return;  // null, or another value type: pushing into it would corrupt memory
    m_Bindings.push_back(typed);
    typed->m_ListedBy.push_back(this);
    T current{};
    this->GetValue(&current);
    NotifyBinding(&current);
  }

  void RemoveBinding(IDVRProperty* other) override {
    if (!other) {
      for (IDVRPropertyImp* follower : m_Bindings) ForgetOne(follower->m_ListedBy, this);
      m_Bindings.clear();
      return;
    }
    auto it = std::find(m_Bindings.begin(), m_Bindings.end(), other);
    if (it == m_Bindings.end()) return;
    IDVRPropertyImp* follower = *it;
    m_Bindings.erase(it);
    ForgetOne(follower->m_ListedBy, this);
  }

  void NotifyBinding(const void* value) override { PushToBindings(value); }

  // Pushes the value to every bound property in list order. A ring of bindings goes round once:
  // a property that is pushing now is neither pushed into nor pushes again. A bound property's
  // host may destroy this property's owner meanwhile: then the walk stops and false is returned,
  // and the caller must not touch the owner any more.
  bool PushToBindings(const void* value) {
    if (m_Pushing) return true;
    bool alive = true;
    m_Pushing = true;
    m_AliveInPush = &alive;
    for (size_t i = 0; i < m_Bindings.size(); ++i) {
      IDVRPropertyImp* follower = m_Bindings[i];
      if (follower->m_Pushing) continue;
      follower->SetValue(value);
      if (!alive) return false;
    }
    m_AliveInPush = nullptr;
    m_Pushing = false;
    return true;
  }

  size_t GetBindingCount() const { return m_Bindings.size(); }

 private:
  static void Forget(std::vector<IDVRPropertyImp*>& list, IDVRPropertyImp* gone) {
    list.erase(std::remove(list.begin(), list.end(), gone), list.end());
  }
  static void ForgetOne(std::vector<IDVRPropertyImp*>& list, IDVRPropertyImp* gone) {
    auto it = std::find(list.begin(), list.end(), gone);
    if (it != list.end()) list.erase(it);
  }

  std::vector<IDVRPropertyImp*> m_Bindings;
  std::vector<IDVRPropertyImp*> m_ListedBy;
  bool m_Pushing = false;
  bool* m_AliveInPush = nullptr;  // the running push's flag, cleared when this property dies
};

// What every generated property class shares: registration with the owner's host under its name,
// and the operations on top of the owner's getter and setter.
template <class T>
class CDVRPropertyBase : public IDVRPropertyImp<T> {
 public:
  using Host = IDVRPropertyHostImp<IDVRPropertyHost>;

  CDVRPropertyBase(Host* host, const char* name, INT_PTR ownerObject)
      : m_Host(host), m_Name(name), m_OwnerObject(ownerObject) {
    m_Host->RegisterProperty(name, this);
  }
  ~CDVRPropertyBase() override { m_Host->UnregisterProperty(this); }

  const char* GetName() override { return m_Name; }
  void SetValue(const void* value) override {
    if (value) Store(DVRReadValue<T>(value));
  }
  void GetValue(void* out) override {
    if (out) *static_cast<T*>(out) = Load();
  }
  // A bool compares its low byte only, as an int would be compared by its 32 bits.
  bool IsEqual(const void* value) override {
    if (!value) return false;
    if constexpr (std::is_same_v<T, bool>) {
      return (*static_cast<const unsigned char*>(value) & 1) == (Load() ? 1 : 0);
    } else {
      return DVRValuesEqual<T>(Load(), *static_cast<const T*>(value));
    }
  }
  int WriteAttri(IDVRStream*, const char*) override { return 0; }

  bool CompareAttri(IDVRStream* node, const char* name) override {
    if (!name) return false;
    T read{};
    if (!ReadThemeAttri<T>(node, name, &read)) return false;
    bool equal = IsEqual(&read);
    ReleaseRead(read);
    return equal;
  }

 protected:
  virtual T Load() = 0;
  virtual void Store(T value) = 0;

  // A pointer read for a comparison carries the reader's reference, given back at once.
  static void ReleaseRead(T& value) {
    if constexpr (std::is_pointer_v<T>) DVRReleaseRef(value);
  }

  Host* m_Host;
  const char* m_Name;
  INT_PTR m_OwnerObject;  // the owner's property object, given to objects read under our name
};

// A property whose owner keeps the value as a plain field (pointers too, without counting).
template <class T>
class CDVRValueProperty : public CDVRPropertyBase<T> {
 public:
  using CDVRPropertyBase<T>::CDVRPropertyBase;

  void SetObject(IDVRObject*) override {}
  IDVRObject* GetObject() override { return nullptr; }
  bool IsObject() override { return false; }

  // A pointer read here is kept alive by the theme library (this property counts no references),
  // so the plain pointer never dangles; a brush becomes the shared brush of its colour
  // (ThemeKeepObject).
  int ReadAttri(IDVRStream* node, const char* name, INT_PTR) override {
    T read{};
    if (!ReadThemeAttri<T>(node, name ? name : this->m_Name, &read)) return 0;
    if constexpr (std::is_pointer_v<T>) {
      if (IDVRObject* object = read ? DVRObjectOf(read) : nullptr) {
        IDVRObject* kept = ThemeKeepObject(object);
        read = kept == object ? read : dynamic_cast<T>(kept);
      }
    }
    this->Store(read);
    return 1;
  }
  int WriteAttri(IDVRStream* node, const char* name) override {
    T current = this->Load();
    WriteNothing(node, name, current);
    return 0;
  }

 private:
  static void WriteNothing(IDVRStream*, const char*, const T&) {}
};

// A property whose owner holds one reference to its value (T a pointer to a counted interface).
template <class T>
class CDVRObjectProperty : public CDVRPropertyBase<T> {
 public:
  using Pointee = std::remove_pointer_t<T>;
  using CDVRPropertyBase<T>::CDVRPropertyBase;

  void SetObject(IDVRObject* object) override {
    T typed = nullptr;
    if constexpr (std::is_same_v<T, IDVRObject*>) {
      typed = object;
    } else {
      typed = object ? dynamic_cast<T>(object) : nullptr;
    }
    this->Store(typed);
  }
  IDVRObject* GetObject() override {
    T current = this->Load();
    return current ? DVRObjectOf(current) : nullptr;
  }
  bool IsObject() override { return true; }

  int ReadAttri(IDVRStream* node, const char* name, INT_PTR) override {
    T read = nullptr;
    if (!ReadThemeAttri<T>(node, name ? name : this->m_Name, &read)) return 0;
    if (!name || CString(name) == this->m_Name) {
      if (auto* object = dynamic_cast<IDVRPropertyObject*>(read))
        object->SetHostData(this->m_OwnerObject);
    }
    this->Store(read);
    DVRReleaseRef(read);
    return 1;
  }
};

namespace dvr_detail {

// Calls the host once per change while notification is on and this setter's guard is clear.
inline void NotifyHost(IDVRPropertyHost* host, IDVRProperty* property, bool& guard) {
  if (!host || guard || !host->IsNotifyEnabled()) return;
  guard = true;
  host->OnPropertyChanged(property);
  guard = false;
}

}  // namespace dvr_detail

// The value setter: store, push, notify.
template <class T, class Field>
void DVRStoreValue(Field& field, T value, IDVRPropertyImp<T>& property, IDVRPropertyHost* host,
                   bool& guard) {
  field = value;
  if (!property.PushToBindings(&value)) return;  // the owner is gone
  dvr_detail::NotifyHost(host, &property, guard);
}

// The object-valued setter: the new value is referenced before the old one is released, so
// setting the value already held keeps its count.
template <class T>
void DVRStoreObject(T& field, T value, IDVRPropertyImp<T>& property, IDVRPropertyHost* host,
                    bool& guard) {
  if (value) {
    if (IDVRObject* object = DVRObjectOf(value)) object->AddRef();
  }
  T old = field;
  field = value;
  if (old) DVRReleaseRef(old);
  if (!property.PushToBindings(&value)) return;  // the owner is gone
  dvr_detail::NotifyHost(host, &property, guard);
}

// The owner's property object, as objects read under a property's name receive it.
template <class Owner>
INT_PTR DVROwnerObject(Owner* owner) {
  return reinterpret_cast<INT_PTR>(static_cast<IDVRPropertyObject*>(owner));
}

// Declares, inside Owner, a value-typed property: the field, Get<Name>, Set<Name> and the property
// object Owner::property_getter_Set<Name>. T is passed and returned by value.
#define DVR_VALUE_PROPERTY(Owner, T, Name)                                                   \
 public:                                                                                     \
  virtual T Get##Name() { return m_##Name; }                                                 \
  virtual void Set##Name(T value) {                                                          \
    static bool s_Guard = false;                                                             \
    DVRStoreValue<T>(m_##Name, value, m_##Name##Property, static_cast<IDVRPropertyHost*>(this), \
                     s_Guard);                                                               \
  }                                                                                          \
  class property_getter_Set##Name : public CDVRValueProperty<T> {                            \
   public:                                                                                   \
    explicit property_getter_Set##Name(Owner* owner)                                         \
        : CDVRValueProperty<T>(owner, #Name, DVROwnerObject(owner)), m_Owner(owner) {}       \
                                                                                             \
   protected:                                                                                \
    T Load() override { return m_Owner->Get##Name(); }                                       \
    void Store(T value) override { m_Owner->Set##Name(value); }                              \
                                                                                             \
   private:                                                                                  \
    Owner* m_Owner;                                                                          \
  };                                                                                         \
                                                                                             \
 protected:                                                                                  \
  T m_##Name{};                                                                              \
  property_getter_Set##Name m_##Name##Property{this};                                        \
                                                                                             \
 public:

// Declares, inside Owner, an object-valued property: the field (one reference held), Get<Name>
// (no reference added), Set<Name>, Put<Name> (a raw store) and the property object, which starts
// the field at null through Put<Name> and gives the held reference back when destroyed.
#define DVR_OBJECT_PROPERTY(Owner, T, Name)                                                   \
 public:                                                                                      \
  virtual T Get##Name() { return m_##Name; }                                                  \
  virtual void Set##Name(T value) {                                                           \
    static bool s_Guard = false;                                                              \
    DVRStoreObject<T>(m_##Name, value, m_##Name##Property, static_cast<IDVRPropertyHost*>(this), \
                      s_Guard);                                                               \
  }                                                                                           \
  virtual void Put##Name(T value) { m_##Name = value; }                                       \
  class property_getter_Set##Name : public CDVRObjectProperty<T> {                            \
   public:                                                                                    \
    explicit property_getter_Set##Name(Owner* owner)                                          \
        : CDVRObjectProperty<T>(owner, #Name, DVROwnerObject(owner)), m_Owner(owner) {        \
      m_Owner->Put##Name(nullptr);                                                            \
    }                                                                                         \
    ~property_getter_Set##Name() override {                                                   \
      T held = m_Owner->Owner::Get##Name();                                                   \
      if (held) {                                                                             \
        m_Owner->Owner::Put##Name(nullptr);                                                   \
        DVRReleaseRef(held);                                                                  \
      }                                                                                       \
    }                                                                                         \
                                                                                              \
   protected:                                                                                 \
    T Load() override { return m_Owner->Get##Name(); }                                        \
    void Store(T value) override { m_Owner->Set##Name(value); }                               \
                                                                                              \
   private:                                                                                   \
    Owner* m_Owner;                                                                           \
  };                                                                                          \
                                                                                              \
 protected:                                                                                   \
  T m_##Name{};                                                                               \
  property_getter_Set##Name m_##Name##Property{this};                                         \
                                                                                              \
 public:
