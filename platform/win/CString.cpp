/*
 * Holds the text in one std::string and works on it either as GBK characters or as plain bytes.
 * Searching, trimming, replacing, tokenizing and case changes walk forward from a known character
 * boundary, measure each character with CharAt and hand it whole to a test such as IsChar or
 * InSet. Indexing, slicing, Insert and Delete use byte positions forced into range, so they can
 * cut a two-byte character in half. Methods that rebuild the text do so in a separate string and
 * swap it in at the end.
 */
#include "platform/win/CString.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The one place that knows GBK: a lead byte takes the next byte with it, whatever that byte is,
// except at the very end where it stands alone.
int CharLen(const char* p, const char* end) {
  // Plain char may be signed, which would make a byte such as 0xD6 negative and fail the range
  // test below.
  const unsigned char b = static_cast<unsigned char>(*p);
  return (b >= 0x81 && b <= 0xFE && end - p >= 2) ? 2 : 1;
}

int CharAt(const std::string& s, size_t pos) {
  return CharLen(s.data() + pos, s.data() + s.size());
}

// A byte position may fall on a trail byte; character-aware operations begin at the next
// character instead, which needs a walk from the start because GBK cannot be read backwards.
size_t AlignUp(const std::string& s, size_t pos) {
  size_t p = 0;
  while (p < pos) p += CharAt(s, p);
  return p;
}

// Whether `to` is a character boundary, given that `from` is one.
bool IsBoundary(const std::string& s, size_t from, size_t to) {
  while (from < to) from += CharAt(s, from);
  return from == to;
}

// The length test keeps a lead byte from being taken for a one-byte character of the same value.
bool IsChar(const char* c, int len, char ch) { return len == 1 && *c == ch; }

// Steps through the set by character, so the second byte of a pair in the set never matches on its
// own. A null set contains nothing.
bool InSet(const char* c, int len, LPCSTR set) {
  if (!set) return false;
  const char* end = set + std::strlen(set);
  for (const char* p = set; p < end;) {
    const int l = CharLen(p, end);
    if (l == len && std::memcmp(p, c, static_cast<size_t>(l)) == 0) return true;
    p += l;
  }
  return false;
}

const char kWhitespace[] = " \t\r\n\v\f";

// Bytes in the run of characters, beginning at the boundary `from`, that satisfy `pred`.
template <typename Pred>
size_t SpanFrom(const std::string& s, size_t from, Pred pred) {
  // Stays on boundaries because it starts on one and adds whole characters; with `from` at the end
  // of the text the result is 0.
  size_t p = from;
  while (p < s.size()) {
    const int l = CharAt(s, p);
    if (!pred(s.data() + p, l)) break;
    p += static_cast<size_t>(l);
  }
  return p - from;
}

// First character at or after `start` that satisfies `pred`, or -1.
template <typename Pred>
int FindFrom(const std::string& s, int start, Pred pred) {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) >= s.size()) return -1;
  // Aligning can land on the end of the text: for the single pair D6 D0 and start 1 it gives 2,
  // the loop does not run and the result is -1.
  for (size_t p = AlignUp(s, static_cast<size_t>(start)); p < s.size();) {
    const int l = CharAt(s, p);
    if (pred(s.data() + p, l)) return static_cast<int>(p);
    p += static_cast<size_t>(l);
  }
  return -1;
}

// The span is measured completely before erase moves any byte, so a set that points into this same
// text is still intact while it is read.
template <typename Pred>
void TrimLeftIf(std::string& s, Pred pred) {
  s.erase(0, SpanFrom(s, 0, pred));
}

// Scans forward and remembers the end of the last character to keep, because a trailing byte seen
// from the right could be half of a pair. Trimming '\\' from the pair 95 5C leaves both bytes: the
// pair is tested as one character, fails, and `keep` becomes 2. If all characters are trimmable,
// `keep` stays 0 and the text becomes empty.
template <typename Pred>
void TrimRightIf(std::string& s, Pred pred) {
  size_t keep = 0;
  for (size_t p = 0; p < s.size();) {
    const int l = CharAt(s, p);
    const bool trimmable = pred(s.data() + p, l);
    p += static_cast<size_t>(l);
    if (!trimmable) keep = p;
  }
  s.erase(keep);
}

// `l` is taken before the byte changes, so the walk follows the characters of the old text.
// `change` must return exactly one byte, as the length is fixed.
template <typename Change>
void ChangeSingleBytes(std::string& s, Change change) {
  for (size_t p = 0; p < s.size();) {
    const int l = CharAt(s, p);
    if (l == 1) s[p] = change(s[p]);
    p += static_cast<size_t>(l);
  }
}

// strcmp promises only the sign of its result, so this reduces it to -1, 0 or 1.
int Sign(int v) { return (v > 0) - (v < 0); }

// Tests the ASCII range directly instead of calling tolower, so the result does not depend on the
// locale.
char FoldLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Turns a caller's index or count into 0..size: with size 5, -3 gives 0 and 9 gives 5. The
// negative test must come first, since the cast would turn -3 into a huge value.
size_t ClampIndex(int index, size_t size) {
  if (index < 0) return 0;
  return static_cast<size_t>(index) > size ? size : static_cast<size_t>(index);
}

}  // namespace

CString::CString() = default;

CString::CString(LPCSTR text) : m_str(text ? text : "") {}

// A null pointer or a length of zero or less gives an empty string.
CString::CString(LPCSTR text, int length) {
  if (text && length > 0) m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int count) {
  if (count > 0) m_str.assign(static_cast<size_t>(count), ch);
}

CString::CString(const CString& other) = default;
CString::CString(CString&& other) noexcept = default;
CString::~CString() = default;
CString& CString::operator=(const CString& other) = default;
CString& CString::operator=(CString&& other) noexcept = default;

CString& CString::operator=(LPCSTR text) {
  m_str.assign(text ? text : "");
  return *this;
}

CString& CString::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

int CString::GetLength() const { return static_cast<int>(m_str.size()); }
bool CString::IsEmpty() const { return m_str.empty(); }
void CString::Empty() { m_str.clear(); }
LPCSTR CString::GetString() const { return m_str.c_str(); }
CString::operator LPCSTR() const { return m_str.c_str(); }

// An index equal to the length also reads as NUL, so a caller cannot tell the end of the text from
// an embedded NUL by this value alone.
char CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) return '\0';
  return m_str[static_cast<size_t>(index)];
}

char CString::operator[](int index) const { return GetAt(index); }

// Writes a single byte; replacing half of a pair can shift where the characters after it begin.
void CString::SetAt(int index, char ch) {
  if (index < 0 || index >= GetLength()) return;
  m_str[static_cast<size_t>(index)] = ch;
}

LPSTR CString::GetBuffer() { return GetBuffer(0); }

LPSTR CString::GetBuffer(int minLength) {
  // Only grows, padding with NULs. With "abc" and minLength 10 the length becomes 10; if the
  // caller writes nothing, ReleaseBuffer() finds the padding at 3 and restores "abc".
  if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength), '\0');
  return &m_str[0];
}

// Unlike GetBuffer, this also shortens the text when `length` is smaller; a negative length counts
// as 0.
LPSTR CString::GetBufferSetLength(int length) {
  m_str.resize(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  return &m_str[0];
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    const size_t nul = m_str.find('\0');
    // Without a NUL the whole buffer is kept as text.
    if (nul != std::string::npos) m_str.resize(nul);
  } else if (static_cast<size_t>(newLength) < m_str.size()) {
    m_str.resize(static_cast<size_t>(newLength));
  }
}

CString& CString::operator+=(const CString& text) {
  m_str += text.m_str;
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  if (text) m_str += text;
  return *this;
}

CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}

int CString::Compare(LPCSTR text) const {
  return Sign(std::strcmp(m_str.c_str(), text ? text : ""));
}

// Folds and compares byte by byte in unsigned order, taking character lengths from this string.
// The pairs D6 41 and D6 61 differ, although their second bytes are 'A' and 'a', because only byte
// 0 of a character folds; the result is -1.
int CString::CompareNoCase(LPCSTR text) const {
  const char* a = m_str.c_str();
  const char* b = text ? text : "";
  const char* aEnd = a + std::strlen(a);
  // Both texts are equal up to `i`, so a character boundary in `a` is one in `b` as well;
  // only the first byte of a character may fold.
  for (size_t i = 0;;) {
    // At the end of `a` the length is 1, so its NUL is compared too; that ends the loop, with 0 if
    // `b` ends there as well.
    const int l = a + i < aEnd ? CharLen(a + i, aEnd) : 1;
    for (int k = 0; k < l; ++k) {
      char ca = a[i + static_cast<size_t>(k)];
      char cb = b[i + static_cast<size_t>(k)];
      if (k == 0) {
        ca = FoldLower(ca);
        cb = FoldLower(cb);
      }
      if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
      if (ca == '\0') return 0;
    }
    i += static_cast<size_t>(l);
  }
}

void CString::Format(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

// Replaces the text even when nothing is produced: a null format or a formatting error leaves the
// string empty, whereas AppendFormatV leaves it unchanged.
void CString::FormatV(LPCSTR format, va_list args) {
  // Formatted apart, because an argument may point into this string.
  CString result;
  result.AppendFormatV(format, args);
  m_str.swap(result.m_str);
}

void CString::AppendFormat(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::AppendFormatV(LPCSTR format, va_list args) {
  if (!format) return;
  // vsnprintf uses up the list it is given, so the measuring pass runs on a copy and `args` is
  // left for the second pass.
  va_list measure;
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (needed <= 0) return;
  // Filled apart from m_str and appended last, so arguments may point into the current text.
  std::string out(static_cast<size_t>(needed), '\0');
  std::vsnprintf(&out[0], out.size() + 1, format, args);
  m_str += out;
}

int CString::Find(char ch, int start) const {
  return FindFrom(m_str, start, [ch](const char* c, int len) { return IsChar(c, len, ch); });
}

int CString::Find(LPCSTR sub, int start) const {
  if (start < 0) start = 0;
  // A start equal to the length is allowed, so that an empty substring can be found at the very
  // end.
  if (start > GetLength()) return -1;
  const size_t subLen = sub ? std::strlen(sub) : 0;
  size_t p = AlignUp(m_str, static_cast<size_t>(start));
  for (;;) {
    if (p + subLen > m_str.size()) return -1;
    // Equal bytes are not enough: searching for the lone byte D6 in the pair D6 D0 matches at 0,
    // but the walk from 0 goes to 2 and misses 1, so IsBoundary rejects it.
    if (std::memcmp(m_str.data() + p, sub ? sub : "", subLen) == 0 &&
        IsBoundary(m_str, p, p + subLen)) {
      return static_cast<int>(p);
    }
    if (p == m_str.size()) return -1;
    p += static_cast<size_t>(CharAt(m_str, p));
  }
}

// Walks forward and keeps the last hit, since GBK cannot be read from the right.
int CString::ReverseFind(char ch) const {
  int found = -1;
  for (size_t p = 0; p < m_str.size();) {
    const int l = CharAt(m_str, p);
    if (IsChar(m_str.data() + p, l, ch)) found = static_cast<int>(p);
    p += static_cast<size_t>(l);
  }
  return found;
}

int CString::FindOneOf(LPCSTR set) const {
  return FindFrom(m_str, 0, [set](const char* c, int len) { return InSet(c, len, set); });
}

int CString::Replace(char oldCh, char newCh) {
  if (oldCh == newCh) return 0;
  int count = 0;
  ChangeSingleBytes(m_str, [&](char c) {
    if (c != oldCh) return c;
    ++count;
    return newCh;
  });
  return count;
}

int CString::Replace(LPCSTR oldText, LPCSTR newText) {
  if (!oldText || !*oldText) return 0;
  // Copies, because either text may point into this string.
  const std::string from(oldText);
  const std::string to(newText ? newText : "");
  std::string out;
  int count = 0;
  for (size_t p = 0; p < m_str.size();) {
    if (m_str.compare(p, from.size(), from) == 0 && IsBoundary(m_str, p, p + from.size())) {
      // Continues after the matched text and never rescans the replacement, so replacing "a" with
      // "aa" ends. In "aaa", replacing "aa" with "b" gives "ba" and a count of 1.
      out += to;
      p += from.size();
      ++count;
    } else {
      const int l = CharAt(m_str, p);
      out.append(m_str, p, static_cast<size_t>(l));
      p += static_cast<size_t>(l);
    }
  }
  if (count > 0) m_str.swap(out);
  return count;
}

int CString::Remove(char ch) {
  std::string out;
  out.reserve(m_str.size());
  for (size_t p = 0; p < m_str.size();) {
    const int l = CharAt(m_str, p);
    if (!IsChar(m_str.data() + p, l, ch)) out.append(m_str, p, static_cast<size_t>(l));
    p += static_cast<size_t>(l);
  }
  // Only one-byte characters are dropped, so the difference in bytes equals the number of
  // characters removed.
  const int removed = static_cast<int>(m_str.size() - out.size());
  m_str.swap(out);
  return removed;
}

// A negative index inserts at the front and one past the end appends; the new length is returned.
int CString::Insert(int index, char ch) {
  m_str.insert(ClampIndex(index, m_str.size()), 1, ch);
  return GetLength();
}

int CString::Insert(int index, LPCSTR text) {
  if (text) m_str.insert(ClampIndex(index, m_str.size()), text);
  return GetLength();
}

// An index at or past the end deletes nothing, and a count reaching beyond the end stops there.
int CString::Delete(int index, int count) {
  const size_t from = ClampIndex(index, m_str.size());
  if (count > 0) m_str.erase(from, static_cast<size_t>(count));
  return GetLength();
}

CString CString::Left(int count) const {
  return CString(m_str.data(), static_cast<int>(ClampIndex(count, m_str.size())));
}

CString CString::Right(int count) const {
  const size_t n = ClampIndex(count, m_str.size());
  return CString(m_str.data() + (m_str.size() - n), static_cast<int>(n));
}

// The full length is more than enough as a count; the two-argument form cuts it down to what
// remains.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  const size_t from = ClampIndex(first, m_str.size());
  // The count is limited by the bytes after `from`: for "abcdef", Mid(4, 10) has `from` 4 and `n`
  // 2, giving "ef".
  const size_t n = ClampIndex(count, m_str.size() - from);
  return CString(m_str.data() + from, static_cast<int>(n));
}

CString& CString::MakeUpper() {
  ChangeSingleBytes(
      m_str, [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
  return *this;
}

CString& CString::MakeLower() {
  ChangeSingleBytes(m_str, FoldLower);
  return *this;
}

CString& CString::MakeReverse() {
  std::string out(m_str.size(), '\0');
  for (size_t p = 0; p < m_str.size();) {
    const size_t l = static_cast<size_t>(CharAt(m_str, p));
    // Copies each character to its mirrored place with its bytes in order: in D6 D0 2D 61 the pair
    // at 0 goes to offset 4 - 0 - 2 = 2, giving 61 2D D6 D0.
    m_str.copy(&out[m_str.size() - p - l], l, p);
    p += l;
  }
  m_str.swap(out);
  return *this;
}

// The right end goes first, leaving fewer bytes for the left erase to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }

CString& CString::Trim(LPCSTR set) {
  // Copied, because the set may point into the text being trimmed.
  const std::string copy(set ? set : "");
  return TrimRight(copy.c_str()).TrimLeft(copy.c_str());
}

CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }

CString& CString::TrimLeft(char ch) {
  TrimLeftIf(m_str, [ch](const char* c, int len) { return IsChar(c, len, ch); });
  return *this;
}

CString& CString::TrimLeft(LPCSTR set) {
  TrimLeftIf(m_str, [set](const char* c, int len) { return InSet(c, len, set); });
  return *this;
}

CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::TrimRight(char ch) {
  TrimRightIf(m_str, [ch](const char* c, int len) { return IsChar(c, len, ch); });
  return *this;
}

CString& CString::TrimRight(LPCSTR set) {
  TrimRightIf(m_str, [set](const char* c, int len) { return InSet(c, len, set); });
  return *this;
}

// For "a,,b" with ",", start 0 returns "a" and sets `start` to 2; the next call skips the second
// comma, returns "b" and sets it to 5; the call after that returns empty and sets -1. Runs of
// delimiters therefore never yield empty tokens.
CString CString::Tokenize(LPCSTR delimiters, int& start) const {
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  const auto isDelimiter = [delimiters](const char* c, int len) {
    return InSet(c, len, delimiters);
  };
  const size_t from = AlignUp(m_str, static_cast<size_t>(start));
  const size_t tokenStart = from + SpanFrom(m_str, from, isDelimiter);
  if (tokenStart >= m_str.size()) {
    start = -1;
    return CString();
  }
  const size_t tokenEnd = tokenStart + SpanFrom(m_str, tokenStart, [&](const char* c, int len) {
                            return !isDelimiter(c, len);
                          });
  // Past the delimiter that ends the token; at the end of the text, one past it as MFC does.
  const size_t next = tokenEnd < m_str.size()
                          ? tokenEnd + static_cast<size_t>(CharAt(m_str, tokenEnd))
                          : tokenEnd + 1;
  start = static_cast<int>(next);
  return CString(m_str.data() + tokenStart, static_cast<int>(tokenEnd - tokenStart));
}

// A null set matches nothing, so the result is empty; SpanExcluding with a null set returns the
// whole text.
CString CString::SpanIncluding(LPCSTR set) const {
  const size_t n = SpanFrom(m_str, 0, [set](const char* c, int len) { return InSet(c, len, set); });
  return CString(m_str.data(), static_cast<int>(n));
}

CString CString::SpanExcluding(LPCSTR set) const {
  const size_t n =
      SpanFrom(m_str, 0, [set](const char* c, int len) { return !InSet(c, len, set); });
  return CString(m_str.data(), static_cast<int>(n));
}

CString operator+(const CString& left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

// A null `right` adds nothing, and in the overload below a null `left` starts from an empty
// string.
CString operator+(const CString& left, LPCSTR right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(LPCSTR left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const CString& left, char right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(char left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}
