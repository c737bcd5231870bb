#include "platform/theme/detail/ThemeErrors.h"

#include "platform/win/Kernel.h"

namespace theme_detail {

namespace {
thread_local std::string t_LastError;
}  // namespace

void RecordLoadError(const std::string& text) {
  t_LastError = text;
  OutputDebugStringA(("\nLumora: " + text).c_str());
}

std::string LastLoadError() { return t_LastError; }

void ClearLoadError() { t_LastError.clear(); }

}  // namespace theme_detail
