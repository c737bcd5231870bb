#include "host/DemoStream.h"

#include "platform/stream/MarbixSimulator.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "video/WavernVideo2.h"

namespace nuvhost {

namespace {

constexpr const char* kDemoAddress = "192.168.1.20";
constexpr int kDemoPort = 6605;
constexpr int kDemoWidth = 704;
constexpr int kDemoHeight = 576;

void Settle() {
  marbix::sim::Drain();
  winplat::test::PumpMessages();
}

}  // namespace

bool RunStreamDemo(const char* pngPath) {
  if (!pngPath || !*pngPath) return false;
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  marbix::sim::DeviceScript script;
  script.failOpens = 2;  // opened on the third try, after the 1 s and 2 s waits
  script.channelName = "Front door";
  script.statusEveryMs = 1000;
  script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, kDemoWidth, kDemoHeight);
  marbix::sim::ScriptDevice(kDemoAddress, kDemoPort, 0, script);

  bool saved = false;
  {
    CWnd top;
    if (top.CreateEx(0, AfxRegisterWndClass(0), "vvhost stream", WS_POPUP | WS_VISIBLE, 0, 0,
                     kDemoWidth, kDemoHeight, nullptr, nullptr)) {
      CWavernVideo2 video;
      if (video.Create(nullptr, &top, 0, nullptr, nullptr)) {
        video.MoveWindow(0, 0, kDemoWidth, kDemoHeight);
        VideoOpenInfo info = {};
        VideoOpenInfo::SetText(info.szDevice, "DEMO-1");
        VideoOpenInfo::SetText(info.szAddress, kDemoAddress);
        VideoOpenInfo::SetText(info.szName, "Front door");
        info.nPort = kDemoPort;
        info.nStreamType = 1;
        video.OpenVideo(&info);
        Settle();
        for (int step = 0; step < 50; ++step) {  // five seconds in steps of 100 ms
          winplat::Clock::Advance(100);
          Settle();
        }
        saved = winplat::test::SaveWindowPng(top.GetSafeHwnd(), pngPath);
        video.StopNotify();
        video.CloseVideo();
        video.DestroyWindow();
      }
      top.DestroyWindow();
    }
  }
  Settle();
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  return saved;
}

}  // namespace nuvhost
