#include "video/bridge/MarbixTarget.h"

namespace {

// Holds a critical section for one scope.
class Hold {
 public:
  explicit Hold(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
  ~Hold() { LeaveCriticalSection(m_cs); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  CRITICAL_SECTION* m_cs;
};

}  // namespace

CMarbixTarget::CMarbixTarget() { InitializeCriticalSection(&m_csListen); }

CMarbixTarget::CMarbixTarget(const CMarbixTarget& other) : CBixListen(other) {
  // A fresh lock: sharing or copying the source's would tie two objects to one lock state.
  InitializeCriticalSection(&m_csListen);
  Hold hold(&other.m_csListen);
  m_mapListen = other.m_mapListen;
}

CMarbixTarget& CMarbixTarget::operator=(const CMarbixTarget& other) {
  if (this == &other) return *this;
  std::map<CBixListen*, CBixListen*> copy;
  {
    // One lock at a time, so two threads assigning in opposite directions cannot deadlock.
    Hold hold(&other.m_csListen);
    copy = other.m_mapListen;
  }
  Hold hold(&m_csListen);
  m_mapListen.swap(copy);
  ++m_nChanges;
  return *this;
}

CMarbixTarget::~CMarbixTarget() {
  if (m_csListen.impl != nullptr) DeleteCriticalSection(&m_csListen);
}

void CMarbixTarget::OnListenMessage(CBixMessage* message) { NotifyMessage(message); }

void CMarbixTarget::NotifyMessage(CBixMessage* message) {
  Hold hold(&m_csListen);
  auto it = m_mapListen.begin();
  while (it != m_mapListen.end()) {
    CBixListen* key = it->first;
    CBixListen* listener = it->second;
    const uint64_t changes = m_nChanges;
    if (listener != nullptr) listener->OnListenMessage(message);
    // The listener changed the registry: `it` may be gone, so continue after its key.
    if (changes != m_nChanges) {
      it = m_mapListen.upper_bound(key);
    } else {
      ++it;
    }
  }
}

int CMarbixTarget::AddListen(CBixListen* listener) {
  if (listener == nullptr || listener == static_cast<CBixListen*>(this)) return 0;
  Hold hold(&m_csListen);
  auto [it, added] = m_mapListen.emplace(listener, listener);
  (void)it;
  if (added) ++m_nChanges;
  return 1;
}

int CMarbixTarget::RemoveListen(CBixListen* listener) {
  Hold hold(&m_csListen);
  if (m_mapListen.erase(listener) == 0) return 0;
  ++m_nChanges;
  return 1;
}

void CMarbixTarget::RemoveAllListen() {
  Hold hold(&m_csListen);
  if (m_mapListen.empty()) return;
  m_mapListen.clear();
  ++m_nChanges;
}

int CMarbixTarget::GetListenCount() const {
  Hold hold(&m_csListen);
  return static_cast<int>(m_mapListen.size());
}
