// The module loaded by a host in a process and folder of its own, with each kind of core module.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ClassTableData.h"

namespace fs = std::filesystem;

namespace {

// Resolving the link gives the folder of the running test binary whatever the current directory
// is, so the probe programs and libraries are looked for beside it.
fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A folder holding copies (not links) of the probe programs and every library of the build, and
// the chosen core module under the name "CORVANE.CORE" (none when coreFile is empty).
class CopyFolder {
 public:
  // When mkdtemp fails the constructor returns early and m_Dir stays empty, so a caller can tell a
  // failed setup by Dir().empty(). A failing copy throws instead, because copy_file is called
  // without an error_code.
  explicit CopyFolder(const std::string& coreFile) {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable string
    // that outlives the call.
    std::string pattern = (fs::temp_directory_path() / "nuv-e2e-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (!made) return;
    m_Dir = made;
    for (const fs::directory_entry& e : fs::directory_iterator(BinDir())) {
      std::string name = e.path().filename().string();
      // The testcore_ libraries are left out so that a core module can get into the folder only
      // through the copy below, under the name the test chose. A "CORVANE.CORE" in the build
      // folder is not taken here either, since its extension is not ".so".
      bool library = e.path().extension() == ".so" && name.rfind("testcore_", 0) != 0;
      bool program = name == "load_probe" || name == "frame_nomgr_test";
      if (library || program) fs::copy_file(e.path(), m_Dir / name);
    }
    if (!coreFile.empty()) fs::copy_file(BinDir() / coreFile, m_Dir / "CORVANE.CORE");
  }
  ~CopyFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the test process.
    std::error_code ignored;
    if (!m_Dir.empty()) fs::remove_all(m_Dir, ignored);
  }
  const fs::path& Dir() const { return m_Dir; }

 private:
  fs::path m_Dir;
};

// The status is the raw value from pclose, not an exit code: 0 means a normal exit with code 0,
// and -1 remains when the command could not be started.
struct RunResult {
  int status = -1;
  std::string output;
};

// The working directory and the program's path are separate arguments so that a test can start a
// program from a folder other than its own. If the cd fails, && keeps the program from running and
// the status is not 0. Error output is merged into the same pipe, so line counts and whole-output
// comparisons cover it too. Paths are put in single quotes and so must not contain one.
RunResult RunProgram(const fs::path& cwd, const fs::path& program, const std::string& args) {
  RunResult result;
  std::string command = "cd '" + cwd.string() + "' && '" + program.string() + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.output.append(buffer, n);
  // The pipe has been read to its end by now, so the child cannot be stuck writing to a full pipe
  // while pclose waits for it.
  result.status = pclose(pipe);
  return result;
}

// A final newline adds no empty entry: "a\nb\n" gives two lines. Empty lines in between are kept
// and count towards the sizes the tests check.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct CoreCase {
  const char* label;
  const char* coreFile;  // copied in as "CORVANE.CORE"; empty for none
  bool mapped;
};

TEST(ModuleLoad, AnswersTheSameWithEveryKindOfCoreModule) {
  const CoreCase cases[] = {
      {"present", "CORVANE.CORE", true},
      {"present without DVRGetLIBMgr", "testcore_nofunc.so", true},
      {"DVRGetLIBMgr returns null", "testcore_null.so", true},
      {"absent", "", false},
  };
  for (const CoreCase& c : cases) {
    CopyFolder folder(c.coreFile);
    ASSERT_FALSE(folder.Dir().empty());
    RunResult run = RunProgram(folder.Dir(), folder.Dir() / "load_probe", "answers");
    ASSERT_EQ(run.status, 0) << c.label << "\n" << run.output;
    std::vector<std::string> lines = Lines(run.output);
    // Three "call" lines and the closing "core mapped" line make four. The ASSERT guards the
    // indexing below.
    ASSERT_EQ(lines.size(), 4u) << c.label << "\n" << run.output;
    for (int i = 0; i < 3; ++i) {
      // rfind with position 0 tests for a prefix, so whatever follows "classes=" is left open,
      // while name, version, value, extra and info must be the same in every case.
      EXPECT_EQ(lines[static_cast<size_t>(i)].rfind("call " + std::to_string(i) +
                                                        ": same=1 name=QXLIB version=1.0 value=100"
                                                        " extra=0 info= classes=",
                                                    0),
                0u)
          << c.label << ": " << lines[static_cast<size_t>(i)];
    }
    EXPECT_EQ(lines[3], std::string("core mapped=") + (c.mapped ? "1" : "0")) << c.label;
  }
}

// The program does its own checking in a folder without a core module; its exit status is the
// verdict and its output is shown on failure.
TEST(ModuleLoad, WithoutACoreModuleOnlyOwnClassesAreFoundByClassName) {
  CopyFolder folder("");
  RunResult run = RunProgram(folder.Dir(), folder.Dir() / "frame_nomgr_test", "");
  EXPECT_EQ(run.status, 0) << run.output;
}

// The recording core module writes a line per registration, so exactly one record among three
// lines shows a single call. In it, count=0 means that no class object had been added yet, and
// entry=0 that the module entry had not yet written its trace. The name is still empty and the
// value still -1, unlike the QXLIB and 100 that the "answers" run reports.
TEST(ModuleLoad, RegistersTheLibraryOnceBeforeAnyClassAndThenRunsTheEntry) {
  CopyFolder folder("testcore_record.so");
  RunResult run = RunProgram(folder.Dir(), folder.Dir() / "load_probe", "startup");
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 3u) << run.output;
  EXPECT_EQ(lines[0], "count=0 name= value=-1 version=1.0 entry=0");
  EXPECT_EQ(lines[1], "entry traces=1");
  EXPECT_EQ(lines[2], "core mapped=1");
}

// Two folders separate the program's place from the current directory: the first has no core
// module, the second has one and is where the program is started. Loading by current directory
// would turn the expected mapped=0 into 1.
TEST(ModuleLoad, ACoreModuleInTheCurrentDirectoryIsNeverLoaded) {
  CopyFolder program("");
  CopyFolder planted("testcore_record.so");
  RunResult run = RunProgram(planted.Dir(), program.Dir() / "load_probe", "answers");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("core mapped=0"), std::string::npos) << run.output;
}

TEST(ModuleLoad, AFailedModuleEntryMakesDVRGetLIBAnswerNull) {
  CopyFolder folder("CORVANE.CORE");
  RunResult run = RunProgram(folder.Dir(), folder.Dir() / "load_probe", "entry-fail");
  ASSERT_EQ(run.status, 0) << run.output;
  // The whole output is compared, so an additional line of any kind fails the test.
  EXPECT_EQ(run.output, "entry exported=1\nentry result=0\nlib after=null\n");
}

// Each registered class is a row of the full table, in its order, and under every interface name
// the last registered row wins.
TEST(ModuleLoad, RegisteredClassesFollowTheRegistrationTable) {
  CopyFolder folder("CORVANE.CORE");
  RunResult run = RunProgram(folder.Dir(), folder.Dir() / "load_probe", "classes");
  ASSERT_EQ(run.status, 0) << run.output;

  std::map<std::string, std::string> interfaceOf, winnerOf;
  int count = -1;
  for (const std::string& line : Lines(run.output)) {
    std::istringstream in(line);
    // Fields missing from a line leave their strings empty, so a "count" line needs just one
    // value, and lines with another first word are passed over.
    std::string kind, a, b;
    in >> kind >> a >> b;
    if (kind == "class") interfaceOf[a] = b;
    if (kind == "winner") winnerOf[a] = b;
    if (kind == "count") count = std::stoi(a);
  }
  // A class name reported twice takes one map entry, so the reported count would then exceed the
  // map's size.
  EXPECT_EQ(count, static_cast<int>(interfaceOf.size()));

  std::map<std::string, std::string> expectedWinner;
  size_t present = 0;
  for (const ClassTableRow& row : FullClassTable()) {
    auto it = interfaceOf.find(row.className);
    // A table row whose class was not registered is allowed and skipped; the opposite case is
    // caught by comparing present with the map's size.
    if (it == interfaceOf.end()) continue;
    ++present;
    EXPECT_EQ(it->second, row.interfaceName) << row.className;
    // Assignment overwrites, so the last registered row stays: rows A and then B under one
    // interface name leave B as the expected winner.
    expectedWinner[row.interfaceName] = row.className;
  }
  EXPECT_EQ(present, interfaceOf.size()) << "a registered class is not in the table";
  EXPECT_EQ(winnerOf, expectedWinner);
}

}  // namespace
