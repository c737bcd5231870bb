/*
 * Checks the layout engine of a video wall by the calls it makes on recording windows and on a
 * recording listener, compared as text and in order. The fixture builds an engine, fills it with
 * windows and empties the logs, so a test sees just the calls its own steps cause. Tests that need
 * other layouts, orders or lists build a local engine instead. Expected rectangles mostly follow
 * from an 800 x 600 area: on Layout_4 a cell is 400 x 300, and the window at index i stands on
 * page i / 4.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "binding/IThemeElement.h"
#include "platform/win/TestHooks.h"
#include "tests/wall/RecordingVideoWindow.h"
#include "wall/WndLayout.h"

namespace {

using walltest::RecordingVideoWindow;
using Strings = std::vector<std::string>;

std::string RectCall(const RECT& r) {
  return "SetRect(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
         std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}
// Reads "SetRect(-1,-1,0,0)". It is built during static initialisation, which is sound in any
// order of the program's files because RECT_HIDE is a compile-time constant; the first test
// asserts that.
const std::string kHide = RectCall(RECT_HIDE);

// Writes the three callbacks to one log, so a test can check their order among each other as well
// as their arguments.
class RecordingListener : public IMsgWndLayout {
 public:
  void OnLayoutChanged(CString layoutName) override {
    log.push_back(std::string("OnLayoutChanged(") + layoutName.GetString() + ")");
  }
  void OnPageChanged() override { log.push_back("OnPageChanged()"); }
  void OnArranged(const std::vector<int>& ids) override {
    std::string call = "OnArranged(";
    // The comma goes before every id but the first: {5, 6} gives "OnArranged(5,6)" and an empty
    // list gives "OnArranged()".
    for (size_t i = 0; i < ids.size(); ++i) call += (i ? "," : "") + std::to_string(ids[i]);
    log.push_back(call + ")");
  }
  // Selects by prefix, so a name without its parenthesis matches the call whatever its arguments
  // were.
  Strings Only(const std::string& name) const {
    Strings calls;
    for (const std::string& c : log)
      if (c.compare(0, name.size(), name) == 0) calls.push_back(c);
    return calls;
  }
  Strings log;
};

WindowLayoutInfo Custom(const char* name, int width, int height, std::vector<CRect> cells) {
  WindowLayoutInfo info;
  info.Name = name;
  info.Width = width;
  info.Height = height;
  info.Cells = std::move(cells);
  info.Count = static_cast<int>(info.Cells.size());
  return info;
}

// An engine over the built-in layouts and n recording windows of ids and indexes 0 .. n-1, on an
// 800 x 600 area.
template <class Engine>
class EngineFixture : public ::testing::Test {
 protected:
  void Build(int n, const char* layoutName = "Layout_4") {
    // There is no file at this path, so the list is filled with the built-in layouts and the tests
    // do not depend on a file of the machine.
    m_Layout.GetLayoutData()->Load("/nonexistent/Layout.ini");
    m_Layout.SetLayout(layoutName, 0);
    for (int id = 0; id < n; ++id) {
      m_Windows.push_back(std::make_unique<RecordingVideoWindow>(id));
      m_Layout.AddWindow(m_Windows.back().get());
    }
    m_Layout.SetSize(CRect(0, 0, 800, 600));
    // Attached after the layout and the size are set, so the listener has heard of no layout when
    // a test starts.
    m_Layout.SetListener(&m_Listener);
    ClearLogs();
  }
  void ClearLogs() {
    for (auto& w : m_Windows) w->Clear();
    m_Listener.log.clear();
  }
  // Indexes by id, which stays right when the layout order changes, because m_Windows keeps the
  // order of creation.
  RecordingVideoWindow& W(int id) { return *m_Windows[static_cast<size_t>(id)]; }
  // The ids in layout order.
  std::vector<int> Order() {
    std::vector<int> ids;
    for (int i = 0; i < m_Layout.GetCount(); ++i) ids.push_back(m_Layout.GetIdByIndex(i));
    return ids;
  }
  // The ids of the windows given a rectangle on the area by their last SetRect.
  std::vector<int> Placed() {
    // Walks the layout order, so the ids come out in that order and a window taken out of the
    // layout is left out, whatever rectangle it last had.
    std::vector<int> ids;
    for (int i = 0; i < m_Layout.GetCount(); ++i) {
      const int id = m_Layout.GetIdByIndex(i);
      if (!CRect(W(id).Rect()).EqualRect(&RECT_HIDE)) ids.push_back(id);
    }
    return ids;
  }

  // Members are destroyed in reverse order, so the windows and the listener are gone before the
  // engine that was given their addresses. The engine's destructor must therefore not call them.
  Engine m_Layout;
  RecordingListener m_Listener;
  std::vector<std::unique_ptr<RecordingVideoWindow>> m_Windows;
};

using WndLayoutTest = EngineFixture<CWndLayout>;
using WndLayoutExTest = EngineFixture<CWndLayoutEx>;

// Hosts call these by slot from their own declarations: one table pointer, no destructor slot.
static_assert(sizeof(IMsgWndLayout) == sizeof(void*) &&
              !std::has_virtual_destructor_v<IMsgWndLayout>);
static_assert(sizeof(IWindowLayoutData) == sizeof(void*) &&
              !std::has_virtual_destructor_v<IWindowLayoutData>);

TEST(WndLayout, HiddenRectangleIsConstantInitialised) {
  static_assert(RECT_HIDE.left == -1 && RECT_HIDE.top == -1 && RECT_HIDE.right == 0 &&
                RECT_HIDE.bottom == 0);
  CWndLayout layout;
  // Before a load the list already has one entry, yet no layout is current and the page size is
  // -1, not 0.
  EXPECT_EQ(layout.GetCurrentLayout(), nullptr);
  EXPECT_EQ(layout.GetPageSize(), -1);
  EXPECT_EQ(layout.GetLayoutCount(), 1);  // the provisional entry
}

TEST_F(WndLayoutTest, CellsBecomePixelsTruncatedTowardZero) {
  struct Case {
    const char* name;
    WindowLayoutInfo layout;  // empty name: a built-in layout named `name`
    int windows, width, height;
    std::vector<CRect> expected;
  };
  // Layout_6 has three units across: 2 / 3 of 800 is 533.3, cut to 533, and neighbours share that
  // edge, so no gap appears. In Tenths, 7 * 90 / 10 would be 63 in whole numbers; 62 is expected
  // because 0.7 is slightly too small in binary floating point. In Before, -266.7 becomes -266,
  // where rounding down would give -267. In Far, the product does not fit an int and stops at
  // INT_MAX or INT_MIN.
  const Case cases[] = {
      {"Layout_6",
       {},
       6,
       800,
       600,
       {CRect(0, 0, 533, 400), CRect(533, 0, 800, 200), CRect(533, 200, 800, 400),
        CRect(0, 400, 266, 600), CRect(266, 400, 533, 600), CRect(533, 400, 800, 600)}},
      {"Layout_3",
       {},
       3,
       800,
       600,
       {CRect(0, 0, 533, 600), CRect(533, 0, 800, 300), CRect(533, 300, 800, 600)}},
      {"Tenths",
       Custom("Tenths", 10, 1, {CRect(0, 0, 7, 1), CRect(7, 0, 10, 1)}),
       2,
       90,
       50,
       {CRect(0, 0, 62, 50), CRect(62, 0, 90, 50)}},
      {"Before",
       Custom("Before", 3, 1, {CRect(-1, 0, 1, 1), CRect(1, 0, 3, 1)}),
       2,
       800,
       600,
       {CRect(-266, 0, 266, 600), CRect(266, 0, 800, 600)}},
      {"Far",
       Custom("Far", 1, 1, {CRect(0, 0, INT_MAX, 1), CRect(INT_MIN, 0, 0, 1)}),
       2,
       800,
       600,
       {CRect(0, 0, INT_MAX, 600), CRect(INT_MIN, 0, 0, 600)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWndLayout layout;
    layout.GetLayoutData()->Load("/nonexistent/Layout.ini");
    // A copy, because Add takes a pointer to a non-const record and the cases are const.
    WindowLayoutInfo custom = c.layout;
    if (!custom.Name.IsEmpty()) {
      ASSERT_EQ(layout.GetLayoutData()->Add(&custom), 1);
    }
    std::vector<std::unique_ptr<RecordingVideoWindow>> windows;
    for (int id = 0; id < c.windows; ++id) {
      windows.push_back(std::make_unique<RecordingVideoWindow>(id));
      layout.AddWindow(windows.back().get());
    }
    layout.SetLayout(c.name, 0);
    // Comes last because a new size arranges the windows, so the rectangles read below belong to
    // this size.
    layout.SetSize(CRect(0, 0, c.width, c.height));
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_TRUE(windows[i]->Rect().EqualRect(&c.expected[i]))
          << "window " << i << ": " << RectCall(windows[i]->Rect());
  }
}

TEST_F(WndLayoutTest, ArrangeSuspendsPlacesRefreshesAndResumesEachWindow) {
  Build(6);
  m_Layout.Arrange(0);
  // The rectangle and the page flag are set between the two EnableLayoutUpdate calls, and Refresh
  // comes before the second one, so the window is laid out once with its final state.
  EXPECT_EQ(W(1).Log(), (Strings{"EnableLayoutUpdate(0)", "SetRect(400,0,800,300)",
                                 "SetShownOnPage(1)", "Refresh()", "EnableLayoutUpdate(1)"}));
  // Index 5 is on page 1 while page 0 is shown. A window off the page goes through the same steps,
  // with the hiding rectangle and a flag of 0.
  EXPECT_EQ(W(5).Log(), (Strings{"EnableLayoutUpdate(0)", kHide, "SetShownOnPage(0)", "Refresh()",
                                 "EnableLayoutUpdate(1)"}));
  // The list holds windows with an opened video. None is opened here, so the call still comes but
  // without ids.
  EXPECT_EQ(m_Listener.log, (Strings{"OnArranged()"}));
}

TEST_F(WndLayoutTest, TenWindowsOnLayout4MakeThreePagesThatWrapBothWays) {
  Build(10);
  // 10 windows over 4 cells round up to 3 pages, the last one holding two windows.
  EXPECT_EQ(m_Layout.GetPageCount(), 3);
  m_Layout.SetPage(2);
  EXPECT_EQ(Placed(), (std::vector<int>{8, 9}));
  EXPECT_EQ(W(8).Calls("SetRect"), (Strings{"SetRect(0,0,400,300)"}));
  EXPECT_EQ(W(9).Calls("SetRect"), (Strings{"SetRect(400,0,800,300)"}));
  // The windows of the other pages are told to hide as well; the engine does not rely on them
  // being hidden already.
  for (int id = 0; id < 8; ++id) {
    EXPECT_EQ(W(id).Calls("SetRect"), (Strings{kHide})) << id;
    EXPECT_EQ(W(id).Calls("SetShownOnPage"), (Strings{"SetShownOnPage(0)"})) << id;
    EXPECT_EQ(m_Layout.IsWindowShown(id), 0) << id;
  }
  EXPECT_EQ(m_Layout.IsWindowShown(9), 1);

  m_Layout.NextPage();
  EXPECT_EQ(m_Layout.GetPage(), 0);
  EXPECT_EQ(Placed(), (std::vector<int>{0, 1, 2, 3}));
  m_Layout.PrevPage();
  EXPECT_EQ(m_Layout.GetPage(), 2);
  m_Layout.PrevPage();
  EXPECT_EQ(m_Layout.GetPage(), 1);
  EXPECT_EQ(Placed(), (std::vector<int>{4, 5, 6, 7}));
  // One report for each of the four page changes above: SetPage, NextPage and PrevPage twice.
  EXPECT_EQ(m_Listener.Only("OnPageChanged").size(), 4u);
  EXPECT_EQ(m_Layout.GetPageOf(9), 2);
}

TEST_F(WndLayoutTest, SetPageOutsideThePagesShowsTheFirst) {
  Build(10);
  for (int page : {3, -1, 99}) {
    // Leaves the first page before each case; otherwise a call that did nothing would pass too.
    // Page 3 is the first number past the last page, 2.
    m_Layout.SetPage(1);
    m_Layout.SetPage(page);
    EXPECT_EQ(m_Layout.GetPage(), 0) << page;
  }
}

TEST_F(WndLayoutTest, AMaximisedWindowFillsTheAreaAndPagesCycleThroughIndexes) {
  Build(5);
  m_Layout.SetMaximized(3);
  EXPECT_EQ(m_Layout.GetMaximized(), 3);
  // While a window is maximised the page number is that of the window, 3, and not its page on
  // Layout_4, which would be 0.
  EXPECT_EQ(m_Layout.GetPage(), 3);
  EXPECT_EQ(W(3).Calls("SetSingleWindow"), (Strings{"SetSingleWindow(1)"}));
  EXPECT_EQ(Placed(), (std::vector<int>{3}));
  EXPECT_EQ(W(3).Calls("SetRect"), (Strings{"SetRect(0,0,800,600)"}));
  ClearLogs();

  // Steps from window to window and wraps at the count of five: 3, 4, 0, and back from 0 to 4. The
  // window left behind loses its single-window state and the next one gets it.
  m_Layout.NextPage();
  EXPECT_EQ(m_Layout.GetMaximized(), 4);
  EXPECT_EQ(W(3).Calls("SetSingleWindow"), (Strings{"SetSingleWindow(0)"}));
  EXPECT_EQ(W(4).Calls("SetSingleWindow"), (Strings{"SetSingleWindow(1)"}));
  m_Layout.NextPage();
  EXPECT_EQ(m_Layout.GetMaximized(), 0);
  EXPECT_EQ(Placed(), (std::vector<int>{0}));
  m_Layout.PrevPage();
  EXPECT_EQ(m_Layout.GetMaximized(), 4);
  EXPECT_EQ(m_Layout.GetPageOf(2), 2);  // while maximised a page is an id

  m_Layout.SetPage(42);  // names no window: nothing
  EXPECT_EQ(m_Layout.GetMaximized(), 4);
  m_Layout.SetPage(1);
  EXPECT_EQ(m_Layout.GetMaximized(), 1);
  EXPECT_EQ(W(4).Calls("SetSingleWindow").back(), "SetSingleWindow(0)");

  m_Layout.SetMaximized(-1);
  EXPECT_EQ(m_Layout.IsMaximized(), 0);
  // Restoring turns to the page of the window that was maximised: index 1 / 4 is page 0.
  EXPECT_EQ(m_Layout.GetPage(), 0);
  EXPECT_EQ(W(1).Calls("SetSingleWindow").back(), "SetSingleWindow(0)");
  EXPECT_EQ(Placed(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(WndLayoutTest, MaximisingIsRefusedForAStrangerOrWithFewerThanTwoLayouts) {
  Build(5);
  m_Layout.SetMaximized(42);
  EXPECT_EQ(m_Layout.IsMaximized(), 0);
  EXPECT_EQ(Placed(), (std::vector<int>{0, 1, 2, 3}));

  // Maximises first, so that the refusal below has a state to undo and cannot pass by doing
  // nothing.
  m_Layout.SetMaximized(2);
  // Removes the second entry until one is left, since maximising needs a list of at least two
  // layouts.
  while (m_Layout.GetLayoutCount() > 1)
    m_Layout.GetLayoutData()->Remove(m_Layout.GetLayoutAt(1)->Name);
  m_Layout.SetMaximized(3);  // refused: restores
  EXPECT_EQ(m_Layout.IsMaximized(), 0);
}

TEST_F(WndLayoutTest, TakingTheMaximisedWindowOutRestoresPaging) {
  Build(6);
  m_Layout.SetMaximized(5);
  // The second argument takes the window out (0) or in (1), and the third asks for an arrange.
  // Window 5 stood on page 5 / 4 = 1, and without it just window 4 is left there.
  m_Layout.SetWindowInLayout(&W(5), 0, 1);
  EXPECT_EQ(m_Layout.IsMaximized(), 0);
  EXPECT_EQ(m_Layout.GetPage(), 1);  // the page the window stood on
  EXPECT_EQ(Placed(), (std::vector<int>{4}));

  m_Layout.SetMaximized(0);
  m_Layout.RemoveAll();
  EXPECT_EQ(m_Layout.IsMaximized(), 0);
  EXPECT_EQ(m_Layout.GetCount(), 0);
  // Emptying the engine while a window is maximised must still end that window's single-window
  // state.
  EXPECT_EQ(W(0).Calls("SetSingleWindow").back(), "SetSingleWindow(0)");
}

TEST_F(WndLayoutTest, ASingleWindowFillsTheAreaWhateverTheLayout) {
  Build(1, "Layout_16");
  m_Layout.Arrange(0);
  // With one window the 16 cells are not used. SetSingleWindow comes before the rectangle, and
  // unlike the path for several windows there is no Refresh.
  EXPECT_EQ(W(0).Log(),
            (Strings{"EnableLayoutUpdate(0)", "SetSingleWindow(1)", "SetRect(0,0,800,600)",
                     "SetShownOnPage(1)", "EnableLayoutUpdate(1)"}));
  EXPECT_TRUE(W(0).GetThemeElement()->GetLayoutRect().EqualRect(CRect(0, 0, 800, 600)));
}

TEST_F(WndLayoutTest, SetSizeWithOnlyANewOriginDoesNothing) {
  Build(4);
  // 850 - 50 and 670 - 70 give 800 x 600 again. Cells are placed from the size alone, so a moved
  // area needs no arrange.
  m_Layout.SetSize(CRect(50, 70, 850, 670));
  EXPECT_TRUE(W(0).Log().empty());
  EXPECT_TRUE(m_Listener.log.empty());
  m_Layout.SetSize(CRect(0, 0, 400, 600));
  EXPECT_EQ(W(1).Calls("SetRect"), (Strings{"SetRect(200,0,400,300)"}));
}

TEST_F(WndLayoutTest, TakingAWindowOutRenumbersTheLaterOnesAndShowingAppendsIt) {
  Build(4);
  // Without an arrange the logs show the renumbering alone.
  m_Layout.SetWindowInLayout(&W(1), 0, 0);
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 3}));
  // The title has to be updated after SetIndex because users see the index + 1 as the window's
  // number. Window 0 stands before the gap and keeps its index.
  EXPECT_EQ(W(2).Log(), (Strings{"SetIndex(1)", "UpdateTitle()"}));
  EXPECT_EQ(W(3).Log(), (Strings{"SetIndex(2)", "UpdateTitle()"}));
  EXPECT_EQ(W(1).Log(), (Strings{"ShowVideoWindow(0)"}));
  EXPECT_EQ(W(1).GetThemeElement()->GetVisibility(), Visibility_Collapsed);
  EXPECT_EQ(m_Layout.GetIndexById(1), -1);
  EXPECT_EQ(m_Layout.IsWindowShown(1), 0);

  ClearLogs();
  m_Layout.SetWindowInLayout(&W(1), 1, 1);
  // A window that comes back goes to the end and does not get its old index 1 again.
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 3, 1}));
  // The new index is set before the window is shown or placed.
  EXPECT_EQ(W(1).Log().front(), "SetIndex(3)");
  EXPECT_EQ(W(1).Calls("ShowVideoWindow"), (Strings{"ShowVideoWindow(1)"}));
  EXPECT_EQ(m_Listener.Only("OnArranged").size(), 1u);

  ClearLogs();
  m_Layout.SetWindowInLayout(&W(1), 1, 1);  // in the order already: nothing at all
  EXPECT_TRUE(W(1).Log().empty());
  EXPECT_TRUE(m_Listener.log.empty());
}

TEST_F(WndLayoutTest, InsertWindowPutsTheWindowAtTheIndexForEveryIndex) {
  // Pairs an index with the order expected from it. Indexes out of range are clamped: -5 acts as
  // 0, and 100 puts the window at the end, like 3.
  const std::pair<int, std::vector<int>> cases[] = {{0, {3, 0, 1, 2}},
                                                    {1, {0, 3, 1, 2}},
                                                    {3, {0, 1, 2, 3}},
                                                    {-5, {3, 0, 1, 2}},
                                                    {100, {0, 1, 2, 3}}};
  for (const auto& [index, order] : cases) {
    SCOPED_TRACE(index);
    CWndLayout layout;
    std::vector<std::unique_ptr<RecordingVideoWindow>> windows;
    for (int id = 0; id < 4; ++id) {
      windows.push_back(std::make_unique<RecordingVideoWindow>(id));
      layout.AddWindow(windows.back().get());
    }
    // Takes window 3 out first, so the order is 0, 1, 2 and the insert has to bring the window
    // back into the layout as well as place it.
    layout.SetWindowInLayout(windows[3].get(), 0, 0);
    layout.InsertWindow(windows[3].get(), index);
    std::vector<int> ids;
    for (int i = 0; i < layout.GetCount(); ++i) ids.push_back(layout.GetIdByIndex(i));
    EXPECT_EQ(ids, order);
    // The index stored in a window must agree with its place in the order, also for the windows
    // that were moved along.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(windows[static_cast<size_t>(order[i])]->GetIndex(), i);
  }
}

TEST_F(WndLayoutTest, SwapExchangesSlotsIndexesAndRectanglesWithoutArranging) {
  Build(6);
  m_Layout.Arrange(0);
  ClearLogs();
  m_Layout.Swap(1, 5, 1);
  EXPECT_EQ(Order(), (std::vector<int>{0, 5, 2, 3, 4, 1}));
  EXPECT_EQ(W(1).GetIndex(), 5);
  EXPECT_EQ(W(5).GetIndex(), 1);
  // Window 1 takes over the hiding rectangle of window 5, and window 5 gets the cell at (400, 0).
  // Neither log has SetShownOnPage or EnableLayoutUpdate, which an arrange would have written.
  EXPECT_EQ(W(1).Log(), (Strings{"SetIndex(5)", kHide, "Refresh()"}));
  EXPECT_EQ(W(5).Log(), (Strings{"SetIndex(1)", "SetRect(400,0,800,300)", "Refresh()"}));
  // The flags travel with their slots.
  EXPECT_EQ(m_Layout.IsWindowShown(1), 1);
  EXPECT_EQ(m_Layout.IsWindowShown(5), 0);
  EXPECT_TRUE(m_Listener.log.empty());

  ClearLogs();
  // Swapping a window with itself or with an unknown id must leave the windows untouched.
  m_Layout.Swap(1, 1, 1);
  m_Layout.Swap(1, 42, 1);
  EXPECT_TRUE(W(1).Log().empty());
}

TEST_F(WndLayoutTest, ResetOrderPutsEveryIdAtItsOwnIndex) {
  Build(6);
  m_Layout.Swap(0, 5, 1);
  m_Layout.Swap(2, 3, 1);
  // The three swaps leave 0 and 5 exchanged and 1, 2 and 3 in a cycle of three, so the reset has
  // to undo more than plain pairs.
  m_Layout.Swap(1, 3, 1);
  m_Layout.ResetOrder();
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(WndLayoutTest, HitTestCountsLeftAndTopEdgesAndSkipsCollapsedElements) {
  Build(4);
  m_Layout.Arrange(0);
  // Right and bottom edges belong to the next cell: x = 399 is window 0 and x = 400 is window 1.
  // The point (400, 300), where four cells meet, is window 3, and x = 800 or y = 600 is outside.
  const std::pair<CPoint, int> cases[] = {
      {CPoint(0, 0), 0},     {CPoint(399, 299), 0},  {CPoint(400, 0), 1},  {CPoint(400, 300), 3},
      {CPoint(799, 599), 3}, {CPoint(800, 599), -1}, {CPoint(0, 600), -1}, {CPoint(-1, 10), -1}};
  for (const auto& [point, id] : cases)
    EXPECT_EQ(m_Layout.HitTest(point), id) << point.x << "," << point.y;
  W(3).GetThemeElement()->SetVisibility(Visibility_Collapsed);
  EXPECT_EQ(m_Layout.HitTest(CPoint(500, 400)), -1);
  CRect rect;
  m_Layout.GetWindowRect(&rect, 1);
  EXPECT_TRUE(rect.EqualRect(CRect(400, 0, 800, 300)));
  // The rectangle still holds the values of window 1 here, so the check proves that an unknown id
  // clears it.
  m_Layout.GetWindowRect(&rect, 42);
  EXPECT_TRUE(rect.IsRectNull());
}

TEST_F(WndLayoutTest, AnUnknownLayoutMakesTheFirstCurrentAndReportsTheNameAskedFor) {
  Build(4);
  m_Layout.SetLayout("Nope", 1);
  CString name;
  m_Layout.GetLayoutName(&name);
  EXPECT_EQ(name, "Layout_1");
  // The listener gets the name that was asked for, so it has to ask the engine for the layout
  // really in use.
  EXPECT_EQ(m_Listener.Only("OnLayoutChanged"), (Strings{"OnLayoutChanged(Nope)"}));
  EXPECT_EQ(m_Listener.log.back(), "OnPageChanged()");
}

TEST_F(WndLayoutTest, TheFirstLayoutIsSetOnceUntilAListenerHearsOfIt) {
  CWndLayout layout;
  layout.GetLayoutData()->Load("/nonexistent/Layout.ini");
  RecordingVideoWindow a(0), b(1);
  layout.AddWindow(&a);
  layout.AddWindow(&b);
  layout.SetLayout("Layout_4", 1);
  a.Clear();
  layout.SetLayout("Layout_4", 1);  // no listener heard of the first: nothing
  EXPECT_TRUE(a.Log().empty());

  RecordingListener listener;
  layout.SetListener(&listener);
  // Once a listener has been told of a layout, the flag for the first one is dropped. Going to
  // Layout_9 and back makes Layout_4 current again, so the last call repeats the one that was
  // ignored above.
  layout.SetLayout("Layout_9", 1);
  layout.SetLayout("Layout_4", 1);
  a.Clear();
  listener.log.clear();
  layout.SetLayout("Layout_4", 1);  // the flag is gone: arranged and reported again
  EXPECT_FALSE(a.Calls("SetRect").empty());
  EXPECT_EQ(listener.Only("OnLayoutChanged"), (Strings{"OnLayoutChanged(Layout_4)"}));
}

TEST_F(WndLayoutTest, SetLayoutAtReportsTheLayoutTwice) {
  Build(4);
  // Entry 4 is Layout_9. Setting it by position goes through the full change, which arranges and
  // reports, and then reports the name a second time after OnPageChanged.
  m_Layout.SetLayoutAt(4);
  EXPECT_EQ(m_Listener.log, (Strings{"OnArranged()", "OnLayoutChanged(Layout_9)", "OnPageChanged()",
                                     "OnLayoutChanged(Layout_9)"}));
  m_Listener.log.clear();
  // The list has 11 entries, so 11 is the first position past its end.
  m_Layout.SetLayoutAt(11);
  EXPECT_TRUE(m_Listener.log.empty());
}

TEST_F(WndLayoutTest, SetLayoutRestoresAndTurnsToTheSelectedWindowsPage) {
  Build(10);
  m_Layout.SelectIndex(9);
  EXPECT_EQ(m_Layout.GetPage(), 2);
  m_Layout.SetMaximized(3);
  // The selected index 9 decides the page: 9 / 4 = 2 before and 9 / 6 = 1 now, which shows 6 to 9.
  // The maximised window 3 has no say in it.
  m_Layout.SetLayout("Layout_6", 1);
  EXPECT_EQ(m_Layout.IsMaximized(), 0);
  EXPECT_EQ(m_Layout.GetPage(), 1);
  EXPECT_EQ(Placed(), (std::vector<int>{6, 7, 8, 9}));
}

TEST_F(WndLayoutExTest, ArrangesNothingWhileDisabledEvenWhenForced) {
  Build(5);
  m_Layout.SetArrangeEnabled(0);
  m_Layout.SetMaximized(1);
  m_Layout.Arrange(1);
  m_Layout.InsertWindow(&W(4), 0);
  // Disabling stops the placing but not the change of state: the window counts as maximised at
  // once, and the arrange after enabling shows it.
  EXPECT_EQ(m_Layout.IsMaximized(), 1);
  for (int id = 0; id < 5; ++id) EXPECT_TRUE(W(id).Calls("EnableLayoutUpdate").empty()) << id;
  EXPECT_TRUE(m_Listener.Only("OnArranged").empty());

  m_Layout.SetArrangeEnabled(1);
  m_Layout.Arrange(0);
  EXPECT_EQ(Placed(), (std::vector<int>{1}));
}

TEST_F(WndLayoutTest, TheBaseEngineArrangesWhenForcedWhileDisabled) {
  Build(5);
  m_Layout.SetArrangeEnabled(0);
  // An unforced arrange does nothing while disabled, but SetMaximized forces one in this engine.
  // That is the difference from CWndLayoutEx, which holds back forced ones too.
  m_Layout.Arrange(0);
  EXPECT_TRUE(W(0).Log().empty());
  m_Layout.SetMaximized(1);
  EXPECT_EQ(Placed(), (std::vector<int>{1}));
}

TEST_F(WndLayoutTest, OnArrangedListsTheOpenedWindowsOfTheShownPage) {
  Build(10);
  for (int id : {1, 5, 6, 9}) W(id).SetVideoOpened(1);
  m_Layout.SetPage(1);
  // Page 1 holds 4 to 7, of which 5 and 6 are opened; 1 and 9 are opened but on other pages.
  EXPECT_EQ(m_Listener.Only("OnArranged"), (Strings{"OnArranged(5,6)"}));
  m_Listener.log.clear();
  m_Layout.SetMaximized(9);
  EXPECT_EQ(m_Listener.Only("OnArranged"), (Strings{"OnArranged(9)"}));
}

TEST_F(WndLayoutTest, DegenerateLayoutsPlaceNothingAndNeverDivide) {
  struct Case {
    const char* name;
    WindowLayoutInfo layout;
  };
  // Not const, because Add takes a non-const pointer. The cases bring a cell count of 0, a width
  // of 0 and a negative height, and the last one never sets a layout.
  Case cases[] = {
      {"NoCells", Custom("NoCells", 2, 2, {})},
      {"NoWidth", Custom("NoWidth", 0, 2, {CRect(0, 0, 1, 1), CRect(1, 0, 2, 1)})},
      {"NoHeight", Custom("NoHeight", 2, -1, {CRect(0, 0, 1, 1), CRect(1, 0, 2, 1)})},
      {"", {}},  // no current layout
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWndLayout layout;
    layout.GetLayoutData()->Load("/nonexistent/Layout.ini");
    if (*c.name) {
      layout.GetLayoutData()->Add(&c.layout);
      layout.SetLayout(c.name, 0);
    }
    std::vector<std::unique_ptr<RecordingVideoWindow>> windows;
    for (int id = 0; id < 3; ++id) {
      windows.push_back(std::make_unique<RecordingVideoWindow>(id));
      layout.AddWindow(windows.back().get());
    }
    layout.SetSize(CRect(0, 0, 800, 600));
    for (auto& w : windows) EXPECT_EQ(w->Calls("SetRect"), (Strings{kHide}));
    // With no pages there is nothing to take a remainder by, so stepping and setting must leave
    // the page at 0, and GetPageOf answers 0 for any window here.
    EXPECT_EQ(layout.GetPageCount(), 0);
    layout.NextPage();
    EXPECT_EQ(layout.GetPage(), 0);
    layout.PrevPage();
    EXPECT_EQ(layout.GetPage(), 0);
    layout.SetPage(2);
    EXPECT_EQ(layout.GetPage(), 0);
    EXPECT_EQ(layout.GetPageOf(2), 0);
    // Has no result to compare; it passes by returning.
    layout.SelectIndex(2);

    layout.SetMaximized(2);  // a maximised window still fills the area
    EXPECT_EQ(windows[2]->Calls("SetRect").back(), "SetRect(0,0,800,600)");
    layout.SetMaximized(-1);
    layout.SetWindowInLayout(windows[0].get(), 0, 0);
    layout.SetWindowInLayout(windows[1].get(), 0, 1);  // and so does a single window
    EXPECT_EQ(windows[2]->Calls("SetRect").back(), "SetRect(0,0,800,600)");
  }
}

TEST_F(WndLayoutTest, TheCurrentLayoutIsFoundAgainAfterTheListChanges) {
  Build(4, "Layout_9");
  // Edited: the same name with other cells.
  WindowLayoutInfo nine = Custom("Layout_9", 2, 1, {CRect(0, 0, 1, 1), CRect(1, 0, 2, 1)});
  // The engine must not hold on to the removed entry. It finds its layout by name, so the new
  // entry with two cells takes over without another SetLayout.
  m_Layout.GetLayoutData()->Remove("Layout_9");
  m_Layout.GetLayoutData()->Add(&nine);
  EXPECT_EQ(m_Layout.GetPageSize(), 2);
  EXPECT_EQ(m_Layout.GetCurrentLayout(), m_Layout.FindLayout("Layout_9"));

  // Removed: the first entry, without a report.
  m_Listener.log.clear();
  m_Layout.GetLayoutData()->Remove("Layout_9");
  CString name;
  m_Layout.GetLayoutName(&name);
  EXPECT_EQ(name, "Layout_1");
  EXPECT_TRUE(m_Listener.log.empty());

  // Reloaded and replaced: looked up in the list in use.
  m_Layout.SetLayout("Layout_16", 0);
  // Fills the list anew, which also brings back the Layout_9 removed above; the last check needs
  // it there.
  m_Layout.GetLayoutData()->Load("/nonexistent/Layout.ini");
  EXPECT_EQ(m_Layout.GetPageSize(), 16);
  CWindowLayoutData other;
  other.Add(&nine);
  // The engine uses this list without a copy of its own, so the local object must stay alive until
  // SetLayoutData(nullptr) below.
  m_Layout.SetLayoutData(&other);
  m_Layout.GetLayoutName(&name);
  // Layout_16 is not in this list, so its first entry becomes current.
  EXPECT_EQ(name, "Layout_4");  // the provisional entry comes first
  m_Layout.SetLayout("Layout_9", 1);
  EXPECT_EQ(m_Layout.GetPageSize(), 2);
  m_Layout.SetLayoutData(nullptr);  // the engine's own list again
  EXPECT_EQ(m_Layout.GetLayoutData()->GetCount(), 11);
  m_Layout.GetLayoutName(&name);
  // The name chosen in the other list is looked up again in the engine's own list.
  EXPECT_EQ(name, "Layout_9");
}

TEST_F(WndLayoutTest, LoadLayoutsReadsTheFileAndMakesItsFirstLayoutCurrent) {
  Build(2);
  m_Layout.LoadLayouts("/nonexistent/Layout.ini");  // falls back to the default file
  CString name;
  m_Layout.GetLayoutName(&name);
  EXPECT_EQ(name, "Layout_1");
  EXPECT_EQ(m_Layout.GetLayoutCount(), 11);
  // Two reports, the same as when a layout is set by its position.
  EXPECT_EQ(m_Listener.Only("OnLayoutChanged"),
            (Strings{"OnLayoutChanged(Layout_1)", "OnLayoutChanged(Layout_1)"}));
  m_Layout.FindLayoutNameByCount(&name, 5);
  // A count of 5 gets a layout with six cells, so the name found can have more cells than asked
  // for.
  EXPECT_EQ(name, "Layout_6");
}

TEST_F(WndLayoutTest, LookupsOfStrangersAnswerMinusOneOrNull) {
  Build(3);
  EXPECT_EQ(m_Layout.GetIdByIndex(3), -1);
  EXPECT_EQ(m_Layout.GetIndexById(7), -1);
  EXPECT_EQ(m_Layout.GetWindow(7), nullptr);
  EXPECT_EQ(m_Layout.GetWindow(2), &W(2));
  EXPECT_EQ(m_Layout.IsWindowShown(-1), 0);
  m_Layout.AddWindow(nullptr);
  m_Layout.AddWindow(&W(0));
  // Adding null or a window that is already there changes nothing, so the count stays 3.
  EXPECT_EQ(m_Layout.GetCount(), 3);

  // A wall that gave a window an index past the order.
  const std::pair<int, std::string> cases[] = {
      {5, "\nnCWndLayout: Null"}, {9, "\nCWndLayout: 9 IThemeElement == NULL\nnCWndLayout: Null"}};
  for (const auto& [index, output] : cases) {
    // The debug output adds up over calls, so it is emptied to compare the text of one lookup.
    winplat::test::ClearDebugOutput();
    W(2).SetIndex(index);
    // This window was found above. Only its own index has changed, so the lookup depends on the
    // index the window reports, and SetIndex has to stay in step with the layout order.
    EXPECT_EQ(m_Layout.GetWindow(2), nullptr);
    EXPECT_EQ(winplat::test::DebugOutput(), output);
  }
}

}  // namespace
