// What the video window tests share: the module's themed classes registered by name (as the
// module's table does), and a fixture that builds video windows from the shipped resource files
// under a host element whose window stands in for a wall, on the manual clock over the device
// simulator, with a configuration folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "binding/ThemeEvent.h"
#include "frame/CreateByName.h"
#include "frame/IDVRObject.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/TestHooks.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeManager.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "platform/win/Wnd.h"
#include "video/IVideoWindow.h"
#include "video/IVideoWindowMid.h"
#include "video/ThemeEventVideoWindowToolBar.h"
#include "video/WavernVideo2.h"

namespace vwtest {

constexpr const char* kAddress = "10.7.0.9";
constexpr int kPort = 6605;
constexpr int kChannel = 1;

inline VideoOpenInfo MakeInfo(const char* name = "Gate", int channel = kChannel) {
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DVR-9");
  VideoOpenInfo::SetText(info.szAddress, kAddress);
  VideoOpenInfo::SetText(info.szName, name);
  info.nChannel = channel;
  info.nPort = kPort;
  info.nStreamType = 1;
  return info;
}

// Releases a registry object through its IDVRObject part.
struct ReleaseObject {
  void operator()(IDVRInterface* i) const {
    if (auto* o = dynamic_cast<IDVRObject*>(i)) o->Release();
  }
};
template <class T>
using Owned = std::unique_ptr<T, ReleaseObject>;

// Records what reaches a window sink.
class RecordingSink : public IVideoWindoMsg {
 public:
  struct Call {
    int msg, window;
    WPARAM wParam;
    LPARAM lParam;
    std::string text;  // wParam 1638: the text, read during the call
  };
  void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) override {
    Call c{msg, window, wParam, lParam, ""};
    if (msg == WM_NET_STREAM_NOTIFY && wParam == ENetStreamNotify_VersionJson && lParam > 1)
      c.text = reinterpret_cast<const char*>(lParam);
    calls.push_back(c);
  }
  std::vector<Call> calls;
};

// A handler registered on a video window's element, as a wall registers itself: keeps the tool-bar
// events that reach it.
class ToolBarEvents : public IThemeEventHander {
 public:
  struct Seen {
    IVideoWindow* window;
    std::string button;
    IThemeElement* element;
    IThemeElement* sender;
  };
  int OnEvent(IThemeEvent* event) override {
    if (auto* bar = dynamic_cast<CThemeEventVideoWindowToolBar*>(event))
      seen.push_back({bar->GetVideoWindow(), bar->GetButtonName().GetString(), bar->GetElement(),
                      bar->GetSender()});
    return 0;
  }
  std::vector<Seen> seen;
};

// A window that records the messages it is sent, standing in for a picture.
class RecordingWnd : public CWnd {
 public:
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Message> messages;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER || message == WM_COMMAND) messages.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class VideoWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A video window of the class, built from its resource file under the host element and placed
  // there as a wall places it; null on failure. Owned by the fixture.
  IVideoWindow* MakeWindow(const char* className, const char* name = "");
  // What a wall and the layout engine do: id and index, the sink, the switches, the rectangle.
  void Place(IVideoWindow* window, int id, int width, int height);
  // A stream window wired to the video window as the live-view controller wires it: created
  // under the middle layer, notifying the video window, the video window its state sink; then
  // the picture and the live view set on the video window. Owned by the fixture.
  CWavernVideo2* AttachStream(IVideoWindow* window);

  template <class I>
  static I* Find(IVideoWindow* window, const char* name) {
    IThemeElement* root = window ? window->GetThemeElement() : nullptr;
    return root ? dynamic_cast<I*>(root->FindElement(name)) : nullptr;
  }
  static IThemeElement* Element(IVideoWindow* window, const char* name) {
    return Find<IThemeElement>(window, name);
  }
  // Visible (0), hidden (1), collapsed (2); -1 for a missing element.
  static int VisibilityOf(IVideoWindow* window, const char* name) {
    IThemeElement* e = Element(window, name);
    return e ? static_cast<int>(e->GetVisibility()) : -1;
  }
  static std::string TextOf(IVideoWindow* window, const char* name) {
    auto* block = Find<IThemeEleTextBlock>(window, name);
    return block ? block->GetText().GetString() : "<missing>";
  }
  static int PictureVisibility(IVideoWindow* window) {
    IVideoWindowMid* mid = Find<IVideoWindowMid>(window, "QxVideoWindowMid");
    IThemeElement* e = mid ? mid->GetThemeElement() : nullptr;
    return e ? static_cast<int>(e->GetVisibility()) : -1;
  }
  static int Click(IVideoWindow* window, const char* button) {
    auto* b = Find<IThemeControlButtonBase>(window, button);
    return b ? b->Click() : -1;
  }

  // Library events due now are delivered and the messages they posted handled.
  static void Settle();
  static void Advance(uint64_t ms);
  void SetIni(const char* key, int value);

  CWnd m_Top;                   // the wall's window
  Owned<IThemeElement> m_Host;  // the wall's element
  RecordingSink m_Sink;
  std::vector<Owned<IVideoWindow>> m_Windows;
  std::vector<std::unique_ptr<CWavernVideo2>> m_Streams;
  std::filesystem::path m_ConfigDir;
};

}  // namespace vwtest
