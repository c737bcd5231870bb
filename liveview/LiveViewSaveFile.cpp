/*
 * Turns window assignments into a byte string of fixed-size entries and back, encrypting each
 * password on its own with AES-256-GCM. An entry is a four-byte index followed by the raw
 * VideoOpenInfo record, whose password field is replaced by the protected form. Encoding and
 * decoding both feed the same record ranges to the tag, so a password opens only beside the
 * address, channel, port and user it was stored with. The key object is shared by a whole run and
 * asks its source only when a password first needs it. A password that cannot be handled is
 * dropped with a note, while its entry is still kept.
 */
#include "liveview/LiveViewSaveFile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

namespace {

// Field layout with a 38-byte password: byte 0 is zero, byte 1 the version, 2 to 13 the nonce, 14
// to 51 the ciphertext and 52 to 67 the tag, 68 bytes in total.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kNonceAt = 2;
constexpr size_t kCipherAt = kNonceAt + kNonceSize;
constexpr size_t kTagAt = kCipherAt + CLiveViewSaveFile::kPasswordMax;
static_assert(kTagAt + kTagSize == CLiveViewSaveFile::kPasswordField, "password field layout");

// Record ranges the tag covers besides the field's first two bytes.
struct Range {
  size_t at;
  size_t size;
};
// Changing one of these values in a stored entry makes its password fail to load. The entry's
// index and the display name are not covered, so an entry can move to another window and keep its
// password.
constexpr Range kBoundFields[] = {
    {offsetof(VideoOpenInfo, szAddress), sizeof(VideoOpenInfo::szAddress)},
    {offsetof(VideoOpenInfo, nChannel), 2 * sizeof(int32_t)},
    {offsetof(VideoOpenInfo, szUser), sizeof(VideoOpenInfo::szUser)},
};
// The tag is computed over raw record bytes, so a shifted member would make existing files
// unreadable; these checks turn that into a build error.
static_assert(offsetof(VideoOpenInfo, szAddress) == 128 && sizeof(VideoOpenInfo::szAddress) == 128,
              "address bound by the tag");
static_assert(offsetof(VideoOpenInfo, nPort) == 516, "channel and port bound by the tag");
static_assert(offsetof(VideoOpenInfo, szUser) == 560 && sizeof(VideoOpenInfo::szUser) == 64,
              "user bound by the tag");

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

void Note(std::vector<LiveViewSaveNote>* notes, int index, const char* text) {
  if (notes) notes->push_back({index, text});
}

// A null output pointer makes EVP take the bytes as associated data, authenticated but not
// encrypted. Saving and loading share this function because the tag matches only if the ranges
// arrive in the same order.
bool AddAssociatedData(EVP_CIPHER_CTX* ctx, const unsigned char* record, bool encrypt) {
  int n = 0;
  auto update = [&](const unsigned char* p, size_t size) {
    return encrypt ? EVP_EncryptUpdate(ctx, nullptr, &n, p, static_cast<int>(size)) == 1
                   : EVP_DecryptUpdate(ctx, nullptr, &n, p, static_cast<int>(size)) == 1;
  };
  if (!update(record + CLiveViewSaveFile::kPasswordOffset, 2)) return false;
  for (const Range& r : kBoundFields)
    if (!update(record + r.at, r.size)) return false;
  return true;
}

// Fills the field of `record` (its other bytes as they will be stored) with the protected form of
// `plain` (kPasswordMax bytes, zero-padded).
bool Protect(unsigned char* record, const unsigned char* plain, const unsigned char* key) {
  unsigned char* field = record + CLiveViewSaveFile::kPasswordOffset;
  memset(field, 0, CLiveViewSaveFile::kPasswordField);
  // Must be set before the tag is computed, since the first two bytes are bound by it. Byte 0
  // stays zero, which tells this form from a clear password, whose first byte is non-zero.
  field[1] = CLiveViewSaveFile::kVersion;
  // GCM must not use a nonce twice under one key, so each save draws a new one; the same password
  // therefore gives different bytes each time.
  if (RAND_bytes(field + kNonceAt, kNonceSize) != 1) return false;
  Cipher ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  // The order matters: nonce length before the nonce, associated data before the password, and the
  // tag read only after the final call.
  bool ok = ctx &&
            EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
            EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key, field + kNonceAt) == 1 &&
            AddAssociatedData(ctx.get(), record, true) &&
            EVP_EncryptUpdate(ctx.get(), field + kCipherAt, &n, plain,
                              static_cast<int>(CLiveViewSaveFile::kPasswordMax)) == 1 &&
            n == static_cast<int>(CLiveViewSaveFile::kPasswordMax) &&
            EVP_EncryptFinal_ex(ctx.get(), field + kCipherAt + n, &n) == 1 && n == 0 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, field + kTagAt) == 1;
  return ok;
}

// The clear password of a version-1 field into `plain` (kPasswordMax bytes); false when the tag
// fails.
bool Unprotect(const unsigned char* record, unsigned char* plain, const unsigned char* key) {
  const unsigned char* field = record + CLiveViewSaveFile::kPasswordOffset;
  // A local copy, because the control call takes a non-const pointer and the record is read-only.
  unsigned char tag[kTagSize];
  memcpy(tag, field + kTagAt, kTagSize);
  Cipher ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  bool ok = ctx &&
            EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key, field + kNonceAt) == 1 &&
            AddAssociatedData(ctx.get(), record, false) &&
            EVP_DecryptUpdate(ctx.get(), plain, &n, field + kCipherAt,
                              static_cast<int>(CLiveViewSaveFile::kPasswordMax)) == 1 &&
            n == static_cast<int>(CLiveViewSaveFile::kPasswordMax) &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
            EVP_DecryptFinal_ex(ctx.get(), plain + n, &n) == 1;
  // GCM writes out decrypted bytes before the final call checks the tag, so a failed check must
  // not leave them in the buffer.
  if (!ok) OPENSSL_cleanse(plain, CLiveViewSaveFile::kPasswordMax);
  return ok;
}

// Text read from a file may fill its array without a terminator; the last byte is given up so that
// later string reads stop inside the field.
template <size_t N>
void Terminate(char (&field)[N]) {
  field[N - 1] = '\0';
}

}  // namespace

// ---- key ----------------------------------------------------------------------------------------

CLiveViewSaveKey::CLiveViewSaveKey(Source source) : m_Source(std::move(source)) {}

// Counts as already asked, so no source is consulted; null means no key. Otherwise the caller must
// supply as many bytes as m_Key holds.
CLiveViewSaveKey::CLiveViewSaveKey(const unsigned char* key)
    : m_Asked(true), m_Have(key != nullptr) {
  if (key) memcpy(m_Key, key, sizeof(m_Key));
}

CLiveViewSaveKey::~CLiveViewSaveKey() { OPENSSL_cleanse(m_Key, sizeof(m_Key)); }

// The source runs at most once and a failure is remembered too, so a run with many passwords does
// not ask again. The pointer refers to this object's own buffer and lasts only as long as it does.
const unsigned char* CLiveViewSaveKey::Get() {
  if (!m_Asked) {
    m_Asked = true;
    m_Have = m_Source && m_Source(m_Key) == 1;
    // A source that failed may have written part of a key.
    if (!m_Have) OPENSSL_cleanse(m_Key, sizeof(m_Key));
  }
  return m_Have ? m_Key : nullptr;
}

// ---- codec --------------------------------------------------------------------------------------

int32_t CLiveViewSaveFile::ReadIndex(const unsigned char* entry) {
  // Same value as a stored index of -1, so the result alone does not tell the two apart. Bytes are
  // read lowest first: 5, 1, 0, 0 gives 5 + 256 = 261.
  if (!entry) return -1;
  const uint32_t v = static_cast<uint32_t>(entry[0]) | (static_cast<uint32_t>(entry[1]) << 8) |
                     (static_cast<uint32_t>(entry[2]) << 16) |
                     (static_cast<uint32_t>(entry[3]) << 24);
  return static_cast<int32_t>(v);
}

void CLiveViewSaveFile::EncodeEntry(const LiveViewSaveEntry& entry, CLiveViewSaveKey& key,
                                    std::string& out, std::vector<LiveViewSaveNote>* notes) {
  unsigned char bytes[kEntrySize];
  const uint32_t index = static_cast<uint32_t>(entry.m_Index);
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(index >> (8 * i));
  unsigned char* record = bytes + 4;
  memcpy(record, &entry.m_Info, sizeof(VideoOpenInfo));

  unsigned char* field = record + kPasswordOffset;
  const size_t length = strnlen(entry.m_Info.szPassword, kPasswordField);
  // Wipes the clear password copied with the record before anything can fail, so every path that
  // skips protection writes an empty field.
  memset(field, 0, kPasswordField);
  if (length > kPasswordMax) {
    Note(notes, entry.m_Index, "password longer than 38 bytes: not saved");
  } else if (length > 0) {
    const unsigned char* k = key.Get();
    // Zero padding lets all passwords be stored at one length: the ciphertext does not show how
    // long the password is, and the reader needs no length.
    unsigned char plain[kPasswordMax] = {};
    memcpy(plain, entry.m_Info.szPassword, length);
    if (!k) {
      Note(notes, entry.m_Index, "no key: password not saved");
    } else if (!Protect(record, plain, k)) {
      // Protect may already have written the version and nonce; zeroed, the field loads as no
      // password instead of as a tag mismatch.
      memset(field, 0, kPasswordField);
      Note(notes, entry.m_Index, "password could not be protected: not saved");
    }
    OPENSSL_cleanse(plain, sizeof(plain));
  }
  out.append(reinterpret_cast<const char*>(bytes), sizeof(bytes));
  OPENSSL_cleanse(bytes, sizeof(bytes));
}

std::string CLiveViewSaveFile::Encode(const std::vector<LiveViewSaveEntry>& entries,
                                      CLiveViewSaveKey& key, std::vector<LiveViewSaveNote>* notes) {
  std::string out;
  out.reserve(entries.size() * kEntrySize);
  for (const LiveViewSaveEntry& entry : entries) EncodeEntry(entry, key, out, notes);
  return out;
}

// Returns 0 only for a null argument; an entry whose password was refused still gives 1, with the
// password empty and a note added.
int CLiveViewSaveFile::DecodeEntry(const unsigned char* entry, CLiveViewSaveKey& key,
                                   LiveViewSaveEntry* out, std::vector<LiveViewSaveNote>* notes) {
  if (!entry || !out) return 0;
  out->m_Index = ReadIndex(entry);
  const unsigned char* record = entry + 4;
  memcpy(&out->m_Info, record, sizeof(VideoOpenInfo));
  const unsigned char* field = record + kPasswordOffset;
  char* password = out->m_Info.szPassword;
  if (field[0] != 0) {
    // A clear password of an unprotected file: kept, and protected at the next save.
  } else if (field[1] == 0) {
    memset(password, 0, kPasswordField);
  } else if (field[1] != kVersion) {
    memset(password, 0, kPasswordField);
    Note(notes, out->m_Index, "unknown password format: password not loaded");
  } else if (const unsigned char* k = key.Get()) {
    unsigned char plain[kPasswordMax];
    memset(password, 0, kPasswordField);
    // Checks the stored bytes, not the copy in `out`, because the tag was made over them. Only 38
    // bytes are copied into the zeroed field, so even a password of full length ends in a zero.
    if (Unprotect(record, plain, k)) {
      memcpy(password, plain, kPasswordMax);
    } else {
      Note(notes, out->m_Index, "password does not match its entry: not loaded");
    }
    OPENSSL_cleanse(plain, sizeof(plain));
  } else {
    memset(password, 0, kPasswordField);
    Note(notes, out->m_Index, "no key: password not loaded");
  }
  VideoOpenInfo& info = out->m_Info;
  Terminate(info.szDevice);
  Terminate(info.szAddress);
  Terminate(info.szName);
  Terminate(info.szDeviceText);
  Terminate(info.szServer);
  Terminate(info.szUser);
  Terminate(info.szPassword);
  return 1;
}

std::vector<LiveViewSaveEntry> CLiveViewSaveFile::Decode(const std::string& bytes,
                                                         CLiveViewSaveKey& key,
                                                         std::vector<LiveViewSaveNote>* notes) {
  std::vector<LiveViewSaveEntry> entries;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // An incomplete entry at the end is ignored: two and a half entries give two, and empty input
  // gives none. Repeated indexes are all returned, in file order.
  for (size_t at = 0; at + kEntrySize <= bytes.size(); at += kEntrySize) {
    entries.emplace_back();
    DecodeEntry(data + at, key, &entries.back(), notes);
  }
  return entries;
}
