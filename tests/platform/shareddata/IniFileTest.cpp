#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/shareddata/FIniFile.h"
#include "platform/shareddata/TestHooks.h"
#include "tests/platform/shareddata/TempFolder.h"

namespace fs = std::filesystem;
using shareddata_test::ReadFile;
using shareddata_test::TempFolder;
using shareddata_test::WriteFile;

namespace {

class IniFile : public ::testing::Test {
 protected:
  void TearDown() override { nuvdata::test::SetIniWriteFault(-1); }

  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(m_Folder.Path()))
      names.push_back(e.path().filename().string());
    return names;
  }

  TempFolder m_Folder;
  std::string m_Path = m_Folder.File("Layout.ini");
};

std::vector<std::string> Texts(const std::vector<CString>& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

TEST_F(IniFile, ReadsLikeTheProfileFunctions) {
  WriteFile(m_Path,
            "top=before any section\r\n"
            "[Layout_4]\r\n"
            "  Width = 2 \r\n"
            "Height=\"  2x2  \"\r\n"
            "width=9\r\n"
            "[ Other ]  ; a comment after the header\n"
            "Rect=(0,0,1,1);\n"
            "[layout_4]\n"
            "Extra=1\n");
  CFIniFile ini(m_Path.c_str());

  std::vector<CString> sections;
  EXPECT_EQ(ini.GetDataSectionNames(sections), 3);
  EXPECT_EQ(Texts(sections), (std::vector<std::string>{"Layout_4", "Other", "layout_4"}));

  EXPECT_EQ(ini.GetDataInt("LAYOUT_4", "WIDTH", -1), 2);          // case folds; first key wins
  EXPECT_EQ(ini.GetDataString("layout_4", "height"), "  2x2  ");  // one pair of quotes goes
  EXPECT_EQ(ini.GetDataString("other", "rect"), "(0,0,1,1);");
  EXPECT_EQ(ini.GetDataString(" Other ", " Rect "), "(0,0,1,1);");
  // Only the first of two equal sections is read.
  EXPECT_EQ(ini.GetDataString("Layout_4", "Extra", "none"), "none");
  // Keys before the first header belong to no section.
  EXPECT_EQ(ini.GetDataString("", "top", "none"), "none");

  std::vector<CString> keys;
  EXPECT_EQ(ini.GetDataKeyNames("LAYOUT_4", keys), 3);
  EXPECT_EQ(Texts(keys), (std::vector<std::string>{"Width", "Height", "width"}));
}

struct IntCase {
  const char* value;
  int expected;
};

TEST_F(IniFile, ReadsIntegersAsADecimalConversionDoes) {
  const IntCase cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+3", 3},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"0x10", 0},
  };
  std::string text = "[S]\n";
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    text += "k" + std::to_string(i) + "=" + cases[i].value + "\n";
  WriteFile(m_Path, text);
  CFIniFile ini(m_Path.c_str());
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    const std::string key = "k" + std::to_string(i);
    EXPECT_EQ(ini.GetDataInt("S", key.c_str(), 555), cases[i].expected) << cases[i].value;
  }
  EXPECT_EQ(ini.GetDataInt("S", "missing", 555), 555);
  EXPECT_EQ(ini.GetDataInt("Missing", "k0", 555), 555);
}

TEST_F(IniFile, SkipsMalformedLinesAndKeepsEveryUntouchedLineOnRewrite) {
  const std::string before =
      "; settings\n"
      "[Layout_4]\n"
      "Height = 2 \n"
      "no equals sign here\n"
      "=orphan value\n"
      "[unclosed=1\n"
      "\x01\x02\xff binary\n"
      "# trailing comment\n"
      "\n"
      "[Other]\n"
      "K=V\n";
  WriteFile(m_Path, before);
  CFIniFile ini(m_Path.c_str());
  std::vector<CString> keys;
  EXPECT_EQ(ini.GetDataKeyNames("Layout_4", keys), 1);
  EXPECT_EQ(ini.GetDataString("Layout_4", "[unclosed", "none"), "none");

  ASSERT_EQ(ini.SetData("layout_4", "Rect", "(0,0,1,1);"), 1);  // after the section's last key
  ASSERT_EQ(ini.SetData("Other", "k", "W"), 1);                 // in place, file's spelling
  ASSERT_EQ(ini.SetData("New", "Width", 3), 1);                 // a new section at the end
  EXPECT_EQ(ReadFile(m_Path),
            "; settings\n"
            "[Layout_4]\n"
            "Height = 2 \n"
            "Rect=(0,0,1,1);\n"
            "no equals sign here\n"
            "=orphan value\n"
            "[unclosed=1\n"
            "\x01\x02\xff binary\n"
            "# trailing comment\n"
            "\n"
            "[Other]\n"
            "K=W\n"
            "[New]\n"
            "Width=3\n");
}

TEST_F(IniFile, EveryValueSetReadsBackUnchanged) {
  const char* values[] = {"plain", "  padded  ", "\"quoted\"",      "'single'",
                          "",      "a=b;c",      "\xD6\xD0\xCE\xC4"};
  CFIniFile ini(m_Path.c_str());
  for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i) {
    const std::string key = "k" + std::to_string(i);
    ASSERT_EQ(ini.SetData("S", key.c_str(), values[i]), 1) << values[i];
  }
  CFIniFile reread(m_Path.c_str());
  for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i) {
    const std::string key = "k" + std::to_string(i);
    EXPECT_EQ(ini.GetDataString("S", key.c_str(), "none"), values[i]);
    EXPECT_EQ(reread.GetDataString("S", key.c_str(), "none"), values[i]);
  }
}

TEST_F(IniFile, TwoByteCharactersWhoseTrailByteIsABracketStayWhole) {
  // 0x81 0x5D is one code page 936 character; its trail byte is ']'.
  const std::string name = "\x81\x5D\xB2\xE2";
  WriteFile(m_Path, "[" + name + "]\nKey=1\n");
  CFIniFile ini(m_Path.c_str());
  std::vector<CString> sections;
  ASSERT_EQ(ini.GetDataSectionNames(sections), 1);
  EXPECT_EQ(std::string(sections[0]), name);
  EXPECT_EQ(ini.SetData(name.c_str(), "Key", 2), 1);
  EXPECT_EQ(CFIniFile(m_Path.c_str()).GetDataInt(name.c_str(), "Key", 0), 2);

  // A trail byte that is a letter does not fold: these are two different characters.
  WriteFile(m_Path, "[\x81\x41]\nKey=1\n");
  CFIniFile letters(m_Path.c_str());
  EXPECT_EQ(letters.GetDataInt("\x81\x41", "Key", 0), 1);
  EXPECT_EQ(letters.GetDataInt("\x81\x61", "Key", 0), 0);
}

struct RefusedCase {
  const char* label;
  const char* section;
  const char* key;
  const char* value;
};

TEST_F(IniFile, RefusesNamesAndValuesThatWouldBreakTheFile) {
  WriteFile(m_Path, "[S]\nk=v\n");
  const std::string before = ReadFile(m_Path);
  const RefusedCase cases[] = {
      {"null section", nullptr, "k", "v"},       {"blank section", "  ", "k", "v"},
      {"bracket in section", "a]b", "k", "v"},   {"line break in section", "a\nb", "k", "v"},
      {"null key", "S", nullptr, "v"},           {"equals in key", "S", "a=b", "v"},
      {"key opens a header", "S", "[k", "v"},    {"key is a comment", "S", ";k", "v"},
      {"key is a hash comment", "S", "#k", "v"}, {"line break in value", "S", "k", "a\r\nb"},
  };
  CFIniFile ini(m_Path.c_str());
  for (const RefusedCase& c : cases) {
    EXPECT_EQ(ini.SetData(c.section, c.key, c.value), 0) << c.label;
  }
  EXPECT_EQ(ReadFile(m_Path), before);
  EXPECT_EQ(ini.GetDataString("S", "k"), "v");

  CFIniFile noPath;
  EXPECT_EQ(noPath.SetData("S", "k", "v"), 0);
}

TEST_F(IniFile, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  WriteFile(m_Path, "[S]\nk=old\nother=1\n");
  const std::string before = ReadFile(m_Path);
  CFIniFile ini(m_Path.c_str());

  nuvdata::test::SetIniWriteFault(5);  // the disk fills after 5 bytes of the new file
  EXPECT_EQ(ini.SetData("S", "k", "new"), 0);
  EXPECT_EQ(ReadFile(m_Path), before);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Layout.ini"});
  EXPECT_EQ(ini.GetDataString("S", "k"), "old");  // memory keeps what the file holds

  nuvdata::test::SetIniWriteFault(-1);
  EXPECT_EQ(ini.SetData("S", "k", "new"), 1);
  EXPECT_EQ(CFIniFile(m_Path.c_str()).GetDataString("S", "k"), "new");
}

TEST_F(IniFile, AFileThatCannotBeMadeReportsFailure) {
  const std::string inMissingFolder = m_Folder.File("no/such/folder/A.ini");
  CFIniFile ini;
  EXPECT_EQ(ini.SetPathName(inMissingFolder.c_str()), 0);
  EXPECT_EQ(ini.GetPathName(), inMissingFolder.c_str());
  EXPECT_EQ(ini.SetData("S", "k", "v"), 0);

  // A folder where the file should be is neither read nor replaced.
  fs::create_directory(m_Path);
  CFIniFile onFolder(m_Path.c_str());
  EXPECT_EQ(onFolder.SetData("S", "k", "v"), 0);
  EXPECT_TRUE(fs::is_directory(m_Path));
}

TEST_F(IniFile, AWriteKeepsKeysAnotherWriterAddedMeanwhile) {
  CFIniFile first(m_Path.c_str());
  CFIniFile second(m_Path.c_str());
  ASSERT_EQ(first.SetData("S", "a", 1), 1);
  ASSERT_EQ(second.SetData("S", "b", 2), 1);
  CFIniFile reread(m_Path.c_str());
  EXPECT_EQ(reread.GetDataInt("S", "a", 0), 1);
  EXPECT_EQ(reread.GetDataInt("S", "b", 0), 2);
}

TEST_F(IniFile, AWriteKeepsTheFilesModeAndFollowsALink) {
  const std::string target = m_Folder.File("real.ini");
  WriteFile(target, "[S]\nk=1\n");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  fs::create_symlink(target, m_Path);

  CFIniFile ini(m_Path.c_str());
  ASSERT_EQ(ini.SetData("S", "k", 2), 1);
  EXPECT_TRUE(fs::is_symlink(m_Path));
  EXPECT_EQ(CFIniFile(target.c_str()).GetDataInt("S", "k", 0), 2);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFile, WindowsSeparatorsInThePathAreRead) {
  fs::create_directory(m_Folder.Path() / "sub");
  WriteFile(m_Folder.File("sub/A.ini"), "[S]\nk=1\n");
  const std::string windowsStyle = m_Folder.Path().string() + "\\sub\\A.ini";
  EXPECT_EQ(CFIniFile(windowsStyle.c_str()).GetDataInt("S", "k", 0), 1);
}

}  // namespace
