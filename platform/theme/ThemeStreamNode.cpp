#include "platform/theme/ThemeStreamNode.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

constexpr size_t kNotFound = static_cast<size_t>(-1);
// Lists up to this long are searched entry by entry; longer ones get an index.
constexpr size_t kIndexFrom = 8;

// The index beside a list of (key, value) pairs is open addressing over positions in the list:
// each slot holds a position + 1 (0: free) in its low half and the key's hash in its high half, the
// table a power of two at most half full. A lookup compares hashes along a short run of slots and
// reads only the entries whose hash matches; the table costs a few words an entry.
uint32_t HashOf(std::string_view key) {
  size_t hash = std::hash<std::string_view>{}(key);
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// Where `key` is in the list; kNotFound when absent.
template <class List>
size_t Position(const List& list, const std::vector<uint64_t>& index, std::string_view key) {
  if (index.empty()) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].first == key) return i;
    return kNotFound;
  }
  const uint32_t hash = HashOf(key);
  const size_t mask = index.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    uint64_t entry = index[slot];
    if (entry == 0) return kNotFound;
    size_t at = static_cast<uint32_t>(entry) - 1;
    if (static_cast<uint32_t>(entry >> 32) == hash && list[at].first == key) return at;
  }
}

void Place(std::vector<uint64_t>& index, uint32_t hash, size_t position) {
  const size_t mask = index.size() - 1;
  size_t slot = hash & mask;
  while (index[slot] != 0) slot = (slot + 1) & mask;
  index[slot] = uint64_t{hash} << 32 | static_cast<uint32_t>(position + 1);
}

// Takes the entry just appended to `list` into its index, making the index once the list is long
// enough and doubling it as the list grows. When this throws (no memory), the index is as it was
// and the caller takes the entry out again.
template <class List>
void IndexLast(const List& list, std::vector<uint64_t>& index) {
  const size_t count = list.size();
  if (count < kIndexFrom) return;
  if (count >= UINT32_MAX / 4) throw std::length_error("too many entries to index");
  if (count * 2 <= index.size()) {
    Place(index, HashOf(list.back().first), count - 1);
    return;
  }
  size_t size = 16;
  while (size < count * 4) size *= 2;
  std::vector<uint64_t> grown(size, 0);
  for (size_t i = 0; i < count; ++i) Place(grown, HashOf(list[i].first), i);
  index.swap(grown);
}

const char* IndexInto(const std::vector<std::pair<std::string, std::string>>& list, int index,
                      bool name) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  const auto& entry = list[static_cast<size_t>(index)];
  return (name ? entry.first : entry.second).c_str();
}

// Owns one reference to each global resource; gives them back when the library is unloaded.
class GlobalResources {
 public:
  GlobalResources() = default;
  GlobalResources(const GlobalResources&) = delete;
  GlobalResources& operator=(const GlobalResources&) = delete;
  ~GlobalResources() { Clear(); }

  int Add(const char* key, IDVRObject* object) {
    try {
      IDVRObject*& slot = m_Objects[key];
      IDVRObject* earlier = slot;
      object->AddRef();
      slot = object;
      if (earlier) earlier->Release();
      return 1;
    } catch (...) {
      return 0;
    }
  }

  IDVRObject* Find(const char* key) {
    try {
      auto found = m_Objects.find(key);
      return found == m_Objects.end() ? nullptr : found->second;
    } catch (...) {
      return nullptr;  // no memory for the key's copy
    }
  }

  // Emptied before releasing, so a destructor that reaches the table finds it consistent.
  void Clear() {
    std::unordered_map<std::string, IDVRObject*> objects;
    objects.swap(m_Objects);
    for (auto& entry : objects)
      if (entry.second) entry.second->Release();
  }

 private:
  std::unordered_map<std::string, IDVRObject*> m_Objects;
};

GlobalResources& Globals() {
  static GlobalResources table;
  return table;
}

}  // namespace

CThemeStreamNode::CThemeStreamNode(const char* nodeName, Attributes attributes)
    : m_Name(nodeName ? nodeName : "") {
  for (const auto& attribute : attributes) SetAttribute(attribute.first, attribute.second);
}

CThemeStreamNode::~CThemeStreamNode() {
  m_Children.clear();
  std::vector<std::pair<std::string, IDVRObject*>> resources;
  resources.swap(m_Resources);
  m_ResourceIndex.clear();  // a release that looks here finds nothing
  for (auto& entry : resources) entry.second->Release();
}

int CThemeStreamNode::SetNodeName(const char* nodeName) {
  if (!nodeName) return 0;
  try {
    m_Name = nodeName;
    return 1;
  } catch (...) {
    return 0;
  }
}

int CThemeStreamNode::SetAttribute(const char* name, const char* value) {
  if (!name || !value) return 0;
  try {
    size_t at = Position(m_Attributes, m_AttributeIndex, name);
    if (at != kNotFound) {
      m_Attributes[at].second = value;
      return 1;
    }
    m_Attributes.emplace_back(name, value);
    try {
      IndexLast(m_Attributes, m_AttributeIndex);
    } catch (...) {
      m_Attributes.pop_back();
      throw;
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

int CThemeStreamNode::SetText(const char* text) {
  if (!text) return 0;
  try {
    m_Text = text;
    return 1;
  } catch (...) {
    return 0;
  }
}

CThemeStreamNode* CThemeStreamNode::AddChild(const char* nodeName, Attributes attributes) {
  try {
    auto child = std::make_unique<CThemeStreamNode>(nodeName, attributes);
    child->m_Parent = this;
    child->m_SourceName = m_SourceName;
    m_Children.push_back(std::move(child));
    return m_Children.back().get();
  } catch (...) {
    return nullptr;
  }
}

int CThemeStreamNode::SetSource(const char* sourceName, int line) {
  if (!sourceName) return 0;
  try {
    m_SourceName = sourceName;
    m_SourceLine = line < 0 ? 0 : line;
    return 1;
  } catch (...) {
    return 0;
  }
}

int CThemeStreamNode::AddResource(const char* key, IDVRObject* object) {
  if (!key || !object) return 0;
  size_t at = Position(m_Resources, m_ResourceIndex, key);
  if (at != kNotFound) {
    auto& entry = m_Resources[at];
    IDVRObject* earlier = entry.second;
    object->AddRef();
    entry.second = object;
    earlier->Release();
    return 1;
  }
  try {
    m_Resources.emplace_back(key, object);
  } catch (...) {
    return 0;
  }
  try {
    IndexLast(m_Resources, m_ResourceIndex);
  } catch (...) {
    m_Resources.pop_back();
    return 0;
  }
  object->AddRef();
  return 1;
}

CThemeStreamNode* CThemeStreamNode::GetChildNode(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_Children.size()) return nullptr;
  return m_Children[static_cast<size_t>(index)].get();
}

IDVRObject* CThemeStreamNode::FindLocalResource(const char* key) {
  if (!key) return nullptr;
  size_t at = Position(m_Resources, m_ResourceIndex, key);
  return at == kNotFound ? nullptr : m_Resources[at].second;
}

int CThemeStreamNode::GetLocalResourceCount() { return static_cast<int>(m_Resources.size()); }

const char* CThemeStreamNode::GetLocalResourceKey(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_Resources.size()) return nullptr;
  return m_Resources[static_cast<size_t>(index)].first.c_str();
}

IDVRObject* CThemeStreamNode::GetLocalResourceObject(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_Resources.size()) return nullptr;
  return m_Resources[static_cast<size_t>(index)].second;
}

std::unique_ptr<CThemeStreamNode> CThemeStreamNode::Clone() {
  try {
    auto copy = std::make_unique<CThemeStreamNode>(m_Name.c_str());
    copy->m_Attributes = m_Attributes;
    copy->m_AttributeIndex = m_AttributeIndex;
    copy->m_Text = m_Text;
    copy->m_SourceName = m_SourceName;
    copy->m_SourceLine = m_SourceLine;
    for (auto& entry : m_Resources) copy->AddResource(entry.first.c_str(), entry.second);
    for (auto& child : m_Children) {
      std::unique_ptr<CThemeStreamNode> childCopy = child->Clone();
      if (!childCopy) return nullptr;
      childCopy->m_Parent = copy.get();
      copy->m_Children.push_back(std::move(childCopy));
    }
    return copy;
  } catch (...) {
    return nullptr;
  }
}

const char* CThemeStreamNode::GetNodeName() { return m_Name.c_str(); }

const char* CThemeStreamNode::GetAttribute(const char* name) {
  if (!name) return nullptr;
  size_t at = Position(m_Attributes, m_AttributeIndex, name);
  return at == kNotFound ? nullptr : m_Attributes[at].second.c_str();
}

int CThemeStreamNode::GetAttributeCount() { return static_cast<int>(m_Attributes.size()); }

const char* CThemeStreamNode::GetAttributeName(int index) {
  return IndexInto(m_Attributes, index, true);
}

const char* CThemeStreamNode::GetAttributeValue(int index) {
  return IndexInto(m_Attributes, index, false);
}

int CThemeStreamNode::GetChildCount() { return static_cast<int>(m_Children.size()); }

IDVRStream* CThemeStreamNode::GetChild(int index) { return GetChildNode(index); }

IDVRStream* CThemeStreamNode::GetParentNode() { return m_Parent; }

const char* CThemeStreamNode::GetText() { return m_Text.c_str(); }

IDVRObject* CThemeStreamNode::FindResourceObject(const char* key) {
  if (!key) return nullptr;
  for (CThemeStreamNode* node = this; node; node = node->m_Parent)
    if (IDVRObject* found = node->FindLocalResource(key)) return found;
  return FindGlobalResource(key);
}

const char* CThemeStreamNode::GetSourceName() { return m_SourceName.c_str(); }

int CThemeStreamNode::GetSourceLine() { return m_SourceLine; }

int AddGlobalResource(const char* key, IDVRObject* object) {
  if (!key || !object) return 0;
  return Globals().Add(key, object);
}

IDVRObject* FindGlobalResource(const char* key) {
  if (!key) return nullptr;
  return Globals().Find(key);
}

void ClearGlobalResources() { Globals().Clear(); }
