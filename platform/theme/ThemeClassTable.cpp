// The theme library's composition point: the class objects of its creatable classes, then the
// object that names its library. Under dlopen these run in this order, so the library object
// (made by the first class object, and registered with the host's manager then) carries every
// class before anyone can find it by name.

#include "frame/IDVRClassObjectImp.h"
#include "frame/ModuleLIB.h"
#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeString.h"

namespace {

IDVRClassObjectImp<CThemeString> g_SysString("sysString", "IThemeString");
IDVRClassObjectImp<CThemeBrushSolidColor> g_BrushSolidColor("CThemeBrushSolidColor", "IThemeBrush");

class LibraryNamer {
 public:
  LibraryNamer() {
    if (ICORVANEImp<ICORVANE>* lib = GetModuleLIB()) {
      lib->SetName("Lumora");
      lib->SetVersion("1.0");
    }
  }
};

LibraryNamer g_LibraryNamer;

}  // namespace
