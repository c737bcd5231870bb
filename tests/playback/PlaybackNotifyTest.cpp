// The controller's notifications: the player's notify message through the wall, status records
// and texts copied on the library thread and delivered through the hidden window, message 7 on
// the library thread, the space bar; what a stopped controller does with each.
#include <string>
#include <vector>

#include "platform/shareddata/TestHooks.h"
#include "platform/win/MessageQueue.h"
#include "tests/playback/PlaybackTestSupport.h"
#include "video/IVideoWindow.h"

namespace {

using namespace playbacktest;
using marbix::sim::PlaybackEvent;
using marbix::sim::PlaybackScript;

// `end` stays 0 unless a case needs the end flag, so State(3) is a plain state 3 and State(3, 1)
// the same state with the flag set.
PlayerStateInfo State(int state, int end = 0) {
  PlayerStateInfo info;
  info.m_Value[PlayerStateInfo::kState] = state;
  info.m_Value[PlayerStateInfo::kEnd] = end;
  return info;
}

// Only the channel varies; the other figures are fixed, so a window that got a record shows the
// same known line whichever channel it belongs to.
NetStreamStatus Status(int channel) {
  NetStreamStatus s;
  s.m_Value[NetStreamStatus::kChannel] = channel;
  s.m_Value[NetStreamStatus::kBitRate] = 512;
  s.m_Value[NetStreamStatus::kFrameRate] = 25;
  s.m_Value[NetStreamStatus::kWidth] = 352;
  s.m_Value[NetStreamStatus::kHeight] = 288;
  return s;
}

// Every test starts with an open wall, since the notifications arrive by its window and the status
// figures are read back from its video windows.
class PlaybackNotifyTest : public PlaybackFixture {
 protected:
  void SetUp() override {
    PlaybackFixture::SetUp();
    OpenWall();
  }
  // A controller playing forward on a device whose script posts `events`; the observer's calls
  // start empty after the opening's own.
  CQxVideoPlayback* Playing(PlaybackScript script) {
    Script(script);
    CQxVideoPlayback* playback = MakeController();
    SetDevice(playback, {0, 1, 2, 3});
    playback->SetCurTime(At("2024-03-05 08:00:00"));
    playback->Play();
    // What the opening queued is handled first and the list cleared afterwards; the other way
    // round those calls would land in the test's list.
    Settle();
    m_Observer.calls.clear();
    return playback;
  }
  // The observer's calls but the play time's.
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    // rfind with position 0 matches at the start of the string alone. The play time calls depend
    // on how far the clock was moved; without them a test can compare the whole list exactly.
    for (const std::string& c : m_Observer.calls)
      if (c.rfind("OnPlayTimeChange(", 0) != 0) out.push_back(c);
    return out;
  }
};

TEST_F(PlaybackNotifyTest, PlayerNotificationsReachTheObservers) {
  struct Case {
    const char* name;
    std::vector<PlaybackEvent> events;
    std::vector<std::string> heard;
    int state;  // the play state afterwards
    // A part of the trace output that has to appear; an empty string skips the check.
    const char* trace;
  };
  // State 4 raises the waiting flag and state 1 lowers it; the second state 1 adds no call because
  // the flag is reported on a change. Reconnect code 257 arrives as event 3, while 258 arrives as
  // event 2 like a device error. Empty message texts are dropped, and "%s%n%s" must come through
  // unchanged, which shows that a device's text is not used as a format string.
  const std::vector<Case> cases = {
      {"plays", {PlaybackEvent::NotifyState(500, State(3))}, {"OnPlaybackEvent(0,-1)"}, 3, ""},
      {"waits, then stops waiting",
       {PlaybackEvent::NotifyState(500, State(4)), PlaybackEvent::NotifyState(600, State(1)),
        PlaybackEvent::NotifyState(700, State(1))},
       {"OnPlayerStateFlag(1)", "OnPlayerStateFlag(0)"},
       3,
       ""},
      {"paused", {PlaybackEvent::NotifyState(500, State(6))}, {"OnPlaybackEvent(2,-1)"}, 3, ""},
      {"an unknown state ends",
       {PlaybackEvent::NotifyState(500, State(5))},
       {"OnPlayStateChange(3,7)"},
       7,
       "\n WQ_Playback: ***  收到回放结束命令 *** play=5 "},
      {"the end flag ends whatever the state",
       {PlaybackEvent::NotifyState(500, State(3, 1))},
       {"OnPlayStateChange(3,7)"},
       7,
       "\n WQ_Playback: ***  收到回放结束命令 ***  "},
      {"auto reconnect 257",
       {PlaybackEvent::Notify(500, ENetStreamNotify_DeviceErrorReconnect, 257)},
       {"OnPlaybackEvent(3,257)"},
       3,
       "\n WQ_Playback: 自动重连  收到设备错误信息 257  !!!!!!!!!!!!!! "},
      {"auto reconnect 258",
       {PlaybackEvent::Notify(500, ENetStreamNotify_DeviceErrorReconnect, 258)},
       {"OnPlaybackEvent(2,258)"},
       3,
       ""},
      {"device error",
       {PlaybackEvent::Notify(500, ENetStreamNotify_DeviceError, 99)},
       {"OnPlaybackEvent(2,99)"},
       3,
       "\n WQ_Playback: 提示重连  收到设备错误信息 99  !!!!!!!!!!!!!! "},
      {"message texts",
       {PlaybackEvent::NotifyText(500, ENetStreamNotify_Message, "disk 1 full"),
        PlaybackEvent::NotifyText(510, ENetStreamNotify_Message, ""),
        PlaybackEvent::NotifyText(520, ENetStreamNotify_MessageEx, "%s%n%s"),
        PlaybackEvent::NotifyText(530, ENetStreamNotify_MessageEx, "")},
       {"OnMessageText(0,disk 1 full)", "OnMessageText(1,%s%n%s)"},
       3,
       ""},
      {"an info text",
       {PlaybackEvent::NotifyText(500, ENetStreamNotify_Info, "GPS lost")},
       {"OnMessageInfo(GPS lost)"},
       3,
       ""},
      {"the version text",
       {PlaybackEvent::NotifyText(500, ENetStreamNotify_VersionJson, "{\"VER\":\"2.0\"}")},
       {"OnMessageText(2,{\"VER\":\"2.0\"})"},
       3,
       "\nWQ_Playback: Dvr Version Json: {\"VER\":\"2.0\"} "},
  };
  // Each case gets its own controller, because a case that ends playback leaves state 7 behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaybackScript script;
    script.events = c.events;
    CQxVideoPlayback* playback = Playing(script);
    nuvdata::test::ClearTrace();
    Advance(1000, 100);  // one event a step: a state is read when its notification is handled
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(playback->GetPlayState(), c.state);
    if (*c.trace) {
      EXPECT_NE(nuvdata::test::TraceOutput().find(c.trace), std::string::npos)
          << nuvdata::test::TraceOutput();
    }
    // The texts are counted after the controller is gone and the queue has been handled, since one
    // still waiting would count as live.
    Release(playback);
    Settle();
    EXPECT_EQ(marbix::sim::LiveTextCount(), m_TextsAtStart);
  }
}

TEST_F(PlaybackNotifyTest, StatusRecordsGoToTheirChannelsWindow) {
  PlaybackScript script;
  script.statusEveryMs = 300;
  // Channel 40 is beyond the channels the controller plays, 0 to 3, so its record has to be
  // dropped without reaching another window.
  script.statusRecords = {Status(2), Status(40)};
  CQxVideoPlayback* playback = Playing(script);
  (void)playback;
  // Taken before the first record is due at 300; the windows without a record must still show this
  // line at the end.
  const std::string before = StatisticsLine(m_Wall->GetVideoWindow(1));
  Advance(1000);
  EXPECT_EQ(StatisticsLine(m_Wall->GetVideoWindow(2)), "   352*288     25 FPS     512 Kbps    ");
  for (int id : {0, 1, 3}) EXPECT_EQ(StatisticsLine(m_Wall->GetVideoWindow(id)), before) << id;
}

TEST_F(PlaybackNotifyTest, LibraryTextsAndMessageSevenReachTheObservers) {
  int marker = 0;
  PlaybackScript script;
  script.events = {PlaybackEvent::LibraryText(300, "record on disk 2"),
                   PlaybackEvent::LibraryText(310, ""), PlaybackEvent::LibraryBix(400, &marker)};
  Playing(script);
  Advance(1000);
  EXPECT_EQ(Heard(), std::vector<std::string>{"OnMessageText(2,record on disk 2)"});
  EXPECT_EQ(m_Observer.bixCount.load(), 1);
  EXPECT_EQ(m_Observer.lastBix.load(), &marker);
  // Message 7 is passed on directly in the library thread, so an observer has to expect that call
  // from a foreign thread. The next check makes sure that the two ids really differ.
  EXPECT_EQ(m_Observer.bixThread.load(), marbix::sim::LibraryThreadId());
  EXPECT_NE(m_Observer.bixThread.load(), GetCurrentThreadId());
}

TEST_F(PlaybackNotifyTest, AStoppedControllerPassesNothingOnButTexts) {
  int marker = 0;
  PlaybackScript script;
  script.statusEveryMs = 200;
  script.statusRecords = {Status(1)};
  // Stopped, the controller drops the status records, the library's text at 300, message 7 at 350
  // and the end flag at 400. The device's text at 450 and the device error at 460 still reach the
  // observer.
  script.events = {PlaybackEvent::LibraryText(300, "205 text"),
                   PlaybackEvent::LibraryBix(350, &marker),
                   PlaybackEvent::NotifyState(400, State(3, 1)),
                   PlaybackEvent::NotifyText(450, ENetStreamNotify_Message, "a device text"),
                   PlaybackEvent::Notify(460, ENetStreamNotify_DeviceError, 7)};
  Script(script);
  CQxVideoPlayback* playback = MakeController();
  SetDevice(playback, {0, 1, 2, 3});
  // Opened, not started: the player's session runs while the controller is stopped.
  ASSERT_NE(playback->OpenVideo(), 0);
  ASSERT_EQ(playback->GetPlayState(), EPlayState_Stop);
  const std::string before = StatisticsLine(m_Wall->GetVideoWindow(1));
  m_Observer.calls.clear();
  Advance(1000);
  EXPECT_EQ(StatisticsLine(m_Wall->GetVideoWindow(1)), before);
  EXPECT_EQ(m_Observer.bixCount.load(), 0);
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"OnMessageText(0,a device text)", "OnPlaybackEvent(2,7)"}));
  EXPECT_EQ(playback->GetPlayState(), EPlayState_Stop) << "the end flag changed nothing";
}

TEST_F(PlaybackNotifyTest, TheSpaceBarPausesAndResumes) {
  CQxVideoPlayback* playback = Playing(PlaybackScript());
  // SendMessage returns after the window has handled the key, so the state can be checked at once
  // without pumping messages.
  HWND wall = m_Wall->GetWindowWnd(-1)->GetSafeHwnd();
  ::SendMessage(wall, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(playback->GetPlayState(), EPlayState_Pause);
  ::SendMessage(wall, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(playback->GetPlayState(), EPlayState_Play);
  // Another key, and the relays of the windows (Enter as 0, a version text as 1324) do nothing.
  playback->OnVideoWindowMsg(VIDEOMSG_KEYDOWN, -1, 'A', 0);
  // A local array that the library did not allocate: a controller that took relay 1324 for its own
  // notification could pass this text on, or free memory it does not own.
  char foreign[] = "not the library's";
  playback->OnVideoWindowMsg(0, 0, 0, 0);
  playback->OnVideoWindowMsg(1324, 3, ENetStreamNotify_VersionJson,
                             reinterpret_cast<LPARAM>(foreign));
  playback->OnVideoWindowMsg(1324, 3, ENetStreamNotify_Message, reinterpret_cast<LPARAM>(foreign));
  EXPECT_EQ(playback->GetPlayState(), EPlayState_Play);
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"OnPlayStateChange(3,6)", "OnPlayStateChange(6,3)"}));
}

TEST_F(PlaybackNotifyTest, TheTickFollowsThePlayTime) {
  CQxVideoPlayback* playback = Playing(PlaybackScript());
  playback->SetPlaySpeed(0);
  // Two seconds on the clock move the play time from 08:00:00 to 08:00:02 and give one call for
  // each second reached.
  Advance(2000);
  EXPECT_EQ(m_Observer.Calls("OnPlayTimeChange"),
            (std::vector<std::string>{"OnPlayTimeChange(08:00:01)", "OnPlayTimeChange(08:00:02)"}));
  EXPECT_EQ(TextOf(playback->GetLastPlayTime(), true), "2024-03-05 08:00:02");
}

}  // namespace
