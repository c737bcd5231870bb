/*
 * Keeps the process-wide hold counts behind the patrol lists and steps a single patrol item
 * through its entries. Holds and Start/Stop counts live in separate locked tables keyed by
 * address. Start arms the count-down, DecTime answers 0 when a turn is due, and Next picks that
 * turn's entries and advances the position.
 */
#include "platform/shareddata/DataPatrols.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/shareddata/TestHooks.h"

namespace {

struct HoldTable {
  std::mutex lock;  // guards holds; the lists are used on the user-interface thread
  std::unordered_map<const void*, int> holds;
};

HoldTable& Holds() {
  static HoldTable* table = new HoldTable;  // never destroyed: lists may outlive exit handlers
  return *table;
}

// Start and Stop calls per item, kept beside the items so that their layout stays the shared one.
struct CallCounts {
  int starts = 0;
  int stops = 0;
};

struct CallTable {
  std::mutex lock;  // guards counts
  std::unordered_map<const CDataPatrol_Item*, CallCounts> counts;
};

CallTable& Calls() {
  static CallTable* table = new CallTable;
  return *table;
}

std::atomic<int> g_LiveItems{0};
std::atomic<int> g_LiveSets{0};

CallCounts CountsOf(const CDataPatrol_Item* item) {
  CallTable& t = Calls();
  std::lock_guard<std::mutex> hold(t.lock);
  // Uses find rather than operator[], so asking about an item never started adds no entry.
  auto it = t.counts.find(item);
  return it == t.counts.end() ? CallCounts() : it->second;
}

}  // namespace

namespace nuvdata::detail {

void HoldData(const void* item) {
  if (!item) return;
  HoldTable& t = Holds();
  std::lock_guard<std::mutex> hold(t.lock);
  ++t.holds[item];
}

bool ReleaseData(const void* item) {
  if (!item) return false;
  HoldTable& t = Holds();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.holds.find(item);
  if (it == t.holds.end()) return false;
  if (--it->second > 0) return false;
  // The entry goes with the last hold, so a new item at the same address starts from none. With
  // two holders, the first release answers false and the second true.
  t.holds.erase(it);
  return true;
}

void CountPatrolSet(int delta) { g_LiveSets += delta; }

void CountPatrolItem(int delta) { g_LiveItems += delta; }

}  // namespace nuvdata::detail

namespace nuvdata::test {

int LivePatrolItems() { return g_LiveItems.load(); }

int LivePatrolSets() { return g_LiveSets.load(); }

}  // namespace nuvdata::test

CDataPatrol_Item::CDataPatrol_Item() : m_Time(10), m_Remain(0), m_Position(0) {
  nuvdata::detail::CountPatrolItem(1);
}

CDataPatrol_Item::~CDataPatrol_Item() {
  {
    CallTable& t = Calls();
    std::lock_guard<std::mutex> hold(t.lock);
    // Without this, a later item allocated at the same address would inherit these counts.
    t.counts.erase(this);
  }
  nuvdata::detail::CountPatrolItem(-1);
}

void CDataPatrol_Item::Start() {
  m_Position = 0;
  // A remainder of 1 makes the very next DecTime answer 0.
  m_Remain = 1;
  CallTable& t = Calls();
  std::lock_guard<std::mutex> hold(t.lock);
  ++t.counts[this].starts;
}

void CDataPatrol_Item::Stop() {
  m_Remain = 0;
  CallTable& t = Calls();
  std::lock_guard<std::mutex> hold(t.lock);
  ++t.counts[this].stops;
}

int CDataPatrol_Item::DecTime() {
  // With a step of 3, the calls after Start return 0, 2, 1, 0. A step below 1 is raised to 1 and
  // is due on every tick.
  if (m_Remain > 1) return --m_Remain;
  m_Remain = std::max<int32_t>(m_Time, 1);
  return 0;
}

void CDataPatrol_Item::Next(std::vector<CString*>& entries) {
  entries.clear();
  const int count = static_cast<int>(m_Entries.size());
  const int n = std::min(count, static_cast<int>(m_WindowIds.size()));
  // Also keeps the remainder below from dividing by zero when there are no entries.
  if (n == 0) return;
  // The lists may have changed since the position was set.
  int at = m_Position % count;
  if (at < 0) at += count;
  // With 5 entries and 2 windows, successive turns give entries 0 and 1, 2 and 3, then 4 and 0,
  // leaving the position at 1.
  for (int i = 0; i < n; ++i) entries.push_back(&m_Entries[(at + i) % count]);
  m_Position = (at + n) % count;
}

void CDataPatrol_Item::GetWindowsId(std::vector<CString*>& ids) {
  ids.clear();
  for (CString& id : m_WindowIds) ids.push_back(&id);
}

int CDataPatrol_Item::GetStartCount() const { return CountsOf(this).starts; }

int CDataPatrol_Item::GetStopCount() const { return CountsOf(this).stops; }
