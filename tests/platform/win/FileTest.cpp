/*
 * Checks CFile on a real file system: a test opens, writes, renames or removes files through
 * CFile, and plain streams, stat or std::filesystem confirm what reached the disk. The fixture
 * gives a test its own temporary directory. Its teardown first switches the injected write fault
 * off, because that setting lives outside the fixture and would carry over into later tests, and
 * then deletes the directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win/FileTestHooks.h"
#include "platform/win/WinPlat.h"

namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "winfile-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer. The result
    // points into pattern and is copied to m_Dir before pattern goes away.
    char* made = mkdtemp(pattern.data());
    ASSERT_NE(made, nullptr);
    m_Dir = made;
  }
  void TearDown() override {
    winplat::test::SetFileWriteFault(-1);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    fs::remove_all(m_Dir, ignored);
  }
  std::string Path(const std::string& name) const { return (m_Dir / name).string(); }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  static void WriteAll(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file when
    // the helper returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  fs::path m_Dir;
};

TEST_F(FileTest, WriteThenReadGivesTheBytesAndAShortReadAtTheEnd) {
  CFile out;
  ASSERT_TRUE(
      out.Open(Path("a.bin").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
  // The zero in the middle would cut the data short if it were handled as a string.
  const char bytes[10] = {1, 2, 3, 0, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(out.Write(bytes, 10), 10u);
  EXPECT_TRUE(out.Flush());
  EXPECT_EQ(out.GetLength(), 10u);
  out.Close();
  EXPECT_FALSE(out.IsOpen());

  CFile in;
  ASSERT_TRUE(in.Open(Path("a.bin").c_str(), CFile::modeRead | CFile::typeBinary));
  char got[8] = {};
  EXPECT_EQ(in.Read(got, 8), 8u);
  EXPECT_EQ(std::string(got, 8), std::string(bytes, 8));
  // Ten bytes less the eight already read leave two; the read after that gives 0 for the end of
  // the file.
  EXPECT_EQ(in.Read(got, 8), 2u);
  EXPECT_EQ(in.Read(got, 8), 0u);
  // A file open for reading takes no writes.
  EXPECT_EQ(in.Write(bytes, 1), 0u);
}

TEST_F(FileTest, CreatedFilesAreOwnerOnly) {
  // With the mask cleared the mode comes from CFile alone; a umask such as 077 would hide a looser
  // one.
  const mode_t old = umask(0);
  CFile out;
  ASSERT_TRUE(out.Open(Path("secret").c_str(), CFile::modeCreate | CFile::modeWrite));
  out.Close();
  umask(old);
  struct stat st;
  ASSERT_EQ(stat(Path("secret").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate) {
  WriteAll(Path("keep"), "abcdef");
  WriteAll(Path("cut"), "abcdef");
  CFile f;
  ASSERT_TRUE(f.Open(Path("keep").c_str(),
                     CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
  EXPECT_EQ(f.GetLength(), 6u);
  // f is still open on the first file, so this also covers Open on an object in use.
  ASSERT_TRUE(f.Open(Path("cut").c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(f.GetLength(), 0u);
  f.Close();
  EXPECT_EQ(ReadAll(Path("keep")), "abcdef");
  EXPECT_EQ(ReadAll(Path("cut")), "");
}

TEST_F(FileTest, OpenRefusesWhatIsNoRegularFile) {
  CFile f;
  EXPECT_FALSE(f.Open(nullptr, CFile::modeRead));
  EXPECT_FALSE(f.Open("", CFile::modeRead));
  EXPECT_FALSE(f.Open(Path("missing").c_str(), CFile::modeRead));
  EXPECT_FALSE(f.Open(m_Dir.string().c_str(), CFile::modeRead));
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(f.Open(Path("fifo").c_str(), CFile::modeRead));  // and does not block
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(f.Read(nullptr, 0), 0u);
}

TEST_F(FileTest, BackslashesAreSeparatorsExceptAsTrailBytes) {
  fs::create_directory(m_Dir / "sub");
  std::string windows = m_Dir.string() + "\\sub\\x.bin";
  CFile f;
  ASSERT_TRUE(f.Open(windows.c_str(), CFile::modeCreate | CFile::modeWrite));
  f.Close();
  EXPECT_TRUE(fs::exists(m_Dir / "sub" / "x.bin"));
  // 0x81 0x5C is one two-byte character whose trail byte is '\\': a file name, no separator.
  std::string name =
      "\x81\x5C"
      "a";
  ASSERT_TRUE(f.Open(Path(name).c_str(), CFile::modeCreate | CFile::modeWrite));
  f.Close();
  EXPECT_TRUE(fs::exists(m_Dir / name));
}

TEST_F(FileTest, WriteFaultGivesShortWritesAfterTheLimit) {
  // The limit counts bytes across calls: 3 of 5 go through, then 2 of the next 4, then none.
  winplat::test::SetFileWriteFault(5);
  CFile f;
  ASSERT_TRUE(f.Open(Path("full").c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(f.Write("abc", 3), 3u);
  EXPECT_EQ(f.Write("defg", 4), 2u);
  EXPECT_EQ(f.Write("h", 1), 0u);
  f.Close();
  EXPECT_EQ(ReadAll(Path("full")), "abcde");
  winplat::test::SetFileWriteFault(-1);
  ASSERT_TRUE(f.Open(Path("full").c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(f.Write("abcdefgh", 8), 8u);
}

TEST_F(FileTest, RenameReplacesTheTargetAndRemoveDeletes) {
  WriteAll(Path("old"), "old");
  WriteAll(Path("new"), "new");
  EXPECT_TRUE(CFile::Rename(Path("new").c_str(), Path("old").c_str()));
  EXPECT_EQ(ReadAll(Path("old")), "new");
  EXPECT_FALSE(fs::exists(Path("new")));
  // The source is gone by now, so the rename must fail and leave the target as it was.
  EXPECT_FALSE(CFile::Rename(Path("new").c_str(), Path("old").c_str()));
  EXPECT_EQ(ReadAll(Path("old")), "new");
  EXPECT_TRUE(CFile::Remove(Path("old").c_str()));
  EXPECT_FALSE(CFile::Remove(Path("old").c_str()));
  EXPECT_FALSE(CFile::Remove(nullptr));
  EXPECT_FALSE(CFile::Rename(nullptr, Path("old").c_str()));
}

}  // namespace
