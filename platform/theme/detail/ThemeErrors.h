// The load errors of the calling thread since the last clear, kept for CThemeManager's error
// operations and written to the debug output. Private to the theme library.
//
//   theme_detail::RecordLoadError(theme_detail::NodeError(node, "unknown class Foo"));
//   for (int i = 0; i < theme_detail::LoadErrorCount(); ++i) Show(theme_detail::LoadErrorAt(i));
#pragma once

#include <string>

namespace theme_detail {

// The first this many errors since a clear are kept; later ones are counted (and the last one is
// remembered), so a file full of faults cannot fill the memory with their texts.
constexpr int kMaxKeptLoadErrors = 100;

// Never throws: a text that cannot be kept for want of memory is only counted.
void RecordLoadError(const std::string& text) noexcept;
std::string LastLoadError();
// Every error since the clear, kept or not.
int LoadErrorCount();
// A kept error, oldest first; "" for an index out of range.
std::string LoadErrorAt(int index);
void ClearLoadError();

}  // namespace theme_detail
