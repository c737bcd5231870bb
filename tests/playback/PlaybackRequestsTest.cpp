// The controller's requests: sound per window, snapshots, capture by time, the clip download's
// questions, the device's JSON, privacy masks and zoom.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/shareddata/TestHooks.h"
#include "platform/win/GdiTestHooks.h"
#include "tests/playback/PlaybackTestSupport.h"

namespace {

using namespace playbacktest;
using marbix::sim::PlaybackScript;

// There is no SetUp here: tests that look only at calls to the player use a controller made
// without a wall, and OpenedAt() opens one for those that need an opened device.
class PlaybackRequestsTest : public PlaybackFixture {
 protected:
  // An opened device player, stopped at `at`, without a wall.
  CQxVideoPlayback* OpenedAt(const char* at, const std::vector<int>& channels = {0, 1, 2, 3}) {
    // The wall is opened once per test, so a loop over cases can call this for each case and reuse
    // it.
    if (!m_Wall) OpenWall();
    CQxVideoPlayback* playback = MakeController();
    SetDevice(playback, channels);
    playback->SetCurTime(At(at));
    EXPECT_NE(playback->OpenVideo(), 0);
    // Cleared last, so that a test can compare the log and the trace whole, without what the
    // opening wrote.
    marbix::sim::ClearCallLog();
    nuvdata::test::ClearTrace();
    return playback;
  }
};

TEST_F(PlaybackRequestsTest, SoundFollowsTheWindowItIsSwitchedTo) {
  CQxVideoPlayback* playback = MakeController(false);
  struct Step {
    const char* what;
    int (*call)(CQxVideoPlayback*);
    std::vector<std::string> player;
  };
  // The steps share one controller and each starts from what the one before left, so their order
  // matters. At first the sound is on at window 0 with volume 100. A switch to another window
  // turns the old one off before the new one goes on; going to window 3 again skips the off call.
  // Window 5, chosen while the sound is off, is used when it comes on again. After window -1 a new
  // volume or switch is remembered without a player call.
  const Step steps[] = {
      {"to window 3: 0 off, 3 on, the volume on 3",
       [](CQxVideoPlayback* p) { return p->SetSoundChannel(3); },
       {"SetEnableSound(enable=0 window=0)", "SetEnableSound(enable=1 window=3)",
        "SetSound(volume=100 window=3)"}},
      {"window 3 again",
       [](CQxVideoPlayback* p) { return p->SetSoundChannel(3); },
       {"SetEnableSound(enable=1 window=3)", "SetSound(volume=100 window=3)"}},
      {"volume",
       [](CQxVideoPlayback* p) { return p->SetSound(40); },
       {"SetSound(volume=40 window=3)"}},
      {"off",
       [](CQxVideoPlayback* p) { return p->SetEnableSound(0); },
       {"SetEnableSound(enable=0 window=3)"}},
      {"while off a switch only keeps the window",
       [](CQxVideoPlayback* p) { return p->SetSoundChannel(5); },
       {}},
      {"on",
       [](CQxVideoPlayback* p) { return p->SetEnableSound(1); },
       {"SetEnableSound(enable=1 window=5)"}},
      {"to no window",
       [](CQxVideoPlayback* p) { return p->SetSoundChannel(-1); },
       {"SetEnableSound(enable=0 window=5)", "SetEnableSound(enable=1 window=-1)"}},
      {"no window: the volume is only kept",
       [](CQxVideoPlayback* p) { return p->SetSound(70); },
       {}},
      {"no window: the switch is only kept",
       [](CQxVideoPlayback* p) { return p->SetEnableSound(0); },
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    marbix::sim::ClearCallLog();
    EXPECT_EQ(step.call(playback), 1);
    std::vector<std::string> calls;
    for (const std::string& c : PlayerCalls(&playback->GetPlayer()))
      if (c.rfind("SetSound", 0) == 0 || c.rfind("SetEnableSound", 0) == 0) calls.push_back(c);
    EXPECT_EQ(calls, step.player);
  }
  EXPECT_EQ(playback->GetSound(), 70);
  EXPECT_EQ(playback->GetEnableSound(), 0);
  EXPECT_EQ(playback->GetSoundWindow(), -1);
}

TEST_F(PlaybackRequestsTest, ASnapshotIsADecodablePicture) {
  PlaybackScript script;
  script.pictureWidth = 320;
  script.pictureHeight = 180;
  Script(script);
  CQxVideoPlayback* playback = OpenedAt("2024-03-05 08:15:30");
  playback->SetCapturePicParam(2);
  // The process id keeps test runs at the same time from writing to one file.
  const std::string file =
      ::testing::TempDir() + "playback_pic_" + std::to_string(getpid()) + ".png";
  EXPECT_EQ(playback->CapturePic(2, file.c_str()), 1);
  EXPECT_EQ(PlayerCalls(&playback->GetPlayer(), "CapturePic"),
            std::vector<std::string>{"CapturePic(path=" + file + " channel=2 flag=2)"});
  EXPECT_EQ(nuvdata::test::TraceOutput(), "\n 截图 " + file + " ");
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  EXPECT_TRUE(winplat::test::ReadPng(file.c_str(), &w, &h, &pixels));
  // Width and height are checked as one number: 320 * 1000 + 180.
  EXPECT_EQ(w * 1000 + h, 320180);
  std::remove(file.c_str());
}

TEST_F(PlaybackRequestsTest, CaptureByTimeCoversTheStretchAfterThePlayTime) {
  struct Case {
    const char* at;
    int channel;
    int count;  // the channel count, for channel -1
    int seconds;
    // One channel sets the bit of its number, so 2 gives 0x4, and 33 gives the same mask as 1.
    // Channel -1 sets the low `count` bits: 4 gives 0xf, 40 is held to all 32 bits and -1 gives no
    // bit at all.
    const char* mask;
    const char* end;
  };
  // The end is the play time plus the seconds, carried over minutes and hours: 12:59:55 and 10
  // give 13:00:05. A stretch that would pass midnight, or a negative length, ends where it starts,
  // as with 23:59:55 and 10 or 10:00:00 and -5.
  const Case cases[] = {
      {"12:59:55", 2, 4, 10, "0x4", "13:00:05"},
      {"23:59:55", 2, 4, 10, "0x4", "23:59:55"},
      {"10:59:30", 0, 4, 45, "0x1", "11:00:15"},
      {"10:00:00", 1, 4, 70, "0x2", "10:01:10"},
      {"10:00:00", 1, 4, -5, "0x2", "10:00:00"},
      {"10:00:00", -1, 4, 10, "0xf", "10:00:10"},
      {"10:00:00", -1, -1, 10, "0x0", "10:00:10"},
      {"10:00:00", -1, 40, 10, "0xffffffff", "10:00:10"},
      {"10:00:00", 33, 4, 10, "0x2", "10:00:10"},
  };
  const std::string file =
      ::testing::TempDir() + "playback_time_" + std::to_string(getpid()) + ".png";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at << " channel " << c.channel << " + " << c.seconds);
    CQxVideoPlayback* playback = OpenedAt((std::string("2024-03-05 ") + c.at).c_str());
    playback->SetChannelCount(c.count);
    // An empty mask still goes to the player, and the capture then reports 0.
    const int expected = std::string(c.mask) == "0x0" ? 0 : 1;
    EXPECT_EQ(playback->CapturePicByTime(c.channel, file.c_str(), c.seconds), expected);
    EXPECT_EQ(
        PlayerCalls(&playback->GetPlayer(), "CapturePicByTime"),
        std::vector<std::string>{"CapturePicByTime(path=" + file + " mask=" + c.mask +
                                 " start=2024-03-05 " + c.at + " end=2024-03-05 " + c.end + ")"});
    char trace[256];
    // The trace prints the mask as a signed decimal, so 0xf appears as 15 and 0xffffffff as -1.
    std::snprintf(trace, sizeof trace, "\nWQ_Playback: channel %d ,CapturePicByTime(%s,%d) = %d ",
                  c.channel, file.c_str(), static_cast<int>(std::stoul(c.mask, nullptr, 16)),
                  expected);
    EXPECT_EQ(nuvdata::test::TraceOutput(), trace);
    Release(playback);
  }
  std::remove(file.c_str());
}

TEST_F(PlaybackRequestsTest, TheClipDownloadsQuestionsGoToTheObservers) {
  struct Case {
    const char* name;
    marbix::sim::DownloadState state;
    // One observer is attached for each entry; -1 stands for no answer.
    std::vector<int> answers;  // of the observers attached, in order
    int result;
    std::vector<std::string> download;  // the download's calls after the state was read
    std::vector<std::string> asked;
  };
  // State 3 asks the observers in order and stops at the first answer other than -1, so {-1, 1}
  // asks two and {0, 1} asks one; without an answer 0 is sent. For state 4 an answer of 1 is sent
  // back as state 4, while -1 is sent as state 3 with answer 0. States -1 and 1 close the download
  // with results 0 and 2; states 6 and 0 give 3 and 1 without a further call.
  const Case cases[] = {
      {"closed by the library", {-1, 0, 0}, {}, 0, {"NetDownloadClose()"}, {}},
      {"state 3: the second observer answers",
       {3, 0, 0},
       {-1, 1},
       1,
       {"SetNetDownloadInfo(state=3 answer=1 extra=0)"},
       {"OnClipDownloadState3()", "OnClipDownloadState3()"}},
      {"state 3: nobody answers",
       {3, 0, 0},
       {},
       0,
       {"SetNetDownloadInfo(state=3 answer=0 extra=0)"},
       {}},
      {"state 3: the first answer other than -1 counts",
       {3, 0, 0},
       {0, 1},
       0,
       {"SetNetDownloadInfo(state=3 answer=0 extra=0)"},
       {"OnClipDownloadState3()"}},
      {"state 4: yes",
       {4, 0, 0},
       {1},
       1,
       {"SetNetDownloadInfo(state=4 answer=1 extra=0)"},
       {"OnClipDownloadState4()"}},
      {"state 4: no is answered as state 3",
       {4, 0, 0},
       {-1},
       0,
       {"SetNetDownloadInfo(state=3 answer=0 extra=0)"},
       {"OnClipDownloadState4()"}},
      {"ended", {1, 0, 0}, {}, 2, {"NetDownloadClose()"}, {}},
      {"disk full", {6, 0, 0}, {}, 3, {}, {}},
      {"running", {0, 5, 9}, {}, 1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQxVideoPlayback* playback = MakeController(false);
    // The fixture's observer would be asked as well and could settle the question before the
    // case's own.
    playback->DelObject(&m_Observer);
    // Sized once and not changed later, because the controller is given the addresses of the
    // elements.
    std::vector<RecordingObserver> observers(c.answers.size());
    std::vector<std::string> asked;
    for (size_t i = 0; i < observers.size(); ++i) {
      observers[i].answer3 = observers[i].answer4 = c.answers[i];
      playback->AddObject(&observers[i]);
    }
    marbix::sim::ScriptDownload({c.state});
    marbix::sim::ClearCallLog();
    nuvdata::test::ClearTrace();
    // Started at -1 so that values left unwritten would show: the sum below would be -11 and not 0
    // or, for the running case, 59.
    int a = -1, b = -1;
    EXPECT_EQ(playback->GetNetDownloadState(a, b), c.result);
    EXPECT_EQ(a * 10 + b, c.state.a * 10 + c.state.b);
    std::vector<std::string> download = PlayerCalls(&playback->GetDownload());
    ASSERT_FALSE(download.empty());
    EXPECT_EQ(download.front(), "GetNetDownloadFileState()");
    EXPECT_EQ(std::vector<std::string>(download.begin() + 1, download.end()), c.download);
    for (const RecordingObserver& o : observers)
      asked.insert(asked.end(), o.calls.begin(), o.calls.end());
    EXPECT_EQ(asked, c.asked);
    char trace[160];
    std::snprintf(trace, sizeof trace,
                  "\nWQ_Playback: 剪辑状态 %d (如果不等于6 表示没收到磁盘满的消息) ",
                  c.state.state);
    EXPECT_EQ(nuvdata::test::TraceCalls().front(), trace);
    // The observers live until the end of this pass, so they are taken off while the controller
    // still exists.
    for (RecordingObserver& o : observers) playback->DelObject(&o);
    Release(playback);
  }
  EXPECT_EQ(MakeController(false)->NetDownloadClose(), 1);
}

TEST_F(PlaybackRequestsTest, JsonRequestsPassThroughAndTracesHideCredentials) {
  // A reply that fills the buffer to its last byte, with no room for a closing zero; its length
  // has to come from the buffer's size.
  const std::string full(kMarbixJsonReplySize, 'j');
  struct Case {
    const char* name;
    bool handled;
    int result;
    std::string reply;
    bool noTerminator;
    std::string expected;
  };
  // The text with error code -1 is filled in when the request is refused or has no handler and no
  // text came back; a device's own error text is kept. A request that was taken with nothing
  // written gives an empty reply, not an error.
  const std::vector<Case> cases = {
      {"refused without a text", true, -1, "", false, "{\"ERRORCODE\":-1}"},
      {"no handler", false, 0, "", false, "{\"ERRORCODE\":-1}"},
      {"refused with a text", true, -1, "{\"ERRORCODE\":5}", false, "{\"ERRORCODE\":5}"},
      {"taken, nothing written", true, 0, "", false, ""},
      {"an empty object", true, 0, "{}", false, "{}"},
      {"a full buffer without its zero", true, 0, full, true, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaybackScript script;
    std::string seen;
    if (c.handled) {
      script.json = [&seen, c](const std::string& request, std::string& reply) {
        seen = request;
        reply = c.reply;
        return c.result;
      };
    }
    script.jsonNoTerminator = c.noTerminator;
    Script(script);
    CQxVideoPlayback* playback = OpenedAt("2024-03-05 08:00:00");
    const CString request = "{\"USER\":\"admin\",\"PASSWORD\":\"s3cret\",\"N\":1}";
    const CString reply = playback->SendJsonMessage(request);
    EXPECT_EQ(std::string(reply.GetString(), reply.GetLength()), c.expected);
    if (c.handled) {
      EXPECT_EQ(seen, request.GetString()) << "the device gets the request as it is";
    }
    const std::vector<std::string> traces = nuvdata::test::TraceCalls();
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0],
              "\nWQ_IQxVideoPlayback Send: {\"USER\":\"admin\",\"PASSWORD\":\"***\",\"N\":1} ");
    if (c.expected.size() < 100) {
      EXPECT_EQ(traces[1], "\nWQ_IQxVideoPlayback Get: " + c.expected + " ");
    }
    Release(playback);
  }
  // A reply's credentials are masked in the trace only.
  PlaybackScript script;
  script.json = marbix::sim::JsonReply("{\"pwd\":\"x1\",\"ok\":true}", 0);
  Script(script);
  CQxVideoPlayback* playback = OpenedAt("2024-03-05 08:00:00");
  EXPECT_EQ(playback->SendJsonMessage("{}"), "{\"pwd\":\"x1\",\"ok\":true}");
  EXPECT_EQ(nuvdata::test::TraceCalls().back(),
            "\nWQ_IQxVideoPlayback Get: {\"pwd\":\"***\",\"ok\":true} ");
}

TEST_F(PlaybackRequestsTest, MasksAreTakenUpToTheTableAndRefusedBeyond) {
  CQxVideoPlayback* playback = MakeController(false);
  std::vector<RECT> rects(kMarbixMaxMosaics, RECT{1, 2, 3, 4});
  // The last rectangle differs from the rest, so finding its left edge of 9 at the end shows that
  // the table was stored to its last entry.
  rects.back() = RECT{9, 9, 10, 10};
  EXPECT_EQ(playback->SetMosaicsPara(1, &rects, 5, 6, 7), 1);
  std::vector<RECT> back = {RECT{0, 0, 0, 0}};
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(playback->GetMosaicsPara(1, &back, &a, &b, &c), 1);
  ASSERT_EQ(back.size(), 256u);
  EXPECT_EQ(back.back().left, 9);
  EXPECT_EQ(a * 100 + b * 10 + c, 567);
  marbix::sim::ClearCallLog();
  // One more than the table holds, 257 in all: the whole list is refused, not cut to 256.
  rects.push_back(RECT{0, 0, 1, 1});
  EXPECT_EQ(playback->SetMosaicsPara(1, &rects, 0, 0, 0), 0);
  EXPECT_TRUE(PlayerCalls(&playback->GetPlayer(), "SetMosaicsPara").empty())
      << "the provider is not called";
  EXPECT_EQ(playback->GetMosaicsPara(1, &back, &a, &b, &c), 1);
  EXPECT_EQ(back.size(), 256u) << "the masks set before stay";
  EXPECT_EQ(playback->SetMosaicsPara(2, nullptr, 0, 0, 0), 1);
  // Channel 3 has no masks: the call gives 0 and empties the list, which still held 256 entries.
  EXPECT_EQ(playback->GetMosaicsPara(3, &back, &a, &b, &c), 0);
  EXPECT_TRUE(back.empty());
  EXPECT_EQ(playback->SetMosaicsMode(1, 2), 1);
}

TEST_F(PlaybackRequestsTest, ZoomGoesToThePlayerAndIsTracedUnlessWhole) {
  CQxVideoPlayback* playback = MakeController(false);
  nuvdata::test::ClearTrace();
  EXPECT_EQ(playback->SetScalePara(0, 0, 100, 100, 3), 1);
  EXPECT_TRUE(nuvdata::test::TraceOutput().empty());
  EXPECT_EQ(playback->SetScalePara(25, 25, 75, 75, 3), 1);
  // The trace gives left, top, width and height, so the right edge 75 becomes 75 - 25 = 50; the
  // player gets the four edges as they are.
  EXPECT_EQ(nuvdata::test::TraceOutput(), "\nWQ_LiveView: SetScalePara(3,[25,25,50,50])");
  EXPECT_EQ(PlayerCalls(&playback->GetPlayer(), "SetScalePara"),
            (std::vector<std::string>{
                "SetScalePara(player channel=3 rect=0,0,100,100 a=1 b=0 wnd=(nil) rect2=null)",
                "SetScalePara(player channel=3 rect=25,25,75,75 a=1 b=0 wnd=(nil) rect2=null)"}));
}

}  // namespace
