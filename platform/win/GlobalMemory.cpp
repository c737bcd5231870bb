/*
 * Hands out heap blocks whose handle is the address of a small record. A set of live records,
 * guarded by one mutex, is consulted before a handle is followed, so an address missing from it is
 * never dereferenced. GlobalAlloc adds a record once it is complete, GlobalLock and GlobalUnlock
 * count its locks, and GlobalFree removes it before releasing the memory.
 */
#include "platform/win/GlobalMemory.h"

#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/win/Kernel.h"
#include "platform/win/OleTestHooks.h"
#include "platform/win/WinUser.h"

namespace {

constexpr SIZE_T kMaxBlock = SIZE_T(1) << 30;

struct Block {
  SIZE_T size = 0;
  int locks = 0;
  unsigned char* bytes = nullptr;
};

struct Blocks {
  // Guards `live` and every block's lock count; any thread.
  std::mutex lock;
  std::unordered_set<Block*> live;
};

Blocks& B() {
  // Never destroyed: blocks may be freed from other libraries' exit handlers.
  static Blocks* blocks = new Blocks;
  return *blocks;
}

// The block the handle names, or null; B().lock held.
Block* FindLocked(HGLOBAL handle) {
  Block* b = static_cast<Block*>(handle);
  // Looks up the address only and reads nothing through it.
  return B().live.count(b) ? b : nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  if (bytes > kMaxBlock) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Block* b = new (std::nothrow) Block;
  if (!b) return nullptr;
  b->size = bytes;
  // An empty block keeps a null byte pointer, which is why GlobalLock returns null for it.
  if (bytes) {
    b->bytes = new (std::nothrow) unsigned char[bytes];
    if (!b->bytes) {
      delete b;
      return nullptr;
    }
    if (flags & GMEM_ZEROINIT) memset(b->bytes, 0, bytes);
  }
  std::lock_guard<std::mutex> hold(B().lock);
  B().live.insert(b);
  return b;
}

LPVOID GlobalLock(HGLOBAL handle) {
  std::lock_guard<std::mutex> hold(B().lock);
  Block* b = FindLocked(handle);
  if (!b || !b->bytes) return nullptr;
  ++b->locks;
  return b->bytes;
}

BOOL GlobalUnlock(HGLOBAL handle) {
  std::lock_guard<std::mutex> hold(B().lock);
  Block* b = FindLocked(handle);
  // The count never drops below zero.
  if (!b || b->locks == 0) return FALSE;
  return --b->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL handle) {
  std::lock_guard<std::mutex> hold(B().lock);
  Block* b = FindLocked(handle);
  return b ? b->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  Block* b;
  {
    std::lock_guard<std::mutex> hold(B().lock);
    b = FindLocked(handle);
    if (!b) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return handle;
    }
    // Taken out under the lock, so of two threads freeing one handle only one gets past the check.
    // The lock count is not consulted.
    B().live.erase(b);
  }
  delete[] b->bytes;
  delete b;
  return nullptr;
}

namespace winplat::test {

int LiveGlobalBlocks() {
  std::lock_guard<std::mutex> hold(B().lock);
  return static_cast<int>(B().live.size());
}

}  // namespace winplat::test
