// The device simulator on the manual clock: scripted devices, delivery on the library thread,
// Drain, closing while the library thread works. The safety nets of waits are off: a lost
// wake-up hangs the test instead of costing a time-out.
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
#include "platform/win/Paint.h"
#include "platform/win/Timers.h"
#include "platform/win/WindowTestHooks.h"

namespace {

using namespace marbix::sim;

constexpr const char* kAddress = "10.2.0.9";
constexpr int kPort = 1112;
constexpr UINT kRelayMsg = WM_USER + 77;  // what the relaying stream sends to the sink

// One message that reached the sink window.
struct Received {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::string text;  // the 1638 version text
  DWORD thread;
};

// The notify window: records what reaches it and frees version texts as a receiver does.
class Sink {
 public:
  Sink() {
    static const ATOM atom = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = &Sink::Proc;
      wc.lpszClassName = "MarbixTestSink";
      return RegisterClass(&wc);
    }();
    (void)atom;
    hwnd = CreateWindowEx(0, "MarbixTestSink", "sink", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240,
                          nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Sink() {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }

  // Dispatches what was posted to this thread.
  void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
      DispatchMessage(&m);
    }
  }
  std::vector<WPARAM> NotifyCodes() const {
    std::vector<WPARAM> codes;
    for (const Received& r : received) {
      if (r.msg == kMarbixLiveNotifyMsg) codes.push_back(r.wParam);
    }
    return codes;
  }

  HWND hwnd = nullptr;
  std::vector<Received> received;
  bool freeTexts = true;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Sink*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self != nullptr && (msg == kMarbixLiveNotifyMsg || msg == kRelayMsg)) {
      Received r{msg, wParam, lParam, "", GetCurrentThreadId()};
      if (msg == kMarbixLiveNotifyMsg && wParam == ENetStreamNotify_VersionJson && lParam != 0) {
        r.text = reinterpret_cast<const char*>(lParam);
        if (self->freeTexts) MarbixFreeText(reinterpret_cast<char*>(lParam));
      }
      self->received.push_back(r);
      return 1;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
  }
};

// A stream window's stand-in: records the status records it hears, on which thread, and can
// send each one synchronously to a window first, as the module's stream window does.
class RecordingStream : public CNetStreamAsync {
 public:
  ~RecordingStream() override { CloseNetStream(); }
  void NotifyMessage(CBixMessage* message) override {
    if (message->m_Code == EBixMsg_Status && message->m_Payload != nullptr) {
      const auto* status = static_cast<const NetStreamStatus*>(message->m_Payload);
      bitRates.push_back(status->m_Value[NetStreamStatus::kBitRate]);
      channels.push_back(status->m_Value[NetStreamStatus::kChannel]);
    }
    threads.push_back(GetCurrentThreadId());
    for (int i = 0; relayTo != nullptr && i < relays; ++i) SendMessage(relayTo, kRelayMsg, 1, 0);
    CNetStreamAsync::NotifyMessage(message);
  }
  // Written on the library thread, read by the test after Drain (which orders them).
  std::vector<int> bitRates;
  std::vector<int> channels;
  std::vector<DWORD> threads;
  HWND relayTo = nullptr;
  int relays = 1;  // sends to relayTo for each message
};

NetStreamStatus Status(int bitRate) {
  NetStreamStatus s;
  s.m_Value[NetStreamStatus::kBitRate] = bitRate;
  return s;
}

class SimulatorThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    netsBefore = winplat::test::SetSafetyNets(false);
    winplat::Clock::UseManual(true);
    ClearScripts();
    ClearCallLog();
    device.m_Address = kAddress;
    device.m_Port = kPort;
    device.m_User = "admin";
    device.m_Password = "secret";
    info.m_Channel = 1;
    info.m_PlayWnd[0] = sink.hwnd;
    info.m_NotifyWnd = sink.hwnd;
    info.m_NotifyMsg = kMarbixLiveNotifyMsg;
  }
  void TearDown() override {
    stream.CloseNetStream();
    EXPECT_TRUE(Drain());
    SetDrawPictures(false);
    winplat::Clock::UseManual(false);
    winplat::test::SetSafetyNets(netsBefore);
  }
  void Script(const DeviceScript& script) { ScriptDevice(kAddress, kPort, 1, script); }
  // Moves the clock, waits for the library and handles what it posted.
  void Advance(uint64_t ms) {
    winplat::Clock::Advance(ms);
    ASSERT_TRUE(Drain());
    sink.Pump();
  }
  void OpenAndReport() {
    ASSERT_EQ(stream.OpenNetStream(&info, &device), 1);
    Advance(0);
    ASSERT_EQ(sink.NotifyCodes(), std::vector<WPARAM>{ENetStreamNotify_Opened});
  }

  bool netsBefore = true;
  Sink sink;
  NetDeviceInfo device;
  NetStreamInfo info;
  RecordingStream stream;
};

TEST_F(SimulatorThreadsTest, RefusedOpensComeFirstThenAnAcceptedOneReportsOpened) {
  struct Case {
    int failOpens;
    int channel;  // of the script; -1 covers every channel
  };
  for (const Case& c : {Case{0, 1}, Case{2, 1}, Case{3, -1}}) {
    SCOPED_TRACE(c.failOpens);
    ClearScripts();
    sink.received.clear();
    DeviceScript script;
    script.failOpens = c.failOpens;
    ScriptDevice(kAddress, kPort, c.channel, script);
    for (int i = 0; i < c.failOpens; ++i) EXPECT_EQ(stream.OpenNetStream(&info, &device), 0);
    Advance(0);
    EXPECT_TRUE(sink.received.empty());
    EXPECT_EQ(stream.OpenNetStream(&info, &device), 1);
    Advance(0);
    EXPECT_EQ(sink.NotifyCodes(), std::vector<WPARAM>{ENetStreamNotify_Opened});
    EXPECT_EQ(stream.IsStreamOpened(), 1);
    EXPECT_EQ(OpenAttempts(kAddress, kPort, 1), c.failOpens + 1);
    stream.CloseNetStream();
  }
}

TEST_F(SimulatorThreadsTest, ADeviceThatRefusesEveryOpenNeverReports) {
  DeviceScript script;
  script.failOpens = -1;
  Script(script);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stream.OpenNetStream(&info, &device), 0);
  Advance(60000);
  EXPECT_TRUE(sink.received.empty());
  EXPECT_EQ(OpenStreamCount(), 0);
}

TEST_F(SimulatorThreadsTest, ScriptedTimesFallDueOnTheClockNotAMillisecondEarly) {
  DeviceScript script;
  script.openDelayMs = 500;
  script.loseAfterMs = 3000;
  Script(script);
  ASSERT_EQ(stream.OpenNetStream(&info, &device), 1);
  Advance(499);
  EXPECT_TRUE(sink.received.empty());
  Advance(1);
  EXPECT_EQ(sink.NotifyCodes(), std::vector<WPARAM>{ENetStreamNotify_Opened});
  Advance(2999);
  EXPECT_EQ(sink.NotifyCodes().size(), 1u);
  Advance(1);
  EXPECT_EQ(sink.NotifyCodes(),
            (std::vector<WPARAM>{ENetStreamNotify_Opened, ENetStreamNotify_Closed}));
  EXPECT_EQ(stream.IsStreamOpened(), 0);
}

TEST_F(SimulatorThreadsTest, ListedStatusRecordsArriveInTurnOnTheLibraryThread) {
  DeviceScript script;
  script.statusEveryMs = 1000;
  script.statusRecords = {Status(100), Status(200), Status(300)};
  Script(script);
  struct Listener : CBixListen {
    void OnListenMessage(CBixMessage* m) override { codes.push_back(m->m_Code); }
    std::vector<int> codes;
  } listener;
  stream.AddListen(&listener);
  OpenAndReport();
  Advance(999);
  EXPECT_TRUE(stream.bitRates.empty());
  Advance(1);
  EXPECT_EQ(stream.bitRates, std::vector<int>{100});
  Advance(10000);
  EXPECT_EQ(stream.bitRates, (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(listener.codes, (std::vector<int>{204, 204, 204}));
  ASSERT_NE(LibraryThreadId(), 0u);
  EXPECT_NE(LibraryThreadId(), GetCurrentThreadId());
  for (DWORD thread : stream.threads) EXPECT_EQ(thread, LibraryThreadId());
  stream.RemoveListen(&listener);
}

TEST_F(SimulatorThreadsTest, GeneratedStatusRecordsKeepComingUntilTheStreamIsLost) {
  DeviceScript script;
  script.statusEveryMs = 500;
  script.statusGenerator = SteadyStatus(2048, 25, 1280, 720);
  script.loseAfterMs = 2200;
  Script(script);
  OpenAndReport();
  Advance(10000);
  EXPECT_EQ(stream.bitRates, (std::vector<int>{2048, 2048, 2048, 2048}));
  EXPECT_EQ(stream.channels, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(SimulatorThreadsTest, TheVersionTextIsPostedOnceAndTheReceiverFreesIt) {
  DeviceScript script;
  script.versionText = "{\"version\":\"V2.1\"}";
  script.versionAfterMs = 100;
  Script(script);
  const int before = LiveTextCount();
  sink.freeTexts = false;
  OpenAndReport();
  Advance(100);
  ASSERT_EQ(sink.received.size(), 2u);
  EXPECT_EQ(sink.received[1].wParam, static_cast<WPARAM>(ENetStreamNotify_VersionJson));
  EXPECT_EQ(sink.received[1].text, "{\"version\":\"V2.1\"}");
  EXPECT_EQ(LiveTextCount(), before + 1);  // the receiver has not freed it
  MarbixFreeText(reinterpret_cast<char*>(sink.received[1].lParam));
  EXPECT_EQ(LiveTextCount(), before);

  // Once per open: a new open sends it again, and a receiver that frees it leaves none.
  sink.freeTexts = true;
  stream.CloseNetStream();
  sink.received.clear();
  OpenAndReport();
  Advance(60000);
  ASSERT_EQ(sink.received.size(), 2u);
  EXPECT_EQ(sink.received[1].text, "{\"version\":\"V2.1\"}");
  EXPECT_EQ(LiveTextCount(), before);
}

TEST_F(SimulatorThreadsTest, AVersionTextThatCannotBePostedIsFreed) {
  DeviceScript script;
  script.versionText = "{}";
  script.versionAfterMs = 1000;
  Script(script);
  const int before = LiveTextCount();
  OpenAndReport();
  DestroyWindow(sink.hwnd);
  Advance(1000);
  EXPECT_EQ(LiveTextCount(), before);
}

TEST_F(SimulatorThreadsTest, NothingScriptedArrivesAfterClose) {
  DeviceScript script;
  script.statusEveryMs = 100;
  script.statusGenerator = SteadyStatus(512, 25, 352, 288);
  script.loseAfterMs = 1000;
  script.versionText = "{}";
  script.versionAfterMs = 500;
  Script(script);
  const int texts = LiveTextCount();
  ASSERT_EQ(stream.OpenNetStream(&info, &device), 1);
  Advance(0);
  EXPECT_EQ(stream.CloseNetStream(), 1);
  Advance(60000);
  EXPECT_EQ(sink.NotifyCodes(), std::vector<WPARAM>{ENetStreamNotify_Opened});
  EXPECT_TRUE(stream.bitRates.empty());
  EXPECT_EQ(OpenStreamCount(), 0);
  EXPECT_EQ(LiveTextCount(), texts);
}

TEST_F(SimulatorThreadsTest, DrainHandlesWhatTheLibraryThreadSendsToTheWaitingThread) {
  DeviceScript script;
  script.statusEveryMs = 1000;
  script.statusRecords = {Status(1), Status(2)};
  Script(script);
  stream.relayTo = sink.hwnd;
  OpenAndReport();
  Advance(2000);
  std::vector<DWORD> relayThreads;
  for (const Received& r : sink.received) {
    if (r.msg == kRelayMsg) relayThreads.push_back(r.thread);
  }
  EXPECT_EQ(relayThreads, (std::vector<DWORD>{GetCurrentThreadId(), GetCurrentThreadId()}));
}

TEST_F(SimulatorThreadsTest, ClosingWhileTheLibraryThreadSendsHereHandlesItsSends) {
  constexpr int kRounds = 50;
  DeviceScript script;
  script.statusEveryMs = 1000;
  script.statusRecords = {Status(7)};
  Script(script);
  stream.relayTo = sink.hwnd;
  stream.relays = 2;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    sink.received.clear();
    OpenAndReport();
    winplat::Clock::Advance(1000);
    // The callback's first send has reached this thread, unhandled; the close waits for the
    // callback to return, handling that send and the one that follows it meanwhile.
    ASSERT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000, QS_SENDMESSAGE),
              static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(stream.CloseNetStream(), 1);
    int relayed = 0;
    for (const Received& r : sink.received) relayed += r.msg == kRelayMsg ? 1 : 0;
    ASSERT_EQ(relayed, 2);
    ASSERT_TRUE(Drain());
  }
}

// The loop moves the clock to its one-shot timer; the open that falls due on the way is delivered
// by the library thread, and the loop, with nothing else left, waits for it.
TEST_F(SimulatorThreadsTest, AModalLoopThatMovesTheClockWaitsForWhatFellDue) {
  DeviceScript script;
  script.openDelayMs = 500;
  Script(script);
  ASSERT_EQ(stream.OpenNetStream(&info, &device), 1);
  ASSERT_TRUE(SetTimer(sink.hwnd, 1, 1000,
                       [](HWND hwnd, UINT, UINT_PTR id, DWORD) { KillTimer(hwnd, id); }));
  EXPECT_TRUE(winplat::RunModalLoop([&] { return !sink.NotifyCodes().empty(); }));
  EXPECT_EQ(sink.NotifyCodes(), std::vector<WPARAM>{ENetStreamNotify_Opened});
}

TEST_F(SimulatorThreadsTest, OpeningAndClosingWhileTheLibraryDelivers) {
  DeviceScript script;
  script.statusEveryMs = 10;
  script.statusGenerator = SteadyStatus(1000, 25, 352, 288);
  script.versionText = "{}";
  script.versionAfterMs = 5;
  Script(script);
  const int texts = LiveTextCount();
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(stream.OpenNetStream(&info, &device), 1);
    winplat::Clock::Advance(15);  // due now, delivered while this thread goes on
    if (i % 3 == 0) sink.Pump();
    stream.CloseNetStream();
  }
  ASSERT_TRUE(Drain());
  sink.Pump();
  const size_t heard = stream.bitRates.size();
  Advance(1000);
  EXPECT_EQ(stream.bitRates.size(), heard);  // nothing after the last close
  EXPECT_EQ(LiveTextCount(), texts);         // every text posted was freed by the sink
}

TEST_F(SimulatorThreadsTest, SnapshotsAreWrittenWhileTheStreamIsOpen) {
  DeviceScript script;
  script.pictureWidth = 160;
  script.pictureHeight = 90;
  Script(script);
  const std::string cut = ::testing::TempDir() + "marbix_snapshot_" + std::to_string(getpid());
  const std::string file = cut + ".png";
  EXPECT_EQ(stream.CapturePic(file.c_str(), static_cast<int>(file.size()), 0), 0);  // not open
  OpenAndReport();
  // The length given bounds the path: the ".png" is cut off.
  EXPECT_NE(stream.CapturePic(file.c_str(), static_cast<int>(cut.size()), 0), 0);
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  EXPECT_TRUE(winplat::test::ReadPng(cut.c_str(), &w, &h, &pixels));
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 90);
  std::remove(cut.c_str());
  EXPECT_EQ(stream.CapturePic("/nonexistent-folder/x.png", 40, 0), 0);
}

TEST_F(SimulatorThreadsTest, AnOpenStreamDrawsAMovingPictureIntoItsWindow) {
  SetDrawPictures(true);
  OpenAndReport();
  auto row = [&] {
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(sink.hwnd);
    for (int x = 0; x < 320; x += 4) pixels.push_back(GetPixel(dc, x, 200));
    ReleaseDC(sink.hwnd, dc);
    return pixels;
  };
  const std::vector<COLORREF> first = row();
  EXPECT_NE(first, std::vector<COLORREF>(first.size(), RGB(0, 0, 0)));
  Advance(1000);
  EXPECT_NE(row(), first);  // the bars moved with the clock
}

}  // namespace
