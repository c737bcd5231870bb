// What the element base keeps besides the default blocks, and the library-wide element state:
// which elements are alive, the mouse and focus state, the attach data of grid cells. Private to
// the theme library.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/theme/ThemeElementBase.h"
#include "platform/theme/detail/ThemeResourceEntry.h"

namespace theme_detail {

struct ChildEntry {
  IThemeElement* element;  // one reference, the parent's
  bool logical;            // laid out by the parent (else placed by whoever added it)
};

struct ElementState {
  std::vector<ChildEntry> children;
  std::unordered_set<IThemeElement*> childSet;  // the elements of `children`, for lookups
  IDVRObject* elementObject = nullptr;  // one reference
  IDVRObject* controlObject = nullptr;  // one reference
  CSize desired;
  CRect slot;
  bool hasSlot = false;  // the slot was given by the parent's layout
  bool measured = false;
  bool measureDirty = true;
  bool arrangeDirty = true;
  int layoutDepth = 0;
  bool created = false;
  bool initialised = false;
  std::vector<std::unique_ptr<ResourceEntry>> resources;
  std::unordered_map<std::string, ResourceEntry*> resourceIndex;  // `resources` by key
  std::unique_ptr<IThemeData> ownedAttachData;
  std::vector<IThemeElement*> templateParts;  // children the template built

  // Takes `element` out of the children, searching from the end (where closing a tree takes
  // them from); false when it is no child.
  bool RemoveChild(IThemeElement* element) {
    if (childSet.erase(element) == 0) return false;
    for (size_t i = children.size(); i-- > 0;) {
      if (children[i].element == element) {
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    return true;
  }
};

// The element base part of an element, when it has one (every element built by the library).
CThemeElementBase* AsElementBase(IThemeElement* element);
IDVRObject* AsObject(IThemeElement* element);

// Every element base registers itself while it lives, under its element-base address and its
// IThemeElement address, so code holding a plain pointer to an element that may have been deleted
// outright (not released) can tell before it touches it. Any thread; guarded inside.
void RegisterLiveElement(const void* address);
void UnregisterLiveElement(const void* address);
bool IsLiveElement(const void* address);

// The mouse and keyboard state of the user-interface thread. Elements leave it when they die.
struct InputState {
  IThemeElement* hovered = nullptr;
  IThemeElement* pressed = nullptr;
  bool pressSeen = false;  // a left press went to the tree since the last release
  IThemeElement* focused = nullptr;
};
InputState& Input();
void ForgetInput(IThemeElement* element);

// What a grid keeps for a child: its cell.
class GridAttachData : public IThemeData {
 public:
  static constexpr int kType = 1;
  int GetDataType() override { return kType; }
  int row = 0;
  int column = 0;
  int rowSpan = 1;
  int columnSpan = 1;
};

// Open pop-ups are drawn and hit-tested above the rest of the tree whose render root is `root`
// (ThemePopup.cpp).
void RenderOpenPopups(IThemeElement* root, CThemeDrawingContext* context);
IThemeElement* HitTestOpenPopups(IThemeElement* root, CPoint point);
// A left press at `hit` closes the open pop-ups below `root` whose content does not hold `hit`.
void CloseOpenPopupsExcept(IThemeElement* root, IThemeElement* hit);

// Delivers an event from `source` up to the root (ThemeElementBase.h has the rule).
int DeliverEvent(IThemeElement* source, IThemeEvent* event);

}  // namespace theme_detail
