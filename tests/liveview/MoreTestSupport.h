// What the multi-monitor tests share: the live-view classes registered by name beside the wall
// classes of the screen-wall tests, and a fixture over theirs that sets the monitors and the INI,
// shows the host's page with the multi-monitor main view as the thread's main window, makes the
// live-view controller by name and drives the walls with injected input, on the manual clock
// over the device simulator.
#pragma once

#include <string>
#include <vector>

#include "liveview/IQxVideoLiveView.h"
#include "liveview/VideoViewMore.h"
#include "tests/wall/ScreenTestSupport.h"
#include "video/VideoOpenInfo.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/UserWindowWallScreen.h"

namespace moretest {

using screentest::Owned;

// Writes what the view tells its observers, one line per call ("select 3 20", "exit", ...).
class ViewObserver : public IVideoView_Observer {
 public:
  int OnSelectChanged(int oldId, int newId) override;
  int OnExitFullWindow() override;
  int OnRightClick(int id) override;
  int OnDropDevice(int id, IUserWindowWallScreen* wall) override;
  int OnVideoWindowToolBar(IVideoWindow* window, CString button, IThemeElement*) override;
  int OnFullWindowChanged(bool full) override;
  std::vector<std::string> calls;
  std::vector<IUserWindowWallScreen*> dropWalls;
  std::vector<IVideoWindow*> toolBarWindows;
};

VideoOpenInfo MakeInfo(const char* address, int channel, const char* name);

class MoreFixture : public screentest::ThemeFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The monitors, main monitor first.
  static void Monitors(const std::vector<RECT>& monitors);
  static void TwoMonitors();
  static void SetIni(const char* key, const char* value);
  // Shows the page (the thread's main window unless told otherwise) and finds the main view and
  // its view.
  void OpenPage(const char* file = "MorePage.xaml", bool mainWindow = true);
  // The controller by name, created on the view: the view's window count afterwards.
  int CreateController();
  // Two monitors, "16,9", the page and the controller: 25 windows.
  void StandardSetUp();

  CUserWindowWallScreen* Wall(int k);
  // A point of window `local` of wall k on the screen.
  POINT Cell(int k, int local, int dx = 20, int dy = 40);
  void Open(int index, const char* address, int channel, const char* name);
  static void Settle();
  static void AdvanceSettled(uint64_t ms);

  IThemeWindow* m_Page = nullptr;
  IQxVideoViewMain* m_Main = nullptr;
  IVideoView* m_View = nullptr;
  CVideoViewMore* m_More = nullptr;
  IDVRObject* m_Controller = nullptr;
  IQxVideoLiveView* m_Live = nullptr;
  ViewObserver m_Observer;
};

}  // namespace moretest
