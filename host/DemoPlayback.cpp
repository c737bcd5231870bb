/*
 * Plays a simulated recorder's day through a CQxVideoPlayback controller on a manual clock and
 * saves a picture at five stages. RunPlaybackDemo scripts the simulator, makes the window and the
 * controller, and hands the controller its wall, observer, device, channels, spans and start time
 * before it calls Play. The controller answers through DemoObserver, which keeps the last time and
 * state it heard, and AdvanceUntil steps the clock until those show that a stage is reached. One
 * flag chains the stages, so after the first failure no later picture is saved.
 */
#include "host/DemoPlayback.h"

#include <cstdio>
#include <functional>
#include <mutex>

#include "frame/ICORVANE.h"
#include "frame/IDVRClassObjectImp.h"
#include "frame/IDVRObject.h"
#include "host/DemoPage.h"
#include "host/PlaybackTimeBar.h"
#include "platform/stream/Marbix.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "playback/IQxVideoPlayback.h"
#include "video/IVideoWindow.h"
#include "wall/IVideoView.h"

namespace nuvhost {

namespace {

// The simulator's script and the device record both take this address and port, which ties the
// device to its recordings.
constexpr const char* kAddress = "10.0.0.8";
constexpr int kPort = 6688;

std::string TimeText(const COleDateTime& t) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(),
                t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
  return buffer;
}

// A time on the one day the script has recordings for; the stage times below are all given this
// way.
COleDateTime At(int hour, int minute, int second) {
  return COleDateTime(2024, 3, 5, hour, minute, second);
}

// The host's observer: reports every call, and moves the time bar's cursor.
class DemoObserver : public IQxVideoPlaybackObserver {
 public:
  // Borrows both pointers. The bar may be null, because the observer is made before the window's
  // elements are checked.
  DemoObserver(std::vector<std::string>* report, CPlaybackTimeBar* bar)
      : m_Report(report), m_Bar(bar) {}

  void OnMessageText(int code, CString text) override {
    Say("OnMessageText(" + std::to_string(code) + "," + text.GetString() + ")");
  }
  void OnMessageInfo(CString text) override {
    Say(std::string("OnMessageInfo(") + text.GetString() + ")");
  }
  // Keeps the new state because the last stage waits for EPlayState_End and not for a time.
  void OnPlayStateChange(int oldState, int newState) override {
    state = newState;
    Say("OnPlayStateChange(" + std::to_string(oldState) + "," + std::to_string(newState) + ")");
  }
  int OnClipDownloadState3() override {
    Say("OnClipDownloadState3()");
    return -1;
  }
  int OnClipDownloadState4() override {
    Say("OnClipDownloadState4()");
    return -1;
  }
  void OnPlaybackEvent(int code, int value) override {
    Say("OnPlaybackEvent(" + std::to_string(code) + "," + std::to_string(value) + ")");
  }
  void OnPlayerStateFlag(int flag) override {
    Say("OnPlayerStateFlag(" + std::to_string(flag) + ")");
  }
  // Stores the time before anything else; the stages compare it with the exact second they wait
  // for.
  void OnPlayTimeChange(COleDateTime time) override {
    last = time;
    if (m_Bar) m_Bar->SetCursor(time);
    Say("OnPlayTimeChange(" + TimeText(time) + ")");
  }
  void OnBixMessage(void*) override { Say("OnBixMessage()"); }  // the library's thread

  COleDateTime last;
  int state = 0;

 private:
  // The lock covers the append, so observer lines from two threads cannot enter the vector at
  // once.
  void Say(const std::string& line) {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Report->push_back("observer: " + line);
  }
  std::mutex m_Lock;  // OnBixMessage reports from the library's thread
  std::vector<std::string>* m_Report;
  CPlaybackTimeBar* m_Bar;
};

// The clock on, second by second, until `done` or `limitS` seconds.
bool AdvanceUntil(int limitS, const std::function<bool()>& done) {
  // The condition is tested before each step, so one that already holds costs no time. A limit of
  // 30 allows at most 30 one-second steps.
  for (int s = 0; s < limitS && !done(); ++s) {
    winplat::Clock::Advance(1000);
    Settle();
  }
  // Asks once more, so a condition met by the very last step still counts as reached.
  return done();
}

}  // namespace

bool RunPlaybackDemo(ICORVANE* lib, const char* prefix, std::vector<std::string>* report) {
  std::vector<std::string> ignored;
  // A null report is swapped for a local vector, so the code below can append without checking.
  if (!report) report = &ignored;
  if (!lib || !prefix || !*prefix) return false;
  IDVRClassObject* cls = lib->FindClassObject("CQxVideoPlayback", 0);
  if (!cls) {
    report->push_back("the module has no class CQxVideoPlayback");
    return false;
  }
  // The host's own element, made by name like the module's.
  static IDVRClassObjectImp<CPlaybackTimeBar> s_TimeBar("PlaybackTimeBar", "IThemeControlContent");

  winplat::Clock::UseManual(true);
  marbix::sim::SetDrawPictures(true);
  // Bus 12's recorder: channels 1 to 3 recorded 08:00-09:00 and 10:00-11:00, channel 4 only
  // 10:00-11:00.
  marbix::sim::PlaybackScript script;
  script.recordings = {marbix::sim::SpanOf("2024-03-05 08:00:00", "2024-03-05 09:00:00"),
                       marbix::sim::SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
  // Index 3 is channel 4: channels count from 0 here, as in the list given to SetChannels.
  script.channelRecordings[3] = {marbix::sim::SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
  marbix::sim::ScriptPlayback(kAddress, kPort, script);
  NetDeviceInfo info;
  info.m_Address = kAddress;
  info.m_Port = kPort;
  info.m_User = "admin";
  CNetDevice device(info);

  CThemeManager* theme = CThemeManager::GetThemeManger();
  IThemeWindow* window = theme->InstanceThemeWindow("VvhostPlayback.xaml");
  IDVRObject* object = cls->CreateInstance();
  auto* playback = object ? dynamic_cast<IQxVideoPlayback*>(object) : nullptr;
  auto* root = window ? dynamic_cast<IThemeElement*>(window) : nullptr;
  // Either half may have failed alone, so the branch releases whichever was made. The theme's
  // error text is added only when the controller exists and the window is what is missing.
  if (!playback || !root) {
    report->push_back(std::string("could not make ") +
                      (playback ? "the window: " : "the controller") +
                      (playback ? theme->GetLastErrorText().GetString() : ""));
    if (object) object->Release();
    if (window) dynamic_cast<IDVRObject*>(window)->Release();
    return false;
  }
  window->Show();
  Settle();
  auto* wall = dynamic_cast<IVideoView*>(root->FindElement("VideoView"));
  auto* bar = dynamic_cast<CPlaybackTimeBar*>(root->FindElement("TimeBar"));
  DemoObserver observer(report, bar);
  HWND top = dynamic_cast<CThemeWindowBase*>(window)->GetSafeHwnd();
  bool ok = false;
  // Only compared with the objects in the call log, never dereferenced.
  const void* player = nullptr;

  // Adds one line for windows 0 to 3. A missing window or host is passed on as a null handle, so
  // the line always has four entries.
  auto pictures = [&](const char* stage) {
    std::string line = std::string("pictures ") + stage + ":";
    for (int c = 0; c < 4; ++c) {
      IVideoWindow* w = wall->GetVideoWindow(c);
      CWnd* host = w ? w->GetHostWnd() : nullptr;
      line +=
          (c ? " | " : " ") + marbix::sim::DrawnPictureText(host ? host->GetSafeHwnd() : nullptr);
    }
    report->push_back(line);
  };
  auto save = [&](const char* stage) {
    pictures(stage);
    Settle();
    const std::string path = std::string(prefix) + "-" + stage + ".png";
    const bool saved = winplat::test::SaveWindowPng(top, path.c_str());
    report->push_back((saved ? "saved " : "could not save ") + path);
    return saved;
  };
  // An exact match, so a stage time must be one the playback really reports and not one it steps
  // over.
  auto reached = [&](int h, int m, int s) { return observer.last == At(h, m, s); };

  if (!wall || !bar) {
    report->push_back("the window has no VideoView or TimeBar");
  } else if (wall->VideoCreate(32, "UserVideoWindowPlayback") != 32) {
    report->push_back("the wall made no windows");
  } else {
    // The bar counts seconds from midnight: 8 * 3600 = 28800 is 08:00. It shows 07:45 to 11:15, a
    // quarter of an hour beyond the recordings on both sides.
    bar->SetSpans({{8 * 3600, 9 * 3600}, {10 * 3600, 11 * 3600}}, 7 * 3600 + 45 * 60,
                  11 * 3600 + 15 * 60);
    playback->SetVideoView(wall);
    playback->AddObject(&observer);
    // The controller gets a pointer to a local device, so it must be stopped and released before
    // this function returns.
    playback->SetPlayDevice("Bus 12", &device, "");
    std::vector<int> channels = {0, 1, 2, 3};
    playback->SetChannels(&channels);
    std::vector<PlaybackDateTimeSpan> spans = {{At(8, 0, 0), At(9, 0, 0)},
                                               {At(10, 0, 0), At(11, 0, 0)}};
    playback->SetTimeRange(&spans);
    playback->SetCurTime(At(8, 59, 40));
    playback->SetPlaySpeed(0);
    // Emptied just before Play, so the player's calls counted at the end belong to this playback
    // alone.
    marbix::sim::ClearCallLog();
    playback->Play();
    Settle();
    for (const marbix::sim::Call& call : marbix::sim::CallLog()) {
      if (call.operation == "OpenPlayer") player = call.object;
    }

    bool stages = AdvanceUntil(30, [&] { return reached(8, 59, 55); }) && save("forward");
    // Into the gap: the next tick finds 09:00:01 unrecorded and jumps to 10:00:00.
    stages = stages && AdvanceUntil(30, [&] { return reached(10, 0, 2); }) && save("gap");
    // Level 3: eight times as fast.
    playback->SetPlaySpeed(3);
    // From 10:00:02, two steps of eight seconds land exactly on 10:00:18.
    stages = stages && AdvanceUntil(10, [&] { return reached(10, 0, 18); }) && save("fast");
    // Backwards, still fast, across the gap to the end of the first span; paused there.
    playback->RPlay();
    stages = stages && AdvanceUntil(30, [&] { return reached(9, 0, 0); });
    if (stages) {
      // Paused before the clock moves another 300 ms, so the playback does not run on from
      // 09:00:00.
      playback->Pause(1);
      Advance(300);
      stages = save("reverse");
    }
    // Forward again, at normal speed, to the end of the day's recordings.
    playback->SetCurTime(At(10, 59, 52));
    // The seek and the new Play happen even if an earlier stage failed; only the waits and
    // pictures are skipped. From 10:59:52 the end is 8 s away, well inside the limit of 30.
    playback->SetPlaySpeed(0);
    playback->Play();
    stages = stages && AdvanceUntil(30, [&] { return observer.state == EPlayState_End; });
    if (stages) Advance(300);
    ok = stages && save("end");
    if (!ok) report->push_back("the playback stopped at " + TimeText(observer.last));
    int calls = 0;
    for (const marbix::sim::Call& call : marbix::sim::CallLog()) calls += call.object == player;
    report->push_back("player calls: " + std::to_string(calls));
    playback->Stop();
    // The observer lives on this stack, so it must be taken off before the block ends. Stop comes
    // first, so it can still hear what stopping causes.
    playback->DelObject(&observer);
  }
  // The controller goes before the window, because it was given a wall that belongs to that
  // window.
  object->Release();
  CloseHostWindow(window);
  marbix::sim::SetDrawPictures(false);
  marbix::sim::ClearScripts();
  return ok;
}

}  // namespace nuvhost
