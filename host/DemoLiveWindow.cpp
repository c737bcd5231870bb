#include "host/DemoLiveWindow.h"

#include <cstdio>

#include "frame/CreateByName.h"
#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/IThemeControls.h"
#include "platform/win/Clock.h"
#include "platform/win/Gdi.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowTestHooks.h"
#include "video/IVideoWindow.h"
#include "video/IVideoWindowMid.h"
#include "video/LiveVideoState.h"
#include "video/WavernVideo2.h"

namespace nuvhost {

namespace {

constexpr const char* kAddress = "192.168.1.30";
constexpr int kPort = 6605;
constexpr int kChannel = 0;
constexpr int kPictureWidth = 704;
constexpr int kPictureHeight = 576;
// Room for the title bar (24), the information bar (36) and the border around the picture.
constexpr int kWallWidth = kPictureWidth + 2;
constexpr int kWallHeight = kPictureHeight + 24 + 36 + 2;
constexpr const char* kStatistics = "width=704,height=576,framerate=25,framelen=2048,resolution=D1";

void Settle() {
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

void Advance(int ms, IVideoWindow* window) {
  for (int done = 0; done < ms; done += 100) {
    winplat::Clock::Advance(100);
    Settle();
    // The host hands its statistics text to the window once a second, as a live view would.
    if ((done + 100) % 1000 == 0)
      window->SendWindowMessage(1034, 0, reinterpret_cast<LPARAM>(kStatistics));
  }
}

// The wall's window: paints its video window's elements, as a wall paints its windows; the
// pictures are child windows and paint themselves.
class DemoWall : public CWnd {
 public:
  IVideoWindow* m_Window = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      dc.FillSolidRect(&client, RGB(0x20, 0x24, 0x2A));
      if (m_Window) m_Window->DrawElement(&dc);
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// What the live-view controller hears from the window and the stream window.
class DemoSink : public IVideoWindoMsg {
 public:
  void OnVideoWindowMsg(int msg, int window, WPARAM, LPARAM) override {
    if (msg == VWM_STREAM_OPENED) printf("  window %d: stream opened\n", window);
  }
};

const char* VisibilityText(IThemeElement* element) {
  if (!element) return "missing";
  switch (element->GetVisibility()) {
    case Visibility_Visible:
      return "visible";
    case Visibility_Hidden:
      return "hidden";
    default:
      return "collapsed";
  }
}

std::string TextOf(IThemeElement* root, const char* name) {
  auto* block = dynamic_cast<IThemeEleTextBlock*>(root->FindElement(name));
  return block ? block->GetText().GetString() : "";
}

std::string Describe(const char* state, IVideoWindow* window) {
  IThemeElement* root = window->GetThemeElement();
  IVideoWindowMid* mid = window->GetVideoWindowMid();
  std::string line = std::string(state) + ": title=" + TextOf(root, "Title");
  line += std::string(" connect=") + VisibilityText(root->FindElement("InfoConnect"));
  line += " connectText=" + TextOf(root, "InfoTextBlock");
  line += std::string(" picture=") + VisibilityText(mid ? mid->GetThemeElement() : nullptr);
  line += std::string(" toolbar=") + VisibilityText(root->FindElement("VideoToolBar"));
  line += " statistics=" + TextOf(root, "FrameInfo");
  return line;
}

bool Save(DemoWall& wall, const std::string& path, std::vector<std::string>* report) {
  wall.Invalidate();
  winplat::test::PumpMessages();
  bool saved = winplat::test::SaveWindowPng(wall.GetSafeHwnd(), path.c_str());
  report->push_back((saved ? "saved " : "could not save ") + path);
  return saved;
}

}  // namespace

bool RunLiveWindowDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  if (!report) report = &ignored;
  if (!lib || !prefix || !*prefix) return false;
  IDVRClassObject* cls = lib->FindClassObject("UserVideoWindowLiveView", 0);
  if (!cls) {
    report->push_back("the module has no class UserVideoWindowLiveView");
    return false;
  }
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  marbix::sim::DeviceScript script;
  script.failOpens = 1;  // connecting for a second: refused, then opened on the retry
  script.channelName = "Front door";
  script.statusEveryMs = 1000;
  script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, kPictureWidth, kPictureHeight);
  marbix::sim::ScriptDevice(kAddress, kPort, kChannel, script);

  bool ok = false;
  DemoWall wall;
  DemoSink sink;
  IDVRObject* hostObject = CreateDVRObject("ContentControl", nullptr, 0);
  IThemeElement* host = hostObject ? dynamic_cast<IThemeElement*>(hostObject) : nullptr;
  IDVRObject* object = cls->CreateInstance();
  IVideoWindow* window = object ? dynamic_cast<IVideoWindow*>(object) : nullptr;
  if (!host || !window) {
    report->push_back("the wall element or the video window could not be made");
  } else if (!wall.CreateEx(0, AfxRegisterWndClass(0), "vvhost livewindow",
                            WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kWallWidth, kWallHeight,
                            nullptr, nullptr)) {
    report->push_back("the wall window could not be made");
  } else {
    host->SetRenderWnd(&wall);
    // What the wall does with a new video window.
    if (!window->CreateVideoControl(host, "")) {
      report->push_back("the video window could not be built from its resource file");
    } else {
      host->AddChildElement(window->GetThemeElement());
      wall.m_Window = window;
      window->SetId(0);
      window->SetIndex(0);
      window->SetVideoWindowMsg(&sink);
      window->SetTitle("");
      window->EnableVideoBars(1);
      window->EnableToolBar(1);
      window->EnableInfoBar(1);
      window->SetRect(0, 0, kWallWidth, kWallHeight);
      window->EnableLayoutUpdate(0);
      window->Refresh();

      // The live-view controller's creation step: the stream window under the middle layer,
      // notifying the video window, whose state sink the video window is; then the picture and
      // the live view set on the video window.
      CWavernVideo2 stream;
      IVideoWindowMid* mid = window->GetVideoWindowMid();
      if (!mid || !stream.Create(&sink, mid->GetWnd(), 0, window->GetWnd(),
                                 dynamic_cast<IWavernVideoMsg*>(window))) {
        report->push_back("the stream window could not be made");
      } else {
        window->SetHostWnd(&stream);
        window->Refresh();
        window->SetLiveView(&stream);

        // The controller's open: the stream, the title, the overlay.
        VideoOpenInfo info = {};
        VideoOpenInfo::SetText(info.szDevice, "DEMO-2");
        VideoOpenInfo::SetText(info.szAddress, kAddress);
        VideoOpenInfo::SetText(info.szName, "Front door");
        info.nChannel = kChannel;
        info.nPort = kPort;
        info.nStreamType = 1;
        stream.OpenVideo(&info);
        window->SetTitle(info.GetName());
        window->ShowOverlay();
        Settle();
        report->push_back(Describe("connecting", window));
        bool connecting = Save(wall, std::string(prefix) + "-connecting.png", report);

        Advance(4000, window);  // the retry after 1 s opens it; three status records follow
        report->push_back(Describe("playing", window));
        bool playing = Save(wall, std::string(prefix) + "-playing.png", report);
        // What the window would carry to another one: the stream window's channel.
        if (LiveVideoState* state = window->GetLiveVideoState()) {
          report->push_back("carried: open=" + std::to_string(state->m_OpenOrWanted) +
                            " name=" + state->m_Info.GetName().GetString());
          window->FreeLiveVideoState(&state);
        } else {
          report->push_back("carried: nothing");
        }
        ok = connecting && playing;

        stream.StopNotify();
        stream.CloseVideo();
        window->SetHostWnd(nullptr);
        window->SetLiveView(nullptr);
        stream.DestroyWindow();
      }
      wall.m_Window = nullptr;
      window->GetThemeElement()->DestroyElement();
      host->DelChildElement(window->GetThemeElement());
    }
    wall.DestroyWindow();
  }
  if (object) object->Release();
  if (hostObject) hostObject->Release();
  Settle();
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  return ok;
}

}  // namespace nuvhost
