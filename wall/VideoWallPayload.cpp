#include "wall/VideoWallPayload.h"

#include <cstring>
#include <string>

HGLOBAL MakeVideoWallPayload() {
  HGLOBAL block = GlobalAlloc(GHND, sizeof(VideoWallPayload));
  auto* payload = static_cast<VideoWallPayload*>(GlobalLock(block));
  if (!payload) {
    if (block) GlobalFree(block);
    return nullptr;
  }
  memcpy(payload->szText, kVideoWallPayloadText, sizeof(kVideoWallPayloadText));
  // The source field stays 0: a 64-bit element address does not fit in it, and an address has no
  // business leaving the process. Readers use only the text.
  GlobalUnlock(block);
  return block;
}

CString ReadPayloadText(HGLOBAL block) {
  if (!block) return CString();
  const SIZE_T size = GlobalSize(block);
  std::string text;
  if (const char* bytes = size ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
    text.assign(bytes, strnlen(bytes, size));
    GlobalUnlock(block);
  }
  GlobalFree(block);
  return CString(text.c_str(), static_cast<int>(text.size()));
}

EDropPayload ClassifyPayload(const CString& text) {
  // A text with a zero inside is cut there by ReadPayloadText; the lengths must match too.
  const size_t length = static_cast<size_t>(text.GetLength());
  if (length == strlen(kVideoWallPayloadText) &&
      memcmp(text.GetString(), kVideoWallPayloadText, length) == 0)
    return EDropPayload_VideoWall;
  if (length == strlen(kTreeDvrPayloadText) &&
      memcmp(text.GetString(), kTreeDvrPayloadText, length) == 0)
    return EDropPayload_TreeDvr;
  return EDropPayload_None;
}
