// Finding class objects and creating objects by name across every library the host knows.
//
//   IDVRObject* obj = CreateDVRObject("UserVideoWindowLiveView", nullptr, 0);  // or null
//   ...
//   obj->Release();
//   IThemeString* text = CreateThemeString("abc");   // null without the theme library
//
// Without a library name the module's own library is asked first, by class name; then every
// library of the host's manager in its order, by class or interface name as asked.
#pragma once

#include "frame/IDVRObject.h"

class IThemeString;

IDVRClassObject* FindDVRClassObject(const char* name, const char* libName, int byInterface);
// A new object with one reference, the caller's; null when no class is found or none is made.
IDVRObject* CreateDVRObject(const char* name, const char* libName, int byInterface);
// A new "sysString" of the theme library holding the text, with one reference, which the caller
// releases through the object's IDVRObject part; null when none can be made.
IThemeString* CreateThemeString(const char* text);
