// The live stream window with the stream library's own thread delivering status records to it
// while the user-interface thread runs. These tests also run under ThreadSanitizer, and with the
// safety nets of waits switched off: a lost wake-up hangs the test instead of costing a time-out.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/video/StreamTestSupport.h"

namespace videotest {
namespace {

using marbix::sim::DeviceScript;

NetStreamStatus Status(int bitRate, int frameRate, int width, int height, int extra = 0) {
  NetStreamStatus s;
  s.m_Value[NetStreamStatus::kChannel] = kChannel;
  s.m_Value[NetStreamStatus::kBitRate] = bitRate;
  s.m_Value[NetStreamStatus::kFrameRate] = frameRate;
  s.m_Value[NetStreamStatus::kWidth] = width;
  s.m_Value[NetStreamStatus::kHeight] = height;
  s.m_Value[NetStreamStatus::kRatioWidth] = width;
  s.m_Value[NetStreamStatus::kRatioHeight] = height;
  s.m_Value[7] = extra;
  return s;
}

class StatusRelayTest : public StreamWindowTest {
 protected:
  void SetUp() override {
    StreamWindowTest::SetUp();
    winplat::test::SetSafetyNets(false);  // ResetWindowSystem switches them back
  }
  // Opens on a device that sends `records` in turn, one a second (with none: a changed record
  // every second), and lets it report open.
  void OpenWithRecords(const std::vector<NetStreamStatus>& records) {
    DeviceScript script;
    script.statusEveryMs = 1000;
    script.statusRecords = records;
    script.statusGenerator = [](int, int index) { return Status(100 + index, 25, 352, 288); };
    Script(script);
    video_->OpenVideo(&info_);
    Settle();
    ASSERT_TRUE(video_->IsOpened());
  }
  std::vector<RecordingOwner::Received> StatusMessages() {
    std::vector<RecordingOwner::Received> out;
    for (const RecordingOwner::Received& r : owner_.Messages())
      if (r.wParam == ENetStreamNotify_Opened) out.push_back(r);
    return out;
  }
};

TEST_F(StatusRelayTest, OneSynchronousMessagePerChangedRecord) {
  const NetStreamStatus zero;
  const NetStreamStatus first = Status(512, 25, 704, 576);
  NetStreamStatus sameFirstFive = first;
  sameFirstFive.m_Value[7] = 9;  // ints 5 to 12 alone do not count
  sameFirstFive.m_Value[12] = 3;
  const NetStreamStatus slower = Status(512, 12, 704, 576);
  OpenWithRecords({zero, first, sameFirstFive, first, slower});

  std::vector<size_t> countAfter;
  for (int i = 0; i < 5; ++i) {
    Advance(1000);
    countAfter.push_back(StatusMessages().size());
  }
  EXPECT_EQ(countAfter, (std::vector<size_t>{0, 1, 1, 1, 2}))
      << "none for the all-zero first record or for an unchanged one";

  std::vector<RecordingOwner::Received> got = StatusMessages();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(memcmp(&got[0].status, &first, sizeof(first)), 0);
  EXPECT_EQ(memcmp(&got[1].status, &slower, sizeof(slower)), 0);
  for (const RecordingOwner::Received& r : got) {
    EXPECT_EQ(r.thread, GetCurrentThreadId()) << "handled on the user-interface thread";
    EXPECT_TRUE(r.fromOtherThread) << "sent, synchronously, by the library thread";
  }
  EXPECT_NE(marbix::sim::LibraryThreadId(), GetCurrentThreadId());
}

TEST_F(StatusRelayTest, NothingIsRelayedAfterStopNotify) {
  OpenWithRecords({});
  Advance(2000);
  ASSERT_EQ(StatusMessages().size(), 2u);
  video_->StopNotify();
  Advance(5000);
  EXPECT_EQ(StatusMessages().size(), 2u);
}

TEST_F(StatusRelayTest, WithoutANotifyOwnerRecordsAreDropped) {
  video_ = std::make_unique<CWavernVideo2>();
  CreateVideo(nullptr);
  OpenWithRecords({});
  Advance(3000);
  EXPECT_TRUE(owner_.Messages().empty());
  EXPECT_TRUE(video_->IsOpened());
}

TEST_F(StatusRelayTest, EveryRelayGoesToTheOwnerWindowOfTheLastOpen) {
  DeviceScript script;
  script.statusEveryMs = 1000;
  script.statusGenerator = [](int, int index) { return Status(100 + index, 25, 352, 288); };
  script.versionText = "v1";
  script.versionAfterMs = 500;
  Script(script);
  video_->OpenVideo(&info_);
  Settle();
  // The owner's window is made again: a new handle the stream window has not been told of.
  owner_.DestroyWindow();
  ASSERT_TRUE(owner_.CreateEx(0, AfxRegisterWndClass(0), "video window", WS_POPUP, 0, 0, 10, 10,
                              nullptr, nullptr));
  Advance(2000);
  EXPECT_TRUE(owner_.Messages().empty()) << "neither relay knows the new window yet";
  EXPECT_EQ(marbix::sim::LiveTextCount(), 0);

  video_->OpenVideo(&info_);
  Settle();
  Advance(2000);
  // The records are sent by the library thread, the text relayed when the window's pump gets
  // to it: their order is not fixed.
  std::vector<WPARAM> kinds;
  for (const RecordingOwner::Received& r : owner_.Messages()) kinds.push_back(r.wParam);
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<WPARAM>{ENetStreamNotify_Opened, ENetStreamNotify_Opened,
                                        ENetStreamNotify_VersionJson}))
      << "both relays reach the window taken at the open";
}

// Ends a modal loop of the calling thread with WM_QUIT if it is still running after 10 s of real
// time, so that a loop that would never give up fails the test instead of hanging it.
class ModalWatchdog {
 public:
  ModalWatchdog() : m_Target(GetCurrentThreadId()) {
    m_Thread = std::thread([this] {
      std::unique_lock<std::mutex> lk(m_Mutex);
      if (m_Cv.wait_for(lk, std::chrono::seconds(10), [this] { return m_Done; })) return;
      m_Fired = true;
      PostThreadMessage(m_Target, WM_QUIT, 0, 0);
    });
  }
  // True when it had to end the loop.
  bool StopAndJoin() {
    {
      std::lock_guard<std::mutex> hold(m_Mutex);
      m_Done = true;
    }
    m_Cv.notify_all();
    m_Thread.join();
    return m_Fired;
  }

 private:
  DWORD m_Target;
  std::mutex m_Mutex;  // guards the two flags: written by the test thread and the watchdog
  std::condition_variable m_Cv;
  bool m_Done = false;
  bool m_Fired = false;
  std::thread m_Thread;
};

TEST_F(StatusRelayTest, ModalDialogAfterTheStreamClosedFailsAtOnce) {
  OpenWithRecords({});
  Advance(1000);  // one relay: the library thread sent once and went idle
  ASSERT_EQ(StatusMessages().size(), 1u);
  video_->CloseVideo();
  ModalWatchdog watchdog;
  EXPECT_EQ(CDialog().DoModal(), -1);
  EXPECT_FALSE(watchdog.StopAndJoin()) << "the modal loop had to be ended from outside";
}

TEST_F(StatusRelayTest, LibraryDeliversWhileTheWindowOpensAndCloses) {
  DeviceScript script;
  script.statusEveryMs = 10;
  script.statusGenerator = [](int, int index) { return Status(100 + index, 25, 352, 288); };
  script.versionText = "v1";
  script.versionAfterMs = 15;
  Script(script);
  for (int round = 0; round < 40; ++round) {
    video_->OpenVideo(&info_);
    // Half the rounds close while records may still be on their way, without draining first.
    winplat::Clock::Advance(25);
    if (round % 2 == 0) Settle();
    winplat::test::PumpMessages();
    video_->CloseVideo();
  }
  Settle();
  EXPECT_EQ(marbix::sim::OpenStreamCount(), 0);
  EXPECT_EQ(marbix::sim::LiveTextCount(), 0);
  for (const RecordingOwner::Received& r : StatusMessages())
    EXPECT_EQ(r.thread, GetCurrentThreadId());
}

}  // namespace
}  // namespace videotest
