#include "platform/shareddata/FSystemApi.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/shareddata/TestHooks.h"
#include "platform/shareddata/detail/Text.h"

namespace {

// A host that runs for days traces without end; the capture keeps the newest lines only.
constexpr size_t kMaxCapturedLines = 65536;

struct TraceCapture {
  // Guards calls: any thread may trace.
  std::mutex lock;
  std::deque<std::string> calls;
};

TraceCapture& Capture() {
  // Never destroyed: tracing stays usable from other libraries' exit handlers.
  static TraceCapture* capture = new TraceCapture;
  return *capture;
}

}  // namespace

void CFSystemApi::Trace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  TraceV(format, args);
  va_end(args);
}

void CFSystemApi::TraceV(const char* format, va_list args) {
  if (!format) return;
  std::string line;
  try {
    va_list measure;
    va_copy(measure, args);
    const int n = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n < 0) return;
    line.resize(static_cast<size_t>(n) + 1);
    vsnprintf(line.data(), line.size(), format, args);
    line.resize(static_cast<size_t>(n));
    TraceCapture& c = Capture();
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.calls.size() >= kMaxCapturedLines) c.calls.pop_front();
    c.calls.push_back(line);
  } catch (...) {
    return;  // out of memory: the line is lost, the caller is not
  }
  if (getenv("NUV_TRACE")) {
    fputs(line.c_str(), stderr);
    fflush(stderr);
  }
}

int CFSystemApi::FindFile(const char* path) {
  const std::string native = nuvdata::detail::NativePath(path);
  if (native.empty()) return 0;
  struct stat st;
  return (stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ? 1 : 0;
}

namespace nuvdata::test {

std::string TraceOutput() {
  TraceCapture& c = Capture();
  std::lock_guard<std::mutex> guard(c.lock);
  std::string all;
  for (const std::string& s : c.calls) all += s;
  return all;
}

std::vector<std::string> TraceCalls() {
  TraceCapture& c = Capture();
  std::lock_guard<std::mutex> guard(c.lock);
  return std::vector<std::string>(c.calls.begin(), c.calls.end());
}

void ClearTrace() {
  TraceCapture& c = Capture();
  std::lock_guard<std::mutex> guard(c.lock);
  c.calls.clear();
}

}  // namespace nuvdata::test
