// What the playback tests share: the module's classes registered by name (as the module's table
// does), an observer that records every call, and a fixture with a scripted device, the manual
// clock, a configuration folder of its own and, on request, a real playback wall of 32 windows in
// a theme window.
//
//   PlaybackFixture:
//     OpenWall();                                  // m_Wall, 32 "UserVideoWindowPlayback"s
//     CQxVideoPlayback* p = MakeController();      // the wall set, the observer attached
//     p->SetPlayDevice("Bus 12", &m_Device, "");
//     p->SetChannels(&channels);  p->Play();
//     Advance(3000);                               // second by second: ticks, follow-ups
//     EXPECT_EQ(m_Observer.Calls("OnPlayStateChange"), ...);
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/stream/Marbix.h"
#include "platform/stream/MarbixSimulator.h"
#include "playback/QxVideoPlayback.h"
#include "wall/IVideoView.h"

class IThemeWindow;

namespace playbacktest {

constexpr const char* kAddress = "10.0.0.8";
constexpr int kPort = 6688;

// Records every call as "Name(args)"; the answers to the download questions are set by the test.
class RecordingObserver : public IQxVideoPlaybackObserver {
 public:
  void OnMessageText(int code, CString text) override;
  void OnMessageInfo(CString text) override;
  void OnPlayStateChange(int oldState, int newState) override;
  int OnClipDownloadState3() override;
  int OnClipDownloadState4() override;
  void OnPlaybackEvent(int code, int value) override;
  void OnPlayerStateFlag(int flag) override;
  void OnPlayTimeChange(COleDateTime time) override;
  void OnBixMessage(void* payload) override;

  // Only the calls of that operation.
  std::vector<std::string> Calls(const std::string& name) const;
  std::vector<std::string> calls;  // user-interface thread
  int answer3 = -1;
  int answer4 = -1;
  // OnBixMessage, on the library thread.
  std::atomic<int> bixCount{0};
  std::atomic<void*> lastBix{nullptr};
  std::atomic<DWORD> bixThread{0};
};

// "2024-03-05 08:00:00" as a date-time.
COleDateTime At(const char* text);
// "HH:MM:SS" of a date-time, "YYYY-MM-DD HH:MM:SS" with `withDate`.
std::string TextOf(const COleDateTime& time, bool withDate = false);
// The calls of the call log made on `object` since the log was cleared, as "Operation(args)".
std::vector<std::string> PlayerCalls(const void* object, const std::string& operation = "");
// The statistics line ("FrameInfo") of a window.
std::string StatisticsLine(IVideoWindow* window);
// The name part of a window's title.
std::string TitleOf(IVideoWindow* window);

class PlaybackFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the playback wall and has it make 32 windows. The fixture holds the theme window.
  IVideoView* OpenWall();
  // Closes the theme window: the wall's element is destroyed (its windows go).
  void CloseWall();
  // A controller made by class name, with the wall (when open) set and the observer attached.
  // The fixture releases it at the end unless the test did.
  CQxVideoPlayback* MakeController(bool withWall = true);
  void Release(CQxVideoPlayback* controller);
  // A device playback of channels on the scripted device "10.0.0.8":6688.
  void SetDevice(CQxVideoPlayback* controller, const std::vector<int>& channels);
  void Script(const marbix::sim::PlaybackScript& script);

  // The library's work and this thread's messages, until both are done.
  static void Settle();
  // The clock moved on in steps of `stepMs`, settling after each.
  static void Advance(uint64_t ms, uint64_t stepMs = 1000);

  std::filesystem::path m_ConfigDir;
  IThemeWindow* m_Window = nullptr;
  IVideoView* m_Wall = nullptr;
  CNetDevice m_Device;
  RecordingObserver m_Observer;
  std::vector<CQxVideoPlayback*> m_Controllers;
  int m_TextsAtStart = 0;
};

}  // namespace playbacktest
