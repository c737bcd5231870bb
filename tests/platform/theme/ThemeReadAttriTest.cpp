// Attribute texts converted to plain values: what converts, what is refused, and that a refusal
// leaves the output alone.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "platform/theme/IThemeBrush.h"
#include "platform/theme/IThemeString.h"
#include "platform/theme/ThemeReadAttri.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/ThemeTypes.h"
#include "platform/win/Geometry.h"

namespace {

// The fixture keeps no state, so each test depends only on the texts in its own table. Tests of
// absent attributes or null arguments build their node themselves, since Read supplies "A" every
// time.
class ThemeReadAttriTest : public ::testing::Test {
 protected:
  // Reads `text` as attribute "A" of a fresh node.
  template <class T>
  int Read(const char* text, T* out, int code) {
    // The node is gone once Read returns, so callers may look only at the result and at out. What
    // the string test finds in its CString must therefore have outlived the node it was read from.
    CThemeStreamNode node("Element", {{"A", text}});
    return ThemeReadAttri(&node, "A", out, code);
  }
};

// One output of every type, each holding a known value, to see that a refused read leaves it.
struct Outputs {
  int32_t i = 12345;
  bool b = true;
  double d = 42.5;
  CString s = "untouched";
  CRect r = CRect(7, 8, 9, 10);
  // The three pointers are made-up, distinct, non-null addresses that are only compared, never
  // dereferenced. A refused read that cleared its output to null would show as a changed address.
  IDVRObject* o = reinterpret_cast<IDVRObject*>(0x10);
  IThemeString* ts = reinterpret_cast<IThemeString*>(0x20);
  IThemeBrush* br = reinterpret_cast<IThemeBrush*>(0x30);

  // The reader takes an untyped pointer, so the field must match what the code writes. Object and
  // Style share o, while Int and the enumeration codes all end up at i.
  void* For(int code) {
    switch (code) {
      case ThemeAttri_Bool:
        return &b;
      case ThemeAttri_Double:
        return &d;
      case ThemeAttri_String:
        return &s;
      case ThemeAttri_Rect:
        return &r;
      case ThemeAttri_Object:
      case ThemeAttri_Style:
        return &o;
      case ThemeAttri_ThemeString:
        return &ts;
      case ThemeAttri_Brush:
        return &br;
      // A new code whose output is not an int32_t needs its own case above, or the reader would
      // write another type into i.
      default:
        return &i;
    }
  }

  // Every field is compared, not just the one handed out by For, so a write that strays into a
  // neighbour is noticed too. The exact comparison of d is sound because 42.5 has an exact binary
  // form.
  bool Untouched() const {
    Outputs fresh;
    return i == fresh.i && b == fresh.b && d == fresh.d && s == fresh.s && r.EqualRect(&fresh.r) &&
           o == fresh.o && ts == fresh.ts && br == fresh.br;
  }
};

// Nothing ties this list to the enumeration, so a new code has to be added here by hand to be
// covered by the absent-attribute test.
constexpr int kAllCodes[] = {ThemeAttri_Int,
                             ThemeAttri_Bool,
                             ThemeAttri_Double,
                             ThemeAttri_String,
                             ThemeAttri_Rect,
                             ThemeAttri_WindowState,
                             ThemeAttri_WindowStyle,
                             ThemeAttri_ResizeMode,
                             ThemeAttri_WindowStartupLocation,
                             ThemeAttri_HorizontalAlignment,
                             ThemeAttri_VerticalAlignment,
                             ThemeAttri_Visibility,
                             ThemeAttri_Object,
                             ThemeAttri_ThemeString,
                             ThemeAttri_Brush,
                             ThemeAttri_Style};

TEST_F(ThemeReadAttriTest, AnAbsentAttributeIsRefusedForEveryCode) {
  // The node does hold an attribute, and its text "1" would convert for several codes, so a zero
  // result shows that the lookup goes by name.
  CThemeStreamNode node("Element", {{"Other", "1"}});
  for (int code : kAllCodes) {
    // A new set for each code keeps a stray write under one code from being blamed on the next.
    Outputs out;
    EXPECT_EQ(ThemeReadAttri(&node, "A", out.For(code), code), 0) << "code " << code;
    EXPECT_TRUE(out.Untouched()) << "code " << code;
  }
}

TEST_F(ThemeReadAttriTest, NullArgumentsAndUnknownCodesAreRefused) {
  CThemeStreamNode node("Element", {{"A", "1"}});
  Outputs out;
  // Each of these calls has exactly one null argument and is otherwise convertible, so the refusal
  // can only come from that argument.
  EXPECT_EQ(ThemeReadAttri(nullptr, "A", &out.i, ThemeAttri_Int), 0);
  EXPECT_EQ(ThemeReadAttri(&node, nullptr, &out.i, ThemeAttri_Int), 0);
  EXPECT_EQ(ThemeReadAttri(&node, "A", nullptr, ThemeAttri_Int), 0);
  // The text "1" is a good integer, so the refusal has to come from the code. These numbers must
  // stay outside kAllCodes: a code later given one of them may start to succeed and fail this
  // loop.
  for (int code : {-2, 5, 8, 15, 17, 19, 99, 101, 104})
    EXPECT_EQ(ThemeReadAttri(&node, "A", &out.i, code), 0) << "code " << code;
  EXPECT_TRUE(out.Untouched());
}

TEST_F(ThemeReadAttriTest, UnconvertibleTextsAreRefusedForEveryCode) {
  const struct {
    // ThemeAttri_String has no row because a text that is present, even an empty one, is accepted
    // for it. "Top" and "Left" are names of the other alignment, which shows that the two sets of
    // names are kept apart.
    int code;
    const char* text;
  } cases[] = {
      {ThemeAttri_Int, "12px"},
      {ThemeAttri_Bool, "yes"},
      {ThemeAttri_Double, "half"},
      {ThemeAttri_Rect, "1,2,3"},
      {ThemeAttri_WindowState, "Huge"},
      {ThemeAttri_WindowStyle, "Fancy"},
      {ThemeAttri_ResizeMode, "Sometimes"},
      {ThemeAttri_WindowStartupLocation, "Moon"},
      {ThemeAttri_HorizontalAlignment, "Top"},
      {ThemeAttri_VerticalAlignment, "Left"},
      {ThemeAttri_Visibility, "Invisible"},
      {ThemeAttri_Object, "{StaticResource Missing}"},
      {ThemeAttri_ThemeString, "{StaticResource}"},
      {ThemeAttri_Brush, "Reddish"},
      {ThemeAttri_Style, "PlainText"},
  };
  for (const auto& c : cases) {
    Outputs out;
    // For returns void*, so Read is instantiated with T as void and the compiler cannot check the
    // output type; the pairing rests on For alone.
    EXPECT_EQ(Read(c.text, out.For(c.code), c.code), 0) << c.code << " " << c.text;
    EXPECT_TRUE(out.Untouched()) << c.code << " " << c.text;
  }
}

// Blanks are allowed around the number but not inside it, and at most one sign may precede the
// digits. Both ends of the range are tried from each side: 2147483647 is taken, while 2147483648
// is refused, neither wrapped nor clamped.
TEST_F(ThemeReadAttriTest, IntegersAreWholeDecimalTextsWithinInt32) {
  const struct {
    const char* text;
    bool ok;
    // Meaningful only where ok is true; the zeros in the refused rows are fillers that the loop
    // never compares.
    int32_t value;
  } cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {"-17", true, -17},
      {"+8", true, 8},
      {"  25 ", true, 25},
      {"007", true, 7},
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999", false, 0},
      {"12px", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"1e3", false, 0},
      {"0x10", false, 0},
      {"1.5", false, 0},
      {"1 2", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"+-5", false, 0},
      {"--5", false, 0},
  };
  for (const auto& c : cases) {
    // 12345 is not a value of any row, so finding it afterwards means that nothing was written.
    int32_t out = 12345;
    EXPECT_EQ(Read(c.text, &out, ThemeAttri_Int) != 0, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : 12345) << '"' << c.text << '"';
  }
}

// The whole word has to match, so "t" and "truex" are refused. Among numbers only 1 and 0 count:
// "2" is not taken as true.
TEST_F(ThemeReadAttriTest, BoolsAreTrueFalseInAnyCaseOrOneZero) {
  const struct {
    const char* text;
    bool ok;
    bool value;
  } cases[] = {
      {"true", true, true}, {"False", true, false}, {"TRUE", true, true},    {"fAlSe", true, false},
      {"1", true, true},    {"0", true, false},     {" true ", true, true},  {"yes", false, false},
      {"2", false, false},  {"", false, false},     {"truex", false, false}, {"t", false, false},
  };
  for (const auto& c : cases) {
    // A byte pattern no bool store leaves behind, so exactly what is written is seen.
    struct {
      bool value;
      // Lies right behind a one-byte bool, so a write as wide as the int32_t used by other codes
      // would spill into it.
      unsigned char after;
    } slot;
    std::memset(&slot, 0x5A, sizeof slot);
    EXPECT_EQ(Read(c.text, &slot.value, ThemeAttri_Bool) != 0, c.ok) << '"' << c.text << '"';
    // After a refusal the bool still holds 0x5A, which is no valid bool value and must not be read
    // as one. Copying the raw bytes out avoids that.
    unsigned char bytes[2];
    std::memcpy(bytes, &slot, 2);
    // Three outcomes are told apart: "TRUE" leaves 1, "False" leaves 0 and "yes" leaves 0x5A.
    EXPECT_EQ(bytes[0], c.ok ? (c.value ? 1 : 0) : 0x5A) << '"' << c.text << '"';
    EXPECT_EQ(bytes[1], 0x5A) << "one byte is written";
  }
}

// Several refused texts are ones that strtod would accept: "nan", "inf" and the hexadecimal
// "0x1p3". "1e999" exceeds the range of a double and is refused instead of becoming infinity, and
// a comma is no decimal point.
TEST_F(ThemeReadAttriTest, DoublesAreFiniteDecimalNumbers) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"0.5", true, 0.5},   {"-0.0", true, -0.0},  {"3", true, 3.0},        {"+2.25", true, 2.25},
      {" 1.5 ", true, 1.5}, {"1e3", true, 1000.0}, {".25", true, 0.25},     {"nan", false, 0},
      {"NaN", false, 0},    {"inf", false, 0},     {"-infinity", false, 0}, {"1e999", false, 0},
      {"", false, 0},       {"0.5px", false, 0},   {"0x1p3", false, 0},     {"1,5", false, 0},
      {"+-1", false, 0},
  };
  for (const auto& c : cases) {
    double out = 42.5;
    EXPECT_EQ(Read(c.text, &out, ThemeAttri_Double) != 0, c.ok) << '"' << c.text << '"';
    // Exact equality works because every accepted value, such as 2.25 or 1000, is exactly
    // representable in binary.
    EXPECT_EQ(out, c.ok ? c.value : 42.5) << '"' << c.text << '"';
    // -0.0 and 0.0 compare equal, so the check above would miss a lost sign; signbit catches it
    // for "-0.0".
    if (c.ok) {
      EXPECT_EQ(std::signbit(out), std::signbit(c.value)) << '"' << c.text << '"';
    }
  }
}

TEST_F(ThemeReadAttriTest, TextIsTheRawBytesOfTheAttribute) {
  // Blanks stay, unlike in the number conversions, and a resource reference comes back as plain
  // text without being looked up. No text may contain a zero byte, since strlen supplies the
  // expected length.
  const char* texts[] = {
      "abc", "", "  spaced  ", "\xD6\xD0\xCE\xC4", "a\\b\xB5\\c", "{StaticResource Key}"};
  for (const char* text : texts) {
    // Starting from a nonempty string makes the empty text a real case: if nothing were written,
    // the length would be 9 instead of 0.
    CString out = "untouched";
    EXPECT_NE(Read(text, &out, ThemeAttri_String), 0);
    // An assertion rather than an expectation, because memcmp below would read past the end of a
    // shorter result.
    ASSERT_EQ(out.GetLength(), static_cast<int>(std::strlen(text)));
    EXPECT_EQ(std::memcmp(out.GetString(), text, std::strlen(text)), 0) << text;
  }
}

// One number fills all four sides. Two are repeated, so "1,2" gives left 1, top 2, right 1, bottom
// 2. Numbers may be parted by a comma, blanks or both, but a comma with no number on one side of
// it is refused, as are three or five numbers.
TEST_F(ThemeReadAttriTest, RectanglesTakeOneTwoOrFourNumbers) {
  const struct {
    const char* text;
    bool ok;
    CRect value;
  } cases[] = {
      {"5", true, CRect(5, 5, 5, 5)},
      {"1,2", true, CRect(1, 2, 1, 2)},
      {"1,2,3,4", true, CRect(1, 2, 3, 4)},
      {"1 2 3 4", true, CRect(1, 2, 3, 4)},
      {" 1, 2 ,3 ,  -4 ", true, CRect(1, 2, 3, -4)},
      {"-1 +2", true, CRect(-1, 2, -1, 2)},
      {"2147483647,-2147483648", true, CRect(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN)},
      {"1,2,3", false, CRect()},
      {"1,2,3,4,5", false, CRect()},
      {"", false, CRect()},
      {"1,,2", false, CRect()},
      {",1", false, CRect()},
      {"1,", false, CRect()},
      {"1,2.5", false, CRect()},
      {"1px", false, CRect()},
      {"2147483648", false, CRect()},
  };
  for (const auto& c : cases) {
    CRect out(7, 8, 9, 10);
    // Needs a named variable because EqualRect takes an address and the conditional expression
    // yields a temporary.
    CRect expected = c.ok ? c.value : CRect(7, 8, 9, 10);
    EXPECT_EQ(Read(c.text, &out, ThemeAttri_Rect) != 0, c.ok) << '"' << c.text << '"';
    EXPECT_TRUE(out.EqualRect(&expected)) << '"' << c.text << "\" gave " << out.left << ","
                                          << out.top << "," << out.right << "," << out.bottom;
  }
}

// Names must match whole: "CanResize" and "CanResizeWithGrip" are taken but "CanResizeWith" is
// not, nor is the C++ spelling "Visibility_Hidden". Numbers follow the integer rules and must be
// one of the values, so "+3" is a window style while "4" and "1.0" are refused.
TEST_F(ThemeReadAttriTest, EnumerationsTakeANameInAnyCaseOrOneOfTheirValues) {
  const struct {
    int code;
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {ThemeAttri_Visibility, "Visible", true, Visibility_Visible},
      {ThemeAttri_Visibility, "hidden", true, Visibility_Hidden},
      {ThemeAttri_Visibility, "COLLAPSED", true, Visibility_Collapsed},
      {ThemeAttri_Visibility, " Collapsed ", true, Visibility_Collapsed},
      {ThemeAttri_Visibility, "2", true, Visibility_Collapsed},
      {ThemeAttri_Visibility, "3", false, 0},
      {ThemeAttri_Visibility, "-1", false, 0},
      {ThemeAttri_Visibility, "Visibility_Hidden", false, 0},
      {ThemeAttri_Visibility, "", false, 0},
      {ThemeAttri_HorizontalAlignment, "Left", true, HorizontalAlignment_Left},
      {ThemeAttri_HorizontalAlignment, "center", true, HorizontalAlignment_Center},
      {ThemeAttri_HorizontalAlignment, "Right", true, HorizontalAlignment_Right},
      {ThemeAttri_HorizontalAlignment, "STRETCH", true, HorizontalAlignment_Stretch},
      {ThemeAttri_HorizontalAlignment, "Top", false, 0},
      {ThemeAttri_HorizontalAlignment, "4", false, 0},
      {ThemeAttri_VerticalAlignment, "Top", true, VerticalAlignment_Top},
      {ThemeAttri_VerticalAlignment, "Center", true, VerticalAlignment_Center},
      {ThemeAttri_VerticalAlignment, "bottom", true, VerticalAlignment_Bottom},
      {ThemeAttri_VerticalAlignment, "Stretch", true, VerticalAlignment_Stretch},
      {ThemeAttri_VerticalAlignment, "Right", false, 0},
      {ThemeAttri_WindowState, "Normal", true, WindowState_Normal},
      {ThemeAttri_WindowState, "minimized", true, WindowState_Minimized},
      {ThemeAttri_WindowState, "Maximized", true, WindowState_Maximized},
      {ThemeAttri_WindowState, "3", false, 0},
      {ThemeAttri_WindowStyle, "None", true, WindowStyle_None},
      {ThemeAttri_WindowStyle, "singleborderwindow", true, WindowStyle_SingleBorderWindow},
      {ThemeAttri_WindowStyle, "ThreeDBorderWindow", true, WindowStyle_ThreeDBorderWindow},
      {ThemeAttri_WindowStyle, "ToolWindow", true, WindowStyle_ToolWindow},
      {ThemeAttri_WindowStyle, "+3", true, WindowStyle_ToolWindow},
      {ThemeAttri_WindowStyle, "4", false, 0},
      {ThemeAttri_ResizeMode, "NoResize", true, ResizeMode_NoResize},
      {ThemeAttri_ResizeMode, "CanMinimize", true, ResizeMode_CanMinimize},
      {ThemeAttri_ResizeMode, "canresize", true, ResizeMode_CanResize},
      {ThemeAttri_ResizeMode, "CanResizeWithGrip", true, ResizeMode_CanResizeWithGrip},
      {ThemeAttri_ResizeMode, "CanResizeWith", false, 0},
      {ThemeAttri_WindowStartupLocation, "Manual", true, WindowStartupLocation_Manual},
      {ThemeAttri_WindowStartupLocation, "CENTERSCREEN", true, WindowStartupLocation_CenterScreen},
      {ThemeAttri_WindowStartupLocation, "CenterOwner", true, WindowStartupLocation_CenterOwner},
      {ThemeAttri_WindowStartupLocation, "1.0", false, 0},
  };
  for (const auto& c : cases) {
    // Every enumeration is written as an int32_t, the same output type as ThemeAttri_Int.
    int32_t out = 12345;
    EXPECT_EQ(Read(c.text, &out, c.code) != 0, c.ok) << c.code << " \"" << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : 12345) << c.code << " \"" << c.text << '"';
  }
}

}  // namespace
