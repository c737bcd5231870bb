/*
 * Puts the module's playback view in a host window and works it as a user would, with clicks, a
 * pop-up menu, a layout change and the full window, saving a picture of each result.
 * RunPlaybackViewDemo joins the parts: the controller calls DemoObserver, which passes the play
 * state on to the view's menu, and the view calls DemoViewCallback, which turns menu items into
 * controller calls. PlaybackViewDemo works out where to click, describes the wall and saves the
 * pictures. Observer and callback are locals, so they are detached before their block ends.
 */
#include "host/DemoPlaybackView.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "binding/IThemeElement.h"
#include "binding/ThemeEvent.h"
#include "frame/ICORVANE.h"
#include "frame/IDVRObject.h"
#include "host/DemoPage.h"
#include "host/HostHarness.h"
#include "host/Later.h"
#include "host/PlaybackTimeBar.h"
#include "platform/stream/Marbix.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/Surface.h"
#include "platform/win/WindowTestHooks.h"
#include "playback/IQxVideoPlayback.h"
#include "video/IVideoWindow.h"
#include "wall/IQxVideoViewMain.h"
#include "wall/IVideoView.h"

namespace nuvhost {

namespace {

constexpr const char* kHostFile = "DemoPlaybackView.xaml";
constexpr const char* kTextsFile = "DemoPlaybackTexts.xaml";
constexpr const char* kAddress = "10.0.0.8";
constexpr int kPort = 6688;
// The run succeeds only if VideoCreate returns exactly this number.
constexpr int kWindows = 32;

std::string Time(const COleDateTime& t) {
  char text[32];
  snprintf(text, sizeof(text), "%02d:%02d:%02d", t.GetHour(), t.GetMinute(), t.GetSecond());
  return text;
}

// The host's observer of the controller: prints what it hears; once playing, the view's open
// and close items follow the selected window.
class DemoObserver : public IQxVideoPlaybackObserver {
 public:
  // Borrows all three pointers. View and bar are tested before each use, the report is not, so it
  // must not be null.
  DemoObserver(IQxVideoViewMain* view, CPlaybackTimeBar* bar, std::vector<std::string>* report)
      : m_View(view), m_Bar(bar), m_Report(report) {}
  void OnMessageText(int code, CString text) override {
    Line("OnMessageText(" + std::to_string(code) + ", " + text.GetString() + ")");
  }
  void OnMessageInfo(CString text) override {
    Line(std::string("OnMessageInfo(") + text.GetString() + ")");
  }
  void OnPlayStateChange(int oldState, int newState) override {
    Line("OnPlayStateChange(" + std::to_string(oldState) + ", " + std::to_string(newState) + ")");
    if (m_View) m_View->SetMenuState(newState);
  }
  int OnClipDownloadState3() override { return -1; }
  int OnClipDownloadState4() override { return -1; }
  void OnPlaybackEvent(int code, int value) override {
    Line("OnPlaybackEvent(" + std::to_string(code) + ", " + std::to_string(value) + ")");
  }
  void OnPlayerStateFlag(int flag) override {
    Line("OnPlayerStateFlag(" + std::to_string(flag) + ")");
  }
  // Adds no line to the report, unlike the other calls, since it comes again and again while
  // playing. The time kept here goes into the line for the first picture.
  void OnPlayTimeChange(COleDateTime time) override {
    m_Time = time;
    if (m_Bar) m_Bar->SetCursor(time);
  }
  void OnBixMessage(void*) override {}

  COleDateTime m_Time;

 private:
  // Takes no lock: OnBixMessage, the call that can come from the library's thread, does nothing in
  // this observer.
  void Line(const std::string& text) { m_Report->push_back("observer: " + text); }
  IQxVideoViewMain* m_View;
  CPlaybackTimeBar* m_Bar;
  std::vector<std::string>* m_Report;
};

// The host's callback of the view: prints what it hears and answers the menu's open and close
// items with the controller, for the selected window.
class DemoViewCallback : public IQxVideoViewMainMsg {
 public:
  // Wall, controller and report are borrowed and must outlive the callback's registration with the
  // view.
  DemoViewCallback(IVideoView* wall, IQxVideoPlayback* playback, std::vector<std::string>* report)
      : m_Wall(wall), m_Playback(playback), m_Report(report) {}
  void OnFullWindow(BOOL on) override {
    m_Report->push_back("host: OnFullWindow(" + std::to_string(on) + ")");
  }
  void OnContextMenu() override { m_Report->push_back("host: OnContextMenu()"); }
  // GetSelect gives a position in the layout, while the controller is called with a window id, so
  // GetIdByIndex translates. The two can differ once windows have changed places. The answer is 1
  // whatever the event's name.
  int OnPreEvent(CString name) override {
    const int id = m_Wall->GetIdByIndex(m_Wall->GetSelect());
    m_Report->push_back(std::string("host: OnPreEvent(") + name.GetString() + ") window " +
                        std::to_string(id));
    if (name == "Menu_CloseVideo") m_Playback->CloseVideoWindow(id);
    if (name == "Menu_OpenVideo") m_Playback->OpenVideoWindow(id);
    return 1;
  }
  void OnCommand(IThemeEvent* event) override {
    m_Report->push_back(std::string("host: OnCommand(") + event->GetName().GetString() + ")");
  }

 private:
  IVideoView* m_Wall;
  IQxVideoPlayback* m_Playback;
  std::vector<std::string>* m_Report;
};

// The host's record, written at its byte offsets as a host of the module's own writes it.
void FillRecord(PlaybackOpenInfo* info, CNetDevice* device) {
  // Fields are written through offsetof, so their places come from the shared declaration of
  // PlaybackOpenInfo. The channel list is assigned normally, because a vector owns storage and
  // cannot be filled by copying bytes.
  auto* bytes = reinterpret_cast<unsigned char*>(info);
  const char name[] = "Bus 12";
  // sizeof(name) includes the closing zero, so 7 bytes are copied for the six characters of "Bus
  // 12".
  std::memcpy(bytes + offsetof(PlaybackOpenInfo, m_Name), name, sizeof(name));
  // Held in an int32_t first, so that exactly four bytes are copied, whatever the size of the
  // enum.
  const int32_t type = EPlaybackType_DeviceByTime;
  std::memcpy(bytes + offsetof(PlaybackOpenInfo, m_Type), &type, sizeof(type));
  info->m_Channels = {0, 1, 2, 3};
  // Copies the pointer itself and not the device, so the device must live as long as the
  // controller may use it.
  std::memcpy(bytes + offsetof(PlaybackOpenInfo, m_pDevice), &device, sizeof(device));
  // Starts 20 s before the first span ends, so the view's pictures are taken just ahead of the
  // gap.
  const COleDateTime start(2024, 3, 5, 8, 59, 40), end(2024, 3, 5, 11, 0, 0);
  std::memcpy(bytes + offsetof(PlaybackOpenInfo, m_Start), &start, sizeof(start));
  std::memcpy(bytes + offsetof(PlaybackOpenInfo, m_End), &end, sizeof(end));
}

// The tools the scenario uses on its window: points to click, a text of the wall's state, and
// pictures with their report lines. It borrows the pointers and keeps its own copy of the prefix.
class PlaybackViewDemo {
 public:
  PlaybackViewDemo(IThemeElement* root, CWnd* top, IQxVideoViewMain* view, IVideoView* wall,
                   const char* prefix, std::vector<std::string>* report)
      : m_Root(root), m_Top(top), m_View(view), m_Wall(wall), m_Prefix(prefix), m_Report(report) {}

  // With the prefix "/tmp/pv", the name "menu" gives "/tmp/pv-menu.png".
  std::string PathOf(const char* name) const { return m_Prefix + "-" + name + ".png"; }

  // The centre of a window's cell, in screen coordinates.
  POINT CentreOf(int id) {
    // If the wall has no such window the rectangle stays zero, and the result is the wall's own
    // top left corner.
    RECT r = {0, 0, 0, 0};
    if (IVideoWindow* window = m_Wall->GetVideoWindow(id)) window->GetRect(&r);
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The window's rectangle is relative to the wall, so the point is moved to screen coordinates
    // in place, which is what the simulated clicks and WindowFromPoint take.
    m_Wall->GetWnd(0)->ClientToScreen(&p);
    return p;
  }
  // The centre of an element of the host window, in screen coordinates.
  POINT CentreOf(const char* element) {
    IThemeElement* e = m_Root->FindElement(element);
    CRect r = e ? e->GetLayoutRect() : CRect();
    POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Layout rectangles are measured within the host window, hence the conversion through the top
    // window and not through the wall.
    m_Top->ClientToScreen(&p);
    return p;
  }

  // What the wall shows: the layout and, per window of the order, its id and whether its video
  // is on.
  std::string WallText() {
    CString layout;
    m_Wall->GetLayoutName(&layout, 0);
    std::string order;
    // Walks layout positions and not ids, so the text shows which window stands where, for example
    // "order=0,1,2(closed),3". A position without a window is also marked "(closed)".
    for (int index = 0; index < m_Wall->GetVideoCount(0); ++index) {
      const int id = m_Wall->GetIdByIndex(index);
      IVideoWindow* window = m_Wall->GetVideoWindow(id);
      order += (index ? "," : "") + std::to_string(id) +
               (window && window->IsVideoOpened() ? "" : "(closed)");
    }
    return std::string("layout=") + layout.GetString() + " order=" + order;
  }

  bool Save(const char* name, const std::string& what) {
    // Invalidate and Settle come before the save, so the picture shows the window repainted in its
    // present state.
    m_Top->Invalidate();
    Settle();
    const std::string path = PathOf(name);
    const bool saved = winplat::test::SaveWindowPng(m_Top->GetSafeHwnd(), path.c_str());
    Note(name, what, saved, path);
    return saved;
  }

  // The host window with a top-level pop-up drawn over it where it stands, as the screen shows
  // the two.
  bool SaveWithPopup(const char* name, HWND popup, const std::string& what) {
    m_Top->Invalidate();
    Settle();
    const std::string path = PathOf(name);
    winplat::Surface* page = winplat::test::WindowSurface(m_Top->GetSafeHwnd());
    winplat::Surface* menu = winplat::test::WindowSurface(popup);
    bool saved = false;
    // If either surface is missing nothing is drawn and saved stays false, but the line is still
    // added to the report.
    if (page && menu) {
      RECT top, over;
      ::GetWindowRect(m_Top->GetSafeHwnd(), &top);
      ::GetWindowRect(popup, &over);
      // Drawn into a surface of its own, so the host window's pixels stay as they are.
      winplat::Surface both(page->Width(), page->Height());
      // Copies the page in one block: rows follow each other without padding, four bytes a pixel,
      // as the index py * Width() + px below also assumes.
      std::memcpy(both.Pixels(), page->Pixels(),
                  sizeof(uint32_t) * static_cast<size_t>(page->Width()) * page->Height());
      for (int y = 0; y < menu->Height(); ++y) {
        for (int x = 0; x < menu->Width(); ++x) {
          // The difference of the two screen positions places the menu on the page. With the menu
          // at 500, the window at 100 and x = 3, px is 403. Pixels that fall outside the page are
          // skipped.
          const int px = over.left - top.left + x, py = over.top - top.top + y;
          if (px < 0 || py < 0 || px >= both.Width() || py >= both.Height()) continue;
          both.Pixels()[py * both.Width() + px] = menu->PixelAt(x, y);
        }
      }
      saved = both.SavePng(path.c_str());
    }
    Note(name, what, saved, path);
    return saved;
  }

  void Note(const char* name, const std::string& what, bool saved, const std::string& path) {
    m_Report->push_back(std::string(name) + ": " + what + " " +
                        (saved ? "saved " : "could not save ") + path);
  }

 private:
  IThemeElement* m_Root;
  CWnd* m_Top;
  IQxVideoViewMain* m_View;
  IVideoView* m_Wall;
  std::string m_Prefix;
  std::vector<std::string>* m_Report;
};

// The texts a menu's pop-up drew, in order, with the layout rectangle of each.
struct DrawnText {
  // The rectangle is relative to the pop-up, not to the screen. The colour is kept because it is
  // how the demo tells a disabled item.
  std::string text;
  RECT rect;
  COLORREF color;
};
// Reads the pop-up's items from its surface's drawing log, since the demo has no access to the
// menu itself. A window without a surface gives an empty list, which the caller takes as no menu.
std::vector<DrawnText> TextsOf(HWND popup) {
  std::vector<DrawnText> out;
  winplat::Surface* surface = winplat::test::WindowSurface(popup);
  if (!surface) return out;
  for (const winplat::test::DrawOp& op : surface->DrawLog())
    if (op.name == "DrawText") out.push_back({op.text, op.rect, op.textColor});
  return out;
}

}  // namespace

bool RunPlaybackViewDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  if (!report) report = &ignored;
  if (!lib || !prefix || !*prefix) return false;
  // Both classes are looked for before the clock or the simulator is touched, so this return has
  // nothing to undo.
  for (const char* name : {"UserVideoViewMainPlayback", "CQxVideoPlayback"}) {
    if (!lib->FindClassObject(name, 0)) {
      report->push_back(std::string("the module has no class ") + name);
      return false;
    }
  }
  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  marbix::sim::PlaybackScript script;
  script.recordings = {marbix::sim::SpanOf("2024-03-05 08:00:00", "2024-03-05 09:00:00"),
                       marbix::sim::SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
  script.channelRecordings[3] = {marbix::sim::SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
  marbix::sim::ScriptPlayback(kAddress, kPort, script);

  CThemeManager* theme = CThemeManager::GetThemeManger();
  // Unreadable texts are reported but do not stop the run. They are loaded before the window that
  // is built next.
  if (!theme->LoadThemeResources(kTextsFile))
    report->push_back(std::string("the host's texts could not be read: ") +
                      theme->GetLastErrorText().GetString());
  IThemeWindow* window = ShowHostWindow(kHostFile, report);
  if (!window) {
    marbix::sim::SetDrawPictures(false);
    return false;
  }
  auto* root = dynamic_cast<IThemeElement*>(window);
  auto* top = dynamic_cast<CWnd*>(window);
  // Each step passes null on: without a root there is no view, without a view no wall, and without
  // a wall the controller is not made at all.
  auto* view = dynamic_cast<IQxVideoViewMain*>(root ? root->FindElement("PlaybackView") : nullptr);
  IVideoView* wall = view ? view->GetVideoView() : nullptr;
  IDVRObject* object = wall ? nuvhost::CreateByClassName("CQxVideoPlayback") : nullptr;
  auto* playback = dynamic_cast<IQxVideoPlayback*>(object);
  bool ok = false;
  if (!view || !wall || !playback || !top) {
    // Names the first missing link in the chain, as the later ones are then missing too.
    report->push_back(!view   ? "the host window holds no view \"PlaybackView\""
                      : !wall ? "the view found no wall \"VideoView\""
                              : "the controller could not be made");
  } else {
    // Checks that the view's wall is the very object the window finds by name. A "?" shows in the
    // report only and does not fail the run.
    report->push_back(
        std::string("wall found: ") +
        (wall == dynamic_cast<IVideoView*>(root->FindElement("VideoView")) ? "VideoView" : "?"));
    // A wrong number does not end the run here; it is compared with kWindows at the end, so the
    // pictures are still made.
    const int made = wall->VideoCreate(kWindows, "UserVideoWindowPlayback");
    report->push_back("windows made: " + std::to_string(made));
    wall->EnableVideoBars(1);  // titles, so the pictures show which window moved where
    playback->SetVideoView(wall);
    // The host's time bar goes below the wall, in the view's panel for the host's elements.
    auto* bar = new CPlaybackTimeBar();
    bar->SetName("TimeBar");
    bar->SetHeight(60);
    bar->SetSpans({{8 * 3600, 9 * 3600}, {10 * 3600, 11 * 3600}}, 7 * 3600 + 45 * 60,
                  11 * 3600 + 15 * 60);
    view->AddUserElement(bar);
    // Confirms that the view put the bar into its "UserElement" panel. This is asked before the
    // demo gives up its own reference.
    report->push_back(
        std::string("time bar added: ") +
        (bar->GetParentElement() == root->FindElement("UserElement") ? "UserElement" : "?"));
    bar->Release();  // the view's panel holds it
    DemoObserver observer(view, bar, report);
    // Added before Play, so the first state change already reaches the view's menu.
    playback->AddObject(&observer);
    DemoViewCallback callback(wall, playback, report);
    view->SetMsg(&callback);
    view->SetVideoPlayback(playback);

    CNetDevice device;
    NetDeviceInfo deviceInfo;
    deviceInfo.m_Address = kAddress;
    deviceInfo.m_Port = kPort;
    deviceInfo.m_User = "admin";
    device.SetDeviceInfo(deviceInfo);
    PlaybackOpenInfo* info = new PlaybackOpenInfo();
    FillRecord(info, &device);
    playback->SetPlaybackInfo(info);
    std::vector<PlaybackDateTimeSpan> spans = {
        {COleDateTime(2024, 3, 5, 8, 0, 0), COleDateTime(2024, 3, 5, 9, 0, 0)},
        {COleDateTime(2024, 3, 5, 10, 0, 0), COleDateTime(2024, 3, 5, 11, 0, 0)}};
    playback->SetTimeRange(&spans);
    // The record is gone before Play, so SetPlaybackInfo must have taken what it needs. The device
    // it points to stays alive until the end of this block.
    delete info;
    playback->SetPlaySpeed(0);
    playback->Play();
    // 08:59:40 plus 15 s. The three one-second steps before the full window bring the time to
    // 08:59:58, still inside the first span.
    Advance(15000);  // 08:59:55

    PlaybackViewDemo demo(root, top, view, wall, prefix, report);
    // Later results are joined with &=, so a failed picture fails the run without stopping the
    // stages after it.
    bool saved = demo.Save("view", "time=" + Time(observer.m_Time) + " " + demo.WallText());

    // A right click on window 2 selects it and pops the menu up at the cursor.
    const POINT at = demo.CentreOf(2);
    winplat::test::Click(winplat::test::MouseButton::Right, at);
    Settle();
    // Without a menu this finds the host window itself, which the test for popped rules out.
    HWND popup = ::WindowFromPoint(at);
    Advance(1000);  // the player draws the pictures of the next tick; the menu stays
    std::vector<DrawnText> texts = TextsOf(popup);
    std::string items;
    // Items drawn in the grey RGB(160, 160, 160) are listed with "(disabled)" after their text.
    for (const DrawnText& t : texts)
      items +=
          (items.empty() ? "" : ",") + t.text + (t.color == RGB(160, 160, 160) ? "(disabled)" : "");
    const bool popped = popup && popup != top->GetSafeHwnd() && !texts.empty();
    RECT menuPlace = {0, 0, 0, 0};
    if (popped) ::GetWindowRect(popup, &menuPlace);
    // If no menu came up, && skips the picture and its report line, and the run counts as failed.
    saved &= popped && demo.SaveWithPopup(
                           "menu", popup,
                           "selected=" + std::to_string(wall->GetIdByIndex(wall->GetSelect())) +
                               " at=" + std::to_string(menuPlace.left) + "," +
                               std::to_string(menuPlace.top) + " items=" + items);
    // The menu must be gone before the next click, which is meant for the layout button in the
    // host window.
    winplat::test::KeyPress(VK_ESCAPE);  // closes the menu
    Settle();

    winplat::test::Click(winplat::test::MouseButton::Left, demo.CentreOf("Layout_9"));
    Advance(1000);
    saved &= demo.Save("layout9", demo.WallText());

    // The menu again, and a click on its close item: the host closes window 2.
    winplat::test::Click(winplat::test::MouseButton::Right, demo.CentreOf(2));
    Settle();
    // The point is worked out afresh, because the new layout can have moved window 2.
    popup = ::WindowFromPoint(demo.CentreOf(2));
    RECT place = {0, 0, 0, 0};
    ::GetWindowRect(popup, &place);
    // TextsOf returns a copy, so the loop can go on even when the click inside it closes the menu.
    for (const DrawnText& t : TextsOf(popup)) {
      if (t.text != "Close video") continue;
      // The item's rectangle is relative to the pop-up, so its place is added: with place.left =
      // 500 and an item from 10 to 110, x is 560.
      POINT row = {place.left + (t.rect.left + t.rect.right) / 2,
                   place.top + (t.rect.top + t.rect.bottom) / 2};
      winplat::test::Click(winplat::test::MouseButton::Left, row);
    }
    Advance(1000);
    // The wall text should now mark window 2 as "(closed)", the effect of the callback's
    // CloseVideoWindow.
    saved &= demo.Save("closed", demo.WallText());

    // Full window, saved from inside its nested loop, then ended by the host.
    std::string fullPath = demo.PathOf("fullwindow");
    // Stays false if the delayed function never runs, which then fails the run.
    bool fullSaved = false;
    // Must be set up before FullWindow(1), which does not return until the full window ends. What
    // it captures by reference stays valid, because the enclosing function is still waiting in
    // that call.
    Later inside(500, [&] {
      Advance(1000);
      // The middle of a 1920x1080 screen, a point the full window should cover.
      HWND full = ::WindowFromPoint(POINT{960, 540});
      RECT r = {0, 0, 0, 0};
      ::GetWindowRect(full, &r);
      // The window under the point may be a child, so the search climbs to its top-level window,
      // the one that is saved and measured.
      HWND owner = ::GetAncestor(full, GA_ROOT);
      fullSaved = winplat::test::SaveWindowPng(owner, fullPath.c_str());
      ::GetWindowRect(owner, &r);
      demo.Note(
          "fullwindow",
          "screen=" + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top),
          fullSaved, fullPath);
      // Ends the nested loop, which lets the FullWindow(1) call below return.
      view->FullWindow(0);
    });
    view->FullWindow(1);
    saved &= fullSaved;
    ok = saved && made == kWindows;

    // The view lets go of controller and callback first, then the controller is stopped, loses its
    // observer and is released. Each pointer is thus withdrawn before what it points to is gone.
    view->SetVideoPlayback(nullptr);
    view->SetMsg(nullptr);
    playback->Stop();
    playback->DelObject(&observer);
    object->Release();
    Settle();
  }
  // Covers an object that was made but is not a playback controller; the one used above has
  // already been released.
  if (object && !playback) object->Release();
  CloseHostWindow(window);
  // The simulator's settings outlive this call, so drawing is switched off and the scripts are
  // cleared for whatever runs next.
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  return ok;
}

}  // namespace nuvhost
