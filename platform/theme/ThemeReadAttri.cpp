/*
 * Turns one attribute's text into a typed value at the caller's address, with the type code
 * choosing both the parser and the type written there. Numbers, flags, rectangles and enumerations
 * are parsed into a local first and copied out on success. Objects, strings held as objects,
 * brushes and styles first go through the markup parser, which separates resource references from
 * literal text. A reference is looked up through the node, while a literal makes a new string
 * object or acquires a solid brush. Failures come back as 0, exceptions included.
 */
#include "platform/theme/ThemeReadAttri.h"

#include <string>
#include <string_view>

#include "frame/IDVRClassObjectImp.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeString.h"
#include "platform/theme/detail/SolidBrushCache.h"
#include "platform/theme/detail/ThemeTextConvert.h"

using theme_detail::MarkupKind;

namespace {

// The parser writes to a local, so a text it rejects after storing part of a value, such as a
// rectangle with a bad last number, cannot leave the caller's default half overwritten. T must
// match the type behind the untyped pointer, since nothing here can check it.
template <class T, class Parse>
int Convert(std::string_view text, void* out, Parse parse) {
  T value{};
  if (!parse(text, &value)) return 0;
  *static_cast<T*>(out) = value;
  return 1;
}

// The object a resource reference names, with one reference added for the caller when it is of
// type T; null (and nothing added) when the key is missing or the object is of another type.
template <class T>
T* Referenced(IDVRStream* node, std::string_view key) {
  // The key is a view that need not end in a null character, so it is copied into a string before
  // its C pointer is passed on.
  IDVRObject* object = node->FindResourceObject(std::string(key).c_str());
  T* typed = object ? dynamic_cast<T*>(object) : nullptr;
  // The lookup lends its object without a reference, so one is added here, and only after the type
  // matched; a mismatch leaves the count alone.
  if (typed) object->AddRef();
  return typed;
}

// A new "sysString" of this library holding the bytes; its one reference is the caller's.
CThemeString* NewThemeString(std::string_view text) {
  IDVRObject* object = IDVRClassObjectImp<CThemeString>::Make();
  auto* string = object ? dynamic_cast<CThemeString*>(object) : nullptr;
  if (!string) {
    if (object) object->Release();
    return nullptr;
  }
  string->SetText(CString(text.data(), static_cast<int>(text.size())));
  return string;
}

int ReadObject(IDVRStream* node, std::string_view text, void* out, int typeCode) {
  std::string_view value;
  MarkupKind kind = theme_detail::ParseMarkup(text, &value);
  if (kind == MarkupKind::Invalid) return 0;
  if (kind == MarkupKind::ResourceKey) {
    switch (typeCode) {
      // Both codes accept an object of whatever class the key names, so a style read can succeed
      // with something that is not a style; the caller's own conversion decides.
      case ThemeAttri_Object:
      case ThemeAttri_Style:
        if (IDVRObject* object = Referenced<IDVRObject>(node, value)) {
          *static_cast<IDVRObject**>(out) = object;
          return 1;
        }
        return 0;
      case ThemeAttri_ThemeString:
        // The pointer is stored as exactly the interface type the caller declared, because
        // converting between base classes can change the address.
        if (IThemeString* string = Referenced<IThemeString>(node, value)) {
          *static_cast<IThemeString**>(out) = string;
          return 1;
        }
        return 0;
      case ThemeAttri_Brush:
        if (IThemeBrush* brush = Referenced<IThemeBrush>(node, value)) {
          *static_cast<IThemeBrush**>(out) = brush;
          return 1;
        }
        return 0;
      default:
        return 0;
    }
  }
  switch (typeCode) {
    case ThemeAttri_Object:
      // A literal is valid for an object property: Content="4" yields a string object holding "4".
      if (CThemeString* string = NewThemeString(value)) {
        *static_cast<IDVRObject**>(out) = string;
        return 1;
      }
      return 0;
    case ThemeAttri_ThemeString:
      if (CThemeString* string = NewThemeString(value)) {
        *static_cast<IThemeString**>(out) = string;
        return 1;
      }
      return 0;
    case ThemeAttri_Brush: {
      uint32_t argb = 0;
      if (!theme_detail::ParseColor(value, &argb)) return 0;
      CThemeBrushSolidColor* brush = theme_detail::AcquireSolidBrush(argb);
      if (!brush) return 0;
      *static_cast<IThemeBrush**>(out) = brush;
      return 1;
    }
    default:  // styles and templates come from resources only
      return 0;
  }
}

}  // namespace

int ThemeReadAttri(IDVRStream* node, const char* name, void* out, int typeCode) {
  if (!node || !name || !out) return 0;
  try {
    const char* raw = node->GetAttribute(name);
    if (!raw) return 0;
    std::string_view text(raw);
    switch (typeCode) {
      case ThemeAttri_Int:
        return Convert<int32_t>(text, out, theme_detail::ParseInt32);
      case ThemeAttri_Bool:
        return Convert<bool>(text, out, theme_detail::ParseBool);
      case ThemeAttri_Double:
        return Convert<double>(text, out, theme_detail::ParseDouble);
      // Plain strings skip the markup parser, so a text like "{StaticResource Accent}" is stored
      // literally, braces included.
      case ThemeAttri_String:
        *static_cast<CString*>(out) = CString(raw);
        return 1;
      case ThemeAttri_Rect:
        return Convert<CRect>(text, out, theme_detail::ParseRect);
      case ThemeAttri_WindowState:
      case ThemeAttri_WindowStyle:
      case ThemeAttri_ResizeMode:
      case ThemeAttri_WindowStartupLocation:
      case ThemeAttri_HorizontalAlignment:
      case ThemeAttri_VerticalAlignment:
      case ThemeAttri_Visibility:
        return Convert<int32_t>(text, out, [typeCode](std::string_view t, int32_t* v) {
          return theme_detail::ParseEnum(typeCode, t, v);
        });
      case ThemeAttri_Object:
      case ThemeAttri_ThemeString:
      case ThemeAttri_Brush:
      case ThemeAttri_Style:
        return ReadObject(node, text, out, typeCode);
      default:
        return 0;
    }
  } catch (...) {
    return 0;
  }
}
