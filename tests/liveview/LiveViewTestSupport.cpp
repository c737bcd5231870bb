/*
 * Gives the live-view tests a page, a controller and recording sinks that run on simulated devices
 * and a manual clock. SetUp clears state left in the simulator and points the program at temporary
 * folders; TearDown lets the controller go first, then the page, and only then the sinks and
 * folders. A test scripts devices, opens a page, creates windows and adds sinks, then moves time
 * with Advance, which settles the simulator and the message queue after every step. The sinks
 * share one log, so the order of calls between them can be compared as well.
 */
#include "tests/liveview/LiveViewTestSupport.h"

#include <stdlib.h>

#include "frame/IDVRClassObjectImp.h"
#include "liveview/UserVideoViewMainLiveView.h"
#include "video/IVideoWindowMid.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowLiveView.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowMid.h"
#include "wall/UserWindowWallLiveView.h"

namespace {

// The module's rows for these classes, in the module's order.
IDVRClassObjectImp<CQxVideoLiveView> g_Live("CQxVideoLiveView", "IQxVideoLiveVidew");
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
IDVRClassObjectImp<CUserVideoViewMainLiveView> g_MainView("UserVideoViewMainLiveView",
                                                          "IQxVideoViewMain");
IDVRClassObjectImp<CUserVideoWindowLiveView> g_Window("UserVideoWindowLiveView", "IThemeButton");
IDVRClassObjectImp<CUserWindowWallLiveView> g_Wall("UserWindowWallLiveView", "IVideoView");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");

// Null and empty text both become "-", so a log line keeps its columns when a record has no name
// or address.
std::string Text(const char* s) { return s && *s ? s : "-"; }

}  // namespace

namespace lvtest {

VideoOpenInfo MakeInfo(const char* address, int channel, const char* name, int port) {
  // Value initialisation zeroes the fields that are not set below, so two records made from the
  // same arguments match.
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DVR");
  VideoOpenInfo::SetText(info.szAddress, address);
  VideoOpenInfo::SetText(info.szName, name);
  VideoOpenInfo::SetText(info.szUser, "admin");
  VideoOpenInfo::SetText(info.szPassword, "pw-secret-7");
  info.nChannel = channel;
  info.nPort = port;
  info.nStreamType = 1;
  return info;
}

// ---- sinks --------------------------------------------------------------------------------------

void RecordingSink::Note(const std::string& operation, int id, const VideoOpenInfo* info,
                         int alarm) {
  std::string line = m_Name + " " + operation;
  // The value -2 means "not part of this call"; -1 is still written. Sink "A" with operation
  // OpenBefore, id 3, address "h", name "Gate" and alarm 0 logs "A OpenBefore 3 h Gate 0".
  if (id != -2) line += " " + std::to_string(id);
  if (info) line += " " + Text(info->GetAddress()) + " " + Text(info->GetName());
  if (alarm != -2) line += " " + std::to_string(alarm);
  m_Log->push_back(line);
  // The pointer is kept even when null, so m_Records gets one entry for each line this sink logs.
  m_Records.push_back(info);
  // Runs after the line is logged and before the sink returns its answer, so a callback that
  // changes m_OpenAnswer or m_CloseAnswer still affects the current call.
  if (m_During) m_During(operation);
}

void RecordingSink::OnReOpenVideoAll() { Note("ReOpenAll", -2, nullptr, -2); }

BOOL RecordingSink::OnOpenVideoBefore(int id, VideoOpenInfo* info, int alarm) {
  Note("OpenBefore", id, info, alarm);
  return m_OpenAnswer;
}

void RecordingSink::OnOpenVideoAfter(int id, VideoOpenInfo* info, int alarm) {
  Note("OpenAfter", id, info, alarm);
}

void RecordingSink::OnVideoOpened(int id, VideoOpenInfo* info) { Note("Opened", id, info, -2); }

BOOL RecordingSink::OnCloseVideoBefore(int id, VideoOpenInfo* info) {
  Note("CloseBefore", id, info, -2);
  return m_CloseAnswer;
}

void RecordingSink::OnCloseVideoAfter(int id, VideoOpenInfo* info) {
  Note("CloseAfter", id, info, -2);
}

void RecordingSink::OnVideoStatus(VideoOpenInfo* info, LPARAM lParam) {
  m_StatusParams.push_back(lParam);
  // The text is copied during the call and read only when the test has set m_StatusIsText; 0 and 1
  // are kept as plain numbers and not followed as pointers.
  if (m_StatusIsText && lParam > 1) m_StatusTexts.push_back(reinterpret_cast<const char*>(lParam));
  Note("Status", -2, info, -2);
}

int WallObserver::OnSelectChanged(int oldId, int newId) {
  m_Log.push_back("select " + std::to_string(oldId) + " " + std::to_string(newId));
  return 0;
}

int WallObserver::OnExitFullWindow() {
  m_Log.push_back("exit full window");
  return 0;
}

// ---- fixture ------------------------------------------------------------------------------------

void LiveViewFixture::SetUp() {
  winplat::Clock::UseManual(true);
  marbix::sim::ClearScripts();
  marbix::sim::ClearCallLog();
  nuvdata::test::ClearTrace();
  CDataEnvironment::GetData()->SetIsProgramExit(0);
  CWavernVideo2::SetDefaultStreamType(1);
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and afterwards
  // pattern holds the real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / "nuv-lv-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_TempDir = pattern;
  m_ConfigDir = m_TempDir / "config";
  m_ResourcesDir = m_TempDir / "resources";
  std::filesystem::create_directories(m_ResourcesDir);
  // The module's resource files and this test's pages, in one folder of the test's own.
  for (const char* dir : {NUV_RESOURCES_DIR, LIVEVIEW_TEST_RESOURCES})
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file())
        std::filesystem::copy_file(entry.path(), m_ResourcesDir / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(
      (m_ResourcesDir.string() + "/").c_str());
  // An old error would otherwise show up in the failure message of OpenPage.
  CThemeManager::GetThemeManger()->ClearLastError();
  CDataEnvironment::GetData()->SetConfigFolder(m_ConfigDir.string().c_str());
}

void LiveViewFixture::TearDown() {
  // The controller works on the page's wall, so it is released before ClosePage. m_Live and
  // m_Controller are casts of the same object and hold no reference, hence one Release and three
  // resets.
  if (m_Object) m_Object->Release();
  m_Object = nullptr;
  m_Live = nullptr;
  m_Controller = nullptr;
  ClosePage();
  Settle();
  // The controller was given raw sink pointers, so the sinks are destroyed only after it has been
  // released and the queues have settled.
  m_Sinks.clear();
  winplat::test::ResetWindowSystem();
  marbix::sim::ClearScripts();
  CDataEnvironment::GetData()->SetIsProgramExit(0);
  CDataEnvironment::GetData()->SetConfigFolder(nullptr);
  CWavernVideo2::SetDefaultStreamType(1);
  // The error_code overload keeps a failed removal from throwing out of TearDown.
  std::error_code ignored;
  std::filesystem::remove_all(m_TempDir, ignored);
  winplat::Clock::UseManual(false);
}

void LiveViewFixture::OpenPage(const char* file) {
  m_Page.reset(CThemeManager::GetThemeManger()->InstanceThemeWindow(file));
  // A failed ASSERT leaves only this method, so m_Page stays empty and a caller that goes on has
  // to check it.
  ASSERT_TRUE(m_Page) << CThemeManager::GetThemeManger()->GetLastErrorText().GetString();
  m_Page->Show();
  Settle();
  IThemeElement* wall = m_Page->FindElement("VideoView");
  m_Wall = wall ? dynamic_cast<IVideoView*>(wall) : nullptr;
}

void LiveViewFixture::ClosePage() {
  // Lets TearDown call this again after a test has closed the page itself.
  if (!m_Page) return;
  m_Page->Close();
  // Messages caused by Close are handled while the page object still exists; the second Settle
  // takes what its release leaves behind.
  Settle();
  m_Page.reset();
  m_Wall = nullptr;
  Settle();
}

void LiveViewFixture::MakeController() {
  m_Object = CreateDVRObject("CQxVideoLiveView", nullptr, 0);
  ASSERT_NE(m_Object, nullptr);
  m_Live = dynamic_cast<IQxVideoLiveView*>(m_Object);
  m_Controller = dynamic_cast<CQxVideoLiveView*>(m_Object);
  ASSERT_NE(m_Live, nullptr);
}

int LiveViewFixture::CreateWindows(int count) {
  if (!m_Page) OpenPage();
  if (!m_Live) MakeController();
  const int result = m_Live->Create(m_Wall, count, "UserVideoWindowLiveView");
  Settle();
  return result;
}

RecordingSink& LiveViewFixture::AddSink(const char* name) {
  m_Sinks.push_back(std::make_unique<RecordingSink>(name, &m_Log));
  // A sink added before the controller exists is kept but not attached, so CreateWindows or
  // MakeController comes first. The returned reference survives growth of the vector, because the
  // sinks live on the heap.
  if (m_Live) m_Live->m_Subject.AddObject(m_Sinks.back().get());
  return *m_Sinks.back();
}

void LiveViewFixture::Settle() {
  // Handling messages can start simulator work and the reverse, so the two are emptied in turn;
  // the fixed count keeps this finite.
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

void LiveViewFixture::Advance(uint64_t ms) {
  // In steps, so that each retry and report lands at its own time.
  while (ms > 0) {
    // An advance of 250 runs as 100, 100 and 50, with a Settle after each; 0 does nothing at all.
    const uint64_t step = ms < 100 ? ms : 100;
    winplat::Clock::Advance(step);
    Settle();
    ms -= step;
  }
}

void LiveViewFixture::Script(const char* address, int channel,
                             const marbix::sim::DeviceScript& script) {
  marbix::sim::ScriptDevice(address, kPort, channel, script);
}

// Lines come in the order of the library's log, not in the order of the operations asked for.
std::vector<std::string> LiveViewFixture::LibraryCalls(const std::vector<std::string>& operations) {
  std::vector<std::string> out;
  for (const marbix::sim::Call& call : marbix::sim::CallLog())
    for (const std::string& op : operations)
      if (call.operation == op) out.push_back(call.operation + "(" + call.arguments + ")");
  return out;
}

int LiveViewFixture::VisibilityOf(int id, const char* element) {
  IVideoWindow* window = Window(id);
  IThemeElement* root = window ? window->GetThemeElement() : nullptr;
  IThemeElement* e = root ? root->FindElement(element) : nullptr;
  return e ? static_cast<int>(e->GetVisibility()) : -1;
}

std::string LiveViewFixture::TextOf(int id, const char* element) {
  IVideoWindow* window = Window(id);
  IThemeElement* root = window ? window->GetThemeElement() : nullptr;
  auto* block = root ? dynamic_cast<IThemeEleTextBlock*>(root->FindElement(element)) : nullptr;
  // "<missing>" tells an absent window or text block from a block whose text is empty.
  return block ? block->GetText().GetString() : "<missing>";
}

std::string LiveViewFixture::PanelOf(int id) {
  IVideoWindow* window = Window(id);
  IVideoWindowMid* mid = window ? window->GetVideoWindowMid() : nullptr;
  IThemeElement* picture = mid ? mid->GetThemeElement() : nullptr;
  const bool connect = VisibilityOf(id, "InfoConnect") == 0;
  const bool failed = VisibilityOf(id, "InfoFailed") == 0;
  const bool normal = VisibilityOf(id, "InfoNormal") == 0;
  const bool shown = picture && picture->GetVisibility() == Visibility_Visible;
  // The bools add up as 0 or 1, and exactly one panel may show. None gives 0 and "connect"
  // together with the picture gives 2; both answer "?". A missing panel has visibility -1 and
  // counts as not shown.
  if (connect + failed + normal + shown != 1) return "?";
  return connect ? "connect" : failed ? "failed" : normal ? "normal" : "picture";
}

void LiveViewFixture::SwapWindows(int idA, int idB) {
  m_Wall->SwapVideo(idA, idB, 0);
  Settle();
}

}  // namespace lvtest
