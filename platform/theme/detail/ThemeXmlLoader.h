// Resource files to resource nodes: XML parsed with pugixml, texts turned from UTF-8 into code
// page 936, the keyed objects of Resources sections made and attached to their nodes. Private to
// the theme library.
//
//   std::string error;
//   std::unique_ptr<CThemeStreamNode> root = theme_detail::LoadResourceFile("DlgVideoLayout.xaml",
//                                                                           &error);
//   if (!root) Report(error);            // "DlgVideoLayout.xaml:12: ..."
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/theme/ThemeStreamNode.h"

namespace theme_detail {

// The largest resource file read (theme_test::SetFileSizeLimit may set another).
constexpr size_t kMaxResourceFileBytes = 8u << 20;
// Elements nested deeper than this are refused (the builder recurses once per level).
constexpr int kMaxResourceNesting = 200;

// UTF-8 to code page 936; a character that code page 936 cannot hold becomes '?'. False (and
// `out` unspecified) when the text is not well-formed UTF-8.
bool Utf8ToCp936(std::string_view text, std::string* out);

// Whether a tag names a Resources section ("Resources" or "<Owner>.Resources").
bool IsResourcesTag(const char* tag);

// Parses a document. `sourceName` names it in errors and in the nodes' GetSourceName. Null, with
// "<source>:<line>: <what>" in `error`, when the document is refused.
std::unique_ptr<CThemeStreamNode> ParseResourceText(const char* data, size_t size,
                                                    const std::string& sourceName,
                                                    std::string* error);

// Opens a file of the resources folder for reading (ThemeManager.cpp): a regular file whose real
// place, links followed, is inside the folder. The descriptor, the caller's to close; -1 with
// "<name>:0: <what>" in `error` when refused.
int OpenResourceFile(const std::string& name, std::string* error);

// Reads a file of the resources folder (OpenResourceFile) and parses it.
std::unique_ptr<CThemeStreamNode> LoadResourceFile(const std::string& name, std::string* error);

// Makes the object a resource entry describes (its tag a class name through the registry) and
// fills it from the node: a theme string takes the "Text" attribute or the node's text; an
// IDVRData object reads the node (brushes, styles, templates); another property object reads
// the attributes into its properties. One reference, the caller's; null with `error` set for an
// unknown class or an element.
IDVRObject* MakeResourceObject(IDVRStream* node, std::string* error);

// "<source>:<line>: <what>" for a node.
std::string NodeError(IDVRStream* node, const std::string& what);

}  // namespace theme_detail
