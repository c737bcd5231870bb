// Splitting of settings texts into lists.
//
//   std::vector<int> counts;
//   CFString::Fenge("64,16", counts, ',');         // {64, 16}
//   std::vector<CString> names;
//   CFString::Fenge("a, b,,c", names, ',');        // {"a", "b", "c"}
#pragma once

#include <vector>

#include "platform/shareddata/DataExport.h"
#include "platform/win/CString.h"

class NUVDATA_API CFString {
 public:
  CFString() = default;
  CFString(const CFString&) = default;
  // No data: copies nothing. Written out so that the module can emit and export it.
  CFString& operator=(const CFString&) { return *this; }

  // Splits `text` at the single-byte character `separator` (a two-byte character of code page
  // 936 is never split, whatever its trail byte), trims blanks from each part and drops empty
  // parts, so "" and a trailing separator add nothing. Replaces the list; returns its size.
  static int Fenge(const char* text, std::vector<CString>& parts, char separator);
  // The same, each part read as a decimal integer (leading sign allowed, reading stops at the
  // first other character, no digits give 0, values beyond the int range are clamped).
  static int Fenge(const char* text, std::vector<int>& values, char separator);
};
