// The parts of the multi-monitor view: the drop target's answers to payloads, the extra-monitor
// window, the main view (INI, events, tool bars, full-window mode, lifetime) and a layout chooser
// bound to the view.
#include <cstring>

#include "binding/ThemeEvent.h"
#include "liveview/DlgUserWindowWallLiveView.h"
#include "liveview/UserVideoViewMainLiveViewMore.h"
#include "liveview/VideoViewMore.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/theme/ThemeFullWindow.h"
#include "tests/liveview/MoreTestSupport.h"
#include "video/IVideoWindow.h"
#include "wall/OleVideoDropTarget.h"
#include "wall/UserVideoLayout.h"

namespace moretest {
namespace {

using winplat::test::MouseButton;

std::string LayoutOf(IUserWindowWallScreen* wall) {
  CString name;
  wall->GetLayoutName(&name);
  return name.GetString();
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Matches by substring and keeps the order in which the traces were written, so a test can compare
// the whole sequence.
std::vector<std::string> TracesWith(const char* part) {
  std::vector<std::string> out;
  for (const std::string& line : nuvdata::test::TraceCalls())
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

// A source offering one block of the given bytes (none for a null text) in the given format.
void Offer(COleDataSource* source, const char* bytes, size_t size, CLIPFORMAT format = CF_TEXT) {
  // With no block cached the source still exists, which lets a case tell "no text at all" from
  // "empty text".
  if (!bytes) return;
  HGLOBAL block = GlobalAlloc(GHND, size);
  // The size is copied as given, so the caller decides whether the terminating zero is part of the
  // payload. A zero size has no bytes to lock, hence the condition.
  if (size) memcpy(GlobalLock(block), bytes, size);
  GlobalUnlock(block);
  // The block is not freed here, because the data source takes the handle over.
  source->CacheGlobalData(format, block);
}

// A host callback that records and may take events before the view.
class HostMsg : public IQxVideoViewMainMsg {
 public:
  void OnFullWindow(BOOL on) override { calls.push_back(on ? "full 1" : "full 0"); }
  void OnContextMenu() override { calls.push_back("menu"); }
  int OnPreEvent(CString name) override {
    calls.push_back(std::string("pre ") + name.GetString());
    // Nonzero tells the main view that the host has taken the event; the default of 0 lets it
    // pass.
    return takes;
  }
  void OnCommand(IThemeEvent*) override { calls.push_back("command"); }
  int takes = 0;
  std::vector<std::string> calls;
};

using PartsTest = MoreFixture;

// ---- drop target
// ----------------------------------------------------------------------------------

TEST_F(PartsTest, TheDropTargetAnswersByTextKeysAndOwner) {
  StandardSetUp();
  COleVideoDropTarget* target = Wall(0)->GetDropTargetObject();
  ASSERT_EQ(target->GetOwner(), m_View);
  CWnd* wnd = Wall(0);
  // Sizes count the terminating zero where there is one: "VideoWall" is nine letters, so 10 is the
  // full string and 9 is the text without its end, which must still match. "Video\0Wall" has 11
  // bytes but must not pass for "VideoWall". Both accepted words are compared with case.
  struct Case {
    const char* label;
    const char* bytes;  // null: no CF_TEXT block
    size_t size;
    DROPEFFECT over;
  } cases[] = {
      {"VideoWall", "VideoWall", 10, DROPEFFECT_MOVE},
      {"VideoWall and one more", "VideoWallX", 11, DROPEFFECT_NONE},
      {"videowall", "videowall", 10, DROPEFFECT_NONE},
      {"TreeDvr", "TreeDvr", 8, DROPEFFECT_MOVE},
      {"treedvr", "treedvr", 8, DROPEFFECT_NONE},
      {"VideoWall without a zero", "VideoWall", 9, DROPEFFECT_MOVE},
      {"a zero inside", "Video\0Wall", 11, DROPEFFECT_NONE},
      {"an empty block", "", 0, DROPEFFECT_NONE},
      {"no CF_TEXT block", nullptr, 0, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    COleDataSource source;
    Offer(&source, c.bytes, c.size);
    Offer(&source, "VideoWall", 10, 2);  // another format never counts
    COleDataObject data;
    data.AttachSource(&source);
    // Entering answers by the keys alone; moving over by the text alone.
    EXPECT_EQ(target->OnDragEnter(wnd, &data, MK_LBUTTON, CPoint(5, 5)), DROPEFFECT_MOVE);
    // Control turns the answer on entering into a copy, but it leaves the answer on moving over
    // unchanged, as the second OnDragOver check below shows.
    EXPECT_EQ(target->OnDragEnter(wnd, &data, MK_LBUTTON | MK_CONTROL, CPoint(5, 5)),
              DROPEFFECT_COPY);
    EXPECT_EQ(target->OnDragOver(wnd, &data, MK_LBUTTON, CPoint(5, 5)), c.over);
    EXPECT_EQ(target->OnDragOver(wnd, &data, MK_LBUTTON | MK_CONTROL, CPoint(5, 5)), c.over);
    target->OnDragLeave(wnd);
    // The drop call answers true in every case, even where moving over gave DROPEFFECT_NONE, so
    // its result does not tell whether the payload was accepted.
    EXPECT_TRUE(target->OnDrop(wnd, &data, DROPEFFECT_MOVE, CPoint(5, 5)));
  }

  // Without an owner, or with one that is no multi-monitor view, a drag does not reach the wall.
  Owned<IVideoView> plainWall(screentest::Create<IVideoView>("UserWindowWallLiveView").release());
  ASSERT_TRUE(plainWall);
  // The null needs its cast so that both entries of the list have the same pointer type. The
  // target itself is built without a wall here, to show that the owner alone makes the difference
  // for a payload that would otherwise be accepted.
  for (IVideoView* owner : {static_cast<IVideoView*>(nullptr), plainWall.get()}) {
    SCOPED_TRACE(owner ? "a plain wall" : "no owner");
    COleVideoDropTarget alone;
    alone.SetOwner(owner);
    COleDataSource source;
    Offer(&source, "VideoWall", 10);
    COleDataObject data;
    data.AttachSource(&source);
    EXPECT_EQ(alone.OnDragEnter(wnd, &data, MK_LBUTTON, CPoint(5, 5)), DROPEFFECT_NONE);
    EXPECT_EQ(alone.OnDragOver(wnd, &data, MK_LBUTTON, CPoint(5, 5)), DROPEFFECT_NONE);
    alone.OnDragLeave(wnd);
    EXPECT_TRUE(alone.OnDrop(wnd, &data, DROPEFFECT_MOVE, CPoint(5, 5)));
  }
}

TEST_F(PartsTest, LeavingAWallClearsTheTargetFrame) {
  StandardSetUp();
  m_View->SetSelect(3);
  // Window 5 of wall 1 is chosen through the real cursor, because the drag call below is given a
  // different point.
  const POINT over = Cell(1, 5);
  ::SetCursorPos(over.x, over.y);
  Settle();
  COleDataSource source;
  Offer(&source, "VideoWall", 10);
  COleDataObject data;
  data.AttachSource(&source);
  COleVideoDropTarget* target = Wall(1)->GetDropTargetObject();
  // The point passed is the wall's corner, yet the target found is window 5: the wall goes by the
  // cursor position, not by this argument. Wall 0 must stay at -1, since the cursor is over the
  // other wall.
  EXPECT_EQ(target->OnDragOver(Wall(1), &data, MK_LBUTTON, CPoint(0, 0)), DROPEFFECT_MOVE);
  EXPECT_EQ(Wall(1)->GetDropTarget(), 5);
  EXPECT_EQ(Wall(0)->GetDropTarget(), -1);
  target->OnDragLeave(Wall(1));
  EXPECT_EQ(Wall(1)->GetDropTarget(), -1);
}

// ---- extra-monitor window
// ----------------------------------------------------------------------------

TEST_F(PartsTest, TheExtraWindowOffersTheLayoutsItsWallFills) {
  StandardSetUp();
  // Two walls give one extra window, as the first wall sits in the page itself.
  ASSERT_EQ(m_More->GetExtraWindows().size(), 1u);
  auto* dialog = dynamic_cast<CDlgUserWindowWallLiveView*>(m_More->GetExtraWindows()[0]);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->GetWindowWall(), m_More->GetWall(1));
  // Wall 1 has nine windows, so layouts of up to nine are offered with visibility 0. Those from
  // Layout_10 on would leave places empty and are expected at 2.
  for (const char* name : {"Layout_1", "Layout_3", "Layout_4", "Layout_6", "Layout_9"})
    EXPECT_EQ(VisibilityOf(dialog, name), 0) << name;
  for (const char* name :
       {"Layout_10", "Layout_12", "Layout_16", "Layout_25", "Layout_36", "Layout_64"})
    EXPECT_EQ(VisibilityOf(dialog, name), 2) << name;
  EXPECT_EQ(CheckedOf(dialog, "Layout_9"), 1);
  EXPECT_EQ(VisibilityOf(dialog, "ToolBar"), 0);
  EXPECT_EQ(VisibilityOf(dialog, "Close"), 2);
  EXPECT_EQ(VisibilityOf(dialog, "Minimize"), 2);
}

TEST_F(PartsTest, TheExtraWindowsButtonsActOnItsOwnWall) {
  StandardSetUp();
  auto* dialog = dynamic_cast<CDlgUserWindowWallLiveView*>(m_More->GetExtraWindows()[0]);
  // The smaller layout is needed for the paging below: nine windows at four to a page leave
  // something to turn to, while Layout_9 would show them all at once. Wall 0 is checked after the
  // clicks to prove that it is not touched.
  ClickElement(Find<IThemeElement>(dialog, "Layout_4"));
  EXPECT_EQ(LayoutOf(Wall(1)), "Layout_4");
  EXPECT_EQ(LayoutOf(Wall(0)), "Layout_16");
  ClickElement(Find<IThemeElement>(dialog, "VideoPageNext"));
  EXPECT_EQ(Wall(1)->GetLayout()->GetPage(), 1);
  EXPECT_EQ(Wall(0)->GetLayout()->GetPage(), 0);
  ClickElement(Find<IThemeElement>(dialog, "VideoPagePre"));
  EXPECT_EQ(Wall(1)->GetLayout()->GetPage(), 0);
}

TEST_F(PartsTest, ClosingTheExtraWindowOnlyHidesItAndItsWallKeepsWorking) {
  StandardSetUp();
  auto* dialog = dynamic_cast<CDlgUserWindowWallLiveView*>(m_More->GetExtraWindows()[0]);
  // The event is made by hand because the window's own Close button is not shown, so there is
  // nothing to click.
  IThemeEvent close;
  close.SetName("Close");
  EXPECT_EQ(dialog->OnEvent(&close), 1);
  Settle();
  EXPECT_FALSE(dialog->IsWindowVisible());
  // The window is shown again in its old place, so that the two system ways of closing it start
  // from a visible window.
  dialog->Show(dialog->GetScreenRect(), 0);
  Settle();
  EXPECT_TRUE(dialog->IsWindowVisible());
  dialog->SendMessage(WM_CLOSE, 0, 0);
  Settle();
  dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
  Settle();
  EXPECT_FALSE(dialog->IsWindowVisible());
  // Everything after this point relies on the wall, so a lost wall ends the test here. Hiding must
  // leave the same wall object attached to the window.
  ASSERT_EQ(dialog->GetWindowWall(), m_More->GetWall(1)) << "the tree stands";
  EXPECT_TRUE(Wall(1)->GetSafeHwnd());
  EXPECT_TRUE(dynamic_cast<CWnd*>(m_Page)->IsWindowVisible()) << "the other monitor's stays";
  // Wall 1 starts at global id 16, so id 20 is its window 4. Selecting it and opening a stream in
  // it must work although the window is hidden.
  m_View->SetSelect(20);
  EXPECT_EQ(Wall(1)->GetSelect(), 4);
  Open(20, "10.0.0.5", 0, "Dock");
  AdvanceSettled(200);
  EXPECT_TRUE(m_Live->IsVideoOpen(20));
}

TEST_F(PartsTest, SetDisableDisablesTheExtraWindows) {
  StandardSetUp();
  auto* dialog = dynamic_cast<CWnd*>(m_More->GetExtraWindows()[0]);
  // Only the extra window follows this switch; the page's own window is expected to stay enabled,
  // so a host has to disable that one itself.
  m_View->SetDisable(1);
  EXPECT_FALSE(dialog->IsWindowEnabled());
  EXPECT_TRUE(dynamic_cast<CWnd*>(m_Page)->IsWindowEnabled());
  m_View->SetDisable(0);
  EXPECT_TRUE(dialog->IsWindowEnabled());
}

// ---- main view
// ---------------------------------------------------------------------------------------

TEST_F(PartsTest, TheMainViewSetsTheViewUpWithCount) {
  for (const char* count : {static_cast<const char*>(nullptr), "16"}) {
    SCOPED_TRACE(count ? count : "absent");
    if (count) {
      // The second pass needs a fresh page, and the INI value must be in place before it opens.
      // The old view goes with the old page, and OpenPage then replaces the stale pointers.
      DropWindow(m_Page);
      m_Page = nullptr;
      SetIni("Count", count);
    }
    OpenPage();
    ASSERT_TRUE(m_More);
    EXPECT_EQ(m_More->GetMainScreenCount(), count ? 16 : 64);
    // No controller has been made yet and no "Screen" value was set, so there is a single wall,
    // holding as many windows as the count: 64 when the key is absent, otherwise 16.
    ASSERT_EQ(m_More->GetWallCount(), 1);
    auto* panel = Find<IThemeElement>(m_Page, "Panel");
    auto* wall = dynamic_cast<IThemeElement*>(m_More->GetWall(0));
    ASSERT_TRUE(panel && wall);
    EXPECT_EQ(wall->GetParentElement(), panel);
    EXPECT_EQ(Wall(0)->GetVideoCount(), count ? 16 : 64);
  }
}

TEST_F(PartsTest, AToolBarClickOnEitherMonitorReachesTheHostOnce) {
  StandardSetUp();
  Open(2, "10.0.0.1", 0, "Gate");
  Open(18, "10.0.0.2", 0, "Yard");
  // The buttons are expected to be visible only on a window that plays, so both streams get time
  // to start before anything is clicked.
  AdvanceSettled(300);
  // Id 2 is on wall 0 and id 18 is window 2 of wall 1 (16 + 2), so the two have the same local
  // number. Comparing window pointers below shows that the report names the right one of them.
  for (int id : {2, 18}) {
    SCOPED_TRACE(id);
    m_Observer.calls.clear();
    m_Observer.toolBarWindows.clear();
    IVideoWindow* window = m_View->GetVideoWindow(id);
    IThemeElement* button = Find<IThemeElement>(window->GetThemeElement(), "VideoToolBar_Mosaics");
    ASSERT_TRUE(button);
    ASSERT_EQ(button->GetIsVisible(), true) << "the tool bar of a playing window";
    ClickElement(button);
    // An exact count guards against the click being passed on twice on its way from the window
    // through the wall and the view to the observer.
    EXPECT_EQ(Count(m_Observer.calls, "toolbar VideoToolBar_Mosaics"), 1);
    ASSERT_EQ(m_Observer.toolBarWindows.size(), 1u);
    EXPECT_EQ(m_Observer.toolBarWindows[0], window);
  }
}

TEST_F(PartsTest, TheHostsPreFilterDecidesTheViewsAnswer) {
  StandardSetUp();
  auto* control = dynamic_cast<CUserVideoViewMainLiveViewMore*>(m_Main);
  IThemeEvent event;
  event.SetName("Anything");
  EXPECT_EQ(control->OnEvent(&event), 1) << "no host callback";
  HostMsg host;
  m_Main->SetMsg(&host);
  // The host returns 0 here, so the answer stays 1, as without a host. Once it returns 1 the event
  // counts as taken and the answer turns to 0.
  EXPECT_EQ(control->OnEvent(&event), 1);
  host.takes = 1;
  EXPECT_EQ(control->OnEvent(&event), 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"pre Anything", "pre Anything"}));
  // The host is a local that dies before TearDown drops the page, so the main view must let go of
  // it first.
  m_Main->SetMsg(nullptr);
}

TEST_F(PartsTest, FullWindowTwiceShowsOneFullScreenWindow) {
  StandardSetUp();
  HostMsg host;
  m_Main->SetMsg(&host);
  auto* control = dynamic_cast<CUserVideoViewMainLiveViewMore*>(m_Main);
  CThemeFullWindow* first = nullptr;
  CThemeFullWindow* second = nullptr;
  // The steps are queued before full-window mode starts, because FullWindow(1) does not return
  // until the mode ends. The first step asks for the mode a second time from inside it, and the
  // second step ends it.
  RunSteps({[&] {
              first = control->GetFullWindowHost();
              m_Main->FullWindow(1);
              second = control->GetFullWindowHost();
            },
            [&] { m_Main->FullWindow(0); }});
  m_Main->FullWindow(1);
  EXPECT_TRUE(first != nullptr);
  // The pointers are only compared, never followed: by now the full-screen window is gone.
  EXPECT_EQ(first, second) << "no second full-screen window";
  EXPECT_EQ(control->GetFullWindowHost(), nullptr);
  EXPECT_EQ(control->IsFullWindow(), 0);
  // Three calls give three "End" lines. The nested request and the request to leave finish first;
  // "1-1" and the last "End" come from the outer call, which goes on once the mode is over.
  EXPECT_EQ(
      TracesWith("CUserVideoViewMainLiveViewMore::FullWindow"),
      (std::vector<std::string>{"\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow 1 ",
                                "\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow 1 ",
                                "\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow 2 ",
                                "\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow End ",
                                "\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow End ",
                                "\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow 1-1 ",
                                "\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow End "}));
  // The host hears "full 1" for the second request too, although no new window was made, but "full
  // 0" just once. Code that counts these calls in pairs would go wrong.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"full 1", "full 1", "full 0"}));
  // Esc on a wall ends it too.
  RunSteps({[&] { Wall(1)->SendMessage(WM_COMMAND, IDCANCEL, 0); }});
  m_Main->FullWindow(1);
  EXPECT_EQ(control->GetFullWindowHost(), nullptr);
  m_Main->SetMsg(nullptr);
}

TEST_F(PartsTest, WithoutPanelTheMainViewHasNoViewAndStillWorks) {
  OpenPage("NoPanelPage.xaml");
  ASSERT_TRUE(m_Main);
  EXPECT_EQ(m_Main->GetVideoView(), nullptr);
  auto* control = dynamic_cast<CUserVideoViewMainLiveViewMore*>(m_Main);
  IThemeEvent event;
  event.SetName("Layout_4");
  // The event names a layout, yet there is no view to apply it to; it must be answered like any
  // other and not reach through the null view.
  EXPECT_EQ(control->OnEvent(&event), 1);
  RunSteps({[&] { m_Main->FullWindow(0); }});
  m_Main->FullWindow(1);
  EXPECT_EQ(control->IsFullWindow(), 0);
  // CreateController gives up when there is no view, so the controller is made directly here to
  // see how Create itself answers a null view. It is kept in m_Controller so that TearDown
  // releases it.
  m_Controller = CreateDVRObject("CQxVideoLiveView", nullptr, 0);
  m_Live = dynamic_cast<IQxVideoLiveView*>(m_Controller);
  EXPECT_EQ(m_Live->Create(m_Main->GetVideoView(), 0, "UserVideoWindowLiveView"), 0);
}

// Top-level windows left, but the theme library's own hidden helper.
int WindowsLeft() {
  // The count travels through the LPARAM because a lambda that captures cannot be passed as a
  // window callback. Returning TRUE keeps the enumeration going to its end, and hidden top-level
  // windows are counted too.
  int count = 0;
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        char name[64] = {};
        GetClassName(hwnd, name, sizeof(name) - 1);
        if (strcmp(name, "LumoraTimerKiller") != 0) ++*reinterpret_cast<int*>(param);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(PartsTest, NothingIsLeftWhateverIsReleasedFirst) {
  for (int controllerFirst : {1, 0}) {
    SCOPED_TRACE(controllerFirst ? "controller first" : "page first");
    StandardSetUp();
    // One stream plays on each wall, so that both the page's window and the extra window have live
    // content when things are released.
    Open(3, "10.0.0.1", 0, "Gate");
    Open(20, "10.0.0.2", 0, "Yard");
    AdvanceSettled(200);
    // Done here while the view still exists, since m_View is null by the time TearDown looks at
    // it.
    m_View->DelObject(&m_Observer);
    if (controllerFirst) {
      m_Controller->Release();
      m_Controller = nullptr;
      Settle();
      DropWindow(m_Page);
    } else {
      // In this order the controller outlives the view it was created on, and its release must
      // cope with that.
      DropWindow(m_Page);
      Settle();
      m_Controller->Release();
      m_Controller = nullptr;
    }
    // Nulled so that neither TearDown nor the next round touches objects that are gone.
    m_Page = nullptr;
    m_Live = nullptr;
    m_View = nullptr;
    m_More = nullptr;
    winplat::test::SetMainWnd(nullptr);
    Settle();
    EXPECT_EQ(WindowsLeft(), 0) << "every window went with its owner";
  }
}

TEST_F(PartsTest, ACopyOfTheViewSharesItsWallsAndOwnsNone) {
  StandardSetUp();
  // The clone is compared by pointer: the same wall, the same video window and the same extra
  // windows, not equal copies of them. That is why releasing it must destroy none of these.
  IDVRObject* copy = m_More->Clone();
  auto* twin = dynamic_cast<CVideoViewMore*>(copy);
  ASSERT_TRUE(twin);
  EXPECT_EQ(twin->GetWall(1), m_More->GetWall(1));
  EXPECT_EQ(twin->GetVideoWindow(20), m_View->GetVideoWindow(20));
  EXPECT_EQ(twin->GetExtraWindows(), m_More->GetExtraWindows());
  EXPECT_EQ(twin->GetIdByIndex(18), 18);
  // This copy is a local that lasts until the test body ends, so its destructor runs before
  // TearDown drops the page with the walls it shares.
  CVideoViewMore assigned;
  assigned.CopyFrom(m_More);
  EXPECT_EQ(assigned.GetVideoCount(-1), 25);
  copy->Release();
  // The copies are gone; the original's walls and windows still stand and work.
  ASSERT_EQ(m_More->GetExtraWindows().size(), 1u);
  EXPECT_TRUE(dynamic_cast<CWnd*>(m_More->GetExtraWindows()[0])->IsWindowVisible());
  m_View->SetSelect(20);
  EXPECT_EQ(Wall(1)->GetSelect(), 4);
}

TEST_F(PartsTest, AChooserBoundToTheViewShowsNoPageLabel) {
  TwoMonitors();
  SetIni("Screen", "16,9");
  OpenPage("MoreChooserPage.xaml");
  ASSERT_EQ(CreateController(), 25);
  auto* chooser = Find<CUserVideoLayout>(m_Page, "VideoLayout");
  ASSERT_TRUE(chooser);
  // The 16 limits what the chooser offers: Layout_16 is available and marked as the current
  // layout, while Layout_25 is hidden although the view has 25 windows over both walls.
  chooser->SetVideoView(m_View, 16);
  EXPECT_EQ(TextOf(chooser, "Page"), "") << "the view has no page count";
  EXPECT_EQ(CheckedOf(chooser, "Layout_16"), 1);
  EXPECT_EQ(VisibilityOf(chooser, "Layout_25"), 2);
}

}  // namespace
}  // namespace moretest
