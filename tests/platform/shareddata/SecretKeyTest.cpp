#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "tests/platform/shareddata/TempFolder.h"

namespace fs = std::filesystem;
using shareddata_test::ReadFile;
using shareddata_test::TempFolder;
using shareddata_test::WriteFile;

namespace {

using Key = std::array<unsigned char, 32>;

class SecretKey : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Config = (m_Folder.Path() / "config" / "deeper").string();
    m_Env.SetConfigFolder(m_Config.c_str());
  }
  std::string KeyPath() const { return m_Config + "/LiveView.key"; }

  TempFolder m_Folder;
  std::string m_Config;
  CDataEnvironment m_Env;
};

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(SecretKey, FirstUseWithCreateMakesAnOwnerOnlyKeyThatLaterUsesRead) {
  Key key{};
  EXPECT_EQ(m_Env.GetSecretKey("LiveView", key.data(), 0), 0);
  EXPECT_FALSE(fs::exists(m_Config)) << "reading never makes a key or a folder";

  ASSERT_EQ(m_Env.GetSecretKey("LiveView", key.data(), 1), 1);
  EXPECT_NE(key, Key{});
  EXPECT_EQ(ModeOf(m_Config), 0700u);
  EXPECT_EQ(ModeOf(KeyPath()), 0600u);
  const std::string stored = ReadFile(KeyPath());
  ASSERT_EQ(stored.size(), 32u);
  EXPECT_EQ(memcmp(stored.data(), key.data(), 32), 0);

  Key again{};
  EXPECT_EQ(m_Env.GetSecretKey("LiveView", again.data(), 0), 1);
  EXPECT_EQ(again, key);
  EXPECT_EQ(m_Env.GetSecretKey("LiveView", again.data(), 1), 1);
  EXPECT_EQ(again, key);
  Key other{};
  ASSERT_EQ(m_Env.GetSecretKey("Other-Key_2.v", other.data(), 1), 1);
  EXPECT_NE(other, key);
  // Nothing is left beside the keys.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(m_Config)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);
}

TEST_F(SecretKey, NamesOutsideTheAllowedCharactersAreRefused) {
  for (const char* name : {static_cast<const char*>(nullptr), "", "../LiveView", "a/b", "a b",
                           "Live\\View", "\xD6\xD0"}) {
    Key key{};
    key[0] = 1;
    EXPECT_EQ(m_Env.GetSecretKey(name, key.data(), 1), 0) << (name ? name : "null");
    EXPECT_EQ(key, Key{});
  }
  EXPECT_FALSE(fs::exists(m_Config));
  EXPECT_EQ(m_Env.GetSecretKey("LiveView", nullptr, 1), 0);
}

struct BadKeyFile {
  const char* what;
  int size;  // bytes written; -1 makes a link to a good key instead
  mode_t mode;
  bool otherOwner;  // needs root to make
};

class SecretKeyRefusal : public SecretKey, public ::testing::WithParamInterface<BadKeyFile> {};

TEST_P(SecretKeyRefusal, FileIsRefusedAndNeverReplaced) {
  const BadKeyFile& bad = GetParam();
  if (bad.otherOwner && geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
  fs::create_directories(m_Config);
  if (bad.size < 0) {
    const std::string target = m_Config + "/elsewhere";
    WriteFile(target, std::string(32, 'k'));
    chmod(target.c_str(), 0600);
    fs::create_symlink(target, KeyPath());
  } else {
    WriteFile(KeyPath(), std::string(static_cast<size_t>(bad.size), 'k'));
    chmod(KeyPath().c_str(), bad.mode);
    if (bad.otherOwner) {
      ASSERT_EQ(chown(KeyPath().c_str(), 65534, 65534), 0);
    }
  }
  const std::string before = ReadFile(KeyPath());
  nuvdata::test::ClearTrace();
  Key key{};
  EXPECT_EQ(m_Env.GetSecretKey("LiveView", key.data(), 0), 0);
  EXPECT_EQ(m_Env.GetSecretKey("LiveView", key.data(), 1), 0);
  EXPECT_EQ(key, Key{});
  EXPECT_EQ(ReadFile(KeyPath()), before);
  EXPECT_EQ(fs::is_symlink(KeyPath()), bad.size < 0);
  EXPECT_NE(nuvdata::test::TraceOutput().find("LiveView.key"), std::string::npos);
  EXPECT_EQ(nuvdata::test::TraceOutput().find("kkkk"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SecretKeyRefusal,
    ::testing::Values(BadKeyFile{"Link", -1, 0600, false}, BadKeyFile{"Short", 31, 0600, false},
                      BadKeyFile{"Long", 33, 0600, false}, BadKeyFile{"Empty", 0, 0600, false},
                      BadKeyFile{"GroupReadable", 32, 0640, false},
                      BadKeyFile{"OtherReadable", 32, 0604, false},
                      BadKeyFile{"OtherOwner", 32, 0600, true}),
    [](const ::testing::TestParamInfo<BadKeyFile>& info) { return std::string(info.param.what); });

TEST_F(SecretKey, TwoFirstUsesRacingEndWithOneKey) {
  for (int round = 0; round < 20; ++round) {
    const std::string config = (m_Folder.Path() / ("race" + std::to_string(round))).string();
    std::vector<CDataEnvironment> envs(4);
    for (CDataEnvironment& env : envs) env.SetConfigFolder(config.c_str());
    std::vector<Key> keys(envs.size());
    std::vector<int> results(envs.size(), 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < envs.size(); ++i)
      threads.emplace_back(
          [&, i] { results[i] = envs[i].GetSecretKey("LiveView", keys[i].data(), 1); });
    for (std::thread& t : threads) t.join();
    const std::string stored = ReadFile(config + "/LiveView.key");
    ASSERT_EQ(stored.size(), 32u);
    for (size_t i = 0; i < envs.size(); ++i) {
      EXPECT_EQ(results[i], 1);
      EXPECT_EQ(memcmp(keys[i].data(), stored.data(), 32), 0) << "round " << round;
    }
  }
}

}  // namespace
