// The theme library's resource nodes in memory: what the resource-file loader builds and what
// attribute readers (ThemeReadAttri, the property objects) read through IDVRStream.
//
//   CThemeStreamNode root("Window", {{"Width", "640"}, {"Title", "Live"}});
//   root.AddResource("TitleBrush", brush);                 // the node keeps one reference
//   CThemeStreamNode* grid = root.AddChild("Grid");         // owned by root
//   CThemeStreamNode* text = grid->AddChild("TextBlock");
//   text->SetAttribute("Foreground", "{StaticResource TitleBrush}");
//   IThemeBrush* fg = nullptr;
//   ThemeReadAttri(text, "Foreground", &fg, ThemeAttri_Brush);  // root's brush, one reference ours
//
// Resource keys are looked up in the node, then up its parents, then among the theme's global
// resources (AddGlobalResource). Names and keys compare exactly. Every text is kept as given
// (code page 936 bytes); pointers returned stay valid until that value is replaced or the node
// dies. User-interface thread only; no lock.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/DVRExport.h"
#include "platform/theme/IDVRStream.h"

class NUV_INTERFACE CThemeStreamNode : public IDVRStream {
 public:
  typedef std::initializer_list<std::pair<const char*, const char*>> Attributes;

  // A root node (no parent). A null name counts as "". Pairs with a null name or value are
  // skipped.
  explicit CThemeStreamNode(const char* nodeName = nullptr, Attributes attributes = {});
  // Destroys the children and releases the node's references to its resources.
  ~CThemeStreamNode() override;
  CThemeStreamNode(const CThemeStreamNode&) = delete;
  CThemeStreamNode& operator=(const CThemeStreamNode&) = delete;

  // Building. The setters return 1, or 0 when refused (a null name or value), changing nothing.
  int SetNodeName(const char* nodeName);
  // A new attribute goes last; setting an existing name replaces its value in place.
  int SetAttribute(const char* name, const char* value);
  int SetText(const char* text);
  // The child starts with this node's source name and line 0. Null only when out of memory.
  CThemeStreamNode* AddChild(const char* nodeName, Attributes attributes = {});
  int SetSource(const char* sourceName, int line);
  // Keeps one reference to `object` until the key is set again or the node dies; a key set again
  // gives back the reference to the earlier object. Refused for a null key or object.
  int AddResource(const char* key, IDVRObject* object);

  // The child as a node of this type; null for an index out of range.
  CThemeStreamNode* GetChildNode(int index);
  // This node's own resource, no parents, no global table; no reference added.
  IDVRObject* FindLocalResource(const char* key);
  // This node's own resources in the order added; null for an index out of range.
  int GetLocalResourceCount();
  const char* GetLocalResourceKey(int index);
  IDVRObject* GetLocalResourceObject(int index);
  // A copy of this node and everything below it (resources referenced, not copied), as a root;
  // null when out of memory.
  std::unique_ptr<CThemeStreamNode> Clone();

  const char* GetNodeName() override;
  const char* GetAttribute(const char* name) override;
  int GetAttributeCount() override;
  const char* GetAttributeName(int index) override;
  const char* GetAttributeValue(int index) override;
  int GetChildCount() override;
  IDVRStream* GetChild(int index) override;
  IDVRStream* GetParentNode() override;
  const char* GetText() override;
  IDVRObject* FindResourceObject(const char* key) override;
  const char* GetSourceName() override;
  int GetSourceLine() override;

 private:
  std::string m_Name;
  std::vector<std::pair<std::string, std::string>> m_Attributes;  // insertion order
  std::vector<std::unique_ptr<CThemeStreamNode>> m_Children;
  CThemeStreamNode* m_Parent = nullptr;
  std::string m_Text;
  std::string m_SourceName;
  int m_SourceLine = 0;
  std::vector<std::pair<std::string, IDVRObject*>> m_Resources;  // one reference each
  // Positions in the lists above by name and by key (a hash table of positions), made once a
  // list grows past a few entries, so a node of many attributes or resources is built and read
  // in linear time. Empty while a list is short.
  std::vector<uint64_t> m_AttributeIndex;
  std::vector<uint64_t> m_ResourceIndex;
};

// The theme's global resources: the last place FindResourceObject looks. The table keeps one
// reference to each object until its key is set again, ClearGlobalResources, or library unload.
// User-interface thread only.
//
// 1 added (a key set again gives back the earlier object's reference); 0 for a null key or object.
NUV_EXPORT int AddGlobalResource(const char* key, IDVRObject* object);
// No reference added; null when no global resource has the key.
NUV_EXPORT IDVRObject* FindGlobalResource(const char* key);
// Gives back every reference the table holds.
NUV_EXPORT void ClearGlobalResources();
