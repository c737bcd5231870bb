#include "host/DemoWall.h"

#include <cstdio>
#include <memory>

#include "binding/IThemeElement.h"
#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "host/DemoPage.h"
#include "host/HostHarness.h"
#include "liveview/IQxVideoLiveView.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "video/IVideoWindow.h"
#include "wall/IVideoView.h"
#include "wall/WindowLayoutData.h"

namespace nuvhost {

namespace {

constexpr const char* kHostFile = "DemoWall.xaml";
constexpr const char* kAddress = "192.168.1.40";
constexpr int kPort = 6605;
constexpr int kWindows = 16;
const char* const kNames[kWindows] = {
    "Front door", "Yard", "Gate",  "Dock 1", "Dock 2",    "Office",     "Lobby", "Stairs",
    "Garage",     "Cab",  "Cargo", "Rear",   "Left side", "Right side", "Roof",  "Street"};

constexpr const char* kStatistics = "width=704,height=576,framerate=25,framelen=2048,resolution=D1";

// The wall whose windows get a statistics text once a second, as a live view gives them.
IVideoView* g_StatisticsWall = nullptr;
int g_Elapsed = 0;

void AdvanceWithStatistics(int ms) {
  for (int done = 0; done < ms; done += 100) {
    winplat::Clock::Advance(100);
    Settle();
    g_Elapsed += 100;
    if (g_Elapsed % 1000 != 0 || !g_StatisticsWall) continue;
    for (int id = 0; id < kWindows; ++id)
      if (IVideoWindow* window = g_StatisticsWall->GetVideoWindow(id))
        window->SendWindowMessage(1034, 0, reinterpret_cast<LPARAM>(kStatistics));
  }
}

// The host's own observer of the wall.
class DemoObserver : public IVideoView_Observer {
 public:
  int OnSelectChanged(int oldId, int newId) override {
    lines.push_back("observer: OnSelectChanged(" + std::to_string(oldId) + ", " +
                    std::to_string(newId) + ")");
    return 0;
  }
  int OnFullWindowChanged(bool full) override {
    lines.push_back(std::string("observer: OnFullWindowChanged(") + (full ? "true" : "false") +
                    ")");
    return 0;
  }
  std::vector<std::string> lines;
};

class WallDemo {
 public:
  WallDemo(IVideoView* wall, CWnd* top, const char* prefix, std::vector<std::string>* report)
      : m_Wall(wall), m_Top(top), m_Prefix(prefix), m_Report(report) {}

  // The centre of the window's cell, in screen coordinates.
  POINT CentreOf(int id) {
    RECT r = {0, 0, 0, 0};
    if (IVideoWindow* window = m_Wall->GetVideoWindow(id)) window->GetRect(&r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    m_Wall->GetWnd(0)->ClientToScreen(&p);
    return p;
  }

  // Saves the window as <prefix>-<name>.png and reports what the wall shows.
  bool Save(const char* name) {
    m_Wall->GetWnd(0)->Invalidate();
    AdvanceWithStatistics(200);  // the streams draw their next pictures at the new sizes
    const std::string path = m_Prefix + "-" + name + ".png";
    const bool saved = winplat::test::SaveWindowPng(m_Top->GetSafeHwnd(), path.c_str());
    CString layout;
    m_Wall->GetLayoutName(&layout, 0);
    int shown = 0;
    for (int id = 0; id < kWindows; ++id) {
      RECT r = {0, 0, 0, 0};
      IVideoWindow* window = m_Wall->GetVideoWindow(id);
      // Windows off the page carry the engine's hidden rectangle (-1, -1, 0, 0).
      if (window && window->GetRect(&r) && r.right - r.left > 1) ++shown;
    }
    char line[256];
    snprintf(line, sizeof(line), "%s: layout=%s page=%d selected=%d shown=%d %s %s", name,
             layout.GetString(), m_Wall->GetPage(), m_Wall->GetSelect(), shown,
             saved ? "saved" : "could not save", path.c_str());
    m_Report->push_back(line);
    return saved;
  }

 private:
  IVideoView* m_Wall;
  CWnd* m_Top;
  std::string m_Prefix;
  std::vector<std::string>* m_Report;
};

// The host's own layout: one 3 x 2 cell and six unit cells on a 4 x 3 grid.
WindowLayoutInfo CustomLayout() {
  WindowLayoutInfo info;
  info.Width = 4;
  info.Height = 3;
  info.Name = "Custom_7";
  info.Cells = {CRect(0, 0, 3, 2), CRect(3, 0, 4, 1), CRect(3, 1, 4, 2), CRect(0, 2, 1, 3),
                CRect(1, 2, 2, 3), CRect(2, 2, 3, 3), CRect(3, 2, 4, 3)};
  info.Count = static_cast<int>(info.Cells.size());
  return info;
}

}  // namespace

bool RunWallDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  if (!report) report = &ignored;
  if (!lib || !prefix || !*prefix) return false;
  if (!lib->FindClassObject("UserWindowWallLiveView", 0)) {
    report->push_back("the module has no class UserWindowWallLiveView");
    return false;
  }
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  for (int channel = 0; channel < kWindows; ++channel) {
    marbix::sim::DeviceScript script;
    script.channelName = kNames[channel];
    script.statusEveryMs = 1000;
    script.statusGenerator = marbix::sim::SteadyStatus(2048, 25, 704, 576);
    marbix::sim::ScriptDevice(kAddress, kPort, channel, script);
  }

  IThemeWindow* window = ShowHostWindow(kHostFile, report);
  if (!window) {
    marbix::sim::SetDrawPictures(false);
    return false;
  }
  auto* root = dynamic_cast<IThemeElement*>(window);
  auto* top = dynamic_cast<CWnd*>(window);
  IVideoView* wall = root ? dynamic_cast<IVideoView*>(root->FindElement("VideoView")) : nullptr;
  bool ok = false;
  DemoObserver observer;
  IDVRObject* controller = CreateByClassName("CQxVideoLiveView");
  auto* live = controller ? dynamic_cast<IQxVideoLiveView*>(controller) : nullptr;
  if (!wall || !top || !live) {
    report->push_back("the host window holds no wall \"VideoView\", or there is no controller");
  } else {
    // The live-view controller makes the windows and their stream windows; the host opens a
    // channel in each and then listens to the wall itself.
    const int made =
        live->Create(wall, kWindows, "UserVideoWindowLiveView") ? live->GetVideoCount() : 0;
    wall->EnableVideoBars(1);
    wall->EnableToolBar(1);
    report->push_back("windows made: " + std::to_string(made));
    for (int id = 0; id < made; ++id) {
      VideoOpenInfo info = {};
      VideoOpenInfo::SetText(info.szDevice, "DEMO-16");
      VideoOpenInfo::SetText(info.szAddress, kAddress);
      VideoOpenInfo::SetText(info.szName, kNames[id]);
      info.nChannel = id;
      info.nPort = kPort;
      info.nStreamType = 1;
      live->OpenVideo(wall->GetIndexById(id), &info, 0);
    }
    wall->AddObject(&observer);
    g_StatisticsWall = wall;
    AdvanceWithStatistics(3000);  // opened; status records set the pictures' ratio

    WallDemo demo(wall, top, prefix, report);
    bool saved = made == kWindows;
    wall->SetLayout("Layout_16", 0);
    wall->SetSelect(0);
    saved &= demo.Save("layout16");
    wall->SetLayout("Layout_4", 0);
    saved &= demo.Save("layout4-page0");
    wall->PrevPage(0);  // from page 0 to the last page
    saved &= demo.Save("layout4-page3");
    wall->SetLayout("Layout_6", 0);
    saved &= demo.Save("layout6");
    wall->SetLayout("Layout_10", 0);
    saved &= demo.Save("layout10");

    wall->SetLayout("Layout_16", 0);
    Settle();
    winplat::test::DoubleClick(winplat::test::MouseButton::Left, demo.CentreOf(6));
    Settle();
    saved &= demo.Save("maximised");
    winplat::test::DoubleClick(winplat::test::MouseButton::Left, demo.CentreOf(6));
    Settle();
    saved &= demo.Save("restored");

    wall->SetDragEnable(1);
    const POINT from = demo.CentreOf(2);
    const POINT to = demo.CentreOf(5);
    winplat::test::MouseDown(winplat::test::MouseButton::Left, from);
    Settle();
    winplat::test::MouseMove(to);
    Settle();
    winplat::test::MouseUp(winplat::test::MouseButton::Left, to);
    Settle();
    AdvanceWithStatistics(400);  // the wall's repaint after the relayout
    saved &= demo.Save("swapped");

    WindowLayoutInfo custom = CustomLayout();
    IWindowLayoutData* layouts = wall->GetLayoutData();
    if (layouts && layouts->Add(&custom)) wall->SetLayout(custom.Name, 0);
    saved &= demo.Save("custom");
    ok = saved;

    g_StatisticsWall = nullptr;
    for (const std::string& line : observer.lines) report->push_back(line);
    wall->DelObject(&observer);
    live->CloseVideoAll();
  }
  if (controller) controller->Release();
  CloseHostWindow(window);
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  return ok;
}

}  // namespace nuvhost
