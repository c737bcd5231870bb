#include <set>

#include "platform/theme/ThemeReadAttri.h"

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

}  // namespace

void ThemeKeepObject(IDVRObject* object) {
  if (object) Kept().Keep(object);
}
