// The attribute text conversions behind ThemeReadAttri. Each takes the whole text and either
// converts all of it or refuses, leaving *out untouched. Private to the theme library.
//
//   int32_t v;
//   theme_detail::ParseInt32(" -12 ", &v);          // true, -12
//   theme_detail::ParseInt32("12px", &v);           // false, v unchanged
//   uint32_t argb;
//   theme_detail::ParseColor("#80FF0000", &argb);   // true, 0x80FF0000
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win/Geometry.h"

namespace theme_detail {

// Space, tab, CR and LF (what an XML attribute may carry around a value).
std::string_view TrimSpaces(std::string_view text);

// An optional sign and decimal digits within int32 range, spaces around allowed.
bool ParseInt32(std::string_view text, int32_t* out);
// "true" / "false" in any letter case, or "1" / "0".
bool ParseBool(std::string_view text, bool* out);
// A finite decimal number (an exponent is allowed); "nan", "inf" and overflow are refused.
bool ParseDouble(std::string_view text, double* out);
// "a" (all four), "a,b" (left and right a, top and bottom b) or "a,b,c,d"; numbers are separated
// by a comma, spaces, or both.
bool ParseRect(std::string_view text, CRect* out);
// A value name of the enumeration that `typeCode` names, in any letter case, or one of its values
// as a decimal number. False, too, for a code that names no enumeration.
bool ParseEnum(int typeCode, std::string_view text, int32_t* out);
// "#RGB", "#RRGGBB", "#AARRGGBB" or a colour name, in any letter case; the result is 0xAARRGGBB
// (opaque when the text has no alpha).
bool ParseColor(std::string_view text, uint32_t* argb);

enum class MarkupKind {
  Text,         // plain text; `value` is the text ("{}" escape removed)
  ResourceKey,  // "{StaticResource Key}" or "{DynamicResource Key}"; `value` is the key
  Invalid,      // a resource reference that is not well formed
};
// Tells a resource reference from plain text. `value` points into `text`.
MarkupKind ParseMarkup(std::string_view text, std::string_view* value);

}  // namespace theme_detail
