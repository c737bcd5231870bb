// The live stream window on the manual clock over the device simulator: opening, the reconnect
// schedule, library reports, painting and the stream settings.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/shareddata/DataEnvironment.h"
#include "platform/win/GdiTestHooks.h"
#include "tests/video/StreamTestSupport.h"

namespace videotest {
namespace {

using marbix::sim::DeviceScript;

// The first stream window of the process, made before any test, hands the library its folder.
class FirstWindowEnvironment : public ::testing::Environment {
 public:
  // gtest runs this before the first test, which makes these two the first stream windows of the
  // process. Both are merely constructed, without a window handle, so the folder must be passed by
  // the constructor. The texts are copied to statics because the objects end with this method.
  void SetUp() override {
    CWavernVideo2 first;
    CWavernVideo2 second;
    s_firstText = first.GetMessageText(EProviderMsg_ConfigFolder).GetString();
    s_secondText = second.GetMessageText(EProviderMsg_ConfigFolder).GetString();
  }
  static std::string s_firstText;
  static std::string s_secondText;
};
std::string FirstWindowEnvironment::s_firstText;
std::string FirstWindowEnvironment::s_secondText;
// Initialising this constant registers the environment before main runs. gtest takes ownership of
// the object and deletes it, so it must come from new and not be deleted here.
const ::testing::Environment* const kFirstWindow =
    ::testing::AddGlobalTestEnvironment(new FirstWindowEnvironment);

// Reads what the environment recorded; a window constructed here would come too late to be the
// first. The folder name is appended to the main configuration path with no separator added
// between them.
TEST(StreamWindowConstruction, OnlyTheFirstWindowOfTheProcessPassesTheConfigurationFolder) {
  std::string expected = CDataEnvironment::GetData()->GetPathConfigMain().GetString();
  expected += "marbix\\";
  EXPECT_EQ(FirstWindowEnvironment::s_firstText, expected);
  EXPECT_EQ(FirstWindowEnvironment::s_secondText, "");
}

// ---- the reconnect schedule ---------------------------------------------------------------------

// A stream window that notes the clock time of every zoom-frame tick it handles.
class TickRecordingVideo : public CWavernVideo2 {
 public:
  // Notes the time before passing the tick on. The call to the base class must stay, since the
  // base handles the ticks and sets the timer again.
  void OnTimerEvent(UINT id) override {
    if (id == TIMER_ZOOM_FRAME) zoomTicks.push_back(winplat::Clock::NowMs());
    CWavernVideo2::OnTimerEvent(id);
  }
  std::vector<uint64_t> zoomTicks;
};

TEST_F(StreamWindowTest, ReconnectWaitsOneToSixSecondsThenTen) {
  // Replaces the fixture's window with the recording one and creates it under the same parent and
  // owner. The raw pointer is kept because video_ only knows the base class.
  auto recording = std::make_unique<TickRecordingVideo>();
  TickRecordingVideo* ticking = recording.get();
  video_ = std::move(recording);
  CreateVideo(&owner_);
  nuvdata::test::ClearTrace();
  DeviceScript script;
  // The first eight opens are refused and the ninth succeeds, which covers the six growing waits
  // and two of the constant ones.
  script.failOpens = 8;
  Script(script);
  const uint64_t t0 = winplat::Clock::NowMs();
  // 0 reports that this try was refused; the window still wants the stream and goes on trying by
  // itself.
  EXPECT_EQ(video_->OpenVideo(&info_), 0);
  // Running sums of the waits 1, 2, 3, 4, 5, 6, 10 and 10 seconds, with the first try at 0.
  const uint64_t opensAt[] = {0, 1000, 3000, 6000, 10000, 15000, 21000, 31000, 41000};
  for (int i = 1; i < 9; ++i) {
    // Steps to one millisecond before the next try, reckoned from t0 so that the steps do not
    // drift. For i = 1 that is 999 ms; the single millisecond after it must bring the open.
    winplat::Clock::Advance(t0 + opensAt[i] - 1 - winplat::Clock::NowMs());
    ASSERT_EQ(Attempts(), i) << "not a millisecond before " << opensAt[i] << " ms";
    winplat::Clock::Advance(1);
    ASSERT_EQ(Attempts(), i + 1) << "at " << opensAt[i] << " ms";
  }
  // The ninth open has been accepted, but its opened report still has to be delivered and handled
  // before the window counts as opened.
  Settle();
  EXPECT_TRUE(video_->IsOpened());
  EXPECT_EQ(video_->GetRetryCount(), 0);

  std::vector<uint64_t> times;
  for (const marbix::sim::Call& call : CallsOf("OpenNetStream")) times.push_back(call.timeMs - t0);
  EXPECT_EQ(times, std::vector<uint64_t>(std::begin(opensAt), std::end(opensAt)));

  // Each try traces its open; each failed one closes the stream, with its trace, and waits.
  const std::string open =
      "WQ_KQVideo: 0 打开视频 ip 10.1.2.3,port 6605,通道 2,设备类型 5,用户名 admin,转发服务器ip "
      ",端口 0, 码流 1 ";
  const std::string close = "WQ_KQVideo: 0 CloseRelvane 关闭视频 ip 10.1.2.3,通道 2";
  std::vector<std::string> expected;
  // One round for each refused open: the open, the close and the announced wait. The ninth open
  // succeeds, so its line is added alone after the loop.
  for (int seconds : {1, 2, 3, 4, 5, 6, 10, 10}) {
    expected.push_back(open);
    expected.push_back(close);
    expected.push_back("WQ_KQVideo: 0 进入ReConnect " + std::to_string(seconds) + " 秒");
  }
  expected.push_back(open);
  std::vector<std::string> traced;
  // Other trace lines are dropped but the order is kept, so the comparison also proves that each
  // close comes before its wait.
  for (const std::string& line : nuvdata::test::TraceCalls()) {
    if (line.find("打开视频 ip") != std::string::npos ||
        line.find("CloseRelvane") != std::string::npos ||
        line.find("进入ReConnect") != std::string::npos)
      traced.push_back(line);
  }
  EXPECT_EQ(traced, expected);
  // Nine tries give a single Connecting: the retries do not report the state again.
  EXPECT_EQ(state_.states, (std::vector<int>{EVideoState_Connecting, EVideoState_Playing}));

  // The zoom-frame timer kept ticking all along, between every two tries (re-armed at 1 ms by
  // its own ticks).
  for (int i = 0; i + 1 < 9; ++i) {
    // Both bounds are exclusive, so a tick in the same millisecond as a try does not count. The
    // check would fail if waiting for a reconnect stopped the frame timer or took its place.
    const uint64_t from = t0 + opensAt[i], to = t0 + opensAt[i + 1];
    EXPECT_TRUE(std::any_of(ticking->zoomTicks.begin(), ticking->zoomTicks.end(),
                            [&](uint64_t at) { return at > from && at < to; }))
        << "no zoom-frame tick between the tries at " << opensAt[i] << " and " << opensAt[i + 1]
        << " ms";
  }
  EXPECT_EQ(winplat::test::TimerRequestedPeriod(Hwnd(), TIMER_ZOOM_FRAME), 1);
}

TEST_F(StreamWindowTest, ClosingDuringAWaitStopsTheRetries) {
  DeviceScript script;
  // With -1 the device goes on refusing, so only CloseVideo can end the retries.
  script.failOpens = -1;
  Script(script);
  video_->OpenVideo(&info_);
  // Half way into the first wait of one second, so a retry is pending when the stream is closed.
  Advance(500);
  EXPECT_EQ(video_->CloseVideo(), 1);
  // A minute is far longer than the longest wait of ten seconds, so a surviving timer would show
  // up as a second attempt.
  Advance(60000);
  EXPECT_EQ(Attempts(), 1);
  EXPECT_FALSE(video_->IsOpen());
}

TEST_F(StreamWindowTest, AfterASuccessANewFailureWaitsOneSecondAgain) {
  DeviceScript script;
  script.failOpens = 3;
  Script(script);
  video_->OpenVideo(&info_);
  // Three refusals are waited out with 1, 2 and 3 seconds, so the fourth open, at 6000 ms,
  // succeeds.
  Advance(1000 + 2000 + 3000);
  ASSERT_TRUE(video_->IsOpened());

  script.failOpens = 1;
  Script(script);  // restarts the count of refusals
  marbix::sim::ClearCallLog();
  const uint64_t t0 = winplat::Clock::NowMs();
  // The refusal of this open must start at the one-second wait. Had the count of failures survived
  // the success, the next try would come later than 1000 ms.
  video_->OpenVideo(&info_);
  winplat::Clock::Advance(999);
  EXPECT_EQ(CallsOf("OpenNetStream").size(), 1u);
  winplat::Clock::Advance(1);
  ASSERT_EQ(CallsOf("OpenNetStream").size(), 2u);
  EXPECT_EQ(CallsOf("OpenNetStream")[1].timeMs - t0, 1000u);
}

TEST_F(StreamWindowTest, OpeningWhileWantedClosesSetsTenSecondsAndOpensAtOnce) {
  video_->OpenVideo(&info_);
  Settle();
  marbix::sim::ClearCallLog();
  nuvdata::test::ClearTrace();
  // The stream is already open and wanted, so this call first closes it and then opens it in the
  // same call, without waiting.
  video_->OpenVideo(&info_);
  std::vector<std::string> ops;
  for (const marbix::sim::Call& c : marbix::sim::CallLog()) ops.push_back(c.operation);
  // The whole call log is compared, not just the opens, so an additional library call in between
  // would fail the test.
  EXPECT_EQ(ops, (std::vector<std::string>{"CloseNetStream", "OpenNetStream"}));
  EXPECT_EQ(TracesWith("进入ReConnect"),
            (std::vector<std::string>{"WQ_KQVideo: 0 进入ReConnect 10 秒"}));
  // The ten-second wait set by the second OpenVideo runs on although its open was accepted, and at
  // 10000 ms the stream is opened once more.
  Advance(9999);
  EXPECT_EQ(CallsOf("OpenNetStream").size(), 1u);
  Advance(1);
  EXPECT_EQ(CallsOf("OpenNetStream").size(), 2u) << "still wanted: opened again";
}

// ---- the records handed to the library ----------------------------------------------------------

TEST_F(StreamWindowTest, RecordMapsIntoTheLibraryRecords) {
  // One input record with what the library should be given. Without a server the forwarding fields
  // stay empty even if a port is set, as in the first case. Types 1 and -1 both resolve to the
  // process-wide default, and a single window forces type 0.
  struct Case {
    const char* name;
    const char* server;
    int serverPort;
    int streamType;
    int singleWindow;
    int expectForward;
    const char* expectServer;
    int expectServerPort;
    int expectStreamType;
  };
  const Case cases[] = {
      {"direct", "", 7000, 3, 0, 0, "", 0, 3},
      {"forwarded", "relay.example", 7000, 3, 0, 1, "relay.example", 7000, 3},
      {"default type 1", "", 0, 1, 0, 0, "", 0, 1},
      {"default type -1", "", 0, -1, 0, 0, "", 0, 1},
      {"single window", "", 0, 3, 1, 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start closed: opening while a stream is wanted would add a close and a wait.
    video_->CloseVideo();
    // Set before the open, so that the stream is requested with type 0 from the start instead of
    // being switched afterwards.
    video_->SetSingleWindow(c.singleWindow);
    VideoOpenInfo info = MakeInfo();
    VideoOpenInfo::SetText(info.szServer, c.server);
    info.nServerPort = c.serverPort;
    info.nStreamType = c.streamType;
    marbix::sim::ClearCallLog();
    video_->OpenVideo(&info);

    const NetDeviceInfo& device = video_->GetOpenDeviceInfo();
    EXPECT_EQ(device.m_Text, "carried");
    EXPECT_EQ(device.m_DeviceType, 0x00010005);
    EXPECT_EQ(device.m_Address, kAddress);
    EXPECT_EQ(device.m_Port, kPort);
    EXPECT_EQ(device.m_User, "admin");
    EXPECT_EQ(device.m_Password, kPassword);
    EXPECT_EQ(device.m_Forward, c.expectForward);
    EXPECT_EQ(device.m_ForwardAddress, c.expectServer);
    EXPECT_EQ(device.m_ForwardPort, c.expectServerPort);
    const NetStreamInfo& stream = video_->GetOpenStreamInfo();
    EXPECT_EQ(stream.m_StreamType, c.expectStreamType);
    EXPECT_EQ(stream.m_Channel, kChannel);
    EXPECT_EQ(stream.m_DeviceType, 5);
    // The library both draws into the stream window and posts its reports there, so the two
    // handles are the same.
    EXPECT_EQ(stream.m_PlayWnd[0], Hwnd());
    EXPECT_EQ(stream.m_NotifyWnd, Hwnd());
    EXPECT_EQ(stream.m_NotifyMsg, 1324u);
    EXPECT_EQ(stream.m_Save, 0);
    EXPECT_EQ(stream.m_Sound, 0);
    EXPECT_EQ(stream.m_DisplayValue, 50);

    std::vector<marbix::sim::Call> opens = CallsOf("OpenNetStream");
    ASSERT_EQ(opens.size(), 1u);
    // Checks the type in the call as the library received it, not just in the record the window
    // kept.
    EXPECT_NE(opens[0].arguments.find("streamtype=" + std::to_string(c.expectStreamType)),
              std::string::npos)
        << opens[0].arguments;
    // The kept record holds the stream type as given, for instance -1, and not the resolved one. A
    // reopen can therefore resolve it again.
    EXPECT_EQ(memcmp(video_->GetVideoInfo(), &info, sizeof(info)), 0) << "kept as given";
  }
  video_->SetSingleWindow(0);
}

TEST_F(StreamWindowTest, DefaultStreamTypeIsTheProcessWideOne) {
  // The default belongs to the class and not to a window, so it is put back right after the open
  // to leave the other tests unaffected. The type read afterwards is still 0, which shows that it
  // was resolved during the open.
  CWavernVideo2::SetDefaultStreamType(0);
  info_.nStreamType = -1;
  video_->OpenVideo(&info_);
  CWavernVideo2::SetDefaultStreamType(1);
  EXPECT_EQ(video_->GetStreamType(), 0);
}

TEST_F(StreamWindowTest, OpenTraceHasTheExactTextAndNoPassword) {
  // With a server set, the trace names both the device address and the relay, so the exact text
  // covers all the fields of the line.
  VideoOpenInfo::SetText(info_.szServer, "relay.example");
  info_.nServerPort = 7000;
  video_->OpenVideo(&info_);
  EXPECT_EQ(TracesWith("打开视频 ip"),
            (std::vector<std::string>{
                "WQ_KQVideo: 0 打开视频 ip 10.1.2.3,port 6605,通道 2,设备类型 5,用户名 admin,"
                "转发服务器ip relay.example,端口 7000, 码流 1 "}));
  // The password must appear neither in the trace nor in the logged library calls.
  EXPECT_EQ(nuvdata::test::TraceOutput().find(kPassword), std::string::npos);
  EXPECT_EQ(marbix::sim::CallLogText().find(kPassword), std::string::npos);
}

TEST_F(StreamWindowTest, ReopeningWithTheKeptRecordOpensTheSameChannel) {
  video_->OpenVideo(&info_);
  Settle();
  marbix::sim::ClearCallLog();
  // The argument points to the window's own kept record. The open closes the running stream first,
  // so that record must not be cleared or half overwritten before it has been read.
  EXPECT_EQ(video_->OpenVideo(video_->GetVideoInfo()), 1);
  EXPECT_EQ(memcmp(video_->GetVideoInfo(), &info_, sizeof(info_)), 0);
  ASSERT_EQ(CallsOf("OpenNetStream").size(), 1u);
  EXPECT_NE(CallsOf("OpenNetStream")[0].arguments.find("ip=10.1.2.3"), std::string::npos);
}

// A refused open also returns 0, but there the stream stays wanted and is retried. A null record
// leaves nothing wanted, which IsOpen shows.
TEST_F(StreamWindowTest, NullRecordIsRefused) {
  EXPECT_EQ(video_->OpenVideo(nullptr), 0);
  EXPECT_FALSE(video_->IsOpen());
  EXPECT_TRUE(CallsOf("OpenNetStream").empty());
}

TEST_F(StreamWindowTest, KeptRecordAnswersWhichChannelItNames) {
  EXPECT_EQ(video_->HasVideoInfo(), 0);
  video_->SetVideoInfo(&info_);
  EXPECT_EQ(video_->HasVideoInfo(), 1);
  EXPECT_TRUE(CallsOf("OpenNetStream").empty()) << "SetVideoInfo opens nothing";
  struct Case {
    const char* address;
    int channel;
    int port;
    int same;
  };
  // The first case matches in address, channel and port; each of the others differs in exactly one
  // of them, so leaving a field out of the comparison would be noticed.
  const Case cases[] = {{kAddress, kChannel, kPort, 1},
                        {"10.1.2.4", kChannel, kPort, 0},
                        {kAddress, kChannel + 1, kPort, 0},
                        {kAddress, kChannel, kPort + 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(video_->IsSameVideo(c.address, c.channel, c.port), c.same) << c.address;
  video_->ClearVideoInfo();
  EXPECT_EQ(video_->HasVideoInfo(), 0);
}

// ---- library reports ----------------------------------------------------------------------------

TEST_F(StreamWindowTest, OpenedReportAppliesTheSwitchesAndTellsBothSinks) {
  // There is no stream yet, so the wish is only remembered. It reaches the library when the opened
  // report is handled.
  video_->EnableSound(1);
  video_->OpenVideo(&info_);
  Settle();
  EXPECT_TRUE(video_->IsOpened());
  EXPECT_EQ(state_.states, (std::vector<int>{EVideoState_Connecting, EVideoState_Playing}));
  ASSERT_EQ(windowSink_.calls.size(), 1u);
  EXPECT_EQ(windowSink_.calls[0], std::make_tuple(1533, 0, WPARAM(0), LPARAM(0)));
  ASSERT_EQ(CallsOf("SetEnableSave").size(), 1u);
  EXPECT_EQ(CallsOf("SetEnableSave")[0].arguments, "0");
  ASSERT_EQ(CallsOf("SetEnableSound").size(), 1u);
  EXPECT_EQ(CallsOf("SetEnableSound")[0].arguments, "1") << "the wish kept before the open";
  EXPECT_EQ(TracesWith("打开视频成功"),
            (std::vector<std::string>{
                "WQ_KQVideo: 打开视频成功 0   SetEnableSave(0),SetEnableSound(1) "}));
}

// A report can already be on its way when the stream is closed. Arriving late, it must neither
// mark the window as opened nor reach the window sink, and the stream is closed once more.
TEST_F(StreamWindowTest, OpenedReportAfterCloseVideoClosesTheStreamAgain) {
  video_->OpenVideo(&info_);
  video_->CloseVideo();
  // Cleared after CloseVideo, so the one close counted below belongs to the late report.
  marbix::sim::ClearCallLog();
  video_->SendMessage(WM_NET_STREAM_NOTIFY, ENetStreamNotify_Opened, 0);
  EXPECT_EQ(CallsOf("CloseNetStream").size(), 1u);
  EXPECT_FALSE(video_->IsOpened());
  EXPECT_TRUE(windowSink_.calls.empty());
}

// Unlike a refused open, a stream lost after it had opened starts no retries, even though IsWanted
// stays true. The one open counted over the following minute is the original.
TEST_F(StreamWindowTest, LostStreamShowsIdleAndIsNotReopened) {
  DeviceScript script;
  script.loseAfterMs = 1000;
  Script(script);
  video_->OpenVideo(&info_);
  Settle();
  Advance(1000);
  EXPECT_EQ(state_.states,
            (std::vector<int>{EVideoState_Connecting, EVideoState_Playing, EVideoState_Idle}));
  EXPECT_TRUE(video_->IsWanted()) << "the flags stay as they are";
  Advance(60000);
  EXPECT_EQ(CallsOf("OpenNetStream").size(), 1u);
}

TEST_F(StreamWindowTest, VersionTextGoesToTheOwnerAndIsFreed) {
  DeviceScript script;
  script.versionText = "{\"version\":\"2.4\"}";
  Script(script);
  video_->OpenVideo(&info_);
  Settle();
  std::vector<RecordingOwner::Received> got = owner_.Messages();
  // The owner gets the version text and nothing else; the opened report goes to the sinks instead.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(ENetStreamNotify_VersionJson));
  EXPECT_EQ(got[0].text, "{\"version\":\"2.4\"}");
  // The library allocates the text and the window has to free it after relaying. The owner must
  // therefore read it during the message and may not keep the pointer.
  EXPECT_EQ(marbix::sim::LiveTextCount(), 0);
}

TEST_F(StreamWindowTest, VersionTextIsFreedWithoutAnOwner) {
  // The fixture's window has an owner, so a new one is created with none. The text then has no
  // receiver, but it must still be freed.
  video_ = std::make_unique<CWavernVideo2>();
  CreateVideo(nullptr);
  DeviceScript script;
  script.versionText = "v";
  Script(script);
  video_->OpenVideo(&info_);
  Settle();
  EXPECT_TRUE(video_->IsOpened());
  EXPECT_EQ(marbix::sim::LiveTextCount(), 0);
}

TEST_F(StreamWindowTest, VersionTextQueuedForAWindowThatGoesIsFreed) {
  struct Case {
    const char* name;
    std::function<void()> destroy;
  };
  // In the first case the C++ object goes with its window. In the second only the windows go and
  // video_ lives on without a handle.
  const Case cases[] = {
      {"the window object is deleted", [this] { video_.reset(); }},
      {"its parent window is destroyed", [this] { parent_.DestroyWindow(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds just what the case before destroyed, so the second case gets a new object under the
    // parent that is still there.
    if (!video_) video_ = std::make_unique<CWavernVideo2>();
    if (!parent_.GetSafeHwnd()) {
      ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "middle", WS_POPUP | WS_VISIBLE, 0, 0,
                                   640, 480, nullptr, nullptr));
    }
    if (!video_->GetSafeHwnd()) CreateVideo(&owner_);
    DeviceScript script;
    script.versionText = "{\"version\":\"2.4\"}";
    Script(script);
    video_->OpenVideo(&info_);
    // The library has posted its reports, but no message is handled yet, so the text is reachable
    // only through the lParam of a queued message. Destroying the window discards that queue, and
    // the text would leak unless the window collects it first.
    ASSERT_TRUE(marbix::sim::Drain());  // posted to the window; nothing pumped
    ASSERT_EQ(marbix::sim::LiveTextCount(), 1);
    c.destroy();
    EXPECT_EQ(marbix::sim::LiveTextCount(), 0);
    EXPECT_TRUE(owner_.Messages().empty()) << "freed, not relayed";
    EXPECT_EQ(marbix::sim::OpenStreamCount(), 0);
  }
}

TEST_F(StreamWindowTest, WindowDestroyedWithItsParentCountsAsClosed) {
  struct Case {
    const char* name;
    int failOpens;  // -1: an open that is wanted and retried; 0: opened
  };
  // The first round uses the fixture's windows. It destroys the parent, so the second round
  // creates parent, object and window again.
  for (const Case& c : {Case{"retrying", -1}, Case{"opened", 0}}) {
    SCOPED_TRACE(c.name);
    if (!parent_.GetSafeHwnd()) {
      ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "middle", WS_POPUP | WS_VISIBLE, 0,
                                   0, 640, 480, nullptr, nullptr));
      video_ = std::make_unique<CWavernVideo2>();
      CreateVideo(&owner_);
    }
    DeviceScript script;
    script.failOpens = c.failOpens;
    Script(script);
    video_->OpenVideo(&info_);
    Settle();
    // IsOpen is 1 in both cases, as it also covers a stream that is wanted and still being
    // retried; IsOpened would tell the two apart.
    ASSERT_EQ(video_->IsOpen(), 1);
    parent_.DestroyWindow();
    // Destroying the parent takes the child window with it, while the C++ object stays and must
    // bring its state in line by itself.
    EXPECT_EQ(video_->GetSafeHwnd(), nullptr);
    EXPECT_EQ(video_->IsOpen(), 0);
    EXPECT_EQ(video_->IsOpened(), 0);
    EXPECT_EQ(marbix::sim::OpenStreamCount(), 0);
    EXPECT_EQ(video_->HasVideoInfo(), 1) << "the record is kept";
    // The call log is not cleared between the cases, so the number of opens up to here is the
    // baseline. The 30 seconds that follow outlast the longest wait.
    const size_t opens = CallsOf("OpenNetStream").size();
    Advance(30000);
    EXPECT_EQ(CallsOf("OpenNetStream").size(), opens) << "nothing retried";
  }
}

TEST_F(StreamWindowTest, WindowSinkCanBeReplacedOrCleared) {
  RecordingWindowSink other;
  video_->SetWindowSink(&other);
  EXPECT_EQ(video_->GetWindowSink(), &other);
  video_->OpenVideo(&info_);
  Settle();
  EXPECT_TRUE(windowSink_.calls.empty());
  ASSERT_EQ(other.calls.size(), 1u);
  // Also needed because the sink is a local of this test and is destroyed before the fixture's
  // window.
  video_->SetWindowSink(nullptr);
  // A second opened report, sent by hand, shows that the window copes without a window sink and
  // still informs the state sink.
  video_->SendMessage(WM_NET_STREAM_NOTIFY, ENetStreamNotify_Opened, 0);
  EXPECT_EQ(other.calls.size(), 1u);
  EXPECT_EQ(state_.states.back(), EVideoState_Playing) << "the state sink still hears";
}

// The option is static, so the starting value holds only while other tests leave it alone. For the
// same reason it is set back to -1 at the end.
TEST(StreamWindowOption, StreamOptionIsProcessWideAndStartsAtMinusOne) {
  EXPECT_EQ(CWavernVideo2::GetStreamOption(), -1);
  CWavernVideo2::SetStreamOption(3);
  EXPECT_EQ(CWavernVideo2::GetStreamOption(), 3);
  CWavernVideo2::SetStreamOption(-1);
}

TEST_F(StreamWindowTest, VersionMessageWithMarkerOneStaysWithThePicture) {
  // Here lParam is a marker and not the address of a text. It must not be read or freed as one,
  // and it is not relayed to the owner.
  video_->SendMessage(WM_NET_STREAM_NOTIFY, ENetStreamNotify_VersionJson, 1);
  EXPECT_TRUE(owner_.Messages().empty());
  EXPECT_TRUE(state_.states.empty());
}

// ---- painting -----------------------------------------------------------------------------------

std::vector<winplat::test::DrawOp> PaintOps(HWND hwnd) {
  winplat::Surface* surface = winplat::test::WindowSurface(hwnd);
  // Drops earlier drawing, so the result describes exactly one paint.
  surface->ClearDrawLog();
  InvalidateRect(hwnd, nullptr, TRUE);
  // UpdateWindow has the invalid area painted during the call, so the log can be read right after
  // it without a pump.
  UpdateWindow(hwnd);
  std::vector<winplat::test::DrawOp> ops;
  // Keeps the fills and texts in drawing order and ignores helper operations, so the tests do not
  // depend on how a paint is set up.
  for (const winplat::test::DrawOp& op : surface->DrawLog())
    if (op.name == "FillSolidRect" || op.name == "DrawText") ops.push_back(op);
  return ops;
}

TEST_F(StreamWindowTest, IdleWindowShowsTheNameAndNumberCentredInWhite) {
  // Only keeps the record and opens nothing, so the window is idle but knows a name to show.
  video_->SetVideoInfo(&info_);
  std::vector<winplat::test::DrawOp> ops = PaintOps(Hwnd());
  ASSERT_EQ(ops.size(), 2u);
  // The fill has to come before the text, as it covers the whole client area and would wipe the
  // name out.
  EXPECT_EQ(ops[0].name, "FillSolidRect");
  EXPECT_EQ(CRect(ops[0].rect), CRect(0, 0, 320, 240));
  EXPECT_EQ(ops[0].color, RGB(0, 0, 0));
  EXPECT_EQ(ops[1].name, "DrawText");
  EXPECT_EQ(ops[1].text, "Front - 1");
  EXPECT_EQ(ops[1].textColor, RGB(255, 255, 255));
  EXPECT_EQ(ops[1].fontFace, "Arial");
  EXPECT_EQ(ops[1].flags, static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
  EXPECT_EQ(CRect(ops[1].rect), CRect(0, 0, 320, 240));
}

TEST_F(StreamWindowTest, IdleWindowWithoutANameIsOnlyBlack) {
  // No record has been set, so there is no name, and the text is left out entirely rather than
  // drawn empty.
  std::vector<winplat::test::DrawOp> ops = PaintOps(Hwnd());
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].name, "FillSolidRect");
  EXPECT_EQ(winplat::test::WindowPixel(Hwnd(), 10, 10), 0u);
}

TEST_F(StreamWindowTest, ConnectingWindowShowsNoTextAndAnOpenOneDrawsNothing) {
  DeviceScript script;
  // The open is accepted at once but reported only after 500 ms, which holds the window in its
  // connecting state for the first paint.
  script.openDelayMs = 500;
  Script(script);
  video_->OpenVideo(&info_);
  std::vector<winplat::test::DrawOp> connecting = PaintOps(Hwnd());
  ASSERT_EQ(connecting.size(), 1u);
  EXPECT_EQ(connecting[0].name, "FillSolidRect");
  Advance(500);
  ASSERT_TRUE(video_->IsOpened());
  // Once opened, the picture belongs to the library; a fill from the window's own paint would
  // cover the video.
  EXPECT_TRUE(PaintOps(Hwnd()).empty());
}

// ---- stream settings ----------------------------------------------------------------------------

TEST_F(StreamWindowTest, MainAndSubStreamSwitchByTheWayOfConnection) {
  // The same switch takes two routes. Over a relay it is a control command, a different one for
  // each direction and without the stream type. On a direct connection it is a provider message
  // whose first argument carries the type to use.
  struct Case {
    const char* name;
    const char* server;
    const char* mainCall;
    const char* mainArgs;
    const char* subCall;
    const char* subArgs;
  };
  const Case cases[] = {
      {"forwarded", "relay", "ControlPTZ", "command=8304 argument=0", "ControlPTZ",
       "command=8305 argument=0"},
      {"direct", "", "SendProviderMessage", "stream code=1001 a=0 b=0", "SendProviderMessage",
       "stream code=1001 a=3 b=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    video_->CloseVideo();
    VideoOpenInfo::SetText(info_.szServer, c.server);
    info_.nStreamType = 3;
    video_->OpenVideo(&info_);
    Settle();
    marbix::sim::ClearCallLog();
    nuvdata::test::ClearTrace();

    // The window remembers type 3, takes 0 into its kept record and tells the library. Leaving
    // single-window mode below restores the remembered 3; on the direct route that is the a=3 of
    // the second message.
    video_->SetSingleWindow(1);
    EXPECT_EQ(video_->GetVideoInfo()->nStreamType, 0);
    EXPECT_EQ(video_->GetStreamType(), 0);
    ASSERT_EQ(CallsOf(c.mainCall).size(), 1u);
    EXPECT_EQ(CallsOf(c.mainCall)[0].arguments, c.mainArgs);
    EXPECT_EQ(TracesWith("单窗口强制主码流"),
              (std::vector<std::string>{"WQ_Video: 单窗口强制主码流 "}));

    marbix::sim::ClearCallLog();
    video_->SetSingleWindow(0);
    EXPECT_EQ(video_->GetVideoInfo()->nStreamType, 3);
    EXPECT_EQ(video_->GetStreamType(), 3);
    ASSERT_EQ(CallsOf(c.subCall).size(), 1u);
    EXPECT_EQ(CallsOf(c.subCall)[0].arguments, c.subArgs);
    EXPECT_EQ(TracesWith("单窗口强制子码流"),
              (std::vector<std::string>{"WQ_Video: 单窗口强制子码流 "}));
  }
}

TEST_F(StreamWindowTest, SingleWindowSwitchesNothingWithoutAStreamOrWithAutoMainOff) {
  video_->SetSingleWindow(1);
  EXPECT_TRUE(marbix::sim::CallLog().empty());
  // Taken back before the open, since a stream opened in single-window mode is requested with type
  // 0 from the start.
  video_->SetSingleWindow(0);
  video_->SetAutoMaincode(0);
  info_.nStreamType = 3;
  video_->OpenVideo(&info_);
  Settle();
  marbix::sim::ClearCallLog();
  // With the automatic switch off, the mode change must not touch the library or the kept type.
  // Because nothing is remembered, the way back has nothing to restore either.
  video_->SetSingleWindow(1);
  EXPECT_TRUE(marbix::sim::CallLog().empty());
  EXPECT_EQ(video_->GetVideoInfo()->nStreamType, 3);
  video_->SetSingleWindow(0);
  EXPECT_TRUE(marbix::sim::CallLog().empty()) << "nothing was remembered to go back to";
}

// In contrast to SetSingleWindow this only sends the message: the kept record still says 3 after
// both calls, so a later open would use the type from before.
TEST_F(StreamWindowTest, ForceMainStreamSwitchesWithoutChangingState) {
  info_.nStreamType = 3;
  video_->OpenVideo(&info_);
  Settle();
  marbix::sim::ClearCallLog();
  video_->ForceMainStream(1);
  video_->ForceMainStream(0);
  std::vector<marbix::sim::Call> calls = CallsOf("SendProviderMessage");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].arguments, "stream code=1001 a=1 b=0");
  EXPECT_EQ(calls[1].arguments, "stream code=1001 a=0 b=0");
  EXPECT_EQ(video_->GetVideoInfo()->nStreamType, 3);
}

TEST_F(StreamWindowTest, VideoLevelIsKeptAsStreamTypeAndReadBack) {
  video_->OpenVideo(&info_);
  Settle();
  // The level is stored in the same field as the stream type, so 4 replaces the type of the kept
  // record and would be used by a reopen.
  EXPECT_EQ(video_->SetVideoLevel(4), 1);
  EXPECT_EQ(video_->GetVideoInfo()->nStreamType, 4);
  EXPECT_EQ(video_->GetStreamType(), 4);
  EXPECT_EQ(TracesWith("SetVideoLevel"),
            (std::vector<std::string>{"WQ_Video: SetVideoLevel 4, res = 1 (0-流畅4-清晰) "}));
  // Starts at a value that is no level, so a call that reports success without writing a result
  // would be noticed.
  int level = -1;
  EXPECT_EQ(video_->GetVideoLevel(&level), 1);
  EXPECT_EQ(level, 4);
  EXPECT_EQ(TracesWith("GetVideoLevel"),
            (std::vector<std::string>{"WQ_Video: GetVideoLevel 4, res = 1 (0-流畅4-清晰)"}));
  EXPECT_EQ(video_->GetVideoLevel(nullptr), 0);
}

TEST_F(StreamWindowTest, SoundFollowsTheWishOnlyWhileOpened) {
  video_->OpenVideo(&info_);
  Settle();
  marbix::sim::ClearCallLog();
  nuvdata::test::ClearTrace();
  video_->EnableSound(1);
  // Repeats the wish already in force; neither the library nor the trace must see it, which is why
  // three calls leave two entries in each.
  video_->EnableSound(1);
  video_->EnableSound(0);
  std::vector<marbix::sim::Call> calls = CallsOf("SetEnableSound");
  ASSERT_EQ(calls.size(), 2u) << "an unchanged value is not passed on";
  EXPECT_EQ(calls[0].arguments, "1");
  EXPECT_EQ(calls[1].arguments, "0");
  EXPECT_EQ(TracesWith("声音"),
            (std::vector<std::string>{"WQ_KQVideo: 0 打开声音", "WQ_KQVideo: 0 关闭声音"}));
}

TEST_F(StreamWindowTest, CapturePicWritesTheFileOrTracesTheFailure) {
  const std::string path = ::testing::TempDir() + "stream_window_snapshot.png";
  // A file left by an earlier run would let the stat below succeed without a snapshot having been
  // written.
  std::remove(path.c_str());
  EXPECT_EQ(video_->CapturePic(path.c_str()), 0) << "no stream open";
  EXPECT_EQ(TracesWith("截图失败"), (std::vector<std::string>{"WQ_KQVideo: 0 截图失败"}));

  video_->OpenVideo(&info_);
  Settle();
  EXPECT_EQ(video_->CapturePic(path.c_str()), 1);
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  // The last match is taken because the trace of the successful open contains the same word.
  EXPECT_EQ(TracesWith("成功").back(), "WQ_KQVideo: 0 截图 " + path + " 成功");
  std::remove(path.c_str());
}

TEST_F(StreamWindowTest, DisplayParametersComeBackInSwappedPairs) {
  DeviceScript script;
  // Gives the device the values 10 to 17, all different, so that any change of order shows in the
  // result.
  for (int i = 0; i < 8; ++i) script.displayPara[i] = 10 + i;
  Script(script);
  video_->OpenVideo(&info_);
  Settle();
  const int set[12] = {1, 2, 3, 4};
  EXPECT_EQ(video_->SetDisplayParam(set), 1);
  int block[12];
  EXPECT_EQ(video_->GetDisplayParam(block), 1);
  // The first four are the values just set. The eight from the device follow with the two of each
  // pair exchanged: 10, 11 arrive as 11, 10, and so on up to 17, 16.
  const int expected[12] = {1, 2, 3, 4, 11, 10, 13, 12, 15, 14, 17, 16};
  EXPECT_EQ(std::vector<int>(block, block + 12), std::vector<int>(expected, expected + 12));
  EXPECT_EQ(video_->GetDisplayParam(nullptr), 0);
  EXPECT_EQ(video_->SetDisplayParam(nullptr), 0);
}

TEST_F(StreamWindowTest, ZoomRectangleGoesToTheLibraryWithTheChannel) {
  video_->OpenVideo(&info_);
  Settle();
  marbix::sim::ClearCallLog();
  video_->SetScalePara(CRect(10, 20, 60, 70));
  // The whole picture goes to the library like any other zoom, which makes two calls, but it
  // leaves no trace line.
  video_->SetScalePara(CRect(0, 0, 100, 100));
  std::vector<marbix::sim::Call> calls = CallsOf("SetScalePara");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].arguments.find("channel=2"), std::string::npos) << calls[0].arguments;
  EXPECT_NE(calls[0].arguments.find("a=1 b=0"), std::string::npos) << calls[0].arguments;
  std::vector<std::string> traces = TracesWith("SetScalePara");
  ASSERT_EQ(traces.size(), 1u) << "the whole picture is not traced";
  // A search backwards from position 0 can match only at the very start, so this tests the
  // beginning of the line; the number in it is the channel.
  EXPECT_EQ(traces[0].rfind("WQ_LiveView: SetScalePara(2,[", 0), 0u) << traces[0];
}

TEST_F(StreamWindowTest, MasksRoundTripAndMoreThanTheTableAreRefused) {
  std::vector<RECT> masks = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  EXPECT_EQ(video_->SetMosaicsPara(kChannel, &masks, 9, 8, 7), 1);
  // Holds an old entry on purpose: the call must replace the content, and appending would give
  // three masks instead of two.
  std::vector<RECT> back = {{0, 0, 1, 1}};
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(video_->GetMosaicsPara(kChannel, &back, &a, &b, &c), 1);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(CRect(back[1]), CRect(5, 6, 7, 8));
  EXPECT_EQ(std::make_tuple(a, b, c), std::make_tuple(9, 8, 7));
  EXPECT_EQ(video_->SetMosaicsMode(kChannel, 2), 1);

  marbix::sim::ClearCallLog();
  // The table takes 256 masks. One more is refused before the library is called, so the masks
  // already set are not cut or half replaced; exactly 256 still pass.
  std::vector<RECT> tooMany(257, RECT{0, 0, 1, 1});
  EXPECT_EQ(video_->SetMosaicsPara(kChannel, &tooMany, 0, 0, 0), 0);
  EXPECT_TRUE(CallsOf("SetMosaicsPara").empty());
  std::vector<RECT> full(256, RECT{0, 0, 1, 1});
  EXPECT_EQ(video_->SetMosaicsPara(kChannel, &full, 0, 0, 0), 1);

  EXPECT_EQ(video_->SetMosaicsPara(kChannel, nullptr, 0, 0, 0), 1);
  // The three number outputs may be null when only the masks are wanted, but the vector itself is
  // required, as the last check shows.
  EXPECT_EQ(video_->GetMosaicsPara(kChannel, &back, nullptr, nullptr, nullptr), 1);
  EXPECT_TRUE(back.empty()) << "a null vector sets none";
  EXPECT_EQ(video_->GetMosaicsPara(kChannel, nullptr, &a, &b, &c), 0);
}

TEST_F(StreamWindowTest, CreateWithoutParentOnlyKeepsTheStateSink) {
  CWavernVideo2 lone;
  RecordingState state;
  // Without a parent no window is made and Create fails, yet the state sink is kept. That is why
  // the open below still reports Connecting.
  EXPECT_FALSE(lone.Create(&windowSink_, nullptr, 5, &owner_, &state));
  EXPECT_EQ(lone.GetSafeHwnd(), nullptr);
  EXPECT_EQ(lone.OpenVideo(&info_), 1);  // opens without a window; nothing to post to
  EXPECT_EQ(state.states, (std::vector<int>{EVideoState_Connecting}));
  // The sink is declared after the window object and so destroyed before it; closing here ends the
  // stream while the sink still exists.
  lone.CloseVideo();
}

TEST_F(StreamWindowTest, CreateMakesAVisibleChildWithTheIndexId) {
  EXPECT_EQ(video_->GetDlgCtrlID(), 10000);
  EXPECT_EQ(video_->GetParent(), &parent_);
  DWORD style = video_->GetStyle();
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_TRUE(style & WS_VISIBLE);
  // Without this style a static control passes mouse input through to its parent, and a drag on
  // the live picture could not start a zoom.
  EXPECT_TRUE(style & SS_NOTIFY);
  EXPECT_TRUE(style & WS_CLIPSIBLINGS);
  EXPECT_TRUE(style & WS_CLIPCHILDREN);
  // The frame timer is armed at creation with 20 ms. The first tick sets it again with a shorter
  // period, so this has to be read before the clock moves.
  EXPECT_EQ(winplat::test::TimerRequestedPeriod(Hwnd(), TIMER_ZOOM_FRAME), 20);
}

}  // namespace
}  // namespace videotest
