/*
 * Checks when CNameString reuses its text block and when it takes another, by comparing the
 * address from c_str() before and after an assignment. Empty strings are expected to share one
 * block of capacity 0. The remaining cases assign a string from its own text and check that copies
 * stay independent.
 */
#include "frame/CNameString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CNameString, StartsEmptyWithoutABlockOfItsOwn) {
  CNameString a, b;
  EXPECT_STREQ(a, "");
  EXPECT_EQ(a.GetCapacity(), 0);
  EXPECT_EQ(a.c_str(), b.c_str()) << "both share the one empty block";
  a = "";
  EXPECT_EQ(a.c_str(), b.c_str());
  // A null pointer is accepted and gives the empty text.
  CNameString fromNull(nullptr);
  EXPECT_STREQ(fromNull, "");
}

// Assigning a text of length n keeps the block when n <= capacity <= 3 * (n + 8), and otherwise
// takes a block of capacity exactly n.
TEST(CNameString, KeepsOrReplacesItsBlockByTheCapacityRule) {
  struct Case {
    const char* first;
    const char* second;
    bool kept;
    int capacityAfter;
  };
  const std::vector<Case> cases = {
      {"QXLIB", "QX", true, 5},                              // 2 <= 5 <= 30
      {"QX", "QXLIB", false, 5},                             // does not fit
      {"abcdefghijklmnopqrstuvwxyz0", "abc", true, 27},      // 27 <= 3 * 11 = 33
      {"abcdefghijklmnopqrstuvwxyz01234567", "abc", false, 3},  // 34 > 33: too large
      {"abcdefghijklmnopqrstuvwxyz01234", "", false, 0},     // 31 > 24
      {"abcdefghijklmnopqrstuvwx", "", true, 24},            // 24 <= 24
  };
  for (const Case& c : cases) {
    CNameString s(c.first);
    const char* before = s.c_str();
    s = c.second;
    EXPECT_STREQ(s, c.second) << c.first << " -> " << c.second;
    // An unchanged address is the sign that the block was kept.
    EXPECT_EQ(s.c_str() == before, c.kept) << c.first << " -> " << c.second;
    EXPECT_EQ(s.GetCapacity(), c.capacityAfter) << c.first << " -> " << c.second;
    EXPECT_EQ(s.GetLength(), static_cast<int>(std::string(c.second).size()));
  }
}

TEST(CNameString, AssigningPartOfItsOwnTextIsSafe) {
  CNameString s("CDlgVideoLayout");
  // The 11 characters fit the capacity of 15, which is below 3 * (11 + 8) = 57, so source and
  // destination lie in one block and the copy must cope with the overlap.
  s = s.c_str() + 4;  // kept block, overlapping copy
  EXPECT_STREQ(s, "VideoLayout");
  CNameString t("ab");
  t = t.c_str();
  EXPECT_STREQ(t, "ab");
  CNameString copy(s);
  // By the same rule "x" may go into the existing block (15 <= 27), so the copy must hold text
  // that this write does not reach.
  s = "x";
  EXPECT_STREQ(copy, "VideoLayout");
  copy = copy;
  EXPECT_STREQ(copy, "VideoLayout");
}

}  // namespace
