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
// references, such as an opacity mask or a wall's colour) and returns the object the pointer is
// to hold, which the theme library keeps alive until it is unloaded, so the pointer never
// dangles. Null gives null.
//  - A solid-colour brush gives the cached brush of the same colour and opacity (the one colour
//    texts give): a resource brush, made anew each time a file is loaded, is given back with its
//    file. Do not change a brush read into a plain pointer: others share it.
//  - Any other object is kept itself (an object kept already gives the extra reference back).
//    That is bounded by the reads of such objects into plain pointers, one each: no plain-pointer
//    property of the library or the module holds anything but brushes; a class that needs one
//    for other objects declares a counted (object) property instead.
NUV_EXPORT IDVRObject* ThemeKeepObject(IDVRObject* object);
