// The controller's transport: play states and the player's calls step by step, speed levels,
// and following the play time on the manual clock over a scripted recording.
#include <functional>
#include <string>
#include <vector>

#include "platform/shareddata/TestHooks.h"
#include "platform/win/TestHooks.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace {

using namespace playbacktest;
using marbix::sim::PlaybackScript;
using marbix::sim::SpanOf;

// The transport calls the player saw, with the arguments that tell them apart.
std::vector<std::string> Transport(const void* player) {
  // Only these operations are kept, so other calls on the player do not disturb the expected
  // lists.
  static const char* const kKept[] = {"OpenPlayer",   "Play",         "RPlay",       "Pause",
                                      "Stop",         "CloseFile",    "ClosePlayer", "SetCurTime",
                                      "SetPlaySpeed", "SetNextFrame", "SetPreFrame"};
  std::vector<std::string> out;
  for (const marbix::sim::Call& call : marbix::sim::CallLog()) {
    if (call.object != player) continue;
    for (const char* kept : kKept) {
      if (call.operation != kept) continue;
      // "Pause(1)" and "Pause(0)" mean opposite things, and speed and seek need their values. The
      // rest appear by name alone, so an expected list does not have to spell out what OpenPlayer
      // was given.
      const bool withArguments = call.operation == "Pause" || call.operation == "SetPlaySpeed" ||
                                 call.operation == "SetCurTime";
      out.push_back(call.operation + (withArguments ? "(" + call.arguments + ")" : ""));
    }
  }
  return out;
}

class PlaybackTransportTest : public PlaybackFixture {
 protected:
  // The base has to run first: it copies the XAML files that OpenWall loads and switches the clock
  // to manual.
  void SetUp() override {
    PlaybackFixture::SetUp();
    OpenWall();
  }
  // The day of the scripted device: recorded 08:00-09:00 and 10:00-11:00, for every channel,
  // and the same spans given to the controller. Speed level 0 (rate 1) unless `level` says.
  CQxVideoPlayback* Recorded(PlaybackScript script = PlaybackScript(), int level = 0) {
    // Only an empty list of recordings is filled in. A script with its own recordings keeps them,
    // while the controller is still given the two spans below, so the device and the controller
    // can be made to differ.
    if (script.recordings.empty()) {
      script.recordings = {SpanOf("2024-03-05 08:00:00", "2024-03-05 09:00:00"),
                           SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
    }
    Script(script);
    CQxVideoPlayback* playback = MakeController();
    SetDevice(playback, {0, 1, 2, 3});
    std::vector<PlaybackDateTimeSpan> spans = {
        {At("2024-03-05 08:00:00"), At("2024-03-05 09:00:00")},
        {At("2024-03-05 10:00:00"), At("2024-03-05 11:00:00")}};
    playback->SetTimeRange(&spans);
    // Nothing is playing yet, so the level is only kept and reaches the player with a forward
    // Play.
    playback->SetPlaySpeed(level);
    return playback;
  }
  std::vector<std::string> TimesReported() { return m_Observer.Calls("OnPlayTimeChange"); }
};

// One action on the controller with its expected return value, state changes and player calls. The
// two lists cover this step alone, not the steps before it.
struct Step {
  const char* what;
  std::function<int(CQxVideoPlayback*)> call;
  int result;
  std::vector<std::string> states;
  std::vector<std::string> player;
};

using Scenario = std::vector<Step>;

// Writes a state change the way the observer records it. In the numbers used below, 1 is stopped,
// 2 opening, 3 playing forward, 4 playing backward, 6 paused and 7 ended.
std::string Pair(int a, int b) {
  return "OnPlayStateChange(" + std::to_string(a) + "," + std::to_string(b) + ")";
}

// Runs each scenario on its own controller and compares, after every step, what the observer heard
// and what the player was told. The scenarios show how the same action differs by state: Play
// opens from stop, sends Play when reversing, and lifts the pause when paused.
TEST_F(PlaybackTransportTest, EveryStepChangesTheStateAndCallsThePlayerAsItShould) {
  auto play = [](CQxVideoPlayback* p) { return p->Play(); };
  auto rplay = [](CQxVideoPlayback* p) { return p->RPlay(); };
  auto pause = [](CQxVideoPlayback* p) { return p->Pause(1); };
  auto resume = [](CQxVideoPlayback* p) { return p->Pause(0); };
  auto stop = [](CQxVideoPlayback* p) { return p->Stop(); };
  auto toggle = [](int backward) {
    // `backward` is captured by value because the returned lambda is called long after toggle has
    // returned.
    return [backward](CQxVideoPlayback* p) { return p->PlayPause(backward); };
  };
  // Set while stopped, the time is only kept: no state change and no player call follow until Play
  // opens.
  auto startAt = [](CQxVideoPlayback* p) { return p->SetCurTime(At("2024-03-05 08:30:00")); };
  const std::string seek = "SetCurTime(2024-03-05 08:30:00)";
  // Level 1 is rate 2. The speed is sent when playing or resuming forward; steps that go backward
  // expect no SetPlaySpeed.
  const std::string speed = "SetPlaySpeed(2)";
  // A start time changes the path of an open. Without one the state falls back before playing, 1
  // to 2 to 1 to 3; with one it goes 1 to 2 to 3, and the seek comes between OpenPlayer and Play.
  const std::vector<std::pair<const char*, Scenario>> scenarios = {
      {"play without a start time",
       {{"play", play, 1, {Pair(1, 2), Pair(2, 1), Pair(1, 3)}, {"OpenPlayer", "Play", speed}}}},
      {"play with a start time",
       {{"start time", startAt, 1, {}, {}},
        {"play", play, 1, {Pair(1, 2), Pair(2, 3)}, {"OpenPlayer", seek, "Play", speed}}}},
      {"pause and resume forward",
       {{"play", play, 1, {Pair(1, 2), Pair(2, 1), Pair(1, 3)}, {"OpenPlayer", "Play", speed}},
        {"pause", pause, 1, {Pair(3, 6)}, {"Pause(1)"}},
        {"resume", resume, 1, {Pair(6, 3)}, {"Pause(0)", "Pause(0)", speed, "Pause(0)"}}}},
      {"pause and resume backward",
       {{"reverse", rplay, 1, {Pair(1, 2), Pair(2, 1), Pair(1, 4)}, {"OpenPlayer", "RPlay"}},
        {"pause", pause, 1, {Pair(4, 6)}, {"Pause(1)"}},
        {"resume", resume, 1, {Pair(6, 4)}, {"Pause(0)", "Pause(0)", "Pause(0)"}},
        {"pause twice: resumes backward", pause, 1, {Pair(4, 6)}, {"Pause(1)"}},
        {"pause again", pause, 1, {}, {"Pause(1)"}},
        {"resume", resume, 1, {Pair(6, 4)}, {"Pause(0)", "Pause(0)", "Pause(0)"}}}},
      {"switching direction",
       {{"play", play, 1, {Pair(1, 2), Pair(2, 1), Pair(1, 3)}, {"OpenPlayer", "Play", speed}},
        {"reverse", rplay, 1, {Pair(3, 4)}, {"RPlay"}},
        {"forward", play, 1, {Pair(4, 3)}, {speed, "Play"}},
        {"reverse from a pause",
         [](CQxVideoPlayback* p) {
           // Two calls in one step, so both changes are expected together: 3 to 6 for the pause
           // and 6 to 4 for the reverse. The player's pause is lifted with Pause(0) before RPlay.
           p->Pause(1);
           return p->RPlay();
         },
         1,
         {Pair(3, 6), Pair(6, 4)},
         {"Pause(1)", "Pause(0)", "RPlay"}}}},
      // From stop without a start time the open leaves the state at stop, so the toggle's Play
      // opens once more.
      {"the space bar's toggle",
       {{"from stop: opens",
         toggle(0),
         1,
         {Pair(1, 2), Pair(2, 1), Pair(1, 2), Pair(2, 1), Pair(1, 3)},
         {"OpenPlayer", "OpenPlayer", "Play", speed}},
        {"playing: pauses", toggle(0), 1, {Pair(3, 6)}, {"Pause(1)"}},
        {"paused: resumes",
         toggle(0),
         1,
         {Pair(6, 3)},
         {"Pause(0)", "Pause(0)", speed, "Pause(0)"}},
        {"backward while playing", toggle(1), 1, {Pair(3, 4)}, {"RPlay"}},
        {"backward while reversing: pauses", toggle(1), 1, {Pair(4, 6)}, {"Pause(1)"}},
        {"backward while paused: resumes backward",
         toggle(1),
         1,
         {Pair(6, 4)},
         {"Pause(0)", "Pause(0)", "Pause(0)"}},
        {"forward while reversing", toggle(0), 1, {Pair(4, 3)}, {speed, "Play"}},
        {"stop", stop, 1, {Pair(3, 1)}, {"Stop", "CloseFile"}},
        {"from stop backward",
         toggle(1),
         1,
         {Pair(1, 2), Pair(2, 1), Pair(1, 2), Pair(2, 1), Pair(1, 4)},
         {"OpenPlayer", "OpenPlayer", "RPlay"}}}},
      // With a start time the open leaves the state at opening: the toggle's Play resumes.
      {"the space bar's toggle with a start time",
       {{"start time", startAt, 1, {}, {}},
        {"from stop: opens and resumes",
         toggle(0),
         1,
         {Pair(1, 2), Pair(2, 3)},
         {"OpenPlayer", seek, speed, "Pause(0)"}}}},
      {"stop twice",
       {{"play", play, 1, {Pair(1, 2), Pair(2, 1), Pair(1, 3)}, {"OpenPlayer", "Play", speed}},
        {"stop", stop, 1, {Pair(3, 1)}, {"Stop", "CloseFile"}},
        {"stop again", stop, 1, {}, {}},
        {"pause while stopped", pause, 0, {}, {}}}},
      {"frame steps and the resume direction",
       {{"play", play, 1, {Pair(1, 2), Pair(2, 1), Pair(1, 3)}, {"OpenPlayer", "Play", speed}},
        {"next frame",
         [](CQxVideoPlayback* p) { return p->SetNextFrame(); },
         1,
         {Pair(3, 6)},
         {"SetNextFrame"}},
        {"forward again", play, 1, {Pair(6, 3)}, {"Pause(0)", speed, "Pause(0)"}},
        {"pause", pause, 1, {Pair(3, 6)}, {"Pause(1)"}},
        {"previous frame",
         [](CQxVideoPlayback* p) { return p->SetPreFrame(); },
         1,
         {},
         {"SetPreFrame"}},
        // Resumed forward, as the last Pause(1) recorded; the frame step set the player's
        // direction word, so the player is told Play.
        {"resume", resume, 1, {Pair(6, 3)}, {"Pause(0)", "Pause(0)", speed, "Play"}}}},
  };
  // Recordings around every time these steps reach (without a start time the player starts at
  // the null date), so no step meets the end; the first Play runs at level 1, rate 2.
  PlaybackScript wide;
  wide.recordings = {SpanOf("1899-12-29 00:00:00", "2099-12-31 00:00:00")};
  for (const auto& [name, steps] : scenarios) {
    SCOPED_TRACE(name);
    CQxVideoPlayback* playback = Recorded(wide, 1);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      // Both records are emptied before the step, which also drops what Recorded and earlier steps
      // left there.
      m_Observer.calls.clear();
      marbix::sim::ClearCallLog();
      EXPECT_EQ(step.call(playback), step.result);
      // Reports that arrive through messages or library work have to be in before the lists are
      // compared.
      Settle();
      EXPECT_EQ(m_Observer.Calls("OnPlayStateChange"), step.states);
      EXPECT_EQ(Transport(&playback->GetPlayer()), step.player);
    }
    // Released before the next scenario makes its own controller for the same wall.
    Release(playback);
  }
}

// A refused open has to undo the opening state. With a start time a working open would go from 2
// to 3; here it goes back to 1 both with and without one.
TEST_F(PlaybackTransportTest, AFailedOpenGoesBackToStop) {
  PlaybackScript refusing;
  // -1 refuses each open this test makes, not just the first.
  refusing.failOpens = -1;
  for (bool withStart : {false, true}) {
    SCOPED_TRACE(withStart ? "with a start time" : "without a start time");
    CQxVideoPlayback* playback = Recorded(refusing);
    if (withStart) playback->SetCurTime(At("2024-03-05 08:30:00"));
    // The second attempt shows that the first left nothing behind: it gives the same changes and
    // calls OpenPlayer again.
    for (int attempt = 0; attempt < 2; ++attempt) {
      m_Observer.calls.clear();
      marbix::sim::ClearCallLog();
      EXPECT_EQ(playback->Play(), 0);
      EXPECT_EQ(m_Observer.Calls("OnPlayStateChange"),
                (std::vector<std::string>{Pair(1, 2), Pair(2, 1)}));
      EXPECT_EQ(playback->GetPlayState(), EPlayState_Stop);
      // Stopped, so the next Play opens again.
      EXPECT_EQ(Transport(&playback->GetPlayer()), std::vector<std::string>{"OpenPlayer"});
    }
    // Backward play and the toggle open as well, and report the same failure by returning 0.
    EXPECT_EQ(playback->RPlay(), 0);
    EXPECT_EQ(playback->PlayPause(0), 0);
    EXPECT_EQ(playback->GetPlayState(), EPlayState_Stop);
    Release(playback);
  }
}

TEST_F(PlaybackTransportTest, SpeedLevelsAndRates) {
  // Indexed by level + 6, so level -6 is entry 0 and level 7 entry 13. Level 3 reads entry 9,
  // which is rate 8; level -1 reads entry 5, which is -2. The ends stand for levels outside -5 to
  // 5, which run at rate 1.
  const int rates[] = {1, -32, -16, -8, -4, -2, 1, 2, 4, 8, 16, 32, 1, 1};
  for (int level = -6; level <= 7; ++level) {
    SCOPED_TRACE(level);
    const int rate = rates[level + 6];
    EXPECT_EQ(CQxVideoPlayback::SpeedLevelToRate(level), rate);
    // Levels -6, 0, 6 and 7 share rate 1, so the way back can only give 0 for them. The other
    // rates lead back to their own level.
    const int back = rate == 1 ? 0 : level;
    EXPECT_EQ(CQxVideoPlayback::RateToSpeedLevel(rate), back);
  }
  // A rate that belongs to no level gives level 1, not 0.
  EXPECT_EQ(CQxVideoPlayback::RateToSpeedLevel(3), 1);
  EXPECT_EQ(CQxVideoPlayback::RateToSpeedLevel(64), 1);

  CQxVideoPlayback* playback = Recorded();
  marbix::sim::ClearCallLog();
  EXPECT_EQ(playback->SetPlaySpeed(3), 1);
  EXPECT_TRUE(Transport(&playback->GetPlayer()).empty()) << "stopped: only kept";
  playback->Play();
  // The level kept while stopped arrives at the player now, as rate 8.
  EXPECT_EQ(PlayerCalls(&playback->GetPlayer(), "SetPlaySpeed"),
            std::vector<std::string>{"SetPlaySpeed(8)"});
  EXPECT_EQ(playback->GetPlaySpeed(), 3);
  marbix::sim::ClearCallLog();
  nuvdata::test::ClearTrace();
  // Level 7 is accepted but played at rate 1, and the trace shows the rate, not the level.
  EXPECT_EQ(playback->SetPlaySpeed(7), 1);
  EXPECT_EQ(PlayerCalls(&playback->GetPlayer(), "SetPlaySpeed"),
            std::vector<std::string>{"SetPlaySpeed(1)"});
  EXPECT_EQ(nuvdata::test::TraceOutput(), "\nWQ_Playback: SetPlaySpeed(1) ");
  // The level is kept as given, while GetPlaySpeed answers 0, the level that belongs to rate 1.
  EXPECT_EQ(playback->GetSpeedLevel(), 7);
  EXPECT_EQ(playback->GetPlaySpeed(), 0);
  EXPECT_EQ(playback->IsPlaySpeedOverMax(), 0);
  EXPECT_EQ(playback->IsPlaySpeedUnderMin(), 0);
}

TEST_F(PlaybackTransportTest, ForwardThePlayTimeJumpsTheGapAndEnds) {
  CQxVideoPlayback* playback = Recorded();
  // Three seconds before the end of the first span, so the run crosses the gap after a few ticks.
  playback->SetCurTime(At("2024-03-05 08:59:57"));
  nuvdata::test::ClearTrace();
  playback->Play();
  EXPECT_NE(nuvdata::test::TraceOutput().find("\nWQ_Playback Seek time 2024-03-05 08:59:57 "),
            std::string::npos);
  // Six ticks. The first three reach 09:00:00, which still counts as recorded. The fourth would be
  // 09:00:01, in the gap, and becomes 10:00:00 with a seek on the player; the last two go on from
  // there.
  Advance(6000);
  EXPECT_EQ(TimesReported(),
            (std::vector<std::string>{"OnPlayTimeChange(08:59:58)", "OnPlayTimeChange(08:59:59)",
                                      "OnPlayTimeChange(09:00:00)", "OnPlayTimeChange(10:00:00)",
                                      "OnPlayTimeChange(10:00:01)", "OnPlayTimeChange(10:00:02)"}));
  // The start time was sought too, so the jump is the last seek and not the only one.
  EXPECT_EQ(PlayerCalls(&playback->GetPlayer(), "SetCurTime").back(),
            "SetCurTime(2024-03-05 10:00:00)");
  // To the end of the day's recordings: no repeat, so the playback ends.
  playback->SetCurTime(At("2024-03-05 10:59:58"));
  m_Observer.calls.clear();
  Advance(4000);
  EXPECT_EQ(TimesReported(),
            (std::vector<std::string>{"OnPlayTimeChange(10:59:59)", "OnPlayTimeChange(11:00:00)"}));
  // The records were cleared after the seek, so ending has to be the one state change.
  EXPECT_EQ(m_Observer.Calls("OnPlayStateChange"), std::vector<std::string>{Pair(3, 7)});
  EXPECT_EQ(playback->GetPlayState(), EPlayState_End);
  EXPECT_NE(nuvdata::test::TraceOutput().find("\n WQ_Playback: ***  收到回放结束命令 ***  "),
            std::string::npos);
}

TEST_F(PlaybackTransportTest, BackwardThePlayTimeJumpsToTheFirstSpansEnd) {
  CQxVideoPlayback* playback = Recorded();
  // The ticks give 10:00:01 and 10:00:00. One second further back is 09:59:59, in the gap, so the
  // time moves to 09:00:00, the end of the earlier span, and counts down from there.
  playback->SetCurTime(At("2024-03-05 10:00:02"));
  playback->RPlay();
  Advance(5000);
  EXPECT_EQ(TimesReported(),
            (std::vector<std::string>{"OnPlayTimeChange(10:00:01)", "OnPlayTimeChange(10:00:00)",
                                      "OnPlayTimeChange(09:00:00)", "OnPlayTimeChange(08:59:59)",
                                      "OnPlayTimeChange(08:59:58)"}));
}

TEST_F(PlaybackTransportTest, RepeatPlaysTheDayAgainFromMidnight) {
  CQxVideoPlayback* playback = Recorded();
  playback->SetRepeatPlay(1);
  // One second before the last recorded time, so the repeat falls within the two seconds played
  // below.
  playback->SetCurTime(At("2024-03-05 10:59:59"));
  playback->Play();
  // The first opening has to be finished before the records are cleared, or its changes would mix
  // with those of the repeat.
  Settle();
  m_Observer.calls.clear();
  marbix::sim::ClearCallLog();
  Advance(2000);
  const std::vector<std::string> states = m_Observer.Calls("OnPlayStateChange");
  // Guards the begin() + 3 below. Only the first three changes are fixed: stop, open, play. Later
  // ones would not fail the test.
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(states.begin(), states.begin() + 3),
            (std::vector<std::string>{Pair(3, 1), Pair(1, 2), Pair(2, 3)}));
  const std::vector<std::string> calls = Transport(&playback->GetPlayer());
  const std::vector<std::string> expected = {"Stop", "CloseFile", "OpenPlayer",
                                             "SetCurTime(2024-03-05 00:00:00)", "Play"};
  // The player is stopped and closed before it is opened again, and the new seek goes to midnight,
  // not to the first span. As above, the size check protects the slice that follows.
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 5), expected);
  // The next tick finds 00:00:01 outside the spans and jumps to the first one.
  EXPECT_EQ(TimesReported(),
            (std::vector<std::string>{"OnPlayTimeChange(11:00:00)", "OnPlayTimeChange(08:00:00)"}));
  EXPECT_EQ(playback->GetPlayState(), EPlayState_Play);
}

TEST_F(PlaybackTransportTest, PlayingPastMidnightEndsInsteadOfJumpingBack) {
  PlaybackScript script;
  // The device has recordings until 02:00 of the next day, so the player would run on past
  // midnight. The end has to come from the controller, whose span stops there.
  script.recordings = {SpanOf("2024-03-05 22:00:00", "2024-03-06 02:00:00")};
  Script(script);
  CQxVideoPlayback* playback = MakeController();
  SetDevice(playback, {0});
  std::vector<PlaybackDateTimeSpan> spans = {
      {At("2024-03-05 22:00:00"), At("2024-03-06 00:00:00")}};
  playback->SetTimeRange(&spans);
  playback->SetPlaySpeed(0);
  playback->SetCurTime(At("2024-03-05 23:59:58"));
  playback->Play();
  Settle();
  // Three ticks from 23:59:58. The first reports 23:59:59; the next reaches the following day,
  // where nothing is left forward, so no further time is reported.
  Advance(3000);
  EXPECT_EQ(TimesReported(), std::vector<std::string>{"OnPlayTimeChange(23:59:59)"});
  const std::vector<std::string> states = m_Observer.Calls("OnPlayStateChange");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back(), Pair(3, 7));
  // Looking at every seek instead of the last one rules out a jump that was later undone. The
  // start time is the only one allowed.
  for (const std::string& seek : PlayerCalls(&playback->GetPlayer(), "SetCurTime")) {
    EXPECT_EQ(seek, "SetCurTime(2024-03-05 23:59:58)") << "no jump back to 22:00:00";
  }
}

TEST_F(PlaybackTransportTest, PlayFromTheEndResumesWithoutOpening) {
  CQxVideoPlayback* playback = Recorded();
  playback->SetCurTime(At("2024-03-05 10:59:59"));
  playback->Play();
  // The first tick reaches 11:00:00, the second finds nothing after it and ends the playback.
  Advance(2000);
  ASSERT_EQ(playback->GetPlayState(), EPlayState_End);
  m_Observer.calls.clear();
  marbix::sim::ClearCallLog();
  // At the end the toggle returns 1 without a player call or a state change. The records are not
  // cleared after it, so the single change from 7 to 3 expected below covers both calls.
  EXPECT_EQ(playback->PlayPause(0), 1);
  EXPECT_TRUE(Transport(&playback->GetPlayer()).empty());
  EXPECT_EQ(playback->Play(), 1);
  EXPECT_EQ(m_Observer.Calls("OnPlayStateChange"), std::vector<std::string>{Pair(7, 3)});
  // No OpenPlayer, Stop or CloseFile: the player is still open after an end, so playing on takes
  // just the speed and lifting the pause.
  EXPECT_EQ(Transport(&playback->GetPlayer()),
            (std::vector<std::string>{"SetPlaySpeed(1)", "Pause(0)"}));
}

TEST_F(PlaybackTransportTest, SeekingWhilePlayingFindsTheRecordedTime) {
  CQxVideoPlayback* playback = Recorded();
  playback->SetCurTime(At("2024-03-05 08:10:00"));
  playback->Play();
  // One tick of playing first, so the seek below meets a running player and is not just kept as a
  // start time.
  Advance(1000);
  marbix::sim::ClearCallLog();
  nuvdata::test::ClearTrace();
  EXPECT_EQ(playback->SetCurTime(At("2024-03-05 09:20:00")), 1);
  // 09:20:00 lies in the gap, and playing forward makes it 10:00:00 before it reaches the player.
  EXPECT_EQ(PlayerCalls(&playback->GetPlayer(), "SetCurTime"),
            std::vector<std::string>{"SetCurTime(2024-03-05 10:00:00)"});
  // The trace names the time that was asked for, not the one it was changed to.
  EXPECT_EQ(nuvdata::test::TraceOutput(), "\nWQ_Playback Seek time 2024-03-05 09:20:00 ");
  COleDateTime now;
  EXPECT_EQ(playback->GetCurTime(&now), 1);
  // Compared with its date, to show that the answer stays on the recorded day and not on the
  // 2000-01-01 of the seconds form.
  EXPECT_EQ(TextOf(now, true), "2024-03-05 10:00:00");
}

TEST_F(PlaybackTransportTest, ReOpeningKeepsTheStateAndReportsAFailure) {
  CQxVideoPlayback* playback = Recorded();
  playback->SetCurTime(At("2024-03-05 08:10:00"));
  playback->Play();
  // Two ticks bring the play time to 08:10:02, which the open below has to carry on from.
  Advance(2000);
  m_Observer.calls.clear();
  marbix::sim::ClearCallLog();
  EXPECT_NE(playback->ReOpenVideo(), 0);
  // The position travels inside the OpenPlayer arguments, so no separate seek follows. CloseFile
  // comes without a Stop, and the observer hears of no state change.
  EXPECT_EQ(Transport(&playback->GetPlayer()),
            (std::vector<std::string>{"CloseFile", "OpenPlayer", "Play"}));
  // 20240305081002 is 2024-03-05 08:10:02 written without separators.
  EXPECT_NE(PlayerCalls(&playback->GetPlayer(), "OpenPlayer")[0].find("time=20240305081002"),
            std::string::npos);
  EXPECT_TRUE(m_Observer.Calls("OnPlayStateChange").empty());
  EXPECT_EQ(playback->GetPlayState(), EPlayState_Play);

  // A file with the file flag opens nothing here: 0, and the failure is reported.
  playback->SetPlayFile("clip", "/records/c.264", "", 1);
  m_Observer.calls.clear();
  EXPECT_EQ(playback->ReOpenVideo(), 0);
  // The failure shows up as event 1 with value -1, and again the observer hears of no state
  // change.
  EXPECT_EQ(m_Observer.Calls("OnPlaybackEvent"), std::vector<std::string>{"OnPlaybackEvent(1,-1)"});
  EXPECT_TRUE(m_Observer.Calls("OnPlayStateChange").empty());
}

TEST_F(PlaybackTransportTest, AWrongLibraryTimeIsRefused) {
  CQxVideoPlayback* playback = Recorded();
  // A recognisable value, because a refused call must return 0 and leave the caller's time as it
  // was.
  COleDateTime kept = At("2001-01-01 01:01:01");
  nuvdata::test::ClearTrace();
  EXPECT_EQ(playback->GetCurTime(&kept), 0);  // nothing open: a zero time
  EXPECT_EQ(TextOf(kept, true), "2001-01-01 01:01:01");
  EXPECT_EQ(nuvdata::test::TraceOutput(), "\nWQ_Playback: m_FilePlayer.GetCurTime wrong time!!   ");
}

TEST_F(PlaybackTransportTest, StopWritesItsFourLinesAndEmptiesTheLayout) {
  CQxVideoPlayback* playback = Recorded();
  playback->Play();
  // Cleared after Play, so that the first line seen is the first one Stop writes.
  winplat::test::ClearDebugOutput();
  EXPECT_EQ(playback->Stop(), 1);
  const std::vector<std::string> lines = winplat::test::DebugOutputCalls();
  ASSERT_GE(lines.size(), 4u);
  // The order shows the steps of Stop: the player stops, the file is closed, and the state change
  // comes after both. Lines written after these four are allowed.
  EXPECT_EQ(
      std::vector<std::string>(lines.begin(), lines.begin() + 4),
      (std::vector<std::string>{"\n CQxVideoPlayback::Stop() m_FilePlayer.Stop(); ",
                                "\n CQxVideoPlayback::Stop() m_FilePlayer.CloseFile(); ",
                                "\n CQxVideoPlayback::Stop() PlayStateChange(EPlayState_Stop); ",
                                "\n CQxVideoPlayback::Stop() Over "}));
  // The wall opened in SetUp is still there, but after Stop it reports no videos.
  EXPECT_EQ(m_Wall->GetVideoCount(0), 0);
}

}  // namespace
