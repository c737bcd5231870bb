#include <cmath>
#include <set>
#include <typeinfo>

#include "platform/theme/ThemeBrushSolidColor.h"
#include "platform/theme/ThemeReadAttri.h"
#include "platform/theme/detail/SolidBrushCache.h"

namespace {

// Objects kept for plain pointers, one reference each. User-interface thread only.
class KeptObjects {
 public:
  void Keep(IDVRObject* object) {
    if (!m_Objects.insert(object).second) object->Release();
  }

 private:
  std::set<IDVRObject*> m_Objects;
};

// Never destroyed: the objects may belong to libraries whose exit handlers have run, and plain
// pointers to them may be read until the very end. The set stays reachable.
KeptObjects& Kept() {
  static KeptObjects* kept = new KeptObjects;
  return *kept;
}

// The cached brush that looks exactly like `object`, when it is a plain solid brush whose opacity
// a colour text can give (every brush a resource file describes); else null.
CThemeBrushSolidColor* SharedLookAlike(IDVRObject* object) {
  auto* brush = dynamic_cast<CThemeBrushSolidColor*>(object);
  if (!brush || typeid(*brush) != typeid(CThemeBrushSolidColor)) return nullptr;
  double opacity = brush->GetBrushOpacity();
  if (!(opacity >= 0.0 && opacity <= 1.0)) return nullptr;
  auto alpha = static_cast<uint32_t>(std::lround(opacity * 255.0));
  if (theme_detail::OpacityOf(alpha << 24) != opacity) return nullptr;
  COLORREF color = brush->GetColor();
  uint32_t argb =
      alpha << 24 | (color & 0xFFu) << 16 | (color >> 8 & 0xFFu) << 8 | (color >> 16 & 0xFFu);
  return theme_detail::SharedSolidBrush(argb);
}

}  // namespace

IDVRObject* ThemeKeepObject(IDVRObject* object) {
  if (!object) return nullptr;
  if (CThemeBrushSolidColor* shared = SharedLookAlike(object)) {
    // The cache keeps `shared` for good (it may be the object read itself); the reference read
    // is given back, so a brush made for one file goes with that file.
    object->Release();
    return shared;
  }
  Kept().Keep(object);
  return object;
}
