// A demo hook of the module, for the demo host only (vvhost stream): one live stream window in
// a top-level window over a simulated device, on the manual clock, saved as a PNG. It drives the
// stand-ins' simulator and test hooks, which no other part of the module touches; the host
// reaches it by name because the module's classes are not yet reachable through its registry.
//
//   auto run = reinterpret_cast<int (*)(const char*)>(dlsym(module, "NuvDemoStreamScenario"));
//   run("/tmp/stream.png");   // 1 when the picture was saved
//
// Call it on the host's user-interface thread; it leaves the clock manual.

#include "frame/DVRExport.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "video/WavernVideo2.h"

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

// 1 when the window was saved to `pngPath`, 0 for a null or empty path or a failure.
extern "C" NUV_EXPORT int NuvDemoStreamScenario(const char* pngPath) {
  if (!pngPath || !*pngPath) return 0;
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  marbix::sim::DeviceScript script;
  script.failOpens = 2;  // opened on the third try, after the 1 s and 2 s waits
  script.channelName = "Front door";
  script.statusEveryMs = 1000;
  script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, kDemoWidth, kDemoHeight);
  marbix::sim::ScriptDevice(kDemoAddress, kDemoPort, 0, script);

  int saved = 0;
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
        saved = winplat::test::SaveWindowPng(top.GetSafeHwnd(), pngPath) ? 1 : 0;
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
