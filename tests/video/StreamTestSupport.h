// What the stream-window tests share: recording sinks and owner, a filled record, and a fixture
// that puts one CWavernVideo2 in a parent window on the manual clock over the device simulator.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/shareddata/TestHooks.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/win/Clock.h"
#include "platform/win/WindowTestHooks.h"
#include "video/WavernVideo2.h"

namespace videotest {

// Address, port and channel together identify the simulated device. MakeInfo puts the same three
// into the record that Script and Attempts use, so a window opened with that record meets the
// scripted device.
constexpr const char* kAddress = "10.1.2.3";
constexpr int kPort = 6605;
constexpr int kChannel = 2;
constexpr const char* kPassword = "s3cret!pw";

inline VideoOpenInfo MakeInfo() {
  VideoOpenInfo info = {};
  VideoOpenInfo::SetText(info.szDevice, "DVR-1");
  VideoOpenInfo::SetText(info.szAddress, kAddress);
  VideoOpenInfo::SetText(info.szName, "Front");
  VideoOpenInfo::SetText(info.szDeviceText, "carried");
  info.nChannel = kChannel;
  info.nPort = kPort;
  info.nDevType = 5;
  info.nDevTypeHigh = 1;
  VideoOpenInfo::SetText(info.szUser, "admin");
  VideoOpenInfo::SetText(info.szPassword, kPassword);
  info.nStreamType = 1;
  info.nReserved = 77;
  return info;
}

// Keeps just the video states, in order; record states and the second argument are dropped.
class RecordingState : public IWavernVideoMsg {
 public:
  void OnRecordState(int) override {}
  void OnVideoState(int state, int) override { states.push_back(state); }
  std::vector<int> states;
};

class RecordingWindowSink : public IVideoWindoMsg {
 public:
  void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) override {
    calls.emplace_back(msg, window, wParam, lParam);
  }
  std::vector<std::tuple<int, int, WPARAM, LPARAM>> calls;
};

// The notify owner (the live video window): records every 1324 it is sent.
class RecordingOwner : public CWnd {
 public:
  struct Received {
    WPARAM wParam;
    LPARAM lParam;
    NetStreamStatus status;  // wParam 1 with a record
    std::string text;        // wParam 1638 with a text
    DWORD thread;
    BOOL fromOtherThread;
  };
  // Returns a copy taken under the lock, so a test can walk through the messages while more
  // arrive.
  std::vector<Received> Messages() {
    std::lock_guard<std::mutex> hold(lock_);
    return received_;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NET_STREAM_NOTIFY) {
      // InSendMessage is true only while handling a message sent from another thread. A posted
      // message or one sent by the same thread gives false, which is how tests tell a synchronous
      // relay from the library thread.
      Received r{wParam,         lParam, NetStreamStatus(), std::string(), GetCurrentThreadId(),
                 InSendMessage()};
      // The record is copied while the message is being handled, because lParam points at the
      // sender's memory and need not stay valid afterwards.
      if (wParam == ENetStreamNotify_Opened && lParam)
        r.status = *reinterpret_cast<const NetStreamStatus*>(lParam);
      // Values 0 and 1 in lParam are not taken as addresses; such a message is recorded with an
      // empty text.
      if (wParam == ENetStreamNotify_VersionJson && lParam > 1)
        r.text = reinterpret_cast<const char*>(lParam);
      // Taken only around the append, so the base window procedure below runs without the lock
      // held.
      std::lock_guard<std::mutex> hold(lock_);
      received_.push_back(r);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::mutex lock_;  // guards received_: written on the UI thread, read by the test
  std::vector<Received> received_;
};

// The calls of one operation on the library, oldest first.
inline std::vector<marbix::sim::Call> CallsOf(const std::string& operation) {
  std::vector<marbix::sim::Call> out;
  for (const marbix::sim::Call& c : marbix::sim::CallLog())
    if (c.operation == operation) out.push_back(c);
  return out;
}

inline std::vector<std::string> TracesWith(const std::string& part) {
  std::vector<std::string> out;
  for (const std::string& line : nuvdata::test::TraceCalls())
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

class StreamWindowTest : public ::testing::Test {
 protected:
  // Scripts, call log and trace are emptied before the control exists, so what a test reads from
  // them comes from its own window. Parent and owner must exist before CreateVideo passes them on.
  void SetUp() override {
    winplat::Clock::UseManual(true);
    marbix::sim::ClearScripts();
    marbix::sim::ClearCallLog();
    nuvdata::test::ClearTrace();
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), "middle", WS_POPUP | WS_VISIBLE, 0, 0,
                                 640, 480, nullptr, nullptr));
    ASSERT_TRUE(owner_.CreateEx(0, AfxRegisterWndClass(0), "video window", WS_POPUP, 0, 0, 10, 10,
                                nullptr, nullptr));
    video_ = std::make_unique<CWavernVideo2>();
    CreateVideo(&owner_);
    info_ = MakeInfo();
  }

  void TearDown() override {
    // The control goes before the windows it was given as parent and owner. Settle then works off
    // what is still queued, while the simulator and the manual clock are still in place.
    video_.reset();
    owner_.DestroyWindow();
    parent_.DestroyWindow();
    Settle();
    winplat::test::ResetWindowSystem();
    marbix::sim::ClearScripts();
    winplat::Clock::UseManual(false);
  }

  // A test may call this again after replacing video_, for example with a null owner to get a
  // control that has nobody to notify.
  void CreateVideo(CWnd* owner) {
    ASSERT_TRUE(video_->Create(&windowSink_, &parent_, 0, owner, &state_));
    video_->MoveWindow(0, 0, 320, 240);
    Settle();
  }

  // Library events due now are delivered and the messages they posted handled.
  static void Settle() {
    // A handled message can give the library new work, whose messages then need another pass. The
    // fixed count of three also ends the loop when the two keep feeding each other.
    for (int i = 0; i < 3; ++i) {
      marbix::sim::Drain();
      winplat::test::PumpMessages();
    }
  }
  // Moves the clock in one jump and then delivers everything that fell due: with a record every
  // 1000 ms, Advance(2000) brings two.
  static void Advance(uint64_t ms) {
    winplat::Clock::Advance(ms);
    Settle();
  }
  static void Script(const marbix::sim::DeviceScript& script) {
    marbix::sim::ScriptDevice(kAddress, kPort, kChannel, script);
  }
  static int Attempts() { return marbix::sim::OpenAttempts(kAddress, kPort, kChannel); }
  HWND Hwnd() const { return video_->GetSafeHwnd(); }

  CWnd parent_;
  RecordingOwner owner_;
  RecordingState state_;
  RecordingWindowSink windowSink_;
  // Declared after the windows and sinks it is given, so it is destroyed before them even without
  // the reset in TearDown.
  std::unique_ptr<CWavernVideo2> video_;
  VideoOpenInfo info_;
};

}  // namespace videotest
