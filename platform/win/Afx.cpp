/*
 * Keeps one process-wide list of the extension modules that have joined. Constructing a
 * CDynLinkLibrary adds it to the list and destroying it takes it out, both under the chain's lock.
 * AfxInitExtensionModule has to fill the state first, because the constructor copies its handles
 * from there.
 */
#include "platform/win/Afx.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/win/TestHooks.h"

namespace {

struct DynLinkChain {
  // Guards entries: modules attach and detach under the loader, possibly on different threads.
  std::recursive_mutex lock;
  std::vector<CDynLinkLibrary*> entries;
};

// Allocated on first use and never deleted, so an entry destroyed during process exit still finds
// the list and its lock.
DynLinkChain& Chain() {
  static DynLinkChain* chain = new DynLinkChain;
  return *chain;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE instance) {
  if (!instance) return FALSE;
  state.bInitialized = TRUE;
  state.hModule = instance;
  state.hResource = instance;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  if (!state.hModule) return;
  DynLinkChain& chain = Chain();
  // Gathered first and deleted after the loop, since each destructor erases from chain.entries and
  // would invalidate the iteration.
  std::vector<CDynLinkLibrary*> mine;
  {
    std::lock_guard<std::recursive_mutex> guard(chain.lock);
    for (CDynLinkLibrary* e : chain.entries)
      if (e->m_hModule == state.hModule) mine.push_back(e);
  }
  for (CDynLinkLibrary* e : mine) delete e;
  state.bInitialized = FALSE;
  state.hModule = nullptr;
  state.hResource = nullptr;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource) {
  DynLinkChain& chain = Chain();
  std::lock_guard<std::recursive_mutex> guard(chain.lock);
  chain.entries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  DynLinkChain& chain = Chain();
  std::lock_guard<std::recursive_mutex> guard(chain.lock);
  chain.entries.erase(std::remove(chain.entries.begin(), chain.entries.end(), this),
                      chain.entries.end());
}

namespace winplat::test {

int DynLinkLibraryCount() {
  DynLinkChain& chain = Chain();
  std::lock_guard<std::recursive_mutex> guard(chain.lock);
  return static_cast<int>(chain.entries.size());
}

}  // namespace winplat::test
