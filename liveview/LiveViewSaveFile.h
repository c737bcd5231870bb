// The save file of the live view's window assignments: a sequence of 704-byte entries with no
// header, count or trailer. Entry k starts at byte 704 * k:
//
//   offset  size  field
//   0       4     layout index of the window, int32 little-endian
//   4       700   the window's VideoOpenInfo, byte for byte, except its password field
//
// The password field (record offset 624, 68 bytes) never holds the password in the clear:
//
//   field byte  content
//   0           0x00, so a reader that takes the field as text sees an empty password
//   1           format version: 0x01
//   2-13        nonce, fresh from the random source for every entry of every save
//   14-51       AES-256-GCM ciphertext of the password zero-padded to 38 bytes
//   52-67       tag over the ciphertext and the associated data: field bytes 0-1, then record
//               bytes 128-255 (address), 512-519 (channel, port) and 560-623 (user) as stored,
//               so a protected password cannot be moved to another device or user
//
// An empty password is 68 zero bytes; a password longer than 38 bytes, or one that cannot be
// protected (no key, no nonce), is written as 68 zero bytes with a note. Reading takes a field
// whose byte 0 is not 0 as a clear password (files written without protection); 0, 0 as empty;
// version 1 is decrypted; anything else, a missing key or a failed tag gives an empty password
// with a note. Every text field of a read record ends in a zero.
//
//   CLiveViewSaveKey key([](unsigned char k[32]) {
//     return CDataEnvironment::GetData()->GetSecretKey("LiveView", k, 1);
//   });
//   std::vector<LiveViewSaveNote> notes;          // what to trace: layout index and why
//   std::string bytes = CLiveViewSaveFile::Encode(entries, key, &notes);
//   ...
//   LiveViewSaveEntry entry;
//   CLiveViewSaveFile::DecodeEntry(chunk, key, &entry, &notes);   // chunk: 704 bytes
//
// No note, and nothing this code writes besides the ciphertext, holds a password. The codec
// knows no wall or window; any thread, one key object per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/CString.h"
#include "video/VideoOpenInfo.h"

struct LiveViewSaveEntry {
  int32_t m_Index = 0;
  VideoOpenInfo m_Info = {};
};

// A problem with one entry's password, to be traced by the caller. Never holds the password.
struct LiveViewSaveNote {
  int m_Index;
  CString m_Text;
};

// The key of one save or load, asked for once and only when a password needs it; wiped when the
// object goes.
class CLiveViewSaveKey {
 public:
  // Writes 32 bytes and returns 1, or returns 0 when there is no key.
  using Source = std::function<int(unsigned char key[32])>;

  explicit CLiveViewSaveKey(Source source);
  // A fixed key (32 bytes), or none for null.
  explicit CLiveViewSaveKey(const unsigned char* key);
  ~CLiveViewSaveKey();
  CLiveViewSaveKey(const CLiveViewSaveKey&) = delete;
  CLiveViewSaveKey& operator=(const CLiveViewSaveKey&) = delete;

  // The 32 key bytes, or null when there is none.
  const unsigned char* Get();

 private:
  Source m_Source;
  bool m_Asked = false;
  bool m_Have = false;
  unsigned char m_Key[32] = {};
};

class CLiveViewSaveFile {
 public:
  static constexpr size_t kEntrySize = 704;
  static constexpr size_t kPasswordOffset = 624;  // in the record
  static constexpr size_t kPasswordField = 68;
  static constexpr size_t kPasswordMax = 38;  // longest password that is protected
  static constexpr unsigned char kVersion = 1;

  // The entries' bytes, in the order given.
  static std::string Encode(const std::vector<LiveViewSaveEntry>& entries, CLiveViewSaveKey& key,
                            std::vector<LiveViewSaveNote>* notes);
  // Appends one entry's 704 bytes to `out`.
  static void EncodeEntry(const LiveViewSaveEntry& entry, CLiveViewSaveKey& key, std::string& out,
                          std::vector<LiveViewSaveNote>* notes);
  // The layout index of an entry's 704 bytes.
  static int32_t ReadIndex(const unsigned char* entry);
  // One entry from its 704 bytes: the record with its password in memory and every text field
  // ending in a zero. Null arguments give 0; else 1.
  static int DecodeEntry(const unsigned char* entry, CLiveViewSaveKey& key, LiveViewSaveEntry* out,
                         std::vector<LiveViewSaveNote>* notes);
  // Every whole entry of `bytes`; a partial last entry is ignored.
  static std::vector<LiveViewSaveEntry> Decode(const std::string& bytes, CLiveViewSaveKey& key,
                                               std::vector<LiveViewSaveNote>* notes);
};

static_assert(CLiveViewSaveFile::kEntrySize == 4 + sizeof(VideoOpenInfo),
              "an entry is the index and the record");
static_assert(CLiveViewSaveFile::kPasswordOffset == offsetof(VideoOpenInfo, szPassword),
              "the protected field is the password");
static_assert(CLiveViewSaveFile::kPasswordField == sizeof(VideoOpenInfo::szPassword),
              "the protected field is the whole password field");
static_assert(2 + 12 + CLiveViewSaveFile::kPasswordMax + 16 == CLiveViewSaveFile::kPasswordField,
              "marker, version, nonce, ciphertext and tag fill the field");
