/*
 * Converts attribute text to integers, flags, numbers, rectangles, enumeration values and colours,
 * and tells resource references from plain text. The converters work on a local value and write
 * the result only once the whole text is accepted, so a caller's default survives a refusal.
 * ParseInt32 also serves rectangles and numeric enumeration values, while names are matched
 * against the constant tables. No state is kept between calls, and a view handed back by
 * ParseMarkup lives only as long as the text given to it.
 */
#include "platform/theme/detail/ThemeTextConvert.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/theme/ThemeTypes.h"

namespace theme_detail {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Folds only A to Z, so matching does not depend on the process locale as tolower would.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// from_chars takes a leading '-' but no '+'; a '+' must be followed by the number itself.
bool SkipPlus(std::string_view* text) {
  if (text->empty() || (*text)[0] != '+') return true;
  text->remove_prefix(1);
  // Refuses a lone "+" and doubled signs. Without the test for '-', "+-5" would pass, since
  // from_chars accepts the "-5" that is left.
  return !text->empty() && (*text)[0] != '-' && (*text)[0] != '+';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

struct EnumNames {
  int code;
  const char* const* names;  // index = value
  int count;
};

// Order matters in these tables: the position is the value handed out, so "Collapsed" converts to
// 2.
constexpr const char* kVisibility[] = {"Visible", "Hidden", "Collapsed"};
constexpr const char* kHorizontal[] = {"Left", "Center", "Right", "Stretch"};
constexpr const char* kVertical[] = {"Top", "Center", "Bottom", "Stretch"};
constexpr const char* kWindowState[] = {"Normal", "Minimized", "Maximized"};
constexpr const char* kWindowStyle[] = {"None", "SingleBorderWindow", "ThreeDBorderWindow",
                                        "ToolWindow"};
constexpr const char* kResizeMode[] = {"NoResize", "CanMinimize", "CanResize", "CanResizeWithGrip"};
constexpr const char* kStartup[] = {"Manual", "CenterScreen", "CenterOwner"};

// Taking the array by reference lets the compiler deduce its length, so the count follows the
// table when names are added.
template <size_t N>
constexpr EnumNames Names(int code, const char* const (&names)[N]) {
  return EnumNames{code, names, static_cast<int>(N)};
}

constexpr EnumNames kEnums[] = {
    Names(ThemeAttri_WindowState, kWindowState),
    Names(ThemeAttri_WindowStyle, kWindowStyle),
    Names(ThemeAttri_ResizeMode, kResizeMode),
    Names(ThemeAttri_WindowStartupLocation, kStartup),
    Names(ThemeAttri_HorizontalAlignment, kHorizontal),
    Names(ThemeAttri_VerticalAlignment, kVertical),
    Names(ThemeAttri_Visibility, kVisibility),
};

// Ties each table's length to the enumerator named here, so a name added to or dropped from the
// table alone stops the build. The order of the names is not checked.
static_assert(sizeof(kVisibility) / sizeof(kVisibility[0]) == Visibility_Collapsed + 1);
static_assert(sizeof(kHorizontal) / sizeof(kHorizontal[0]) == HorizontalAlignment_Stretch + 1);
static_assert(sizeof(kVertical) / sizeof(kVertical[0]) == VerticalAlignment_Stretch + 1);
static_assert(sizeof(kWindowState) / sizeof(kWindowState[0]) == WindowState_Maximized + 1);
static_assert(sizeof(kWindowStyle) / sizeof(kWindowStyle[0]) == WindowStyle_ToolWindow + 1);
static_assert(sizeof(kResizeMode) / sizeof(kResizeMode[0]) == ResizeMode_CanResizeWithGrip + 1);
static_assert(sizeof(kStartup) / sizeof(kStartup[0]) == WindowStartupLocation_CenterOwner + 1);

struct NamedColor {
  const char* name;
  uint32_t argb;
};

// The usual names of the resource-file format, with their usual values.
constexpr NamedColor kColors[] = {
    {"Black", 0xFF000000},   {"White", 0xFFFFFFFF},       {"Red", 0xFFFF0000},
    {"Green", 0xFF008000},   {"Blue", 0xFF0000FF},        {"Yellow", 0xFFFFFF00},
    {"Gray", 0xFF808080},    {"LightGray", 0xFFD3D3D3},   {"DarkGray", 0xFFA9A9A9},
    {"DimGray", 0xFF696969}, {"Silver", 0xFFC0C0C0},      {"WhiteSmoke", 0xFFF5F5F5},
    {"Orange", 0xFFFFA500},  {"Transparent", 0x00FFFFFF}, {"Lime", 0xFF00FF00},
    {"Cyan", 0xFF00FFFF},    {"Aqua", 0xFF00FFFF},        {"Magenta", 0xFFFF00FF},
    {"Fuchsia", 0xFFFF00FF}, {"Maroon", 0xFF800000},      {"Navy", 0xFF000080},
    {"Olive", 0xFF808000},   {"Purple", 0xFF800080},      {"Teal", 0xFF008080},
    {"Brown", 0xFFA52A2A},   {"Pink", 0xFFFFC0CB},        {"Gold", 0xFFFFD700},
};

// Takes the digits after the '#'. More than eight digits push the first ones out of value, but the
// switch on the length then refuses the text.
bool ParseHexColor(std::string_view digits, uint32_t* argb) {
  uint32_t value = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    if (d < 0) return false;
    value = (value << 4) | static_cast<uint32_t>(d);
  }
  switch (digits.size()) {
    case 3: {  // #RGB: each digit doubled
      // A digit d becomes d * 16 + d, which is d * 0x11, so "F80" gives 0xFFFF8800.
      uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
      *argb = 0xFF000000u | (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
      return true;
    }
    case 6:
      *argb = 0xFF000000u | value;
      return true;
    case 8:
      *argb = value;
      return true;
    default:
      return false;
  }
}

constexpr std::string_view kStaticResource = "StaticResource";
constexpr std::string_view kDynamicResource = "DynamicResource";
constexpr std::string_view kResourceKeyPrefix = "ResourceKey=";

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool ParseInt32(std::string_view text, int32_t* out) {
  text = TrimSpaces(text);
  if (!SkipPlus(&text) || text.empty()) return false;
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  // Overflow shows in ec. Comparing ptr with end refuses trailing text: for "3.5" the conversion
  // succeeds but stops at the '.'.
  if (ec != std::errc() || ptr != end) return false;
  *out = value;
  return true;
}

bool ParseBool(std::string_view text, bool* out) {
  text = TrimSpaces(text);
  if (text == "1" || EqualsNoCase(text, "true")) {
    *out = true;
    return true;
  }
  if (text == "0" || EqualsNoCase(text, "false")) {
    *out = false;
    return true;
  }
  return false;
}

bool ParseDouble(std::string_view text, double* out) {
  text = TrimSpaces(text);
  if (!SkipPlus(&text) || text.empty()) return false;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // from_chars reads "inf" and "nan" successfully, so they need the separate test for a finite
  // value; a number out of range already shows in ec.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

bool ParseRect(std::string_view text, CRect* out) {
  int32_t v[4] = {0, 0, 0, 0};
  int count = 0;
  size_t i = 0;
  const size_t n = text.size();
  auto skipSpaces = [&] {
    while (i < n && IsSpace(text[i])) ++i;
  };
  skipSpaces();
  if (i == n) return false;
  // Each round takes one number and then a separator: spaces, one comma, or a comma with spaces
  // around it. "4 5 , 6 7" ends with a count of 4. A fifth number is refused by the count test,
  // which comes first so that nothing is written past the end of v.
  for (;;) {
    size_t start = i;
    while (i < n && !IsSpace(text[i]) && text[i] != ',') ++i;
    // An empty number (two commas, a leading comma) fails here too.
    if (count == 4 || !ParseInt32(text.substr(start, i - start), &v[count])) return false;
    ++count;
    skipSpaces();
    if (i == n) break;
    if (text[i] == ',') {
      ++i;
      skipSpaces();
      // A comma promises another number, so "1,2," is refused.
      if (i == n) return false;
    }
  }
  // "3,5" becomes CRect(3, 5, 3, 5). Three numbers have no meaning here and fall to the default.
  switch (count) {
    case 1:
      *out = CRect(v[0], v[0], v[0], v[0]);
      return true;
    case 2:
      *out = CRect(v[0], v[1], v[0], v[1]);
      return true;
    case 4:
      *out = CRect(v[0], v[1], v[2], v[3]);
      return true;
    default:
      return false;
  }
}

bool ParseEnum(int typeCode, std::string_view text, int32_t* out) {
  const EnumNames* names = nullptr;
  for (const EnumNames& e : kEnums)
    if (e.code == typeCode) names = &e;
  if (!names) return false;
  text = TrimSpaces(text);
  // Names are tried before numbers. For Visibility both "hidden" and "1" give 1, while "3" matches
  // no name and is out of range as a number.
  for (int value = 0; value < names->count; ++value) {
    if (EqualsNoCase(text, names->names[value])) {
      *out = value;
      return true;
    }
  }
  int32_t number = 0;
  if (!ParseInt32(text, &number) || number < 0 || number >= names->count) return false;
  *out = number;
  return true;
}

bool ParseColor(std::string_view text, uint32_t* argb) {
  text = TrimSpaces(text);
  // A leading '#' settles the form: bad digits or a wrong length are refused without a look at the
  // names.
  if (!text.empty() && text[0] == '#') return ParseHexColor(text.substr(1), argb);
  for (const NamedColor& c : kColors) {
    if (EqualsNoCase(text, c.name)) {
      *argb = c.argb;
      return true;
    }
  }
  return false;
}

MarkupKind ParseMarkup(std::string_view text, std::string_view* value) {
  // The trimmed view serves to recognise markup. Plain text is handed back with its own spaces,
  // except that spaces before a "{}" go away with it.
  std::string_view t = TrimSpaces(text);
  // "{}" in front makes the rest plain text, so a text may itself begin with a brace.
  if (t.substr(0, 2) == "{}") {
    *value = text.substr(static_cast<size_t>(t.data() - text.data()) + 2);
    return MarkupKind::Text;
  }
  std::string_view keyword;
  if (t.substr(0, 1) == "{") {
    std::string_view rest = t.substr(1);
    // The keyword must be followed by a space, a '}' or the end of the text, so "{StaticResourceX
    // a}" stays plain text, as does a brace followed by some other word.
    for (std::string_view k : {kStaticResource, kDynamicResource}) {
      if (rest.substr(0, k.size()) == k &&
          (rest.size() == k.size() || IsSpace(rest[k.size()]) || rest[k.size()] == '}'))
        keyword = k;
    }
  }
  if (keyword.empty()) {
    *value = text;
    return MarkupKind::Text;
  }
  // From here the text has begun as a reference, so a flaw makes it Invalid and it is no longer
  // taken as plain text.
  if (t.back() != '}') return MarkupKind::Invalid;
  // Cuts off the '{', the keyword and the '}'. "{StaticResource Accent}" has 23 characters, so
  // this takes 23 - 2 - 14 = 7 from offset 15, " Accent", and trims it. The length cannot wrap
  // below zero, because the closing brace was checked above.
  std::string_view key = TrimSpaces(t.substr(1 + keyword.size(), t.size() - 2 - keyword.size()));
  if (key.substr(0, kResourceKeyPrefix.size()) == kResourceKeyPrefix)
    key = TrimSpaces(key.substr(kResourceKeyPrefix.size()));
  if (key.empty()) return MarkupKind::Invalid;
  // Only a single bare key is accepted; further arguments, as in "{StaticResource A, B=1}", or
  // nested braces make the reference Invalid.
  for (char c : key)
    if (IsSpace(c) || c == '{' || c == '}' || c == ',' || c == '=') return MarkupKind::Invalid;
  *value = key;
  return MarkupKind::ResourceKey;
}

}  // namespace theme_detail
