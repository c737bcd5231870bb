/*
 * Runs a patrol of two simulated buses over four windows of the main live view for 60 s of manual
 * clock time. The patrol runner decides when to close and open. It calls the host sink, which
 * turns window ids and device names into calls on the live-view controller and logs them with the
 * time. The runner works from a patrol set and a sink that live in the run's inner block, so it
 * must be released before that block ends. The report holds the sink's log and two descriptions of
 * the windows, each taken just before its picture.
 */
#include "host/DemoPatrol.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "binding/IThemeElement.h"
#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "host/DemoPage.h"
#include "host/HostHarness.h"
#include "liveview/IQxVideoLiveView.h"
#include "liveview/IVideoPatrolMain.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/win/Clock.h"
#include "video/IVideoWindow.h"
#include "video/VideoOpenInfo.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/IVideoView.h"

namespace nuvhost {

namespace {

constexpr int kWindows = 4;
constexpr int kChannels = 4;
constexpr int kPort = 6605;
constexpr int kStepSeconds = 10;
constexpr int kRunMs = 60000;
// The pictures: 3 s after the first turn (0.2 s) and after the second (10.2 s).
constexpr int kFirstPictureMs = 3200;
// Both times count from the start of the patrol, not from the previous picture.
constexpr int kSecondPictureMs = 13200;

struct Device {
  const char* id;
  const char* address;
};
constexpr Device kDevices[] = {{"Bus 7", "192.168.7.10"}, {"Bus 9", "192.168.9.10"}};

// Channels count from 0 in the records and from 1 in the names, so channel 0 of "Bus 7" is "Bus 7
// CH1". The device scripts and the open records both use this, which keeps their names the same.
std::string ChannelName(const char* device, int channel) {
  return std::string(device) + " CH" + std::to_string(channel + 1);
}

// The number is padded to five characters so that log lines align: 3200 gives "  3.2 s" and 13200
// gives " 13.2 s".
std::string Seconds(uint64_t ms) {
  char text[32];
  snprintf(text, sizeof text, "%5.1f s", ms / 1000.0);
  return text;
}

// The host's patrol sink. It knows the records of its devices and takes window ids for layout
// positions of the live view; it opens and closes through the live-view controller and reports
// every call with the clock time.
class PatrolHostSink : public IVideoPatrolMainMsg {
 public:
  PatrolHostSink(IQxVideoLiveView* live, uint64_t start, std::vector<std::string>* report)
      : m_Live(live), m_Start(start), m_Report(report) {
    for (const Device& d : kDevices) {
      VideoOpenInfo info = {};
      VideoOpenInfo::SetText(info.szDevice, d.id);
      VideoOpenInfo::SetText(info.szAddress, d.address);
      VideoOpenInfo::SetText(info.szUser, "admin");
      info.nPort = kPort;
      info.nStreamType = 1;
      // A template for the device, keyed by the id that the patrol entries use. Channel and name
      // are filled in for each open.
      m_Devices[d.id] = info;
    }
  }

  void OnPatrolClose(CString windowId) override {
    const int index = IndexOf(windowId);
    const std::string line = "close window " + std::string(windowId.GetString());
    if (index < 0) {
      Add(line + " -> no such window");
      return;
    }
    Add(line + " -> CloseVideo(" + std::to_string(index) + ")");
    m_Live->CloseVideo(index);
  }

  // Both lookups are made before anything opens. If both fail, the log names the window as the
  // reason.
  void OnPatrolOpen(CString deviceId, int channel, CString windowId) override {
    const std::string line = "open " + std::string(deviceId.GetString()) + " channel " +
                             std::to_string(channel) + " in window " + windowId.GetString();
    const int index = IndexOf(windowId);
    auto device = m_Devices.find(deviceId.GetString());
    if (index < 0 || device == m_Devices.end()) {
      Add(line + (index < 0 ? " -> no such window" : " -> no such device"));
      return;
    }
    // Works on a copy, so one channel's number and name do not stay in the device's template.
    VideoOpenInfo info = device->second;
    info.nChannel = channel;
    VideoOpenInfo::SetText(info.szName, ChannelName(deviceId.GetString(), channel).c_str());
    Add(line + " -> OpenVideo(" + std::to_string(index) + ", " + info.GetName().GetString() + ")");
    m_Live->OpenVideo(index, &info, 0);
    // Counts requests passed to the controller, whether or not the stream then opens. Calls turned
    // away above are not counted.
    ++m_Opens;
  }

  int Opens() const { return m_Opens; }

 private:
  // Window ids are the layout indexes "0" .. count - 1 as text; anything else is no window.
  int IndexOf(const CString& windowId) const {
    const char* text = windowId.GetString();
    char* end = nullptr;
    const long index = std::strtol(text, &end, 10);
    // The first test rejects empty text and the second rejects leftovers such as "3x". The range
    // is checked while the value is still a long, so a huge number is refused before the cast
    // could cut it down. With four windows "3" gives 3, while "4" and "-1" give -1.
    if (!*text || *end || index < 0 || index >= m_Live->GetVideoCount()) return -1;
    return static_cast<int>(index);
  }
  void Add(const std::string& line) {
    m_Report->push_back(Seconds(winplat::Clock::NowMs() - m_Start) + "  " + line);
  }

  IQxVideoLiveView* m_Live;
  uint64_t m_Start;
  std::vector<std::string>* m_Report;
  std::map<std::string, VideoOpenInfo> m_Devices;
  int m_Opens = 0;
};

void ScriptDevices() {
  for (const Device& d : kDevices) {
    for (int channel = 0; channel < kChannels; ++channel) {
      marbix::sim::DeviceScript script;
      // The stream takes half a second to open, well within the 3 s between a turn and its
      // picture.
      script.openDelayMs = 500;
      script.channelName = ChannelName(d.id, channel);
      marbix::sim::ScriptDevice(d.address, kPort, channel, script);
    }
  }
}

// What the windows show, in layout order: the kept record's name and whether it plays (open,
// and the window no longer shows "connecting").
std::string Showing(IVideoView* wall, IQxVideoLiveView* live) {
  std::string text;
  for (int index = 0; index < kWindows; ++index) {
    const int id = wall->GetIdByIndex(index);
    VideoOpenInfo* info = live->GetVideoInfo(id);
    IVideoWindow* window = wall->GetVideoWindow(id);
    IThemeElement* root = window ? window->GetThemeElement() : nullptr;
    IThemeElement* connect = root ? root->FindElement("InfoConnect") : nullptr;
    const bool playing =
        live->IsVideoOpen(id) && connect && connect->GetVisibility() != Visibility_Visible;
    if (index) text += ", ";
    text += info && info->IsFilled() ? info->GetName().GetString() : "nothing";
    text += playing ? " playing" : " not playing";
  }
  return text;
}

// The patrol set "Tour" of one item: both buses' channels through windows "0" .. "3".
void FillTour(CDataPatrolsManager* patrols) {
  patrols->Create("Tour", "Tour");
  CDataPatrols* tour = patrols->GetData("Tour");
  tour->Create("1", "Buses 7 and 9");
  CDataPatrol_Item* item = tour->GetData("1");
  for (const Device& d : kDevices) {
    for (int channel = 0; channel < kChannels; ++channel)
      item->AddEntry(CString(d.id) + "_" + std::to_string(channel).c_str());
  }
  for (int window = 0; window < kWindows; ++window)
    item->AddWindowId(std::to_string(window).c_str());
  item->SetTime(kStepSeconds);
}

}  // namespace

bool RunPatrolDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  if (!report) report = &ignored;
  if (!lib || !prefix || !*prefix) return false;
  const std::string base = prefix;

  // A fresh configuration folder: the view's layout and ratio do not come from the user's.
  std::string folder = (std::filesystem::temp_directory_path() / "vvhost-patrol-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so it needs the string's own writable buffer.
  // A failure returns before the clock or the simulator has been changed.
  if (!mkdtemp(folder.data())) {
    report->push_back("no configuration folder could be made");
    return false;
  }
  // Set before the page makes the view, so that the view does not start with settings from another
  // folder.
  CDataEnvironment::GetData()->SetConfigFolder(folder.c_str());
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  ScriptDevices();

  bool ok = false;
  DemoPage page;
  IDVRObject* controller = nullptr;
  IDVRObject* runner = nullptr;
  IQxVideoLiveView* live = nullptr;
  IVideoPatrolMain* patrol = nullptr;
  IVideoView* wall = nullptr;
  if (page.Open("UserVideoViewMainLiveView", "UserControl_UserVideoViewMainLiveView.xaml", 1280,
                800, report)) {
    auto* view = dynamic_cast<IQxVideoViewMain*>(page.Content());
    wall = view ? view->GetVideoView() : nullptr;
    controller = CreateByClassName("CQxVideoLiveView");
    live = controller ? dynamic_cast<IQxVideoLiveView*>(controller) : nullptr;
    runner = CreateByClassName("CVideoPatrolMain");
    patrol = runner ? dynamic_cast<IVideoPatrolMain*>(runner) : nullptr;
  }
  // The pointers start as null, so a page that failed to open ends here too, adding this line
  // after the one from Open.
  if (!wall || !live || !patrol) {
    report->push_back("the view's wall, the controller or the patrol runner could not be made");
  } else if (!live->Create(wall, kWindows, "UserVideoWindowLiveView")) {
    report->push_back("the controller could not make the windows");
  } else {
    // The host's choices: the title and tool bars on.
    wall->EnableVideoBars(1);
    wall->EnableToolBar(1);
    page.Click("Layout_4");
    CString layout;
    wall->GetLayoutName(&layout, 0);
    // The name is read back from the wall, so the report shows the layout really in use after the
    // click.
    report->push_back(std::string("layout ") + layout.GetString());

    CDataPatrolsManager patrols;
    FillTour(&patrols);
    // Taken after the layout click and just before the patrol is set up, so logged times leave out
    // the preparation.
    const uint64_t start = winplat::Clock::NowMs();
    PatrolHostSink sink(live, start, report);
    patrol->SetMsg(&sink);
    patrol->SetPatrols(&patrols);
    patrol->Create(nullptr);
    const bool selected = patrol->SelectPatrol("Tour");
    report->push_back(std::string("selected: ") + (selected ? "1" : "0") +
                      " current=" + patrol->GetCurrentPatrolId().GetString());
    patrol->Start();

    bool saved = true;
    int done = 0;
    for (const int at : {kFirstPictureMs, kSecondPictureMs}) {
      // Moves on by the difference: 3200 ms first, then 10000 ms more to reach 13.2 s.
      Advance(at - done);
      done = at;
      const std::string number = at == kFirstPictureMs ? "1" : "2";
      // Whole seconds and tenths are worked out apart: 13200 gives 13, and 200 / 100 gives 2, so
      // the text is "13.2 s".
      report->push_back("picture " + number + " at " + std::to_string(at / 1000) + "." +
                        std::to_string(at % 1000 / 100) + " s: " + Showing(wall, live));
      // The &= form calls Save even after an earlier failure, so the second picture is still
      // tried.
      saved &= page.Save(base + "-patrol-" + number + ".png", report);
    }
    // The remaining 46800 ms bring the run to 60 s.
    Advance(kRunMs - done);
    patrol->Stop();
    report->push_back("opens: " + std::to_string(sink.Opens()));
    // The runner goes before the sink and the set it reads.
    runner->Release();
    // Cleared so that the shared cleanup below does not release the runner a second time. The
    // patrol pointer refers to the same object and must not be used from here on.
    runner = nullptr;
    Settle();
    // The streams are closed once the runner is gone, while the controller and its wall still
    // exist.
    live->CloseVideoAll();
    Settle();
    // Needs the set to be selected, at least one open passed on and both pictures saved. Whether
    // the windows were playing is only reported.
    ok = selected && sink.Opens() > 0 && saved;
  }
  if (runner) runner->Release();
  // The controller goes before the page, because the wall it was given belongs to the page's
  // content.
  if (controller) controller->Release();
  page.Close();
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  std::error_code removeError;
  // This overload reports through the error code instead of throwing, so a folder that cannot be
  // removed does not change the result.
  std::filesystem::remove_all(folder, removeError);
  return ok;
}

}  // namespace nuvhost
