/*
 * Turns a resource file into a tree of stream nodes, with its text in code page 936 and its keyed
 * resources already made. LoadResourceFile reads the bytes within a size limit and passes them to
 * ParseResourceText, which parses them, refuses a DOCTYPE, converts the tree and only then
 * attaches the resources. A failure in reading, parsing or converting returns null with one
 * located message, whereas a single resource that cannot be made is recorded as a load error and
 * skipped.
 */
#include "platform/theme/detail/ThemeXmlLoader.h"

#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <vector>

#include "binding/IThemeElement.h"
#include "frame/CreateByName.h"
#include "frame/IDVRPropertyHost.h"
#include "platform/theme/IThemeString.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/detail/ThemeErrors.h"
#include "platform/theme/detail/ThemeLoadLimits.h"

namespace theme_detail {

namespace {

// Length of the UTF-8 sequence starting at text[i], 0 when it is not well formed.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  // The top bits of the first byte give the length. A stray continuation byte (0x80 to 0xBF) or a
  // byte from 0xF8 up fits no pattern and gives 0.
  size_t length = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // Keeps the payload bits of the first byte; each following byte then adds six. E4 B8 AD goes
  // from 0x4 to 0x138 to 0x4E2D.
  uint32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < length; ++k) {
    unsigned char t = static_cast<unsigned char>(text[i + k]);
    if ((t >> 6) != 0x2) return 0;
    cp = cp << 6 | (t & 0x3F);
  }
  // Smallest code point that needs each length, indexed by length. It refuses overlong forms such
  // as C0 80, which decodes to 0 but takes two bytes; surrogates and values above 0x10FFFF are
  // refused as well.
  static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

// One converter per thread: iconv descriptors are not shared between threads.
class Cp936Encoder {
 public:
  Cp936Encoder() : m_Cd(iconv_open("GBK", "UTF-8")) {}
  ~Cp936Encoder() {
    if (m_Cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_Cd);
  }
  Cp936Encoder(const Cp936Encoder&) = delete;
  Cp936Encoder& operator=(const Cp936Encoder&) = delete;

  // Appends one well-formed character; '?' when code page 936 has none for it.
  void Append(const char* sequence, size_t length, std::string* out) {
    // Without a converter each character passed here becomes '?', so a load goes on with its ASCII
    // text intact.
    if (m_Cd == reinterpret_cast<iconv_t>(-1)) {
      out->push_back('?');
      return;
    }
    char buffer[8];
    char* in = const_cast<char*>(sequence);
    size_t inLeft = length;
    char* dst = buffer;
    size_t dstLeft = sizeof(buffer);
    // Puts the descriptor back in its initial state, so a character that failed before has no
    // effect on this one.
    iconv(m_Cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(m_Cd, &in, &inLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || inLeft != 0) {
      out->push_back('?');
      return;
    }
    // iconv lowers dstLeft by what it wrote, so the difference is the number of bytes produced.
    out->append(buffer, sizeof(buffer) - dstLeft);
  }

 private:
  iconv_t m_Cd;
};

// Lines of a buffer, from byte offsets.
class LineIndex {
 public:
  LineIndex(const char* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
      if (data[i] == '\n') m_Breaks.push_back(i);
  }
  int LineOf(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto it = std::lower_bound(m_Breaks.begin(), m_Breaks.end(), static_cast<size_t>(offset));
    return static_cast<int>(it - m_Breaks.begin()) + 1;
  }

 private:
  std::vector<size_t> m_Breaks;
};

std::string Located(const std::string& source, int line, const std::string& what) {
  return source + ":" + std::to_string(line) + ": " + what;
}

std::string TooLargeText(size_t limit) {
  // A limit of 2097152 reads "2 MB", one of 1500 reads "1500 bytes".
  return limit % (1u << 20) == 0 ? "the file is larger than " + std::to_string(limit >> 20) + " MB"
                                 : "the file is larger than " + std::to_string(limit) + " bytes";
}

// Copies a parsed element and everything Convert accepts below it into stream nodes. The first
// failure fills error and each level returns false at once, so one message reaches the caller. The
// source name and line index are held by reference and must outlive the converter.
struct Converter {
  const std::string& source;
  const LineIndex& lines;
  std::string error;

  bool Text(const char* utf8, std::string* out, const pugi::xml_node& where) {
    if (!Utf8ToCp936(utf8, out)) {
      error = Located(source, lines.LineOf(where.offset_debug()), "text that is not UTF-8");
      return false;
    }
    return true;
  }

  bool Convert(const pugi::xml_node& from, CThemeStreamNode* to, int depth) {
    // Convert calls itself once per level, so this limit bounds the stack that deeply nested input
    // can use. The root element has depth 0.
    if (depth > kMaxResourceNesting) {
      error = Located(source, lines.LineOf(from.offset_debug()), "elements nested too deep");
      return false;
    }
    std::string name;
    if (!Text(from.name(), &name, from)) return false;
    to->SetNodeName(name.c_str());
    to->SetSource(source.c_str(), lines.LineOf(from.offset_debug()));
    for (pugi::xml_attribute a = from.first_attribute(); a; a = a.next_attribute()) {
      std::string key, value;
      // Text that fails in an attribute is reported at the line of its element.
      if (!Text(a.name(), &key, from) || !Text(a.value(), &value, from)) return false;
      to->SetAttribute(key.c_str(), value.c_str());
    }
    std::string text;
    for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling()) {
      switch (child.type()) {
        case pugi::node_element: {
          // Added without a name; the nested Convert call sets the name and the source line.
          CThemeStreamNode* node = to->AddChild("");
          if (!node) {
            error = Located(source, lines.LineOf(child.offset_debug()), "out of memory");
            return false;
          }
          if (!Convert(child, node, depth + 1)) return false;
          break;
        }
        case pugi::node_pcdata:
        case pugi::node_cdata: {
          std::string part;
          if (!Text(child.value(), &part, child)) return false;
          // Pieces of text and CDATA on either side of child elements are joined, so "a<b/>c"
          // gives the text "ac".
          text += part;
          break;
        }
        case pugi::node_doctype:
          error = Located(source, lines.LineOf(child.offset_debug()), "a DOCTYPE is not allowed");
          return false;
        default:
          break;
      }
    }
    // Text content is the text between the tags without the layout whitespace around it.
    size_t first = text.find_first_not_of(" \t\r\n");
    size_t last = text.find_last_not_of(" \t\r\n");
    // When the text is empty or all whitespace, first is npos and substr would throw, hence the
    // separate case.
    to->SetText(first == std::string::npos ? "" : text.substr(first, last - first + 1).c_str());
    return true;
  }
};

// Makes the keyed objects of every Resources section, in document order, and attaches them to the
// section's owner node, so references below it (and later entries of the section) find them. An
// entry that cannot be made is skipped with an error.
void AttachResources(CThemeStreamNode* node) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CThemeStreamNode* child = node->GetChildNode(i);
    if (!IsResourcesTag(child->GetNodeName())) continue;
    for (int k = 0; k < child->GetChildCount(); ++k) {
      CThemeStreamNode* entry = child->GetChildNode(k);
      const char* key = entry->GetAttribute("x:Key");
      // "x:Key" goes before "Key". An empty "x:Key" does not fall back to "Key" and counts as no
      // key.
      if (!key) key = entry->GetAttribute("Key");
      if (!key || !*key) {
        RecordLoadError(
            NodeError(entry, std::string("a resource without a key: ") + entry->GetNodeName()));
        continue;
      }
      std::string error;
      IDVRObject* object = MakeResourceObject(entry, &error);
      if (!object) {
        RecordLoadError(error);
        continue;
      }
      node->AddResource(key, object);
      // Gives back the reference that MakeResourceObject returned; from here on the node has to
      // keep the object alive.
      object->Release();
    }
  }
  // Goes down only after all sections of this node are attached, so resources of nested elements
  // can refer to them even when the section comes after those elements. The sections themselves
  // are not entered.
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CThemeStreamNode* child = node->GetChildNode(i);
    if (!IsResourcesTag(child->GetNodeName())) AttachResources(child);
  }
}

}  // namespace

bool Utf8ToCp936(std::string_view text, std::string* out) {
  out->clear();
  out->reserve(text.size());
  thread_local Cp936Encoder encoder;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // ASCII bytes are the same in both encodings and need no converter.
    if (c < 0x80) {
      out->push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t length = Utf8SequenceLength(text, i);
    // On failure the output holds what was converted so far, so it is of use only when the result
    // is true.
    if (length == 0) return false;
    encoder.Append(text.data() + i, length, out);
    i += length;
  }
  return true;
}

bool IsResourcesTag(const char* tag) {
  if (!tag) return false;
  size_t n = std::strlen(tag);
  static const char kSuffix[] = ".Resources";
  const size_t s = sizeof(kSuffix) - 1;
  // Accepts "Resources" and names such as "Window.Resources". Requiring n > s refuses a bare
  // ".Resources" with no owner in front.
  return std::strcmp(tag, "Resources") == 0 || (n > s && std::strcmp(tag + n - s, kSuffix) == 0);
}

std::unique_ptr<CThemeStreamNode> ParseResourceText(const char* data, size_t size,
                                                    const std::string& sourceName,
                                                    std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  if (!data) {
    *error = Located(sourceName, 0, "no text");
    return nullptr;
  }
  if (size > FileSizeLimit()) {
    *error = Located(sourceName, 0, TooLargeText(FileSizeLimit()));
    return nullptr;
  }
  // An exception from the parsing, converting or attaching below becomes a null result, and a
  // partly built tree is freed by its unique_ptr.
  try {
    LineIndex lines(data, size);
    pugi::xml_document doc;
    // parse_default drops a DOCTYPE silently; parse_doctype keeps it as a node so that it can be
    // found and refused. Naming the encoding turns off pugixml's guessing.
    pugi::xml_parse_result parsed =
        doc.load_buffer(data, size, pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed) {
      *error = Located(sourceName, lines.LineOf(parsed.offset),
                       parsed.status == pugi::status_no_document_element ? "no root element"
                                                                         : parsed.description());
      return nullptr;
    }
    pugi::xml_node rootElement;
    // Walks the whole top level and does not stop at the root element, so a DOCTYPE node anywhere
    // on it is refused.
    for (pugi::xml_node child = doc.first_child(); child; child = child.next_sibling()) {
      if (child.type() == pugi::node_doctype) {
        *error =
            Located(sourceName, lines.LineOf(child.offset_debug()), "a DOCTYPE is not allowed");
        return nullptr;
      }
      if (child.type() == pugi::node_element && !rootElement) rootElement = child;
    }
    if (!rootElement) {
      *error = Located(sourceName, 1, "no root element");
      return nullptr;
    }
    auto root = std::make_unique<CThemeStreamNode>();
    root->SetSource(sourceName.c_str(), 0);
    Converter converter{sourceName, lines, {}};
    if (!converter.Convert(rootElement, root.get(), 0)) {
      *error = converter.error;
      return nullptr;
    }
    // Entries are made from finished nodes, so this has to wait until the whole tree is converted.
    AttachResources(root.get());
    return root;
  } catch (...) {
    *error = Located(sourceName, 0, "out of memory");
    return nullptr;
  }
}

std::unique_ptr<CThemeStreamNode> LoadResourceFile(const std::string& name, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  int fd = -1;
  try {
    fd = OpenResourceFile(name, error);
    if (fd < 0) return nullptr;
    const size_t limit = FileSizeLimit();
    std::string data;
    char chunk[65536];
    bool tooLarge = false;
    bool failed = false;
    for (;;) {
      ssize_t got = ::read(fd, chunk, sizeof(chunk));
      // A read interrupted by a signal is tried again. A result of 0 is the end of the file and
      // ends the loop without an error.
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        failed = got < 0;
        break;
      }
      // Checked before the append, so the buffer stays within the limit even if the file grows
      // while it is read. A file of exactly the limit is accepted.
      if (data.size() + static_cast<size_t>(got) > limit) {
        tooLarge = true;
        break;
      }
      data.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    // Tells the handler below that nothing is left to close. A second close could hit a descriptor
    // that another thread has been given under the same number.
    fd = -1;
    if (tooLarge) {
      *error = Located(name, 0, TooLargeText(limit));
      return nullptr;
    }
    if (failed) {
      *error = Located(name, 0, "cannot be read");
      return nullptr;
    }
    return ParseResourceText(data.data(), data.size(), name, error);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    *error = Located(name, 0, "out of memory");
    return nullptr;
  }
}

// Returns a reference that the caller must release, or null with *error filled in. Unlike in the
// two loaders above, error must not be null.
IDVRObject* MakeResourceObject(IDVRStream* node, std::string* error) {
  const char* tag = node->GetNodeName();
  IDVRObject* object = CreateDVRObject(tag, nullptr, 0);
  if (!object) {
    *error = NodeError(node, std::string("unknown class ") + tag);
    return nullptr;
  }
  if (dynamic_cast<IThemeElement*>(object)) {
    object->Release();
    *error = NodeError(node, std::string("an element cannot be a resource: ") + tag);
    return nullptr;
  }
  // The order of the tests decides for an object with several of these interfaces: text first,
  // then its own reading, then property by property. An object with none of them is returned as it
  // was created.
  if (auto* text = dynamic_cast<IThemeString*>(object)) {
    const char* value = node->GetAttribute("Text");
    // A Text attribute goes before the content between the tags.
    text->SetText(value ? value : node->GetText());
  } else if (auto* data = dynamic_cast<IDVRData*>(object)) {
    data->ReadDVRData(node);
  } else if (auto* host = dynamic_cast<IDVRPropertyHost*>(object)) {
    for (int i = 0; i < node->GetAttributeCount(); ++i) {
      const char* name = node->GetAttributeName(i);
      // An attribute that matches no property of the object is passed over without an error.
      if (IDVRProperty* property = host->FindProperty(name)) property->ReadAttri(node, name, 0);
    }
  }
  return object;
}

std::string NodeError(IDVRStream* node, const std::string& what) {
  if (!node) return what;
  const char* source = node->GetSourceName();
  // A null source name becomes empty text, since a std::string cannot be built from null.
  return Located(source ? source : "", node->GetSourceLine(), what);
}

}  // namespace theme_detail
