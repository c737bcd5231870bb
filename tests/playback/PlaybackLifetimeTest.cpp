// The controller's lifetime: clones, destruction while the library delivers, a wall whose
// element went first, a controller that goes before its wall, observers attached and detached
// while message 7 is delivered on the library thread. Run under AddressSanitizer and
// ThreadSanitizer.
#include <string>
#include <vector>

#include "platform/win/Clock.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowTestHooks.h"
#include "tests/playback/PlaybackTestSupport.h"
#include "video/IVideoWindow.h"
#include "video/UserVideoWindowBase.h"
#include "wall/UserWindowWall.h"

namespace {

using namespace playbacktest;
using marbix::sim::PlaybackEvent;
using marbix::sim::PlaybackScript;

class PlaybackLifetimeTest : public PlaybackFixture {
 protected:
  void SetUp() override {
    PlaybackFixture::SetUp();
    OpenWall();
  }
  int WallReferences() { return dynamic_cast<IDVRObject*>(m_Wall)->GetRefCount(); }
  CQxVideoPlayback* PlayingOn(const PlaybackScript& script) {
    Script(script);
    CQxVideoPlayback* playback = MakeController();
    SetDevice(playback, {0, 1, 2, 3});
    playback->SetCurTime(At("2024-03-05 08:00:00"));
    EXPECT_EQ(playback->Play(), 1);
    return playback;
  }
  // Nothing of the wall or its windows names the controller any more.
  void ExpectForgotten(const void* controller) {
    auto* wall = dynamic_cast<CUserWindowWall*>(m_Wall);
    EXPECT_NE(static_cast<const void*>(wall->GetWindowMsg()), controller);
    for (int i = 0; i < 32; ++i) {
      auto* window = dynamic_cast<CUserVideoWindowBase*>(m_Wall->GetVideoWindow(i));
      ASSERT_NE(window, nullptr);
      EXPECT_NE(static_cast<const void*>(window->GetVideoWindowMsg()), controller) << i;
      EXPECT_NE(static_cast<const void*>(window->GetScaleSink()), controller) << i;
    }
  }
};

TEST_F(PlaybackLifetimeTest, ACloneHasItsOwnPlayerAndOutlivesItsSource) {
  PlaybackScript script;
  script.events = {PlaybackEvent::LibraryText(500, "to the clone")};
  Script(script);
  CQxVideoPlayback* source = MakeController();
  SetDevice(source, {0, 1});
  source->SetCurTime(At("2024-03-05 08:00:00"));
  const int references = WallReferences();

  auto* clone = dynamic_cast<CQxVideoPlayback*>(source->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(WallReferences(), references + 1);
  EXPECT_EQ(clone->GetVideoView(), m_Wall);
  EXPECT_EQ(clone->GetChannelMask(), 0x3u);
  EXPECT_EQ(clone->GetPlaybackType(), EPlaybackType_DeviceByTime);
  EXPECT_NE(clone->GetMessageWnd(), source->GetMessageWnd());
  EXPECT_EQ(clone->GetPlayer().GetListenCount(), 1);
  EXPECT_EQ(source->GetPlayer().GetListenCount(), 1);
  // The observers are shared; the clone's list is its own from now on.
  RecordingObserver cloneObserver;
  clone->DelObject(&m_Observer);
  clone->AddObject(&cloneObserver);

  Release(source);
  EXPECT_EQ(WallReferences(), references);
  m_Observer.calls.clear();
  ASSERT_EQ(clone->Play(), 1);
  clone->SetVideoView(m_Wall);  // the wall's sink again: the source cleared its own
  clone->SetPlaySpeed(0);
  Advance(2000);
  EXPECT_EQ(cloneObserver.Calls("OnMessageText"),
            std::vector<std::string>{"OnMessageText(2,to the clone)"});
  EXPECT_EQ(cloneObserver.Calls("OnPlayTimeChange").size(), 2u);
  EXPECT_TRUE(m_Observer.calls.empty());
  clone->DelObject(&cloneObserver);
  clone->Release();
  ExpectForgotten(clone);
}

TEST_F(PlaybackLifetimeTest, GoingWhileTheLibraryDeliversLeavesNothingBehind) {
  PlaybackScript script;
  script.tickMs = 10;
  script.statusEveryMs = 10;
  script.statusGenerator = marbix::sim::SteadyStatus(512, 25, 352, 288);
  script.versionText = "{\"VER\":\"1\"}";
  for (int at = 5; at < 3000; at += 7) {
    script.events.push_back(PlaybackEvent::LibraryText(at, "text"));
    script.events.push_back(PlaybackEvent::NotifyText(at, ENetStreamNotify_Message, "message"));
  }
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    CQxVideoPlayback* playback = PlayingOn(script);
    // The clock jumps: the library thread is busy delivering when the controller goes.
    winplat::Clock::Advance(3000);
    winplat::test::PumpMessages(50);
    Release(playback);
    ExpectForgotten(playback);
    Settle();
  }
}

TEST_F(PlaybackLifetimeTest, AWallWhoseElementWentHasNoWindowsAndNoWindow) {
  PlaybackScript script;
  script.statusEveryMs = 100;
  script.statusRecords = {NetStreamStatus(), NetStreamStatus()};
  script.versionText = "{\"VER\":\"1\"}";
  CQxVideoPlayback* playback = PlayingOn(script);
  IVideoView* wall = m_Wall;
  // The fixture lets its window go; the controller still holds the wall object.
  CloseWall();
  ASSERT_EQ(wall->GetVideoWindow(0), nullptr);
  ASSERT_EQ(wall->GetWindowWnd(-1)->GetSafeHwnd(), nullptr);
  Advance(1000);
  playback->Pause(1);
  playback->Pause(0);
  std::vector<int> ids = {0, 1};
  playback->SetVisibleWindows(&ids);
  EXPECT_EQ(playback->CloseVideoWindow(1), 0);
  EXPECT_EQ(playback->OpenVideoWindow(1), 0);
  playback->SetVideoView(wall);
  playback->Stop();
  EXPECT_EQ(playback->Play(), 1);
  Advance(1000);
  Release(playback);
  Settle();
}

TEST_F(PlaybackLifetimeTest, AWallWindowThatGoesStopsPlaybackAndHandsOnWhatWasQueued) {
  PlaybackScript script;
  script.versionText = "{\"VER\":\"1\"}";
  script.versionAfterMs = 10;
  CQxVideoPlayback* playback = PlayingOn(script);
  Settle();
  m_Observer.calls.clear();
  // Posted to the wall's window and not yet handled when the window goes.
  winplat::Clock::Advance(10);
  marbix::sim::Drain();
  ASSERT_TRUE(::DestroyWindow(m_Wall->GetWindowWnd(-1)->GetSafeHwnd()));
  EXPECT_EQ(playback->GetPlayState(), EPlayState_Stop);
  EXPECT_EQ(m_Observer.Calls("OnMessageText"),
            std::vector<std::string>{"OnMessageText(2,{\"VER\":\"1\"})"});
  ASSERT_FALSE(m_Observer.calls.empty());
  EXPECT_EQ(m_Observer.calls.back(), "OnMessageText(2,{\"VER\":\"1\"})")
      << "handed on after the stop";
}

TEST_F(PlaybackLifetimeTest, AControllerThatGoesFirstIsForgottenByTheWall) {
  CQxVideoPlayback* first = MakeController();
  CQxVideoPlayback* second = MakeController();  // the wall's sink now
  Release(first);
  auto* wall = dynamic_cast<CUserWindowWall*>(m_Wall);
  EXPECT_EQ(static_cast<void*>(wall->GetWindowMsg()),
            static_cast<void*>(static_cast<IVideoWindoMsg*>(second)))
      << "a later controller keeps its own";
  auto* window = dynamic_cast<CUserVideoWindowBase*>(m_Wall->GetVideoWindow(3));
  EXPECT_EQ(static_cast<void*>(window->GetScaleSink()),
            static_cast<void*>(static_cast<IVideoBixEx*>(second)));

  PlaybackScript script;
  script.versionText = "{\"VER\":\"1\"}";
  script.versionAfterMs = 10;
  Script(script);
  SetDevice(second, {0, 1});
  second->SetCurTime(At("2024-03-05 08:00:00"));
  ASSERT_EQ(second->Play(), 1);
  // Queued at the wall and not yet handled when the controller goes: the version text is
  // freed with it.
  winplat::Clock::Advance(2000);
  marbix::sim::Drain();
  Release(second);
  ExpectForgotten(second);
  // The wall takes a space bar and a player notification with nobody to pass them to.
  HWND hwnd = m_Wall->GetWindowWnd(-1)->GetSafeHwnd();
  ::SendMessage(hwnd, WM_KEYDOWN, VK_SPACE, 0);
  ::PostMessage(hwnd, PlayerNotifyMsg, ENetStreamNotify_PlayState, 0);
  Settle();
}

TEST_F(PlaybackLifetimeTest, ObserversComeAndGoWhileMessageSevenIsDelivered) {
  static int marker = 0;
  PlaybackScript script;
  for (int at = 1; at <= 4000; ++at)
    script.events.push_back(PlaybackEvent::LibraryBix(at, &marker));
  CQxVideoPlayback* playback = PlayingOn(script);
  std::vector<RecordingObserver> others(4);
  winplat::Clock::Advance(4000);  // the library thread delivers 4000 messages from now on
  for (int i = 0; i < 2000; ++i) {
    RecordingObserver& o = others[static_cast<size_t>(i) % others.size()];
    playback->AddObject(&o);
    if (i % 3 == 0) playback->DelObject(&o);
  }
  Settle();
  for (RecordingObserver& o : others) playback->DelObject(&o);
  EXPECT_EQ(m_Observer.bixCount.load(), 4000);
  EXPECT_EQ(m_Observer.lastBix.load(), &marker);
}

}  // namespace
