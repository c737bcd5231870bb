// Themed windows, the full-screen host and the context menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Later.h"
#include "platform/theme/IThemeMenuEx.h"
#include "platform/theme/ThemeControlBase.h"
#include "platform/theme/ThemeFullWindow.h"
#include "platform/theme/ThemeStreamNode.h"
#include "tests/platform/theme/ThemeTestFixture.h"

namespace {

using nuvhost::Later;

HWND HwndOf(IThemeWindow* window) {
  // Null comes back both for a window that is not built on CThemeWindowBase and for one that has
  // no real window at the moment, so the tests can compare with null in either state.
  auto* base = dynamic_cast<CThemeWindowBase*>(window);
  return base ? base->GetSafeHwnd() : nullptr;
}

class Windows : public ThemeFixture {};

TEST_F(Windows, ShowDialogRunsUntilCloseThenDestroysTheWindowAndItsTree) {
  Owned<IThemeWindow> window(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
  ASSERT_TRUE(window);
  HWND seen = nullptr;
  bool wallInside = false;
  // Set up before ShowDialog, which does not return until the window is closed. What exists during
  // the loop is gone afterwards, so the callback notes it in locals and the checks follow the
  // loop.
  Later close(100, [&] {
    seen = HwndOf(window.get());
    wallInside = window->FindElement("VideoView") != nullptr;
    window->Close();
  });
  EXPECT_TRUE(window->ShowDialog());
  EXPECT_TRUE(seen && wallInside) << "the window and its tree existed inside the loop";
  // Asked with the handle saved inside the loop, since the window object has dropped its own by
  // now.
  EXPECT_FALSE(::IsWindow(seen));
  EXPECT_EQ(HwndOf(window.get()), nullptr);
  // The tree went with the window, walls included, which the live count below confirms. The
  // IThemeWindow object itself stays usable.
  EXPECT_EQ(window->FindElement("VideoView"), nullptr) << "the next Show reads the file again";
  EXPECT_EQ(CTestWall::s_Live, 0);
}

TEST_F(Windows, ShowDialogReturnsWhenNothingIsLeftThatCouldCloseIt) {
  Owned<IThemeWindow> window(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
  // Nothing is scheduled and no input is waiting, so a loop that waited for a Close would hang the
  // test. False tells this end from a real close, which gives true.
  EXPECT_FALSE(window->ShowDialog());
  EXPECT_EQ(HwndOf(window.get()), nullptr);
}

TEST_F(Windows, ACloseEventClosesAModelessWindowOnceTheEventIsDone) {
  Owned<IThemeWindow> window(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
  window->Show();
  HWND hwnd = HwndOf(window.get());
  ASSERT_TRUE(::IsWindow(hwnd));
  EXPECT_EQ(window->GetVisibility(), Visibility_Visible);
  // A user control placed inside the window, with a button in it as the sender. The window has to
  // tell this Close from its own by where the sender stands in the tree.
  IThemeElement* view =
      CThemeControlBase::CreateThemeControl("TestUser", window->FindElement("Status"));
  IThemeEvent nested;
  nested.SetName("Close");
  nested.SetSender(CThemeControlBase::CreateThemeControl("Button", view));
  EXPECT_EQ(window->OnEvent(&nested), 0) << "a Close inside an embedded view is that view's";
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  IThemeEvent close;
  close.SetName("Close");
  // Fired from an element of the window's own tree, the event climbs up to the window, whose base
  // class handles it and answers 1.
  EXPECT_EQ(dynamic_cast<CThemeElementBase*>(window->FindElement("Layout_4"))->FireEvent(&close), 1)
      << "the window base takes it";
  // Hidden at once but destroyed later: FireEvent is still running on an element of this tree,
  // which would otherwise be freed underneath it.
  EXPECT_TRUE(::IsWindow(hwnd)) << "not inside the event";
  EXPECT_FALSE(::IsWindowVisible(hwnd));
  // The put-off destruction happens while messages are handled, so the handle is valid before this
  // line and not after it.
  winplat::test::PumpMessages();
  EXPECT_FALSE(::IsWindow(hwnd));
  window->Close();  // again: nothing
  window->Show();
  EXPECT_TRUE(::IsWindow(HwndOf(window.get()))) << "shown again from the file";
  EXPECT_NE(window->FindElement("VideoView"), nullptr);
  window->Hide();
  EXPECT_EQ(window->GetVisibility(), Visibility_Hidden);
  window->Close();
}

TEST_F(Windows, PlacementFollowsTheWindowProperties) {
  Owned<IThemeWindow> window(
      CThemeManager::GetThemeManger()->InstanceThemeWindow("TestWindow.xaml"));
  window->Show();
  RECT r;
  ::GetWindowRect(HwndOf(window.get()), &r);
  // Left 10 and top 20 with a size of 400x300 give 410 and 320 as the far edges.
  EXPECT_EQ(CRect(r), CRect(10, 20, 410, 320));
  // The setters are followed by UpdateLayout before anything is measured. 100 plus 500 gives 600,
  // while top and height keep the file's values.
  window->SetLeft(100);
  window->SetWidth(500);
  window->UpdateLayout();
  ::GetWindowRect(HwndOf(window.get()), &r);
  EXPECT_EQ(CRect(r), CRect(100, 20, 600, 320));
  // The status row keeps its height and place and grows with the window, from 400 to 500 wide.
  EXPECT_EQ(window->FindElement("Status")->GetLayoutRect(), CRect(0, 260, 500, 300));
  window->SetWindowState(WindowState_Maximized);
  ::GetWindowRect(HwndOf(window.get()), &r);
  // The window now covers the whole test screen of 1920x1080, whatever left and width were set
  // before.
  EXPECT_EQ(CRect(r), CRect(0, 0, 1920, 1080));
  EXPECT_EQ(reinterpret_cast<CThemeManager*>(window->GetStateWord4()),
            CThemeManager::GetThemeManger());
  window->Close();
}

TEST_F(Windows, AWindowWhoseFileCannotBeReadIsNotShown) {
  // One file that does not exist and one that cannot be parsed: both have to end in the same way,
  // with no window and the file's name in the error text.
  for (const char* file : {"NoSuchWindow.xaml", "Malformed.xaml"}) {
    Owned<IThemeWindow> window = Make<IThemeWindow>("Window");
    ASSERT_TRUE(window);
    window->SetConfigSource(file);
    // Cleared right before Show, so that an error found afterwards must come from this attempt and
    // not from the previous pass.
    CThemeManager::GetThemeManger()->ClearLastError();
    window->Show();
    EXPECT_EQ(HwndOf(window.get()), nullptr) << file << ": nothing shown, not even empty";
    EXPECT_NE(LastError().find(file), std::string::npos) << LastError();

    // Becomes true if a message loop runs long enough for the callback. Left false, it tells an
    // immediate return from a dialog that was opened and closed again.
    bool closedInLoop = false;
    Later close(100, [&] {
      closedInLoop = true;
      window->Close();
    });
    EXPECT_FALSE(window->ShowDialog()) << file;
    EXPECT_FALSE(closedInLoop) << file << ": ShowDialog returned at once, without a loop";
    EXPECT_EQ(HwndOf(window.get()), nullptr);

    // The same object gets a readable file. The failed attempts must not have left it in a state
    // that keeps it from being shown.
    window->SetConfigSource("FullHost.xaml");
    window->Show();
    EXPECT_TRUE(::IsWindowVisible(HwndOf(window.get()))) << "the next Show reads the file again";
    EXPECT_NE(window->FindElement("View"), nullptr);
    window->Close();
    winplat::test::PumpMessages();
  }
}

// A window class that overrides OnSize, as a class of the module may.
class CSizeWatchingWindow : public CThemeWindow<CSizeWatchingWindow, IThemeWindow> {
 public:
  std::vector<CSize> sizes;

 protected:
  void OnSize(UINT type, int cx, int cy) override {
    // The size is noted first and then passed on to the base, which lays the tree out. Without
    // that call Body would keep its old rectangle.
    sizes.push_back(CSize(cx, cy));
    CThemeWindowBase::OnSize(type, cx, cy);
  }
};

TEST_F(Windows, AnOverrideOfOnSizeRunsAndTheBaseStillLaysOut) {
  Owned<CSizeWatchingWindow> window(new CSizeWatchingWindow());
  // The window is configured from a node built in memory, so this test needs no resource file.
  CThemeStreamNode node("Window", {{"Width", "300"}, {"Height", "200"}});
  node.AddChild("Border", {{"Name", "Body"}});
  ASSERT_EQ(window->LoadConfig(&node), 1);
  window->Show();
  HWND hwnd = window->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(hwnd));
  // Showing the window may already have reported sizes. They are dropped so that what is found
  // below comes from MoveWindow.
  window->sizes.clear();
  ::MoveWindow(hwnd, 0, 0, 500, 400, TRUE);
  ASSERT_FALSE(window->sizes.empty());
  // Equal to the size given to MoveWindow, so no border or title bar takes away from it, and Body
  // can fill the full 500x400.
  EXPECT_EQ(window->sizes.back(), CSize(500, 400));
  EXPECT_EQ(window->FindElement("Body")->GetLayoutRect(), CRect(0, 0, 500, 400));
  window->Close();
}

class FullWindow : public ThemeFixture {};

TEST_F(FullWindow, ShowFullMovesTheElementAndItsWindowsThenPutsThemBack) {
  Owned<IThemeWindow> host(CThemeManager::GetThemeManger()->InstanceThemeWindow("FullHost.xaml"));
  host->Show();
  IThemeElement* view = host->FindElement("View");
  IThemeElement* grid = view->GetParentElement();
  auto* wall = Find<CTestWall>(host.get(), "Wall");
  ASSERT_TRUE(view && grid && wall && wall->wnd.GetSafeHwnd());
  HWND hostHwnd = HwndOf(host.get());
  ASSERT_EQ(::GetParent(wall->wnd.GetSafeHwnd()), hostHwnd);
  // The place among the siblings is noted as well as the parent, because the element has to return
  // to the same index and not just to the end of the list.
  int index = -1;
  for (int i = 0; i < grid->GetChildElementCount(); ++i)
    if (grid->GetChildElement(i) == view) index = i;

  CThemeFullWindow* full = new CThemeFullWindow();
  full->SetConfigSource("System_DlgFullWindow.xaml");
  CRect wallInside;
  HWND wallParentInside = nullptr;
  // These start out null, so a callback that did not run shows up in the checks below. This is why
  // the parent is compared with null as well as with grid.
  IThemeElement* viewParentInside = nullptr;
  Later close(50, [&] {
    viewParentInside = view->GetParentElement();
    wallParentInside = ::GetParent(wall->wnd.GetSafeHwnd());
    RECT r;
    ::GetWindowRect(wall->wnd.GetSafeHwnd(), &r);
    wallInside = r;
    full->Close();
  });
  // Does not return until full is closed, so the state during full screen can be seen from the
  // callback alone.
  EXPECT_EQ(full->ShowFull(view), 1);
  EXPECT_NE(viewParentInside, grid);
  EXPECT_NE(viewParentInside, nullptr);
  EXPECT_NE(wallParentInside, hostHwnd) << "the wall's window went along";
  // The screen of 1920x1080 less 2 on each side.
  EXPECT_EQ(wallInside, CRect(2, 2, 1918, 1078)) << "over the whole screen, less its margin";

  EXPECT_EQ(view->GetParentElement(), grid) << "back";
  EXPECT_EQ(grid->GetChildElement(index), view) << "at its place";
  EXPECT_EQ(::GetParent(wall->wnd.GetSafeHwnd()), hostHwnd);
  RECT r;
  ::GetWindowRect(wall->wnd.GetSafeHwnd(), &r);
  // Moving the element back is not enough: the wall's real window must also be placed again over
  // its old rectangle in the host.
  EXPECT_EQ(CRect(r), CRect(52, 2, 298, 198)) << "laid out in its old place again";
  EXPECT_FALSE(full->IsShowingFull());
  delete full;
  host->Close();
}

TEST_F(FullWindow, ShowFullRefusesWhatItCannotPutBackAndNeverHangs) {
  CThemeFullWindow full;
  EXPECT_EQ(full.ShowFull(nullptr), 0);
  Owned<IThemeElement> orphan = Make<IThemeElement>("TextBlock");
  // Refused before anything is moved, since there would be no place for the element to return to.
  EXPECT_EQ(full.ShowFull(orphan.get()), 0) << "no parent to put it back into";
  Owned<IThemeElement> parent = Make<IThemeElement>("Grid");
  parent->AddChildElement(orphan.get());
  // Nobody closes it, and the answer is still 1, because the element was shown and put back. The
  // parent and child count below make sure it went back just once.
  EXPECT_EQ(full.ShowFull(orphan.get()), 1) << "nothing can close it: the loop gives up";
  EXPECT_EQ(orphan->GetParentElement(), parent.get());
  EXPECT_EQ(parent->GetChildElementCount(), 1);
}

TEST_F(FullWindow, TheParentIsHeldWhileTheElementIsShownFull) {
  Owned<CTestUser> parent = Make<CTestUser>("TestUser");
  IThemeElement* view = CThemeControlBase::CreateThemeControl("Border", parent.get());
  ASSERT_TRUE(view);
  CThemeFullWindow full;
  // A value the live count cannot have, so that a callback that did not run is not mistaken for a
  // result.
  int liveInside = -1;
  Later close(50, [&] {
    // Gives up the test's reference while ShowFull is at work. Without one of its own the parent
    // would die here, and the element could not be put back.
    parent.reset();  // its owner lets it go meanwhile
    liveInside = CTestUser::s_Live;
    full.Close();
  });
  EXPECT_EQ(full.ShowFull(view), 1);
  EXPECT_EQ(liveInside, 1) << "ShowFull still held the parent";
  // The parent's last reference went when ShowFull returned, and its child went with it, so view
  // must not be used from here on.
  EXPECT_EQ(CTestUser::s_Live, 0) << "and let it go once the element was back";
}

class Menu : public ThemeFixture {
 protected:
  void SetUp() override {
    ThemeFixture::SetUp();
    // m_Object and m_Menu are two interfaces of one object. The reference belongs to m_Object, and
    // the cast adds none.
    m_Object = CreateDVRObject("CThemeMenuEx", nullptr, 0);
    m_Menu = dynamic_cast<IThemeMenuEx*>(m_Object);
    ASSERT_NE(m_Menu, nullptr);
    m_View = Make<CTestUser>("TestUser");
    m_View->SetName("View");
    m_Menu->Attach(m_View.get());
  }
  void TearDown() override {
    // The menu goes before the view it is attached to, and both go before the base class resets
    // the window system.
    m_Object->Release();
    m_View.reset();
    ThemeFixture::TearDown();
  }
  IDVRObject* m_Object = nullptr;
  IThemeMenuEx* m_Menu = nullptr;
  Owned<CTestUser> m_View;
};

TEST_F(Menu, ChecksOfItemsNeverAddedAreKeptAndGroupsAreExclusive) {
  // The state is kept by name, not by item, so it can be set before the item exists and without
  // making one.
  m_Menu->SetItemCheck("Menu_ShowVideoInfo", 1);
  EXPECT_EQ(m_Menu->GetItemCheck("Menu_ShowVideoInfo"), 1);
  EXPECT_EQ(m_Menu->GetItemCount(), 0);
  for (const char* size : {"Size_-1_-1", "Size_4_3", "Size_16_9", "Size_0_0"})
    m_Menu->AddItem(size, size, size, "size");
  m_Menu->AddSeparatorEx("1");
  m_Menu->AddItem("FullWindow", "Full", "FullWindow", "");
  m_Menu->AddSeparator();
  EXPECT_EQ(m_Menu->GetItemCount(), 5) << "separators are no items";
  // Separators take no index either: the four sizes are 0 to 3, and FullWindow is 4 although a
  // separator was added before it.
  EXPECT_STREQ(m_Menu->GetItemName(4).GetString(), "FullWindow");
  // The order matters. Checking Size_16_9 last clears Size_4_3, which shares the group "size",
  // while FullWindow has an empty group and keeps its check.
  m_Menu->SetItemCheck("Size_4_3", 1);
  m_Menu->SetItemCheck("FullWindow", 1);
  m_Menu->SetItemCheck("Size_16_9", 1);
  EXPECT_EQ(m_Menu->GetItemCheck("Size_4_3"), 0) << "one of a group";
  EXPECT_EQ(m_Menu->GetItemCheck("Size_16_9"), 1);
  EXPECT_EQ(m_Menu->GetItemCheck("FullWindow"), 1) << "not of the group";
  m_Menu->SetItemEnabled("Menu_OpenVideo", 0);
  EXPECT_EQ(m_Menu->GetItemEnabled("Menu_OpenVideo"), 0);
  // An item whose enabled state was not set counts as enabled.
  EXPECT_EQ(m_Menu->GetItemEnabled("Size_4_3"), 1);
}

TEST_F(Menu, ChoosingAnItemClosesTheMenuAndRaisesItsCommandAtTheAttachedElement) {
  EXPECT_EQ(m_Menu->PopUp(), 0) << "nothing to show";
  m_Menu->AddItem("Menu_CloseVideo", "Close", "Menu_CloseVideo", "");
  m_Menu->AddItem("Menu_OpenVideo", "Open", "Menu_OpenVideo", "");
  m_Menu->SetItemEnabled("Menu_OpenVideo", 0);
  EXPECT_EQ(m_Menu->PopUp(), 1);
  EXPECT_EQ(m_Menu->IsPoppedUp(), 1);
  // The refused choice leaves the menu open, so the next one can still succeed.
  EXPECT_EQ(m_Menu->ChooseItem("Menu_OpenVideo"), 0) << "disabled";
  EXPECT_EQ(m_Menu->ChooseItem("Menu_CloseVideo"), 1);
  EXPECT_EQ(m_Menu->IsPoppedUp(), 0);
  // Exactly one entry is expected, so the disabled item must have raised nothing. "View" is the
  // name the fixture gave the attached element.
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"View:Menu_CloseVideo"}));
  winplat::test::PumpMessages();
}

TEST_F(Menu, AClickOnAnItemOfTheShownMenuChoosesIt) {
  m_Menu->AddItem("Size_4_3", "4:3", "Size_4_3", "size");
  ::SetCursorPos(300, 200);
  ASSERT_EQ(m_Menu->PopUp(), 1);
  // The menu handles its messages once before the click, so that it is on the screen when the
  // click arrives.
  winplat::test::PumpMessages();
  // The menu opens at the cursor, 300,200. This point is 10 to the right and 12 down from there,
  // inside the first item.
  winplat::test::Click(winplat::test::MouseButton::Left, POINT{310, 212});
  winplat::test::PumpMessages();
  EXPECT_EQ(EventLog(), (std::vector<std::string>{"View:Size_4_3"}));
  EXPECT_EQ(m_Menu->IsPoppedUp(), 0);
}

}  // namespace

namespace {

TEST(ShippedResources, TheFullWindowFileHasItsHost) {
  CThemeResourceMgr* mgr = CThemeResourceMgr::GetThemeResourceMgr();
  // The resource manager is shared by the whole test program, so its path is saved here. It is put
  // back before the first ASSERT, which would leave the test early and keep later tests looking in
  // the wrong folder.
  CString before = mgr->GetResourcesPath();
  mgr->SetResourcesPath(NUV_RESOURCES_DIR);
  std::unique_ptr<CThemeStreamNode> root(
      CThemeManager::GetThemeManger()->LoadResourceNode("System_DlgFullWindow.xaml"));
  mgr->SetResourcesPath(before);
  ASSERT_TRUE(root) << CThemeManager::GetThemeManger()->GetLastErrorText().GetString();
  EXPECT_STREQ(root->GetNodeName(), "Window");
  ASSERT_EQ(root->GetChildCount(), 1);
  EXPECT_STREQ(root->GetChildNode(0)->GetAttribute("Name"), "FullHost");
}

}  // namespace
