// The demo host's theme scenario in a process of its own: it renders a resource file, prints
// every error its loads recorded, and says by its exit status whether the file built as written.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/HostRun.h"

namespace fs = std::filesystem;

namespace {

using e2e::BinDir;

// Unlike the raw status of pclose, the result here is the decoded exit code, with -1 for a process
// that did not exit normally, such as one ended by a signal. If popen fails, exitCode is left
// untouched, so the caller sets it to -1 beforehand.
std::string RunCommand(const std::string& command, int* exitCode) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, n);
  int status = pclose(pipe);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

TEST(ThemeScenarioEndToEnd, EveryLoadErrorIsPrintedAndMakesTheExitStatusOne) {
  std::string pattern = (fs::temp_directory_path() / "nuv-theme-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path dir = pattern;
  // The Ping style sets Style to itself, an error in Theme.xaml that is expected when Content.xaml
  // uses the style. Clean.xaml lies in the same folder and must still print no error, so the
  // faulty theme entry may not be reported for a file that does not use it.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"Theme.xaml",
       "<Resources>\n"
       "  <Style x:Key=\"Ping\"><Setter Property=\"Style\" Value=\"{StaticResource Ping}\"/>"
       "</Style>\n"
       "</Resources>"},
      {"Clean.xaml", "<Border Background=\"Red\" Width=\"100\" Height=\"50\"/>"},
      {"Content.xaml",
       "<StackPanel>\n"
       "  <NoSuchClass/>\n"
       "  <UserControl ConfigSource=\"../Outside.xaml\"/>\n"
       "  <Border Style=\"{StaticResource Ping}\"/>\n"
       "</StackPanel>"},
      {"Window.xaml", "<Window Width=\"100\" Height=\"80\">\n  <NoSuchWindowPart/>\n</Window>"},
      {"Broken.xaml", "<StackPanel>\n<Border>\n</StackPanel>"},
  };
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the host reads it.
  for (const auto& file : files) std::ofstream(dir / file.first) << file.second;
  const struct {
    const char* file;
    int exitCode;
    std::vector<std::string> lines;  // each printed
    bool saved;
  } cases[] = {
      {"Clean.xaml", 0, {}, true},
      {"Content.xaml",
       1,
       {"vvhost: Content.xaml:2: unknown class NoSuchClass",
        "vvhost: ../Outside.xaml:0: not a name inside the resources folder",
        "vvhost: Theme.xaml:2: a style cannot set Style; the setter is skipped"},
       true},
      {"Window.xaml", 1, {"vvhost: Window.xaml:2: unknown class NoSuchWindowPart"}, true},
      {"Broken.xaml", 1, {"vvhost: Broken.xaml:3: "}, false},
  };
  for (const auto& c : cases) {
    // An output name per case, such as "Clean.xaml.png", keeps a picture saved by an earlier case
    // from satisfying the exists check of a later one.
    fs::path out = dir / (std::string(c.file) + ".png");
    int exitCode = -1;
    std::string output = RunCommand("'" + (BinDir() / "vvhost").string() + "' theme '" +
                                        (dir / c.file).string() + "' '" + out.string() + "'",
                                    &exitCode);
    EXPECT_EQ(exitCode, c.exitCode) << c.file << ":\n" << output;
    for (const std::string& line : c.lines)
      EXPECT_NE(output.find(line), std::string::npos) << c.file << ": " << line << "\n" << output;
    // Without expected errors, the prefix that error lines start with must be absent altogether.
    if (c.lines.empty()) {
      EXPECT_EQ(output.find("vvhost: "), std::string::npos) << output;
    }
    // Unknown classes still leave a picture, as in Content.xaml and Window.xaml; the malformed
    // Broken.xaml leaves none.
    EXPECT_EQ(fs::exists(out), c.saved) << c.file;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
