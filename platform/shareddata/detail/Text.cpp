#include "platform/shareddata/detail/Text.h"

namespace nuvdata::detail {

size_t FindChar(const std::string& s, char ch, size_t from) {
  for (size_t p = from; p < s.size(); p += CharLen(s, p)) {
    if (s[p] == ch && CharLen(s, p) == 1) return p;
  }
  return std::string::npos;
}

std::string TrimBlanks(const std::string& s) {
  static const char kBlanks[] = " \t\r\n\v\f";
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

std::string NativePath(const char* path) {
  if (!path) return std::string();
  std::string out(path);
  for (size_t p = 0; p < out.size(); p += CharLen(out, p)) {
    if (out[p] == '\\') out[p] = '/';
  }
  return out;
}

}  // namespace nuvdata::detail
