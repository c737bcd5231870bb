// Save files of the live view as a disk might hand them back: reading must never crash, every
// text field of a read record ends in a zero, and a read record saved and read again is the same
// record (a password too long to protect comes back empty).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "liveview/LiveViewSaveFile.h"

namespace {

// The key the seed corpus was written with: bytes 1 to 32.
const unsigned char* FuzzKey() {
  static unsigned char key[32];
  for (int i = 0; i < 32; ++i) key[i] = static_cast<unsigned char>(i + 1);
  return key;
}

template <size_t N>
bool Terminated(const char (&field)[N]) {
  return field[N - 1] == '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CLiveViewSaveKey key(FuzzKey());
  std::vector<LiveViewSaveNote> notes;
  const std::vector<LiveViewSaveEntry> entries = CLiveViewSaveFile::Decode(bytes, key, &notes);
  if (entries.size() != size / CLiveViewSaveFile::kEntrySize) __builtin_trap();
  for (const LiveViewSaveEntry& e : entries) {
    const VideoOpenInfo& v = e.m_Info;
    if (!Terminated(v.szDevice) || !Terminated(v.szAddress) || !Terminated(v.szName) ||
        !Terminated(v.szDeviceText) || !Terminated(v.szServer) || !Terminated(v.szUser) ||
        !Terminated(v.szPassword))
      __builtin_trap();
  }

  const std::string again = CLiveViewSaveFile::Encode(entries, key, nullptr);
  if (again.size() != entries.size() * CLiveViewSaveFile::kEntrySize) __builtin_trap();
  const std::vector<LiveViewSaveEntry> back = CLiveViewSaveFile::Decode(again, key, nullptr);
  if (back.size() != entries.size()) __builtin_trap();
  for (size_t i = 0; i < entries.size(); ++i) {
    VideoOpenInfo expected = entries[i].m_Info;
    const size_t length = strnlen(expected.szPassword, sizeof(expected.szPassword));
    // Only the text of the password is kept; what followed its zero is not.
    char password[sizeof(expected.szPassword)] = {};
    if (length <= CLiveViewSaveFile::kPasswordMax) memcpy(password, expected.szPassword, length);
    memcpy(expected.szPassword, password, sizeof(password));
    if (back[i].m_Index != entries[i].m_Index ||
        memcmp(&back[i].m_Info, &expected, sizeof(expected)) != 0)
      __builtin_trap();
  }
  return 0;
}
