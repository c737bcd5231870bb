// What the end-to-end tests share to run the demo host in a process of its own and read what it
// printed and saved.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// The folder of the test program, where the build puts vvhost and the module.
inline fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A new folder of its own below the temporary folder; empty when none could be made.
inline fs::path TempDir(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

// Runs `command` in `cwd` and answers what it printed, standard error included; `status` is
// pclose's.
inline std::string RunCommand(const fs::path& cwd, const std::string& command, int* status) {
  std::string line = "cd '" + cwd.string() + "' && " + command + " 2>&1";
  std::string output;
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, n);
  *status = pclose(pipe);
  return output;
}

inline std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline bool HasLine(const std::string& output, const std::string& line) {
  return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

// The first whole line that begins with `start`; empty when none does.
inline std::string LineStarting(const std::string& output, const std::string& start) {
  std::string text = "\n" + output;
  size_t at = text.find("\n" + start);
  if (at == std::string::npos) return "";
  ++at;
  return text.substr(at, text.find('\n', at) - at);
}

inline std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace e2e
