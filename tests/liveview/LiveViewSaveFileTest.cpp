/*
 * Checks the saved live-view entry format byte by byte: a 4-byte index, then a 700-byte record
 * whose password field is replaced by a protected form. MakeEntry builds records, Encode turns
 * them into one byte string with the help of a CLiveViewSaveKey, and Decode or DecodeEntry reads
 * that string back. The round-trip tests load with a second key object made from the same bytes,
 * so nothing can pass from save to load inside the first one. The PasswordField cases change the
 * stored bytes between the two steps. A password that cannot be stored or read is reported as a
 * note, and its entry still goes through.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "liveview/LiveViewSaveFile.h"

namespace {

// 4 + 624 = 628: the index fills the first 4 bytes, and kPasswordOffset counts from the start of
// the record.
constexpr size_t kFieldAt = 4 + CLiveViewSaveFile::kPasswordOffset;  // in an entry
// 68 bytes, which a protected password fills exactly: a zero byte, a version byte, a 12-byte
// nonce, 38 bytes of ciphertext and a 16-byte tag.
constexpr size_t kField = CLiveViewSaveFile::kPasswordField;

const unsigned char kKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// A null password leaves the field as the entry was constructed, for a caller that copies raw
// bytes in itself.
LiveViewSaveEntry MakeEntry(int index, const char* address, int channel, const char* password) {
  LiveViewSaveEntry entry;
  entry.m_Index = index;
  VideoOpenInfo& info = entry.m_Info;
  VideoOpenInfo::SetText(info.szDevice, "DVR");
  VideoOpenInfo::SetText(info.szAddress, address);
  VideoOpenInfo::SetText(info.szName, "Gate \xC3\xC5");
  VideoOpenInfo::SetText(info.szDeviceText, "text");
  VideoOpenInfo::SetText(info.szServer, "10.1.1.1");
  VideoOpenInfo::SetText(info.szUser, "admin");
  // Copies at most the field's 68 bytes and no closing zero, so a shorter password ends properly
  // only because the bytes behind it are already zero.
  if (password) memcpy(info.szPassword, password, strnlen(password, kField));
  info.nChannel = channel;
  info.nPort = 6605;
  info.nServerPort = 7000;
  info.nDevType = 3;
  info.nDevTypeHigh = 1;
  info.nStreamType = 1;
  info.nReserved = 0x12345678;
  return entry;
}

std::string Password(const VideoOpenInfo& info) { return info.GetPassword().GetString(); }

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

TEST(LiveViewSaveFile, SaveThenLoadKeepsEveryByteButProtectsThePassword) {
  // The gaps in 0, 2, 5 show that the stored index is the entry's own and not its position. The
  // third entry covers the empty password.
  std::vector<LiveViewSaveEntry> entries = {MakeEntry(0, "10.0.0.1", 0, "secret-one"),
                                            MakeEntry(2, "10.0.0.2", 1, "Pa55word!"),
                                            MakeEntry(5, "10.0.0.3", 7, "")};
  CLiveViewSaveKey key(kKey);
  std::vector<LiveViewSaveNote> notes;
  const std::string bytes = CLiveViewSaveFile::Encode(entries, key, &notes);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(bytes.size(), 3 * CLiveViewSaveFile::kEntrySize);
  EXPECT_FALSE(Contains(bytes, "secret-one"));
  EXPECT_FALSE(Contains(bytes, "Pa55word"));

  for (size_t k = 0; k < entries.size(); ++k) {
    const std::string entry = bytes.substr(k * 704, 704);
    const int32_t index = entries[k].m_Index;
    // Compares with the int as it lies in memory, which matches the stored little-endian form on a
    // little-endian host.
    EXPECT_EQ(entry.substr(0, 4), std::string(reinterpret_cast<const char*>(&index), 4));
    const std::string record(reinterpret_cast<const char*>(&entries[k].m_Info), 700);
    EXPECT_EQ(entry.substr(4, 624), record.substr(0, 624)) << "entry " << k;
    // The record goes on in the clear at 628 + 68 = 696, which leaves the 8 bytes of its two
    // trailing ints.
    EXPECT_EQ(entry.substr(kFieldAt + kField), record.substr(624 + kField)) << "entry " << k;
    EXPECT_EQ(entry[kFieldAt], '\0');
    // The leading zero byte marks a field that is not clear text, and the next byte is the
    // version, 1. An empty password gets no version, because its whole field stays zero.
    EXPECT_EQ(entry[kFieldAt + 1], k == 2 ? '\0' : '\x01');
  }
  EXPECT_EQ(bytes.substr(2 * 704 + kFieldAt, kField), std::string(kField, '\0'));

  CLiveViewSaveKey loadKey(kKey);
  const std::vector<LiveViewSaveEntry> loaded = CLiveViewSaveFile::Decode(bytes, loadKey, &notes);
  EXPECT_TRUE(notes.empty());
  ASSERT_EQ(loaded.size(), 3u);
  for (size_t k = 0; k < entries.size(); ++k) {
    EXPECT_EQ(loaded[k].m_Index, entries[k].m_Index);
    // Compares the full struct, so the bytes behind the end of the password must come back as
    // zeros too.
    EXPECT_EQ(memcmp(&loaded[k].m_Info, &entries[k].m_Info, sizeof(VideoOpenInfo)), 0)
        << "entry " << k;
  }
}

TEST(LiveViewSaveFile, TwoSavesDifferOnlyInTheProtectedBytes) {
  std::vector<LiveViewSaveEntry> entries = {MakeEntry(1, "10.0.0.1", 0, "same"),
                                            MakeEntry(3, "10.0.0.2", 1, "same")};
  CLiveViewSaveKey key(kKey);
  const std::string first = CLiveViewSaveFile::Encode(entries, key, nullptr);
  const std::string second = CLiveViewSaveFile::Encode(entries, key, nullptr);
  ASSERT_EQ(first.size(), second.size());
  for (size_t k = 0; k < entries.size(); ++k) {
    const size_t field = k * 704 + kFieldAt;
    for (size_t i = k * 704; i < (k + 1) * 704; ++i) {
      // Skips the 66 bytes after the zero and version bytes. Those two are still compared, since
      // they must not change from save to save.
      if (i >= field + 2 && i < field + kField) continue;
      EXPECT_EQ(first[i], second[i]) << "byte " << i;
    }
    // Fresh nonces, so the ciphertexts differ too, also between the two equal passwords.
    EXPECT_NE(first.substr(field + 2, 12), second.substr(field + 2, 12));
    EXPECT_NE(first.substr(field + 14, 38), second.substr(field + 14, 38));
  }
  // Compares the two entries of a single save: equal passwords must not be recognisable by equal
  // stored bytes.
  EXPECT_NE(first.substr(kFieldAt + 2, 66), first.substr(704 + kFieldAt + 2, 66));
}

// One entry is saved with `password`, the stored bytes are changed by `tamper`, and the loaded
// password and notes are compared.
struct PasswordCase {
  const char* name;
  std::string password;  // in the record that is saved
  std::function<void(std::string&)> tamper;
  bool keyAtLoad;
  std::string loaded;  // the password in memory after loading
  bool saveNote;
  bool loadNote;
};

// Changes one bit, the smallest change that the integrity check has to notice.
void FlipByte(std::string& entry, size_t at) { entry[at] = static_cast<char>(entry[at] ^ 0x01); }

class PasswordField : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordField, LoadsBackAsExpected) {
  const PasswordCase& c = GetParam();
  LiveViewSaveEntry entry = MakeEntry(4, "10.0.0.9", 2, nullptr);
  // Copies without a closing zero and without a length check, so a case's password must fit into
  // the 68-byte field.
  memcpy(entry.m_Info.szPassword, c.password.data(), c.password.size());
  CLiveViewSaveKey key(kKey);
  std::vector<LiveViewSaveNote> saveNotes;
  std::string bytes = CLiveViewSaveFile::Encode({entry}, key, &saveNotes);
  ASSERT_EQ(bytes.size(), 704u);
  EXPECT_EQ(saveNotes.size(), c.saveNote ? 1u : 0u);
  for (const LiveViewSaveNote& note : saveNotes) {
    EXPECT_EQ(note.m_Index, 4);
    // Searching for an empty string succeeds at once, so a case that expects a save note needs a
    // non-empty password.
    EXPECT_FALSE(Contains(note.m_Text.GetString(), c.password));
  }
  if (!c.password.empty()) {
    EXPECT_FALSE(Contains(bytes, c.password));
  }
  if (c.tamper) c.tamper(bytes);

  CLiveViewSaveKey loadKey(c.keyAtLoad ? kKey : nullptr);
  std::vector<LiveViewSaveNote> loadNotes;
  LiveViewSaveEntry loaded;
  // DecodeEntry returns 1 even when the password cannot be recovered; the loss shows only in the
  // emptied field and the note.
  ASSERT_EQ(CLiveViewSaveFile::DecodeEntry(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           loadKey, &loaded, &loadNotes),
            1);
  EXPECT_EQ(Password(loaded.m_Info), c.loaded);
  EXPECT_EQ(loadNotes.size(), c.loadNote ? 1u : 0u);
  for (const LiveViewSaveNote& note : loadNotes) EXPECT_EQ(note.m_Index, 4);
  if (c.loaded.empty()) {
    // A rejected password must leave no remains behind its first zero, so the whole field is
    // checked and not just the text.
    EXPECT_EQ(std::string(loaded.m_Info.szPassword, kField), std::string(kField, '\0'));
  }
  // The other fields load as stored, whatever happened to the password.
  EXPECT_EQ(loaded.m_Info.GetUser(), c.name == std::string("FlippedUser") ? "`dmin" : "admin");
}

// The longest password that fits: 68 - 2 - 12 - 16 = 38. One byte more is saved as empty with a
// note at saving, and loading then sees an ordinary empty password and adds no note.
const std::string k38(38, 'p');
const std::string k39(39, 'p');

// A field that starts with a non-zero byte is taken as clear text, and one without a closing zero
// loses its last byte, so 68 'c' load as 67. The flipped address, port and user lie outside the
// password field, yet each empties the password: the tag covers them as well, so a stored password
// cannot be moved to another device or user. FlippedCiphertext hits the last of the 38 bytes, far
// behind the 9 characters of its password, and is noticed all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordField,
    ::testing::Values(
        PasswordCase{"Empty", "", nullptr, true, "", false, false},
        PasswordCase{"ThirtyEightBytes", k38, nullptr, true, k38, false, false},
        PasswordCase{"ThirtyNineBytes", k39, nullptr, true, "", true, false},
        PasswordCase{"ClearTextOfAnUnprotectedFile", "",
                     [](std::string& e) { memcpy(&e[kFieldAt], "old-clear", 9); }, true,
                     "old-clear", false, false},
        PasswordCase{"ClearTextFillingTheField", "",
                     [](std::string& e) { memset(&e[kFieldAt], 'c', kField); }, true,
                     std::string(kField - 1, 'c'), false, false},
        PasswordCase{"UnknownVersion", "pw-7f3Kq9", [](std::string& e) { e[kFieldAt + 1] = 2; }, true, "",
                     false, true},
        PasswordCase{"FlippedAddress", "pw-7f3Kq9", [](std::string& e) { FlipByte(e, 4 + 128); }, true, "",
                     false, true},
        PasswordCase{"FlippedPort", "pw-7f3Kq9", [](std::string& e) { FlipByte(e, 4 + 516); }, true, "",
                     false, true},
        PasswordCase{"FlippedUser", "pw-7f3Kq9", [](std::string& e) { FlipByte(e, 4 + 560); }, true, "",
                     false, true},
        PasswordCase{"FlippedNonce", "pw-7f3Kq9", [](std::string& e) { FlipByte(e, kFieldAt + 2); }, true,
                     "", false, true},
        PasswordCase{"FlippedCiphertext", "pw-7f3Kq9",
                     [](std::string& e) { FlipByte(e, kFieldAt + 14 + 37); }, true, "", false,
                     true},
        PasswordCase{"FlippedTag", "pw-7f3Kq9", [](std::string& e) { FlipByte(e, kFieldAt + 67); }, true,
                     "", false, true},
        PasswordCase{"MissingKey", "pw-7f3Kq9", nullptr, false, "", false, true}),
    [](const ::testing::TestParamInfo<PasswordCase>& info) {
      // Becomes part of the test's name, so each case name has to be unique and made of letters
      // and digits.
      return std::string(info.param.name);
    });

TEST(LiveViewSaveFile, PasswordsNeedingNoKeyNeverAskForIt) {
  int asked = 0;
  CLiveViewSaveKey key([&](unsigned char*) {
    ++asked;
    // Returning 0 reports that there is no key. The answer is remembered by the key object, so the
    // second password does not ask again, yet both passwords get their own note.
    return 0;
  });
  std::vector<LiveViewSaveNote> notes;
  const std::string bytes =
      CLiveViewSaveFile::Encode({MakeEntry(0, "a", 0, ""), MakeEntry(1, "b", 0, "")}, key, &notes);
  EXPECT_EQ(asked, 0);
  CLiveViewSaveFile::Decode(bytes, key, &notes);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(notes.empty());
  // Needed twice, asked once.
  CLiveViewSaveFile::Encode({MakeEntry(0, "a", 0, "x"), MakeEntry(1, "b", 0, "y")}, key, &notes);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(notes.size(), 2u);
}

TEST(LiveViewSaveFile, TextFieldsWithoutTheirZeroGetOneAndPartialEntriesAreIgnored) {
  // One whole entry followed by one that is a single byte short.
  std::string bytes(704 + 703, '\0');
  memset(&bytes[4], 'A', 700 - 8);  // every text field full, up to the two trailing ints
  CLiveViewSaveKey key(kKey);
  std::vector<LiveViewSaveEntry> loaded = CLiveViewSaveFile::Decode(bytes, key, nullptr);
  ASSERT_EQ(loaded.size(), 1u);
  const VideoOpenInfo& info = loaded[0].m_Info;
  EXPECT_EQ(info.szDevice[127], '\0');
  EXPECT_EQ(info.szAddress[127], '\0');
  EXPECT_EQ(info.szName[127], '\0');
  EXPECT_EQ(info.szDeviceText[127], '\0');
  EXPECT_EQ(info.szServer[31], '\0');
  EXPECT_EQ(info.szUser[63], '\0');
  EXPECT_EQ(info.szPassword[67], '\0');
  // Only the last byte of the full 128-byte field gives way to the zero; the other 127 characters
  // stay.
  EXPECT_EQ(strlen(info.szName), 127u);
  EXPECT_EQ(CLiveViewSaveFile::Decode(std::string(703, 'x'), key, nullptr).size(), 0u);
}

TEST(LiveViewSaveFile, IndexIsLittleEndianAndSigned) {
  const unsigned char bytes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(CLiveViewSaveFile::ReadIndex(bytes), -1);
  const unsigned char five[4] = {5, 0, 0, 0};
  EXPECT_EQ(CLiveViewSaveFile::ReadIndex(five), 5);
  // The second byte counts in steps of 256, so a reader with the byte order reversed would fail
  // here.
  const unsigned char big[4] = {0x00, 0x01, 0x00, 0x00};
  EXPECT_EQ(CLiveViewSaveFile::ReadIndex(big), 256);
}

}  // namespace
