#include "host/DemoPatrol.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "liveview/IVideoPatrolMain.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "video/VideoOpenInfo.h"

namespace nuvhost {

namespace {

constexpr int kChannels = 4;
constexpr int kStepSeconds = 10;
constexpr int kRunMs = 60000;

struct Device {
  const char* id;
  const char* address;
};
constexpr Device kDevices[] = {{"Bus 7", "192.168.7.10"}, {"Bus 9", "192.168.9.10"}};

// The host's patrol sink. It knows the records of its devices and the layout positions of its
// window ids; what it would ask of the live-view controller it records, with the clock time.
class PatrolHostSink : public IVideoPatrolMainMsg {
 public:
  PatrolHostSink(uint64_t start, std::vector<std::string>* report)
      : m_Start(start), m_Report(report) {
    for (const Device& d : kDevices) {
      VideoOpenInfo info = {};
      VideoOpenInfo::SetText(info.szDevice, d.id);
      VideoOpenInfo::SetText(info.szAddress, d.address);
      info.nPort = 6605;
      info.nStreamType = 1;
      m_Devices[d.id] = info;
    }
  }

  void OnPatrolClose(CString windowId) override {
    int index = IndexOf(windowId);
    std::string line = "close window " + std::string(windowId.GetString());
    Add(index < 0 ? line + " -> no such window"
                  : line + " -> CloseVideo(" + std::to_string(index) + ")");
  }

  void OnPatrolOpen(CString deviceId, int channel, CString windowId) override {
    std::string line = "open " + std::string(deviceId.GetString()) + " channel " +
                       std::to_string(channel) + " in window " + windowId.GetString();
    int index = IndexOf(windowId);
    auto device = m_Devices.find(deviceId.GetString());
    if (index < 0 || device == m_Devices.end()) {
      Add(line + (index < 0 ? " -> no such window" : " -> no such device"));
      return;
    }
    VideoOpenInfo info = device->second;
    info.nChannel = channel;
    char name[128];
    snprintf(name, sizeof name, "%s CH%d", deviceId.GetString(), channel + 1);
    VideoOpenInfo::SetText(info.szName, name);
    Add(line + " -> OpenVideo(" + std::to_string(index) + ", " + info.GetName().GetString() + ")");
    ++m_Opens;
  }

  int Opens() const { return m_Opens; }

 private:
  // Window ids are the layout positions "0" .. "3"; anything else is no window of this page.
  static int IndexOf(const CString& windowId) {
    const char* text = windowId.GetString();
    char* end = nullptr;
    long index = std::strtol(text, &end, 10);
    if (!*text || *end || index < 0 || index >= kChannels) return -1;
    return static_cast<int>(index);
  }
  void Add(const std::string& line) {
    char time[32];
    snprintf(time, sizeof time, "%5.1f s  ", (winplat::Clock::NowMs() - m_Start) / 1000.0);
    m_Report->push_back(time + line);
  }

  uint64_t m_Start;
  std::vector<std::string>* m_Report;
  std::map<std::string, VideoOpenInfo> m_Devices;
  int m_Opens = 0;
};

}  // namespace

bool RunPatrolDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  if (!report) report = &ignored;
  if (!lib || !prefix || !*prefix) return false;
  IDVRClassObject* cls = lib->FindClassObject("CVideoPatrolMain", 0);
  IDVRObject* object = cls ? cls->CreateInstance() : nullptr;
  auto* patrol = object ? dynamic_cast<IVideoPatrolMain*>(object) : nullptr;
  if (!patrol) {
    report->push_back("the module made no CVideoPatrolMain");
    if (object) object->Release();
    return false;
  }
  winplat::Clock::UseManual(true);

  CDataPatrolsManager patrols;
  patrols.Create("Tour", "Tour");
  CDataPatrols* tour = patrols.GetData("Tour");
  tour->Create("1", "Buses 7 and 9");
  CDataPatrol_Item* item = tour->GetData("1");
  for (const Device& d : kDevices) {
    for (int channel = 0; channel < kChannels; ++channel)
      item->AddEntry(CString(d.id) + "_" + std::to_string(channel).c_str());
  }
  for (int window = 0; window < kChannels; ++window)
    item->AddWindowId(std::to_string(window).c_str());
  item->SetTime(kStepSeconds);

  const uint64_t start = winplat::Clock::NowMs();
  PatrolHostSink sink(start, report);
  report->push_back("the host's sink stands in for the live view: controller calls recorded");
  patrol->SetMsg(&sink);
  patrol->SetPatrols(&patrols);
  patrol->Create(nullptr);
  bool selected = patrol->SelectPatrol("Tour");
  report->push_back(std::string("selected: ") + (selected ? "1" : "0") +
                    " current=" + patrol->GetCurrentPatrolId().GetString());
  patrol->Start();
  for (int done = 0; done < kRunMs; done += 100) {
    winplat::Clock::Advance(100);
    winplat::test::PumpMessages();
  }
  patrol->Stop();
  report->push_back("opens: " + std::to_string(sink.Opens()));
  object->Release();
  winplat::test::PumpMessages();
  return selected && sink.Opens() > 0;
}

}  // namespace nuvhost
