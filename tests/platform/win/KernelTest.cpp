/*
 * Exercises the non-window part of the platform layer: library loading, module lookup, critical
 * sections, debug output, the tick count and extension modules. The loader tests rely on a plugin
 * that lies beside the test binary, and those that need a temporary directory enter it through a
 * guard that restores the old one. Tests of state shared by the whole process, such as the clock
 * and the extension chain, put it back or compare it with a value read beforehand.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/win/Clock.h"
#include "platform/win/TestHooks.h"
#include "platform/win/WinPlat.h"

namespace fs = std::filesystem;

namespace {

typedef int (*PluginValueFn)();

// The link resolves to the running binary, so the result does not depend on the working directory.
std::string ProgramDir() {
  return fs::read_symlink("/proc/self/exe").parent_path().string();
}

// Runs a test body in another working directory and comes back.
class ScopedCwd {
 public:
  // The old path is read in the initialiser, before the body changes directory.
  explicit ScopedCwd(const fs::path& dir) : m_Old(fs::current_path()) { fs::current_path(dir); }
  ~ScopedCwd() { fs::current_path(m_Old); }

 private:
  fs::path m_Old;
};

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "winplat-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer. Null
  // on failure becomes an empty path, which callers check.
  char* made = mkdtemp(pattern.data());
  return made ? fs::path(made) : fs::path();
}

TEST(LoadLibrary, BareNameIsFoundInTheProgramFolderFromAnyWorkingDirectory) {
  fs::path elsewhere = MakeTempDir();
  ASSERT_FALSE(elsewhere.empty());
  {
    ScopedCwd cwd(elsewhere);
    HMODULE plugin = LoadLibraryA("winplat_test_plugin.so");
    ASSERT_NE(plugin, nullptr);
    auto value = reinterpret_cast<PluginValueFn>(GetProcAddress(plugin, "TestPluginValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value(), 4242);
    EXPECT_EQ(GetProcAddress(plugin, "NoSuchFunction"), nullptr);
    EXPECT_TRUE(FreeLibrary(plugin));
  }
  fs::remove_all(elsewhere);
}

TEST(LoadLibrary, NeverSearchesTheCurrentDirectory) {
  fs::path cwdDir = MakeTempDir();
  ASSERT_FALSE(cwdDir.empty());
  // The copy has another name, so the plugin in the program folder cannot satisfy the lookup.
  fs::copy_file(fs::path(ProgramDir()) / "winplat_test_plugin.so", cwdDir / "planted_plugin.so");
  {
    ScopedCwd cwd(cwdDir);
    EXPECT_EQ(LoadLibraryA("planted_plugin.so"), nullptr);
    // Not even when the loader's own path names the current directory.
    const char* oldPath = getenv("LD_LIBRARY_PATH");
    // setenv may invalidate the pointer getenv returned, so the text is copied first.
    std::string saved = oldPath ? oldPath : "";
    // Both the dot and the empty entry between the colons stand for the current directory.
    setenv("LD_LIBRARY_PATH", ".::lib", 1);
    EXPECT_EQ(LoadLibraryA("planted_plugin.so"), nullptr);
    if (oldPath)
      setenv("LD_LIBRARY_PATH", saved.c_str(), 1);
    else
      unsetenv("LD_LIBRARY_PATH");
    // The same file named with a path is loaded as given.
    HMODULE byPath = LoadLibraryA((cwdDir / "planted_plugin.so").c_str());
    EXPECT_NE(byPath, nullptr);
    if (byPath) FreeLibrary(byPath);
  }
  fs::remove_all(cwdDir);
}

TEST(LoadLibrary, NullEmptyAndMissingNamesGiveNull) {
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(LoadLibraryA(""), nullptr);
  EXPECT_EQ(LoadLibraryA("no_such_library.so"), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "TestPluginValue"), nullptr);
  EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(GetModuleHandleEx, FromAnAddressGivesTheModuleThatHoldsIt) {
  HMODULE plugin = LoadLibraryA("winplat_test_plugin.so");
  ASSERT_NE(plugin, nullptr);
  void* data = reinterpret_cast<void*>(GetProcAddress(plugin, "TestPluginData"));
  ASSERT_NE(data, nullptr);
  HMODULE found = nullptr;
  // With the address flag the name argument is read as a pointer into the module. The
  // unchanged-refcount flag means `found` needs no FreeLibrary of its own.
  ASSERT_TRUE(GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<LPCSTR>(data), &found));
  EXPECT_NE(GetProcAddress(found, "TestPluginValue"), nullptr);

  // A static object lies in this program's image, unlike a local on the stack.
  static const char anchor = 0;
  HMODULE self = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, &anchor, &self));
  EXPECT_NE(self, nullptr);
  FreeLibrary(plugin);
}

TEST(CriticalSection, IsRecursiveForItsOwnerAndExcludesOtherThreads) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EnterCriticalSection(&cs);

  // Tries from a new thread and gives the section back if it got it. A blocking enter would
  // deadlock, since the owner waits in join.
  auto otherThreadGets = [&cs] {
    std::atomic<bool> got{false};
    std::thread other([&] {
      if (TryEnterCriticalSection(&cs)) {
        got = true;
        LeaveCriticalSection(&cs);
      }
    });
    other.join();
    return got.load();
  };
  EXPECT_FALSE(otherThreadGets());
  LeaveCriticalSection(&cs);
  EXPECT_FALSE(otherThreadGets()) << "entered twice, left once: still held";
  LeaveCriticalSection(&cs);
  EXPECT_TRUE(otherThreadGets());
  DeleteCriticalSection(&cs);
}

TEST(DebugOutput, IsCapturedCallByCall) {
  winplat::test::ClearDebugOutput();
  OutputDebugStringA("first ");
  OutputDebugStringA(nullptr);
  OutputDebugStringA("second");
  EXPECT_EQ(winplat::test::DebugOutput(), "first second");
  // Three calls leave two entries: the null one is not recorded.
  ASSERT_EQ(winplat::test::DebugOutputCalls().size(), 2u);
  winplat::test::ClearDebugOutput();
  EXPECT_EQ(winplat::test::DebugOutput(), "");
}

TEST(TickCount, FollowsTheManualClockAndNeverRunsBackwards) {
  DWORD before = GetTickCount();
  winplat::Clock::UseManual(true);
  DWORD start = GetTickCount();
  EXPECT_GE(start, before);
  EXPECT_EQ(GetTickCount(), start) << "manual time stands still";
  winplat::Clock::Advance(1500);
  EXPECT_EQ(GetTickCount(), start + 1500);
  EXPECT_EQ(GetTickCount64(), static_cast<ULONGLONG>(start) + 1500);
  winplat::Clock::UseManual(false);
  winplat::Clock::Advance(100000);  // ignored on real time
  // Had the advance counted, the tick would be at least start + 100000.
  EXPECT_LT(GetTickCount(), start + 100000);
}

TEST(ExtensionModule, JoinsAndLeavesTheChain) {
  AFX_EXTENSION_MODULE state = {};
  EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));

  HMODULE self = nullptr;
  static const char anchor = 0;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, &anchor, &self));
  int before = winplat::test::DynLinkLibraryCount();
  ASSERT_TRUE(AfxInitExtensionModule(state, self));
  new CDynLinkLibrary(state);
  EXPECT_EQ(winplat::test::DynLinkLibraryCount(), before + 1);
  // The count falls back without a delete here: ending the module takes its library object off the
  // chain.
  AfxTermExtensionModule(state);
  EXPECT_EQ(winplat::test::DynLinkLibraryCount(), before);
  EXPECT_EQ(state.hModule, nullptr);
}

}  // namespace
