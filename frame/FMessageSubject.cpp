#include "frame/FMessageSubject.h"

#include <algorithm>
#include <mutex>

namespace {

// Guards the entries of every list: the owners walk copies taken under it on the stream
// library's thread while the host attaches and detaches on the user-interface thread. One lock
// for the process, so the exported layout keeps its one field. Never held while an observer is
// called.
std::mutex g_SubjectLock;

}  // namespace

CFMessageObserver::CFMessageObserver() {}

CFMessageObserver::~CFMessageObserver() {}

CFMessageObserver& CFMessageObserver::operator=(const CFMessageObserver&) { return *this; }

CFMessageSubject::CFMessageSubject() {}

CFMessageSubject::CFMessageSubject(const CFMessageSubject& other) {
  std::lock_guard<std::mutex> hold(g_SubjectLock);
  m_Objects = other.m_Objects;
}

CFMessageSubject& CFMessageSubject::operator=(const CFMessageSubject& other) {
  if (this == &other) return *this;
  std::lock_guard<std::mutex> hold(g_SubjectLock);
  m_Objects = other.m_Objects;
  return *this;
}

CFMessageSubject::~CFMessageSubject() {}

int CFMessageSubject::AddObject(CFMessageObserver* observer) {
  if (!observer) return 0;
  std::lock_guard<std::mutex> hold(g_SubjectLock);
  try {
    m_Objects.push_back(observer);
  } catch (...) {
    return 0;  // out of memory: not attached
  }
  return 1;
}

int CFMessageSubject::DelObject(CFMessageObserver* observer) {
  std::lock_guard<std::mutex> hold(g_SubjectLock);
  m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), observer), m_Objects.end());
  return 0;
}

const std::vector<CFMessageObserver*>& CFMessageSubject::GetObjects() const { return m_Objects; }

std::vector<CFMessageObserver*> CFMessageSubject::GetObjectsCopy() const {
  std::lock_guard<std::mutex> hold(g_SubjectLock);
  try {
    return m_Objects;
  } catch (...) {
    return {};  // out of memory: nobody is called rather than an exception crossing the list
  }
}
