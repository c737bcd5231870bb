// The last load error of the calling thread, kept for CThemeManager::GetLastErrorText and written
// to the debug output. Private to the theme library.
//
//   theme_detail::RecordLoadError(theme_detail::NodeError(node, "unknown class Foo"));
#pragma once

#include <string>

namespace theme_detail {

void RecordLoadError(const std::string& text);
std::string LastLoadError();
void ClearLoadError();

}  // namespace theme_detail
