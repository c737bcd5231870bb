/*
 * Defines the class objects for six video classes and a fixture that runs video windows on a
 * simulated clock, window system and player. SetUp builds a top window and a theme host that
 * renders into it. MakeWindow creates a window by class name under that host, Place gives it its
 * id, sink, bars and size, and AttachStream then connects a stream using that id. Settle and
 * Advance run the pending work. TearDown takes things apart from the inside out: streams, windows,
 * host, top window.
 */
#include "tests/video/VideoWindowTestSupport.h"

#include <stdlib.h>

#include "frame/IDVRClassObjectImp.h"
#include "video/UserVideoTitleInfo.h"
#include "video/UserVideoWindowLiveView.h"
#include "video/UserVideoWindowPlayback.h"
#include "video/VideoWindowInfo.h"
#include "video/VideoWindowInfoOro.h"
#include "video/VideoWindowMid.h"

namespace {

// The module's rows for these classes, in the module's order.
IDVRClassObjectImp<CUserVideoTitleInfo> g_TitleInfo("UserVideoTitleInfo", "IUserVideoTitleInfo");
IDVRClassObjectImp<CUserVideoWindowLiveView> g_Live("UserVideoWindowLiveView", "IThemeButton");
IDVRClassObjectImp<CUserVideoWindowPlayback> g_Playback("UserVideoWindowPlayback", "IVideoWindow");
IDVRClassObjectImp<CVideoWindowInfo> g_Info("VideoWindowInfo", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowInfoOro> g_InfoOro("VideoWindowInfoOro", "IVideoWindowInfo");
IDVRClassObjectImp<CVideoWindowMid> g_Mid("VideoWindowMid", "IThemeButton");

}  // namespace

namespace vwtest {

void VideoWindowFixture::SetUp() {
  winplat::Clock::UseManual(true);
  marbix::sim::ClearScripts();
  marbix::sim::ClearCallLog();
  nuvdata::test::ClearTrace();
  CThemeResourceMgr::GetThemeResourceMgr()->SetResourcesPath(NUV_RESOURCES_DIR);
  CThemeManager::GetThemeManger()->ClearLastError();
  // mkdtemp replaces the X characters in place, so the string must be writable and holds the real
  // folder name only after the call. Each test gets a folder of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "nuv-vw-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_ConfigDir = pattern;
  CDataEnvironment::GetData()->SetConfigFolder(m_ConfigDir.c_str());
  ASSERT_TRUE(m_Top.CreateEx(0, AfxRegisterWndClass(0), "wall",
                             WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 800, 600, nullptr,
                             nullptr));
  IDVRObject* host = CreateDVRObject("ContentControl", nullptr, 0);
  m_Host.reset(host ? dynamic_cast<IThemeElement*>(host) : nullptr);
  ASSERT_TRUE(m_Host);
  m_Host->SetRenderWnd(&m_Top);
}

void VideoWindowFixture::TearDown() {
  for (auto& stream : m_Streams) {
    if (!stream) continue;  // a test let it go already
    // Notifications stop before the video is closed and its window destroyed. The stream objects
    // live on until m_Streams is cleared, so the Settle below can still run work that refers to
    // them.
    stream->StopNotify();
    stream->CloseVideo();
    stream->DestroyWindow();
  }
  Settle();
  for (auto& window : m_Windows) {
    if (!window) continue;  // a test let it go already
    if (IThemeElement* e = window->GetThemeElement()) {
      e->DestroyElement();
      m_Host->DelChildElement(e);
    }
  }
  m_Windows.clear();
  m_Streams.clear();
  m_Host.reset();
  m_Top.DestroyWindow();
  Settle();
  winplat::test::ResetWindowSystem();
  marbix::sim::ClearScripts();
  // The settings let go of the folder before it is deleted; the error code overload keeps a failed
  // deletion from throwing.
  CDataEnvironment::GetData()->SetConfigFolder(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(m_ConfigDir, ignored);
  winplat::Clock::UseManual(false);
}

IVideoWindow* VideoWindowFixture::MakeWindow(const char* className, const char* name) {
  IDVRObject* object = CreateDVRObject(className, nullptr, 0);
  auto* window = object ? dynamic_cast<IVideoWindow*>(object) : nullptr;
  if (!window) {
    // No holder owns the object yet, so it is released by hand. Once m_Windows has it, a failure
    // needs no cleanup here, and the returned pointer is borrowed.
    if (object) object->Release();
    return nullptr;
  }
  m_Windows.emplace_back(window);
  if (!window->CreateVideoControl(m_Host.get(), name)) return nullptr;
  m_Host->AddChildElement(window->GetThemeElement());
  return window;
}

void VideoWindowFixture::Place(IVideoWindow* window, int id, int width, int height) {
  window->SetId(id);
  window->SetIndex(id);
  window->SetVideoWindowMsg(&m_Sink);
  window->EnableVideoBars(1);
  window->EnableToolBar(1);
  window->EnableInfoBar(1);
  window->SetRect(0, 0, width, height);
  window->EnableLayoutUpdate(0);
  window->Refresh();
}

CWavernVideo2* VideoWindowFixture::AttachStream(IVideoWindow* window) {
  auto stream = std::make_unique<CWavernVideo2>();
  IVideoWindowMid* mid = window->GetVideoWindowMid();
  if (!mid || !stream->Create(&m_Sink, mid->GetWnd(), window->GetId(), window->GetWnd(),
                              dynamic_cast<IWavernVideoMsg*>(window)))
    return nullptr;
  // The window keeps plain pointers to the stream. Moving the unique_ptr into m_Streams leaves the
  // object at its address, so they stay valid.
  window->SetHostWnd(stream.get());
  window->SetLiveView(stream.get());
  m_Streams.push_back(std::move(stream));
  return m_Streams.back().get();
}

void VideoWindowFixture::Settle() {
  // Draining can post messages and pumping can start new player work, so the two alternate for a
  // fixed three rounds.
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

void VideoWindowFixture::Advance(uint64_t ms) {
  winplat::Clock::Advance(ms);
  Settle();
}

void VideoWindowFixture::SetIni(const char* key, int value) {
  ASSERT_EQ(CDataEnvironment::GetData()->SetIniDataUser("LiveView", key, value), 1);
}

}  // namespace vwtest
