/*
 * Plays a fixed scenario on a simulated two-monitor wall and reports whether it got the windows,
 * elements and pictures it expected. RunLiveMoreDemo sets process-wide state first, then makes the
 * page and the controller, and from there alternates input with AdvanceWithStatistics, which moves
 * the clock and feeds the open windows. The drag and the pop-up hold the caller in a nested loop,
 * so their input is queued beforehand with RunSteps and played by StepTick. Windows go by a number
 * within their monitor or by a global id; monitor 1's ids start after monitor 0's windows.
 */
#include "host/DemoLiveMore.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "binding/IThemeElement.h"
#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "host/DemoPage.h"
#include "host/HostHarness.h"
#include "liveview/IQxVideoLiveView.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/win/Clock.h"
#include "platform/win/Ole.h"
#include "platform/win/OleTestHooks.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowTestHooks.h"
#include "platform/win/Wnd.h"
#include "video/IVideoWindow.h"
#include "wall/IDlgVideoLayout.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/IVideoView.h"

namespace nuvhost {

namespace {

using winplat::test::MouseButton;

constexpr int kPort = 6605;
// Five devices of five channels give the 25 scripted channels that 16 plus 9 windows need.
// Record(25) would already name a sixth device, for which ScriptDevices makes no script.
constexpr int kDevices = 5;
constexpr int kChannels = 5;
constexpr const char* kStatistics = "width=704,height=576,framerate=25,framelen=2048,resolution=D1";

uint64_t g_Start = 0;

// The stamp is manual-clock time since g_Start, so it shows scenario time and not how long the run
// really took: 3000 ms prints as "[  3.000 s]".
void Say(const std::string& line) {
  const uint64_t ms = winplat::Clock::NowMs() - g_Start;
  printf("[%3llu.%03llu s] %s\n", static_cast<unsigned long long>(ms / 1000),
         static_cast<unsigned long long>(ms % 1000), line.c_str());
}

std::string Address(int device) { return "10.30.0." + std::to_string(device + 1); }

std::string CameraName(int n) {
  char text[16];
  snprintf(text, sizeof(text), "Cam %02d", n + 1);
  return text;
}

// Splits a running number as ScriptDevices does, so address, port and channel match a script: 21
// gives device 4 ("DVR-5"), channel 1, name "Cam 22". Fields not set here stay zero, which leaves
// the user and password empty.
VideoOpenInfo Record(int n) {
  const int device = n / kChannels, channel = n % kChannels;
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, ("DVR-" + std::to_string(device + 1)).c_str());
  VideoOpenInfo::SetText(info.szAddress, Address(device).c_str());
  VideoOpenInfo::SetText(info.szName, CameraName(n).c_str());
  info.nChannel = channel;
  info.nPort = kPort;
  info.nStreamType = 1;
  return info;
}

void ScriptDevices() {
  for (int n = 0; n < kDevices * kChannels; ++n) {
    marbix::sim::DeviceScript script;
    script.openDelayMs = 300;
    script.statusEveryMs = 1000;
    script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, 704, 576);
    script.channelName = CameraName(n);
    marbix::sim::ScriptDevice(Address(n / kChannels).c_str(), kPort, n % kChannels, script);
  }
}

// The host hands every open window its statistics text once a second, as a live view would.
void AdvanceWithStatistics(int ms, IVideoView* view, IQxVideoLiveView* live) {
  // Moves time in slices of at most a second and hands out the text after each: 2500 ms becomes
  // 1000, 1000 and 500, with three texts per open window. With 0 ms the loop is skipped and only
  // Settle runs.
  for (int done = 0; done < ms; done += 1000) {
    Advance(ms - done < 1000 ? ms - done : 1000);
    for (int id = 0; id < view->GetVideoCount(-1); ++id)
      if (live->IsVideoOpen(id) && view->GetVideoWindow(id))
        view->GetVideoWindow(id)->SendWindowMessage(1034, 0, reinterpret_cast<LPARAM>(kStatistics));
  }
  Settle();
}

// Steps run one per tick of a thread timer, the first after `firstMs`: the way to act inside a
// nested loop (the drag, the pop-up).
std::vector<std::function<void()>> g_Steps;
// Index of the next step to start; equal to the size of g_Steps once none is left.
size_t g_Next = 0;
// Zero while no steps are pending, which is what StepTick tests before it re-arms or kills the
// timer.
UINT_PTR g_Timer = 0;

void CALLBACK StepTick(HWND, UINT, UINT_PTR, DWORD) {
  // The first tick replaces the long first wait by a 10 ms period under the same timer id. With
  // firstMs 305 the steps fall due at 305, 315, 325 and 335 ms.
  if (g_Next == 0 && g_Timer) g_Timer = ::SetTimer(nullptr, g_Timer, 10, &StepTick);
  if (g_Next < g_Steps.size()) {
    // The index moves on before the step runs: a step may pump messages itself, and a tick
    // arriving then must not start the same step again.
    size_t current = g_Next++;
    g_Steps[current]();
  }
  // g_Timer is tested as well because a tick nested inside the last step may have stopped the
  // timer already.
  if (g_Next >= g_Steps.size() && g_Timer) {
    ::KillTimer(nullptr, g_Timer);
    g_Timer = 0;
  }
}

// There is one list and one timer id for the whole file, so the previous steps must have finished
// before new ones are queued. What the steps capture by reference must live until the last of them
// has run.
void RunSteps(std::vector<std::function<void()>> steps, UINT firstMs) {
  g_Steps = std::move(steps);
  g_Next = 0;
  g_Timer = ::SetTimer(nullptr, 0, firstMs, &StepTick);
}

// The top-level window of a monitor's wall.
HWND MonitorWindow(IVideoView* view, int screen) {
  // Null when the monitor has no wall; RunLiveMoreDemo uses that to tell whether the second wall
  // was made.
  CWnd* wall = view->GetWnd(screen);
  return wall ? ::GetAncestor(wall->GetSafeHwnd(), GA_ROOT) : nullptr;
}

// The middle of a window's cell on the screen (`screen` the monitor, `id` the global id).
POINT CellCenter(IVideoView* view, int screen, int id, int dx = 0) {
  // The cell is in client coordinates of the monitor's wall window, hence the conversion with that
  // same window. A cell from (480, 0) to (960, 270) gives (720, 135) before it. The window and the
  // wall must exist, as neither is tested here.
  RECT cell = {};
  view->GetVideoWindow(id)->GetRect(&cell);
  POINT at = {(cell.left + cell.right) / 2 + dx, (cell.top + cell.bottom) / 2};
  ::ClientToScreen(view->GetWnd(screen)->GetSafeHwnd(), &at);
  return at;
}

// A left click at the named element of a theme window.
bool ClickElementOf(HWND window, const char* name) {
  CWnd* wnd = CWnd::FromHandle(window);
  auto* root = wnd ? dynamic_cast<IThemeElement*>(wnd) : nullptr;
  IThemeElement* element = root ? root->FindElement(name) : nullptr;
  // False means the element was not found. True says that the click was sent, not that the element
  // reacted to it.
  if (!element) return false;
  const CRect rect = element->GetLayoutRect();
  POINT at = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ::ClientToScreen(window, &at);
  winplat::test::Click(MouseButton::Left, at);
  Settle();
  return true;
}

std::string LayoutOf(IVideoView* view, int screen) {
  CString name;
  view->GetLayoutName(&name, screen);
  return name.GetString();
}

std::string ChannelIn(IQxVideoLiveView* live, int id) {
  const VideoOpenInfo* info = live->GetVideoInfo(id);
  // A record pointer alone does not mean the window has a channel, so HasVideoInfo is asked too.
  if (!info || !live->HasVideoInfo(id)) return "(empty)";
  return std::string(info->GetName().GetString()) +
         (live->IsVideoOpen(id) ? " playing" : " closed");
}

// Which channel each window of a monitor shows, in window order.
void SayMonitor(IVideoView* view, IQxVideoLiveView* live, int screen, int base) {
  // Lines show the number within the monitor, while the controller is asked by global id: with
  // base 16, local window 5 is looked up as 21.
  std::string line = "monitor " + std::to_string(screen) + " (" + LayoutOf(view, screen) + "):";
  for (int local = 0; local < view->GetVideoCount(screen); ++local)
    line += " " + std::to_string(local) + "=" + ChannelIn(live, base + local);
  Say(line);
}

bool SaveMonitor(IVideoView* view, int screen, const std::string& path) {
  // The whole window is invalidated and Settle lets it paint before the picture is taken, so the
  // file shows the present state and not an earlier painting.
  HWND window = MonitorWindow(view, screen);
  ::InvalidateRect(window, nullptr, TRUE);
  Settle();
  std::vector<std::string> report;
  const bool saved = SaveWindow(window, path, &report);
  for (const std::string& line : report) Say(line);
  return saved;
}

}  // namespace

bool RunLiveMoreDemo(ICORVANE* lib, const char* prefix) {
  if (!lib || !prefix || !*prefix) return false;
  const std::string base = prefix;
  bool ok = true;

  std::string folder = (std::filesystem::temp_directory_path() / "vvhost-livemore-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so folder holds the real path afterwards.
  // Nothing shared has been changed yet, so a plain return is enough here.
  if (!mkdtemp(folder.data())) return false;
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the folder is made current.
  std::ofstream(folder + "/Config.ini") << "[LiveView]\nScreen=16,9\n";
  CDataEnvironment* env = CDataEnvironment::GetData();
  env->SetConfigFolder(folder.c_str());

  // Clock, monitors and scripts are set before the page and the controller are made, so both start
  // out on the simulated screens and time.
  winplat::Clock::UseManual(true);
  g_Start = winplat::Clock::NowMs();
  winplat::test::SetMonitors(
      {{{0, 0, 1920, 1080}, {0, 0, 0, 0}}, {{1920, 0, 3200, 1024}, {0, 0, 0, 0}}});
  marbix::sim::SetDrawPictures(true);
  ScriptDevices();
  Say("monitors 1920x1080 at (0, 0) and 1280x1024 at (1920, 0); LiveView Screen=16,9");

  std::vector<std::string> report;
  DemoPage page;
  IDVRObject* controller = nullptr;
  IQxVideoLiveView* live = nullptr;
  IQxVideoViewMain* main = nullptr;
  IVideoView* view = nullptr;
  if (page.Open("UserVideoViewMainLiveViewMore", "UserControl_UserVideoViewMainLiveViewMore.xaml",
                1920, 1080, &report)) {
    // The host's themed window is the application's main window.
    winplat::test::SetMainWnd(CWnd::FromHandle(page.Hwnd()));
    main = dynamic_cast<IQxVideoViewMain*>(page.Content());
    view = main ? main->GetVideoView() : nullptr;
    controller = CreateByClassName("CQxVideoLiveView");
    live = controller ? dynamic_cast<IQxVideoLiveView*>(controller) : nullptr;
  }
  for (const std::string& line : report) Say(line);
  if (!view || !live) {
    Say("the multi-monitor view or the controller could not be made");
    if (controller) controller->Release();
    page.Close();
    return false;
  }
  Say("Create(view, 0, UserVideoWindowLiveView) = " +
      std::to_string(live->Create(view, 0, "UserVideoWindowLiveView")));
  const int windows = view->GetVideoCount(-1);
  const int wall0 = view->GetVideoCount(0), wall1 = view->GetVideoCount(1);
  Say("walls: " + std::string(MonitorWindow(view, 1) ? "2" : "1") + " (" + std::to_string(wall0) +
      " + " + std::to_string(wall1) + " windows, " + std::to_string(windows) +
      " in all), layouts " + LayoutOf(view, 0) + " / " + LayoutOf(view, 1));
  // 25 is the 16 + 9 of the "Screen" entry written above. A mismatch fails the run but lets it go
  // on, so the pictures can still show what happened.
  if (windows != 25 || !MonitorWindow(view, 1)) ok = false;

  // 25 channels, one per window.
  std::vector<VideoOpenInfo> records;
  // All records exist before the first pointer to one is passed on; filling and opening in one
  // loop could move earlier records as the vector grows.
  for (int n = 0; n < windows; ++n) records.push_back(Record(n));
  for (int n = 0; n < windows; ++n) live->OpenVideo(n, &records[static_cast<size_t>(n)], 0);
  AdvanceWithStatistics(3000, view, live);
  int playing = 0;
  for (int id = 0; id < windows; ++id) playing += live->IsVideoOpen(id) ? 1 : 0;
  Say("playing: " + std::to_string(playing) + " of " + std::to_string(windows));
  SayMonitor(view, live, 0, 0);
  SayMonitor(view, live, 1, wall0);
  // The &= does not short-circuit, so later pictures are still saved after one has failed.
  ok &= SaveMonitor(view, 0, base + "-monitor0.png");
  ok &= SaveMonitor(view, 1, base + "-monitor1.png");

  // Window 3 of monitor 0 dragged onto window 5 of monitor 1.
  const int from = 3, to = wall0 + 5;
  // The press selects the window; held past 300 ms it starts the drag.
  winplat::test::MouseDown(MouseButton::Left, CellCenter(view, 0, from));
  Settle();
  Say("press on window 3 of monitor 0 (" + ChannelIn(live, from) + ") and hold");
  // Both points are worked out before the drag starts and copied into the steps. The second lies
  // 12 pixels to the right, which gives a second move within the target window.
  const POINT target = CellCenter(view, 1, to), onTarget = CellCenter(view, 1, to, 12);
  bool dragSaved = false;
  // Two moves, the picture, then the release: the picture has to come before the button goes up,
  // because the target frame is there only during the drag.
  RunSteps({[target] { winplat::test::MouseMove(target); },
            [onTarget] { winplat::test::MouseMove(onTarget); },
            [&] {
              Say("over window 5 of monitor 1 (" + ChannelIn(live, to) + ")");
              std::vector<std::string> lines;
              dragSaved = SaveWindow(MonitorWindow(view, 1), base + "-drag-monitor1.png", &lines);
              for (const std::string& line : lines) Say(line);
            },
            [onTarget] { winplat::test::MouseUp(MouseButton::Left, onTarget); }},
           305);
  // Moves the clock to the 300 ms at which the hold becomes a drag, 5 ms short of the first step,
  // so no move arrives before the drag can begin.
  winplat::Clock::Advance(300);
  Settle();
  // Still false if the picture step did not run, so a drag that never started fails the demo too.
  ok &= dragSaved;
  Say(std::string("drop: ") +
      (winplat::test::LastDragResult() == DROPEFFECT_MOVE ? "moved" : "nothing moved"));
  AdvanceWithStatistics(2000, view, live);
  Say("window 3 of monitor 0 now " + ChannelIn(live, from) + ", window 5 of monitor 1 now " +
      ChannelIn(live, to) + "; selected index " + std::to_string(view->GetSelect()));
  ok &= SaveMonitor(view, 0, base + "-exchanged-monitor0.png");
  ok &= SaveMonitor(view, 1, base + "-exchanged-monitor1.png");

  // Monitor 1's own tool bar.
  ok &= ClickElementOf(MonitorWindow(view, 1), "Layout_4");
  AdvanceWithStatistics(1000, view, live);
  Say("monitor 1 layout " + LayoutOf(view, 1) +
      ", on the page of its selected window 5 (windows 4 "
      "to 7); monitor 0 layout " +
      LayoutOf(view, 0));
  // Four windows a page put window 5 on page 1 (5 / 4 = 1), windows 4 to 7. The next page starts
  // at 8, the last of the nine, and so holds a single window.
  ok &= SaveMonitor(view, 1, base + "-monitor1-layout4.png");
  ok &= ClickElementOf(MonitorWindow(view, 1), "VideoPageNext");
  AdvanceWithStatistics(1000, view, live);
  Say("monitor 1 next page (window 8)");
  SayMonitor(view, live, 1, wall0);
  ok &= SaveMonitor(view, 1, base + "-monitor1-page2.png");

  // The layout pop-up for the view, over the main monitor.
  IDVRObject* chooserObject = CreateByClassName("CDlgVideoLayout");
  auto* chooser = chooserObject ? dynamic_cast<IDlgVideoLayout*>(chooserObject) : nullptr;
  if (chooser) {
    HWND popup = nullptr;
    bool chooserSaved = false;
    RunSteps({[&] {
                // The handle is fetched inside the step, while Show is running, and kept for the
                // click in the next step.
                popup = dynamic_cast<CWnd*>(chooserObject)->GetSafeHwnd();
                std::vector<std::string> lines;
                chooserSaved = popup && SaveWindow(popup, base + "-chooser.png", &lines);
                for (const std::string& line : lines) Say(line);
              },
              [&] { ClickElementOf(popup, "Layout_9"); }},
             100);
    Say("layout pop-up shown");
    // Show returns once the pop-up has closed, which the queued click on "Layout_9" brings about;
    // the steps must therefore be queued before this call.
    const int result = chooser->Show(view);
    Say("layout pop-up closed (" + std::to_string(result) + "); monitor 0 layout " +
        LayoutOf(view, 0));
    ok &= chooserSaved;
    chooserObject->Release();
  } else {
    Say("no layout pop-up");
    ok = false;
  }

  // The host lets everything go.
  env->SetIsProgramExit(1);
  live->CloseVideoAll();
  Settle();
  // The controller was given the page's view in Create, so it is released while that view still
  // exists; the page closes after it.
  controller->Release();
  Say("controller released");
  page.Close();
  winplat::test::SetMainWnd(nullptr);
  Say("page released");
  env->SetIsProgramExit(0);
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  winplat::test::ResetMonitors();
  // The environment lets go of the folder before it is deleted, so its path does not stay current.
  env->SetConfigFolder(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return ok;
}

}  // namespace nuvhost
