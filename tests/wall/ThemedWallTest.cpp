// The live and playback walls as resource files place them: element creation, arranging, the
// operations the live wall replaces, creating and showing windows, and giving them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/IThemeElement.h"
#include "frame/CreateByName.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/theme/ThemeElementBase.h"
#include "platform/theme/ThemeEventDispatch.h"
#include "tests/wall/WallTestSupport.h"
#include "video/IVideoWindow.h"
#include "video/ThemeEventVideoWindowToolBar.h"
#include "video/UserVideoWindowBase.h"
#include "wall/UserWindowWall.h"
#include "wall/WindowLayoutData.h"

namespace walltest {
namespace {

// Opens a wall from a resource file, drives it through its interfaces and checks the order of the
// windows, their cells, the layout, the page and the observer calls. Two collections matter
// throughout: the table, which finds a window by id, and the order, which gives a window its
// index. A window can leave the order and stay in the table, so id and index agree only until
// something is hidden, moved or put back. Tests with several cases call TearDown and SetUp between
// them, so a pointer from one case must not be used in the next.
constexpr const char* kLive = "WallLive.xaml";
constexpr const char* kPlayback = "WallPlayback.xaml";
constexpr const char* kLiveWindow = "UserVideoWindowLiveView";

class ThemedWall : public WallFixture {
 protected:
  // Clears the recorded calls last, after creation and the pump, so that a test sees only what its
  // own steps cause; the selection of window 0 during VideoCreate, for one, is dropped here. A
  // failed open returns null, which callers must assert before touching m_Wall.
  IVideoView* OpenWith(const char* file, int windows, const char* ini = nullptr) {
    IVideoView* wall = OpenWall(file, ini);
    if (wall && windows > 0) {
      EXPECT_EQ(wall->VideoCreate(windows, kLiveWindow), windows);
    }
    Pump();
    m_Observer.calls.clear();
    return wall;
  }
  // A cast across two interfaces of one object: the wall is both a video view and a theme element,
  // and neither interface derives its pointer from the other.
  IThemeElement* WallElement() const { return dynamic_cast<IThemeElement*>(m_Wall); }
  CString LayoutName() const {
    CString name;
    m_Wall->GetLayoutName(&name, 0);
    return name;
  }
  // The ids in layout order.
  std::vector<int> Order() const {
    // GetVideoCount(0) is the length of the order, so windows set aside do not appear in the
    // result even though GetVideoWindow still finds them.
    std::vector<int> ids;
    for (int i = 0; i < m_Wall->GetVideoCount(0); ++i) ids.push_back(m_Wall->GetIdByIndex(i));
    return ids;
  }
  // The value -1 keeps "no such window" apart from 0, an overlay that is switched off.
  int OverlayOf(int id) const {
    auto* window = dynamic_cast<CUserVideoWindowBase*>(m_Wall->GetVideoWindow(id));
    return window ? window->GetOverlayFlag() : -1;
  }
};

// A Layout.ini whose first layout is not "Layout_4".
constexpr const char* kIniNineFirst =
    "[Layout_9]\r\nWidth=3\r\nHeight=3\r\n[Layout_4]\r\nWidth=2\r\nHeight=2\r\n";

TEST_F(ThemedWall, CreatingTheElementShowsLayout4PageZero) {
  for (const char* file : {kLive, kPlayback}) {
    // The cast gives both entries of the list one type; a bare nullptr beside a const char* would
    // not let the loop deduce it.
    for (const char* ini : {static_cast<const char*>(nullptr), kIniNineFirst}) {
      SCOPED_TRACE(std::string(file) + (ini ? " with Layout_9 first" : " built-in list"));
      ASSERT_NE(OpenWith(file, 0, ini), nullptr);
      // With the ini text the first entry is Layout_9, so a wall that simply took the first layout
      // would pass with the built-in list and fail here.
      EXPECT_STREQ(LayoutName().GetString(), "Layout_4");
      EXPECT_EQ(m_Wall->GetPage(), 0);
      EXPECT_EQ(m_Wall->GetLayoutData()->GetCount(), ini ? 2 : 11);
      EXPECT_TRUE(Base()->IsWindowVisible()) << "visible without the theme library's help";
      TearDown();
      SetUp();
    }
  }
}

TEST_F(ThemedWall, WithoutAHostingWindowThereIsNoWallWindowAndNoLayout) {
  for (const char* cls : {"UserWindowWallLiveView", "UserWindowWallPlayback"}) {
    // Created by class name with no parent and no host, so CreateElement has nothing to make its
    // window in. The later calls show that the object still answers queries in that state and can
    // be released.
    IDVRObject* object = CreateDVRObject(cls, nullptr, 0);
    ASSERT_NE(object, nullptr);
    auto* element = dynamic_cast<IThemeElement*>(object);
    auto* wall = dynamic_cast<IVideoView*>(object);
    EXPECT_EQ(element->CreateElement(nullptr), -1) << cls;
    EXPECT_EQ(wall->GetWnd(0)->GetSafeHwnd(), nullptr) << cls;
    EXPECT_EQ(wall->GetLayoutVideoCount(), -1) << cls;
    EXPECT_EQ(wall->VideoCreate(4, kLiveWindow), 0) << cls << ": no element to create into";
    EXPECT_EQ(wall->GetVideoCount(1), 0);
    object->Release();
  }
}

TEST_F(ThemedWall, TheEngineAreaIsTheElementLessOneInEachDirection) {
  ASSERT_NE(OpenWith(kLive, 1), nullptr);
  // The layout has four cells, yet one window gets the whole area. The client area is 801 x 601,
  // so the last column and row belong to no cell.
  EXPECT_EQ(CellOf(0), CRect(0, 0, 800, 600)) << "a single window fills the area";
  CRect client;
  Base()->GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 801, 601));
}

TEST_F(ThemedWall, ThePlaybackWallArrangesOnEveryArrangeTheLiveWallOnASizeChange) {
  struct Case {
    const char* file;
    size_t sameSize;
    size_t newSize;
  };
  // The second Arrange makes the element 700 x 600, hence an area of 699 x 599 and cells split at
  // 349 and 299. The live wall reports 0 then 1 arrangements; the playback wall reports 1 for the
  // unchanged size and 2 when the size changes as well.
  for (const Case& c : {Case{kLive, 0, 1}, Case{kPlayback, 1, 2}}) {
    SCOPED_TRACE(c.file);
    ASSERT_NE(OpenWith(c.file, 4), nullptr);
    CRect rect = WallElement()->GetLayoutRect();
    WallElement()->Arrange(rect);
    EXPECT_EQ(m_Observer.Calls("OnArranged").size(), c.sameSize);
    m_Observer.calls.clear();
    WallElement()->Arrange(CRect(rect.left, rect.top, rect.right - 101, rect.bottom - 1));
    EXPECT_EQ(m_Observer.Calls("OnArranged").size(), c.newSize);
    EXPECT_EQ(CellOf(1), CRect(349, 0, 699, 299)) << "half of 699 and of 599";
    TearDown();
    SetUp();
  }
}

// The live wall keeps every window in its cell: hiding and showing touch the overlay only, and
// a window put back into the order goes first. The playback wall takes windows out and puts
// them back at the end.
TEST_F(ThemedWall, LiveAndPlaybackWallsHideAndShowDifferently) {
  ASSERT_NE(OpenWith(kLive, 4), nullptr);
  m_Wall->ShowVideo(2);
  ASSERT_EQ(OverlayOf(2), 1);
  m_Wall->HideVideo(2);
  // Window 2 stays in the order and keeps the lower left cell; the overlay flag is the one thing
  // here that tells hidden from shown.
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(OverlayOf(2), 0);
  EXPECT_EQ(CellOf(2), CRect(0, 300, 400, 600));
  m_Wall->ShowVideo(2);
  EXPECT_EQ(OverlayOf(2), 1);
  // Unlike HideVideo, ShowVideoWindow with 0 does take the window out of the live wall's order,
  // which is why showing it again can move it from index 3 to index 0.
  m_Wall->ShowVideoWindow(m_Wall->GetVideoWindow(3), 0, 1);
  m_Wall->ShowVideoWindow(m_Wall->GetVideoWindow(3), 1, 1);
  EXPECT_EQ(Order(), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(m_Wall->GetVideoWindow(3)->GetIndex(), 0);
  EXPECT_EQ(
      m_Observer.Calls("OnWindowVisibleChanged"),
      (std::vector<std::string>{"OnWindowVisibleChanged(3,0)", "OnWindowVisibleChanged(3,1)"}));
  TearDown();
  SetUp();

  ASSERT_NE(OpenWith(kPlayback, 4), nullptr);
  m_Wall->HideVideo(2);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3}));
  // The indexes close up behind a removed window: window 3 moves from index 2 + 1 to index 2.
  EXPECT_EQ(m_Wall->GetVideoWindow(3)->GetIndex(), 2);
  m_Wall->ShowVideo(2);  // index 2 is window 3, in the order: nothing changes
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3}));
  // Empties the order but not the table, so the next calls can bring windows back by id. ShowVideo
  // tries its argument as an index first: 2 finds none and adds window 2, 0 finds window 2 already
  // there, and 1 finds no index and adds window 1.
  m_Wall->RemoveAll();
  m_Wall->ShowVideo(2);  // no index 2 in the order: taken as the id
  m_Wall->ShowVideo(0);  // index 0 is window 2 now
  m_Wall->ShowVideo(1);
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
  m_Wall->ShowVideo(9);  // neither an index of the order nor an id of the table
  EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
  m_Wall->ShowVideoWindow(m_Wall->GetVideoWindow(3), 1, 1);
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 3}));
}

TEST_F(ThemedWall, AddVideoWindowCountsOnlyWhenAskedOnTheLiveWall) {
  struct Case {
    const char* file;
    int countAfter;
  };
  // Both walls put the new window at id 4 and index 4. They differ only in the count: with 0 as
  // the second argument the live wall stays at 4 while the playback wall goes to 5.
  for (const Case& c : {Case{kLive, 4}, Case{kPlayback, 5}}) {
    SCOPED_TRACE(c.file);
    ASSERT_NE(OpenWith(c.file, 4), nullptr);
    IDVRObject* object = CreateDVRObject(kLiveWindow, nullptr, 0);
    auto* window = dynamic_cast<IVideoWindow*>(object);
    m_Wall->AddVideoWindow(window, 0);  // the wall takes the reference over
    EXPECT_EQ(m_Wall->GetVideoCount(1), c.countAfter);
    EXPECT_EQ(m_Wall->GetVideoWindow(4), window);
    EXPECT_EQ(window->GetId(), 4);
    EXPECT_EQ(m_Wall->GetIndexById(4), 4);

    // A slot held by a window set aside is not given again.
    m_Wall->ShowVideoWindow(m_Wall->GetVideoWindow(1), 0, 1);
    // Emptied just before the second add, so that the refusal found in the trace must come from
    // that call.
    nuvdata::test::ClearTrace();
    IDVRObject* refused = CreateDVRObject(kLiveWindow, nullptr, 0);
    m_Wall->AddVideoWindow(dynamic_cast<IVideoWindow*>(refused), 1);
    EXPECT_EQ(m_Wall->GetVideoWindow(4), window);
    EXPECT_EQ(m_Wall->GetVideoCount(0), 4);
    EXPECT_NE(nuvdata::test::TraceOutput().find("AddVideoWindow refused"), std::string::npos);
    // A refused window is not taken over, so the reference is still the test's to release. After a
    // successful add, as above, releasing it here would be one release too many.
    refused->Release();
    TearDown();
    SetUp();
  }
}

TEST_F(ThemedWall, VideoCreateMakesAtMost128WindowsOnce) {
  ASSERT_NE(OpenWith(kLive, 0), nullptr);
  // A request over the limit is refused as a whole, not cut down to 128, and leaves the wall empty
  // so that the valid request below can still succeed.
  EXPECT_EQ(m_Wall->VideoCreate(129, kLiveWindow), 0);
  EXPECT_EQ(m_Wall->VideoCreate(-1, kLiveWindow), 0);
  EXPECT_EQ(m_Wall->GetVideoCount(1), 0);
  nuvdata::test::ClearTrace();
  EXPECT_EQ(m_Wall->VideoCreate(128, kLiveWindow), 128);
  std::string trace = nuvdata::test::TraceOutput();
  EXPECT_NE(trace.find("-----------------VideoCreate---------------------- 1 "), std::string::npos);
  EXPECT_NE(trace.find("-----------------VideoCreate---------------------- 2 "), std::string::npos);
  EXPECT_EQ(m_Wall->GetVideoCount(1), 128);
  EXPECT_EQ(m_Wall->GetSelect(), 0);
  EXPECT_EQ(m_Observer.Calls("OnSelectChanged"), std::vector<std::string>{"OnSelectChanged(-1,0)"});
  // Goes through all 128 slots, since a fault at the end of the table would not show in the total.
  // Ids and indexes are both handed out in ascending order from 0.
  for (int id = 0; id < 128; ++id) {
    auto* window = dynamic_cast<CUserVideoWindowBase*>(m_Wall->GetVideoWindow(id));
    ASSERT_NE(window, nullptr) << id;
    EXPECT_EQ(window->GetInfoBarEnabled(), 1) << id;
    EXPECT_EQ(window->GetIndex(), id);
  }
  EXPECT_EQ(m_Wall->VideoCreate(4, kLiveWindow), 0) << "the wall has its windows";
  EXPECT_EQ(m_Wall->GetVideoCount(1), 128);
}

TEST_F(ThemedWall, VideoCreateStopsAtAClassThatGivesNoVideoWindow) {
  for (const char* cls : {"VideoWindowMid", "NoSuchClass"}) {
    ASSERT_NE(OpenWith(kPlayback, 0), nullptr);
    // The result counts windows made, so failure at the first one gives 0, with no window counted
    // and slot 0 left free.
    EXPECT_EQ(m_Wall->VideoCreate(4, cls), 0) << cls;
    EXPECT_EQ(m_Wall->GetVideoCount(1), 0) << cls;
    EXPECT_EQ(m_Wall->GetVideoWindow(0), nullptr) << cls;
    TearDown();
    SetUp();
  }
}

// The listed windows (ids outside the table ignored) stand first in id order in a layout large
// enough for them, every index is its position, and arranging works afterwards.
TEST_F(ThemedWall, ShowLayoutVideoShowsExactlyTheListedWindows) {
  for (const char* file : {kLive, kPlayback}) {
    SCOPED_TRACE(file);
    ASSERT_NE(OpenWith(file, 16), nullptr);
    // Disturbs the order first by a swap, a hide and a removal, so the result cannot come out
    // right by keeping what was there. Window 7 is listed below and has to return from outside the
    // order.
    m_Wall->SwapVideo(0, 5, 1);
    m_Wall->HideVideo(1);
    m_Wall->ShowVideoWindow(m_Wall->GetVideoWindow(7), 0, 1);
    m_Observer.calls.clear();
    // Of the six entries 200 and -1 are dropped and the second 9 adds nothing, which leaves 2, 7
    // and 9. Three windows lead to Layout_3, where window 7 at index 1 gets the second cell.
    m_Wall->ShowLayoutVideo({9, 2, 7, 200, -1, 9});
    EXPECT_EQ(Order(), (std::vector<int>{2, 7, 9}));
    EXPECT_STREQ(LayoutName().GetString(), "Layout_3");
    for (int id : {2, 7, 9})
      EXPECT_EQ(m_Wall->GetVideoWindow(id)->GetIndex(), m_Wall->GetIndexById(id));
    EXPECT_EQ(Base()->GetSelectedId(), 2);
    EXPECT_EQ(m_Wall->GetPage(), 0);
    EXPECT_EQ(m_Observer.calls.back(), "OnPageChanged()");
    EXPECT_EQ(CellOf(7), CRect(533, 0, 800, 300));
    // The switch to the listed windows must not leave arranging turned off; an explicit Arrange
    // has to produce exactly one report.
    m_Observer.calls.clear();
    m_Wall->Arrange(0);
    EXPECT_EQ(m_Observer.Calls("OnArranged").size(), 1u) << "arranging is enabled again";
    TearDown();
    SetUp();
  }
}

TEST_F(ThemedWall, ShowLayoutVideoWithoutLayoutsStillLeavesArrangingOn) {
  ASSERT_NE(OpenWith(kPlayback, 4), nullptr);
  IWindowLayoutData* layouts = m_Wall->GetLayoutData();
  while (layouts->GetCount() > 0) layouts->Remove(layouts->GetAt(0)->Name);
  // With the layout list emptied there is no layout to choose, which takes ShowLayoutVideo down
  // the path where arranging could stay disabled.
  m_Wall->ShowLayoutVideo({1});
  m_Observer.calls.clear();
  m_Wall->Arrange(0);
  EXPECT_EQ(m_Observer.Calls("OnArranged").size(), 1u);
}

TEST_F(ThemedWall, ShowAllVideoPutsBackEveryWindowOfAPartialOrder) {
  ASSERT_NE(OpenWith(kPlayback, 8), nullptr);
  m_Wall->HideVideo(0);
  // The argument is an index, not an id: the first call removes window 0, window 1 then moves up
  // to index 0, and the same call removes it too.
  m_Wall->HideVideo(0);
  ASSERT_EQ(Order(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  m_Wall->ShowAllVideo();
  EXPECT_EQ(Order(), (std::vector<int>{2, 3, 4, 5, 6, 7, 0, 1}));
  EXPECT_EQ(m_Wall->GetVideoWindow(1)->GetIndex(), 7);
}

TEST_F(ThemedWall, EnsureVisibleChangesLayoutAndPage) {
  ASSERT_NE(OpenWith(kLive, 16), nullptr);
  // Window 10 stands at index 10, so 11 cells are needed for it to be on page 0; Layout_12 is the
  // one chosen, and no paging is required.
  m_Wall->EnsureVisible(10);
  EXPECT_STREQ(LayoutName().GetString(), "Layout_12");
  EXPECT_EQ(m_Wall->GetPage(), 0);
  EXPECT_EQ(Base()->IsVideoVisible(10), 1);

  // Maximised: restored first, then the page of the window.
  m_Wall->SetLayout("Layout_4", 0);
  // Page 2 of Layout_4 holds windows 8 to 11, so window 1 is off the page as well as covered by
  // the maximised window 9. Its own page is 1 / 4 = 0.
  m_Wall->SetPage(2);
  Base()->GetLayout()->SetMaximized(9);
  m_Wall->EnsureVisible(1);
  EXPECT_EQ(Base()->GetLayout()->IsMaximized(), 0);
  EXPECT_STREQ(LayoutName().GetString(), "Layout_4");
  EXPECT_EQ(m_Wall->GetPage(), 0);
  EXPECT_EQ(Base()->IsVideoVisible(1), 1);

  // A window not in the order is left alone.
  m_Wall->ShowVideoWindow(m_Wall->GetVideoWindow(14), 0, 1);
  m_Wall->EnsureVisible(14);
  EXPECT_STREQ(LayoutName().GetString(), "Layout_4");
  EXPECT_EQ(m_Wall->GetPage(), 0);
  TearDown();
  SetUp();

  ASSERT_NE(OpenWith(kLive, 128), nullptr);
  // Index 100 would need 101 cells. As no layout offers them, the layout stays and the page moves
  // instead: 100 / 4 = 25.
  m_Wall->EnsureVisible(100);
  EXPECT_STREQ(LayoutName().GetString(), "Layout_4") << "no layout holds 101 windows";
  EXPECT_EQ(m_Wall->GetPage(), 25);
}

TEST_F(ThemedWall, SetSelectIgnoresWhatNamesNoWindowOfTheOrder) {
  ASSERT_NE(OpenWith(kPlayback, 4), nullptr);
  m_Wall->HideVideo(3);  // window 3 set aside
  // Covers an id below the range, the window already selected, one set aside, an empty slot and an
  // id beyond the table. Choosing 0 again is silent here, whereas a mouse press on the selected
  // window is reported.
  for (int id : {-1, 0, 3, 4, 200}) {
    m_Wall->SetSelect(id);
    EXPECT_EQ(Base()->GetSelectedId(), 0) << id;
  }
  EXPECT_TRUE(m_Observer.Calls("OnSelectChanged").empty());
  m_Wall->SetSelect(2);
  EXPECT_EQ(m_Observer.Calls("OnSelectChanged"),
            std::vector<std::string>{"OnSelectChanged(0,2)"});
  EXPECT_EQ(m_Wall->GetSelect(), 2);
}

TEST_F(ThemedWall, SetLayoutByCountBeyondEveryLayoutTakesTheFirst) {
  ASSERT_NE(OpenWith(kLive, 4), nullptr);
  m_Wall->SetLayoutByCount(7, 0);
  EXPECT_STREQ(LayoutName().GetString(), "Layout_9");
  m_Wall->SetLayoutByCount(200, 0);
  EXPECT_STREQ(LayoutName().GetString(), "Layout_1");
  // Nine would select Layout_9 if the call were accepted, so Layout_1 staying in place shows that
  // the other screen number was refused.
  m_Wall->SetLayoutByCount(9, 1);
  EXPECT_STREQ(LayoutName().GetString(), "Layout_1") << "another screen: nothing";
}

TEST_F(ThemedWall, PagingQueriesWithNoPageAndNullOutPointers) {
  ASSERT_NE(OpenWith(kPlayback, 0), nullptr);
  EXPECT_EQ(m_Wall->CanNextPage(0), 0);
  EXPECT_EQ(m_Wall->CanPrevPage(0), 0);
  EXPECT_EQ(m_Wall->GetLayoutName(nullptr, 0), nullptr);
  m_Wall->GetVideoRatio(nullptr, nullptr);
  TearDown();
  SetUp();

  ASSERT_NE(OpenWith(kPlayback, 10), nullptr);
  EXPECT_EQ(m_Wall->CanPrevPage(0), 0);
  EXPECT_EQ(m_Wall->CanNextPage(0), 1);
  m_Wall->PrevPage(0);
  // Ten windows on four cells make pages 0, 1 and 2. PrevPage wraps from 0 to 2 although
  // CanPrevPage has just answered 0, so that query describes the position and does not predict
  // what PrevPage does.
  EXPECT_EQ(m_Wall->GetPage(), 2) << "wraps to the last page";
  EXPECT_EQ(m_Wall->CanNextPage(0), 0);
  EXPECT_EQ(m_Wall->CanPrevPage(0), 1);
  EXPECT_EQ(m_Wall->HasPages(), 1);
}

TEST_F(ThemedWall, AToolBarEventOfAVideoWindowReachesTheObservers) {
  for (const char* file : {kLive, kPlayback}) {
    SCOPED_TRACE(file);
    ASSERT_NE(OpenWith(file, 4), nullptr);
    IVideoWindow* window = m_Wall->GetVideoWindow(3);
    IThemeElement* button = window->GetThemeElement()->FindElement("VideoToolBar");
    CThemeEventVideoWindowToolBar event(window, "VideoToolBar_Snap", button, 0);
    // Fired at the window's own element, from where it has to travel up to the wall. No pump runs
    // before the checks, so delivery is complete when FireEvent returns, and the event can live on
    // the stack.
    dynamic_cast<CThemeElementBase*>(window->GetThemeElement())->FireEvent(&event);
    EXPECT_EQ(m_Observer.Calls("OnVideoWindowToolBar"),
              std::vector<std::string>{"OnVideoWindowToolBar(VideoToolBar_Snap)"});
    EXPECT_EQ(m_Observer.toolBarWindow, window);
    EXPECT_EQ(m_Observer.toolBarElement, button);
    TearDown();
    SetUp();
  }
}

TEST_F(ThemedWall, DestroyElementGivesEveryWindowBack) {
  for (const char* file : {kLive, kPlayback}) {
    SCOPED_TRACE(file);
    ASSERT_NE(OpenWith(file, 16), nullptr);
    m_Wall->SetDragEnable(1);
    // Leaves window 3 in the table but out of the order. Destruction that walked the order alone
    // would miss it, and the loop over every slot would find it.
    m_Wall->ShowVideoWindow(m_Wall->GetVideoWindow(3), 0, 1);
    WallElement()->DestroyElement();
    for (int id = 0; id < WALL_MAX_WINDOWS; ++id)
      ASSERT_EQ(m_Wall->GetVideoWindow(id), nullptr) << id;
    EXPECT_EQ(m_Wall->GetVideoCount(0), 0);
    EXPECT_EQ(m_Wall->GetVideoCount(1), 0);
    EXPECT_EQ(Base()->GetSafeHwnd(), nullptr);
    TearDown();
    SetUp();
  }
}

// A wall released without DestroyElement still gives its windows back (ASan reports a leak
// otherwise).
TEST_F(ThemedWall, AWallReleasedWithoutDestroyElementLeaksNothing) {
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                           nullptr, nullptr));
  IDVRObject* hostObject = CreateDVRObject("ContentControl", nullptr, 0);
  auto* host = dynamic_cast<IThemeElement*>(hostObject);
  // Must come before CreateElement, which needs a hosting window and otherwise returns -1.
  host->SetRenderWnd(&top);
  IDVRObject* object = CreateDVRObject("UserWindowWallLiveView", nullptr, 0);
  auto* element = dynamic_cast<IThemeElement*>(object);
  auto* wall = dynamic_cast<IVideoView*>(object);
  element->SetParentElement(host);
  ASSERT_EQ(element->CreateElement(host), 0);
  element->Arrange(CRect(0, 0, 400, 300));
  EXPECT_EQ(wall->VideoCreate(4, kLiveWindow), 4);
  // The wall goes first, then its parent element, then the window both depend on. This release has
  // to free the four windows, because DestroyElement was never called.
  object->Release();
  hostObject->Release();
  top.DestroyWindow();
}

}  // namespace
}  // namespace walltest
