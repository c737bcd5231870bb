// Any bytes as the CF_TEXT block of a drag over a screen wall: reading the payload's text must
// never read past the block or crash, the text must be the block's bytes up to its first zero,
// only the two exact names may count as payloads, and the block must be freed.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/win/GlobalMemory.h"
#include "platform/win/Kernel.h"
#include "platform/win/OleTestHooks.h"
#include "wall/VideoWallPayload.h"

// The kernel is not linked: the last error of a refused handle goes nowhere.
void SetLastError(DWORD) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int blocks = winplat::test::LiveGlobalBlocks();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return 0;
  if (size) {
    memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
  }
  const CString text = ReadPayloadText(block);
  if (winplat::test::LiveGlobalBlocks() != blocks) __builtin_trap();  // the read freed it

  const void* zero = size ? memchr(data, 0, size) : nullptr;
  const size_t expected =
      zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - data) : size;
  if (static_cast<size_t>(text.GetLength()) != expected) __builtin_trap();
  if (expected && memcmp(text.GetString(), data, expected) != 0) __builtin_trap();

  const EDropPayload kind = ClassifyPayload(text);
  const bool wall = expected == 9 && memcmp(data, "VideoWall", 9) == 0;
  const bool tree = expected == 7 && memcmp(data, "TreeDvr", 7) == 0;
  if ((kind == EDropPayload_VideoWall) != wall) __builtin_trap();
  if ((kind == EDropPayload_TreeDvr) != tree) __builtin_trap();

  // The wall's own payload always reads back as itself.
  if (ClassifyPayload(ReadPayloadText(MakeVideoWallPayload())) != EDropPayload_VideoWall)
    __builtin_trap();
  if (winplat::test::LiveGlobalBlocks() != blocks) __builtin_trap();
  return 0;
}
