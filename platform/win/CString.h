// CString: the MFC 8-bit string, with text in code page 936 (GBK). Positions and lengths are
// bytes; searching, replacing, trimming and case changes step over two-byte characters whole.
//
//   CString name("\xD6\xD0-abc");           // a two-byte character, then ASCII
//   name.MakeUpper();                         // "\xD6\xD0-ABC": the pair is left alone
//   int dash = name.Find('-');                // 2
//   CString line;
//   line.Format("%s=%d", name.GetString(), 7);
//   int pos = 0;
//   for (CString t = line.Tokenize("=", pos); pos != -1; t = line.Tokenize("=", pos)) { ... }
#pragma once

#include <cstdarg>
#include <string>

#ifndef WINPLAT_API
#define WINPLAT_API __attribute__((visibility("default")))
#endif

#ifndef NUV_WIN_TEXT_TYPES_DEFINED
#define NUV_WIN_TEXT_TYPES_DEFINED
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const char* LPCTSTR;
typedef char* LPTSTR;
typedef char TCHAR;
#endif

class WINPLAT_API CString {
 public:
  CString();
  CString(LPCSTR text);  // implicit, as in MFC
  // Copies exactly `length` bytes, embedded NULs included.
  CString(LPCSTR text, int length);
  // Explicit so that an integer is never silently taken for a one-character string.
  explicit CString(char ch, int count = 1);
  CString(const CString& other);
  CString(CString&& other) noexcept;
  ~CString();

  CString& operator=(const CString& other);
  CString& operator=(CString&& other) noexcept;
  CString& operator=(LPCSTR text);
  CString& operator=(char ch);

  int GetLength() const;
  bool IsEmpty() const;
  void Empty();
  LPCSTR GetString() const;
  operator LPCSTR() const;  // implicit, as in MFC

  // Out-of-range indexes read as NUL and writes to them are dropped, instead of touching
  // memory outside the string.
  char GetAt(int index) const;
  char operator[](int index) const;
  void SetAt(int index, char ch);

  // The buffer keeps the current text and has room for max(minLength, GetLength()) bytes
  // plus a NUL. Until ReleaseBuffer, GetLength reports that whole room.
  LPSTR GetBuffer();
  LPSTR GetBuffer(int minLength);
  LPSTR GetBufferSetLength(int length);
  // -1 keeps the text up to the first NUL written into the buffer.
  void ReleaseBuffer(int newLength = -1);

  CString& operator+=(const CString& text);
  CString& operator+=(LPCSTR text);
  CString& operator+=(char ch);

  // Byte-wise like strcmp (so the text stops at an embedded NUL); the result is -1, 0 or 1.
  int Compare(LPCSTR text) const;
  // Only ASCII letters fold (to lower case, like _stricmp); two-byte characters compare as
  // bytes.
  int CompareNoCase(LPCSTR text) const;

  void Format(LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCSTR format, va_list args) __attribute__((format(printf, 2, 0)));
  void AppendFormat(LPCSTR format, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormatV(LPCSTR format, va_list args) __attribute__((format(printf, 2, 0)));

  // A start inside a two-byte character searches from the next character. A char matches
  // one-byte characters only, and a substring only where it begins and ends on a character
  // boundary. A null or empty substring is found at the start position.
  int Find(char ch, int start = 0) const;
  int Find(LPCSTR sub, int start = 0) const;
  int ReverseFind(char ch) const;
  // The set is read as characters, so a two-byte character in it matches only that pair.
  int FindOneOf(LPCSTR set) const;

  // Replacing a char with itself counts nothing, as in MFC.
  int Replace(char oldCh, char newCh);
  int Replace(LPCSTR oldText, LPCSTR newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, LPCSTR text);
  int Delete(int index, int count = 1);

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  // Without an argument these trim space, \t, \r, \n, \v and \f. A set is read as characters.
  CString& Trim();
  CString& Trim(char ch);
  CString& Trim(LPCSTR set);
  CString& TrimLeft();
  CString& TrimLeft(char ch);
  CString& TrimLeft(LPCSTR set);
  CString& TrimRight();
  CString& TrimRight(char ch);
  CString& TrimRight(LPCSTR set);

  // Skips delimiters, returns the next token and moves `start` past the delimiter ending it.
  // When no token is left it returns empty and sets `start` to -1. Null or empty delimiters
  // make the rest of the text one token.
  CString Tokenize(LPCSTR delimiters, int& start) const;
  CString SpanIncluding(LPCSTR set) const;
  CString SpanExcluding(LPCSTR set) const;

 private:
  std::string m_str;
};

WINPLAT_API CString operator+(const CString& left, const CString& right);
WINPLAT_API CString operator+(const CString& left, LPCSTR right);
WINPLAT_API CString operator+(LPCSTR left, const CString& right);
WINPLAT_API CString operator+(const CString& left, char right);
WINPLAT_API CString operator+(char left, const CString& right);

inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }
