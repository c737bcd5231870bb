// Global memory blocks, as OLE data transfer carries them.
//
//   HGLOBAL block = GlobalAlloc(GHND, 1032);      // zero-filled
//   char* bytes = static_cast<char*>(GlobalLock(block));
//   strcpy(bytes, "VideoWall");
//   GlobalUnlock(block);
//   ... hand it on (COleDataSource::CacheGlobalData takes it over) or:
//   GlobalFree(block);                            // null on success
//
// Handles are checked: a handle that names no live block is refused (null, 0 or the handle back)
// and never touched. Any thread may use any block; the caller keeps a block's bytes to itself
// between GlobalLock and GlobalUnlock. winplat::test::LiveGlobalBlocks (OleTestHooks.h) counts
// the blocks not yet freed.
#pragma once

#include "platform/win/WinTypes.h"

typedef HANDLE HGLOBAL;
typedef size_t SIZE_T;

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT, else of undefined content); null
// when it cannot be had (more than 1 GiB). A block of 0 bytes is a valid, empty block.
WINPLAT_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes, counting one more lock; null for an empty block or a handle that names none.
WINPLAT_API LPVOID GlobalLock(HGLOBAL block);
// One lock less; TRUE while the block stays locked, FALSE once it is not (or for a bad handle).
WINPLAT_API BOOL GlobalUnlock(HGLOBAL block);
// The block's size in bytes; 0 for an empty block or a bad handle.
WINPLAT_API SIZE_T GlobalSize(HGLOBAL block);
// Frees the block: null on success, the handle itself when it names no live block.
WINPLAT_API HGLOBAL GlobalFree(HGLOBAL block);
