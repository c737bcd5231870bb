/*
 * Registers the playback classes by name, records observer callbacks as text and builds the
 * surroundings a playback test runs in. SetUp puts the clock, logs, resources, configuration
 * folder and device in place; OpenWall has to come before MakeController if the controller is to
 * get the wall. Time moves through Advance, which calls Settle after each step so that simulator
 * work and window messages are handled before a test looks at the results. TearDown lets go of the
 * controllers first, then the wall, and only then compares the count of live library texts with
 * the one SetUp took.
 */
#include "tests/playback/PlaybackTestSupport.h"

#include <stdlib.h>

#include <cstdio>

#include "frame/CreateByName.h"
#include "frame/IDVRClassObjectImp.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/Clock.h"
#include "platform/win/Kernel.h"
#include "platform/win/TestHooks.h"
#include "platform/win/WindowTestHooks.h"
#include "video/IVideoWindow.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowPlayback.h"
#include "video/VideoWindowBase.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowMid.h"
#include "wall/UserWindowWallPlayback.h"
#include "wall/WindowLayoutData.h"

namespace {

// The module's rows for these classes, in the module's order.
IDVRClassObjectImp<CQxVideoPlayback> g_Playback("CQxVideoPlayback", "IQxVideoPlayback");
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
// OpenWall passes this class name to VideoCreate, so the two strings have to stay the same.
IDVRClassObjectImp<CUserVideoWindowPlayback> g_Window("UserVideoWindowPlayback", "IVideoWindow");
IDVRClassObjectImp<CUserWindowWallPlayback> g_Wall("UserWindowWallPlayback", "IVideoView");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");
IDVRClassObjectImp<CWindowLayoutData> g_Layouts("CWindowLayoutData", "IWindowLayoutData");

// Joins the values with bare commas: {3, 4} gives "3,4" and an empty list gives "". Expected
// strings in the tests rely on there being no spaces.
std::string Args(std::initializer_list<long long> values) {
  std::string s;
  for (long long v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
  return s;
}

}  // namespace

namespace playbacktest {

// ---- RecordingObserver

void RecordingObserver::OnMessageText(int code, CString text) {
  calls.push_back("OnMessageText(" + std::to_string(code) + "," + text.GetString() + ")");
}
void RecordingObserver::OnMessageInfo(CString text) {
  calls.push_back(std::string("OnMessageInfo(") + text.GetString() + ")");
}
void RecordingObserver::OnPlayStateChange(int oldState, int newState) {
  calls.push_back("OnPlayStateChange(" + Args({oldState, newState}) + ")");
}
int RecordingObserver::OnClipDownloadState3() {
  calls.push_back("OnClipDownloadState3()");
  return answer3;
}
int RecordingObserver::OnClipDownloadState4() {
  calls.push_back("OnClipDownloadState4()");
  return answer4;
}
void RecordingObserver::OnPlaybackEvent(int code, int value) {
  calls.push_back("OnPlaybackEvent(" + Args({code, value}) + ")");
}
void RecordingObserver::OnPlayerStateFlag(int flag) {
  calls.push_back("OnPlayerStateFlag(" + Args({flag}) + ")");
}
void RecordingObserver::OnPlayTimeChange(COleDateTime time) {
  calls.push_back("OnPlayTimeChange(" + TextOf(time) + ")");
}
// Touches only atomics, because `calls` has no lock and belongs to another thread. The count is
// raised last, so a reader that sees it go up also sees the payload and thread id of that call or
// a later one.
void RecordingObserver::OnBixMessage(void* payload) {
  lastBix.store(payload);
  bixThread.store(GetCurrentThreadId());
  bixCount.fetch_add(1);
}

std::vector<std::string> RecordingObserver::Calls(const std::string& name) const {
  std::vector<std::string> out;
  // The bracket is part of the comparison, so asking for "OnMessage" does not pick up
  // "OnMessageText(...)".
  for (const std::string& c : calls)
    if (c.compare(0, name.size() + 1, name + "(") == 0) out.push_back(c);
  return out;
}

// ---- helpers

COleDateTime At(const char* text) {
  // Fields the text leaves out stay 0, so a date alone means midnight.
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  return COleDateTime(y, mo, d, h, mi, s);
}

std::string TextOf(const COleDateTime& time, bool withDate) {
  char buffer[64];
  if (withDate) {
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", time.GetYear(),
                  time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                  time.GetSecond());
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", time.GetHour(), time.GetMinute(),
                  time.GetSecond());
  }
  return buffer;
}

// `object` is compared by address only and never dereferenced. An empty `operation` keeps every
// call on the object, in log order.
std::vector<std::string> PlayerCalls(const void* object, const std::string& operation) {
  std::vector<std::string> out;
  for (const marbix::sim::Call& call : marbix::sim::CallLog()) {
    if (call.object != object) continue;
    if (!operation.empty() && call.operation != operation) continue;
    out.push_back(call.operation + "(" + call.arguments + ")");
  }
  return out;
}

// Gives "" for a null window, a window without a theme element, or an element that is absent or
// not a text block.
std::string StatisticsLine(IVideoWindow* window) {
  IThemeElement* root = window ? window->GetThemeElement() : nullptr;
  auto* line = root ? dynamic_cast<IThemeEleTextBlock*>(root->FindElement("FrameInfo")) : nullptr;
  return line ? line->GetText().GetString() : "";
}

std::string TitleOf(IVideoWindow* window) {
  // dynamic_cast accepts null, so a null window and a window of another class both end in "".
  auto* base = dynamic_cast<CVideoWindowBase*>(window);
  return base ? base->GetTitleName().GetString() : "";
}

// ---- PlaybackFixture

void PlaybackFixture::SetUp() {
  winplat::Clock::UseManual(true);
  marbix::sim::ClearScripts();
  marbix::sim::ClearCallLog();
  nuvdata::test::ClearTrace();
  winplat::test::ClearDebugOutput();
  namespace fs = std::filesystem;
  // mkdtemp replaces the six X characters in this buffer, so afterwards `pattern` holds the real
  // folder name, different for each test.
  std::string pattern = (fs::temp_directory_path() / "nuv-playback-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_ConfigDir = pattern;
  const fs::path resources = m_ConfigDir / "resources";
  fs::create_directories(resources);
  // Both folders are copied into one. The test folder comes second and overwrites, so its XAML
  // wins over a file of the same name in the first.
  for (const char* dir : {NUV_RESOURCES_DIR, PLAYBACK_TEST_RESOURCES}) {
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".xaml")
        fs::copy_file(e.path(), resources / e.path().filename(),
                      fs::copy_options::overwrite_existing);
  }
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(resources.c_str());
  CThemeManager::GetThemeManger()->ClearLastError();
  CDataEnvironment::GetData()->SetConfigFolder(m_ConfigDir.c_str());
  NetDeviceInfo info;
  info.m_Address = kAddress;
  info.m_Port = kPort;
  info.m_User = "admin";
  m_Device.SetDeviceInfo(info);
  // Baseline for the leak check in TearDown, which expects exactly this number again.
  m_TextsAtStart = marbix::sim::LiveTextCount();
}

void PlaybackFixture::TearDown() {
  // Controllers go before CloseWall, since MakeController gave them the wall.
  for (CQxVideoPlayback* controller : m_Controllers) {
    controller->DelObject(&m_Observer);
    controller->Release();
  }
  m_Controllers.clear();
  CloseWall();
  // Work still queued could hold library texts, so it is finished before they are counted.
  Settle();
  EXPECT_EQ(marbix::sim::LiveTextCount(), m_TextsAtStart) << "a library text was not freed";
  winplat::test::ResetWindowSystem();
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  CDataEnvironment::GetData()->SetConfigFolder(nullptr);
  // With an error code, a folder that cannot be removed neither throws nor fails the test.
  std::error_code ignored;
  std::filesystem::remove_all(m_ConfigDir, ignored);
  winplat::Clock::UseManual(false);
}

IVideoView* PlaybackFixture::OpenWall() {
  CThemeManager* theme = CThemeManager::GetThemeManger();
  m_Window = theme->InstanceThemeWindow("PlaybackWall.xaml");
  // The function returns a value, so the fatal ASSERT macros cannot be used here; a failed EXPECT
  // is followed by a null check instead.
  EXPECT_NE(m_Window, nullptr) << theme->GetLastErrorText().GetString();
  if (!m_Window) return nullptr;
  m_Window->Show();
  Settle();
  auto* root = dynamic_cast<IThemeElement*>(m_Window);
  m_Wall = root ? dynamic_cast<IVideoView*>(root->FindElement("VideoView")) : nullptr;
  EXPECT_NE(m_Wall, nullptr) << theme->GetLastErrorText().GetString();
  if (m_Wall) {
    EXPECT_EQ(m_Wall->VideoCreate(32, "UserVideoWindowPlayback"), 32);
  }
  Settle();
  return m_Wall;
}

// Can be called again or without an open wall: m_Window is null then and nothing happens. Closing
// is settled before the fixture gives up its own reference. m_Wall is part of the window, so it is
// only forgotten.
void PlaybackFixture::CloseWall() {
  if (!m_Window) return;
  m_Window->Close();
  Settle();
  dynamic_cast<IDVRObject*>(m_Window)->Release();
  m_Window = nullptr;
  m_Wall = nullptr;
}

CQxVideoPlayback* PlaybackFixture::MakeController(bool withWall) {
  IDVRObject* object = CreateDVRObject("CQxVideoPlayback", nullptr, 0);
  auto* controller = dynamic_cast<CQxVideoPlayback*>(object);
  EXPECT_NE(controller, nullptr);
  if (!controller) return nullptr;
  if (withWall && m_Wall) controller->SetVideoView(m_Wall);
  controller->AddObject(&m_Observer);
  m_Controllers.push_back(controller);
  return controller;
}

// Takes the controller off the list before releasing it, so TearDown does not release it again. A
// controller that is not on the list is left alone. The return matters too, as the erase makes the
// iterator invalid.
void PlaybackFixture::Release(CQxVideoPlayback* controller) {
  for (auto it = m_Controllers.begin(); it != m_Controllers.end(); ++it) {
    if (*it != controller) continue;
    m_Controllers.erase(it);
    controller->DelObject(&m_Observer);
    controller->Release();
    return;
  }
}

void PlaybackFixture::SetDevice(CQxVideoPlayback* controller, const std::vector<int>& channels) {
  controller->SetPlayDevice("Bus 12", &m_Device, "");
  // SetChannels takes a pointer to a vector that is not const, hence the copy.
  std::vector<int> list = channels;
  controller->SetChannels(&list);
}

void PlaybackFixture::Script(const marbix::sim::PlaybackScript& script) {
  // The address and port are the ones SetUp puts into m_Device, which ties the script to that
  // device.
  marbix::sim::ScriptPlayback(kAddress, kPort, script);
}

void PlaybackFixture::Settle() {
  // Drained library work can post messages, and handling messages can start library work, so the
  // pair runs several times.
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

// The last step is cut to what is left: 2500 ms in steps of 1000 moves 1000, 1000 and 500. A step
// of 0 means one single move, and 0 ms only settles.
void PlaybackFixture::Advance(uint64_t ms, uint64_t stepMs) {
  if (stepMs == 0) stepMs = ms;
  for (uint64_t done = 0; done < ms;) {
    const uint64_t step = std::min(stepMs, ms - done);
    winplat::Clock::Advance(step);
    Settle();
    done += step;
  }
  if (ms == 0) Settle();
}

}  // namespace playbacktest
