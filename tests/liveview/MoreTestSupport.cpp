/*
 * Registers the live-view classes by name, records what the view reports, and builds and takes
 * down the page, view and controller for a test. Monitors and INI values go in first, then
 * OpenPage finds the view and attaches the observer, and CreateController joins a controller to
 * that view. Settle runs after these steps so that checks see finished work. TearDown undoes the
 * chain, from the observer and the controller back to the page.
 */
#include "tests/liveview/MoreTestSupport.h"

#include "frame/IDVRClassObjectImp.h"
#include "liveview/DlgUserWindowWallLiveView.h"
#include "liveview/QxVideoLiveView.h"
#include "liveview/UserVideoViewMainLiveViewMore.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/stream/MarbixSimulator.h"
#include "video/WavernVideo2.h"

namespace {

// The module's rows for the live-view classes; the wall classes are the screen-wall tests'.
IDVRClassObjectImp<CDlgUserWindowWallLiveView> g_ScreenWindow("CDlgUserWindowWallLiveView",
                                                              "IDlgUserWindowWallLiveView");
IDVRClassObjectImp<CQxVideoLiveView> g_Live("CQxVideoLiveView", "IQxVideoLiveVidew");
IDVRClassObjectImp<CUserVideoViewMainLiveViewMore> g_MainMore("UserVideoViewMainLiveViewMore",
                                                              "IQxVideoViewMain");
IDVRClassObjectImp<CVideoViewMore> g_More("CVideoViewMore", "IVideoView");

constexpr int kPort = 6605;

}  // namespace

namespace moretest {

// The old id comes first, so choosing window 20 with nothing selected before gives "select -1 20".
int ViewObserver::OnSelectChanged(int oldId, int newId) {
  calls.push_back("select " + std::to_string(oldId) + " " + std::to_string(newId));
  return 0;
}
int ViewObserver::OnExitFullWindow() {
  calls.push_back("exit");
  return 0;
}
int ViewObserver::OnRightClick(int id) {
  calls.push_back("right " + std::to_string(id));
  return 0;
}
int ViewObserver::OnDropDevice(int id, IUserWindowWallScreen* wall) {
  calls.push_back("device " + std::to_string(id));
  dropWalls.push_back(wall);
  return 0;
}
int ViewObserver::OnVideoWindowToolBar(IVideoWindow* window, CString button, IThemeElement*) {
  calls.push_back(std::string("toolbar ") + button.GetString());
  toolBarWindows.push_back(window);
  return 0;
}
int ViewObserver::OnFullWindowChanged(bool full) {
  calls.push_back(full ? "full 1" : "full 0");
  return 0;
}

VideoOpenInfo MakeInfo(const char* address, int channel, const char* name) {
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DVR");
  VideoOpenInfo::SetText(info.szAddress, address);
  VideoOpenInfo::SetText(info.szName, name);
  info.nChannel = channel;
  info.nPort = kPort;
  info.nStreamType = 1;
  return info;
}

void MoreFixture::SetUp() {
  ThemeFixture::SetUp();
  marbix::sim::ClearScripts();
  marbix::sim::ClearCallLog();
  CDataEnvironment::GetData()->SetIsProgramExit(0);
  CWavernVideo2::SetDefaultStreamType(1);
}

void MoreFixture::TearDown() {
  // The observer comes off while the view still stands, since dropping the page below takes the
  // view with it. A test that drops the page itself must null m_View and m_Page, or these calls go
  // through dead pointers.
  if (m_View) m_View->DelObject(&m_Observer);
  if (m_Controller) m_Controller->Release();
  m_Controller = nullptr;
  m_Live = nullptr;
  Settle();
  if (m_Page) DropWindow(m_Page);
  m_Page = nullptr;
  Settle();
  winplat::test::SetMainWnd(nullptr);
  ThemeFixture::TearDown();
  marbix::sim::ClearScripts();
}

void MoreFixture::Monitors(const std::vector<RECT>& monitors) {
  std::vector<winplat::test::MonitorSpec> specs;
  for (const RECT& r : monitors) specs.push_back({r, RECT{0, 0, 0, 0}});
  // A fatal assertion in a helper returns from the helper only; the test body that called it runs
  // on.
  ASSERT_TRUE(winplat::test::SetMonitors(specs));
}

void MoreFixture::TwoMonitors() { Monitors({{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}); }

void MoreFixture::SetIni(const char* key, const char* value) {
  ASSERT_EQ(CDataEnvironment::GetData()->SetIniDataUser("LiveView", key, value), 1);
}

void MoreFixture::OpenPage(const char* file, bool mainWindow) {
  m_Page = ShowWindow(file);
  ASSERT_TRUE(m_Page);
  if (mainWindow) winplat::test::SetMainWnd(dynamic_cast<CWnd*>(m_Page));
  m_Main = dynamic_cast<IQxVideoViewMain*>(m_Page->FindElement("LiveView"));
  ASSERT_TRUE(m_Main);
  m_View = m_Main->GetVideoView();
  m_More = m_View ? dynamic_cast<CVideoViewMore*>(m_View) : nullptr;
  // The view may be null, as on a page without a panel, so this is a condition and not an
  // assertion.
  if (m_View) m_View->AddObject(&m_Observer);
  Settle();
}

int MoreFixture::CreateController() {
  m_Controller = CreateDVRObject("CQxVideoLiveView", nullptr, 0);
  m_Live = m_Controller ? dynamic_cast<IQxVideoLiveView*>(m_Controller) : nullptr;
  // -1 stands for a missing controller or view, which a caller's comparison with an expected count
  // then catches.
  if (!m_Live || !m_View) return -1;
  m_Live->Create(m_View, 0, "UserVideoWindowLiveView");
  Settle();
  return m_View->GetVideoCount(-1);
}

void MoreFixture::StandardSetUp() {
  TwoMonitors();
  SetIni("Screen", "16,9");
  OpenPage();
  ASSERT_TRUE(m_More);
  ASSERT_EQ(CreateController(), 25);
}

CUserWindowWallScreen* MoreFixture::Wall(int k) {
  IUserWindowWallScreen* wall = m_More ? m_More->GetWall(k) : nullptr;
  return wall ? dynamic_cast<CUserWindowWallScreen*>(wall) : nullptr;
}

POINT MoreFixture::Cell(int k, int local, int dx, int dy) {
  return CellPoint(Wall(k), local, dx, dy);
}

void MoreFixture::Open(int index, const char* address, int channel, const char* name) {
  VideoOpenInfo info = MakeInfo(address, channel, name);
  m_Live->OpenVideo(index, &info, 0);
  Settle();
}

void MoreFixture::Settle() {
  // Draining the simulator can post messages, and handling those can give the simulator new work,
  // so one round may not be enough. The fixed number of rounds keeps a source that refills itself
  // from hanging the test.
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

void MoreFixture::AdvanceSettled(uint64_t ms) {
  while (ms > 0) {
    // Time moves in steps of at most 100 ms, so 250 runs as 100, 100 and 50, with the work that
    // falls due in one step handled before the next begins.
    const uint64_t step = ms < 100 ? ms : 100;
    winplat::Clock::Advance(step);
    Settle();
    ms -= step;
  }
}

}  // namespace moretest
