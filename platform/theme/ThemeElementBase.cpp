/*
 * Builds a tree of themed elements from nodes, lays it out, draws and hit-tests it, and carries
 * events up it. Loading goes from LoadConfig to LoadNode, which takes a node's resources, then its
 * attributes, then its child nodes, each of which comes back through CreateChildElement. Layout
 * has two passes: MeasureElement stores a desired size, and ArrangeElement turns a slot into the
 * layout rectangle and passes the content box on to the children. A shared set of live addresses
 * lets a walk notice elements deleted by the code it calls, and per-thread counters bound nesting
 * and mark the root of a walk. The children list owns one reference to each child, while parent
 * pointers and template parts own none.
 */
#include "platform/theme/ThemeElementBase.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "binding/ThemeEvent.h"
#include "frame/CreateByName.h"
#include "platform/theme/ThemeDrawingContext.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeReadAttri.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/detail/ThemeElementState.h"
#include "platform/theme/detail/ThemeErrors.h"
#include "platform/theme/detail/ThemeLayoutMath.h"
#include "platform/theme/detail/ThemeLoadLimits.h"
#include "platform/theme/detail/ThemeXmlLoader.h"
#include "platform/win/Paint.h"
#include "platform/win/Wnd.h"

using theme_detail::AsElementBase;
using theme_detail::AsObject;
using theme_detail::ChildEntry;
using theme_detail::Sat;

namespace theme_detail {

namespace {

// Addresses of live elements. Guards `LiveSet()` for any thread (elements are made on the
// user-interface thread, but a test may make them elsewhere).
std::mutex g_LiveLock;
std::unordered_set<const void*>& LiveSet() {
  // Never deleted, so an element destroyed during static destruction can still take its address
  // out of the set.
  static auto* set = new std::unordered_set<const void*>();
  return *set;
}

// Nesting of Render and HitTestElement calls on this thread: 0 marks the root of a walk.
thread_local int t_RenderDepth = 0;
thread_local int t_HitDepth = 0;
// Nesting of elements being built from nodes on this thread.
thread_local int t_BuildDepth = 0;

// 536870911, standing for "no limit" both as a maximum size and as available room. MeasureElement
// does not cut a desired size down to it.
constexpr int kUnbounded = INT_MAX / 4;
// Counted per element by UpdateLayout: the fifth call nested in itself returns at once.
constexpr int kMaxLayoutNesting = 4;
// Bounds the path and the sender chain in DeliverEvent; elements above the 4096th on the path do
// not see the event.
constexpr size_t kMaxEventPath = 4096;

}  // namespace

// Null also for an element that implements the interface without this base. Callers treat such an
// element as foreign: it has no ElementState to reach and no entry in the live set to check.
CThemeElementBase* AsElementBase(IThemeElement* element) {
  return element ? dynamic_cast<CThemeElementBase*>(element) : nullptr;
}

IDVRObject* AsObject(IThemeElement* element) {
  return element ? dynamic_cast<IDVRObject*>(element) : nullptr;
}

void RegisterLiveElement(const void* address) {
  std::lock_guard<std::mutex> hold(g_LiveLock);
  LiveSet().insert(address);
}

void UnregisterLiveElement(const void* address) {
  std::lock_guard<std::mutex> hold(g_LiveLock);
  LiveSet().erase(address);
}

// Takes a bare address, so a pointer that may be stale can be asked about without being
// dereferenced. The lock is released on return, so the answer holds only until other code gets to
// delete the element.
bool IsLiveElement(const void* address) {
  std::lock_guard<std::mutex> hold(g_LiveLock);
  return LiveSet().count(address) != 0;
}

// One state per thread, so ForgetInput clears only the pointers held by the thread it is called
// on.
InputState& Input() {
  thread_local InputState state;
  return state;
}

void ForgetInput(IThemeElement* element) {
  InputState& input = Input();
  if (input.hovered == element) input.hovered = nullptr;
  if (input.pressed == element) input.pressed = nullptr;
  if (input.focused == element) input.focused = nullptr;
}

namespace {

bool Contains(const std::vector<IThemeEventHander*>& list, IThemeEventHander* handler) {
  return std::find(list.begin(), list.end(), handler) != list.end();
}

// The handlers of one element, then its own OnEvent unless it is one of them. Nonzero when one of
// them took the event. `base` is the element's element-base part (null for a foreign element).
int DeliverAt(IThemeElement* element, CThemeElementBase* base, IThemeEvent* event) {
  if (!base) {
    // What a foreign element's own handlers answer is not known here; only the result of its
    // OnEvent decides whether the event counts as taken.
    element->SendEvent(event);
    auto* own = dynamic_cast<IThemeEventHander*>(element);
    return own ? own->OnEvent(event) : 0;
  }
  IThemeEventSenderImp<IThemeElement>& sender = *base;
  // A handler may add or remove handlers while it runs, so the walk goes over a copy. One added
  // meanwhile is not called for this event; one removed is skipped by the lookup in the live list
  // below.
  std::vector<IThemeEventHander*> snapshot = sender.GetHanders();
  int taken = 0;
  for (IThemeEventHander* handler : snapshot) {
    // An earlier handler may have deleted the element, and the handler list with it, so this check
    // comes before each use of `sender`.
    if (!IsLiveElement(base)) return taken;
    if (!handler || !Contains(sender.GetHanders(), handler)) continue;
    // Taking the event does not stop the other handlers of the same element; it only keeps the
    // event from the elements further up.
    if (handler->OnEvent(event)) taken = 1;
  }
  if (!IsLiveElement(base)) return taken;
  IThemeEventHander* own = base;
  // Looked up in the copy, not the current list: an element registered as its own handler has had
  // its turn in the loop, even if it has taken itself off the list since.
  if (!Contains(snapshot, own) && own->OnEvent(event)) taken = 1;
  return taken;
}

}  // namespace

namespace {

// An element kept alive for a walk by one reference. Its parts are looked up while it surely
// lives: one deleted outright meanwhile must not be touched again.
struct HeldStep {
  // `base` is null for a foreign element. `held` is null when the element is not a counted object,
  // and then no reference is taken or released.
  IThemeElement* element;
  CThemeElementBase* base;
  IDVRObject* held;
};

bool Holds(const std::vector<HeldStep>& steps, IThemeElement* element) {
  for (const HeldStep& s : steps)
    if (s.element == element) return true;
  return false;
}

void Hold(std::vector<HeldStep>* steps, IThemeElement* element) {
  HeldStep step{element, AsElementBase(element), AsObject(element)};
  if (step.held) step.held->AddRef();
  steps->push_back(step);
}

void LetGo(const std::vector<HeldStep>& steps) {
  for (const HeldStep& step : steps) {
    // A reference does not stop an outright delete, so an element of the library is looked up
    // before its reference is given back. A foreign one cannot be looked up and is released as it
    // stands.
    if (!step.held || (step.base && !IsLiveElement(step.base))) continue;
    step.held->Release();
  }
}

}  // namespace

int DeliverEvent(IThemeElement* source, IThemeEvent* event) {
  if (!source || !event) return 0;
  // The path is fixed before the walk, each element on it kept alive by one reference.
  std::vector<HeldStep> path;
  for (IThemeElement* e = source; e && path.size() < kMaxEventPath; e = e->GetParentElement()) {
    // Meeting an element twice means that the parent pointers form a loop: A, B, A gives the path
    // A, B.
    if (Holds(path, e)) break;
    Hold(&path, e);
  }
  // The sender, and the elements between it and the path, are kept alive as well: a handler may
  // take the sender out of the tree while the elements above still look at it. A sender that is
  // no live element of the library (a foreign one, or one already gone) is not touched.
  std::vector<HeldStep> senderChain;
  IThemeElement* sender = event->GetSender();
  if (sender && IsLiveElement(sender)) {
    for (IThemeElement* e = sender; e && senderChain.size() < kMaxEventPath;
         e = e->GetParentElement()) {
      // Stops where the chain joins the path, whose elements are already held. With a button in a
      // border in a panel, and the panel as source, the path starts at the panel and this chain
      // holds the button and the border.
      if (Holds(path, e) || Holds(senderChain, e) || !IsLiveElement(e)) break;
      Hold(&senderChain, e);
    }
  }
  int taken = 0;
  for (const HeldStep& step : path) {
    if (step.base && !IsLiveElement(step.base)) continue;  // deleted outright meanwhile
    if (DeliverAt(step.element, step.base, event)) {
      taken = 1;
      // The first element with a handler that takes the event ends the walk; its ancestors do not
      // get the event.
      break;
    }
  }
  // Released only after the walk, since a release may destroy an element that the steps above
  // still refer to.
  LetGo(path);
  LetGo(senderChain);
  return taken;
}

}  // namespace theme_detail

namespace {

// A child as it was when a walk over the children began. Code run for one child (a module's
// CreateElement, DestroyElement or Arrange) may delete another outright, so each is checked before
// it is used; an element not built on the element base cannot be checked and is taken as alive.
struct ChildSnapshot {
  IThemeElement* element;
  CThemeElementBase* base;
  bool Alive() const { return !base || theme_detail::IsLiveElement(base); }
};

// With `logicalOnly` the children added through AddChildElement are left out. Creating, destroying
// and arranging ask for that; Render takes every child.
std::vector<ChildSnapshot> Snapshot(const std::vector<ChildEntry>& children, bool logicalOnly) {
  std::vector<ChildSnapshot> out;
  for (const ChildEntry& entry : children)
    if (!logicalOnly || entry.logical) out.push_back({entry.element, AsElementBase(entry.element)});
  return out;
}

// One level more of a thread's nesting count while it lives, also when an exception passes.
class Nested {
 public:
  explicit Nested(int& depth) : m_Depth(depth) { ++m_Depth; }
  ~Nested() { --m_Depth; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

 private:
  int& m_Depth;
};

int Clamp(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}
int NonNegative(int v) { return v < 0 ? 0 : v; }

// Moves every window owned by an element below `element` out of sight (a zero-size rectangle at
// its place), without laying the elements out.
void HideDescendantWindows(IThemeElement* element) {
  for (int i = 0; i < element->GetChildElementCount(); ++i) {
    IThemeElement* child = element->GetChildElement(i);
    if (!child) continue;
    CWnd* wnd = child->GetElementWnd();
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (hwnd && ::IsWindow(hwnd) && (::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) {
      RECT r;
      ::GetWindowRect(hwnd, &r);
      // GetWindowRect answers in screen coordinates, while SetWindowPos places a child window in
      // its parent's client coordinates, hence the conversion.
      POINT p{r.left, r.top};
      ::ScreenToClient(::GetParent(hwnd), &p);
      ::SetWindowPos(hwnd, nullptr, p.x, p.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
      // The windows inside this one are clipped by it and vanish with it, so there is no need to
      // go further down.
      continue;
    }
    HideDescendantWindows(child);
  }
}

}  // namespace

// ---- construction -----------------------------------------------------------------------------

CThemeElementBase::CThemeElementBase() : m_State(std::make_unique<theme_detail::ElementState>()) {
  // Registered under two addresses: the IThemeElement part may lie elsewhere in the object than
  // the object itself, and callers ask with either pointer. DeliverEvent, for one, asks with the
  // sender's interface pointer and with the base pointer of each step.
  theme_detail::RegisterLiveElement(this);
  theme_detail::RegisterLiveElement(static_cast<IThemeElement*>(this));
  // The blocks leave these without a value; "not set" and the usual starts of an element.
  m_Width = -1;
  // Negative means "not set" for width, height and the two maximums; 0 is a real size. The
  // minimums below need no such mark, as 0 already demands nothing.
  m_Height = -1;
  m_MaxWidth = -1;
  m_MaxHeight = -1;
  m_MinWidth = 0;
  m_MinHeight = 0;
  m_HorizontalAlignment = HorizontalAlignment_Stretch;
  m_VerticalAlignment = VerticalAlignment_Stretch;
  m_Visibility = Visibility_Visible;
  m_Opacity = 1.0;
  m_OpacityMask = nullptr;
  m_IsEnabled = true;
  m_IsHitTestVisible = true;
  m_FontSize = 0;
  m_HorizontalContentAlignment = HorizontalAlignment_Left;
  m_VerticalContentAlignment = VerticalAlignment_Top;
  m_IsTabStop = false;
  m_TabIndex = 0;
  m_IsVisible = true;
}

CThemeElementBase::~CThemeElementBase() {
  theme_detail::ForgetInput(this);
  // From here on the element counts as gone, so a walk still on the stack that holds its address
  // skips it, also while the releases below run other code.
  theme_detail::UnregisterLiveElement(this);
  theme_detail::UnregisterLiveElement(static_cast<IThemeElement*>(this));
  // Deleted outright while still listed: the parent forgets the entry without a release. A parent
  // pointer may outlive its element (set but never listed): it is checked before it is touched.
  IThemeElement* parentElement = GetParentElement();
  CThemeElementBase* parent = parentElement && theme_detail::IsLiveElement(parentElement)
                                  ? AsElementBase(parentElement)
                                  : nullptr;
  if (parent) parent->m_State->RemoveChild(this);
  std::vector<ChildEntry> children;
  // Moved out first, so code run by the releases below finds an element without children instead
  // of a list being taken apart.
  children.swap(m_State->children);
  m_State->childSet.clear();
  for (const ChildEntry& entry : children) {
    CThemeElementBase* child = AsElementBase(entry.element);
    if (child && !theme_detail::IsLiveElement(child)) continue;
    // Only a child that still points here loses its parent; one that has been given another parent
    // keeps it.
    if (entry.element->GetParentElement() == static_cast<IThemeElement*>(this))
      entry.element->SetParentElement(nullptr);
    if (IDVRObject* object = AsObject(entry.element)) object->Release();
  }
  if (m_State->elementObject) m_State->elementObject->Release();
  if (m_State->controlObject) m_State->controlObject->Release();
  m_State->elementObject = nullptr;
  m_State->controlObject = nullptr;
}

// ---- IDVRData ---------------------------------------------------------------------------------

int CThemeElementBase::ReadDVRData(IDVRStream* stream) {
  if (!stream) return 0;
  // Reads the attributes only. Local resources and child nodes are taken by LoadConfig.
  OnReadPropertys(stream);
  return 1;
}

int CThemeElementBase::WriteDVRData(IDVRStream*) { return 0; }

// 0 means not taken, so an event goes on to the parent unless a handler takes it.
int CThemeElementBase::OnEvent(IThemeEvent*) { return 0; }

// ---- children ---------------------------------------------------------------------------------

IThemeElement* CThemeElementBase::GetChildElement(int index) {
  auto& children = m_State->children;
  // An index out of range gives null, so callers can probe without asking for the count first.
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
  return children[static_cast<size_t>(index)].element;
}

int CThemeElementBase::GetChildElementCount() { return static_cast<int>(m_State->children.size()); }

namespace {

// Bounds a climb along parent pointers, which outside code can set into a loop. Past it the
// candidate counts as not found.
constexpr int kMaxParentSteps = 100000;

// The element itself counts as a match, so the one test refuses both an element as its own child
// and an ancestor as a child.
bool IsSelfOrAncestor(IThemeElement* self, IThemeElement* candidate) {
  int steps = 0;
  for (IThemeElement* e = self; e && steps < kMaxParentSteps; e = e->GetParentElement(), ++steps)
    if (e == candidate) return true;
  return false;
}

// Whether `target` is `root` or listed anywhere below it. The walk follows the children lists, not
// the parent pointers, which code outside the library may set on its own; it stops at an element
// it has seen, so it ends whatever it meets.
bool IsInSubtree(IThemeElement* root, IThemeElement* target) {
  // A stack on the heap instead of recursion, so a deep tree does not use up the call stack.
  // InsertChild runs this over the whole subtree of the child it adds.
  std::vector<IThemeElement*> pending{root};
  std::unordered_set<IThemeElement*> seen{root};
  while (!pending.empty()) {
    IThemeElement* e = pending.back();
    pending.pop_back();
    if (e == target) return true;
    for (int i = 0; i < e->GetChildElementCount(); ++i) {
      IThemeElement* child = e->GetChildElement(i);
      if (child && seen.insert(child).second) pending.push_back(child);
    }
  }
  return false;
}

}  // namespace

int CThemeElementBase::AddLogicalChild(IThemeElement* child, int index) {
  return InsertChild(child, index, true);
}

int CThemeElementBase::InsertChild(IThemeElement* child, int index, bool logical) {
  // Never a cycle: this element must be neither the child nor below it, whether the parent
  // pointers or the children lists say so.
  if (!child || m_State->childSet.count(child) || IsSelfOrAncestor(this, child) ||
      IsInSubtree(child, this))
    return 0;
  // The child set mirrors this list and serves for the duplicate test above; the two have to be
  // changed together.
  auto& children = m_State->children;
  IDVRObject* object = AsObject(child);
  // The list owns a reference to each child, so an element that is not a counted object cannot be
  // listed.
  if (!object) return 0;
  // Room for the entry first (growing geometrically), so that adding it cannot fail.
  try {
    // Asks for room for 4 entries, then 12, then 28. With the room there, the insertions further
    // down need no memory, so the list and the set cannot drift apart.
    if (children.size() == children.capacity()) children.reserve(children.size() * 2 + 4);
  } catch (...) {
    return 0;  // no memory: not added
  }
  // Taken before the old parent lets go: the reference DelChildElement releases may be the last
  // one.
  object->AddRef();
  // A child of another element leaves it first: an element has one parent. A parent pointer may
  // outlive its element (set but never listed): it is checked before it is touched.
  IThemeElement* oldParent = child->GetParentElement();
  if (oldParent && oldParent != static_cast<IThemeElement*>(this) &&
      theme_detail::IsLiveElement(oldParent)) {
    if (CThemeElementBase* old = AsElementBase(oldParent)) old->DelChildElement(child);
  }
  try {
    m_State->childSet.insert(child);
  } catch (...) {
    object->Release();  // no memory for the set: not added
    return 0;
  }
  ChildEntry entry{child, logical};
  // An index below 0 or past the end appends; with three children, 3 and -1 do the same.
  if (index < 0 || static_cast<size_t>(index) >= children.size()) {
    children.push_back(entry);
  } else {
    children.insert(children.begin() + index, entry);
  }
  // A child from CreateChildElement has its parent already, since that is set before its node is
  // loaded.
  if (child->GetParentElement() != static_cast<IThemeElement*>(this)) child->SetParentElement(this);
  InvalidateMeasure();
  return 1;
}

// Not logical: such a child is drawn, hit-tested and found by name, but the default measuring and
// arranging and the create and destroy walks pass it over.
int CThemeElementBase::AddChildElement(IThemeElement* child) {
  return InsertChild(child, -1, false);
}

int CThemeElementBase::DelChildElement(IThemeElement* child) {
  if (m_State->RemoveChild(child)) {
    auto& parts = m_State->templateParts;
    // Template parts are bare pointers. One left here would have RemoveTemplateParts touch a child
    // that the release below may destroy.
    parts.erase(std::remove(parts.begin(), parts.end(), child), parts.end());
    if (child->GetParentElement() == static_cast<IThemeElement*>(this))
      child->SetParentElement(nullptr);
    // Last use of the child, since this may be its last reference.
    if (IDVRObject* object = AsObject(child)) object->Release();
    InvalidateMeasure();
    return 1;
  }
  return 0;
}

CPoint CThemeElementBase::RenderToPoint(CPoint point) {
  if (HasOwnWindow()) return point;
  CRect r = GetLayoutRect();
  // From the element's own coordinates to those of its hosting window: with the layout rectangle
  // at 30,40 the point 5,5 becomes 35,45. PointToRender goes the other way. An element with its
  // own window already works in that window's coordinates, so its points pass unchanged.
  return point + r.TopLeft();
}

CPoint CThemeElementBase::PointToRender(CPoint point) {
  if (HasOwnWindow()) return point;
  CRect r = GetLayoutRect();
  return point - r.TopLeft();
}

// ---- framework --------------------------------------------------------------------------------

void CThemeElementBase::SetStyle(IThemeStyle* style) {
  IThemeStyle* old = GetStyle();
  IDVRObject* keep = old ? DVRObjectOf(old) : nullptr;
  if (keep) keep->AddRef();  // OnStyleChanged may look at it after the field let it go
  IThemeElementFramework::SetStyle(style);
  // Setting the same style again does not apply it again; UpdateElement does that.
  if (old != style) OnStyleChanged(old, style);
  if (keep) keep->Release();
}

namespace {

void StoreCounted(IDVRObject*& field, IDVRObject* value) {
  // The new object is counted before the old one is released, so storing the object already held
  // cannot destroy it. The field is changed before the release, which may run code that reads it.
  if (value) value->AddRef();
  IDVRObject* old = field;
  field = value;
  if (old) old->Release();
}

}  // namespace

IDVRObject* CThemeElementBase::GetElementObject() { return m_State->elementObject; }

void CThemeElementBase::SetElementObject(IDVRObject* object) {
  StoreCounted(m_State->elementObject, object);
}

IDVRObject* CThemeElementBase::GetControlObject() { return m_State->controlObject; }

void CThemeElementBase::SetControlObject(IDVRObject* object) {
  StoreCounted(m_State->controlObject, object);
}

// ---- building ---------------------------------------------------------------------------------

int CThemeElementBase::InitElement() {
  // CreateElement looks at this flag, so an element destroyed and created again is not initialised
  // twice.
  m_State->initialised = true;
  return 1;
}

int CThemeElementBase::LoadConfig(IDVRStream* stream) {
  if (!stream) return 0;
  theme_detail::LoadScope load;
  try {
    // 1 means loaded, 0 no stream, and -1 an exception, which is recorded and goes no further.
    // What was read before the exception stays in the element.
    LoadNode(stream);
    return 1;
  } catch (...) {
    theme_detail::RecordBuildFailure(stream);
    return -1;
  }
}

void CThemeElementBase::LoadNode(IDVRStream* stream) {
  // Resources come before attributes and children, because both may look them up through
  // FindResource. Only this stream class carries local resources; any other goes straight to its
  // attributes.
  if (auto* node = dynamic_cast<CThemeStreamNode*>(stream)) {
    auto& resources = m_State->resources;
    auto& index = m_State->resourceIndex;
    for (int i = 0; i < node->GetLocalResourceCount(); ++i) {
      const char* key = node->GetLocalResourceKey(i);
      IDVRObject* object = node->GetLocalResourceObject(i);
      auto found = index.find(key);
      if (found != index.end()) {
        // A repeated key changes the object inside the existing entry. The entry stays, so
        // pointers that FindResource has handed out remain valid.
        found->second->Replace(object);
        continue;
      }
      resources.push_back(std::make_unique<theme_detail::ResourceEntry>(key, object));
      try {
        index.emplace(key, resources.back().get());
      } catch (...) {
        // The index holds bare pointers into the list. An entry that could not be indexed is taken
        // out again to keep both in step, and the exception goes on to the load that called.
        resources.pop_back();
        throw;
      }
    }
  }
  OnReadPropertys(stream);
  LoadContent(stream);
}

int CThemeElementBase::SaveConfig(IDVRStream*) { return 0; }

int CThemeElementBase::OnReadPropertys(IDVRStream* node) {
  if (!node) return 0;
  // Read before the others wherever it stands in the node, so attributes written on the element
  // are read after the style and can override what it sets.
  if (node->GetAttribute("Style")) OnReadPropertyItem(node, "Style");
  for (int i = 0; i < node->GetAttributeCount(); ++i) {
    const char* name = node->GetAttributeName(i);
    // None of these is a property to set here: the style has been read, keys name a resource, and
    // the prefix test covers both "xmlns" and "xmlns:x".
    if (!name || std::strcmp(name, "Style") == 0 || std::strcmp(name, "x:Key") == 0 ||
        std::strcmp(name, "Key") == 0 || std::strncmp(name, "xmlns", 5) == 0)
      continue;
    if (std::strcmp(name, "x:Name") == 0) {
      // Goes to the Name property, but is read under the attribute's own name, as that is where
      // the node keeps the value.
      if (IDVRProperty* property = FindProperty("Name")) property->ReadAttri(node, name, 0);
      continue;
    }
    if (std::strchr(name, '.')) continue;  // attached: the parent's (OnCreateThemeData)
    OnReadPropertyItem(node, name);
  }
  return 1;
}

int CThemeElementBase::OnReadPropertyItem(IDVRStream* node, const char* name) {
  if (!node || !name) return 0;
  IDVRProperty* property = FindProperty(name);
  // 0 for a property the element does not have as well as for a value that was not read;
  // OnReadPropertys ignores it and goes on with the next attribute.
  if (!property) return 0;
  return property->ReadAttri(node, name, 0) ? 1 : 0;
}

IThemeData* CThemeElementBase::OnCreateThemeData(IDVRStream* childNode) {
  if (!childNode) return nullptr;
  // Row, column, row span and column span, with the values that apply when an attribute is
  // missing.
  int values[4] = {0, 0, 1, 1};
  static const char* const kNames[4] = {"Grid.Row", "Grid.Column", "Grid.RowSpan",
                                        "Grid.ColumnSpan"};
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    int32_t v = 0;
    if (ThemeReadAttri(childNode, kNames[i], &v, ThemeAttri_Int)) {
      values[i] = v;
      any = true;
    }
  }
  // Without a single Grid attribute there is no data at all, rather than data full of defaults.
  if (!any) return nullptr;
  auto* data = new theme_detail::GridAttachData();
  // Brings values into range: a row of -2 becomes 0 and a span of 0 becomes 1. The caller owns the
  // result.
  data->row = std::max(0, values[0]);
  data->column = std::max(0, values[1]);
  data->rowSpan = std::max(1, values[2]);
  data->columnSpan = std::max(1, values[3]);
  return data;
}

void CThemeElementBase::OnStyleChanged(IThemeStyle*, IThemeStyle* newStyle) {
  // UpdateElement passes the same style as old and new to have it applied again. With no new style
  // nothing is applied, but the element is still measured and drawn anew.
  if (newStyle) newStyle->ApplyTo(this);
  InvalidateMeasure();
  InvalidateVisual();
}

int CThemeElementBase::OnTemplateBinding(IThemeTemplateControl*) { return 1; }

IDVRObject* CThemeElementBase::InstanceObject(const char* className) {
  if (!className || !*className) return nullptr;
  // The node's tag is the class name. The caller gets a reference to release, as
  // CreateChildElement and LoadPropertyElement do.
  return CreateDVRObject(className, nullptr, 0);
}

IDVRObject* CThemeElementBase::InstanceObject(IDVRStream* node) {
  return node ? InstanceObject(node->GetNodeName()) : nullptr;
}

// Property element syntax: <Owner.Property><Object .../></Owner.Property>.
void CThemeElementBase::LoadPropertyElement(IDVRStream* node) {
  CThemeElementBase* owner = this;
  const char* tag = node->GetNodeName();
  // The property name is what follows the last dot, so "Grid.Background" looks up "Background" on
  // this element. The part before the dot is not compared with anything.
  const char* dot = std::strrchr(tag, '.');
  IDVRProperty* property = dot ? owner->FindProperty(dot + 1) : nullptr;
  if (!property || !property->IsObject() || node->GetChildCount() == 0) {
    theme_detail::RecordLoadError(
        theme_detail::NodeError(node, std::string("no object property for ") + tag));
    return;
  }
  // A property takes one value: further child nodes are not looked at.
  IDVRStream* valueNode = node->GetChild(0);
  // A value is built like a child: it counts against the nesting limit and the load's budget.
  if (theme_detail::t_BuildDepth >= theme_detail::kMaxResourceNesting) {
    theme_detail::RecordLoadError(theme_detail::NodeError(valueNode, "elements nested too deep"));
    return;
  }
  theme_detail::LoadScope load;
  if (!theme_detail::CountElement(valueNode)) return;
  IDVRObject* object = nullptr;
  try {
    object = owner->InstanceObject(valueNode);
    if (!object) {
      theme_detail::RecordLoadError(theme_detail::NodeError(
          valueNode, std::string("unknown class ") + valueNode->GetNodeName()));
      return;
    }
    // Elements are asked for first: their ReadDVRData would read attributes only, whereas
    // LoadConfig also builds what is nested in the node.
    if (auto* element = dynamic_cast<IThemeElement*>(object)) {
      Nested level(theme_detail::t_BuildDepth);
      element->LoadConfig(valueNode);
    } else if (auto* text = dynamic_cast<IThemeString*>(object)) {
      const char* value = valueNode->GetAttribute("Text");
      // A Text attribute wins over the text inside the node.
      text->SetText(value ? value : valueNode->GetText());
    } else if (auto* data = dynamic_cast<IDVRData*>(object)) {
      data->ReadDVRData(valueNode);
    }
    // Set after loading, so the property receives the finished object and not an empty one.
    property->SetObject(object);
  } catch (...) {
    theme_detail::RecordBuildFailure(valueNode);
  }
  // Gives back the reference from creation, on success and failure alike.
  if (object) object->Release();
}

int CThemeElementBase::LoadContent(IDVRStream* node) {
  if (!node) return 0;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    IDVRStream* child = node->GetChild(i);
    if (!child) continue;
    const char* tag = child->GetNodeName();
    // Resource sections are not children; local resources reach the element through LoadNode.
    if (theme_detail::IsResourcesTag(tag)) continue;
    if (std::strchr(tag, '.')) {
      LoadPropertyElement(child);
      continue;
    }
    // A child that could not be built is left out, and its siblings are still built.
    CreateChildElement(child);
  }
  return 1;
}

IThemeElement* CThemeElementBase::CreateChildElement(IDVRStream* node) {
  if (!node) return nullptr;
  // LoadConfig of a child comes back here for the grandchildren, so this limit bounds the
  // recursion on the call stack. It is checked before anything is created.
  if (theme_detail::t_BuildDepth >= theme_detail::kMaxResourceNesting) {
    theme_detail::RecordLoadError(theme_detail::NodeError(node, "elements nested too deep"));
    return nullptr;
  }
  theme_detail::LoadScope load;
  if (!theme_detail::CountElement(node)) return nullptr;
  IDVRObject* object = nullptr;
  try {
    object = InstanceObject(node);
    if (!object) {
      theme_detail::RecordLoadError(
          theme_detail::NodeError(node, std::string("unknown class ") + node->GetNodeName()));
      return nullptr;
    }
    auto* element = dynamic_cast<IThemeElement*>(object);
    if (!element) {
      theme_detail::RecordLoadError(
          theme_detail::NodeError(node, std::string("not an element: ") + node->GetNodeName()));
      object->Release();
      return nullptr;
    }
    // Set before the node is loaded, though the child is listed only afterwards: FindResource
    // climbs the parent pointers, so the child's attributes can already use resources of its
    // ancestors.
    element->SetParentElement(this);
    if (IThemeData* data = OnCreateThemeData(node)) {
      if (CThemeElementBase* base = AsElementBase(element)) {
        // The child's state owns the data, and the attach-data field only points to it.
        // SetParentAttachData then sees the same pointer and leaves the owned data alone.
        base->m_State->ownedAttachData.reset(data);
        base->SetParentAttachData(data);
      } else {
        // A foreign element has no state to own the data, so it goes without.
        delete data;
      }
    }
    {
      Nested level(theme_detail::t_BuildDepth);
      element->LoadConfig(node);
    }
    AddLogicalChild(element, -1);
    // AddLogicalChild has taken the list's own reference. Dropping this one leaves the list as
    // owner, so the pointer returned is borrowed.
    object->Release();
    return element;
  } catch (...) {
    // Out of memory, in practice: the element is left out and the rest of the load goes on.
    theme_detail::RecordBuildFailure(node);
    if (object) object->Release();
    return nullptr;
  }
}

int CThemeElementBase::CreateElement(IThemeElement* parent) {
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  if (!m_State->initialised) InitElement();
  // From here on CreateVisulTree creates the parts it builds itself; before, it leaves them to the
  // walk below.
  m_State->created = true;
  for (const ChildSnapshot& child : Snapshot(m_State->children, true)) {
    // Each child is checked when its turn comes, since code run for an earlier one may have
    // created or deleted it.
    if (!child.Alive() || (child.base && child.base->m_State->created)) continue;
    child.element->CreateElement(this);
  }
  SetNotifyEnabled(true);
  InvalidateMeasure();
  return 1;
}

int CThemeElementBase::DestroyElement() {
  for (const ChildSnapshot& child : Snapshot(m_State->children, true)) {
    if (!child.Alive() || (child.base && !child.base->m_State->created)) continue;
    child.element->DestroyElement();
  }
  // Children go first, the element itself last. It stays in the tree with its children and can be
  // created again.
  m_State->created = false;
  return 1;
}

int CThemeElementBase::CreateVisulTree() {
  IThemeTemplateControl* controlTemplate = GetTemplate();
  // Having no template, or one without a tree, counts as success; 0 means that the template was
  // refused or failed.
  if (!controlTemplate) return 1;
  IDVRStream* tree = controlTemplate->GetVisualTree();
  if (!tree) return 1;
  try {
    // A template whose tree uses it again would build itself without end (twice per level when
    // two of its elements take it): refused there, the rest of the tree stands.
    theme_detail::TemplateUse use(controlTemplate);
    if (use.Refused()) {
      theme_detail::RecordLoadError(theme_detail::NodeError(
          tree, "a template is used inside its own instantiation; it is not applied there"));
      return 0;
    }
    theme_detail::LoadScope load;
    if (IThemeElement* part = CreateChildElement(tree)) {
      // A bare pointer: the children list owns the part. Parts are added to those already there,
      // so an earlier set has to go through RemoveTemplateParts first.
      m_State->templateParts.push_back(part);
      if (m_State->created) part->CreateElement(this);
    }
    OnTemplateBinding(controlTemplate);
    return 1;
  } catch (...) {
    theme_detail::RecordBuildFailure(tree);
    return 0;
  }
}

void CThemeElementBase::RemoveTemplateParts() {
  std::vector<IThemeElement*> parts;
  // Moved out because DelChildElement erases from this very list and would upset a loop over it.
  parts.swap(m_State->templateParts);
  for (IThemeElement* part : parts) {
    CThemeElementBase* base = AsElementBase(part);
    if (base && !theme_detail::IsLiveElement(base)) continue;
    // Destroyed while still held by the children list; taking it out may release the last
    // reference.
    part->DestroyElement();
    DelChildElement(part);
  }
}

void CThemeElementBase::UpdateElement() {
  if (IThemeStyle* style = GetStyle()) OnStyleChanged(style, style);
  InvalidateVisual();
}

IThemeElement* CThemeElementBase::GetLogicElement(int index) {
  if (index < 0) return nullptr;
  // Counts logical children only. With A logical, B not and C logical, index 1 gives C, whereas
  // GetChildElement(1) gives B.
  for (const ChildEntry& entry : m_State->children)
    if (entry.logical && index-- == 0) return entry.element;
  return nullptr;
}

std::vector<IThemeElement*> CThemeElementBase::GetLogicElements() {
  std::vector<IThemeElement*> out;
  for (const ChildEntry& entry : m_State->children)
    if (entry.logical) out.push_back(entry.element);
  return out;
}

int CThemeElementBase::GetLogicElementCount() {
  int count = 0;
  for (const ChildEntry& entry : m_State->children)
    if (entry.logical) ++count;
  return count;
}

IThemeElement* CThemeElementBase::FindElement(CString name) {
  if (name.IsEmpty()) return nullptr;
  // The element itself comes first, then its children in list order, each with its whole subtree,
  // so of several equal names the first in that order is found.
  if (GetName() == name) return this;
  for (size_t i = 0; i < m_State->children.size(); ++i) {
    IThemeElement* child = m_State->children[i].element;
    if (IThemeElement* found = child->FindElement(name)) return found;
  }
  return nullptr;
}

IThemeResource* CThemeElementBase::FindResource(CString key, int kind) {
  if (key.IsEmpty()) return nullptr;
  try {
    const std::string name = key.GetString();
    int steps = 0;
    for (IThemeElement* e = this; e && steps < 100000; e = e->GetParentElement(), ++steps) {
      CThemeElementBase* base = AsElementBase(e);
      if (!base) continue;
      auto& index = base->m_State->resourceIndex;
      auto found = index.find(name);
      // The nearest element wins. An entry with the right key but another kind does not end the
      // search, which goes on with the parent and at last the theme manager.
      if (found != index.end() && found->second->Matches(kind)) return found->second;
    }
  } catch (...) {
    return nullptr;  // no memory for the key's copy
  }
  return CThemeManager::GetThemeManger()->FindResource(key, kind);
}

// ---- layout -----------------------------------------------------------------------------------

CRect CThemeElementBase::ContentRect(const CRect& box) {
  CRect b = GetBorderThickness();
  CRect p = GetPadding();
  CRect r(Sat(int64_t{box.left} + b.left + p.left), Sat(int64_t{box.top} + b.top + p.top),
          Sat(int64_t{box.right} - b.right - p.right),
          Sat(int64_t{box.bottom} - b.bottom - p.bottom));
  // Border and padding wider than the box leave an empty rectangle, not an inverted one: a box
  // from 0 to 10 with 7 taken on each side gives left 7 and right 3, and right is set to 7.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool CThemeElementBase::HasOwnWindow() {
  CWnd* wnd = GetElementWnd();
  HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  // The handle is checked too, because a CWnd can outlive the window it stood for.
  return hwnd && ::IsWindow(hwnd);
}

CRect CThemeElementBase::GetLayoutSlot() { return m_State->slot; }

CSize CThemeElementBase::GetDesiredSize() { return m_State->desired; }

bool CThemeElementBase::IsElementCreated() { return m_State->created; }

bool CThemeElementBase::IsEnabledInTree() {
  int steps = 0;
  for (IThemeElement* e = this; e && steps < 100000; e = e->GetParentElement(), ++steps)
    if (!e->GetIsEnabled()) return false;
  return true;
}

CSize CThemeElementBase::MeasureOverride(CSize available) {
  CSize wanted;
  for (const ChildEntry& entry : m_State->children) {
    if (!entry.logical) continue;
    CSize s = entry.element->Measure(available);
    // The children share one content box, so the widest and the tallest decide: 60x10 and 20x40
    // want 60x40.
    wanted.cx = std::max(wanted.cx, s.cx);
    wanted.cy = std::max(wanted.cy, s.cy);
  }
  return wanted;
}

void CThemeElementBase::ArrangeOverride(CRect content) {
  for (const ChildSnapshot& child : Snapshot(m_State->children, true))
    if (child.Alive()) ArrangeChild(child.element, content);
}

void CThemeElementBase::ArrangeChild(IThemeElement* child, const CRect& slot) {
  if (!child) return;
  if (CThemeElementBase* base = AsElementBase(child)) {
    if (!theme_detail::IsLiveElement(base)) return;
    // Kept so that UpdateLayout can later lay out this child alone, in the room its parent last
    // gave it.
    base->m_State->slot = slot;
    base->m_State->hasSlot = true;
  }
  child->Arrange(slot);
}

CSize CThemeElementBase::MeasureElement(CSize available) {
  auto& state = *m_State;
  state.measured = true;
  // Cleared at the start, so an invalidation made while the children are measured is still seen by
  // the next arrange.
  state.measureDirty = false;
  if (GetVisibility() == Visibility_Collapsed) {
    // Margins do not count either: a collapsed element takes no room at all.
    state.desired = CSize(0, 0);
    SetLayoutSize(state.desired);
    return state.desired;
  }
  int availW = available.cx < 0 ? 0 : available.cx;
  int availH = available.cy < 0 ? 0 : available.cy;
  CRect m = GetMargin();
  int maxW = GetMaxWidth() >= 0 ? GetMaxWidth() : theme_detail::kUnbounded;
  int maxH = GetMaxHeight() >= 0 ? GetMaxHeight() : theme_detail::kUnbounded;
  int minW = NonNegative(GetMinWidth());
  int minH = NonNegative(GetMinHeight());
  // With 200 available, margins of 10 each side leave 180. Borders of 1 and paddings of 4 take 10
  // more, so the children see 170. Content 100 wide then gives 110 with the chrome and a desired
  // width of 130 with the margins.
  int w = NonNegative(Sat(int64_t{availW} - m.left - m.right));
  int h = NonNegative(Sat(int64_t{availH} - m.top - m.bottom));
  // A set size replaces the room on offer, even when it is larger than that.
  if (GetWidth() >= 0) w = GetWidth();
  if (GetHeight() >= 0) h = GetHeight();
  // The minimum wins over a smaller maximum: minimum 50 and maximum 20 clamp to 50.
  w = Clamp(w, minW, std::max(minW, maxW));
  h = Clamp(h, minH, std::max(minH, maxH));
  CRect b = GetBorderThickness();
  CRect p = GetPadding();
  int chromeW = Sat(int64_t{b.left} + b.right + p.left + p.right);
  int chromeH = Sat(int64_t{b.top} + b.bottom + p.top + p.bottom);
  CSize content = MeasureOverride(
      CSize(NonNegative(Sat(int64_t{w} - chromeW)), NonNegative(Sat(int64_t{h} - chromeH))));
  int dw = GetWidth() >= 0 ? GetWidth() : Sat(int64_t{content.cx} + chromeW);
  int dh = GetHeight() >= 0 ? GetHeight() : Sat(int64_t{content.cy} + chromeH);
  dw = Clamp(dw, minW, std::max(minW, maxW));
  dh = Clamp(dh, minH, std::max(minH, maxH));
  CSize desired(Sat(int64_t{dw} + m.left + m.right), Sat(int64_t{dh} + m.top + m.bottom));
  // A desired size is no larger than the room offered: 130 wanted in 100 is stored as 100.
  // Negative or unbounded room sets no such cap.
  if (available.cx >= 0 && available.cx < theme_detail::kUnbounded)
    desired.cx = std::min<int>(desired.cx, available.cx);
  if (available.cy >= 0 && available.cy < theme_detail::kUnbounded)
    desired.cy = std::min<int>(desired.cy, available.cy);
  state.desired = desired;
  SetLayoutSize(desired);
  return desired;
}

void CThemeElementBase::ArrangeElement(CRect slot) {
  auto& state = *m_State;
  // An element arranged without a valid measure is measured here with the size of its slot, so
  // callers may arrange directly.
  if (!state.measured || state.measureDirty) MeasureElement(slot.Size());
  state.arrangeDirty = false;
  if (GetVisibility() == Visibility_Collapsed) {
    // An empty rectangle at the slot's corner. The children are not arranged, so their windows are
    // shrunk separately.
    CRect empty(slot.left, slot.top, slot.left, slot.top);
    SetLayoutRect(empty);
    if (HasOwnWindow()) PlaceOwnWindow(empty);
    HideDescendantWindows(this);
    return;
  }
  CRect m = GetMargin();
  CRect inner(Sat(int64_t{slot.left} + m.left), Sat(int64_t{slot.top} + m.top),
              Sat(int64_t{slot.right} - m.right), Sat(int64_t{slot.bottom} - m.bottom));
  int iw = NonNegative(inner.Width());
  int ih = NonNegative(inner.Height());
  int maxW = GetMaxWidth() >= 0 ? GetMaxWidth() : theme_detail::kUnbounded;
  int maxH = GetMaxHeight() >= 0 ? GetMaxHeight() : theme_detail::kUnbounded;
  int minW = NonNegative(GetMinWidth());
  int minH = NonNegative(GetMinHeight());
  // The desired size includes the margins, which `inner` has already lost, so they come off here
  // too.
  int dw = NonNegative(Sat(int64_t{state.desired.cx} - m.left - m.right));
  int dh = NonNegative(Sat(int64_t{state.desired.cy} - m.top - m.bottom));
  HorizontalAlignmentType ha = GetHorizontalAlignment();
  VerticalAlignmentType va = GetVerticalAlignment();
  int w = ha == HorizontalAlignment_Stretch ? iw : std::min(dw, iw);
  int h = va == VerticalAlignment_Stretch ? ih : std::min(dh, ih);
  // Applied after stretching, so a maximum also limits an element that would fill its slot.
  w = Clamp(w, minW, std::max(minW, maxW));
  h = Clamp(h, minH, std::max(minH, maxH));
  // Both sizes are at least 0 here; a minimum size may exceed the room, so the offsets may be
  // negative.
  int64_t dx = 0;
  int64_t dy = 0;
  // A stretched element held back by its maximum is centred: room 200 and width 120 give an offset
  // of 40. A centred one with minimum 120 in room 100 gets -10 and sticks out evenly on both
  // sides.
  if (ha == HorizontalAlignment_Center || (ha == HorizontalAlignment_Stretch && w < iw))
    dx = (int64_t{iw} - w) / 2;
  else if (ha == HorizontalAlignment_Right)
    dx = int64_t{iw} - w;
  if (va == VerticalAlignment_Center || (va == VerticalAlignment_Stretch && h < ih))
    dy = (int64_t{ih} - h) / 2;
  else if (va == VerticalAlignment_Bottom)
    dy = int64_t{ih} - h;
  int x = Sat(inner.left + dx);
  int y = Sat(inner.top + dy);
  CRect rect(x, y, Sat(int64_t{x} + w), Sat(int64_t{y} + h));
  // Stored before the window is moved, because moving it sends messages at once and their handlers
  // may read the layout rectangle.
  SetLayoutRect(rect);
  bool own = HasOwnWindow();
  bool hidden = GetVisibility() == Visibility_Hidden;
  // A hidden element keeps its place; windows it owns go out of sight meanwhile.
  if (own) PlaceOwnWindow(hidden ? CRect(x, y, x, y) : rect);
  if (hidden) HideDescendantWindows(this);
  // Children of an element with its own window are placed in that window's client coordinates,
  // which start at 0,0.
  CRect box = own ? CRect(0, 0, w, h) : rect;
  ArrangeOverride(ContentRect(box));
}

CSize CThemeElementBase::Measure(CSize available) { return MeasureElement(available); }

void CThemeElementBase::Arrange(CRect rect) { ArrangeElement(rect); }

CRect CThemeElementBase::GetUpdateSlot() {
  CRect r = GetLayoutRect();
  if (r.IsRectNull() && !m_State->measured) {
    // Never laid out: the element gets its natural size at the origin.
    CSize wanted = MeasureElement(CSize(theme_detail::kUnbounded, theme_detail::kUnbounded));
    return CRect(0, 0, wanted.cx, wanted.cy);
  }
  CRect m = GetMargin();
  // Undoes what ArrangeElement did with the margins: a stretched element at 10 to 90 with margins
  // of 10 came from a slot of 0 to 100.
  return CRect(Sat(int64_t{r.left} - m.left), Sat(int64_t{r.top} - m.top),
               Sat(int64_t{r.right} + m.right), Sat(int64_t{r.bottom} + m.bottom));
}

void CThemeElementBase::PlaceOwnWindow(const CRect& layoutRect) {
  CWnd* wnd = GetElementWnd();
  HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  // Top-level and popup windows are not moved by the layout.
  if (!hwnd || !::IsWindow(hwnd) || !(::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return;
  HWND parentHwnd = ::GetParent(hwnd);
  CRect target = layoutRect;
  CWnd* host = GetParentWnd();
  HWND hostHwnd = host ? host->GetSafeHwnd() : nullptr;
  // The layout rectangle is in the client coordinates of the hosting window. When the window's
  // real parent is another one, both corners are mapped to it, the rectangle being passed as two
  // points.
  if (hostHwnd && parentHwnd && hostHwnd != parentHwnd)
    ::MapWindowPoints(hostHwnd, parentHwnd, reinterpret_cast<LPPOINT>(&target), 2);
  RECT now;
  ::GetWindowRect(hwnd, &now);
  POINT topLeft{now.left, now.top};
  if (parentHwnd) ::ScreenToClient(parentHwnd, &topLeft);
  // A window already in place is left alone, which saves the repaint and size messages of a
  // needless move.
  if (topLeft.x == target.left && topLeft.y == target.top && CRect(now).Width() == target.Width() &&
      CRect(now).Height() == target.Height())
    return;
  ::MoveWindow(hwnd, target.left, target.top, target.Width(), target.Height(), TRUE);
}

void CThemeElementBase::UpdateLayout() {
  auto& state = *m_State;
  // Layout code of an element may ask for its own layout again from inside it; a few rounds are
  // kept, an endless cycle is cut.
  if (state.layoutDepth >= theme_detail::kMaxLayoutNesting) return;
  ++state.layoutDepth;
  // Uses the slot last given by the parent. Without one, as for a root or after a change of
  // parent, it is worked out from the current layout rectangle.
  CRect slot = state.hasSlot ? state.slot : GetUpdateSlot();
  Measure(slot.Size());
  Arrange(slot);
  InvalidateVisual();
  --state.layoutDepth;
}

void CThemeElementBase::InvalidateArrange() { m_State->arrangeDirty = true; }

void CThemeElementBase::InvalidateMeasure() {
  int steps = 0;
  for (IThemeElement* e = this; e && steps < 100000; e = e->GetParentElement(), ++steps) {
    CThemeElementBase* base = AsElementBase(e);
    if (!base) break;
    // A marked ancestor means that those above it were marked as well, so the climb can stop
    // there. The element itself is no such sign: it may have been marked before it got its present
    // parent.
    if (base->m_State->measureDirty && e != static_cast<IThemeElement*>(this)) break;
    base->m_State->measureDirty = true;
    base->m_State->arrangeDirty = true;
  }
}

void CThemeElementBase::InvalidateVisual() {
  CWnd* wnd = GetRenderWnd();
  HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  if (!hwnd || !::IsWindow(hwnd)) return;
  if (HasOwnWindow()) {
    ::InvalidateRect(hwnd, nullptr, FALSE);
  } else {
    // The layout rectangle is already in the hosting window's client coordinates. An element with
    // its own window invalidates that whole window instead.
    CRect r = GetLayoutRect();
    ::InvalidateRect(hwnd, &r, FALSE);
  }
}

// ---- drawing and hit testing --------------------------------------------------------------------

void CThemeElementBase::OnRender(CThemeDrawingContext* context, const CRect& box) {
  // The background covers the whole box and the frame is drawn over its edge, so the order
  // matters.
  context->FillRect(box, GetBackground());
  context->DrawFrame(box, GetBorderThickness(), GetBorderBrush());
}

void CThemeElementBase::Render(CThemeDrawingContext* context) {
  if (!context || GetVisibility() != Visibility_Visible || !(GetOpacity() > 0.0)) return;
  bool root = theme_detail::t_RenderDepth == 0;
  {
    Nested depth(theme_detail::t_RenderDepth);
    CRect layout = GetLayoutRect();
    CRect box = HasOwnWindow() ? CRect(0, 0, layout.Width(), layout.Height()) : layout;
    bool clip = GetClipToBounds();
    if (clip) context->PushClip(box);
    OnRender(context, box);
    // In list order, so later children cover earlier ones; HitTestElement walks the other way
    // round.
    for (const ChildSnapshot& child : Snapshot(m_State->children, false)) {
      if (!child.Alive()) continue;
      // A child with a window of its own paints itself.
      CWnd* wnd = child.element->GetElementWnd();
      if (wnd && ::IsWindow(wnd->GetSafeHwnd())) continue;
      child.element->Render(context);
    }
    if (clip) context->PopClip();
  }
  // After the whole tree and outside its clip, so open popups lie on top of everything.
  if (root) theme_detail::RenderOpenPopups(this, context);
}

IThemeElement* CThemeElementBase::HitTestElement(CPoint point) {
  bool root = theme_detail::t_HitDepth == 0;
  if (root) {
    // Popups are drawn last and may reach outside this element's box, so they are asked before the
    // box is tested.
    if (IThemeElement* inPopup = theme_detail::HitTestOpenPopups(this, point)) return inPopup;
  }
  // Leaves out the whole subtree, not just this element.
  if (GetVisibility() != Visibility_Visible || !GetIsHitTestVisible()) return nullptr;
  CRect box = GetLayoutRect();
  if (!box.PtInRect(point)) return nullptr;
  CPoint inner = point;
  // Children of an element with its own window are laid out from 0,0: with the box at 100,50 the
  // point 110,60 is passed on as 10,10.
  if (HasOwnWindow()) inner = point - box.TopLeft();
  Nested depth(theme_detail::t_HitDepth);
  IThemeElement* hit = nullptr;
  // From last to first, so the child drawn on top wins. The test comes before the decrement takes
  // effect, so the unsigned index ends at 0 without an extra round.
  for (size_t i = m_State->children.size(); i-- > 0 && !hit;) {
    IThemeElement* child = m_State->children[i].element;
    hit = child->HitTestElement(inner);
  }
  // The deepest element hit is returned; this one only when no child claims the point.
  return hit ? hit : this;
}

// ---- state ------------------------------------------------------------------------------------

void CThemeElementBase::SetVisibility(VisibilityType visibility) {
  VisibilityType old = GetVisibility();
  IThemeElement::SetVisibility(visibility);
  if (old == visibility) return;
  InvalidateMeasure();
  if (CThemeElementBase* parent = AsElementBase(GetParentElement())) {
    // The parent has to redraw the area that the element leaves or comes to cover.
    parent->InvalidateVisual();
  } else {
    InvalidateVisual();
  }
}

bool CThemeElementBase::GetIsVisible() {
  int steps = 0;
  for (IThemeElement* e = this; e && steps < 100000; e = e->GetParentElement(), ++steps)
    if (e->GetVisibility() != Visibility_Visible) return false;
  return true;
}

void CThemeElementBase::SetIsFocused(bool focused) { IThemeElement::SetIsFocused(focused); }

void CThemeElementBase::SetElementWnd(CWnd* wnd) {
  IThemeElement::SetElementWnd(wnd);
  // Gaining or losing a window changes the coordinates the children are laid out in, so the layout
  // must be done again.
  InvalidateMeasure();
}

CWnd* CThemeElementBase::GetRenderWnd() {
  return HasOwnWindow() ? GetElementWnd() : GetParentWnd();
}

void CThemeElementBase::SetParentElement(IThemeElement* parent) {
  // The element itself or one below it would close a loop of parents: refused, the parent stays.
  if (parent && IsSelfOrAncestor(parent, this)) return;
  // The recorded slot was given by the former parent and says nothing about the new one.
  if (parent != GetParentElement()) m_State->hasSlot = false;
  IThemeElement::SetParentElement(parent);
}

void CThemeElementBase::SetParentAttachData(IThemeData* data) {
  // The field is changed first, so it does not point at the owned data once that is freed below.
  IThemeElement::SetParentAttachData(data);
  if (m_State->ownedAttachData && m_State->ownedAttachData.get() != data)
    m_State->ownedAttachData.reset();
  // The parent may place its children by this data, so its own layout is the one to redo.
  if (CThemeElementBase* parent = AsElementBase(GetParentElement())) parent->InvalidateMeasure();
}

void CThemeElementBase::OnTemplateChanged(IThemeTemplateControl*, IThemeTemplateControl*) {}

CRect CThemeElementBase::GetThemeClientRect() { return GetLayoutRect(); }

CWnd* CThemeElementBase::GetParentWnd() {
  int steps = 0;
  // The nearest ancestor with a living window comes first; the element's own window is not
  // considered here.
  for (IThemeElement* e = GetParentElement(); e && steps < 100000;
       e = e->GetParentElement(), ++steps) {
    CWnd* wnd = e->GetElementWnd();
    if (wnd && ::IsWindow(wnd->GetSafeHwnd())) return wnd;
  }
  // Second choice when no ancestor has a window: the render window set on the element itself or on
  // the nearest ancestor that has a living one.
  steps = 0;
  for (IThemeElement* e = this; e && steps < 100000; e = e->GetParentElement(), ++steps) {
    CThemeElementBase* base = AsElementBase(e);
    CWnd* wnd = base ? base->m_RenderWnd : nullptr;
    if (wnd && ::IsWindow(wnd->GetSafeHwnd())) return wnd;
  }
  return nullptr;
}

int CThemeElementBase::FireEvent(IThemeEvent* event) {
  // The walk starts here whoever the event names as its sender. The result is 1 when a handler on
  // this element or above it took the event.
  return theme_detail::DeliverEvent(this, event);
}
