#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/CString.h"

namespace {

// Bytes of a CString, so embedded NULs and trail bytes show up in failure messages.
std::string Bytes(const CString& s) {
  return std::string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

TEST(CStringConstruct, ConstructorsAndAssignment) {
  EXPECT_TRUE(CString().IsEmpty());
  EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());
  EXPECT_EQ(Bytes(CString("ab\0cd", 5)), std::string("ab\0cd", 5));
  EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr), 3).IsEmpty());
  EXPECT_TRUE(CString("abc", -1).IsEmpty());
  EXPECT_EQ(Bytes(CString('x', 3)), "xxx");
  EXPECT_EQ(Bytes(CString('x')), "x");
  EXPECT_TRUE(CString('x', 0).IsEmpty());

  CString s("first");
  CString copy(s);
  s = "second";
  EXPECT_EQ(Bytes(copy), "first");
  CString moved(std::move(s));
  EXPECT_EQ(Bytes(moved), "second");
  moved = static_cast<LPCSTR>(nullptr);
  EXPECT_TRUE(moved.IsEmpty());
  moved = 'q';
  EXPECT_EQ(Bytes(moved), "q");
  copy = moved;
  EXPECT_EQ(Bytes(copy), "q");
  copy.Empty();
  EXPECT_EQ(copy.GetLength(), 0);
  EXPECT_STREQ(static_cast<LPCSTR>(copy), "");
}

TEST(CStringConstruct, ElementAccessIsInBytes) {
  CString s("\xD6\xD0z");
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.GetAt(1), '\xD0');
  EXPECT_EQ(s[2], 'z');
  EXPECT_EQ(s.GetAt(3), '\0');
  EXPECT_EQ(s.GetAt(-1), '\0');
  s.SetAt(2, 'y');
  s.SetAt(7, '!');
  EXPECT_EQ(Bytes(s), "\xD6\xD0y");
}

TEST(CStringConstruct, ConcatenationOfAllOperandKinds) {
  const CString ab("ab");
  CString acc("x");
  acc += ab;
  acc += "cd";
  acc += static_cast<LPCSTR>(nullptr);
  acc += 'e';
  EXPECT_EQ(Bytes(acc), "xabcde");
  EXPECT_EQ(Bytes(ab + CString("c")), "abc");
  EXPECT_EQ(Bytes(ab + "c"), "abc");
  EXPECT_EQ(Bytes("c" + ab), "cab");
  EXPECT_EQ(Bytes(ab + 'c'), "abc");
  EXPECT_EQ(Bytes('c' + ab), "cab");
}

struct FindCharCase {
  const char* text;
  char ch;
  int start;
  int want;
};

TEST(CStringSearch, FindCharMatchesOnlyAtCharacterStarts) {
  const std::vector<FindCharCase> cases = {
      {"\xD6\x5C\\", '\\', 0, 2},  // the first 0x5C is a trail byte
      {"\x81\x41", 'A', 0, -1},
      {"\x81\x41"
       "A",
       'A', 0, 2},
      {"abcabc", 'c', 3, 5},
      {"abc", 'a', -4, 0},
      {"abc", 'a', 3, -1},
      {"abc", 'a', 9, -1},
      {"\xD6\x5C\\", '\\', 1, 2},  // a start on a trail byte moves to the next character
      {"ab\xD6", '\xD6', 0, 2},    // a lone lead byte at the end is a character
      {"\xD6\xD0", '\xD6', 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CString(c.text).Find(c.ch, c.start), c.want) << c.text << " start " << c.start;
  }
}

struct FindSubCase {
  const char* text;
  const char* sub;
  int start;
  int want;
};

TEST(CStringSearch, FindSubstringBeginsAndEndsOnCharacterBoundaries) {
  const std::vector<FindSubCase> cases = {
      {"hello world", "wor", 0, 6},
      {"abab", "ab", 1, 2},
      {"\xD6\x5C"
       "A\\A",
       "\\A", 0, 3},                            // not at 1, where 0x5C is a trail byte
      {"\xC4\xE3\xBA\xC3", "\xE3\xBA", 0, -1},  // straddles two characters
      {"\xD6\xD0", "\xD6", 0, -1},              // would split a character
      {"x\xD6\xD0", "\xD6\xD0", 0, 1},
      {"abc", "", 1, 1},
      {"abc", "c", 3, -1},
      {"abc", "", 3, 3},
      {"abc", "a", 4, -1},
      {"abc", "abcd", 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.want) << c.text << " / " << c.sub;
  }
}

struct ReverseAndOneOfCase {
  const char* text;
  char ch;
  int wantReverse;
  const char* set;
  int wantOneOf;
};

TEST(CStringSearch, ReverseFindAndFindOneOfSkipTrailBytes) {
  const std::vector<ReverseAndOneOfCase> cases = {
      {"a\\\xD6\x5C", '\\', 1, "\\", 1},       {"\xD6\x5C", '\\', -1, "\\x", -1},
      {"\x81\x41\x81\x42", 'B', -1, "AB", -1}, {"a.b.c", '.', 3, ".,", 1},
      {"z\xD6\xD0", 'q', -1, "\xD6\xD0", 1},  // a two-byte character in the set
      {"\xD6\xD0\xD6", '\xD6', 2, "\xD6", 2},  {"abc", 'a', 0, "", -1},
  };
  for (const auto& c : cases) {
    const CString s(c.text);
    EXPECT_EQ(s.ReverseFind(c.ch), c.wantReverse) << c.text;
    EXPECT_EQ(s.FindOneOf(c.set), c.wantOneOf) << c.text << " set " << c.set;
  }
  EXPECT_EQ(CString("abc").FindOneOf(nullptr), -1);
}

struct ReplaceCase {
  const char* text;
  const char* from;
  const char* to;
  int wantCount;
  const char* want;
};

TEST(CStringEdit, ReplaceTextCountsAndSkipsTrailBytes) {
  const std::vector<ReplaceCase> cases = {
      {"a\\b\\", "\\", "/", 2, "a/b/"},
      {"\xD6\x5C\\", "\\", "/", 1, "\xD6\x5C/"},
      {"\x81\x41"
       "A",
       "A", "BB", 1,
       "\x81\x41"
       "BB"},
      {"aaaa", "aa", "b", 2, "bb"},  // non-overlapping, left to right
      {"aaa", "aa", "a", 1, "aa"},
      {"x\xD6\xD0y\xD6\xD0", "\xD6\xD0", "-", 2, "x-y-"},
      {"\xC4\xE3\xBA\xC3", "\xE3\xBA", "!", 0, "\xC4\xE3\xBA\xC3"},
      {"\xD6\xD0", "\xD6", "!", 0, "\xD6\xD0"},  // would split a character
      {"abc", "b", "", 1, "ac"},
      {"abc", "b", nullptr, 1, "ac"},
      {"abc", "", "x", 0, "abc"},
      {"abc", nullptr, "x", 0, "abc"},
      {"abc", "abcd", "x", 0, "abc"},
  };
  for (const auto& c : cases) {
    CString s(c.text);
    EXPECT_EQ(s.Replace(c.from, c.to), c.wantCount) << c.text;
    EXPECT_EQ(Bytes(s), c.want) << c.text;
  }
}

struct ReplaceCharCase {
  const char* text;
  char from;
  char to;
  int wantCount;
  const char* want;
};

TEST(CStringEdit, ReplaceCharAndRemoveSkipTrailBytes) {
  const std::vector<ReplaceCharCase> replaces = {
      {"\xD6\x5C\\a\\", '\\', '/', 2, "\xD6\x5C/a/"},
      {"\x81\x41"
       "A",
       'A', 'b', 1,
       "\x81\x41"
       "b"},
      {"aaa", 'a', 'a', 0, "aaa"},
      {"abc", 'z', 'y', 0, "abc"},
  };
  for (const auto& c : replaces) {
    CString s(c.text);
    EXPECT_EQ(s.Replace(c.from, c.to), c.wantCount) << c.text;
    EXPECT_EQ(Bytes(s), c.want) << c.text;
  }

  const std::vector<ReplaceCharCase> removes = {
      {"\\\xD6\x5C\\x\\", '\\', 0, 3, "\xD6\x5Cx"},
      {"A\x81\x41"
       "A",
       'A', 0, 2, "\x81\x41"},
      {"abc", 'z', 0, 0, "abc"},
  };
  for (const auto& c : removes) {
    CString s(c.text);
    EXPECT_EQ(s.Remove(c.from), c.wantCount) << c.text;
    EXPECT_EQ(Bytes(s), c.want) << c.text;
  }
}

struct EditCase {
  const char* name;
  std::function<int(CString&)> edit;
  int wantLength;
  const char* want;
};

TEST(CStringEdit, InsertAndDeleteClampIndexes) {
  const std::vector<EditCase> cases = {
      {"insert char middle", [](CString& s) { return s.Insert(1, 'X'); }, 5, "aXbcd"},
      {"insert char negative", [](CString& s) { return s.Insert(-3, 'X'); }, 5, "Xabcd"},
      {"insert char past end", [](CString& s) { return s.Insert(99, 'X'); }, 5, "abcdX"},
      {"insert text", [](CString& s) { return s.Insert(2, "\xD6\xD0"); }, 6,
       "ab\xD6\xD0"
       "cd"},
      {"insert null", [](CString& s) { return s.Insert(2, static_cast<LPCSTR>(nullptr)); }, 4,
       "abcd"},
      {"delete one", [](CString& s) { return s.Delete(1); }, 3, "acd"},
      {"delete past end", [](CString& s) { return s.Delete(2, 50); }, 2, "ab"},
      {"delete negative index", [](CString& s) { return s.Delete(-2, 2); }, 2, "cd"},
      {"delete negative count", [](CString& s) { return s.Delete(1, -1); }, 4, "abcd"},
      {"delete index past end", [](CString& s) { return s.Delete(9, 1); }, 4, "abcd"},
  };
  for (const auto& c : cases) {
    CString s("abcd");
    EXPECT_EQ(c.edit(s), c.wantLength) << c.name;
    EXPECT_EQ(Bytes(s), c.want) << c.name;
  }
}

struct SubstringCase {
  const char* name;
  std::function<CString(const CString&)> take;
  const char* want;
};

TEST(CStringSubstring, LeftRightMidClamp) {
  const std::vector<SubstringCase> cases = {
      {"left", [](const CString& s) { return s.Left(2); }, "ab"},
      {"left negative", [](const CString& s) { return s.Left(-1); }, ""},
      {"left past end", [](const CString& s) { return s.Left(10); }, "abcde"},
      {"right", [](const CString& s) { return s.Right(2); }, "de"},
      {"right negative", [](const CString& s) { return s.Right(-5); }, ""},
      {"right past end", [](const CString& s) { return s.Right(10); }, "abcde"},
      {"mid from", [](const CString& s) { return s.Mid(3); }, "de"},
      {"mid from negative", [](const CString& s) { return s.Mid(-2); }, "abcde"},
      {"mid from past end", [](const CString& s) { return s.Mid(7); }, ""},
      {"mid count", [](const CString& s) { return s.Mid(1, 3); }, "bcd"},
      {"mid count past end", [](const CString& s) { return s.Mid(3, 100); }, "de"},
      {"mid negative first", [](const CString& s) { return s.Mid(-1, 2); }, "ab"},
      {"mid negative count", [](const CString& s) { return s.Mid(1, -2); }, ""},
      {"mid first past end", [](const CString& s) { return s.Mid(6, 2); }, ""},
  };
  const CString s("abcde");
  for (const auto& c : cases) {
    EXPECT_EQ(Bytes(c.take(s)), c.want) << c.name;
  }
}

struct CaseChangeCase {
  const char* text;
  const char* upper;
  const char* lower;
  const char* reversed;
};

TEST(CStringCase, UpperLowerAndReverseKeepTwoByteCharacters) {
  const std::vector<CaseChangeCase> cases = {
      {"aBc1", "ABC1", "abc1", "1cBa"},
      {"\x81\x41", "\x81\x41", "\x81\x41", "\x81\x41"},
      {"\x81\x61z", "\x81\x61Z", "\x81\x61z", "z\x81\x61"},
      {"a\xD6\xD0"
       "B\xC4\xE3",
       "A\xD6\xD0"
       "B\xC4\xE3",
       "a\xD6\xD0"
       "b\xC4\xE3",
       "\xC4\xE3"
       "B\xD6\xD0"
       "a"},
      {"xy\xD6", "XY\xD6", "xy\xD6", "\xD6yx"},  // a lone lead byte at the end
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    CString upper(c.text);
    CString lower(c.text);
    CString reversed(c.text);
    EXPECT_EQ(Bytes(upper.MakeUpper()), c.upper) << c.text;
    EXPECT_EQ(Bytes(lower.MakeLower()), c.lower) << c.text;
    EXPECT_EQ(Bytes(reversed.MakeReverse()), c.reversed) << c.text;
  }
}

struct TrimCase {
  const char* name;
  const char* text;
  std::function<CString&(CString&)> trim;
  const char* want;
};

TEST(CStringTrim, TrimsWholeCharactersOnly) {
  const std::vector<TrimCase> cases = {
      {"whitespace", " \t\r\n\v\fa b\f\v\n\r\t ", [](CString& s) -> CString& { return s.Trim(); },
       "a b"},
      {"left whitespace", "  a  ", [](CString& s) -> CString& { return s.TrimLeft(); }, "a  "},
      {"right whitespace", "  a  ", [](CString& s) -> CString& { return s.TrimRight(); }, "  a"},
      {"char", "xxaxx", [](CString& s) -> CString& { return s.Trim('x'); }, "a"},
      {"left char", "xxaxx", [](CString& s) -> CString& { return s.TrimLeft('x'); }, "axx"},
      {"right char", "xxaxx", [](CString& s) -> CString& { return s.TrimRight('x'); }, "xxa"},
      {"right char trail byte", "\xD6\x5C",
       [](CString& s) -> CString& { return s.TrimRight('\\'); }, "\xD6\x5C"},
      {"set", "-+a+-", [](CString& s) -> CString& { return s.Trim("+-"); }, "a"},
      {"left set", "-+a+-", [](CString& s) -> CString& { return s.TrimLeft("+-"); }, "a+-"},
      {"right set with trail byte", "a\xD6\x5C\\\\",
       [](CString& s) -> CString& { return s.TrimRight("\\"); }, "a\xD6\x5C"},
      {"right set letter trail",
       "\x81\x41"
       "AB",
       [](CString& s) -> CString& { return s.TrimRight("AB"); }, "\x81\x41"},
      {"set with a two-byte character",
       "\xD6\xD0"
       "a\xD6\xD0",
       [](CString& s) -> CString& { return s.Trim("\xD6\xD0"); }, "a"},
      {"set trims everything", "abab", [](CString& s) -> CString& { return s.Trim("ab"); }, ""},
      {"null set", " a ",
       [](CString& s) -> CString& { return s.Trim(static_cast<LPCSTR>(nullptr)); }, " a "},
  };
  for (const auto& c : cases) {
    CString s(c.text);
    CString& result = c.trim(s);
    EXPECT_EQ(&result, &s) << c.name;
    EXPECT_EQ(Bytes(s), c.want) << c.name;
  }
}

struct TokenizeCase {
  const char* text;
  const char* delimiters;
  std::vector<std::string> tokens;
};

TEST(CStringTokenize, WalksToTheEnd) {
  const std::vector<TokenizeCase> cases = {
      {"a,b;;c", ",;", {"a", "b", "c"}},
      {",,lead,trail,,", ",", {"lead", "trail"}},
      {"\xD6\x5C,x", "\\,", {"\xD6\x5C", "x"}},  // the trail byte is no delimiter
      {"a\xD6\xD0"
       "b",
       "\xD6\xD0",
       {"a", "b"}},
      {"one", ",", {"one"}},
      {",,,", ",", {}},
      {"", ",", {}},
      {"whole text", "", {"whole text"}},
  };
  for (const auto& c : cases) {
    const CString s(c.text);
    std::vector<std::string> got;
    int start = 0;
    for (CString token = s.Tokenize(c.delimiters, start); start != -1;
         token = s.Tokenize(c.delimiters, start)) {
      got.push_back(Bytes(token));
      ASSERT_LE(got.size(), c.tokens.size()) << c.text;
    }
    EXPECT_EQ(got, c.tokens) << c.text;
    EXPECT_TRUE(s.Tokenize(c.delimiters, start).IsEmpty());
    EXPECT_EQ(start, -1);
  }
}

TEST(CStringTokenize, StartMovesPastTheDelimiter) {
  const CString s(
      "ab,\xD6\xD0"
      "cd");
  int start = 0;
  EXPECT_EQ(Bytes(s.Tokenize(",", start)), "ab");
  EXPECT_EQ(start, 3);
  EXPECT_EQ(Bytes(s.Tokenize("\xD6\xD0", start)), "cd");
  EXPECT_EQ(start, s.GetLength() + 1);
  start = -5;
  EXPECT_TRUE(s.Tokenize(",", start).IsEmpty());
  EXPECT_EQ(start, -1);
}

struct SpanCase {
  const char* text;
  const char* set;
  const char* including;
  const char* excluding;
};

TEST(CStringSpan, SpanIncludingAndExcluding) {
  const std::vector<SpanCase> cases = {
      {"123abc", "0123456789", "123", ""},
      {"abc123", "0123456789", "", "abc"},
      {"\xD6\x5C\\x", "\\", "", "\xD6\x5C"},
      {"\xD6\xD0\xD6\xD0z", "\xD6\xD0", "\xD6\xD0\xD6\xD0", ""},
      {"abc", "", "", "abc"},
  };
  for (const auto& c : cases) {
    const CString s(c.text);
    EXPECT_EQ(Bytes(s.SpanIncluding(c.set)), c.including) << c.text;
    EXPECT_EQ(Bytes(s.SpanExcluding(c.set)), c.excluding) << c.text;
  }
}

TEST(CStringBuffer, GetBufferReleaseBufferRoundTrip) {
  CString s("ab");
  char* buffer = s.GetBuffer(64);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  for (int i = 0; i < 64; ++i) buffer[i] = static_cast<char>('a' + i % 26);
  buffer[64] = '\0';
  buffer[10] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ(Bytes(s), "abcdefghij");

  buffer = s.GetBuffer(4);  // smaller than the text: the text stays
  EXPECT_EQ(std::string(buffer, 10), "abcdefghij");
  s.ReleaseBuffer(3);
  EXPECT_EQ(Bytes(s), "abc");

  buffer = s.GetBufferSetLength(5);
  EXPECT_EQ(s.GetLength(), 5);
  buffer[3] = 'x';
  buffer[4] = 'y';
  s.ReleaseBuffer();
  EXPECT_EQ(Bytes(s), "abcxy");

  s.GetBufferSetLength(2);
  s.ReleaseBuffer(-1);
  EXPECT_EQ(Bytes(s), "ab");
}

TEST(CStringFormat, FormatsLongResultsAndAppends) {
  const std::string longText(3000, 'x');
  CString s;
  s.Format("[%s]%d", longText.c_str(), 42);
  EXPECT_EQ(Bytes(s), "[" + longText + "]42");

  s.Format("%05.1f|%-3s|%c", 3.14159, "a", 'z');
  EXPECT_EQ(Bytes(s), "003.1|a  |z");

  s.AppendFormat("%s", longText.c_str());
  EXPECT_EQ(Bytes(s), "003.1|a  |z" + longText);

  CString self("abc");
  self.Format("%s-%s", self.GetString(), self.GetString());
  EXPECT_EQ(Bytes(self), "abc-abc");
  self.AppendFormat("+%s", self.GetString());
  EXPECT_EQ(Bytes(self), "abc-abc+abc-abc");
}

struct CompareCase {
  const char* a;
  const char* b;
  int sign;
  int noCaseSign;
};

TEST(CStringCompare, OperatorsCompareAndCompareNoCase) {
  const std::vector<CompareCase> cases = {
      {"abc", "abc", 0, 0},
      {"abc", "abd", -1, -1},
      {"abc", "ab", 1, 1},
      {"", "a", -1, -1},
      {"ABC", "abc", -1, 0},
      {"aBc", "AbD", 1, -1},
      {"z", "\xD6\xD0", -1, -1},         // bytes compare unsigned
      {"\x81\x41", "\x81\x61", -1, -1},  // trail letters do not fold
      {"\xD6\xD0"
       "A",
       "\xD6\xD0"
       "a",
       -1, 0},
      {"_", "A", 1, -1},  // folding goes to lower case
  };
  for (const auto& c : cases) {
    const CString a(c.a);
    const CString b(c.b);
    EXPECT_EQ(a.Compare(c.b), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(a.CompareNoCase(c.b), c.noCaseSign) << c.a << " vs " << c.b;
    EXPECT_EQ(b.CompareNoCase(c.a), -c.noCaseSign) << c.b << " vs " << c.a;

    EXPECT_EQ(a == b, c.sign == 0);
    EXPECT_EQ(a == c.b, c.sign == 0);
    EXPECT_EQ(c.a == b, c.sign == 0);
    EXPECT_EQ(a != b, c.sign != 0);
    EXPECT_EQ(a != c.b, c.sign != 0);
    EXPECT_EQ(c.a != b, c.sign != 0);
    EXPECT_EQ(a < b, c.sign < 0);
    EXPECT_EQ(a < c.b, c.sign < 0);
    EXPECT_EQ(c.a < b, c.sign < 0);
    EXPECT_EQ(a > b, c.sign > 0);
    EXPECT_EQ(a > c.b, c.sign > 0);
    EXPECT_EQ(c.a > b, c.sign > 0);
    EXPECT_EQ(a <= b, c.sign <= 0);
    EXPECT_EQ(a <= c.b, c.sign <= 0);
    EXPECT_EQ(c.a <= b, c.sign <= 0);
    EXPECT_EQ(a >= b, c.sign >= 0);
    EXPECT_EQ(a >= c.b, c.sign >= 0);
    EXPECT_EQ(c.a >= b, c.sign >= 0);
  }
  EXPECT_EQ(CString().Compare(nullptr), 0);
  EXPECT_EQ(CString("a").CompareNoCase(nullptr), 1);
}

}  // namespace
