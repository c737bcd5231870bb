// The class joins: one themed class per kind, built from the theme library's real bases; each
// routed operation reaches the base the routing table names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "binding/ThemeEvent.h"
#include "binding/ThemeJoins.h"
#include "platform/theme/IThemeControls.h"
#include "tests/binding/BindingTestSupport.h"

namespace {

using Log = std::vector<std::string>;

// What reaches the hooks a class may override, recorded before the base runs.
template <class Join>
class Recording : public Join {
 public:
  // Overrides the join's final version, so the library's virtual call lands here first. The
  // qualified call then runs the content base's own work; without it the element would not handle
  // its new content.
  void OnContentChanged(IDVRObject* oldContent, IDVRObject* newContent) override {
    log.push_back("OnContentChanged");
    CThemeControlContentBase::OnContentChanged(oldContent, newContent);
  }
  void OnTemplateChanged(IThemeTemplateControl* oldTemplate,
                         IThemeTemplateControl* newTemplate) override {
    // Logged when the template really changes, before the control base acts on the old and new
    // template.
    log.push_back("OnTemplateChanged");
    CThemeControlBase::OnTemplateChanged(oldTemplate, newTemplate);
  }
  void OnPropertyChanged(IDVRProperty* changed) override {
    // The entry carries the property's name, as in "changed Left", so a test can tell which setter
    // reported.
    log.push_back(std::string("changed ") + changed->GetName());
    CThemeControlBase::OnPropertyChanged(changed);
  }
  // Grows over the whole life of the object; tests clear it before comparing it with an exact
  // list.
  Log log;
};

// ---- The routing table, checked by the compiler. The member a name finds in a join is the final
// overrider a call through the join reaches, and the type of a pointer to it names the class that
// declares it: that class must be the one the table gives.
template <class P>
struct DeclaringClass;
// Matches any pointer to a member and picks out the class part. If a name used through UserJoin is
// declared in IThemeControlUser, the pointer's type names IThemeControlUser, not UserJoin, and
// that is the answer.
template <class C, class F>
struct DeclaringClass<F C::*> {
  using type = C;
};

// Nothing is called or created: the check stands or falls while compiling, with a message such as
// "WindowJoin routes Show to CThemeWindowBase". The name must have a single member in the join,
// since an overloaded or ambiguous one has no single pointer type.
#define ROUTED_TO(Join, Operation, Base)                                                \
  static_assert(std::is_same_v<DeclaringClass<decltype(&Join::Operation)>::type, Base>, \
                #Join " routes " #Operation " to " #Base)

// The same for one overload of a name, picked by its function type.
template <class F, class C>
C* DeclaringClassOf(F C::*);
// The function type given as F selects the overload and C is deduced as the declaring class.
// DeclaringClassOf needs no body because it appears only inside decltype. It returns a pointer, so
// Base is compared as Base*.
#define ROUTED_OVERLOAD_TO(Join, Operation, Function, Base)                                    \
  static_assert(std::is_same_v<decltype(DeclaringClassOf<Function>(&Join::Operation)), Base*>, \
                #Join " routes " #Operation " to " #Base)

// The checks sit inside the class because a pointer to a protected member can be formed only
// within a derived class, and through that class's own name. The bases are already complete at
// this point, so their members can be looked up.
class CRouteWindow final : public CThemeWindow<CRouteWindow, IThemeWindow> {
  // The window base's dialog operations, some protected: checked from inside a window class.
  ROUTED_TO(CRouteWindow, GetMessageMap, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, DestroyWindow, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, PreTranslateMessage, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, WindowProc, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnInitDialog, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnOK, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnCancel, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnActivated, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnClosed, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnClosing, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnDeactivated, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnStateChanged, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnLoaded, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnUnloaded, CThemeWindowBase);
  ROUTED_TO(CRouteWindow, OnSize, CThemeWindowBase);
};
// Like the other two route classes, it serves only as the template argument of a join and in the
// compile-time checks; no object of it is made. The aliases that follow name the joins themselves,
// so the table is checked without any override a test class adds.
class CRouteUser final : public CThemeControlUserImp<CRouteUser> {};
class CRouteContent final : public CThemeControlContent<CRouteContent, IThemeControlContent> {};
using WindowJoin = CThemeWindow<CRouteWindow, IThemeWindow>;
using UserJoin = CThemeControlUserImp<CRouteUser>;
using ContentJoin = CThemeControlContent<CRouteContent, IThemeControlContent>;

// Rows served alike by all three kinds.
#define ROUTED_ALIKE(Operation, Base)     \
  ROUTED_TO(WindowJoin, Operation, Base); \
  ROUTED_TO(UserJoin, Operation, Base);   \
  ROUTED_TO(ContentJoin, Operation, Base)
// Rows that differ: window, user control, content control.
#define ROUTED_BY_KIND(Operation, WindowBase, UserBase, ContentBase) \
  ROUTED_TO(WindowJoin, Operation, WindowBase);                      \
  ROUTED_TO(UserJoin, Operation, UserBase);                          \
  ROUTED_TO(ContentJoin, Operation, ContentBase)

// IDVRData
ROUTED_ALIKE(ReadDVRData, CThemeElementBase);
ROUTED_ALIKE(WriteDVRData, CThemeElementBase);
// IDVRPropertyHost
ROUTED_ALIKE(OnPropertyChanged, CThemeControlBase);
// IThemeEventHander
ROUTED_BY_KIND(OnEvent, CThemeWindowBase, CThemeControlBase, CThemeControlBase);
// IThemeVisual
ROUTED_ALIKE(GetChildElement, CThemeElementBase);
ROUTED_ALIKE(GetChildElementCount, CThemeElementBase);
ROUTED_ALIKE(AddChildElement, CThemeElementBase);
ROUTED_ALIKE(DelChildElement, CThemeElementBase);
ROUTED_ALIKE(RenderToPoint, CThemeElementBase);
ROUTED_ALIKE(PointToRender, CThemeElementBase);
// IThemeElementFramework
ROUTED_ALIKE(SetStyle, CThemeElementBase);
ROUTED_ALIKE(GetElementObject, CThemeElementBase);
ROUTED_ALIKE(SetElementObject, CThemeElementBase);
// IThemeElement
ROUTED_BY_KIND(InitElement, CThemeWindowBase, CThemeElementBase, CThemeElementBase);
// The one row here with a different base for each kind. The window and user-control bases read the
// file named by ConfigSource, while the content control's base reads just the node it is given.
ROUTED_BY_KIND(LoadConfig, CThemeWindowBase, CThemeControlUserBase, CThemeControlBase);
ROUTED_ALIKE(SaveConfig, CThemeElementBase);
// The user-control base has its own version because creation also has to load the file when
// LoadConfig was not called before.
ROUTED_BY_KIND(CreateElement, CThemeWindowBase, CThemeControlUserBase, CThemeControlContentBase);
// User and content controls share a base here, unlike in the creation row above.
ROUTED_BY_KIND(DestroyElement, CThemeWindowBase, CThemeControlBase, CThemeControlBase);
ROUTED_ALIKE(CreateVisulTree, CThemeElementBase);
ROUTED_ALIKE(CreateChildElement, CThemeElementBase);
ROUTED_ALIKE(UpdateElement, CThemeElementBase);
ROUTED_ALIKE(GetLogicElement, CThemeControlContentBase);
ROUTED_ALIKE(GetLogicElementCount, CThemeControlContentBase);
ROUTED_ALIKE(FindElement, CThemeElementBase);
ROUTED_ALIKE(FindResource, CThemeElementBase);
ROUTED_ALIKE(UpdateLayout, CThemeElementBase);
ROUTED_BY_KIND(Measure, CThemeWindowBase, CThemeControlBase, CThemeControlBase);
// For a window, arranging also moves the real window on the screen; the control base only lays out
// the children.
ROUTED_BY_KIND(Arrange, CThemeWindowBase, CThemeControlBase, CThemeControlBase);
ROUTED_ALIKE(Render, CThemeElementBase);
ROUTED_ALIKE(InvalidateArrange, CThemeElementBase);
ROUTED_ALIKE(InvalidateMeasure, CThemeElementBase);
ROUTED_ALIKE(InvalidateVisual, CThemeElementBase);
ROUTED_ALIKE(HitTestElement, CThemeElementBase);
ROUTED_ALIKE(SetVisibility, CThemeElementBase);
ROUTED_ALIKE(GetIsVisible, CThemeElementBase);
// Focus goes to the control base, while visibility in the rows above stays with the element base.
ROUTED_ALIKE(SetIsFocused, CThemeControlBase);
ROUTED_ALIKE(SetElementWnd, CThemeElementBase);
ROUTED_ALIKE(GetRenderWnd, CThemeElementBase);
ROUTED_ALIKE(SetParentElement, CThemeElementBase);
ROUTED_ALIKE(SetParentAttachData, CThemeElementBase);
// IThemeControl
ROUTED_ALIKE(SetTemplate, CThemeControlBase);
ROUTED_ALIKE(GetControlObject, CThemeElementBase);
ROUTED_ALIKE(SetControlObject, CThemeElementBase);
ROUTED_ALIKE(OnTemplateChanged, CThemeControlBase);
// IThemeControlContent
ROUTED_ALIKE(SetContent, CThemeControlContentBase);
ROUTED_ALIKE(OnContentChanged, CThemeControlContentBase);
// IThemeWindow: windows only
ROUTED_TO(WindowJoin, SetWindowState, CThemeWindowBase);
ROUTED_TO(WindowJoin, Show, CThemeWindowBase);
ROUTED_TO(WindowJoin, ShowDialog, CThemeWindowBase);
ROUTED_TO(WindowJoin, Close, CThemeWindowBase);
ROUTED_TO(WindowJoin, Hide, CThemeWindowBase);
ROUTED_TO(WindowJoin, Activate, CThemeWindowBase);
ROUTED_TO(WindowJoin, DragMove, CThemeWindowBase);
// IThemeControlUser: user controls only, the interface's own block
ROUTED_TO(UserJoin, GetConfigSource, IThemeControlUser);
ROUTED_TO(UserJoin, SetConfigSource, IThemeControlUser);
// The hooks the library calls while it builds an element
ROUTED_ALIKE(OnReadPropertys, CThemeElementBase);
ROUTED_ALIKE(OnReadPropertyItem, CThemeElementBase);
ROUTED_ALIKE(OnCreateThemeData, CThemeElementBase);
ROUTED_ALIKE(OnTemplateBinding, CThemeElementBase);
ROUTED_ALIKE(OnReadContent, CThemeControlContentBase);
// Names with more than one member: InstanceObject by class name and by node, and OnStyleChanged,
// which windows also have from CWnd (WM_STYLECHANGED).
#define ROUTED_OVERLOAD_ALIKE(Operation, Function, Base)     \
  ROUTED_OVERLOAD_TO(WindowJoin, Operation, Function, Base); \
  ROUTED_OVERLOAD_TO(UserJoin, Operation, Function, Base);   \
  ROUTED_OVERLOAD_TO(ContentJoin, Operation, Function, Base)
ROUTED_OVERLOAD_ALIKE(InstanceObject, IDVRObject*(const char*), CThemeElementBase);
ROUTED_OVERLOAD_ALIKE(InstanceObject, IDVRObject*(IDVRStream*), CThemeElementBase);
// Two IThemeStyle pointers in the signature pick the theme's member. By name alone the window's
// pointer would be ambiguous with the one from CWnd.
ROUTED_OVERLOAD_ALIKE(OnStyleChanged, void(IThemeStyle*, IThemeStyle*), CThemeElementBase);

// Recording sits between the join and the class, while the join still receives the final class as
// its template argument. Hooks therefore reach the log first and the library's base after it.
class CJoinWindow : public Recording<CThemeWindow<CJoinWindow, IThemeWindow>> {};
class CJoinUser : public Recording<CThemeControlUserImp<CJoinUser>> {};
class CJoinContent : public Recording<CThemeControlContent<CJoinContent, IThemeControlContent>> {};

template <class T>
Owned<T> New() {
  // The Owned takes over the one reference a new object starts with.
  return Owned<T>(new T());
}

// A control template whose visual tree is one border.
Owned<IThemeTemplateControl> BorderTemplate() {
  Owned<IThemeTemplateControl> made = MakeThemed<IThemeTemplateControl>("ControlTemplate");
  CThemeStreamNode node("ControlTemplate", {{"TargetType", "Button"}});
  node.AddChild("Border", {{"Name", "Part"}});
  // The template is read through its data interface, found by a cast across the object's bases.
  // The node is a local that dies on return, so the template has to take all it needs during this
  // call.
  dynamic_cast<IDVRData*>(made.get())->ReadDVRData(&node);
  return made;
}

// The operations every kind routes alike: content and template (content and control bases),
// element and control objects (element base).
template <class T>
void ExpectSharedRoutes(T* join) {
  // The join must arrive fresh: the exact log comparisons below count from an empty log. On return
  // it holds no content, template or objects, but its log is not empty, so callers clear it.
  Owned<IThemeString> text = MakeThemed<IThemeString>("sysString");
  join->SetContent(dynamic_cast<IDVRObject*>(text.get()));
  // The same object again is no change, so it adds no second entry.
  join->SetContent(dynamic_cast<IDVRObject*>(text.get()));
  EXPECT_EQ(join->log, Log{"OnContentChanged"}) << "once, for the change only";

  Owned<IThemeTemplateControl> look = BorderTemplate();
  join->SetTemplate(look.get());
  EXPECT_EQ(join->log, (Log{"OnContentChanged", "OnTemplateChanged"}));
  // The part is found by name without a CreateElement call: setting the template is enough to
  // build its tree.
  EXPECT_NE(join->FindElement("Part"), nullptr) << "the control base built the template's part";
  join->SetTemplate(nullptr);
  // Clearing the template has to take the built part away again, and not just forget the template.
  EXPECT_EQ(join->FindElement("Part"), nullptr);

  Owned<IThemeString> object = MakeThemed<IThemeString>("sysString");
  auto* counted = dynamic_cast<IDVRObject*>(object.get());
  join->SetControlObject(counted);
  join->SetElementObject(counted);
  // One reference is the test's, one comes from SetControlObject and one from SetElementObject,
  // although both were given the same object. Clearing both leads back to 1.
  EXPECT_EQ(counted->GetRefCount(), 3) << "the element base holds each";
  join->SetControlObject(nullptr);
  join->SetElementObject(nullptr);
  EXPECT_EQ(counted->GetRefCount(), 1);
  // Leaves no content behind, so a caller that counts logical elements later starts from its own
  // children only.
  join->SetContent(nullptr);
}

class Joins : public BindingFixture {};

TEST_F(Joins, AWindowRoutesToTheWindowBase) {
  Owned<CJoinWindow> window = New<CJoinWindow>();
  EXPECT_TRUE(window->IsKindOf(RUNTIME_CLASS(CDialog))) << "the window base is a dialog";
  ExpectSharedRoutes(window.get());
  window->log.clear();

  // No node is passed to LoadConfig, so the file named here is the only source. The name has to be
  // set before the load.
  window->SetConfigSource("JoinWindow.xaml");
  EXPECT_EQ(window->LoadConfig(nullptr), 1) << "the window base reads its file";
  EXPECT_NE(window->FindElement("Close"), nullptr);
  EXPECT_EQ(window->CreateElement(nullptr), 1);
  EXPECT_TRUE(::IsWindow(window->GetSafeHwnd())) << "the window base made the window";
  // The state word holds the address of the theme manager as a number and is cast back for the
  // comparison.
  EXPECT_EQ(reinterpret_cast<CThemeManager*>(window->GetStateWord4()),
            CThemeManager::GetThemeManger());
  window->Arrange(CRect(30, 40, 230, 140));
  RECT r;
  ::GetWindowRect(window->GetSafeHwnd(), &r);
  EXPECT_EQ(CRect(r), CRect(30, 40, 230, 140)) << "the window base moves the window";
  // The window is 200 by 100, from 30 to 230 across and 40 to 140 down. Close ends at 200, the
  // window's right edge, so layout rectangles count from the window's corner and not from the
  // screen's.
  EXPECT_EQ(window->FindElement("Close")->GetLayoutRect(), CRect(180, 0, 200, 20));

  window->Show();
  EXPECT_TRUE(::IsWindowVisible(window->GetSafeHwnd()));
  window->SetWindowState(WindowState_Maximized);
  ::GetWindowRect(window->GetSafeHwnd(), &r);
  // A maximized window is expected to fill the whole screen, so this holds where the test's screen
  // is 1920 by 1080.
  EXPECT_EQ(CRect(r), CRect(0, 0, 1920, 1080));
  // Drops whatever the steps so far reported, so that the next comparison sees the single change
  // of Left.
  window->log.clear();
  window->SetLeft(5);
  EXPECT_EQ(window->log, Log{"changed Left"}) << "the control base hears, notification on";

  IThemeEvent close;
  close.SetName("Close");
  EXPECT_EQ(window->OnEvent(&close), 1) << "the window base takes Close";
  EXPECT_FALSE(::IsWindowVisible(window->GetSafeHwnd()));
  // Closing hides the window at once, but the handle is expected to be null only after the waiting
  // messages have been handled.
  winplat::test::PumpMessages();
  EXPECT_EQ(window->GetSafeHwnd(), nullptr);
}

TEST_F(Joins, AUserControlRoutesToTheUserControlBaseAndItsOwnBlock) {
  Owned<CJoinUser> user = New<CJoinUser>();
  ExpectSharedRoutes(user.get());
  user->log.clear();

  // ConfigSource names the file and Width is set on the use itself. The node gives no Height, so
  // the 60 expected below comes from the file, while the 90 is the node's.
  CThemeStreamNode use("JoinUser", {{"ConfigSource", "JoinUser.xaml"}, {"Width", "90"}});
  EXPECT_EQ(user->LoadConfig(&use), 1);
  EXPECT_STREQ(user->GetConfigSource().GetString(), "JoinUser.xaml");
  EXPECT_NE(user->FindElement("FrameInfo"), nullptr) << "the user-control base read the file";
  EXPECT_EQ(user->GetHeight(), 60);
  EXPECT_EQ(user->GetWidth(), 90);
  // Nothing here switches notification on explicitly. Loading and creating leave the log empty,
  // yet the setter after them reports, so reports start once creation is done.
  EXPECT_EQ(user->CreateElement(nullptr), 1);
  EXPECT_EQ(user->log, Log{}) << "nothing reported before notification is on";
  // A new source after creation is stored and reported, but the elements already built stay: Body
  // from the first file is still found below.
  user->SetConfigSource("Other.xaml");
  EXPECT_EQ(user->log, Log{"changed ConfigSource"}) << "the block's setter, reported once";

  IThemeEvent close;
  close.SetName("Close");
  EXPECT_EQ(user->OnEvent(&close), 0) << "the control base takes nothing";

  // Measured and then arranged with the same 100 by 100, which Body is expected to fill
  // completely.
  user->Measure(CSize(100, 100));
  user->Arrange(CRect(0, 0, 100, 100));
  EXPECT_EQ(user->FindElement("Body")->GetLayoutRect(), CRect(0, 0, 100, 100))
      << "the control base lays the children out";
  EXPECT_EQ(user->DestroyElement(), 1);
}

TEST_F(Joins, AUserControlLoadsItsFileWhenCreatedWithoutALoad) {
  Owned<CJoinUser> user = New<CJoinUser>();
  user->SetConfigSource("JoinUser.xaml");
  // Without a LoadConfig call, creation itself has to read the file named above, or FrameInfo
  // would not exist.
  user->CreateElement(nullptr);
  EXPECT_NE(user->FindElement("FrameInfo"), nullptr);
}

TEST_F(Joins, AContentControlRoutesToTheContentBase) {
  Owned<CJoinContent> content = New<CJoinContent>();
  ExpectSharedRoutes(content.get());
  content->log.clear();

  // The ConfigSource attribute is a decoy: a content control has no such property, so the file
  // must not be read and FrameInfo must stay missing.
  CThemeStreamNode node("JoinContent", {{"Name", "Wall"}, {"ConfigSource", "JoinUser.xaml"}});
  node.AddChild("TextBlock", {{"Name", "Label"}});
  EXPECT_EQ(content->LoadConfig(&node), 1) << "the control base reads attributes and children";
  EXPECT_STREQ(content->GetName().GetString(), "Wall");
  EXPECT_EQ(content->FindElement("FrameInfo"), nullptr) << "no file of its own";

  Owned<IThemeElement> inside = MakeThemed<IThemeElement>("Border");
  content->SetContent(dynamic_cast<IDVRObject*>(inside.get()));
  // The TextBlock child and the content element make 2. The content comes after the children,
  // hence index 1 for it below.
  EXPECT_EQ(content->GetLogicElementCount(), 2) << "the content element is laid out";
  EXPECT_EQ(content->GetLogicElement(1), inside.get());
  EXPECT_EQ(content->CreateElement(nullptr), 1);
  // Creating the control must also create the element set as its content, although that element
  // was made separately and is held by the test.
  EXPECT_TRUE(dynamic_cast<CThemeElementBase*>(inside.get())->IsElementCreated());
  // Only the content goes; the TextBlock read as a child stays, so the count returns to 1.
  content->SetContent(nullptr);
  EXPECT_EQ(content->GetLogicElementCount(), 1) << "the old content leaves";
}

TEST(PropertyCounts, EachKindHasItsBlocksProperties) {
  Owned<CJoinContent> content = New<CJoinContent>();
  Owned<CJoinUser> user = New<CJoinUser>();
  Owned<CJoinWindow> window = New<CJoinWindow>();
  EXPECT_EQ(content->GetPropertyCount(), 40);
  EXPECT_EQ(user->GetPropertyCount(), 41) << "the content control's 40 and ConfigSource";
  EXPECT_EQ(window->GetPropertyCount(), 55);
  EXPECT_NE(user->FindProperty("ConfigSource"), nullptr);
  EXPECT_EQ(content->FindProperty("ConfigSource"), nullptr);
  // A window has GetConfigSource and SetConfigSource, but the value is not in its property table,
  // so it cannot be found by name there.
  EXPECT_EQ(window->FindProperty("ConfigSource"), nullptr);
  std::set<std::string> names;
  for (IDVRProperty* p = user->GetFirstProperty(); p; p = user->GetNextProperty())
    EXPECT_TRUE(names.insert(p->GetName()).second) << p->GetName();
  EXPECT_EQ(names.size(), 41u);
}

TEST(JoinObjects, StartWithOneReferenceAndUserDataMinusOne) {
  // Held by a plain pointer because the test moves the count by hand; an Owned would release it
  // once more after the last Release.
  CJoinContent* content = new CJoinContent();
  EXPECT_EQ(content->GetRefCount(), 1);
  EXPECT_EQ(content->GetUserData(), -1);
  content->AddRef();
  content->Release();
  EXPECT_EQ(content->GetRefCount(), 1);
  content->Release();  // deleted here
  Owned<CJoinUser> a = New<CJoinUser>();
  Owned<CJoinUser> b = New<CJoinUser>();
  a->SetWidth(10);
  // Compares with the value just set and not with a default: b must not see a's change. The next
  // line checks that the property objects are separate too.
  EXPECT_NE(b->GetWidth(), 10) << "separate blocks";
  EXPECT_NE(a->FindProperty("Width"), b->FindProperty("Width"));
}

}  // namespace
