// What the main playback view's tests share: the view registered by name (as the module's table
// does), a context menu that records the view's calls on its way to the theme library's own, a
// recording host callback, and a fixture that shows a page holding the view over a playback wall
// of 32 windows, with the test theme's texts.
//
//   MainPlaybackView:
//     OpenView();                              // m_View, m_Main, m_Wall
//     m_View->SetMsg(&m_Host);
//     Send("Layout_9");                        // a named event straight to OnEvent
//     EXPECT_EQ(MenuCalls()[0], "Attach(PlaybackView)");
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/Later.h"
#include "platform/theme/IThemeMenuEx.h"
#include "playback/UserVideoViewMainPlayback.h"
#include "tests/playback/PlaybackTestSupport.h"
#include "wall/IQxVideoViewMain.h"

namespace playbacktest {

// The calls the view made on its context menus, in order ("AddItem(Size_4_3,4:3,Size_4_3,size)");
// the menus made and not yet deleted.
std::vector<std::string>& MenuCalls();
int LiveMenuCount();

using nuvhost::Later;

// The host callback: every call, in order, as "full 1", "context menu", "pre <name>",
// "command <name>".
class HostCallback : public IQxVideoViewMainMsg {
 public:
  void OnFullWindow(BOOL on) override;
  void OnContextMenu() override;
  int OnPreEvent(CString name) override;
  void OnCommand(IThemeEvent* event) override;
  std::vector<std::string> m_Log;
  // Runs at the end of OnPreEvent, with the name.
  std::function<void(const std::string&)> m_OnPre;
};

// Public, so that the cases of a table can reach it through a pointer.
class MainPlaybackView : public PlaybackFixture {
 public:
  void SetUp() override;
  void TearDown() override;
  using PlaybackFixture::m_Wall;
  using PlaybackFixture::m_Window;

  // Shows a page holding the view "PlaybackView"; its wall makes `windows` playback windows.
  void OpenView(const char* page = "PlaybackViewPage.xaml", int windows = 32);
  void CloseView();
  // The main INI file's text; the environment reads it again.
  void WriteMainIni(const std::string& text);
  // The user's INI file as it stands ("" when there is none).
  std::string UserIni();

  IThemeElement* Element(const char* name);
  // Visible (0), hidden (1), collapsed (2); -1 missing.
  int Visibility(const char* name);
  // 1 checked, 0 not, -1 missing or no toggle.
  int Checked(const char* name);
  int Enabled(const char* name);
  std::string LayoutName();
  std::pair<int, int> WallRatio();
  int InfoBarFlag();
  // A named event straight to the view's OnEvent.
  int Send(const char* name);
  int RightClickEvent();

  CUserVideoViewMainPlayback* m_View = nullptr;
  IQxVideoViewMain* m_Main = nullptr;
  HostCallback m_Host;
};

}  // namespace playbacktest
