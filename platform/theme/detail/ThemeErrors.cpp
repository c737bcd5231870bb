#include "platform/theme/detail/ThemeErrors.h"

#include <climits>
#include <vector>

#include "platform/win/Kernel.h"

namespace theme_detail {

namespace {

struct ErrorLog {
  std::vector<std::string> kept;
  std::string last;
  int count = 0;
};

ErrorLog& Log() {
  thread_local ErrorLog log;
  return log;
}

}  // namespace

void RecordLoadError(const std::string& text) noexcept {
  ErrorLog& log = Log();
  if (log.count < INT_MAX) ++log.count;
  try {
    log.last = text;
    if (log.count > kMaxKeptLoadErrors) return;
    log.kept.push_back(text);
    OutputDebugStringA(("\nLumora: " + text).c_str());
    if (log.count == kMaxKeptLoadErrors)
      OutputDebugStringA("\nLumora: further load errors are counted, not kept");
  } catch (...) {
  }
}

std::string LastLoadError() { return Log().last; }

int LoadErrorCount() { return Log().count; }

std::string LoadErrorAt(int index) {
  const ErrorLog& log = Log();
  if (index < 0 || static_cast<size_t>(index) >= log.kept.size()) return std::string();
  return log.kept[static_cast<size_t>(index)];
}

void ClearLoadError() {
  ErrorLog& log = Log();
  log.kept.clear();
  log.kept.shrink_to_fit();
  log.last.clear();
  log.count = 0;
}

}  // namespace theme_detail
