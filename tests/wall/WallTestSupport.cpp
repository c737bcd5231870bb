/*
 * Puts a real wall on screen for the wall tests and records what it reports. Registered class
 * names let a resource file create the wall's parts, and SetUp gathers such files in a temporary
 * folder that the resource manager and the data environment are pointed at. OpenWall then builds
 * the theme window from one of them and attaches the observer, which turns each notification into
 * a line of text. Input helpers inject an event and pump until the wall has reacted. TearDown
 * undoes this in order: window first, then the window system, then the folder.
 */
#include "tests/wall/WallTestSupport.h"

#include <stdlib.h>

#include <fstream>

#include "frame/IDVRClassObjectImp.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowLiveView.h"
#include "video/UserVideoWindowPlayback.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowInfoOro.h"
#include "video/VideoWindowMid.h"
#include "wall/UserWindowWallLiveView.h"
#include "wall/UserWindowWallPlayback.h"
#include "wall/WindowLayoutData.h"

namespace {

// The module's rows for these classes, in the module's order.
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
IDVRClassObjectImp<CUserVideoWindowLiveView> g_Live("UserVideoWindowLiveView", "IThemeButton");
IDVRClassObjectImp<CUserVideoWindowPlayback> g_Playback("UserVideoWindowPlayback", "IVideoWindow");
IDVRClassObjectImp<CUserWindowWallLiveView> g_WallLive("UserWindowWallLiveView", "IVideoView");
IDVRClassObjectImp<CUserWindowWallPlayback> g_WallPlayback("UserWindowWallPlayback", "IVideoView");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowInfoOro> g_InfoOro("VideoWindowInfoOro", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");
IDVRClassObjectImp<CWindowLayoutData> g_Layouts("CWindowLayoutData", "IWindowLayoutData");
// The tests' own brush.
IDVRClassObjectImp<walltest::CTestPatternBrush> g_Pattern("TestPatternBrush", "IThemeBrush");

// Joins the values with commas and no spaces, the form the tests compare with: {3, 7} gives "3,7".
// The separator depends on the text so far being empty, so the first value gets none.
std::string Args(std::initializer_list<long long> values) {
  std::string s;
  for (long long v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
  return s;
}

}  // namespace

namespace walltest {

// ---- RecordingObserver

int RecordingObserver::OnSelectChanged(int oldId, int newId) {
  calls.push_back("OnSelectChanged(" + Args({oldId, newId}) + ")");
  return 0;
}
int RecordingObserver::OnPageChanged() {
  calls.push_back("OnPageChanged()");
  return 0;
}
int RecordingObserver::OnLayoutChanged(CString name) {
  calls.push_back(std::string("OnLayoutChanged(") + name.GetString() + ")");
  return 0;
}
int RecordingObserver::OnFullWindowChanged(bool full) {
  calls.push_back(std::string("OnFullWindowChanged(") + (full ? "true" : "false") + ")");
  return 0;
}
int RecordingObserver::OnExitFullWindow() {
  calls.push_back("OnExitFullWindow()");
  return 0;
}
int RecordingObserver::OnVideoWindowToolBar(IVideoWindow* window, CString name,
                                            IThemeElement* element) {
  // Only the latest window and element are kept, as plain pointers without a reference, so use
  // them only while the wall still has them.
  toolBarWindow = window;
  toolBarElement = element;
  calls.push_back(std::string("OnVideoWindowToolBar(") + name.GetString() + ")");
  return 0;
}
int RecordingObserver::OnWindowVisibleChanged(int id, int visible) {
  calls.push_back("OnWindowVisibleChanged(" + Args({id, visible}) + ")");
  return 0;
}
int RecordingObserver::OnArranged(INT_PTR ids) {
  // The argument carries the address of a std::vector<int>. Storing the vector itself keeps each
  // arrangement as it was at the time of the call.
  arranged.push_back(*reinterpret_cast<const std::vector<int>*>(ids));
  calls.push_back("OnArranged()");
  return 0;
}
// The two message parameters stay out of the record, so a test sees only which window got which
// message.
int RecordingObserver::OnMouseMessage(int id, int msg, WPARAM, LPARAM) {
  calls.push_back("OnMouseMessage(" + Args({id, msg}) + ")");
  return 0;
}

// The comparison includes the opening bracket, so "OnPage" does not pick up "OnPageChanged()".
// Matches keep the order in which they arrived.
std::vector<std::string> RecordingObserver::Calls(const std::string& name) const {
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.compare(0, name.size() + 1, name + "(") == 0) out.push_back(c);
  return out;
}

// ---- WallFixture

void WallFixture::SetUp() {
  winplat::Clock::UseManual(true);
  marbix::sim::ClearScripts();
  nuvdata::test::ClearTrace();
  namespace fs = std::filesystem;
  // mkdtemp writes the final name over the X's, so it needs a buffer of its own that can be
  // changed.
  std::string pattern = (fs::temp_directory_path() / "nuv-wall-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_ConfigDir = pattern;
  m_ResourceDir = m_ConfigDir / "resources";
  fs::create_directories(m_ResourceDir);
  // The shipped resource files (not Layout.ini: a test writes its own when it needs one), then
  // the tests' own.
  for (const char* dir : {NUV_RESOURCES_DIR, WALL_TEST_RESOURCES}) {
    // A test file that has the name of a shipped one replaces it, because its folder is copied
    // second and overwrites.
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".xaml")
        fs::copy_file(e.path(), m_ResourceDir / e.path().filename(),
                      fs::copy_options::overwrite_existing);
  }
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(m_ResourceDir.c_str());
  // Error text left by an earlier test would otherwise show up in the failure messages of
  // OpenWall.
  CThemeManager::GetThemeManger()->ClearLastError();
  CDataEnvironment::GetData()->SetConfigFolder(m_ConfigDir.c_str());
  winplat::test::ResetInput();
}

// A test may call this and then SetUp to start over within one body, so the pointers are reset and
// a second call finds no window to close.
void WallFixture::TearDown() {
  if (m_Window) {
    m_Window->Close();
    // Messages that closing has posted are handled while the fixture still holds its reference;
    // Release gives that up afterwards.
    Pump();
    dynamic_cast<IDVRObject*>(m_Window)->Release();
    m_Window = nullptr;
    m_Wall = nullptr;
  }
  Pump();
  winplat::test::ResetWindowSystem();
  marbix::sim::ClearScripts();
  CDataEnvironment::GetData()->SetConfigFolder(nullptr);
  // The overload with an error code does not throw, so a folder that cannot be deleted does not
  // fail the test.
  std::error_code ignored;
  std::filesystem::remove_all(m_ConfigDir, ignored);
  winplat::Clock::UseManual(false);
}

IVideoView* WallFixture::OpenWall(const char* file, const char* layoutIni) {
  if (layoutIni) {
    // The stream closes at the end of this block, so the text is on disk before the window is
    // created.
    std::ofstream out(m_ResourceDir / "Layout.ini", std::ios::binary);
    out << layoutIni;
  }
  CThemeManager* theme = CThemeManager::GetThemeManger();
  m_Window = theme->InstanceThemeWindow(file);
  EXPECT_NE(m_Window, nullptr) << theme->GetLastErrorText().GetString();
  if (!m_Window) return nullptr;
  m_Window->Show();
  Pump();
  auto* root = dynamic_cast<IThemeElement*>(m_Window);
  m_Wall = root ? dynamic_cast<IVideoView*>(root->FindElement("VideoView")) : nullptr;
  EXPECT_NE(m_Wall, nullptr) << theme->GetLastErrorText().GetString();
  // Attached after the first show and pump, so what the wall reports while opening is not
  // recorded. Nothing here empties the record, so a second wall in the same test adds to the calls
  // of the first.
  if (m_Wall) m_Wall->AddObject(&m_Observer);
  return m_Wall;
}

// Null until OpenWall has succeeded. The helpers below use the result without a check, so a test
// must stop when OpenWall returns null.
CUserWindowWall* WallFixture::Base() const { return dynamic_cast<CUserWindowWall*>(m_Wall); }

CRect WallFixture::CellOf(int id) const {
  CRect r;
  Base()->GetLayout()->GetWindowRect(&r, id);
  return r;
}

POINT WallFixture::WallToScreen(int x, int y) const {
  POINT p = {x, y};
  Base()->ClientToScreen(&p);
  return p;
}

POINT WallFixture::ScreenPointOf(int id, int dx, int dy) const {
  CRect r = CellOf(id);
  // The offset is added in client coordinates, before the conversion. A cell (400, 0, 800, 300)
  // has its centre at (600, 150), and dx = 10 moves that to (610, 150).
  return WallToScreen((r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2 + dy);
}

void WallFixture::Press(winplat::test::MouseButton button, POINT screen) {
  winplat::test::MouseDown(button, screen);
  Pump();
}

void WallFixture::Release(winplat::test::MouseButton button, POINT screen) {
  winplat::test::MouseUp(button, screen);
  Pump();
}

// The press is fully handled before the release is injected, since each half pumps on its own.
void WallFixture::Click(winplat::test::MouseButton button, POINT screen) {
  Press(button, screen);
  Release(button, screen);
}

void WallFixture::DoubleClick(POINT screen) {
  winplat::test::DoubleClick(winplat::test::MouseButton::Left, screen);
  Pump();
}

void WallFixture::Key(UINT vk) {
  winplat::test::KeyPress(vk);
  Pump();
}

// Handling a message can start work in the simulator, and that work can post messages again, hence
// several rounds. Three is a fixed limit: a longer chain needs another call.
void WallFixture::Pump() {
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

// The clock moves in one jump and the pump follows, so what has fallen due is handled before the
// test goes on.
void WallFixture::Advance(uint64_t ms) {
  winplat::Clock::Advance(ms);
  Pump();
}

uint32_t WallFixture::Pixel(int x, int y) const {
  Pump();
  return winplat::test::WindowPixel(Base()->GetSafeHwnd(), x, y);
}

}  // namespace walltest
