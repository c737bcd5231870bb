// Windows and CWnd: creation and destruction order, geometry, z-order, styles, message maps and
// run-time classes.
#include <memory>

#include "tests/platform/win/WindowTestSupport.h"

namespace {

using wintest::Log;
using wintest::RecordingWnd;
using WindowTest = wintest::WindowFixture;

// CreateTop's default style includes WS_VISIBLE, so WM_SHOWWINDOW arrives during creation with no
// ShowWindow call. Messages() only filters by the listed values and keeps the log's order, so the
// comparison checks the real sequence.
TEST_F(WindowTest, CreateSendsNcCreateCreateSizeMoveThenShowWindow) {
  RecordingWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(10, 20, 110, 70)));
  EXPECT_EQ(top.log.Messages({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  // Both values are packed low word first. A bare WS_POPUP has no frame, so the client area equals
  // the window: 110 - 10 = 100 wide, 70 - 20 = 50 high, with its origin at (10, 20).
  EXPECT_EQ(top.log.Last(WM_SIZE)->lParam, MAKELPARAM(100, 50));
  EXPECT_EQ(top.log.Last(WM_MOVE)->lParam, MAKELPARAM(10, 20));
  EXPECT_TRUE(top.IsWindowVisible());
}

// Acts on its own window from inside the hook, which shows that the handle is already attached and
// usable at that point, for styles as well as for timers.
class SubclassProbe : public RecordingWnd {
 public:
  void PreSubclassWindow() override {
    // Must be read before ModifyStyle, which itself sends WM_STYLECHANGING to this window and
    // would make the count non-zero.
    heardBefore = static_cast<int>(log.All().size());
    ModifyStyle(0, WS_CLIPCHILDREN);
    timerSet = SetTimer(1, 20, nullptr) != 0;
  }
  // Starts at -1 so that a hook that never ran cannot pass for one that ran with an empty log.
  int heardBefore = -1;
  bool timerSet = false;
};

TEST_F(WindowTest, PreSubclassWindowRunsInsideCreateBeforeTheWindowHearsAnything) {
  RecordingWnd parent;
  ASSERT_TRUE(parent.CreateTop(CRect(0, 0, 200, 200)));
  SubclassProbe probe;
  ASSERT_TRUE(probe.CreateChild(&parent, CRect(0, 0, 50, 50)));
  EXPECT_EQ(probe.heardBefore, 0);
  EXPECT_TRUE(probe.timerSet);
  EXPECT_TRUE(probe.GetStyle() & WS_CLIPCHILDREN);
  // Its own style change is the first thing it hears; creation comes after.
  EXPECT_EQ(probe.log.All().front().msg, static_cast<UINT>(WM_STYLECHANGING));
}

// Counts the calls to PostNcDestroy, so the test can tell exactly one cleanup from none or two.
class Refusing : public RecordingWnd {
 public:
  void PostNcDestroy() override { ++postNcDestroy; }
  int postNcDestroy = 0;
};

TEST_F(WindowTest, CreateFailsWhenWmCreateAnswersMinusOne) {
  Refusing wnd;
  // Returning false hands the message on to CWnd; returning true makes WindowProc return *result.
  // The message is logged before the handler runs, so a refused one still appears in the log.
  wnd.handler = [](UINT msg, WPARAM, LPARAM, LRESULT* result) {
    if (msg != WM_CREATE) return false;
    *result = -1;
    return true;
  };
  // The count is compared with its value from before the attempt, so a window left behind by the
  // failed creation would show as a difference.
  int before = winplat::test::LiveWindowCount();
  EXPECT_FALSE(wnd.CreateTop(CRect(0, 0, 10, 10)));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(wnd.postNcDestroy, 1);
  // WM_NCCREATE had already succeeded when WM_CREATE refused, so the half-made window goes through
  // the normal teardown, each message once.
  EXPECT_EQ(wnd.log.Messages({WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  EXPECT_EQ(winplat::test::LiveWindowCount(), before);
}

TEST_F(WindowTest, DestroyGoesToTheParentFirstAndNcDestroyToTheChildrenFirst) {
  // One log for all three windows gives a single order across them; their own logs could not show
  // which window heard a message first.
  Log shared;
  RecordingWnd parent(&shared), child(&shared), grandchild(&shared);
  ASSERT_TRUE(parent.CreateTop(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(child.CreateChild(&parent, CRect(0, 0, 50, 50)));
  ASSERT_TRUE(grandchild.CreateChild(&child, CRect(0, 0, 20, 20)));
  // Destruction clears m_hWnd in the objects, so the handles are copied while they are still there
  // to compare with.
  HWND p = parent.m_hWnd, c = child.m_hWnd, g = grandchild.m_hWnd;
  shared.Clear();
  ASSERT_TRUE(parent.DestroyWindow());
  // WM_DESTROY travels down the tree, while the children still exist; WM_NCDESTROY comes back up,
  // so a parent's is the last of its subtree.
  EXPECT_EQ(shared.Windows(WM_DESTROY), (std::vector<HWND>{p, c, g}));
  EXPECT_EQ(shared.Windows(WM_NCDESTROY), (std::vector<HWND>{g, c, p}));
  EXPECT_FALSE(IsWindow(p) || IsWindow(c) || IsWindow(g));
  EXPECT_EQ(child.m_hWnd, nullptr);
}

// Owns itself once its window exists: it must be made with new, and nobody else may delete it. The
// flag lives outside the object because it is read after the object is gone.
class SelfDeleting : public CWnd {
 public:
  explicit SelfDeleting(bool* deleted) : m_Deleted(deleted) {}
  ~SelfDeleting() override { *m_Deleted = true; }
  // Nothing may touch a member after this. It works only because PostNcDestroy is the last call
  // made on the object for its window.
  void PostNcDestroy() override { delete this; }

 private:
  bool* m_Deleted;
};

TEST_F(WindowTest, PostNcDestroyComesLastAndMayDeleteTheObject) {
  bool deleted = false;
  auto* wnd = new SelfDeleting(&deleted);
  ASSERT_TRUE(
      wnd->CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // After DestroyWindow the pointer wnd dangles, so the handle needed for the last check is taken
  // out first.
  HWND h = wnd->m_hWnd;
  ::DestroyWindow(h);
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, DestructorDestroysAWindowStillAlive) {
  HWND h;
  // Declared outside the block so that it outlives the window that writes to it; h is outside for
  // the same reason, to be checked after the destructor has run.
  Log log;
  {
    RecordingWnd wnd(&log);
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    h = wnd.m_hWnd;
  }
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, VisibleOnlyWhenEveryAncestorIsVisible) {
  RecordingWnd top, child, grandchild;
  // WS_POPUP without WS_VISIBLE leaves the top window hidden, while both descendants carry
  // WS_VISIBLE from CreateChild's default style.
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100), WS_POPUP));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 50, 50)));
  ASSERT_TRUE(grandchild.CreateChild(&child, CRect(0, 0, 20, 20)));
  EXPECT_FALSE(grandchild.IsWindowVisible());
  top.ShowWindow(SW_SHOW);
  EXPECT_TRUE(grandchild.IsWindowVisible());
  child.ShowWindow(SW_HIDE);
  EXPECT_FALSE(grandchild.IsWindowVisible());
  // The style bit is the window's own state and is untouched by hiding the parent; IsWindowVisible
  // also takes the ancestors into account.
  EXPECT_TRUE(grandchild.GetStyle() & WS_VISIBLE);
}

TEST_F(WindowTest, ShowWindowReportsThePreviousStateAndSendsShowWindowOnChange) {
  RecordingWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 10, 10), WS_POPUP));
  // The return value is the visibility before the call, not success: false here because the window
  // was hidden, although it is now shown.
  EXPECT_FALSE(top.ShowWindow(SW_SHOWNA));
  EXPECT_TRUE(top.ShowWindow(SW_SHOW));
  // The second show changed nothing and so sent nothing; the single message is from the SW_SHOWNA
  // call.
  EXPECT_EQ(top.log.Count(WM_SHOWWINDOW), 1);
  EXPECT_TRUE(top.ShowWindow(SW_HIDE));
  EXPECT_EQ(top.log.Count(WM_SHOWWINDOW), 2);
  EXPECT_EQ(top.log.Last(WM_SHOWWINDOW)->wParam, static_cast<WPARAM>(FALSE));
}

TEST_F(WindowTest, CoordinatesMapBetweenClientsAndTheScreen) {
  RecordingWnd top, left, right, inner;
  ASSERT_TRUE(top.CreateTop(CRect(100, 50, 500, 450)));
  ASSERT_TRUE(left.CreateChild(&top, CRect(10, 20, 110, 120)));
  ASSERT_TRUE(right.CreateChild(&top, CRect(200, 0, 300, 100)));
  ASSERT_TRUE(inner.CreateChild(&left, CRect(5, 5, 25, 25)));

  CPoint p(1, 2);
  inner.ClientToScreen(&p);
  // Each child's rectangle is relative to its parent's client area, so the origins add up: 100 +
  // 10 + 5 + 1 = 116 and 50 + 20 + 5 + 2 = 77.
  EXPECT_EQ(p, CPoint(100 + 10 + 5 + 1, 50 + 20 + 5 + 2));
  inner.ScreenToClient(&p);
  EXPECT_EQ(p, CPoint(1, 2));

  CRect r;
  inner.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(115, 75, 135, 95));
  inner.GetClientRect(&r);
  EXPECT_EQ(r, CRect(0, 0, 20, 20));

  CPoint q(0, 0);
  inner.MapWindowPoints(&right, &q, 1);
  // The origin of inner lies at (10 + 5, 20 + 5) = (15, 25) in top, and right starts at (200, 0),
  // which gives (-185, 25). Points outside the target window stay negative and are not clipped.
  EXPECT_EQ(q, CPoint(15 - 200, 25));
  CRect moved(0, 0, 10, 10);
  // A null target means the screen. Both corners of the rectangle shift by left's screen origin,
  // (100 + 10, 50 + 20) = (110, 70).
  left.MapWindowPoints(nullptr, &moved);
  EXPECT_EQ(moved, CRect(110, 70, 120, 80));
}

// Lists the children from front to back: GW_CHILD gives the topmost one and GW_HWNDNEXT the next
// below it. The result is empty when there are no children, and the desktop as parent lists the
// top-level windows.
std::vector<HWND> ZOrder(HWND parent) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

TEST_F(WindowTest, ChildrenStackInCreationOrderAndSetWindowPosReordersThem) {
  RecordingWnd top, a, b, c;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(a.CreateChild(&top, CRect(0, 0, 10, 10)));
  ASSERT_TRUE(b.CreateChild(&top, CRect(0, 0, 10, 10)));
  ASSERT_TRUE(c.CreateChild(&top, CRect(0, 0, 10, 10)));
  // A new child goes below its existing siblings, so the first one created stays in front.
  EXPECT_EQ(ZOrder(top), (std::vector<HWND>{a, b, c}));
  c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ZOrder(top), (std::vector<HWND>{c, a, b}));
  // The window passed is the one to go behind: c lands directly below b, not above it.
  c.SetWindowPos(&b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ZOrder(top), (std::vector<HWND>{a, b, c}));
  a.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(ZOrder(top), (std::vector<HWND>{b, c, a}));
  // SWP_NOZORDER makes the insert-after argument ignored, so b stays in front although wndBottom
  // is passed.
  b.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(ZOrder(top), (std::vector<HWND>{b, c, a}));
}

TEST_F(WindowTest, TopmostWindowsStayAboveTheOthers) {
  RecordingWnd plain, topmost, later;
  ASSERT_TRUE(
      topmost.CreateTop(CRect(0, 0, 10, 10), WS_POPUP | WS_VISIBLE, nullptr, WS_EX_TOPMOST));
  ASSERT_TRUE(plain.CreateTop(CRect(0, 0, 10, 10)));
  ASSERT_TRUE(later.CreateTop(CRect(0, 0, 10, 10)));
  // Top-level windows stack the other way from children: the newest goes in front, so later is
  // above plain. The topmost window was created first and still stays above both.
  EXPECT_EQ(ZOrder(GetDesktopWindow()), (std::vector<HWND>{topmost, later, plain}));
}

// One SetWindowPos call on a child that starts at (10, 10) and is 50 by 50, with the number of
// WM_MOVE, WM_SIZE and WM_WINDOWPOSCHANGED messages expected from it.
struct MoveCase {
  const char* name;
  CRect to;
  UINT flags;
  int moves;
  int sizes;
  int changed;
};
// Cases print as their names in test listings.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SetWindowPosReports : public WindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SetWindowPosReports, OnlyWhatChanged) {
  const MoveCase& c = GetParam();
  RecordingWnd top, child;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 300, 300)));
  ASSERT_TRUE(child.CreateChild(&top, CRect(10, 10, 60, 60)));
  // Creation has already logged a WM_SIZE and a WM_MOVE, which would otherwise be counted with
  // those of the call under test.
  child.log.Clear();
  // SWP_NOZORDER is added to each case because a null insert-after window would otherwise mean the
  // top of the z-order, and these cases are about place and size only.
  child.SetWindowPos(nullptr, c.to.left, c.to.top, c.to.Width(), c.to.Height(),
                     c.flags | SWP_NOZORDER);
  EXPECT_EQ(child.log.Count(WM_MOVE), c.moves);
  EXPECT_EQ(child.log.Count(WM_SIZE), c.sizes);
  EXPECT_EQ(child.log.Count(WM_WINDOWPOSCHANGED), c.changed);
}

// With SWP_NOMOVE the 99, 99 is ignored and only the new 100 by 100 size counts; with SWP_NOSIZE
// the 5 by 5 is ignored and only the move to (0, 0) counts. The names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetWindowPosReports,
    ::testing::Values(MoveCase{"Move", CRect(20, 30, 70, 80), 0, 1, 0, 1},
                      MoveCase{"Size", CRect(10, 10, 90, 70), 0, 0, 1, 1},
                      MoveCase{"Both", CRect(0, 0, 10, 10), 0, 1, 1, 1},
                      MoveCase{"Same", CRect(10, 10, 60, 60), 0, 0, 0, 0},
                      MoveCase{"NoMoveKeepsPlace", CRect(99, 99, 199, 199), SWP_NOMOVE, 0, 1, 1},
                      MoveCase{"NoSizeKeepsSize", CRect(0, 0, 5, 5), SWP_NOSIZE, 1, 0, 1}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, StylesTextAndControlIdsReadBack) {
  RecordingWnd top, child;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
  ASSERT_TRUE(child.CreateChild(&top, CRect(0, 0, 10, 10), WS_CHILD | WS_VISIBLE, 10007));
  EXPECT_TRUE(child.ModifyStyle(0, WS_CLIPSIBLINGS));
  // ModifyStyle returns whether the style changed, so setting a bit that is already set gives
  // false.
  EXPECT_FALSE(child.ModifyStyle(0, WS_CLIPSIBLINGS));
  EXPECT_TRUE(child.ModifyStyleEx(0, WS_EX_NOACTIVATE));
  EXPECT_EQ(child.GetStyle(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
  EXPECT_EQ(child.GetExStyle(), static_cast<DWORD>(WS_EX_NOACTIVATE));

  // Bytes above 0x7F must come back unchanged. The hyphen also ends the hex escape, which would
  // otherwise take in a, b and c as further digits.
  child.SetWindowText("\xD6\xD0-abc");
  CString text;
  child.GetWindowText(text);
  EXPECT_EQ(text, "\xD6\xD0-abc");

  EXPECT_EQ(child.GetDlgCtrlID(), 10007);
  EXPECT_EQ(top.GetDlgItem(10007), &child);
  child.SetDlgCtrlID(12);
  EXPECT_EQ(top.GetDlgItem(12), &child);
  // The lookup uses the current id, so the old one finds nothing once it has been replaced.
  EXPECT_EQ(top.GetDlgItem(10007), nullptr);
}

class Base : public CWnd {
 public:
  int seenSize = 0;
  CPoint seenPoint;
  UINT seenFlags = 0;
  UINT_PTR seenTimer = 0;
  int baseCommands = 0;

 protected:
  afx_msg LRESULT OnFirst(WPARAM, LPARAM) { return 11; }
  afx_msg LRESULT OnSecond(WPARAM, LPARAM) { return 22; }
  // Packs both sizes into one number, which stays unambiguous while cy is below 1000: 640 by 480
  // gives 640480.
  afx_msg void OnSize(UINT, int cx, int cy) { seenSize = cx * 1000 + cy; }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    seenFlags = nFlags;
    seenPoint = point;
  }
  afx_msg void OnTimer(UINT_PTR id) { seenTimer = id; }
  afx_msg void OnSeven() { ++baseCommands; }
  DECLARE_MESSAGE_MAP()
};

// Commands 7 and 8 both lead to OnSeven here; Derived takes over 8 in its own map, so for a
// Derived window only 7 gets this far.
BEGIN_MESSAGE_MAP(Base, CWnd)
ON_MESSAGE(WM_USER + 1, &Base::OnFirst)
ON_MESSAGE(WM_USER + 2, &Base::OnSecond)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_COMMAND(7, &Base::OnSeven)
ON_COMMAND(8, &Base::OnSeven)
END_MESSAGE_MAP()

class Derived : public Base {
 public:
  int derivedCommands = 0;

 protected:
  // Hides the function in Base and does not override it, as neither is virtual. Derived's version
  // is chosen because its map is searched before Base's.
  afx_msg LRESULT OnSecond(WPARAM, LPARAM) { return 33; }
  afx_msg void OnEight() { ++derivedCommands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Derived, Base)
ON_MESSAGE(WM_USER + 2, &Derived::OnSecond)
ON_COMMAND(8, &Derived::OnEight)
END_MESSAGE_MAP()

TEST_F(WindowTest, MessageMapsChainToTheBaseThenToDefWindowProc) {
  Derived wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(wnd.SendMessage(WM_USER + 1), 11);
  EXPECT_EQ(wnd.SendMessage(WM_USER + 2), 33);
  // Neither map has an entry for this message, so it falls through to the default handling, which
  // answers 0.
  EXPECT_EQ(wnd.SendMessage(WM_USER + 3), 0);
  wnd.SendMessage(WM_COMMAND, 7, 0);
  wnd.SendMessage(WM_COMMAND, 8, 0);
  // Command 8 stops at Derived's entry and does not go on to Base's, so the base count comes from
  // command 7 alone.
  EXPECT_EQ(wnd.baseCommands, 1);
  EXPECT_EQ(wnd.derivedCommands, 1);
  // Unhandled messages still get the default handling.
  wnd.SetWindowText("kept");
  CString text;
  wnd.GetWindowText(text);
  EXPECT_EQ(text, "kept");
}

TEST_F(WindowTest, MessageMapEntriesUnpackParametersAsMfcDoes) {
  Derived wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // The cast turns -5 into 0xFFFB in the low word. The map entry must sign-extend it again; read
  // as unsigned it would be 65531.
  wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(static_cast<WORD>(-5), 7));
  EXPECT_EQ(wnd.seenFlags, static_cast<UINT>(MK_LBUTTON | MK_CONTROL));
  EXPECT_EQ(wnd.seenPoint, CPoint(-5, 7));
  wnd.MoveWindow(0, 0, 640, 480);
  EXPECT_EQ(wnd.seenSize, 640480);
  wnd.SendMessage(WM_TIMER, 1234, 0);
  EXPECT_EQ(wnd.seenTimer, static_cast<UINT_PTR>(1234));
}

// A class template joining a window to some other type, as the module's framework templates do.
template <class T>
class Joined : public CWnd {
 public:
  T value{};

 protected:
  // T must convert to LRESULT with static_cast, which is checked only when the template is
  // instantiated.
  afx_msg LRESULT OnAsk(WPARAM, LPARAM) { return static_cast<LRESULT>(value); }
  DECLARE_MESSAGE_MAP()
};

// The template form of the macro also takes the type parameter, and its ThisClass names the
// current instantiation for the entries that follow.
BEGIN_TEMPLATE_MESSAGE_MAP(Joined, T, CWnd)
ON_MESSAGE(WM_USER + 9, &ThisClass::OnAsk)
END_MESSAGE_MAP()

TEST_F(WindowTest, TemplateMessageMapsWork) {
  Joined<int> wnd;
  wnd.value = 77;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(wnd.SendMessage(WM_USER + 9), 77);
}

class Picture : public CStatic {
  DECLARE_DYNAMIC(Picture)
};
// The second argument links the run-time class to its base; IsKindOf walks these links, so a wrong
// base here would break the checks below for CStatic and what lies above it.
IMPLEMENT_DYNAMIC(Picture, CStatic)

TEST_F(WindowTest, RunTimeClassesKnowTheirNamesAndBases) {
  Picture picture;
  EXPECT_STREQ(picture.GetRuntimeClass()->m_lpszClassName, "Picture");
  EXPECT_TRUE(picture.IsKindOf(RUNTIME_CLASS(CStatic)));
  EXPECT_TRUE(picture.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_TRUE(picture.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(picture.IsKindOf(RUNTIME_CLASS(CDialog)));
  // CreateObject returns a new object that the caller owns, hence the unique_ptr. A class declared
  // without dynamic creation, as CStatic is, gives null instead.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CWnd)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, "CWnd");
  EXPECT_EQ(RUNTIME_CLASS(CStatic)->CreateObject(), nullptr);
}

TEST_F(WindowTest, FromHandleGivesThePermanentObjectOrAWrapperThatDiesWithTheWindow) {
  RecordingWnd top;
  ASSERT_TRUE(top.CreateTop(CRect(0, 0, 10, 10)));
  EXPECT_EQ(CWnd::FromHandle(top.m_hWnd), &top);
  EXPECT_EQ(CWnd::FromHandlePermanent(top.m_hWnd), &top);

  // Created through the API and not by a CWnd, so no permanent object belongs to this handle and
  // FromHandle has to supply a wrapper.
  HWND raw = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  CWnd* wrapper = CWnd::FromHandle(raw);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->m_hWnd, raw);
  EXPECT_EQ(CWnd::FromHandle(raw), wrapper);
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  DestroyWindow(raw);
  EXPECT_EQ(CWnd::FromHandle(raw), nullptr);
  // The wrapper is still read after its window is gone, so destruction must detach the handle and
  // leave the object readable for now. The caller never owns or deletes it.
  EXPECT_EQ(wrapper->m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(GetDesktopWindow())->m_hWnd, GetDesktopWindow());
}

TEST_F(WindowTest, MainWindowIsNullUntilSetAndForgottenWhenDestroyed) {
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  ASSERT_NE(AfxGetThread(), nullptr);
  auto wnd = std::make_unique<RecordingWnd>();
  ASSERT_TRUE(wnd->CreateTop(CRect(0, 0, 10, 10)));
  winplat::test::SetMainWnd(wnd.get());
  EXPECT_EQ(AfxGetThread()->GetMainWnd(), wnd.get());
  // Only the window is destroyed here; the object lives on in the unique_ptr. The main window is
  // thus forgotten because of the window's end, not the object's.
  wnd->DestroyWindow();
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(WindowTest, ClassStylesComeFromTheRegisteredClass) {
  RecordingWnd plain, afxDefault, dblclks, stat;
  // The class is passed explicitly because CreateTop's own default registers one with CS_DBLCLKS,
  // which would defeat the check for a style of 0.
  ASSERT_TRUE(plain.CreateTop(CRect(0, 0, 10, 10), WS_POPUP, AfxRegisterWndClass(0)));
  ASSERT_TRUE(afxDefault.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  ASSERT_TRUE(dblclks.CreateTop(CRect(0, 0, 10, 10), WS_POPUP, AfxRegisterWndClass(CS_DBLCLKS)));
  ASSERT_TRUE(stat.CreateChild(&plain, CRect(0, 0, 5, 5), WS_CHILD, 0, "STATIC"));
  EXPECT_EQ(GetClassLongPtr(plain, GCL_STYLE), 0u);
  EXPECT_TRUE(GetClassLongPtr(afxDefault, GCL_STYLE) & CS_DBLCLKS);
  EXPECT_TRUE(GetClassLongPtr(dblclks, GCL_STYLE) & CS_DBLCLKS);
  EXPECT_TRUE(GetClassLongPtr(stat, GCL_STYLE) & CS_DBLCLKS);
  EXPECT_EQ(GetClassLongPtr(plain, GCLP_HBRBACKGROUND), 0u);
  // Equal arguments must yield the same class name, so repeated calls can share one registered
  // class.
  EXPECT_STREQ(AfxRegisterWndClass(0), AfxRegisterWndClass(0));
}

TEST_F(WindowTest, BadHandlesAreRefusedWithoutCrashing) {
  HWND bogus = reinterpret_cast<HWND>(0x12345670);
  RECT r;
  POINT p{0, 0};
  EXPECT_FALSE(IsWindow(bogus));
  EXPECT_FALSE(GetWindowRect(bogus, &r));
  EXPECT_FALSE(ClientToScreen(bogus, &p));
  EXPECT_FALSE(SetWindowPos(bogus, nullptr, 0, 0, 1, 1, 0));
  EXPECT_FALSE(DestroyWindow(bogus));
  EXPECT_EQ(SendMessage(bogus, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(bogus, WM_USER, 0, 0));
  // Reads the error left by the PostMessage just above; another API call in between could replace
  // it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                           nullptr),
            nullptr);
  // The class exists here, unlike in the case before; what is refused is WS_CHILD with no parent.
  EXPECT_EQ(
      CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  EXPECT_FALSE(KillTimer(bogus, 1));
  EXPECT_EQ(SetTimer(bogus, 1, 10, nullptr), 0u);
}

}  // namespace
