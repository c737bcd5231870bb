// The drag-and-drop payloads of the screen walls, as CF_TEXT global memory blocks: "VideoWall", a
// video window dragged out of a screen wall (written here, 1032 bytes), and "TreeDvr", a device
// channel dragged from the host's device tree (written by the host).
//
//   HGLOBAL block = MakeVideoWallPayload();          // null when no block can be had
//   source.CacheGlobalData(CF_TEXT, block);
//   ...
//   CString text = ReadPayloadText(data->GetGlobalData(CF_TEXT));   // frees the block
//   if (ClassifyPayload(text) == EDropPayload_VideoWall) ...
//
// A reader relies on the text alone: the bytes of the block up to its first zero, or its end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win/CString.h"
#include "platform/win/GlobalMemory.h"

constexpr char kVideoWallPayloadText[] = "VideoWall";
constexpr char kTreeDvrPayloadText[] = "TreeDvr";

// The "VideoWall" block, byte for byte.
struct VideoWallPayload {
  char szText[1024];      // "VideoWall", zero-filled to the end
  uint8_t bySource[4];    // once the source wall's element address; written 0 (see the .cpp)
  uint8_t byReserved[4];  // the 32-bit little-endian integer 0
};
static_assert(sizeof(VideoWallPayload) == 1032, "the VideoWall block is 1032 bytes");
static_assert(offsetof(VideoWallPayload, szText) == 0, "text at 0");
static_assert(offsetof(VideoWallPayload, bySource) == 1024, "source field at 1024");
static_assert(offsetof(VideoWallPayload, byReserved) == 1028, "integer 0 at 1028");

enum EDropPayload {
  EDropPayload_None = 0,       // no block, an empty one, or another text
  EDropPayload_VideoWall = 1,  // exactly "VideoWall"
  EDropPayload_TreeDvr = 2,    // exactly "TreeDvr"
};

// A new zero-filled 1032-byte block holding the "VideoWall" payload, the caller's; null when none
// can be had.
HGLOBAL MakeVideoWallPayload();
// The text of a CF_TEXT block: its bytes up to the first zero or its end, never past it. Frees
// the block. "" for no block or an empty one.
CString ReadPayloadText(HGLOBAL block);
// Byte-wise and case-sensitive: "VideoWall" first, then "TreeDvr".
EDropPayload ClassifyPayload(const CString& text);
