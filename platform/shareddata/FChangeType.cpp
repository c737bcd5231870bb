#include "platform/shareddata/FChangeType.h"

CString CFChangeType::FAllChangeType(const RECT& rect) {
  // In 64 bits: the width of a rectangle spanning the whole int range does not overflow.
  const long long width = static_cast<long long>(rect.right) - rect.left;
  const long long height = static_cast<long long>(rect.bottom) - rect.top;
  CString text;
  text.Format("%d,%d,%lld,%lld", static_cast<int>(rect.left), static_cast<int>(rect.top), width,
              height);
  return text;
}
