// Byte-level text helpers of the shared-data library, private to it. Every text is code page 936:
// a lead byte 0x81..0xFE takes the next byte with it, and that trail byte may be any of
// 0x40..0xFE, so a search for a single-byte character must step over two-byte characters. Bytes
// below 0x40 are never trail bytes, which is why the separators the library chooses lie there.
#pragma once

#include <string>

namespace nuvdata::detail {

// Bytes in the character that starts at `pos`: 2 for a lead byte with a byte after it, else 1.
inline size_t CharLen(const std::string& s, size_t pos) {
  const unsigned char b = static_cast<unsigned char>(s[pos]);
  return (b >= 0x81 && b <= 0xFE && pos + 1 < s.size()) ? 2 : 1;
}

// The first single-byte character `ch` at or after the character boundary `from`, or npos.
size_t FindChar(const std::string& s, char ch, size_t from = 0);

// Without the blanks (space, tab, CR, LF, VT, FF) at both ends. Blanks are below 0x40, so
// trimming never cuts a two-byte character.
std::string TrimBlanks(const std::string& s);

// A path as the file system takes it: a null path is empty, and every single-byte '\\' becomes
// '/' (a '\\' that is the trail byte of a two-byte character stays).
std::string NativePath(const char* path);

}  // namespace nuvdata::detail
