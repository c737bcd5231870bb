#include "frame/FMessageSubject.h"

#include <algorithm>

CFMessageObserver::CFMessageObserver() {}

CFMessageObserver::~CFMessageObserver() {}

CFMessageObserver& CFMessageObserver::operator=(const CFMessageObserver&) { return *this; }

CFMessageSubject::CFMessageSubject() {}

CFMessageSubject::CFMessageSubject(const CFMessageSubject& other) : m_Objects(other.m_Objects) {}

CFMessageSubject& CFMessageSubject::operator=(const CFMessageSubject& other) {
  if (this != &other) m_Objects = other.m_Objects;
  return *this;
}

CFMessageSubject::~CFMessageSubject() {}

int CFMessageSubject::AddObject(CFMessageObserver* observer) {
  if (!observer) return 0;
  try {
    m_Objects.push_back(observer);
  } catch (...) {
    return 0;  // out of memory: not attached
  }
  return 1;
}

int CFMessageSubject::DelObject(CFMessageObserver* observer) {
  m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), observer), m_Objects.end());
  return 0;
}

const std::vector<CFMessageObserver*>& CFMessageSubject::GetObjects() const { return m_Objects; }

std::vector<CFMessageObserver*> CFMessageSubject::GetObjectsCopy() const {
  try {
    return m_Objects;
  } catch (...) {
    return {};  // out of memory: nobody is called rather than an exception crossing the list
  }
}
