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

CString CFChangeType::FAllChangeType(const COleDateTime& time) {
  CString text;
  if (time.GetStatus() != COleDateTime::valid) return text;
  text.Format("%04d-%02d-%02d %02d:%02d:%02d", time.GetYear(), time.GetMonth(), time.GetDay(),
              time.GetHour(), time.GetMinute(), time.GetSecond());
  return text;
}

CString CFChangeType::FAllChangeTypeTime(const COleDateTime& time) {
  CString text;
  if (time.GetStatus() != COleDateTime::valid) return text;
  text.Format("%02d:%02d:%02d", time.GetHour(), time.GetMinute(), time.GetSecond());
  return text;
}
