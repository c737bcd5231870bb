/*
 * Gives the view's tests their surroundings: a menu class that logs the calls building it before
 * passing them on, a host callback that logs what it is told, and the fixture. The menu log and
 * the count of live menus are shared by the whole program, so SetUp empties the log and TearDown
 * expects the count to be back at 0. OpenView fills the window, view and wall pointers that the
 * query helpers read, and CloseView drops the view's again. Send and RightClickEvent use the view
 * pointer unchecked, so they need a successful OpenView first.
 */
#include "tests/playback/MainPlaybackViewSupport.h"

#include <fstream>
#include <iterator>

#include "binding/ThemeEventMouse.h"
#include "frame/CDVRObject.h"
#include "frame/CreateByName.h"
#include "frame/IDVRClassObjectImp.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/TestHooks.h"
#include "wall/UserWindowWall.h"

namespace playbacktest {

namespace {

// Entries of successive menus run on in this one list until a test or SetUp clears it.
std::vector<std::string> g_MenuCalls;
int g_LiveMenus = 0;

std::string Text(const CString& s) { return s.GetString(); }

// The context menu as the view makes it by class name: each call is written down, then handed to
// the theme library's own menu, which does the work (pop-up, checks, events).
class RecordingMenu : public CDVRObject<RecordingMenu, IDVRObject, 1>, public IThemeMenuEx {
 public:
  RecordingMenu() {
    ++g_LiveMenus;
    // g_Menu below registers this same class name for RecordingMenu, so the request also names the
    // library. Getting another RecordingMenu here would run this constructor again without end.
    m_Object = CreateDVRObject("CThemeMenuEx", "Lumora", 0);
    // Stays null if no menu was made; the forwarding methods then answer 0 or an empty text, while
    // the log still fills.
    m_Menu = dynamic_cast<IThemeMenuEx*>(m_Object);
  }
  // "deleted" lands in the same log as the calls, so closing a view leaves an entry that the next
  // comparison must clear first.
  ~RecordingMenu() override {
    --g_LiveMenus;
    g_MenuCalls.push_back("deleted");
    if (m_Object) m_Object->Release();
  }
  // A copy records into the same log and has a menu of its own.
  RecordingMenu& operator=(const RecordingMenu&) { return *this; }

  void Attach(IThemeElement* element) override {
    g_MenuCalls.push_back("Attach(" + (element ? Text(element->GetName()) : "null") + ")");
    if (m_Menu) m_Menu->Attach(element);
  }
  // Fields are joined by bare commas, so an empty group leaves a trailing one, as in
  // "AddItem(FullWindow,Full window,FullWindow,)". The tests compare these strings exactly.
  int AddItem(CString name, CString text, CString command, CString group) override {
    g_MenuCalls.push_back("AddItem(" + Text(name) + "," + Text(text) + "," + Text(command) + "," +
                          Text(group) + ")");
    return m_Menu ? m_Menu->AddItem(name, text, command, group) : 0;
  }
  void SetItemCheck(CString name, int check) override {
    g_MenuCalls.push_back("SetItemCheck(" + Text(name) + "," + std::to_string(check) + ")");
    if (m_Menu) m_Menu->SetItemCheck(name, check);
  }
  void AddSeparatorEx(CString key) override {
    g_MenuCalls.push_back("AddSeparatorEx(" + Text(key) + ")");
    if (m_Menu) m_Menu->AddSeparatorEx(key);
  }
  void AddSeparator() override {
    g_MenuCalls.push_back("AddSeparator()");
    if (m_Menu) m_Menu->AddSeparator();
  }
  int PopUp() override {
    g_MenuCalls.push_back("PopUp()");
    return m_Menu ? m_Menu->PopUp() : 0;
  }
  void SetItemEnabled(CString name, int enable) override {
    g_MenuCalls.push_back("SetItemEnabled(" + Text(name) + "," + std::to_string(enable) + ")");
    if (m_Menu) m_Menu->SetItemEnabled(name, enable);
  }
  // The reading calls add nothing to the log, so a test can inspect the menu without changing the
  // list it compares.
  int GetItemCount() override { return m_Menu ? m_Menu->GetItemCount() : 0; }
  CString GetItemName(int index) override { return m_Menu ? m_Menu->GetItemName(index) : ""; }
  CString GetItemText(CString name) override { return m_Menu ? m_Menu->GetItemText(name) : ""; }
  int GetItemCheck(CString name) override { return m_Menu ? m_Menu->GetItemCheck(name) : 0; }
  int GetItemEnabled(CString name) override { return m_Menu ? m_Menu->GetItemEnabled(name) : 0; }
  int IsPoppedUp() override { return m_Menu ? m_Menu->IsPoppedUp() : 0; }
  void CloseMenu() override {
    g_MenuCalls.push_back("CloseMenu()");
    if (m_Menu) m_Menu->CloseMenu();
  }
  int ChooseItem(CString name) override { return m_Menu ? m_Menu->ChooseItem(name) : 0; }

 private:
  // Holds the reference that the destructor releases; m_Menu is the same object through another
  // interface and is not released separately.
  IDVRObject* m_Object = nullptr;
  IThemeMenuEx* m_Menu = nullptr;
};

// The module's row, and the menu found before the theme library's (this library is asked first).
IDVRClassObjectImp<CUserVideoViewMainPlayback> g_View("UserVideoViewMainPlayback",
                                                      "IQxVideoViewMain");
IDVRClassObjectImp<RecordingMenu> g_Menu("CThemeMenuEx", "IThemeMenuEx");

}  // namespace

std::vector<std::string>& MenuCalls() { return g_MenuCalls; }
int LiveMenuCount() { return g_LiveMenus; }

// ---- HostCallback

void HostCallback::OnFullWindow(BOOL on) { m_Log.push_back("full " + std::to_string(on)); }
void HostCallback::OnContextMenu() { m_Log.push_back("context menu"); }
// The entry is written before m_OnPre runs, so whatever that function causes to be logged comes
// after it.
int HostCallback::OnPreEvent(CString name) {
  m_Log.push_back("pre " + Text(name));
  if (m_OnPre) m_OnPre(Text(name));
  return 0;
}
void HostCallback::OnCommand(IThemeEvent* event) {
  m_Log.push_back("command " + Text(event->GetName()));
}

// ---- MainPlaybackView

void MainPlaybackView::SetUp() {
  // The base goes first because the copying below needs the resources folder under m_ConfigDir;
  // copy_file fails when its target folder does not exist.
  PlaybackFixture::SetUp();
  // The view's pages and the test theme's texts beside the module's resource files.
  const std::filesystem::path resources = m_ConfigDir / "resources";
  for (const auto& entry : std::filesystem::directory_iterator(PLAYBACK_VIEW_TEST_RESOURCES))
    std::filesystem::copy_file(entry.path(), resources / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(resources.c_str());
  g_MenuCalls.clear();
}

// The count is read last, after both closing steps have had their chance to release the menus.
void MainPlaybackView::TearDown() {
  CloseView();
  PlaybackFixture::TearDown();
  EXPECT_EQ(LiveMenuCount(), 0) << "a context menu was not given back";
}

// A failed ASSERT leaves only this function, not the test that called it. With `windows` at 0 the
// wall is found but no VideoCreate call is made.
void MainPlaybackView::OpenView(const char* page, int windows) {
  CThemeManager* theme = CThemeManager::GetThemeManger();
  m_Window = theme->InstanceThemeWindow(page);
  ASSERT_NE(m_Window, nullptr) << theme->GetLastErrorText().GetString();
  m_Window->Show();
  Settle();
  auto* root = dynamic_cast<IThemeElement*>(m_Window);
  m_View = dynamic_cast<CUserVideoViewMainPlayback*>(root->FindElement("PlaybackView"));
  ASSERT_NE(m_View, nullptr) << theme->GetLastErrorText().GetString();
  m_Main = m_View;
  // Null on a page without a wall; the creation of windows is then skipped whatever number was
  // asked for.
  m_Wall = m_Main->GetVideoView();
  if (m_Wall && windows > 0) {
    ASSERT_EQ(m_Wall->VideoCreate(windows, "UserVideoWindowPlayback"), windows);
  }
  Settle();
}

// Can run twice in a row: a test may close its view itself, and TearDown closes again. Afterwards
// Element finds nothing instead of using an old pointer.
void MainPlaybackView::CloseView() {
  CloseWall();
  m_View = nullptr;
  m_Main = nullptr;
}

// Both files go first, so values stored under an earlier text cannot mix with the new one. An
// empty text leaves no Config.ini at all.
void MainPlaybackView::WriteMainIni(const std::string& text) {
  std::filesystem::remove(m_ConfigDir / "Config.ini");
  std::filesystem::remove(m_ConfigDir / "ConfigUser.ini");
  if (!text.empty()) std::ofstream(m_ConfigDir / "Config.ini") << text;
  CDataEnvironment::GetData()->SetConfigFolder(m_ConfigDir.c_str());
}

std::string MainPlaybackView::UserIni() {
  std::ifstream in(m_ConfigDir / "ConfigUser.ini");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

IThemeElement* MainPlaybackView::Element(const char* name) {
  return m_View ? m_View->FindElement(name) : nullptr;
}

int MainPlaybackView::Visibility(const char* name) {
  IThemeElement* e = Element(name);
  return e ? static_cast<int>(e->GetVisibility()) : -1;
}

// Layout buttons are toggles and "Menu_ShowVideoInfo" is a menu item, so both types are tried. A
// missing element fails both casts and gives -1.
int MainPlaybackView::Checked(const char* name) {
  IThemeElement* e = Element(name);
  if (auto* toggle = dynamic_cast<IThemeControlToggleButton*>(e))
    return toggle->GetIsChecked() ? 1 : 0;
  if (auto* item = dynamic_cast<IThemeControlMenuItem*>(e)) return item->GetIsChecked() ? 1 : 0;
  return -1;
}

int MainPlaybackView::Enabled(const char* name) {
  IThemeElement* e = Element(name);
  return e ? (e->GetIsEnabled() ? 1 : 0) : -1;
}

std::string MainPlaybackView::LayoutName() {
  CString name;
  if (m_Wall) m_Wall->GetLayoutName(&name, 0);
  return name.GetString();
}

std::pair<int, int> MainPlaybackView::WallRatio() {
  // 99 is no ratio the tests expect, so a missing wall shows up as {99, 99} instead of passing for
  // a real pair.
  int w = 99, h = 99;
  if (m_Wall) m_Wall->GetVideoRatio(&w, &h);
  return {w, h};
}

int MainPlaybackView::InfoBarFlag() {
  auto* wall = dynamic_cast<CUserWindowWall*>(m_Wall);
  return wall ? wall->GetInfoBarFlag() : -1;
}

int MainPlaybackView::Send(const char* name) {
  IThemeEvent event;
  event.SetName(name);
  return m_View->OnEvent(&event);
}

int MainPlaybackView::RightClickEvent() {
  CThemeEventMouse right(EThemeEventMouse_RButtonDown, 0, 0, nullptr);
  return m_View->OnEvent(&right);
}

}  // namespace playbacktest
