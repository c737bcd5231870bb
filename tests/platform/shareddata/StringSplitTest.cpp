#include <gtest/gtest.h>

#include "platform/shareddata/StringSplit.h"

namespace {

struct SplitCase {
  const char* label;
  const char* text;
  int record;
  const char* key;
  const char* expected;
};

TEST(StringSplit, FindsValuesByRecordAndKey) {
  const SplitCase cases[] = {
      {"statistics", "width=704,height=576,framerate=25,framelen=512", 0, "framerate", "25"},
      {"missing key", "width=704,height=576", 0, "resolution", ""},
      {"second record", "a=1;a=2", 1, "a", "2"},
      {"record past the end", "a=1;a=2", 2, "a", ""},
      {"negative record", "a=1", -1, "a", ""},
      {"blanks around", "  width = 704 , height=576 ", 0, "width", "704"},
      {"empty value", "framelen=,framerate=25", 0, "framelen", ""},
      {"first of equal keys", "a=1,a=2", 0, "a", "1"},
      {"keys compare exactly", "Width=704", 0, "width", ""},
      {"field without equals skipped", "junk,a=1", 0, "a", "1"},
      {"field without key skipped", "=5,a=1", 0, "", ""},
      {"empty records skipped", ";;a=1;;", 0, "a", "1"},
      {"value keeps later equals", "expr=a=b", 0, "expr", "a=b"},
      {"two-byte text whole", "resolution=\xB8\xDF\xC7\xE5,b=1", 0, "resolution",
       "\xB8\xDF\xC7\xE5"},
      {"null key", "a=1", 0, nullptr, ""},
  };
  for (const SplitCase& c : cases) {
    CStringSplit split;
    split.Init(c.text);
    EXPECT_EQ(split.GetRecordDataCString(c.record, c.key), c.expected) << c.label;
  }
}

TEST(StringSplit, InitReplacesTheRecordsAndCountsThem) {
  CStringSplit split;
  EXPECT_EQ(split.Init("a=1;b=2;c=3"), 3);
  EXPECT_EQ(split.Init("z=9"), 1);
  EXPECT_EQ(split.GetRecordDataCString(0, "a"), "");
  EXPECT_EQ(split.GetRecordDataCString(0, "z"), "9");
  EXPECT_EQ(split.Init(nullptr), 0);
  EXPECT_EQ(split.HasRecordData(0, "z"), 0);
}

TEST(StringSplit, CopiesAreIndependent) {
  CStringSplit split;
  split.Init("a=1");
  CStringSplit copy(split);
  split.Init("a=2");
  EXPECT_EQ(copy.GetRecordDataCString(0, "a"), "1");
  EXPECT_EQ(split.GetRecordDataCString(0, "a"), "2");
}

TEST(StringSplit, SeparatorsMustBeDistinctAndBelow0x40) {
  CStringSplit split;
  EXPECT_EQ(split.SetSeparators('\n', '&', '@'), 0);  // '@' can be a trail byte
  EXPECT_EQ(split.SetSeparators('\n', '&', '&'), 0);
  EXPECT_EQ(split.SetSeparators('\0', '&', ':'), 0);
  split.Init("a=1;b=2");
  EXPECT_EQ(split.GetRecordCount(), 2);  // refused separators changed nothing

  ASSERT_EQ(split.SetSeparators('\n', '&', ':'), 1);
  EXPECT_EQ(split.Init("width:704&height:576\nwidth:352"), 2);
  EXPECT_EQ(split.GetRecordDataCString(0, "height"), "576");
  EXPECT_EQ(split.GetRecordDataCString(1, "width"), "352");
}

}  // namespace
