// The simulator's players on the manual clock: the play clock, what a player posts to its notify
// window and delivers to its listeners on the library thread, its pictures and snapshots, the
// end of a session, and the clip download's scripted states.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/stream/Marbix.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowTestHooks.h"

namespace {

using namespace marbix::sim;

constexpr const char* kAddress = "10.0.0.8";
constexpr int kPort = 6688;

// One player notification: code and value, or the text for the text codes (freed on arrival).
struct Notice {
  WPARAM code;
  LPARAM value;
  std::string text;
  bool operator==(const Notice& o) const {
    return code == o.code && value == o.value && text == o.text;
  }
};

std::ostream& operator<<(std::ostream& os, const Notice& n) {
  return os << "(" << n.code << ", " << n.value << (n.text.empty() ? "" : ", ") << n.text << ")";
}

bool IsText(WPARAM code, LPARAM value) {
  return value != 0 && (code == ENetStreamNotify_Message || code == ENetStreamNotify_Info ||
                        code == ENetStreamNotify_MessageEx || code == ENetStreamNotify_VersionJson);
}

// The notify window of a player, and a drawing window of its own.
class Sink {
 public:
  Sink() {
    static const ATOM atom = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = &Sink::Proc;
      wc.lpszClassName = "MarbixPlayerSink";
      return RegisterClass(&wc);
    }();
    (void)atom;
    hwnd = CreateWindowEx(0, "MarbixPlayerSink", "sink", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240,
                          nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Sink() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  void Pump() {
    MSG m;
    for (int i = 0; i < 100000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
      DispatchMessage(&m);
    }
  }
  // Without the ticks (1638, 0).
  std::vector<Notice> Events() const {
    std::vector<Notice> out;
    for (const Notice& n : received) {
      if (!(n.code == ENetStreamNotify_VersionJson && n.value == 0)) out.push_back(n);
    }
    return out;
  }
  int Ticks() const {
    int ticks = 0;
    for (const Notice& n : received)
      ticks += n.code == ENetStreamNotify_VersionJson && n.value == 0;
    return ticks;
  }

  HWND hwnd = nullptr;
  std::vector<Notice> received;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Sink*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self != nullptr && msg == kMarbixPlayerNotifyMsg) {
      Notice n{wParam, lParam, ""};
      if (IsText(wParam, lParam)) {
        n.text = reinterpret_cast<const char*>(lParam);
        n.value = 1;
        MarbixFreeText(reinterpret_cast<char*>(lParam));
      }
      self->received.push_back(n);
      return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
};

// A player whose listeners' messages are recorded with their thread.
class RecordingPlayer : public CPlayerFile {
 public:
  ~RecordingPlayer() override { ClosePlayer(); }
  void NotifyMessage(CBixMessage* message) override {
    codes.push_back(message->m_Code);
    threads.push_back(GetCurrentThreadId());
    if (message->m_Code == EBixMsg_Status) {
      channels.push_back(static_cast<NetStreamStatus*>(message->m_Payload)->m_Value[0]);
    } else if (message->m_Code == EBixMsg_Text) {
      texts.push_back(static_cast<const char*>(message->m_Payload));
    } else if (message->m_Code == EBixMsg_BixMessage) {
      payloads.push_back(message->m_Payload);
    }
    CPlayerFile::NotifyMessage(message);
  }
  std::vector<int> codes, channels;
  std::vector<std::string> texts;
  std::vector<void*> payloads;
  std::vector<DWORD> threads;
};

std::string Text(const SYSTEMTIME& t) {
  char buffer[80];
  std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.wYear, t.wMonth,
                t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  return buffer;
}

class PlayerSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    winplat::Clock::UseManual(true);
    ClearScripts();
    ClearCallLog();
    texts = LiveTextCount();
    NetDeviceInfo info;
    info.m_Address = kAddress;
    info.m_Port = kPort;
    device.SetDeviceInfo(info);
    record.m_Channel = 0x3;  // channels 0 and 1
    record.m_PlayWnd[0] = sink.hwnd;
    record.m_PlayWnd[1] = second.hwnd;
    record.m_NotifyWnd = sink.hwnd;
    record.m_NotifyMsg = kMarbixPlayerNotifyMsg;
    record.m_Time = "20240305085958";
  }
  void TearDown() override {
    player.ClosePlayer();
    EXPECT_TRUE(Drain());
    sink.Pump();
    EXPECT_EQ(LiveTextCount(), texts) << "every text posted was freed";
    SetDrawPictures(false);
    ClearScripts();
    winplat::Clock::UseManual(false);
  }
  void Advance(uint64_t ms) {
    winplat::Clock::Advance(ms);
    ASSERT_TRUE(Drain());
    sink.Pump();
  }
  void Open(const PlaybackScript& script) {
    ScriptPlayback(kAddress, kPort, script);
    ASSERT_EQ(player.OpenPlayer(&record, 0, &device), 1);
  }
  std::string Now() {
    SYSTEMTIME t{};
    player.GetCurTime(&t);
    return Text(t);
  }
  int State() { return player.GetPlayerState().m_Value[PlayerStateInfo::kState]; }
  int End() { return player.GetPlayerState().m_Value[PlayerStateInfo::kEnd]; }

  Sink sink, second;
  CNetDevice device;
  NetStreamInfo record;
  RecordingPlayer player;
  int texts = 0;
};

TEST_F(PlayerSimulatorTest, ThePlayClockFollowsTheTransport) {
  PlaybackScript script;
  script.recordings = {SpanOf("2024-03-05 08:00:00", "2024-03-05 11:00:00")};
  Open(script);
  struct Step {
    const char* what;
    int (*call)(CPlayerFile&);
    uint64_t thenMs;
    const char* time;
    int state;
  };
  const Step steps[] = {
      {"opened: held at +404", nullptr, 5000, "2024-03-05 08:59:58.000", 1},
      {"forward", [](CPlayerFile& p) { return p.Play(); }, 2500, "2024-03-05 09:00:00.500", 3},
      {"rate 8", [](CPlayerFile& p) { return p.SetPlaySpeed(8); }, 1000, "2024-03-05 09:00:08.500",
       3},
      {"rate -4 is slow motion", [](CPlayerFile& p) { return p.SetPlaySpeed(-4); }, 1000,
       "2024-03-05 09:00:08.750", 3},
      {"rate 0 is 1", [](CPlayerFile& p) { return p.SetPlaySpeed(0); }, 250,
       "2024-03-05 09:00:09.000", 3},
      {"backward", [](CPlayerFile& p) { return p.RPlay(); }, 2000, "2024-03-05 09:00:07.000", 3},
      {"paused", [](CPlayerFile& p) { return p.Pause(1); }, 5000, "2024-03-05 09:00:07.000", 6},
      {"resumed backward", [](CPlayerFile& p) { return p.Pause(0); }, 1000,
       "2024-03-05 09:00:06.000", 3},
      {"next frame", [](CPlayerFile& p) { return p.SetNextFrame(); }, 1000,
       "2024-03-05 09:00:06.040", 6},
      {"previous frame", [](CPlayerFile& p) { return p.SetPreFrame(); }, 0,
       "2024-03-05 09:00:06.000", 6},
      {"resumed in its direction", [](CPlayerFile& p) { return p.Pause(0); }, 1000,
       "2024-03-05 09:00:05.000", 3},
      {"stopped", [](CPlayerFile& p) { return p.Stop(); }, 3000, "2024-03-05 09:00:05.000", 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.call) {
      EXPECT_EQ(step.call(player), 1);
    }
    Advance(step.thenMs);
    EXPECT_EQ(Now(), step.time);
    EXPECT_EQ(State(), step.state);
  }
  SYSTEMTIME seek = TimeOf("2024-03-05 10:30:00");
  EXPECT_EQ(player.SetCurTime(&seek), 1);
  EXPECT_EQ(Now(), "2024-03-05 10:30:00.000");
  EXPECT_EQ(player.CloseFile(), 1);
  SYSTEMTIME t{1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(player.GetCurTime(&t), 0);
  EXPECT_EQ(t.wYear, 0);
  EXPECT_EQ(player.Play(), 0);
  EXPECT_EQ(player.CloseFile(), 0);
}

TEST_F(PlayerSimulatorTest, RunningPastTheLastRecordingHoldsTheClockAndRaisesTheEndFlag) {
  PlaybackScript script;
  script.recordings = {SpanOf("2024-03-05 08:00:00", "2024-03-05 09:00:00"),
                       SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
  record.m_Time = "20240305105958";
  Open(script);
  ASSERT_EQ(player.Play(), 1);
  Advance(1999);
  EXPECT_EQ(End(), 0);
  Advance(1);
  EXPECT_EQ(Now(), "2024-03-05 11:00:00.000");
  EXPECT_EQ(End(), 1);
  EXPECT_EQ(State(), 3);
  Advance(5000);
  EXPECT_EQ(Now(), "2024-03-05 11:00:00.000");
  EXPECT_EQ(sink.Events(), (std::vector<Notice>{{2, 0, ""}, {2, 0, ""}}))
      << "playing, then the end";
  // Backward from the end, past the first recording's start.
  sink.received.clear();
  SYSTEMTIME seek = TimeOf("2024-03-05 08:00:01");
  player.SetCurTime(&seek);
  ASSERT_EQ(player.RPlay(), 1);
  Advance(3000);
  EXPECT_EQ(Now(), "2024-03-05 08:00:00.000");
  EXPECT_EQ(End(), 1);
  EXPECT_EQ(sink.Events(), (std::vector<Notice>{{2, 0, ""}}));
}

TEST_F(PlayerSimulatorTest, TicksTextsAndScriptedNotificationsArePostedWhileOpen) {
  PlaybackScript script;
  script.versionText = "{\"VER\":\"2.0\"}";
  script.versionAfterMs = 300;
  PlayerStateInfo waiting;
  waiting.m_Value[PlayerStateInfo::kState] = 4;
  script.events = {PlaybackEvent::NotifyText(1500, ENetStreamNotify_Message, "disk full"),
                   PlaybackEvent::Notify(1600, ENetStreamNotify_DeviceErrorReconnect, 257),
                   PlaybackEvent::NotifyState(1700, waiting),
                   PlaybackEvent::NotifyText(1800, ENetStreamNotify_Info, "")};
  Open(script);
  Advance(1000);
  EXPECT_EQ(sink.Ticks(), 0) << "no ticks while stopped";
  EXPECT_EQ(sink.Events(), (std::vector<Notice>{{1638, 1, "{\"VER\":\"2.0\"}"}}));
  sink.received.clear();
  ASSERT_EQ(player.Play(), 1);
  for (int i = 0; i < 4; ++i) Advance(500);
  EXPECT_EQ(sink.Ticks(), 2);
  EXPECT_EQ(sink.Events(),
            (std::vector<Notice>{
                {2, 0, ""}, {0, 1, "disk full"}, {16, 257, ""}, {2, 0, ""}, {4, 1, ""}}));
  EXPECT_EQ(State(), 4) << "the scripted record is reported from then on";
  sink.received.clear();
  player.Pause(1);
  for (int i = 0; i < 3; ++i) Advance(1000);
  EXPECT_EQ(sink.Ticks(), 3) << "a paused player still ticks";
  sink.received.clear();
  player.Stop();
  for (int i = 0; i < 3; ++i) Advance(1000);
  EXPECT_EQ(sink.Ticks(), 0);
  // A jump of the clock gives one tick, not one per period passed.
  player.Play();
  sink.received.clear();
  Advance(60000);
  EXPECT_EQ(sink.Ticks(), 1);
  // After the close nothing more arrives.
  player.CloseFile();
  sink.received.clear();
  Advance(10000);
  EXPECT_TRUE(sink.received.empty());
}

TEST_F(PlayerSimulatorTest, LibraryMessagesReachTheListenersOnTheLibraryThread) {
  PlaybackScript script;
  script.statusEveryMs = 1000;
  script.statusGenerator = SteadyStatus(512, 25, 352, 288);
  int marker = 7;
  script.events = {PlaybackEvent::LibraryText(500, "hello"),
                   PlaybackEvent::LibraryBix(600, &marker)};
  record.m_Channel = 0x5;  // channels 0 and 2
  Open(script);
  Advance(2000);
  EXPECT_EQ(player.codes, (std::vector<int>{205, 7, 204, 204, 204, 204}));
  EXPECT_EQ(player.channels, (std::vector<int>{0, 2, 0, 2}));
  EXPECT_EQ(player.texts, std::vector<std::string>{"hello"});
  EXPECT_EQ(player.payloads, std::vector<void*>{&marker});
  for (DWORD thread : player.threads) EXPECT_EQ(thread, LibraryThreadId());
  EXPECT_NE(LibraryThreadId(), GetCurrentThreadId());

  // Listed records go as they stand, one a period.
  PlaybackScript listed;
  listed.statusEveryMs = 500;
  NetStreamStatus a, b;
  a.m_Value[0] = 2;
  b.m_Value[0] = 40;
  listed.statusRecords = {a, b};
  player.channels.clear();
  Open(listed);
  Advance(5000);
  EXPECT_EQ(player.channels, (std::vector<int>{2, 40}));
}

TEST_F(PlayerSimulatorTest, EachChannelIsDrawnAtOnePlayTimeAndGapsAreDark) {
  PlaybackScript script;
  script.recordings = {SpanOf("2024-03-05 08:00:00", "2024-03-05 09:00:00")};
  script.channelRecordings[1] = {SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
  Open(script);
  SetDrawPictures(true);
  Advance(100);
  EXPECT_EQ(DrawnPictureText(sink.hwnd), "CH1 2024-03-05 08:59:58");
  EXPECT_EQ(DrawnPictureText(second.hwnd), "CH2 2024-03-05 08:59:58 no recording");
  EXPECT_NE(winplat::test::WindowPixel(sink.hwnd, 100, 200),
            winplat::test::WindowPixel(second.hwnd, 100, 200));
  SYSTEMTIME seek = TimeOf("2024-03-05 10:15:30");
  player.SetCurTime(&seek);
  Advance(100);
  EXPECT_EQ(DrawnPictureText(sink.hwnd), "CH1 2024-03-05 10:15:30 no recording");
  EXPECT_EQ(DrawnPictureText(second.hwnd), "CH2 2024-03-05 10:15:30");
  // A drawing window that went away is skipped.
  DestroyWindow(second.hwnd);
  Advance(200);
  EXPECT_EQ(DrawnPictureText(sink.hwnd), "CH1 2024-03-05 10:15:30 no recording");
}

TEST_F(PlayerSimulatorTest, SnapshotsAreThePicturesOfTheirChannel) {
  PlaybackScript script;
  script.pictureWidth = 176;
  script.pictureHeight = 144;
  Open(script);
  const std::string file = ::testing::TempDir() + "player_pic_" + std::to_string(getpid()) + ".png";
  int channel = 1;
  EXPECT_EQ(player.CapturePic(file.c_str(), &channel, 0), 1);
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  EXPECT_TRUE(winplat::test::ReadPng(file.c_str(), &w, &h, &pixels));
  EXPECT_EQ(w * 1000 + h, 176144);
  std::remove(file.c_str());
  SYSTEMTIME from = TimeOf("2024-03-05 09:00:00"), to = TimeOf("2024-03-05 09:00:10");
  int mask = 0;
  EXPECT_EQ(player.CapturePicByTime(file.c_str(), &mask, &from, &to), 0);
  mask = 0x6;
  EXPECT_EQ(player.CapturePicByTime(file.c_str(), &mask, &to, &from), 0);
  EXPECT_EQ(player.CapturePicByTime(file.c_str(), &mask, &from, &to), 1);
  EXPECT_TRUE(winplat::test::ReadPng(file.c_str(), &w, &h, &pixels));
  std::remove(file.c_str());
  player.CloseFile();
  EXPECT_EQ(player.CapturePic(file.c_str(), &channel, 0), 0);
}

TEST_F(PlayerSimulatorTest, RefusedOpensAndFilesFollowTheirScripts) {
  PlaybackScript refusing;
  refusing.failOpens = 2;
  ScriptPlayback(kAddress, kPort, refusing);
  EXPECT_EQ(player.OpenPlayer(&record, 0, &device), 0);
  EXPECT_EQ(player.OpenPlayer(&record, 0, &device), 0);
  EXPECT_EQ(OpenPlayerCount(), 0);
  EXPECT_EQ(player.OpenPlayer(&record, 0, &device), 1);
  EXPECT_EQ(OpenPlayerCount(), 1);

  PlayerInfo picture;
  picture.m_Channel = 1;
  picture.m_NotifyWnd = sink.hwnd;
  picture.m_NotifyMsg = kMarbixPlayerNotifyMsg;
  ASSERT_EQ(player.OpenFile("/records/unscripted.mp4", &picture, 0), 1);
  EXPECT_EQ(OpenPlayerCount(), 1) << "the new open ended the old session";
  EXPECT_EQ(Now(), "2000-01-01 00:00:00.000");
  player.Play();
  Advance(3600 * 1000);
  EXPECT_EQ(Now(), "2000-01-01 01:00:00.000");
  EXPECT_EQ(End(), 1);
  PlaybackScript file;
  file.fileStart = TimeOf("2023-12-31 23:59:00");
  file.fileLengthS = 120;
  ScriptPlaybackFile("/records/b.mp4", file);
  ASSERT_EQ(player.OpenFile("/records/b.mp4", &picture, 1), 1);
  player.Play();
  Advance(61000);
  EXPECT_EQ(Now(), "2024-01-01 00:00:01.000");
}

TEST(NetDownloadScript, AnswersTheStatesInTurnUntilClosed) {
  ClearScripts();
  CNetDownload download;
  int a = -1, b = -1;
  EXPECT_EQ(download.GetNetDownloadFileState(a, b), 0);
  ScriptDownload({{3, 1, 2}, {4, 0, 0}, {6, 9, 9}});
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) states.push_back(download.GetNetDownloadFileState(a, b));
  EXPECT_EQ(states, (std::vector<int>{3, 4, 6, 6}));
  EXPECT_EQ(a * 10 + b, 99);
  EXPECT_EQ(download.SetNetDownloadInfo(3, 1, 0), 1);
  EXPECT_NE(CallLogText().find("SetNetDownloadInfo(state=3 answer=1 extra=0)"), std::string::npos);
  EXPECT_EQ(download.NetDownloadClose(), 1);
  EXPECT_EQ(download.GetNetDownloadFileState(a, b), 0);
  ScriptDownload({{1, 0, 0}});
  EXPECT_EQ(download.GetNetDownloadFileState(a, b), 1);
  ClearScripts();
}

}  // namespace
