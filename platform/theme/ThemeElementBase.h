// The theme library's element base: what every element of a tree does, whatever its class.
// Themed classes never derive from it directly; they take one of the joins of binding/
// (CThemeWindow, CThemeControlUserImp, CThemeControlContent), which put it under the control,
// content, user-control or window base (ThemeControlBase.h, ThemeWindowBase.h).
//
//   IThemeElement* title = root->FindElement("Title");   // root itself, then depth first
//   element->SetVisibility(Visibility_Collapsed);        // 0 visible, 1 hidden, 2 collapsed
//   element->UpdateLayout();                             // lays the element out in its slot again
//   CThemeEventMouse event(1004, 0, 0, nullptr);
//   FireEvent(&event);                                   // from a member: this element and up
//
// The tree. Each child holds one reference, taken by its parent; a child's parent pointer is
// plain. Children are either laid out by their parent (loaded from a resource file, added to a
// panel, an element content) or placed by whoever added them (AddChildElement: a wall's video
// windows); both kinds are rendered, hit-tested and found by name. An element deleted outright
// leaves its parent's list.
//
// Building. The library sets an element's parent before it calls LoadConfig and CreateElement,
// so GetParentWnd works in both; CreateElement runs top down, children after their parent has made
// its own window. A panel creates an element added to it once the panel itself is created.
//
// Coordinates. An element's layout rectangle (GetLayoutRect, Arrange's argument) is in the client
// coordinates of its hosting window, GetParentWnd(): the first element window found going up
// from the parent. An element with a window of its own (SetElementWnd) places that window over
// its layout rectangle, and its children are laid out in that window's client coordinates; the
// element's own window is never its own parent window. Render draws an element and its children
// except those with a window of their own (which paint themselves), so an element that its owner
// draws into the owner's picture (a video window drawn by its wall) keeps no element window.
//
// Layout. Measure gives the size an element wants (its Width and Height when set, else what its
// content needs, within MinWidth..MaxWidth and MinHeight..MaxHeight, plus its Margin); Arrange
// places it in a slot. A stretched element (HorizontalAlignment / VerticalAlignment Stretch, the
// default) fills its slot whatever its Width and Height; set an alignment to give it a fixed
// size. Width and Height below 0 and MaxWidth and MaxHeight below 0 mean "not set". A hidden
// element keeps its place and is not drawn; a collapsed one takes no place. Unless a class says
// otherwise, an element lays its children out on top of each other, each in the whole content
// area (its layout rectangle less BorderThickness and Padding).
//
// Events travel up. FireEvent (and everything the library raises) delivers to each element from
// the source to the root in turn: first the handlers registered on it (AddHander), then its own
// OnEvent unless it registered itself. An element at which a handler or OnEvent returns nonzero
// has taken the event: its handlers all still see it, elements above it do not. The way is fixed
// when the walk begins and each element on it is kept alive by one reference, and so are the
// event's sender and the elements between the sender and the way, so a handler may take the sender
// out of the tree; one deleted outright meanwhile (not released) is passed over, the others still
// see the event.
//
// User-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "binding/IThemeControl.h"
#include "frame/DVRExport.h"
#include "platform/theme/IThemeResource.h"

class CWnd;
class IThemeEvent;
class CThemeDrawingContext;

namespace theme_detail {
struct ElementState;
}

class NUV_INTERFACE CThemeElementBase : public virtual IThemeControl {
 public:
  CThemeElementBase();
  ~CThemeElementBase() override;
  CThemeElementBase(const CThemeElementBase&) = delete;
  CThemeElementBase& operator=(const CThemeElementBase&) = delete;

  // ---- IDVRData: reads the node's attributes into the element's properties (1; 0 for null);
  // writing is not supported (0).
  int ReadDVRData(IDVRStream* stream) override;
  int WriteDVRData(IDVRStream* stream) override;

  // ---- IThemeEventHander: takes nothing (0).
  int OnEvent(IThemeEvent* event) override;

  // ---- IThemeVisual
  IThemeElement* GetChildElement(int index) override;
  int GetChildElementCount() override;
  // A child placed by the caller, not laid out by this element. Sets the child's parent (a child
  // of another element leaves it first). 0 for null, this element or one of its parents, an
  // element that has this one below it (no cycles), or a child already present.
  int AddChildElement(IThemeElement* child) override;
  int DelChildElement(IThemeElement* child) override;
  // Element coordinates (0, 0 at the layout rectangle's top left) to the client coordinates of
  // the render window, and back.
  CPoint RenderToPoint(CPoint point) override;
  CPoint PointToRender(CPoint point) override;

  // ---- IThemeElementFramework
  // The object-valued setter, then the new style's setters are applied (OnStyleChanged).
  void SetStyle(IThemeStyle* style) override;
  // An object-valued field of the element base (one reference held, same setter pattern, no
  // property object of its own).
  IDVRObject* GetElementObject() override;
  void SetElementObject(IDVRObject* object) override;

  // ---- IThemeElement
  int InitElement() override;
  // Reads the node: style, attributes, resources, children. 1, or -1 when the node is refused;
  // 0 for a null node.
  int LoadConfig(IDVRStream* stream) override;
  int SaveConfig(IDVRStream* stream) override;
  // Sets the parent (when given), creates the laid-out children that are not created yet, turns
  // property notification on. 1.
  int CreateElement(IThemeElement* parent) override;
  // Destroys the children's elements; the tree itself stays. 1.
  int DestroyElement() override;
  int CreateVisulTree() override;
  // Builds the element a node describes (its tag a class name) as a laid-out child; null when
  // the class is unknown or is no element. The element holds the only reference.
  IThemeElement* CreateChildElement(IDVRStream* node) override;
  void UpdateElement() override;
  IThemeElement* GetLogicElement(int index) override;
  int GetLogicElementCount() override;
  // Null for an empty name.
  IThemeElement* FindElement(CString name) override;
  // Kind 0 any, 1 string, 2 brush, 3 style, 4 control template: this element's resources, then
  // its parents', then the theme's global ones. Null when none has the key.
  IThemeResource* FindResource(CString key, int kind) override;
  // Measures and arranges the element again in its last slot (a laid-out child), or in its
  // current layout rectangle (an element placed by its owner, or a root).
  void UpdateLayout() override;
  CSize Measure(CSize available) override;
  void Arrange(CRect rect) override;
  // Draws the element and its children that have no window of their own.
  void Render(CThemeDrawingContext* context) override;
  void InvalidateArrange() override;
  void InvalidateMeasure() override;
  // Repaints the element's area of its render window.
  void InvalidateVisual() override;
  // The deepest visible, hit-test-visible element under a point of the layout coordinates
  // (GetParentWnd's client area); null when the point is outside.
  IThemeElement* HitTestElement(CPoint point) override;
  // The property setter, then the parent's layout is marked out of date.
  void SetVisibility(VisibilityType visibility) override;
  // Visible itself and up the whole parent chain.
  bool GetIsVisible() override;
  void SetIsFocused(bool focused) override;
  void SetElementWnd(CWnd* wnd) override;
  // The window the element is drawn in: its own window, else GetParentWnd().
  CWnd* GetRenderWnd() override;
  // Refused (the parent stays) for the element itself or one below it.
  void SetParentElement(IThemeElement* parent) override;
  // Not owned; the parent's layout is marked out of date.
  void SetParentAttachData(IThemeData* data) override;

  // ---- IThemeControl
  IDVRObject* GetControlObject() override;
  void SetControlObject(IDVRObject* object) override;
  void OnTemplateChanged(IThemeTemplateControl* oldTemplate,
                         IThemeTemplateControl* newTemplate) override;

  // ---- The element base's own operations
  // The layout rectangle, in GetParentWnd's client coordinates.
  CRect GetThemeClientRect();
  // The first element window up the chain starting at the parent element; else a render window
  // a host set up the chain (SetRenderWnd); else null.
  CWnd* GetParentWnd();
  // Delivers the event at once from this element up (see above). 1 when an element took it;
  // 0 when none did or the event is null. The event stays the caller's.
  int FireEvent(IThemeEvent* event);

  // ---- Hooks the theme library calls while it builds the element from a resource file.
  // A new object with one reference, by class name through the registry, or by a node's tag.
  virtual IDVRObject* InstanceObject(const char* className);
  virtual IDVRObject* InstanceObject(IDVRStream* node);
  // Every attribute of the node into the property of its name ("Style" first). 1.
  virtual int OnReadPropertys(IDVRStream* node);
  // One attribute; 1 when a property took it.
  virtual int OnReadPropertyItem(IDVRStream* node, const char* name);
  // What this element keeps for a child it lays out, from the child's node ("Grid.Row",
  // "Grid.Column", "Grid.RowSpan", "Grid.ColumnSpan"); null when the node sets none. The
  // element base owns what it returns.
  virtual IThemeData* OnCreateThemeData(IDVRStream* childNode);
  // Applies the new style's setters.
  virtual void OnStyleChanged(IThemeStyle* oldStyle, IThemeStyle* newStyle);
  // Called when a template's parts have been built. 1.
  virtual int OnTemplateBinding(IThemeTemplateControl* controlTemplate);

  // ---- For the library's own classes.
  // The content area for children: `box` less BorderThickness and Padding.
  CRect ContentRect(const CRect& box);
  // A laid-out child at `index` (-1: last). Same refusals as AddChildElement.
  int AddLogicalChild(IThemeElement* child, int index);
  // A child of either kind at `index` among all children (-1: last).
  int InsertChild(IThemeElement* child, int index, bool logical);
  // The laid-out children in order: what GetLogicElement gives one by one, in one pass.
  std::vector<IThemeElement*> GetLogicElements();
  // Whether the element has a live window of its own.
  bool HasOwnWindow();
  // The last slot given by the parent's layout.
  CRect GetLayoutSlot();
  // The size the last Measure gave, margins included.
  CSize GetDesiredSize();
  // True between CreateElement and DestroyElement.
  bool IsElementCreated();
  // Enabled itself and up the whole parent chain.
  bool IsEnabledInTree();

 protected:
  // What the element needs for its content, and how it places its children; the defaults stack
  // every laid-out child in the whole area.
  virtual CSize MeasureOverride(CSize available);
  virtual void ArrangeOverride(CRect content);
  // Draws the element itself (not its children) in `box`: the background and the border.
  virtual void OnRender(CThemeDrawingContext* context, const CRect& box);
  // Builds the node's child elements (the content base also reads text content).
  virtual int LoadContent(IDVRStream* node);
  // A child node "<Owner.Property>" holding the property's value as its own child node.
  virtual void LoadPropertyElement(IDVRStream* node);
  // The slot UpdateLayout uses when no parent gave one.
  virtual CRect GetUpdateSlot();
  // The place where the element's own window goes (its layout rectangle, by default).
  virtual void PlaceOwnWindow(const CRect& layoutRect);

  // Destroys and removes the children the current template built.
  void RemoveTemplateParts();

  // The layout steps shared by the element, control and window bases.
  CSize MeasureElement(CSize available);
  void ArrangeElement(CRect slot);
  void ArrangeChild(IThemeElement* child, const CRect& slot);

 private:
  friend struct theme_detail::ElementState;
  // LoadConfig's work; may throw when memory runs out.
  void LoadNode(IDVRStream* stream);
  std::unique_ptr<theme_detail::ElementState> m_State;
};
