/*
 * Tests the list of window layouts: its built-in entries, lookup, adding and removing, copying,
 * and reading and writing Layout.ini. Lists are reduced to plain names and cells so that a failed
 * comparison prints readable values. Tests that write files work in a temporary folder of their
 * own, and the round trips save a list, load it into a second one and compare the two entry by
 * entry. Several tests depend on a failed Load filling the list with the built-in layouts, which
 * is how BuiltIn gets its list.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shareddata/FIniFile.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/theme/ThemeManager.h"
#include "wall/WindowLayoutData.h"

namespace {

// A cell by its edges in grid units, not pixels. Right and bottom are exclusive: {0, 0, 2, 2}
// covers two columns and two rows.
struct Cell {
  int l, t, r, b;
};

// Keeps the order of the cells, so comparing two results also checks which cell comes first.
std::vector<Cell> CellsOf(const WindowLayoutInfo& info) {
  std::vector<Cell> cells;
  for (const CRect& c : info.Cells) cells.push_back({c.left, c.top, c.right, c.bottom});
  return cells;
}

bool operator==(const Cell& a, const Cell& b) {
  return a.l == b.l && a.t == b.t && a.r == b.r && a.b == b.b;
}

// This and the comparison above share a namespace with Cell, which is how the test macros find
// them when they compare and print vectors of cells.
std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "(" << c.l << "," << c.t << "," << c.r << "," << c.b << ")";
}

// Names come in list order with repeats kept, so a comparison checks order and duplicates as well
// as presence.
std::vector<std::string> NamesOf(CWindowLayoutData& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->Name.GetString());
  return names;
}

// Read as binary so that line ends count in a comparison. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file, and binary mode passes CR LF through unchanged.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

void ExpectSameEntries(CWindowLayoutData& a, CWindowLayoutData& b) {
  // A difference in count ends only this function, before the loop could index past the shorter
  // list; the calling test carries on.
  ASSERT_EQ(a.GetCount(), b.GetCount());
  for (int i = 0; i < a.GetCount(); ++i) {
    WindowLayoutInfo* x = a.GetAt(i);
    WindowLayoutInfo* y = b.GetAt(i);
    EXPECT_STREQ(x->Name.GetString(), y->Name.GetString());
    EXPECT_EQ(x->Width, y->Width) << x->Name.GetString();
    EXPECT_EQ(x->Height, y->Height) << x->Name.GetString();
    // Count is a field of its own beside the cells, so it is compared separately from them.
    EXPECT_EQ(x->Count, y->Count) << x->Name.GetString();
    EXPECT_EQ(CellsOf(*x), CellsOf(*y)) << x->Name.GetString();
  }
}

// In list order, which is also ascending by number of windows.
const std::vector<std::string> kBuiltInNames = {"Layout_1",  "Layout_3",  "Layout_4",  "Layout_6",
                                                "Layout_9",  "Layout_10", "Layout_12", "Layout_16",
                                                "Layout_25", "Layout_36", "Layout_64"};

// Loading a path that does not exist replaces the provisional entry of a new list with the eleven
// built-in ones.
CWindowLayoutData BuiltIn() {
  CWindowLayoutData list;
  list.Load("/nonexistent/Layout.ini");
  return list;
}

class LayoutFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuv-layout-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Dir = pattern;
    // Some tests search the trace for a message, which must not be left over from an earlier test.
    nuvdata::test::ClearTrace();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_Dir, ignored);
  }
  CString PathOf(const char* name) { return (m_Dir / name).string().c_str(); }

  std::filesystem::path m_Dir;
};

// A new list is not empty, and its "Layout_4" is one row of four, unlike the 2 x 2 built-in layout
// of the same name. Tests that want only their own entries remove it first.
TEST(WindowLayoutData, StartsWithTheProvisionalFourByOneEntry) {
  CWindowLayoutData list;
  ASSERT_EQ(list.GetCount(), 1);
  WindowLayoutInfo* four = list.GetAt(0);
  EXPECT_STREQ(four->Name.GetString(), "Layout_4");
  EXPECT_EQ(four->Width, 4);
  EXPECT_EQ(four->Height, 1);
  EXPECT_EQ(four->Count, 4);
  EXPECT_EQ(CellsOf(*four),
            (std::vector<Cell>{{0, 0, 1, 1}, {1, 0, 2, 1}, {2, 0, 3, 1}, {3, 0, 4, 1}}));
}

TEST(WindowLayoutData, AMissingFileGivesTheElevenBuiltInLayouts) {
  CWindowLayoutData list;
  // The 0 says that the entries did not come from a file; the list is usable all the same.
  EXPECT_EQ(list.Load("/nonexistent/Layout.ini"), 0);
  EXPECT_EQ(NamesOf(list), kBuiltInNames);

  struct Grid {
    const char* name;
    int width, height, count;
  };
  // The count is below width times height where a cell spans several units. "Layout_6" is 3 x 3:
  // one cell of 2 x 2 and five single ones cover 4 + 5 = 9 units with 6 windows.
  const Grid grids[] = {{"Layout_1", 1, 1, 1},   {"Layout_3", 3, 2, 3},   {"Layout_4", 2, 2, 4},
                        {"Layout_6", 3, 3, 6},   {"Layout_9", 3, 3, 9},   {"Layout_10", 4, 4, 10},
                        {"Layout_12", 4, 3, 12}, {"Layout_16", 4, 4, 16}, {"Layout_25", 5, 5, 25},
                        {"Layout_36", 6, 6, 36}, {"Layout_64", 8, 8, 64}};
  for (const Grid& g : grids) {
    WindowLayoutInfo* info = list.FindByName(g.name);
    ASSERT_NE(info, nullptr) << g.name;
    EXPECT_EQ(info->Width, g.width) << g.name;
    EXPECT_EQ(info->Height, g.height) << g.name;
    EXPECT_EQ(info->Count, g.count) << g.name;
    EXPECT_EQ(static_cast<int>(info->Cells.size()), g.count) << g.name;
  }
  EXPECT_EQ(CellsOf(*list.FindByName("Layout_3")),
            (std::vector<Cell>{{0, 0, 2, 2}, {2, 0, 3, 1}, {2, 1, 3, 2}}));
  EXPECT_EQ(
      CellsOf(*list.FindByName("Layout_6")),
      (std::vector<Cell>{
          {0, 0, 2, 2}, {2, 0, 3, 1}, {2, 1, 3, 2}, {0, 2, 1, 3}, {1, 2, 2, 3}, {2, 2, 3, 3}}));
  // Two cells of 2 x 2 side by side fill the upper half, and eight single ones the lower: 8 + 8 =
  // 16 units, 10 windows.
  EXPECT_EQ(CellsOf(*list.FindByName("Layout_10")), (std::vector<Cell>{{0, 0, 2, 2},
                                                                       {2, 0, 4, 2},
                                                                       {0, 2, 1, 3},
                                                                       {1, 2, 2, 3},
                                                                       {2, 2, 3, 3},
                                                                       {3, 2, 4, 3},
                                                                       {0, 3, 1, 4},
                                                                       {1, 3, 2, 4},
                                                                       {2, 3, 3, 4},
                                                                       {3, 3, 4, 4}}));
  // A grid runs row by row.
  EXPECT_EQ(CellsOf(*list.FindByName("Layout_12"))[4], (Cell{0, 1, 1, 2}));
}

TEST(WindowLayoutData, FindByCountTakesTheExactOrTheSmallestLargerOrTheLast) {
  CWindowLayoutData list = BuiltIn();
  // No layout has 7 windows, so the next larger one, with 9, is taken. 100 is beyond the largest,
  // 64, and gets the last entry.
  const std::pair<int, const char*> cases[] = {
      {0, "Layout_1"},   {1, "Layout_1"},   {2, "Layout_3"},   {4, "Layout_4"},
      {5, "Layout_6"},   {7, "Layout_9"},   {10, "Layout_10"}, {11, "Layout_12"},
      {13, "Layout_16"}, {26, "Layout_36"}, {100, "Layout_64"}};
  for (const auto& [n, name] : cases) {
    WindowLayoutInfo* found = list.FindByCount(n);
    ASSERT_NE(found, nullptr) << n;
    EXPECT_STREQ(found->Name.GetString(), name) << n;
  }
  while (list.GetCount() > 0) list.Remove(list.GetAt(0)->Name);
  // An empty list has no last entry to fall back on. The loop above ends only because each Remove
  // takes an entry out.
  EXPECT_EQ(list.FindByCount(4), nullptr);
}

TEST(WindowLayoutData, AddRefusesANameThatExistsAndRemoveTakesTheFirst) {
  CWindowLayoutData list = BuiltIn();
  WindowLayoutInfo nine;
  nine.Name = "Layout_9";
  // The width of 1 marks the refused entry: finding 3 under this name below shows that the
  // existing one was not overwritten.
  nine.Width = 1;
  EXPECT_EQ(list.Add(&nine), 0);
  EXPECT_EQ(list.GetCount(), 11);
  EXPECT_EQ(list.FindByName("Layout_9")->Width, 3);
  EXPECT_EQ(list.Add(nullptr), 0);

  WindowLayoutInfo wide;
  wide.Name = "Wide";
  wide.Width = 2;
  wide.Height = 1;
  wide.Cells = {CRect(0, 0, 2, 1)};
  wide.Count = 1;
  EXPECT_EQ(list.Add(&wide), 1);
  // The new entry goes to the end: eleven entries take the indexes 0 to 10, so it is at 11.
  EXPECT_EQ(list.GetAt(11)->Name, "Wide");
  EXPECT_EQ(list.FindByName("wide"), nullptr);  // names are case-sensitive

  EXPECT_EQ(list.Remove("Layout_9"), 1);
  EXPECT_EQ(list.Remove("Layout_9"), 0);
  // Twelve entries less the one removed; the second Remove finds nothing and changes nothing.
  EXPECT_EQ(list.GetCount(), 11);
  EXPECT_EQ(list.GetAt(-1), nullptr);
  EXPECT_EQ(list.GetAt(list.GetCount()), nullptr);
}

TEST(WindowLayoutData, CopyAndCloneCopyEveryEntry) {
  CWindowLayoutData list = BuiltIn();
  CWindowLayoutData copy;
  // The target already holds its provisional entry, so assignment has to replace the content.
  // Appending would give 12 entries instead of 11.
  copy = list;
  ExpectSameEntries(copy, list);

  IDVRObject* clone = static_cast<IDVRObject&>(list).Clone();
  auto* cloned = dynamic_cast<CWindowLayoutData*>(clone);
  ASSERT_NE(cloned, nullptr);
  ExpectSameEntries(*cloned, list);
  // The clone starts with one reference, which belongs to the caller; the Release below gives it
  // up.
  EXPECT_EQ(clone->GetRefCount(), 1);
  clone->Release();
}

// One file read with every kind of section, CR LF line ends.
TEST_F(LayoutFileTest, LoadReadsGridAndCustomSectionsAndRefusesBrokenOnes) {
  // A Rect group is written as x, y, width, height but held as edges: "(0,1,1,1)" becomes {0, 1,
  // 1, 2}. A section without Rect is filled with single cells from its Width and Height.
  const std::vector<std::string> lines = {
      "; layouts of the test",
      "# another comment",
      "[Grid]",
      "Width=2",
      "Height=1",
      "[Custom]",
      "Width=2",
      "Height=2",
      "Rect=(0,0,2,1);(0,1,1,1);(1,1,1,1);",
      "[Stray]",
      "Width=9",
      "Height=9",
      "Rect=x(1,2,3,4)",
      "[NoParen]",
      "Width=2",
      "Height=2",
      "Rect=1,2,3,4",
      "[Three]",
      "Width=2",
      "Height=2",
      "Rect=(1,2,3);( 0, 0 ,1,1)",
      "[Open]",
      "Width=2",
      "Height=2",
      "Rect=(0,0,1,1);(1,1",
      "[Grid]",
      "Width=5",
      "Height=5",
      "[Custom]",
      "Width=1",
      "Height=1",
      "Rect=(0,0,1,1);",
      "[Zero]",
      "Width=0",
      "Height=3",
      "[Huge]",
      "Width=200",
      "Height=200",
      "[Big]",
      "Width=99999999999",
      "Height=1",
      "Rect=(2147483647,-2147483648,5,-5);(99999999999,0,1,1);",
      "[Quoted]",
      "Width=1",
      "Height=1",
      "Rect=\"(0,0,1,1);\"",
  };
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  WriteFile(m_Dir / "Layout.ini", bytes);

  CWindowLayoutData list;
  EXPECT_EQ(list.Load(PathOf("Layout.ini")), 1);
  // The second [Grid] adds an entry, the second [Custom] does not, and [Huge], which would need
  // 200 x 200 = 40000 cells, is refused.
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"Grid", "Custom", "Stray", "NoParen", "Three",
                                                     "Open", "Grid", "Zero", "Big", "Quoted"}));

  // The index counts the entries that were kept, not the sections of the file, so [Big] is at 8
  // although refused sections stand before it.
  struct Expected {
    int at;
    int width, height;
    std::vector<Cell> cells;
  };
  // Numbers too large for an int stop at its limits, and so do the sums: in [Big], INT_MAX + 5
  // stays INT_MAX and INT_MIN - 5 stays INT_MIN. Text before a bracket, as in [Stray], and quotes
  // around the value do not matter.
  const Expected expected[] = {
      {0, 2, 1, {{0, 0, 1, 1}, {1, 0, 2, 1}}},
      {1, 2, 2, {{0, 0, 2, 1}, {0, 1, 1, 2}, {1, 1, 2, 2}}},
      {2, 9, 9, {{1, 2, 4, 6}}},
      {3, 2, 2, {}},
      {4, 2, 2, {{0, 0, 1, 1}}},                // the group of three numbers is dropped
      {5, 2, 2, {{0, 0, 1, 1}}},                // so is the group the text ends in
      {6, 2, 1, {{0, 0, 1, 1}, {1, 0, 2, 1}}},  // a repeated grid: the first section's keys
      {7, 0, 3, {}},                            // no grid to fill
      {8, INT_MAX, 1, {{INT_MAX, INT_MIN, INT_MAX, INT_MIN}, {INT_MAX, 0, INT_MAX, 1}}},
      {9, 1, 1, {{0, 0, 1, 1}}},
  };
  for (const Expected& e : expected) {
    WindowLayoutInfo* info = list.GetAt(e.at);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Width, e.width) << info->Name.GetString();
    EXPECT_EQ(info->Height, e.height) << info->Name.GetString();
    EXPECT_EQ(CellsOf(*info), e.cells) << info->Name.GetString();
    // Count follows the groups that could be read, not the grid: [Three] is 2 x 2 but has one
    // cell.
    EXPECT_EQ(info->Count, static_cast<int>(e.cells.size())) << info->Name.GetString();
  }
  // A refused section is named in the trace, the only sign of it since Load still returns 1.
  EXPECT_NE(nuvdata::test::TraceOutput().find("Huge"), std::string::npos);
}

TEST_F(LayoutFileTest, AFileThatCannotBeReadOrHoldsNoLayoutGivesTheBuiltInList) {
  WriteFile(m_Dir / "empty.ini", "; nothing but a comment\nkey=value\n");
  // The first file opens and reads but has no section. The second is a Linux file that can be
  // opened but fails when read from its start, so a failing read is covered too.
  const CString cases[] = {PathOf("empty.ini"), "/proc/self/mem"};
  for (const CString& path : cases) {
    // Cleared for each path, or the message for the first would satisfy the check for the second.
    nuvdata::test::ClearTrace();
    CWindowLayoutData list;
    EXPECT_EQ(list.Load(path), 0) << path.GetString();
    EXPECT_EQ(NamesOf(list), kBuiltInNames) << path.GetString();
    EXPECT_NE(nuvdata::test::TraceOutput().find("built-in layouts used"), std::string::npos)
        << path.GetString();
  }
}

TEST_F(LayoutFileTest, TheDefaultPathIsLayoutIniInTheResourcesFolder) {
  CThemeResourceMgr* resources = CThemeResourceMgr::GetThemeResourceMgr();
  // The resource manager is shared by the whole process, so the folder is put back at the end. The
  // checks in between do not return early, so that line is reached.
  const CString before = resources->GetResourcesPath();
  resources->SetResourcesPath(m_Dir.string().c_str());
  WriteFile(m_Dir / "Layout.ini", "[Only]\nWidth=1\nHeight=1\n");
  CWindowLayoutData list;
  EXPECT_EQ(list.LoadDefault(), 1);
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"Only"}));
  resources->SetResourcesPath(before);
}

TEST_F(LayoutFileTest, SavingTheBuiltInListWritesTheShippedLayoutIni) {
  CWindowLayoutData list = BuiltIn();
  EXPECT_EQ(list.Save(PathOf("Layout.ini")), 0);
  const std::string shipped = ReadFile(std::filesystem::path(NUV_RESOURCES_DIR) / "Layout.ini");
  // Also catches a shipped file that is missing, which ReadFile would return as an empty string.
  EXPECT_EQ(shipped.size(), 2240u);
  // Compared byte for byte, so a change to the built-in layouts, their order or the way they are
  // written needs the same change in the shipped file.
  EXPECT_EQ(ReadFile(m_Dir / "Layout.ini"), shipped);

  CWindowLayoutData loaded;
  // The name is appended without a separator, so NUV_RESOURCES_DIR has to end in one.
  EXPECT_EQ(loaded.Load((std::string(NUV_RESOURCES_DIR) + "Layout.ini").c_str()), 1);
  ExpectSameEntries(loaded, list);
}

TEST_F(LayoutFileTest, SaveThenLoadKeepsSpanningCells) {
  CWindowLayoutData list;
  list.Remove("Layout_4");
  WindowLayoutInfo custom;
  custom.Name = "Mixed";
  custom.Width = 4;
  custom.Height = 3;
  // One cell of 3 x 2 and six single ones cover the 4 x 3 grid: 6 + 6 = 12 units. Width and Height
  // alone cannot give this back, so the cells must survive in the file.
  custom.Cells = {CRect(0, 0, 3, 2), CRect(3, 0, 4, 1), CRect(3, 1, 4, 2), CRect(0, 2, 1, 3),
                  CRect(1, 2, 2, 3), CRect(2, 2, 3, 3), CRect(3, 2, 4, 3)};
  custom.Count = 7;
  list.Add(&custom);
  WindowLayoutInfo negative;
  negative.Name = "Negative";
  negative.Width = 2;
  negative.Height = 2;
  // Starts outside the grid. As position and size this is -1, -1, 2, 2, and loading must add up to
  // the edges 1 and 1 again.
  negative.Cells = {CRect(-1, -1, 1, 1)};
  negative.Count = 1;
  list.Add(&negative);
  list.Save(PathOf("Layout.ini"));

  CWindowLayoutData loaded;
  EXPECT_EQ(loaded.Load(PathOf("Layout.ini")), 1);
  ExpectSameEntries(loaded, list);
}

TEST_F(LayoutFileTest, SavingOverAFileKeepsItsOtherKeysAndComments) {
  // [Layout_4] mixes a key that Save writes, Width, with one it does not know, Owner; [Other] is
  // no layout of the list at all.
  WriteFile(m_Dir / "Layout.ini", "; my layouts\n[Layout_4]\nOwner=me\nWidth=7\n[Other]\nKey=1\n");
  CWindowLayoutData list = BuiltIn();
  list.Save(PathOf("Layout.ini"));
  // Read as a plain ini file, because a layout list has no place for the foreign keys.
  CFIniFile ini(PathOf("Layout.ini").GetString());
  EXPECT_EQ(ini.GetDataString("Layout_4", "Owner", ""), "me");
  EXPECT_EQ(ini.GetDataInt("Layout_4", "Width", 0), 2);
  EXPECT_EQ(ini.GetDataInt("Other", "Key", 0), 1);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // comment is still the first line.
  EXPECT_EQ(ReadFile(m_Dir / "Layout.ini").rfind("; my layouts\n", 0), 0u);
}

TEST_F(LayoutFileTest, SaveSkipsANameTheFileCannotHold) {
  CWindowLayoutData list;
  list.Remove("Layout_4");
  // A closing bracket or a line break would cut the section header short, and a blank name leaves
  // nothing to find it by.
  const char* names[] = {"a]b", "  ", "line\nbreak", "Good"};
  for (const char* name : names) {
    WindowLayoutInfo info;
    info.Name = name;
    info.Width = 1;
    info.Height = 1;
    info.Cells = {CRect(0, 0, 1, 1)};
    info.Count = 1;
    // The entry goes out of scope after each pass while the list is saved later, so the test
    // relies on Add taking a copy.
    list.Add(&info);
  }
  // Save returns 0 here although three names were skipped, so the result does not tell whether
  // every entry was written; the trace does.
  EXPECT_EQ(list.Save(PathOf("Layout.ini")), 0);
  CWindowLayoutData loaded;
  loaded.Load(PathOf("Layout.ini"));
  EXPECT_EQ(NamesOf(loaded), (std::vector<std::string>{"Good"}));
  EXPECT_NE(nuvdata::test::TraceOutput().find("\"a]b\" cannot be saved"), std::string::npos);
}

}  // namespace
