#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/shareddata/DataEnvironment.h"
#include "tests/platform/shareddata/TempFolder.h"

namespace fs = std::filesystem;
using shareddata_test::ReadFile;
using shareddata_test::TempFolder;
using shareddata_test::WriteFile;

namespace {

std::string ProgramFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

class DataEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(m_Folder.File("Config.ini"),
              "[LiveView]\n"
              "VideoLayoutCount=9\n"
              "Screen=64,16\n"
              "VideoRatioW=4\n");
    m_Env.SetConfigFolder(m_Folder.Path().string().c_str());
  }

  TempFolder m_Folder;
  CDataEnvironment m_Env;
};

TEST_F(DataEnvironment, UserValueOverridesTheMainOneAndOutlivesTheProcess) {
  const std::string mainBefore = ReadFile(m_Folder.File("Config.ini"));
  EXPECT_EQ(m_Env.GetIniData("LiveView", "VideoLayoutCount", 4), 9);
  EXPECT_EQ(m_Env.GetIniData("liveview", "screen", ""), "64,16");

  ASSERT_EQ(m_Env.SetIniDataUser("LiveView", "VideoLayoutCount", 16), 1);
  ASSERT_EQ(m_Env.SetIniDataUser("LiveView", "Screen", "25"), 1);
  EXPECT_EQ(m_Env.GetIniData("LiveView", "VideoLayoutCount", 4), 16);
  EXPECT_EQ(m_Env.GetIniData("LiveView", "Screen", ""), "25");
  EXPECT_EQ(m_Env.GetIniData("LiveView", "VideoRatioW", -1), 4);  // not overridden
  EXPECT_EQ(ReadFile(m_Folder.File("Config.ini")), mainBefore);

  CDataEnvironment later;  // as the next run of the program finds it
  later.SetConfigFolder(m_Folder.Path().string().c_str());
  EXPECT_EQ(later.GetIniData("LiveView", "VideoLayoutCount", 4), 16);
  EXPECT_EQ(later.GetIniData("LiveView", "Screen", ""), "25");
}

TEST_F(DataEnvironment, MissingKeysGiveTheDefault) {
  EXPECT_EQ(m_Env.GetIniData("LiveView", "VideoRatioH", -1), -1);
  EXPECT_EQ(m_Env.GetIniData("Playback", "VideoInfo", 1), 1);
  EXPECT_EQ(m_Env.GetIniData("LiveView", "Nothing", "fallback"), "fallback");
  EXPECT_EQ(m_Env.GetIniData("LiveView", "Nothing", nullptr), "");
}

TEST_F(DataEnvironment, FoldersEndWithASlash) {
  EXPECT_EQ(std::string(m_Env.GetPathConfigMain()), m_Folder.Path().string() + "/");
  EXPECT_EQ(std::string(m_Env.GetPathExe()), ProgramFolder());
}

TEST_F(DataEnvironment, DefaultFolderComesFromTheEnvironmentElseBesideTheProgram) {
  setenv("NUV_CONFIG_DIR", m_Folder.Path().string().c_str(), 1);
  CDataEnvironment fromVariable;
  unsetenv("NUV_CONFIG_DIR");
  EXPECT_EQ(std::string(fromVariable.GetPathConfigMain()), m_Folder.Path().string() + "/");
  EXPECT_EQ(fromVariable.GetIniData("LiveView", "VideoLayoutCount", 4), 9);

  CDataEnvironment besideProgram;
  EXPECT_EQ(std::string(besideProgram.GetPathConfigMain()), ProgramFolder() + "config/");
  m_Env.SetConfigFolder(nullptr);
  EXPECT_EQ(std::string(m_Env.GetPathConfigMain()), ProgramFolder() + "config/");
}

TEST_F(DataEnvironment, FirstUserWriteMakesTheFolder) {
  const fs::path folder = m_Folder.Path() / "new" / "user";
  m_Env.SetConfigFolder(folder.string().c_str());
  EXPECT_EQ(m_Env.SetIniDataUser("Playback", "VideoRatioW", 16), 1);
  EXPECT_TRUE(fs::is_regular_file(folder / "ConfigUser.ini"));
}

TEST_F(DataEnvironment, AUserWriteThatCannotBeMadeReportsFailure) {
  const std::string notAFolder = m_Folder.File("plain-file");
  WriteFile(notAFolder, "x");
  m_Env.SetConfigFolder(notAFolder.c_str());
  EXPECT_EQ(m_Env.SetIniDataUser("LiveView", "VideoRatioW", 16), 0);
  EXPECT_EQ(m_Env.GetIniData("LiveView", "VideoRatioW", -1), -1);
}

TEST(DataEnvironmentProcess, GetDataIsOneObject) {
  CDataEnvironment* env = CDataEnvironment::GetData();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(env, CDataEnvironment::GetData());
  EXPECT_EQ(env->GetIsProgramExit(), 0);
}

}  // namespace
