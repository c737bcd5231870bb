/*
 * Runs one live-view window through a refused and then a successful stream open on the manual
 * clock, and records what it shows in both states. The simulated device is scripted before
 * anything opens it, and the wall must exist before the controller can make its window in it. Time
 * moves only through the shared page helpers, so the connecting state holds until the code
 * advances the clock. Report lines are read back from named theme elements, while the pictures
 * come from the page window. Teardown runs on success and on failure once the arguments have been
 * accepted.
 */
#include "host/DemoLiveWindow.h"

#include <cstdio>

#include "binding/IThemeElement.h"
#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "host/DemoPage.h"
#include "host/HostHarness.h"
#include "liveview/IQxVideoLiveView.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/IThemeControls.h"
#include "platform/win/Clock.h"
#include "video/IVideoWindow.h"
#include "video/IVideoWindowMid.h"
#include "video/LiveVideoState.h"
#include "wall/IVideoView.h"

namespace nuvhost {

namespace {

constexpr const char* kAddress = "192.168.1.30";
constexpr int kPort = 6605;
constexpr int kChannel = 0;
// Room for the title bar (24), the information bar (36) and the borders around the picture.
constexpr int kPageWidth = 704 + 4;
// The page comes to 708 by 640, which leaves the picture its full 704 by 576 once the bars and
// borders are taken off.
constexpr int kPageHeight = 576 + 24 + 36 + 4;
// These values agree with the SteadyStatus arguments in the device script (2048, 25, 704, 576).
// Change both together, or the host's text and the simulated records will disagree.
constexpr const char* kStatistics = "width=704,height=576,framerate=25,framelen=2048,resolution=D1";

// The host's sink on the controller.
class DemoSink : public IQxVideoLiveView_Observer {
 public:
  void OnReOpenVideoAll() override {}
  BOOL OnOpenVideoBefore(int, VideoOpenInfo*, int) override { return TRUE; }
  void OnOpenVideoAfter(int, VideoOpenInfo*, int) override {}
  // Goes to standard output as it happens, not into the report, so a caller that reads just the
  // report does not see it.
  void OnVideoOpened(int id, VideoOpenInfo*) override {
    printf("  window %d: stream opened\n", id);
  }
  BOOL OnCloseVideoBefore(int, VideoOpenInfo*) override { return TRUE; }
  void OnCloseVideoAfter(int, VideoOpenInfo*) override {}
  void OnVideoStatus(VideoOpenInfo*, LPARAM) override {}
};

// A null element gives "missing", so a report line tells an absent element from one that is there
// but not shown.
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

// Gives an empty string both when no element has the name and when the element found is not a text
// block, because the cast yields null in either case. The root itself must not be null.
std::string TextOf(IThemeElement* root, const char* name) {
  auto* block = dynamic_cast<IThemeEleTextBlock*>(root->FindElement(name));
  return block ? block->GetText().GetString() : "";
}

// Builds one report line from the window's current elements, so call it after Settle or Advance,
// when pending changes have been handled. A window without a mid part reports its picture as
// "missing".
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

}  // namespace

bool RunLiveWindowDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  // With a null report the lines go to a local vector, so the code below can add lines without
  // checking.
  if (!report) report = &ignored;
  if (!lib || !prefix || !*prefix) return false;
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  marbix::sim::DeviceScript script;
  script.failOpens = 1;  // connecting for a second: refused, then opened on the retry
  script.channelName = "Front door";
  script.statusEveryMs = 1000;
  script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, 704, 576);
  marbix::sim::ScriptDevice(kAddress, kPort, kChannel, script);

  bool ok = false;
  DemoPage page;
  IDVRObject* controller = CreateByClassName("CQxVideoLiveView");
  auto* live = controller ? dynamic_cast<IQxVideoLiveView*>(controller) : nullptr;
  DemoSink sink;
  if (!live) {
    report->push_back("the module has no live-view controller");
  } else if (page.Open("UserWindowWallLiveView", nullptr, kPageWidth, kPageHeight, report)) {
    auto* wall = dynamic_cast<IVideoView*>(page.Content());
    live->m_Subject.AddObject(&sink);
    if (!wall || !live->Create(wall, 1, "UserVideoWindowLiveView")) {
      report->push_back("the controller could not make the window");
    } else {
      // The host's choices: the title and tool bars on.
      wall->EnableVideoBars(1);
      wall->EnableToolBar(1);
      wall->SetLayout("Layout_1", 0);
      wall->RefreshLayout();
      Settle();
      IVideoWindow* window = wall->GetVideoWindow(0);
      VideoOpenInfo info = {};
      VideoOpenInfo::SetText(info.szDevice, "DEMO-2");
      VideoOpenInfo::SetText(info.szAddress, kAddress);
      VideoOpenInfo::SetText(info.szName, "Front door");
      info.nChannel = kChannel;
      info.nPort = kPort;
      info.nStreamType = 1;
      // The clock stands still from here to the first picture. Settle delivers just what is due
      // now, so the retry cannot have run when "connecting" is reported.
      live->OpenVideo(0, &info, 0);
      Settle();
      report->push_back(Describe("connecting", window));
      const bool connecting = page.Save(std::string(prefix) + "-connecting.png", report);

      // The retry after 1 s opens it; status records follow each second, and the host hands
      // the window its statistics text once a second, as a live view would.
      for (int second = 0; second < 4; ++second) {
        // Each pass moves the clock in ten steps of 100 ms before sending the text. After four
        // passes 4 s have gone by, about three of them after the retry, and the last text arrives
        // just before the "playing" line.
        Advance(1000);
        window->SendWindowMessage(1034, 0, reinterpret_cast<LPARAM>(kStatistics));
      }
      report->push_back(Describe("playing", window));
      const bool playing = page.Save(std::string(prefix) + "-playing.png", report);
      // What the window would carry to another one: the stream window's channel.
      if (LiveVideoState* state = window->GetLiveVideoState()) {
        report->push_back("carried: open=" + std::to_string(state->m_OpenOrWanted) +
                          " name=" + state->m_Info.GetName().GetString());
        // The state was handed out by the window and goes back to it, so read all that is needed
        // from it before this call.
        window->FreeLiveVideoState(&state);
      } else {
        report->push_back("carried: nothing");
      }
      // Both pictures are tried even if the first fails, because each result is kept in its own
      // variable and combined just here.
      ok = connecting && playing;
    }
    // The sink is a local object, so it leaves the controller's subject while both still exist.
    // This also runs when Create failed, since the sink was added before that call.
    live->m_Subject.DelObject(&sink);
  }
  // The controller was given the page's wall, so it is released before the page closes.
  if (controller) controller->Release();
  page.Close();
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  return ok;
}

}  // namespace nuvhost
