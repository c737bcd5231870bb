// The patrol data: keyed lists of patrol items (a patrol set) and of patrol sets (the manager),
// both one template over a base that carries an id and a name. The host fills them; the patrol
// runner of the video-view module reads them.
//
//   CDataPatrolsManager patrols;
//   patrols.Create("Tour", "Morning tour");              // 0 when the id exists already
//   CDataPatrols* tour = patrols.GetData("Tour");
//   tour->Create("1", "Gate cameras");
//   CDataPatrol_Item* item = tour->GetData("1");
//   item->AddEntry("Bus 7_0");                            // "<device id>_<channel>"
//   item->AddWindowId("0");
//   item->SetTime(10);                                    // its turn every 10 ticks
//
// A list owns its items. Copies of a list share the items with their source: each list holding
// an item holds it once, and the last list to let it go deletes it, so a copy and its source may
// go in either order. Texts are passed by value and the members are inline, as the host links
// against them by name (the video-view module emits and exports them). User-interface thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/shareddata/DataExport.h"
#include "platform/win/CString.h"

namespace nuvdata::detail {

// The holds on the items of the keyed lists, by the item's address: Hold adds one (an item not
// yet held enters with one); Release gives one back and is true when that was the last one (the
// caller then deletes the item). Releasing an address that is not held is false.
NUVDATA_API void HoldData(const void* item);
NUVDATA_API bool ReleaseData(const void* item);
// The count of live patrol sets, for the test hook.
NUVDATA_API void CountPatrolSet(int delta);
// The count of live patrol items, for the test hook.
NUVDATA_API void CountPatrolItem(int delta);

}  // namespace nuvdata::detail

class NUVDATA_API CFDataManagerBase {
 public:
  CFDataManagerBase() {}
  CFDataManagerBase(const CFDataManagerBase& other) : m_Id(other.m_Id), m_Name(other.m_Name) {}
  CFDataManagerBase& operator=(const CFDataManagerBase& other) {
    m_Id = other.m_Id;
    m_Name = other.m_Name;
    return *this;
  }
  ~CFDataManagerBase() {}

  CString GetId() { return m_Id; }
  void SetId(CString id) { m_Id = id; }
  CString GetName() { return m_Name; }
  void SetName(CString name) { m_Name = name; }

 protected:
  CString m_Id;
  CString m_Name;
};

// A keyed list of T (T has CFDataManagerBase's id and name): the items in creation order, and an
// index from the id to the item.
template <class T>
class NUVDATA_API CFDataManager : public CFDataManagerBase {
 public:
  CFDataManager() {}
  // Shares the source's items.
  CFDataManager(const CFDataManager<T>& other)
      : CFDataManagerBase(other), m_Items(other.m_Items), m_Index(other.m_Index) {
    for (T* item : m_Items) nuvdata::detail::HoldData(item);
  }
  // Shares the other list's items and lets go of its own.
  CFDataManager<T>& operator=(const CFDataManager<T>& other) {
    if (this == &other) return *this;
    for (T* item : other.m_Items) nuvdata::detail::HoldData(item);
    std::vector<T*> dropped;
    dropped.swap(m_Items);
    CFDataManagerBase::operator=(other);
    m_Items = other.m_Items;
    m_Index = other.m_Index;
    for (T* item : dropped) Let(item);
    return *this;
  }
  ~CFDataManager() { DeleteAll(); }

  // A new item with this name and id, last in the list: 1; 0 when the id is taken (nothing
  // changes).
  int Create(CString id, CString name) {
    if (GetData(id)) return 0;
    T* item = new T;
    item->SetName(name);
    item->SetId(id);
    nuvdata::detail::HoldData(item);
    m_Items.push_back(item);
    m_Index[id] = item;
    return 1;
  }

  // The first item whose id is `id` leaves the list (and is deleted unless a copy still holds
  // it); the index entry for `id` goes too. An unknown id changes nothing.
  void Delete(CString id) {
    T* removed = nullptr;
    for (auto it = m_Items.begin(); it != m_Items.end(); ++it) {
      if ((*it)->GetId() == id) {
        removed = *it;
        m_Items.erase(it);
        break;
      }
    }
    m_Index.erase(id);
    if (!removed) return;
    // Sound behaviour: no index entry is left pointing at the item, even one under an id the
    // item no longer has.
    for (auto it = m_Index.begin(); it != m_Index.end();) {
      if (it->second == removed)
        it = m_Index.erase(it);
      else
        ++it;
    }
    Let(removed);
  }

  // The item entered under `id`, or null. The list keeps it.
  T* GetData(CString id) {
    auto it = m_Index.find(id);
    return it == m_Index.end() ? nullptr : it->second;
  }
  // The item at position i in creation order, or null when i is not in 0 .. count - 1.
  T* GetDataByIndex(int i) {
    if (i < 0 || i >= static_cast<int>(m_Items.size())) return nullptr;
    return m_Items[i];
  }
  int GetCount() { return static_cast<int>(m_Items.size()); }

  // Lets go of every item, the last first; the list and the index end empty.
  void DeleteAll() {
    std::vector<T*> dropped;
    dropped.swap(m_Items);
    m_Index.clear();
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) Let(*it);
  }

 private:
  static void Let(T* item) {
    if (nuvdata::detail::ReleaseData(item)) delete item;
  }

  std::vector<T*> m_Items;
  std::map<CString, T*> m_Index;
};

// One item of a patrol: channel entries "<device id>_<channel>" shown in turn in its windows,
// changing every `time` ticks of the runner.
class NUVDATA_API CDataPatrol_Item : public CFDataManagerBase {
 public:
  // No entries or windows, a step of 10 ticks, not started.
  CDataPatrol_Item();
  CDataPatrol_Item(const CDataPatrol_Item& other)
      : CFDataManagerBase(other),
        m_Entries(other.m_Entries),
        m_WindowIds(other.m_WindowIds),
        m_Time(other.m_Time),
        m_Remain(other.m_Remain),
        m_Position(other.m_Position) {
    nuvdata::detail::CountPatrolItem(1);
  }
  CDataPatrol_Item& operator=(const CDataPatrol_Item& other) {
    CFDataManagerBase::operator=(other);
    m_Entries = other.m_Entries;
    m_WindowIds = other.m_WindowIds;
    m_Time = other.m_Time;
    m_Remain = other.m_Remain;
    m_Position = other.m_Position;
    return *this;
  }
  ~CDataPatrol_Item();

  // From the first entry again; the turn comes on the next tick.
  void Start();
  // The count-down ends.
  void Stop();
  // One tick: 0 when the item's turn has come (the count-down starts over from the step time),
  // else the ticks left. An item of step time t acts on ticks 1, 1 + t, 1 + 2t, ... after Start.
  int DecTime();
  // The entries to show now: min(entries, windows) of them from the position on, wrapping
  // around; the position moves past them. Nothing when either list is empty. The pointers point
  // into this item's own list and stay valid until the item changes; nothing is to be freed.
  void Next(std::vector<CString*>& entries);
  // Every window id in order; pointers as for Next.
  void GetWindowsId(std::vector<CString*>& ids);

  void AddEntry(CString entry) { m_Entries.push_back(entry); }
  void AddWindowId(CString id) { m_WindowIds.push_back(id); }
  // In ticks (seconds of the runner); below 1 counts as 1.
  void SetTime(int seconds) { m_Time = seconds; }

  const std::vector<CString>& GetEntries() const { return m_Entries; }
  const std::vector<CString>& GetWindowIds() const { return m_WindowIds; }
  int GetTime() const { return m_Time; }
  int GetRemain() const { return m_Remain; }
  int GetPosition() const { return m_Position; }
  // How often Start and Stop were called on this object (a copy starts from 0).
  int GetStartCount() const;
  int GetStopCount() const;

 private:
  std::vector<CString> m_Entries;
  std::vector<CString> m_WindowIds;
  int32_t m_Time;
  int32_t m_Remain;
  int32_t m_Position;
};

class NUVDATA_API CDataPatrols : public CFDataManager<CDataPatrol_Item> {
 public:
  CDataPatrols() { nuvdata::detail::CountPatrolSet(1); }
  CDataPatrols(const CDataPatrols& other) : CFDataManager<CDataPatrol_Item>(other) {
    nuvdata::detail::CountPatrolSet(1);
  }
  CDataPatrols& operator=(const CDataPatrols& other) {
    CFDataManager<CDataPatrol_Item>::operator=(other);
    return *this;
  }
  ~CDataPatrols() { nuvdata::detail::CountPatrolSet(-1); }
};

class NUVDATA_API CDataPatrolsManager : public CFDataManager<CDataPatrols> {
 public:
  CDataPatrolsManager() {}
  CDataPatrolsManager(const CDataPatrolsManager& other) : CFDataManager<CDataPatrols>(other) {}
  CDataPatrolsManager& operator=(const CDataPatrolsManager& other) {
    CFDataManager<CDataPatrols>::operator=(other);
    return *this;
  }
  ~CDataPatrolsManager() {}
};
