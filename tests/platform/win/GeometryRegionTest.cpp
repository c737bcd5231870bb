/*
 * Checks the rectangle helpers and `Region` arithmetic on small integer rectangles, mostly inside
 * a 10 by 10 square where results can be counted by hand. The tests run tables of cases or short
 * chains of operations. For regions they compare pixel area, membership and bounds, and not the
 * list of rectangles, so the way a region is split may change freely. An area is only meaningful
 * when the pieces do not overlap, which is why the split and union tests check both.
 */
#include <gtest/gtest.h>

#include "platform/win/Geometry.h"
#include "platform/win/Region.h"

namespace {

// Adds up the pieces one by one, so a pixel covered by two rectangles would count twice.
long long Area(const winplat::Region& region) {
  long long area = 0;
  for (const RECT& r : region.Rects()) area += (r.right - r.left) * (r.bottom - r.top);
  return area;
}

// No two rectangles of a region may share a pixel.
bool Disjoint(const winplat::Region& region) {
  const auto& rects = region.Rects();
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      RECT overlap;
      if (IntersectRect(&overlap, &rects[i], &rects[j])) return false;
    }
  return true;
}

struct IntersectCase {
  const char* name;
  RECT a, b;
  BOOL overlaps;
  RECT expected;
};

TEST(Geometry, IntersectRectKeepsOnlySharedPixels) {
  const IntersectCase cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}},
      {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}},
      {"touching edges share nothing", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}},
      {"disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}},
      {"with an empty one", {0, 0, 10, 10}, {3, 3, 3, 8}, FALSE, {0, 0, 0, 0}},
  };
  for (const IntersectCase& c : cases) {
    // Starts from -1 so that a FALSE result must still overwrite the output with zeros.
    CRect out(-1, -1, -1, -1);
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.overlaps) << c.name;
    EXPECT_EQ(out, CRect(c.expected)) << c.name;
  }
}

TEST(Geometry, UnionRectIgnoresEmptyRectangles) {
  const struct {
    const char* name;
    RECT a, b;
    BOOL result;
    RECT expected;
  } cases[] = {
      {"empty first", {5, 5, 5, 9}, {1, 2, 3, 4}, TRUE, {1, 2, 3, 4}},
      {"empty second", {1, 2, 3, 4}, {0, 0, 0, 0}, TRUE, {1, 2, 3, 4}},
      {"both empty", {0, 0, 0, 0}, {7, 7, 2, 2}, FALSE, {0, 0, 0, 0}},
      {"apart", {0, 0, 2, 2}, {8, 9, 10, 12}, TRUE, {0, 0, 10, 12}},
  };
  // Inverted rectangles such as {7, 7, 2, 2} count as empty too, and two empty inputs give FALSE.
  for (const auto& c : cases) {
    CRect out;
    EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.result) << c.name;
    EXPECT_EQ(out, CRect(c.expected)) << c.name;
  }
}

TEST(Region, ContainsExcludesTheRightAndBottomEdges) {
  winplat::Region region(RECT{0, 0, 10, 10});
  const struct {
    POINT p;
    bool inside;
  } cases[] = {{{0, 0}, true},   {{9, 9}, true},   {{10, 5}, false},
               {{5, 10}, false}, {{-1, 0}, false}, {{10, 10}, false}};
  for (const auto& c : cases) EXPECT_EQ(region.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Region, SubtractSplitsIntoDisjointPieces) {
  const struct {
    const char* name;
    RECT hole;
    long long area;
    POINT inHole;
    POINT kept;
  } cases[] = {
      {"middle", {3, 3, 6, 6}, 91, {4, 4}, {6, 6}},
      {"band across", {0, 4, 10, 6}, 80, {9, 5}, {9, 6}},
      {"corner", {8, 8, 20, 20}, 96, {9, 9}, {7, 9}},
  };
  for (const auto& c : cases) {
    winplat::Region region(RECT{0, 0, 10, 10});
    region.Subtract(c.hole);
    // The middle hole takes 3 * 3 from 100 and leaves 91; the corner hole reaches outside, so only
    // its 2 * 2 overlap goes and 96 remain.
    EXPECT_EQ(Area(region), c.area) << c.name;
    EXPECT_TRUE(Disjoint(region)) << c.name;
    EXPECT_FALSE(region.Contains(c.inHole)) << c.name;
    EXPECT_TRUE(region.Contains(c.kept)) << c.name;
    // No hole here removes a whole outer row or column, so the bounds stay at the full square.
    EXPECT_EQ(CRect(region.Bounds()), CRect(0, 0, 10, 10)) << c.name;
  }
  winplat::Region all(RECT{0, 0, 10, 10});
  all.Subtract(RECT{-5, -5, 15, 15});
  EXPECT_TRUE(all.IsEmpty());
}

TEST(Region, UnionOfOverlapsCountsEachPixelOnce) {
  winplat::Region region;
  region.Union(RECT{0, 0, 10, 10});
  region.Union(RECT{5, 5, 15, 15});
  region.Union(RECT{0, 0, 0, 0});  // empty: no change
  // 100 + 100 less the shared 5 * 5 gives 175.
  EXPECT_EQ(Area(region), 175);
  EXPECT_TRUE(Disjoint(region));
  winplat::Region same(RECT{0, 0, 10, 10});
  same.Union(RECT{5, 5, 15, 15});
  EXPECT_TRUE(region == same);
  winplat::Region bigger = region;
  bigger.Union(RECT{20, 20, 21, 21});
  EXPECT_FALSE(region == bigger);
}

TEST(Region, IntersectWithRegionKeepsCommonPart) {
  winplat::Region a(RECT{0, 0, 10, 10});
  a.Subtract(RECT{4, 0, 6, 10});  // two columns
  winplat::Region b(RECT{0, 5, 10, 7});
  a.Intersect(b);
  // Two columns 4 wide, cut to rows 5 and 6, leave 2 * 4 * 2 = 16.
  EXPECT_EQ(Area(a), 16);
  EXPECT_TRUE(a.Contains(POINT{0, 5}));
  EXPECT_FALSE(a.Contains(POINT{5, 5}));
  EXPECT_FALSE(a.Contains(POINT{0, 7}));
}

}  // namespace
