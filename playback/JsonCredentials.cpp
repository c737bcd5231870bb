/*
 * Copies the text in one pass from left to right, replacing the values of credential members on
 * the way. A string is copied first and counts as a member name only if a colon follows it, so
 * names and plain string values take the same path. An object or array under another name is
 * walked into, not skipped, which is how nested members are reached.
 */
#include "playback/JsonCredentials.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

bool IsCredentialName(const std::string& name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("pass") != std::string::npos || lower.find("pwd") != std::string::npos;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The index after the string that starts at `at` (a quote).
size_t SkipString(const std::string& text, size_t at) {
  size_t i = at + 1;
  while (i < text.size() && text[i] != '"') {
    if (text[i] == '\\' || (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()))
      i += 2;
    else
      ++i;
  }
  // A backslash as the last character moves i to size + 1, and an unterminated string leaves it at
  // size; the clamp keeps the result within the text.
  return std::min(i + 1, text.size());
}

// The index after the value that starts at `at`: a string, an object or array to its matching
// bracket, or a bare word up to the next delimiter.
size_t SkipValue(const std::string& text, size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == '"') return SkipString(text, at);
  if (text[at] == '{' || text[at] == '[') {
    int depth = 0;
    size_t i = at;
    while (i < text.size()) {
      const char c = text[i];
      // Brackets inside strings must not change the depth: {"a":"}"} ends at its last brace.
      if (c == '"') {
        i = SkipString(text, i);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return i + 1;
      ++i;
    }
    return text.size();
  }
  size_t i = at;
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsBlank(text[i]))
    ++i;
  return i;
}

}  // namespace

CString MaskJsonCredentials(const CString& source) {
  const std::string text(source.GetString(), static_cast<size_t>(source.GetLength()));
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      const size_t n =
          IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
      out.append(text, i, n);
      i += n;
      continue;
    }
    const size_t end = SkipString(text, i);
    out.append(text, i, end - i);
    // A lone quote at the end gives end - i = 1, and the length end - i - 2 would wrap around.
    const std::string name = end - i >= 2 ? text.substr(i + 1, end - i - 2) : std::string();
    i = end;
    size_t colon = i;
    while (colon < text.size() && IsBlank(text[colon])) ++colon;
    // Blanks passed over here are not lost: i still stands at end, so the main loop copies them.
    if (colon >= text.size() || text[colon] != ':' || !IsCredentialName(name)) continue;
    size_t value = colon + 1;
    while (value < text.size() && IsBlank(text[value])) ++value;
    out.append(text, i, value - i);
    if (value >= text.size()) {
      i = value;
      continue;
    }
    out += text[value] == '"' ? "\"***\"" : "***";
    i = SkipValue(text, value);
  }
  return CString(out.c_str(), static_cast<int>(out.size()));
}
