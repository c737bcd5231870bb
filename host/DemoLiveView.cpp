/*
 * Takes a sixteen-window live view through opening, layouts, paging, picture ratio, full-window
 * mode and saving, all on a manual clock against simulated devices. RunLiveViewDemo drives the
 * page by clicks and the controller by direct calls, while HostSink and HostCallback print what
 * comes back, so the output shows calls and their effects in order. AdvanceWithStatistics is what
 * lets time pass between steps. Lines collected by the page and the picture saver go through one
 * report list, which is flushed after each stage. The result depends on the pictures; counts,
 * settings and file modes are printed for reading.
 */
#include "host/DemoLiveView.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "binding/IThemeElement.h"
#include "binding/ThemeEvent.h"
#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "frame/IThemeEventSender.h"
#include "host/DemoPage.h"
#include "host/HostHarness.h"
#include "host/Later.h"
#include "liveview/IQxVideoLiveView.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/FIniFile.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "video/IVideoWindow.h"
#include "video/IVideoWindowMid.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/IVideoView.h"

namespace nuvhost {

namespace {

constexpr int kPort = 6605;
constexpr int kDevices = 4;
constexpr int kChannels = 4;
// Indexed by device number. ScriptDevices and Record both build channel names from it, so the
// simulated device and the record agree: device 2, channel 1 is "East 2".
const char* const kDeviceNames[kDevices] = {"North", "South", "East", "West"};
constexpr const char* kStatistics = "width=704,height=576,framerate=25,framelen=2048,resolution=D1";

uint64_t g_Start = 0;

// Time since g_Start on the manual clock, so equal runs print equal stamps however fast the
// machine is.
std::string Clock() {
  char text[32];
  const uint64_t ms = winplat::Clock::NowMs() - g_Start;
  snprintf(text, sizeof(text), "[%3llu.%03llu s]", static_cast<unsigned long long>(ms / 1000),
           static_cast<unsigned long long>(ms % 1000));
  return text;
}

void Say(const std::string& line) { printf("%s %s\n", Clock().c_str(), line.c_str()); }

// Accepts null, so the sink can print whatever record pointer it is handed.
std::string Channel(const VideoOpenInfo* info) {
  if (!info) return "(none)";
  return std::string(info->GetAddress().GetString()) + " ch" + std::to_string(info->nChannel) +
         " \"" + info->GetName().GetString() + "\"";
}

// The host's sink on the controller: prints every call.
class HostSink : public IQxVideoLiveView_Observer {
 public:
  void OnReOpenVideoAll() override { Say("sink OnReOpenVideoAll"); }
  // Answers TRUE every time, as OnCloseVideoBefore does: this sink watches and does not vary its
  // answer by channel.
  BOOL OnOpenVideoBefore(int id, VideoOpenInfo* info, int alarm) override {
    Say("sink OnOpenVideoBefore id " + std::to_string(id) + " " + Channel(info) + " alarm " +
        std::to_string(alarm));
    return TRUE;
  }
  void OnOpenVideoAfter(int id, VideoOpenInfo* info, int alarm) override {
    Say("sink OnOpenVideoAfter id " + std::to_string(id) + " " + Channel(info) + " alarm " +
        std::to_string(alarm));
  }
  void OnVideoOpened(int id, VideoOpenInfo* info) override {
    Say("sink OnVideoOpened id " + std::to_string(id) + " " + Channel(info));
  }
  BOOL OnCloseVideoBefore(int id, VideoOpenInfo* info) override {
    Say("sink OnCloseVideoBefore id " + std::to_string(id) + " " + Channel(info));
    return TRUE;
  }
  void OnCloseVideoAfter(int id, VideoOpenInfo* info) override {
    Say("sink OnCloseVideoAfter id " + std::to_string(id) + " " + Channel(info));
  }
  // Values of 1 and below are not taken as pointers and print as empty text; anything larger is
  // read as a zero-terminated string.
  void OnVideoStatus(VideoOpenInfo* info, LPARAM lParam) override {
    // The scenario's only status is a version text; it is read during the call only.
    std::string text = lParam > 1 ? reinterpret_cast<const char*>(lParam) : "";
    Say("sink OnVideoStatus " + Channel(info) + " " + text);
  }
};

// The host's callback on the main view: prints every call.
class HostCallback : public IQxVideoViewMainMsg {
 public:
  void OnFullWindow(BOOL on) override { Say("callback OnFullWindow " + std::to_string(on)); }
  void OnContextMenu() override { Say("callback OnContextMenu"); }
  // Events without a name are left out of the output; the answer is 0 either way.
  int OnPreEvent(CString name) override {
    if (!name.IsEmpty()) Say(std::string("callback OnPreEvent ") + name.GetString());
    return 0;
  }
  void OnCommand(IThemeEvent* event) override {
    Say(std::string("callback OnCommand ") + event->GetName().GetString());
  }
};

// A file that cannot be opened reads as an empty string, which the caller sees as 0 bytes.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps the nine permission bits and prints them in octal, so a file its owner alone can read and
// write shows "600". At most three digits result, well within the buffer.
std::string ModeText(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return "missing";
  char text[8];
  snprintf(text, sizeof(text), "%o", static_cast<unsigned>(st.st_mode & 0777));
  return text;
}

// A missing element counts as disabled, so the output alone does not tell the two apart.
bool Enabled(IThemeElement* root, const char* name) {
  IThemeElement* e = root->FindElement(name);
  return e && e->GetIsEnabled();
}

std::string LayoutOf(IVideoView* wall) {
  CString name;
  wall->GetLayoutName(&name, 0);
  return name.GetString();
}

// Address, port and channel must equal those given to ScriptDevice, or the record would name a
// channel no script answers. The passwords share one beginning, which lets a single search of the
// save file look for all of them.
VideoOpenInfo Record(int device, int channel) {
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, kDeviceNames[device]);
  const std::string address = "10.20.0." + std::to_string(device + 1);
  const std::string name = std::string(kDeviceNames[device]) + " " + std::to_string(channel + 1);
  const std::string password = "demo-pass-" + std::to_string(device);
  VideoOpenInfo::SetText(info.szAddress, address.c_str());
  VideoOpenInfo::SetText(info.szName, name.c_str());
  VideoOpenInfo::SetText(info.szUser, "admin");
  VideoOpenInfo::SetText(info.szPassword, password.c_str());
  info.nChannel = channel;
  info.nPort = kPort;
  info.nStreamType = 1;
  return info;
}

void ScriptDevices() {
  for (int device = 0; device < kDevices; ++device) {
    for (int channel = 0; channel < kChannels; ++channel) {
      marbix::sim::DeviceScript script;
      script.openDelayMs = 500;
      script.statusEveryMs = 1000;
      script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, 704, 576);
      script.channelName = std::string(kDeviceNames[device]) + " " + std::to_string(channel + 1);
      // One channel refuses its first three opens, so the run also covers reconnecting. Its waits
      // add up to 6 s, which is why the first long advance is 8 s.
      if (device == 2 && channel == 2) script.failOpens = 3;  // connects after 1 + 2 + 3 s
      if (device == 1 && channel == 1) script.versionText = "{\"version\":\"DVR 4.2.1\"}";
      const std::string address = "10.20.0." + std::to_string(device + 1);
      marbix::sim::ScriptDevice(address.c_str(), kPort, channel, script);
    }
  }
}

// The host hands every open window its statistics text once a second, as a live view would.
void AdvanceWithStatistics(int ms, IVideoView* wall, IQxVideoLiveView* live) {
  // The last slice may be shorter than a second: 1500 ms gives slices of 1000 and 500, with the
  // text handed out after both. The text is a constant, so the pointer sent stays valid.
  for (int done = 0; done < ms; done += 1000) {
    Advance(ms - done < 1000 ? ms - done : 1000);
    for (int id = 0; id < wall->GetVideoCount(1); ++id)
      if (live->IsVideoOpen(id) && wall->GetVideoWindow(id))
        wall->GetVideoWindow(id)->SendWindowMessage(1034, 0, reinterpret_cast<LPARAM>(kStatistics));
  }
  Settle();
}

// Walks up from the element to the nearest one that is a window; null if there is none. Asked
// again in full-window mode, it gives the window the content sits in at that moment.
HWND WindowOfElement(IThemeElement* element) {
  for (IThemeElement* e = element; e; e = e->GetParentElement())
    if (auto* window = dynamic_cast<CThemeWindowBase*>(e)) return window->GetSafeHwnd();
  return nullptr;
}

// Clicks the middle of the window's cell on the page.
void ClickWindow(DemoPage& page, IVideoView* wall, int id) {
  // The cell is relative to the wall's window but ClickAt takes page coordinates, so the point
  // goes through screen coordinates. The two windows need not share an origin.
  RECT cell = {};
  wall->GetVideoWindow(id)->GetRect(&cell);
  POINT at = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ::ClientToScreen(wall->GetWnd(0)->GetSafeHwnd(), &at);
  ::ScreenToClient(page.Hwnd(), &at);
  page.ClickAt(at.x, at.y);
}

}  // namespace

// False for a missing library, an empty prefix, a folder or object that could not be made, or a
// picture that failed. The file names are the prefix plus a suffix.
bool RunLiveViewDemo(ICORVANE* lib, const char* prefix) {
  if (!lib || !prefix || !*prefix) return false;
  std::vector<std::string> report;
  // Prints the collected lines and empties the list, so a line is not printed twice. They get the
  // time of the flush, not that of the event.
  auto flush = [&] {
    for (const std::string& line : report) Say(line);
    report.clear();
  };
  const std::string base = prefix;
  bool ok = true;

  // A fresh configuration folder with the layout count.
  std::string folder = (std::filesystem::temp_directory_path() / "vvhost-liveview-XXXXXX").string();
  // Fills in the X's of the name in place, so the path used from here on is the real, new folder.
  if (!mkdtemp(folder.data())) return false;
  std::ofstream(folder + "/Config.ini") << "[LiveView]\nVideoLayoutCount=16\n";
  CDataEnvironment* env = CDataEnvironment::GetData();
  env->SetConfigFolder(folder.c_str());

  winplat::Clock::UseManual(true);
  g_Start = winplat::Clock::NowMs();
  marbix::sim::SetDrawPictures(true);
  ScriptDevices();
  Say("configuration folder " + folder + " with VideoLayoutCount=16");

  DemoPage page;
  HostSink sink;
  HostCallback callback;
  // Kept beside the interface pointer because Release is called on the object while the scenario
  // works through live.
  IDVRObject* controller = nullptr;
  IQxVideoLiveView* live = nullptr;
  IQxVideoViewMain* view = nullptr;
  IVideoView* wall = nullptr;
  if (page.Open("UserVideoViewMainLiveView", "UserControl_UserVideoViewMainLiveView.xaml", 1280,
                800, &report)) {
    view = dynamic_cast<IQxVideoViewMain*>(page.Content());
    wall = view ? view->GetVideoView() : nullptr;
    controller = CreateByClassName("CQxVideoLiveView");
    live = controller ? dynamic_cast<IQxVideoLiveView*>(controller) : nullptr;
  }
  flush();
  if (!view || !wall || !live) {
    Say("the view, its wall or the controller could not be made");
    page.Close();
    if (controller) controller->Release();
    return false;
  }
  // Callback and sink are attached before Create, so calls made during it are printed as well.
  // Both are locals of this function: the sink is detached and the page closed before they go out
  // of scope.
  view->SetMsg(&callback);
  live->m_Subject.AddObject(&sink);
  Say("Create(wall, 16, UserVideoWindowLiveView) = " +
      std::to_string(live->Create(wall, 16, "UserVideoWindowLiveView")));
  // The host's choices: the title and tool bars on.
  wall->EnableVideoBars(1);
  wall->EnableToolBar(1);
  Say("layout " + LayoutOf(wall));

  // 1. Sixteen channels of four devices, each into the window FindFreeWindow picks.
  std::vector<VideoOpenInfo> records;
  // The vector is filled before any address in it is passed on, since growing it could move the
  // records.
  for (int device = 0; device < kDevices; ++device)
    for (int channel = 0; channel < kChannels; ++channel)
      records.push_back(Record(device, channel));
  for (VideoOpenInfo& info : records) live->OpenVideoAuto(&info, 0);
  Say("opened " + std::to_string(live->GetOpenCount()) + " windows; selected index " +
      std::to_string(wall->GetSelect()));
  // The clock has not moved since the opens, and a device takes 500 ms to answer, so this picture
  // shows the windows still connecting.
  ok &= page.Save(base + "-connecting.png", &report);
  flush();

  // 2. Eight seconds later every window plays, the refused channel too.
  AdvanceWithStatistics(8000, wall, live);
  int playing = 0;
  for (int id = 0; id < 16; ++id) {
    IThemeElement* root = wall->GetVideoWindow(id)->GetThemeElement();
    IThemeElement* connect = root ? root->FindElement("InfoConnect") : nullptr;
    // Open alone is not enough to count as playing: the connection text must exist and be hidden
    // as well, which leaves out a window that is still trying.
    if (live->IsVideoOpen(id) && connect && connect->GetVisibility() != Visibility_Visible)
      ++playing;
  }
  Say(std::to_string(playing) + " windows playing");
  ok &= page.Save(base + "-16.png", &report);
  flush();

  // 3. Four windows a page, page 2.
  page.Click("Layout_4");
  // The wall shows the page of the selected window; the page buttons turn on from there.
  Say("layout " + LayoutOf(wall) + ", page " + std::to_string(wall->GetPage()));
  // Pages count from 0, so page 2 is the third of the four that sixteen windows make at four a
  // page. The limit of four tries ends the loop if the button has no effect.
  for (int tries = 0; tries < 4 && wall->GetPage() != 2; ++tries) page.Click("VideoPageNext");
  AdvanceWithStatistics(1000, wall, live);
  Say("layout " + LayoutOf(wall) + ", page " + std::to_string(wall->GetPage()) + " of " +
      std::to_string(wall->GetPageCount()) + ", page buttons " +
      (Enabled(page.Content(), "VideoPagePre") ? "enabled" : "disabled") + " / " +
      (Enabled(page.Content(), "VideoPageNext") ? "enabled" : "disabled"));
  ok &= page.Save(base + "-4-page2.png", &report);
  flush();

  // 4. Sixteen to nine.
  page.Click("Size_16_9");
  AdvanceWithStatistics(1000, wall, live);
  // Read back from the file and not from the view, so the line shows that the click on the ratio
  // reached the disk.
  const CFIniFile user((folder + "/ConfigUser.ini").c_str());
  Say("user settings: VideoRatioW=" +
      std::string(user.GetDataString("LiveView", "VideoRatioW", "").GetString()) +
      " VideoRatioH=" + std::string(user.GetDataString("LiveView", "VideoRatioH", "").GetString()));
  ok &= page.Save(base + "-ratio-16-9.png", &report);
  flush();

  // 5. Six windows, window 1 selected in the large cell.
  page.Click("Layout_6");
  Say("layout " + LayoutOf(wall) + ", page " + std::to_string(wall->GetPage()));
  for (int tries = 0; tries < 4 && wall->GetPage() != 0; ++tries) page.Click("VideoPagePre");
  // The click needs an id, while the order of the windows is by index, so index 0 is translated
  // first. The loop above has gone back to page 0, where that window is shown.
  ClickWindow(page, wall, wall->GetIdByIndex(0));
  AdvanceWithStatistics(1000, wall, live);
  Say("layout " + LayoutOf(wall) + ", selected index " + std::to_string(wall->GetSelect()));
  ok &= page.Save(base + "-6.png", &report);
  flush();

  // 6. Full window: the view over the whole screen, from inside the nested loop; then an Esc in
  // a video window ends it.
  bool fullSaved = false;
  // Must be set up before the click on "FullWindow", because that click does not return until the
  // mode has ended; nothing after it could act inside the mode.
  Later inside(200, [&] {
    // The pictures are drawn again into the full-screen window.
    AdvanceWithStatistics(1000, wall, live);
    HWND full = WindowOfElement(page.Content());
    // The picture counts only if the content has moved to a window other than the page's own. If
    // the mode did not start, fullSaved stays false and the run fails.
    fullSaved = full && full != page.Hwnd() && SaveWindow(full, base + "-fullwindow.png", &report);
    flush();
    // The key is posted, not sent, so this callback returns before the loop handles it and leaves
    // the mode.
    Say("Esc in the video window of index 0");
    ::PostMessage(wall->GetVideoWindowMid(0)->GetWnd()->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
  });
  Say("click FullWindow");
  page.Click("FullWindow");
  Say("full-window mode ended");
  ok &= fullSaved;
  AdvanceWithStatistics(1000, wall, live);

  // 7. Save, clear and load the window assignments.
  page.Click("Layout_16");
  const std::string saveFile = base + "-save.dat";
  // Written next to the pictures, so it remains after the run, while the key file lies in the
  // configuration folder and is deleted with it.
  live->SaveVideoInfo(saveFile.c_str());
  const std::string bytes = ReadFile(saveFile);
  Say("save file " + saveFile + ": " + std::to_string(bytes.size()) + " bytes, password text " +
      (bytes.find("demo-pass") == std::string::npos ? "absent" : "PRESENT"));
  Say("file modes: save file " + ModeText(saveFile) + ", key file " +
      ModeText(folder + "/LiveView.key"));
  // Clearing first makes the check below meaningful: the channels it finds can only have come from
  // the file.
  live->ClearVideoAll();
  live->LoadVideoInfo(saveFile.c_str());
  Settle();
  int kept = 0;
  // Loading is expected to fill in the channels without opening them, so a window counts when it
  // has a record and is closed. ReOpenVideoAll then starts them.
  for (int id = 0; id < 16; ++id)
    if (live->HasVideoInfo(id) && !live->IsVideoOpen(id)) ++kept;
  Say(std::to_string(kept) + " windows idle with their channel loaded");
  ok &= page.Save(base + "-loaded.png", &report);
  flush();
  live->ReOpenVideoAll();
  AdvanceWithStatistics(2000, wall, live);
  Say(std::to_string(live->GetOpenCount()) + " windows open again");

  // 8. The program exits: closes tell the sinks nothing afterwards.
  env->SetIsProgramExit(1);
  live->CloseVideoAll();
  Settle();
  // The sink is detached while the controller still exists, since m_Subject belongs to it and is
  // gone after the release.
  live->m_Subject.DelObject(&sink);
  controller->Release();
  Say("controller released");
  // Closed after the controller, which was given the page's wall, and before callback leaves
  // scope, since the view holds a pointer to it.
  page.Close();
  Say("page released");
  // The exit flag is shared by the whole process, so it is cleared again for whatever the host
  // runs next.
  env->SetIsProgramExit(0);
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return ok;
}

}  // namespace nuvhost
