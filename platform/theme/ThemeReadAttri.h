// The theme library's attribute reader: one attribute of a resource node, converted to a value.
//
//   int width;
//   if (ThemeReadAttri(node, "Width", &width, ThemeAttri_Int)) ...   // nonzero when read
//
// `out` must point to a value of the type the code names (int32_t for the enumerations, CString,
// CRect, IDVRObject* for codes 100 and -1 (styles and templates: the caller converts),
// IThemeString* for 102, IThemeBrush* for 103). Object values come
// with one reference for the caller. An absent attribute, or a text that does not convert as a
// whole, returns 0 and leaves *out unchanged.
#pragma once

#include "frame/DVRExport.h"
#include "platform/theme/IDVRStream.h"
#include "platform/theme/ThemeTypes.h"

NUV_EXPORT int ThemeReadAttri(IDVRStream* node, const char* name, void* out, int typeCode);

// Takes over one reference to an object read into a plain pointer (a property that counts no
// references, such as an opacity mask or a wall's colour): the theme library keeps the object
// alive until it is unloaded, so the plain pointer never dangles. An object kept already gives the
// extra reference back at once. Null is ignored.
NUV_EXPORT void ThemeKeepObject(IDVRObject* object);
