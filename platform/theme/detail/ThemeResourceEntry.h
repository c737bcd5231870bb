// One keyed resource as FindResource answers it. Private to the theme library.
//
//   auto entry = std::make_unique<theme_detail::ResourceEntry>("Accent", brush);  // one ref held
//   if (entry->Matches(2)) ...                                   // a brush
#pragma once

#include <string>

#include "platform/theme/IThemeResource.h"

namespace theme_detail {

// The kind FindResource filters by: 1 string, 2 brush, 3 style, 4 control template, 0 other.
int ResourceKindOf(IDVRObject* object);

class ResourceEntry : public IThemeResource {
 public:
  // Takes a reference to `object` of its own (which must not be null).
  ResourceEntry(const char* key, IDVRObject* object);
  ~ResourceEntry() override;
  ResourceEntry(const ResourceEntry&) = delete;
  ResourceEntry& operator=(const ResourceEntry&) = delete;

  const char* GetResourceKey() override;
  int GetResourceKind() override;
  IDVRObject* GetResourceObject() override;

  // Kind 0 matches every entry.
  bool Matches(int kind) const;
  // Holds `object` instead (a reference of its own), giving back the earlier one.
  void Replace(IDVRObject* object);

 private:
  std::string m_Key;
  IDVRObject* m_Object;
  int m_Kind;
};

}  // namespace theme_detail
