// The settings file beside the program asks that sound is never switched on ("KQ_Type.kq",
// [System] CloseSound=1): this program runs from a folder of its own that holds such a file.
#include <string>
#include <vector>

#include "tests/playback/PlaybackTestSupport.h"

namespace {

using namespace playbacktest;

class CloseSoundTest : public PlaybackFixture {};

std::vector<std::string> SoundCalls(CQxVideoPlayback* playback) {
  std::vector<std::string> out;
  for (const std::string& c : PlayerCalls(&playback->GetPlayer()))
    if (c.rfind("SetEnableSound", 0) == 0) out.push_back(c);
  return out;
}

TEST_F(CloseSoundTest, EverySwitchOnBecomesASwitchOff) {
  CQxVideoPlayback* playback = MakeController(false);
  ASSERT_EQ(playback->GetCloseSound(), 1);
  marbix::sim::ClearCallLog();
  EXPECT_EQ(playback->SetEnableSound(1), 1);
  EXPECT_EQ(SoundCalls(playback), std::vector<std::string>{"SetEnableSound(enable=0 window=0)"});
  EXPECT_EQ(playback->GetEnableSound(), 0);
  // The switch is off now: choosing a window only keeps it.
  marbix::sim::ClearCallLog();
  EXPECT_EQ(playback->SetSoundChannel(2), 1);
  EXPECT_TRUE(SoundCalls(playback).empty());
  EXPECT_EQ(playback->GetSoundWindow(), 2);
}

TEST_F(CloseSoundTest, PlayingStartsWithTheSoundOff) {
  OpenWall();
  CQxVideoPlayback* playback = MakeController();
  SetDevice(playback, {0, 1});
  marbix::sim::ClearCallLog();
  ASSERT_EQ(playback->Play(), 1);
  EXPECT_EQ(SoundCalls(playback), std::vector<std::string>{"SetEnableSound(enable=0 window=0)"});
}

}  // namespace
