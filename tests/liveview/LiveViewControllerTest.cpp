// The live-view controller on a real live wall: what the host's sinks hear, ids against indexes,
// the choice of a free window, the sound, the relays and the forwarded stream operations.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/liveview/LiveViewTestSupport.h"
#include "video/IVideoWindowMid.h"
#include "video/UserVideoWindowLiveView.h"
#include "wall/UserWindowWall.h"

namespace lvtest {
namespace {

const VideoOpenInfo kGate = MakeInfo("10.0.0.1", 0, "Gate");
const VideoOpenInfo kYard = MakeInfo("10.0.0.2", 1, "Yard");
const VideoOpenInfo kDock = MakeInfo("10.0.0.3", 2, "Dock");
const VideoOpenInfo kRoad = MakeInfo("10.0.0.4", 3, "Road");
const VideoOpenInfo kHall = MakeInfo("10.0.0.5", 0, "Hall");

class Controller : public LiveViewFixture {
 public:
  // A copy of the record that lives as long as the test, as the host's would.
  VideoOpenInfo* Keep(const VideoOpenInfo& info) {
    m_Records.push_back(info);
    return &m_Records.back();
  }
  void Open(int index, const VideoOpenInfo& info, int alarm = 0) {
    m_Live->OpenVideo(index, Keep(info), alarm);
  }
  // The library's opens and closes as "Open <address>" and "Close".
  static std::vector<std::string> StreamCalls() {
    std::vector<std::string> out;
    for (const marbix::sim::Call& call : marbix::sim::CallLog()) {
      if (call.operation == "OpenNetStream") {
        const size_t ip = call.arguments.find("ip=");
        out.push_back("Open " +
                      call.arguments.substr(ip + 3, call.arguments.find(' ', ip) - ip - 3));
      } else if (call.operation == "CloseNetStream") {
        out.push_back("Close");
      }
    }
    return out;
  }
  void ClearLogs() {
    ClearLog();
    marbix::sim::ClearCallLog();
    nuvdata::test::ClearTrace();
    for (auto& sink : m_Sinks) sink->m_Records.clear();
  }
  static int TraceCount(const std::string& part) {
    int n = 0;
    for (const std::string& line : nuvdata::test::TraceCalls())
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }

  std::deque<VideoOpenInfo> m_Records;
};

// ---- what the sinks hear ------------------------------------------------------------------------

struct ProtocolCase {
  const char* name;
  std::function<void(Controller*)> arrange;  // before the logs are cleared
  std::function<void(Controller*)> act;
  std::vector<std::string> sinks;
  std::vector<std::string> stream;
  std::string title;  // of window 0
  std::string panel;  // of window 0
  int alarm;          // of window 0
};

class Protocol : public Controller {};

TEST_F(Protocol, EachCaseGivesTheExactCallsTitleAndPanel) {
  const std::vector<ProtocolCase> cases = {
      {"open into an idle window",
       [](Controller* t) { t->AddSink("A"); },
       [](Controller* t) { t->Open(0, kGate); },
       {"A OpenBefore 0 10.0.0.1 Gate 0", "A OpenAfter 0 10.0.0.1 Gate 0",
        "A Opened 0 10.0.0.1 Gate"},
       {"Open 10.0.0.1"},
       "1 Gate",
       "picture",
       0},
      {"the same channel again with alarm 0 does nothing at all",
       [](Controller* t) {
         t->AddSink("A");
         t->Open(0, kGate);
       },
       [](Controller* t) { t->Open(0, kGate, 0); },
       {},
       {},
       "1 Gate",
       "picture",
       0},
      {"the same channel again with alarm 1 only marks the window",
       [](Controller* t) {
         t->AddSink("A");
         t->Open(0, kGate);
       },
       [](Controller* t) { t->Open(0, kGate, 1); },
       {},
       {},
       "1 Gate",
       "picture",
       1},
      {"a channel switch closes the old channel first",
       [](Controller* t) {
         t->AddSink("A");
         t->Open(0, kGate);
       },
       [](Controller* t) { t->Open(0, kYard); },
       {"A CloseBefore 0 10.0.0.1 Gate", "A CloseAfter 0 10.0.0.1 Gate",
        "A OpenBefore 0 10.0.0.2 Yard 0", "A OpenAfter 0 10.0.0.2 Yard 0",
        "A Opened 0 10.0.0.2 Yard"},
       {"Close", "Open 10.0.0.2"},
       "1 Yard",
       "picture",
       0},
      {"a 0 from the first sink before a close asks no further sink; all are told after",
       [](Controller* t) {
         t->AddSink("A").m_CloseAnswer = FALSE;
         t->AddSink("B");
         t->Open(0, kGate);
       },
       [](Controller* t) { t->m_Live->CloseVideo(0); },
       {"A CloseBefore 0 10.0.0.1 Gate", "A CloseAfter 0 10.0.0.1 Gate",
        "B CloseAfter 0 10.0.0.1 Gate"},
       {"Close"},
       "1 ",
       "normal",
       0},
      {"a veto of the first of two sinks opens nothing; the switched window stays closed",
       [](Controller* t) {
         t->AddSink("A");
         t->AddSink("B");
         t->Open(0, kGate);
         t->m_Sinks[0]->m_OpenAnswer = FALSE;
       },
       [](Controller* t) { t->Open(0, kYard); },
       {"A CloseBefore 0 10.0.0.1 Gate", "B CloseBefore 0 10.0.0.1 Gate",
        "A CloseAfter 0 10.0.0.1 Gate", "B CloseAfter 0 10.0.0.1 Gate",
        "A OpenBefore 0 10.0.0.2 Yard 0"},
       {"Close"},
       "1 ",
       "normal",
       0},
      {"reopening all asks only for the closed windows with records",
       [](Controller* t) {
         t->AddSink("A");
         t->Open(0, kGate);
         t->Open(1, kYard);
         t->Open(2, kDock);
         t->m_Live->CloseVideo(1);
         t->m_Live->SetEnableSound(0);
       },
       [](Controller* t) { t->m_Live->ReOpenVideoAll(); },
       {"A ReOpenAll", "A OpenBefore 1 10.0.0.2 Yard 0", "A OpenAfter 1 10.0.0.2 Yard 0",
        "A Opened 1 10.0.0.2 Yard"},
       {"Open 10.0.0.2"},
       "1 Gate",
       "picture",
       0},
      {"a close while the program exits tells nobody afterwards",
       [](Controller* t) {
         t->AddSink("A");
         t->Open(0, kGate);
         CDataEnvironment::GetData()->SetIsProgramExit(1);
       },
       [](Controller* t) { t->m_Live->CloseVideo(0); },
       {"A CloseBefore 0 10.0.0.1 Gate"},
       {"Close"},
       "1 ",
       "normal",
       0},
      {"a sink attached twice is called twice",
       [](Controller* t) {
         RecordingSink& a = t->AddSink("A");
         t->m_Live->m_Subject.AddObject(&a);
         EXPECT_EQ(t->m_Live->AddObject(&a), 0) << "IFSubject refuses a duplicate";
       },
       [](Controller* t) { t->Open(0, kGate); },
       {"A OpenBefore 0 10.0.0.1 Gate 0", "A OpenBefore 0 10.0.0.1 Gate 0",
        "A OpenAfter 0 10.0.0.1 Gate 0", "A OpenAfter 0 10.0.0.1 Gate 0",
        "A Opened 0 10.0.0.1 Gate", "A Opened 0 10.0.0.1 Gate"},
       {"Open 10.0.0.1"},
       "1 Gate",
       "picture",
       0},
      {"a sink that detaches itself is not called again",
       [](Controller* t) {
         RecordingSink& a = t->AddSink("A");
         t->AddSink("B");
         a.m_During = [t, &a](const std::string&) { t->m_Live->DelObject(&a); };
       },
       [](Controller* t) { t->Open(0, kGate); },
       {"A OpenBefore 0 10.0.0.1 Gate 0", "B OpenBefore 0 10.0.0.1 Gate 0",
        "B OpenAfter 0 10.0.0.1 Gate 0", "B Opened 0 10.0.0.1 Gate"},
       {"Open 10.0.0.1"},
       "1 Gate",
       "picture",
       0},
      {"a sink detached by another during a walk is not called in it",
       [](Controller* t) {
         RecordingSink& a = t->AddSink("A");
         RecordingSink& b = t->AddSink("B");
         a.m_During = [t, &b](const std::string&) { t->m_Live->DelObject(&b); };
       },
       [](Controller* t) { t->Open(0, kGate); },
       {"A OpenBefore 0 10.0.0.1 Gate 0", "A OpenAfter 0 10.0.0.1 Gate 0",
        "A Opened 0 10.0.0.1 Gate"},
       {"Open 10.0.0.1"},
       "1 Gate",
       "picture",
       0},
      {"a sink attached during a walk waits for the next one",
       [](Controller* t) {
         RecordingSink& a = t->AddSink("A");
         t->m_Sinks.push_back(std::make_unique<RecordingSink>("C", &t->m_Log));
         RecordingSink* c = t->m_Sinks.back().get();
         a.m_During = [t, &a, c](const std::string&) {
           t->m_Live->AddObject(c);
           a.m_During = nullptr;
         };
       },
       [](Controller* t) { t->Open(0, kGate); },
       {"A OpenBefore 0 10.0.0.1 Gate 0", "A OpenAfter 0 10.0.0.1 Gate 0",
        "C OpenAfter 0 10.0.0.1 Gate 0", "A Opened 0 10.0.0.1 Gate", "C Opened 0 10.0.0.1 Gate"},
       {"Open 10.0.0.1"},
       "1 Gate",
       "picture",
       0},
  };
  for (const ProtocolCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(CreateWindows(16), 1);
    c.arrange(this);
    Settle();
    ClearLogs();
    c.act(this);
    Settle();
    EXPECT_EQ(Sinks(), c.sinks);
    EXPECT_EQ(StreamCalls(), c.stream) << marbix::sim::CallLogText();
    EXPECT_EQ(TextOf(0, "Title"), c.title);
    EXPECT_EQ(PanelOf(0), c.panel);
    EXPECT_EQ(AlarmShown(0), c.alarm);
    EXPECT_EQ(TraceCount("进入ReConnect"), 0) << "no reconnect wait";
    // Next case on a fresh page and controller.
    m_Object->Release();
    m_Object = nullptr;
    m_Live = nullptr;
    ClosePage();
    m_Sinks.clear();
    CDataEnvironment::GetData()->SetIsProgramExit(0);
    marbix::sim::ClearScripts();
  }
}

TEST_F(Protocol, OpenCallsCarryTheCallersRecordAndTheOthersTheKeptOne) {
  ASSERT_EQ(CreateWindows(16), 1);
  RecordingSink& a = AddSink("A");
  Open(0, kGate);
  Settle();
  VideoOpenInfo* yard = Keep(kYard);
  ClearLogs();
  m_Live->OpenVideo(0, yard, 0);
  Settle();
  VideoOpenInfo* kept = m_Live->GetVideoInfo(0);
  ASSERT_NE(kept, yard);
  EXPECT_EQ(a.m_Records, (std::vector<const VideoOpenInfo*>{kept, kept, yard, yard, kept}));
  // The kept record is the stream window's copy of the caller's.
  EXPECT_EQ(memcmp(kept, yard, sizeof(VideoOpenInfo)), 0);

  // A reopen passes the kept record as the caller's, with alarm 0.
  m_Live->CloseVideo(0);
  ClearLogs();
  m_Live->ReOpenVideo(0);
  Settle();
  EXPECT_EQ(Sinks(), (std::vector<std::string>{"A OpenBefore 0 10.0.0.2 Yard 0",
                                               "A OpenAfter 0 10.0.0.2 Yard 0",
                                               "A Opened 0 10.0.0.2 Yard"}));
  EXPECT_EQ(a.m_Records, (std::vector<const VideoOpenInfo*>{kept, kept, kept}));
}

TEST_F(Protocol, WallObserversHearTheSelectionBetweenBeforeAndAfter) {
  ASSERT_EQ(CreateWindows(16), 1);
  RecordingSink& a = AddSink("A");
  WallObserver observer;
  m_Wall->AddObject(&observer);
  a.m_During = [&](const std::string&) {
    m_Log.push_back("  wall heard " + std::to_string(observer.m_Log.size()));
  };
  Open(2, kGate);
  Open(0, kYard);  // window 0 was selected after Create: the wall ignores the same selection
  Settle();
  EXPECT_EQ(observer.m_Log, (std::vector<std::string>{"select 0 2", "select 2 0"}));
  EXPECT_EQ(Sinks(),
            (std::vector<std::string>{
                "A OpenBefore 2 10.0.0.1 Gate 0", "  wall heard 0", "A OpenAfter 2 10.0.0.1 Gate 0",
                "  wall heard 1", "A OpenBefore 0 10.0.0.2 Yard 0", "  wall heard 1",
                "A OpenAfter 0 10.0.0.2 Yard 0", "  wall heard 2", "A Opened 2 10.0.0.1 Gate",
                "  wall heard 2", "A Opened 0 10.0.0.2 Yard", "  wall heard 2"}));
  m_Wall->DelObject(&observer);
}

// ---- ids and indexes ----------------------------------------------------------------------------

TEST_F(Controller, AfterASwapOperationsActOnTheWindowAtThatLayoutPosition) {
  ASSERT_EQ(CreateWindows(16), 1);
  RecordingSink& a = AddSink("A");
  (void)a;
  SwapWindows(0, 3);
  ASSERT_EQ(m_Wall->GetIdByIndex(0), 3);
  ASSERT_EQ(m_Wall->GetIdByIndex(3), 0);

  Open(0, kGate);
  Settle();
  EXPECT_EQ(Sinks(), (std::vector<std::string>{"A OpenBefore 3 10.0.0.1 Gate 0",
                                               "A OpenAfter 3 10.0.0.1 Gate 0",
                                               "A Opened 3 10.0.0.1 Gate"}));
  EXPECT_EQ(m_Live->IsVideoOpen(3), TRUE);
  EXPECT_EQ(m_Live->IsVideoOpen(0), FALSE);
  EXPECT_EQ(m_Wall->GetSelect(), 0) << "selected by its id, which is at index 0";
  EXPECT_EQ(TextOf(3, "Title"), "1 Gate") << "the window shows its index + 1";
  EXPECT_EQ(m_Live->FindVideoWindow("10.0.0.1", 0, kPort), 3);
  EXPECT_EQ(m_Live->FindOpenVideo(Keep(kGate)), 3);

  const std::string path = TempFile("swap.dat");
  m_Live->SaveVideoInfo(path.c_str());
  const std::string bytes = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_EQ(bytes.size(), 704u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0\0\0", 4)) << "saved under its layout index";

  ClearLogs();
  m_Live->CloseVideo(0);
  EXPECT_EQ(Sinks(), (std::vector<std::string>{"A CloseBefore 3 10.0.0.1 Gate",
                                               "A CloseAfter 3 10.0.0.1 Gate"}));
  EXPECT_EQ(m_Live->IsVideoOpen(3), FALSE);
  m_Live->ClearVideo(0);
  EXPECT_EQ(m_Live->HasVideoInfo(3), FALSE);
  EXPECT_EQ(m_Live->FindVideoWindow("10.0.0.1", 0, kPort), -1);
}

// ---- choosing a window --------------------------------------------------------------------------

struct FreeCase {
  const char* name;
  std::vector<std::string> windows;  // per index: "" empty, "O<c>" open, "C<c>" closed, c a channel
  int channel;                       // of the record asked for, on 10.9.0.1
  int expected;
};

TEST_F(Controller, FindFreeWindowPrefersTheSameChannelThenEmptyThenClosed) {
  const std::vector<FreeCase> cases = {
      {"all empty", {"", "", "", ""}, 5, 0},
      {"the first empty one", {"O1", "", "", ""}, 5, 1},
      {"the same channel open", {"O1", "C2", "", "O5"}, 5, 3},
      {"the same channel closed", {"O1", "", "C5", ""}, 5, 2},
      {"an empty one before a closed one", {"O1", "C2", "", "O3"}, 5, 2},
      {"the first closed one when none is empty", {"O1", "C2", "O3", "C4"}, 5, 1},
      {"all open on other channels: the rotation", {"O1", "O2", "O3", "O4"}, 5, 0},
  };
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(CreateWindows(4), 1);
    for (size_t i = 0; i < c.windows.size(); ++i) {
      if (c.windows[i].empty()) continue;
      VideoOpenInfo info = MakeInfo("10.9.0.1", c.windows[i][1] - '0', "cam");
      m_Live->OpenVideo(static_cast<int>(i), &info, 0);
      if (c.windows[i][0] == 'C') m_Live->CloseVideo(static_cast<int>(i));
    }
    VideoOpenInfo asked = MakeInfo("10.9.0.1", c.channel, "cam");
    EXPECT_EQ(m_Live->FindFreeWindow(&asked), c.expected);
    m_Object->Release();
    m_Object = nullptr;
    m_Live = nullptr;
    ClosePage();
  }
}

TEST_F(Controller, RotationRunsThroughTheWindowsAndClearVideoRestartsIt) {
  ASSERT_EQ(CreateWindows(4), 1);
  const VideoOpenInfo* channels[] = {&kGate, &kYard, &kDock, &kRoad};
  for (int i = 0; i < 4; ++i) Open(i, *channels[i]);
  VideoOpenInfo* other = Keep(kHall);
  std::vector<int> picked;
  for (int i = 0; i < 5; ++i) picked.push_back(m_Live->FindFreeWindow(other));
  EXPECT_EQ(picked, (std::vector<int>{0, 1, 2, 3, 0}));
  m_Live->ClearVideo(3);
  EXPECT_EQ(m_Live->FindFreeWindow(other), 3) << "now empty";
  Open(3, kRoad);
  EXPECT_EQ(m_Live->FindFreeWindow(other), 0) << "the rotation starts again at 0";
  EXPECT_EQ(m_Live->FindFreeWindow(nullptr), -1);
}

TEST_F(Controller, OpenVideoAutoWithAlarmOnAnOpenRotationWindowOnlyMarksIt) {
  ASSERT_EQ(CreateWindows(4), 1);
  const VideoOpenInfo* channels[] = {&kGate, &kYard, &kDock, &kRoad};
  for (int i = 0; i < 4; ++i) Open(i, *channels[i]);
  Settle();
  AddSink("A");
  ClearLogs();
  EXPECT_EQ(m_Live->OpenVideoAuto(Keep(kHall), 1), 0);
  Settle();
  EXPECT_TRUE(Sinks().empty());
  EXPECT_TRUE(StreamCalls().empty());
  EXPECT_EQ(AlarmShown(0), 1);
  EXPECT_EQ(m_Live->GetVideoInfo(0)->GetName(), "Gate") << "the channel it shows stays";

  // Alarm 0 opens in the rotation's next window and selects it.
  EXPECT_EQ(m_Live->OpenVideoAuto(Keep(kHall), 0), 1);
  Settle();
  EXPECT_EQ(m_Live->GetVideoInfo(1)->GetName(), "Hall");
  EXPECT_EQ(m_Wall->GetSelect(), 1);
  EXPECT_EQ(m_Live->OpenVideoAuto(nullptr, 0), -1);
}

// ---- sound --------------------------------------------------------------------------------------

TEST_F(Controller, SoundFollowsTheSelectionWhileTheSwitchIsOn) {
  ASSERT_EQ(CreateWindows(4), 1);
  // Window 0 is selected by the wall's creation, before the controller listens: silent.
  Open(0, kGate);
  Settle();
  EXPECT_EQ(TraceCount("打开声音"), 0);
  const std::vector<std::string> silent = {"SetEnableSound(0)"};
  EXPECT_EQ(LibraryCalls({"SetEnableSound"}), silent);
  Open(1, kYard);
  Open(2, kDock);
  Settle();

  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> traces;
  };
  const std::vector<Step> steps = {
      {"a click on window 1 moves the sound from window 2",
       [&] {
         winplat::test::Click(winplat::test::MouseButton::Left, {900, 100});
       },
       {"WQ_KQVideo: 2 关闭声音", "WQ_KQVideo: 1 打开声音"}},
      {"a right click outside every window leaves it",
       [&] {
         winplat::test::Click(winplat::test::MouseButton::Right, {1279, 799});
       },
       {}},
      {"the switch off silences every window",
       [&] { m_Live->SetEnableSound(0); },
       {"WQ_KQVideo: 1 关闭声音"}},
      {"with the switch off the selection moves no sound", [&] { m_Wall->SetSelect(0); }, {}},
      {"the switch on sounds the selected window",
       [&] { m_Live->SetEnableSound(1); },
       {"WQ_KQVideo: 0 打开声音"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ClearLogs();
    step.act();
    Settle();
    std::vector<std::string> traces;
    for (const std::string& line : nuvdata::test::TraceCalls())
      if (line.find("声音") != std::string::npos) traces.push_back(line);
    EXPECT_EQ(traces, step.traces);
    EXPECT_EQ(LibraryCalls({"SetEnableSound"}).size(), step.traces.size());
  }
  EXPECT_EQ(m_Live->GetEnableSound(), TRUE);
}

// ---- relays -------------------------------------------------------------------------------------

TEST_F(Controller, StreamNotificationsReachEverySinkWithTheKeptRecord) {
  ASSERT_EQ(CreateWindows(4), 1);
  marbix::sim::DeviceScript script;
  script.versionText = "{\"version\":\"3.1.7\"}";
  Script("10.0.0.2", 1, script);
  RecordingSink& a = AddSink("A");
  RecordingSink& b = AddSink("B");
  a.m_StatusIsText = b.m_StatusIsText = true;
  Open(1, kYard);
  Settle();
  VideoOpenInfo* kept = m_Live->GetVideoInfo(1);
  EXPECT_EQ(Sinks(), (std::vector<std::string>{
                         "A OpenBefore 1 10.0.0.2 Yard 0", "B OpenBefore 1 10.0.0.2 Yard 0",
                         "A OpenAfter 1 10.0.0.2 Yard 0", "B OpenAfter 1 10.0.0.2 Yard 0",
                         "A Opened 1 10.0.0.2 Yard", "B Opened 1 10.0.0.2 Yard",
                         "A Status 10.0.0.2 Yard", "B Status 10.0.0.2 Yard"}));
  EXPECT_EQ(a.m_StatusTexts, std::vector<std::string>{"{\"version\":\"3.1.7\"}"});
  EXPECT_EQ(b.m_StatusTexts, a.m_StatusTexts);
  EXPECT_EQ(a.m_Records.back(), kept);
  EXPECT_EQ(marbix::sim::LiveTextCount(), 0) << "freed once, by the stream window";
}

TEST_F(Controller, EscInAVideoWindowEndsFullWindowThroughTheWall) {
  ASSERT_EQ(CreateWindows(4), 1);
  WallObserver observer;
  m_Wall->AddObject(&observer);
  // The relay of a middle layer: (1025, 27) from the window.
  m_Live->OnVideoWindowMsg(VWM_VIDEO_KEY, 0, VK_ESCAPE, 0);
  EXPECT_EQ(observer.m_Log, std::vector<std::string>{"exit full window"});

  // The key itself in the middle layer's dialog: relayed by the controller, and also the
  // window's cancel command reaching the wall.
  observer.m_Log.clear();
  CWnd* dialog = Window(2)->GetVideoWindowMid()->GetWnd();
  ::PostMessage(dialog->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
  Settle();
  EXPECT_EQ(observer.m_Log.size(), 2u);
  m_Wall->SetWindowMsg(nullptr);
  observer.m_Log.clear();
  ::PostMessage(dialog->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
  Settle();
  EXPECT_EQ(observer.m_Log.size(), 1u) << "without the controller only the wall's own";
  m_Wall->DelObject(&observer);
}

TEST_F(Controller, OtherMessagesAndUnknownWindowsAreIgnored) {
  ASSERT_EQ(CreateWindows(4), 1);
  WallObserver observer;
  m_Wall->AddObject(&observer);
  AddSink("A");
  Open(0, kGate);
  Settle();
  ClearLogs();
  m_Live->OnVideoWindowMsg(VWM_VIDEO_KEY, 0, 32, 0);  // the space bar
  m_Live->OnVideoWindowMsg(VWM_VIDEO_KEY, -1, 'A', 0);
  m_Live->OnVideoWindowMsg(1034, -1, 1, 2);
  m_Live->OnVideoWindowMsg(0, 0, 0, 0);
  for (int window : {-1, 4, 200}) {
    m_Live->OnVideoWindowMsg(VWM_STREAM_OPENED, window, 0, 0);
    m_Live->OnVideoWindowMsg(WM_NET_STREAM_NOTIFY, window, 1638, 0);
  }
  EXPECT_TRUE(Sinks().empty());
  EXPECT_TRUE(observer.m_Log.empty());
  m_Wall->DelObject(&observer);
}

// ---- operations forwarded to the stream windows -------------------------------------------------

struct ForwardCase {
  const char* name;
  std::function<int(IQxVideoLiveView*, int id)> call;
  std::vector<std::string> operations;  // of the library's log
  int openResult;                       // on an open window
  int closedResult;                     // on a window whose stream is closed
  bool callsWhileClosed;                // the library is called also when closed
};

TEST_F(Controller, ForwardedOperationsReachTheStreamOnlyOfAWindowThatIsThere) {
  ASSERT_EQ(CreateWindows(16), 1);
  marbix::sim::DeviceScript script;
  script.displayPara[0] = 7;
  Script("10.0.0.1", 0, script);
  Open(2, kGate);
  Open(3, kYard);
  Settle();
  m_Live->CloseVideo(3);
  const std::string shot = TempFile("shot.bmp");
  const std::vector<ForwardCase> cases = {
      {"snapshot",
       [&](IQxVideoLiveView* l, int id) { return l->CapturePic(id, shot.c_str()); },
       {"CapturePic"},
       1,
       0,
       true},
      {"PTZ",
       [](IQxVideoLiveView* l, int id) { return l->ControlPTZ(id, 21, 4); },
       {"ControlPTZ"},
       1,
       0,
       false},
      {"main stream",
       [](IQxVideoLiveView* l, int id) { return l->ForceMainStream(id, 1); },
       {"SendProviderMessage"},
       1,
       0,
       false},
      {"video level",
       [](IQxVideoLiveView* l, int id) { return l->SetVideoLevel(id, 3); },
       {"SendProviderMessage"},
       1,
       0,
       true},
      {"video level read",
       [](IQxVideoLiveView* l, int id) {
         int level = -1;
         return l->GetVideoLevel(id, &level);
       },
       {"GetProviderMessage"},
       1,
       0,
       true},
      {"display parameters",
       [](IQxVideoLiveView* l, int id) {
         int block[12] = {};
         return l->GetDisplayParam(id, block) + 10 * l->SetDisplayParam(id, block);
       },
       {"GetDisplayParam", "SetDisplayParam"},
       11,
       0,
       true},
      {"masks",
       [](IQxVideoLiveView* l, int id) {
         std::vector<RECT> rects = {RECT{1, 2, 3, 4}};
         int a = 0, b = 0, c = 0;
         return l->SetMosaicsPara(id, &rects, 1, 2, 3) +
                10 * l->GetMosaicsPara(id, &rects, &a, &b, &c) + 100 * l->SetMosaicsMode(id, 1);
       },
       {"SetMosaicsPara", "GetMosaicsPara", "SetMosaicsMode"},
       111,
       0,
       true},
  };
  for (const ForwardCase& c : cases) {
    SCOPED_TRACE(c.name);
    marbix::sim::ClearCallLog();
    std::vector<std::string> expected;
    EXPECT_EQ(c.call(m_Live, 2), c.openResult);
    size_t calls = 0;
    for (const marbix::sim::Call& call : marbix::sim::CallLog())
      for (const std::string& op : c.operations)
        if (call.operation == op) ++calls;
    EXPECT_GE(calls, c.operations.size());
    marbix::sim::ClearCallLog();
    const int closed = c.call(m_Live, 3);
    if (!c.callsWhileClosed) {
      EXPECT_EQ(closed, c.closedResult);
      EXPECT_TRUE(marbix::sim::CallLog().empty()) << marbix::sim::CallLogText();
    }
    marbix::sim::ClearCallLog();
    for (int id : {-1, 16, 200}) EXPECT_EQ(c.call(m_Live, id), 0) << "id " << id;
    EXPECT_TRUE(marbix::sim::CallLog().empty()) << marbix::sim::CallLogText();
  }
  EXPECT_TRUE(std::filesystem::exists(shot));
  for (int id : {-1, 16, 200}) {
    EXPECT_EQ(m_Live->GetVideoInfo(id), nullptr);
    EXPECT_EQ(m_Live->GetVideoWindow(id), nullptr);
    EXPECT_EQ(m_Live->IsVideoOpen(id), FALSE);
    EXPECT_EQ(m_Live->HasVideoInfo(id), FALSE);
    EXPECT_EQ(m_Live->GetEnableSave(id), FALSE);
    m_Live->SetEnableSave(id, 1);
  }
  EXPECT_NE(m_Live->GetVideoWindow(15), nullptr);
  EXPECT_EQ(m_Live->GetOpenCount(), 1);
  EXPECT_EQ(m_Live->GetVideoCount(), 16);
}

TEST_F(Controller, SwitchesForEveryWindow) {
  ASSERT_EQ(CreateWindows(4), 1);
  m_Live->SetEnableSaveAll(1);
  EXPECT_EQ(m_Controller->GetEnableSaveAllSwitch(), 1);
  m_Live->SetOption(9);
  EXPECT_EQ(m_Controller->GetOption(), 9);
  m_Live->SetStreamOption(5);
  EXPECT_EQ(CWavernVideo2::GetStreamOption(), 5);
  CWavernVideo2::SetStreamOption(-1);
  m_Live->SetDefaultStreamType(0);
  VideoOpenInfo gate = kGate;
  m_Live->OpenVideo(0, &gate, 0);
  Settle();
  EXPECT_NE(LibraryCalls({"OpenNetStream"}).at(0).find("streamtype=0"), std::string::npos);
  EXPECT_EQ(CWavernVideo2::GetDefaultStreamType(), 0);

  // With the automatic main stream off, a single window switches nothing.
  VideoOpenInfo sub = kYard;
  sub.nStreamType = 2;
  m_Live->OpenVideo(1, &sub, 0);
  Settle();
  m_Live->SetAutoMaincode(0);
  nuvdata::test::ClearTrace();
  m_Live->GetVideoWindow(1)->SetSingleWindow(1);
  EXPECT_EQ(TraceCount("单窗口强制主码流"), 0);
  m_Live->SetAutoMaincode(1);
  m_Live->GetVideoWindow(1)->SetSingleWindow(1);
  EXPECT_EQ(TraceCount("单窗口强制主码流"), 1);
}

TEST_F(Controller, StopNotifyAllDropsLaterStatusRecords) {
  ASSERT_EQ(CreateWindows(4), 1);
  marbix::sim::DeviceScript script;
  script.statusEveryMs = 1000;
  const marbix::sim::StatusGenerator d1 = marbix::sim::SteadyStatus(2048, 25, 704, 576);
  const marbix::sim::StatusGenerator wide = marbix::sim::SteadyStatus(2048, 25, 1280, 720);
  script.statusGenerator = [=](int channel, int index) {
    return index == 0 ? d1(channel, index) : wide(channel, index);
  };
  Script("10.0.0.1", 0, script);
  Open(0, kGate);
  Advance(1000);
  CWnd* picture = Window(0)->GetVideoWindowMid()->GetHostWnd();
  ASSERT_NE(picture, nullptr);
  const CRect before = [&] {
    RECT r;
    ::GetWindowRect(picture->GetSafeHwnd(), &r);
    return CRect(r);
  }();
  m_Live->StopNotifyAll();
  Advance(3000);
  RECT after;
  ::GetWindowRect(picture->GetSafeHwnd(), &after);
  EXPECT_EQ(CRect(after), before) << "the 16:9 record changed no picture";
}

}  // namespace
}  // namespace lvtest
