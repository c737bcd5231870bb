// The camera patrol runner of the real module, in a host process of its own: the demo host makes
// it by class name and runs a tour of two buses' channels through four windows for a minute.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string RunCommand(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, n);
  *status = pclose(pipe);
  return output;
}

// The report's lines of sink calls: those that start with a clock time.
std::vector<std::string> CallLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = output.substr(start, end - start);
    if (line.find(" s  ") == 5) lines.push_back(line);
  }
  return lines;
}

TEST(PatrolEndToEnd, TurnsEveryTenSecondsFromTheFirstTickClosingBeforeOpening) {
  int status = -1;
  std::string output = RunCommand("'" + (BinDir() / "vvhost").string() + "' patrol", &status);
  EXPECT_EQ(status, 0) << output;
  std::vector<std::string> expected;
  for (int turn = 0; turn < 6; ++turn) {
    char time[16];
    snprintf(time, sizeof time, "%5.1f s  ", turn * 10 + 0.2);
    const char* bus = turn % 2 == 0 ? "Bus 7" : "Bus 9";
    for (int w = 0; w < 4; ++w)
      expected.push_back(time + ("close window " + std::to_string(w)) + " -> CloseVideo(" +
                         std::to_string(w) + ")");
    for (int w = 0; w < 4; ++w)
      expected.push_back(time + std::string("open ") + bus + " channel " + std::to_string(w) +
                         " in window " + std::to_string(w) + " -> OpenVideo(" +
                         std::to_string(w) + ", " + bus + " CH" + std::to_string(w + 1) + ")");
  }
  EXPECT_EQ(CallLines(output), expected) << output;
}

}  // namespace
