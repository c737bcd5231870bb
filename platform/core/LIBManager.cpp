/*
 * Keeps an unowned list of library pointers in registration order; unregistering drops the pointer
 * and deletes nothing. The walk through GetFirstLIB and GetNextLIB runs on one cursor stored in
 * the manager, so all callers share a single walk.
 */
#include "platform/core/LIBManager.h"

#include <algorithm>
#include <cstring>

int CLIBManager::GetLIBCount() { return static_cast<int>(m_Libs.size()); }

ICORVANE* CLIBManager::GetLIBAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_Libs.size()) return nullptr;
  return m_Libs[static_cast<size_t>(index)];
}

int CLIBManager::UnregisterLIB(ICORVANE* lib) {
  auto it = std::find(m_Libs.begin(), m_Libs.end(), lib);
  if (it == m_Libs.end()) return 0;
  size_t index = static_cast<size_t>(it - m_Libs.begin());
  m_Libs.erase(it);
  // Keeps a running walk in step when an entry already handed out goes: with the cursor at 2,
  // erasing index 0 moves it to 1, still on the same next library.
  if (m_Cursor > index) --m_Cursor;
  return 1;
}

int CLIBManager::IsRegistered(ICORVANE* lib) {
  return std::find(m_Libs.begin(), m_Libs.end(), lib) != m_Libs.end() ? 1 : 0;
}

ICORVANE* CLIBManager::GetFirstLIB() {
  m_Cursor = 0;
  return GetNextLIB();
}

ICORVANE* CLIBManager::GetNextLIB() {
  if (m_Cursor >= m_Libs.size()) return nullptr;
  return m_Libs[m_Cursor++];
}

ICORVANE* CLIBManager::FindLIB(const char* libName) {
  if (!libName) return nullptr;
  for (ICORVANE* lib : m_Libs) {
    const char* name = lib->GetName();
    if (name && strcmp(name, libName) == 0) return lib;
  }
  return nullptr;
}

int CLIBManager::RegisterLIB(ICORVANE* lib) {
  if (!lib || IsRegistered(lib)) return 0;
  m_Libs.push_back(lib);
  return 1;
}
