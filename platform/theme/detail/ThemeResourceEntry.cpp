/*
 * Holds one keyed object and classifies it by run-time type when it is stored, so that a lookup
 * can filter on a saved number. The constructor and Replace take a reference of their own and the
 * destructor gives it back, while GetResourceObject lends the pointer without adding one.
 */
#include "platform/theme/detail/ThemeResourceEntry.h"

#include "platform/theme/IThemeBrush.h"
#include "platform/theme/IThemeString.h"

namespace theme_detail {

int ResourceKindOf(IDVRObject* object) {
  if (!object) return 0;
  if (dynamic_cast<IThemeString*>(object)) return 1;
  if (dynamic_cast<IThemeBrush*>(object)) return 2;
  if (dynamic_cast<IThemeStyle*>(object)) return 3;
  if (dynamic_cast<IThemeTemplateControl*>(object)) return 4;
  return 0;
}

ResourceEntry::ResourceEntry(const char* key, IDVRObject* object)
    : m_Key(key ? key : ""), m_Object(object), m_Kind(ResourceKindOf(object)) {
  if (m_Object) m_Object->AddRef();
}

ResourceEntry::~ResourceEntry() {
  if (m_Object) m_Object->Release();
}

const char* ResourceEntry::GetResourceKey() { return m_Key.c_str(); }

int ResourceEntry::GetResourceKind() { return m_Kind; }

IDVRObject* ResourceEntry::GetResourceObject() { return m_Object; }

bool ResourceEntry::Matches(int kind) const { return kind == 0 || kind == m_Kind; }

void ResourceEntry::Replace(IDVRObject* object) {
  if (object == m_Object) return;
  IDVRObject* earlier = m_Object;
  m_Object = object;
  if (m_Object) m_Object->AddRef();
  m_Kind = ResourceKindOf(m_Object);
  // Released last, because the earlier object may hold the only other reference to the new one.
  if (earlier) earlier->Release();
}

}  // namespace theme_detail
