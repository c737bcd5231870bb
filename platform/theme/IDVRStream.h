// A node of a resource file as the theme library hands it to readers: a tag, attributes, child
// nodes, and the keyed resources visible from it.
//
//   const char* width = node->GetAttribute("Width");      // null when absent
//   for (int i = 0; i < node->GetChildCount(); ++i) Visit(node->GetChild(i));
//   IDVRObject* brush = node->FindResourceObject("TitleBrush");   // no reference added
#pragma once

#include "frame/IDVRInterface.h"
#include "frame/IDVRObject.h"

class NUV_INTERFACE IDVRStream : public virtual IDVRInterface {
 public:
  // The tag: a class name, or a keyword of the file format.
  virtual const char* GetNodeName() = 0;
  // The attribute's text exactly as written (raw bytes), or null when the node has none.
  virtual const char* GetAttribute(const char* name) = 0;
  virtual int GetAttributeCount() = 0;
  // Null for an index out of range.
  virtual const char* GetAttributeName(int index) = 0;
  virtual const char* GetAttributeValue(int index) = 0;
  virtual int GetChildCount() = 0;
  // Owned by the node; null for an index out of range.
  virtual IDVRStream* GetChild(int index) = 0;
  virtual IDVRStream* GetParentNode() = 0;
  // The text between the tags, "" when none.
  virtual const char* GetText() = 0;
  // The keyed resource of this node or of a node above it, then the theme's global resources;
  // null when none has the key. The stream keeps its reference; none is added for the caller.
  virtual IDVRObject* FindResourceObject(const char* key) = 0;
  // Where the node comes from, for error messages: file name ("" when none) and 1-based line
  // (0 when unknown).
  virtual const char* GetSourceName() = 0;
  virtual int GetSourceLine() = 0;
};
