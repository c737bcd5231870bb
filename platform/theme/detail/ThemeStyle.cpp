/*
 * Reads styles and control templates from resource nodes into objects of their own, and lets a
 * style set properties on a target. A style flattens its setters into a single node, with the
 * resources they name attached, so ApplyTo can hand that node to the target's properties as if it
 * were the element's own markup. A template clones its first child and gives the clone out as its
 * visual tree. Until ReadDVRData or an assignment has run, a style has no setters and a template
 * has no tree.
 */
#include "platform/theme/detail/ThemeStyle.h"

#include <cstring>
#include <string_view>

#include "platform/theme/detail/ThemeErrors.h"
#include "platform/theme/detail/ThemeTextConvert.h"
#include "platform/theme/detail/ThemeXmlLoader.h"

namespace theme_detail {

namespace {

// Styles being applied on this thread, inside each other: a setter's property may apply a style
// again (a template's parts take styles of their own), but a chain that leads back to itself must
// end instead of overflowing the stack.
thread_local int t_ApplyDepth = 0;
constexpr int kMaxStyleNesting = 32;

}  // namespace

CThemeStyle::CThemeStyle() : m_Setters(std::make_unique<CThemeStreamNode>("Setters")) {}

CThemeStyle& CThemeStyle::operator=(const CThemeStyle& other) {
  if (this == &other) return *this;
  CDVRObject::operator=(other);
  m_TargetType = other.m_TargetType;
  m_Origin = other.m_Origin;
  // A null clone leaves the present setters in place, because the other methods use m_Setters
  // without a null check.
  std::unique_ptr<CThemeStreamNode> copy = other.m_Setters->Clone();
  if (copy) m_Setters = std::move(copy);
  return *this;
}

const char* CThemeStyle::GetTargetType() { return m_TargetType.c_str(); }

int CThemeStyle::GetSetterCount() { return m_Setters->GetAttributeCount(); }

int CThemeStyle::ApplyTo(IDVRPropertyHost* target) {
  if (!target) return 0;
  if (t_ApplyDepth >= kMaxStyleNesting) {
    RecordLoadError(m_Origin + "styles applied inside each other too deep; style not applied");
    return 0;
  }
  // Counts this call for as long as the scope lasts, so the depth drops on each way out. Calls
  // that start at depths 0 to 31 run; one that starts at 32 is refused above.
  struct Level {
    Level() { ++t_ApplyDepth; }
    ~Level() { --t_ApplyDepth; }
  } level;  // also when an exception passes
  int applied = 0;
  for (int i = 0; i < m_Setters->GetAttributeCount(); ++i) {
    const char* name = m_Setters->GetAttributeName(i);
    // A style that sets a style could name itself, through others: never applied.
    if (std::strcmp(name, "Style") == 0) {
      RecordLoadError(m_Origin + "a style cannot set Style; the setter is skipped");
      continue;
    }
    IDVRProperty* property = target->FindProperty(name);
    // The property finds its text in the setters node under its own name. A name the target lacks,
    // or a read that returns 0, is left out of the count and does not stop the later setters.
    if (property && property->ReadAttri(m_Setters.get(), name, 0)) ++applied;
  }
  return applied;
}

int CThemeStyle::ReadDVRData(IDVRStream* stream) {
  if (!stream) return 0;
  const char* target = stream->GetAttribute("TargetType");
  m_TargetType = target ? target : "";
  // With an empty message NodeError gives just the location prefix, such as "a.xml:12: ", which
  // ApplyTo puts before its own messages.
  m_Origin = NodeError(stream, "");
  for (int i = 0; i < stream->GetChildCount(); ++i) {
    IDVRStream* setter = stream->GetChild(i);
    if (!setter || std::strcmp(setter->GetNodeName(), "Setter") != 0) continue;
    const char* property = setter->GetAttribute("Property");
    const char* value = setter->GetAttribute("Value");
    if (!property || !value) continue;
    m_Setters->SetAttribute(property, value);
    std::string_view key;
    if (ParseMarkup(value, &key) == MarkupKind::ResourceKey) {
      // The key is a view into the attribute text with no terminator of its own, hence the copy.
      // When the lookup finds nothing, the setter stays, without a resource attached.
      std::string name(key);
      if (IDVRObject* object = stream->FindResourceObject(name.c_str()))
        m_Setters->AddResource(name.c_str(), object);
    }
  }
  return 1;
}

int CThemeStyle::WriteDVRData(IDVRStream*) { return 0; }

CThemeTemplate::CThemeTemplate() = default;

CThemeTemplate& CThemeTemplate::operator=(const CThemeTemplate& other) {
  if (this == &other) return *this;
  CDVRObject::operator=(other);
  m_TargetType = other.m_TargetType;
  m_Tree = other.m_Tree ? other.m_Tree->Clone() : nullptr;
  return *this;
}

const char* CThemeTemplate::GetTargetType() { return m_TargetType.c_str(); }

IDVRStream* CThemeTemplate::GetVisualTree() { return m_Tree.get(); }

int CThemeTemplate::ReadDVRData(IDVRStream* stream) {
  if (!stream) return 0;
  const char* target = stream->GetAttribute("TargetType");
  m_TargetType = target ? target : "";
  // Cloning needs the concrete node class, so another kind of stream, or a node without children,
  // gives a null tree although the read still returns 1. Children after the first are ignored.
  auto* node = dynamic_cast<CThemeStreamNode*>(stream);
  m_Tree = node && node->GetChildCount() > 0 ? node->GetChildNode(0)->Clone() : nullptr;
  return 1;
}

int CThemeTemplate::WriteDVRData(IDVRStream*) { return 0; }

}  // namespace theme_detail
