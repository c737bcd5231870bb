#include "platform/shareddata/FString.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/shareddata/detail/Text.h"

using nuvdata::detail::FindChar;
using nuvdata::detail::TrimBlanks;

int CFString::Fenge(const char* text, std::vector<CString>& parts, char separator) {
  parts.clear();
  if (!text) return 0;
  try {
    const std::string all(text);
    size_t start = 0;
    while (start <= all.size()) {
      size_t at = separator ? FindChar(all, separator, start) : std::string::npos;
      if (at == std::string::npos) at = all.size();
      const std::string part = TrimBlanks(all.substr(start, at - start));
      if (!part.empty()) parts.emplace_back(part.c_str());
      start = at + 1;
    }
  } catch (...) {
    parts.clear();
  }
  return static_cast<int>(parts.size());
}

int CFString::Fenge(const char* text, std::vector<int>& values, char separator) {
  values.clear();
  std::vector<CString> parts;
  Fenge(text, parts, separator);
  try {
    for (const CString& part : parts) {
      const long long v = strtoll(part.GetString(), nullptr, 10);
      values.push_back(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v));
    }
  } catch (...) {
    values.clear();
  }
  return static_cast<int>(values.size());
}
