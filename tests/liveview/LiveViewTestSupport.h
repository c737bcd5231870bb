// What the live-view tests share: the module's classes registered by name (as the module's table
// does), a recording host sink, and a fixture that shows a page with a real live wall built from
// a resource file, on the manual clock over the device simulator, with a configuration folder
// and a resources folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/CreateByName.h"
#include "frame/IDVRObject.h"
#include "liveview/IQxVideoLiveView.h"
#include "liveview/QxVideoLiveView.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "video/IVideoWindow.h"
#include "video/WavernVideo2.h"
#include "wall/IVideoView.h"

namespace lvtest {

constexpr int kPort = 6605;

// A filled record of a device channel.
VideoOpenInfo MakeInfo(const char* address, int channel, const char* name, int port = kPort);

// Releases a registry object through its IDVRObject part.
struct ReleaseObject {
  void operator()(IDVRInterface* i) const {
    if (auto* o = dynamic_cast<IDVRObject*>(i)) o->Release();
  }
};
template <class T>
using Owned = std::unique_ptr<T, ReleaseObject>;

// A host sink that writes every call into a log shared by the sinks of a test, as
// "<sink> <operation> <id> <address> <name> <alarm>", and can refuse.
class RecordingSink : public IQxVideoLiveView_Observer {
 public:
  RecordingSink(std::string name, std::vector<std::string>* log)
      : m_Name(std::move(name)), m_Log(log) {}

  void OnReOpenVideoAll() override;
  BOOL OnOpenVideoBefore(int id, VideoOpenInfo* info, int alarm) override;
  void OnOpenVideoAfter(int id, VideoOpenInfo* info, int alarm) override;
  void OnVideoOpened(int id, VideoOpenInfo* info) override;
  BOOL OnCloseVideoBefore(int id, VideoOpenInfo* info) override;
  void OnCloseVideoAfter(int id, VideoOpenInfo* info) override;
  void OnVideoStatus(VideoOpenInfo* info, LPARAM lParam) override;

  BOOL m_OpenAnswer = TRUE;
  BOOL m_CloseAnswer = TRUE;
  // Runs at the end of every call, with the operation's name.
  std::function<void(const std::string& operation)> m_During;
  // The records passed, in order (the pointers, to tell the caller's from the kept one).
  std::vector<const VideoOpenInfo*> m_Records;
  // OnVideoStatus: the lParam, and the text it points to when the test says it is one.
  std::vector<LPARAM> m_StatusParams;
  bool m_StatusIsText = false;
  std::vector<std::string> m_StatusTexts;

 private:
  void Note(const std::string& operation, int id, const VideoOpenInfo* info, int alarm);
  std::string m_Name;
  std::vector<std::string>* m_Log;
};

// A wall observer that logs what it hears.
class WallObserver : public IVideoView_Observer {
 public:
  int OnSelectChanged(int oldId, int newId) override;
  int OnExitFullWindow() override;
  std::vector<std::string> m_Log;
};

class LiveViewFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Shows a page of the test resources (or the module's) and finds its wall; the page is the
  // fixture's until ClosePage.
  void OpenPage(const char* file = "LivePage.xaml");
  // Closes the page and lets it go.
  void ClosePage();
  // The controller made by class name, and Create on the page's wall.
  void MakeController();
  int CreateWindows(int count);
  // The sink attached with the list's own AddObject.
  RecordingSink& AddSink(const char* name);

  static void Settle();
  static void Advance(uint64_t ms);
  static void Script(const char* address, int channel, const marbix::sim::DeviceScript& script);
  // Lines of the stream library's call log for these operations, "<op>(<args>)".
  static std::vector<std::string> LibraryCalls(const std::vector<std::string>& operations);
  std::vector<std::string> Sinks() const { return m_Log; }
  void ClearLog() { m_Log.clear(); }

  IVideoWindow* Window(int id) { return m_Wall ? m_Wall->GetVideoWindow(id) : nullptr; }
  // Visible (0), hidden (1), collapsed (2); -1 missing.
  int VisibilityOf(int id, const char* element);
  std::string TextOf(int id, const char* element);
  // Which panel the window shows: "connect", "failed", "normal", "picture" or "?".
  std::string PanelOf(int id);
  int AlarmShown(int id) { return VisibilityOf(id, "AlarmBk") == 0 ? 1 : 0; }
  // A file in the test's own temporary folder.
  std::string TempFile(const char* name) const { return (m_TempDir / name).string(); }
  void SwapWindows(int idA, int idB);

  std::filesystem::path m_TempDir;
  std::filesystem::path m_ResourcesDir;
  std::filesystem::path m_ConfigDir;
  Owned<IThemeWindow> m_Page;
  IVideoView* m_Wall = nullptr;
  IDVRObject* m_Object = nullptr;  // the controller's object, the fixture's reference
  IQxVideoLiveView* m_Live = nullptr;
  CQxVideoLiveView* m_Controller = nullptr;
  std::vector<std::unique_ptr<RecordingSink>> m_Sinks;
  std::vector<std::string> m_Log;
};

}  // namespace lvtest
