// The playback controller's transport: play states, play and reverse play, pause and resume,
// stop, the space bar's toggle, re-opening, seeking, following the play time, the end of
// playback, speed and frame steps.
#include "platform/shareddata/FChangeType.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/win/Kernel.h"
#include "playback/QxVideoPlayback.h"
#include "wall/IVideoView.h"

namespace {

// One speed step: the level a caller asks for and the signed rate the player gets. Except for
// level 0, which stands for rate 1, the rate is two to the power of the level's size, with the
// level's sign.
struct SpeedStep {
  int level;
  int rate;
};
constexpr SpeedStep kSpeeds[] = {{-5, -32}, {-4, -16}, {-3, -8}, {-2, -4}, {-1, -2}, {0, 1},
                                 {1, 2},    {2, 4},    {3, 8},   {4, 16},  {5, 32}};

}  // namespace

// Looks the level up in the table; a level outside -5 to 5 gives rate 1. Level 3 gives 8, level -2
// gives -4 and level 7 gives 1.
int CQxVideoPlayback::SpeedLevelToRate(int level) {
  for (const SpeedStep& step : kSpeeds) {
    if (step.level == level) return step.rate;
  }
  return 1;
}

int CQxVideoPlayback::RateToSpeedLevel(int rate) {
  for (const SpeedStep& step : kSpeeds) {
    if (step.rate == rate) return step.level;
  }
  return 1;
}

// Ignores a repeat of the current state and, while m_nStateChangesOn is not 1, any change.
// Otherwise it stores the new state first and then reports old and new together, so an observer
// that asks GetPlayState already sees the new one.
void CQxVideoPlayback::PlayStateChange(int state) {
  if (m_nStateChangesOn != 1 || state == m_nPlayState.load()) return;
  const int old = m_nPlayState.load();
  m_nPlayState.store(state);
  // Needs the store above: SetPlaySpeed reads the state again and sends the rate to the player
  // only in Play, RPlay or Pause. A level chosen while stopped reaches the player here.
  if (state == EPlayState_Play) SetPlaySpeed(m_nSpeedLevel);
  NotifyPlayStateChange(old, state);
}

int CQxVideoPlayback::GetPlayState() { return m_nPlayState.load(); }

// Leaves m_nStartTimeSet as it is, so a later open seeks to the same start time again.
void CQxVideoPlayback::SeekToStartTime() {
  if (m_nStartTimeSet != 1) return;
  CFSystemApi::Trace("\nWQ_Playback Seek time %s ",
                     CFChangeType::FAllChangeType(m_tmStart).GetString());
  SYSTEMTIME time{};
  if (m_tmStart.GetAsSystemTime(time)) m_FilePlayer.SetCurTime(&time);
}

// From Stop or None the source is opened first. Otherwise m_nBackward tells which way the player
// last ran and so which call gets it going forward.
int CQxVideoPlayback::Play() {
  int result = 0;
  const int state = m_nPlayState.load();
  if (state == EPlayState_Pause) m_FilePlayer.Pause(0);
  if (state == EPlayState_Stop || state == EPlayState_None) {
    result = OpenAndStart(0);
  } else {
    PlayStateChange(EPlayState_Play);
    // A player that ran backward has to be turned with Play; one that ran forward only needs its
    // pause lifted. m_nBackward is cleared after this test because the test needs the old
    // direction.
    result = m_nBackward == 1 ? m_FilePlayer.Play() : m_FilePlayer.Pause(0);
  }
  m_nBackward = 0;
  return result;
}

int CQxVideoPlayback::RPlay() {
  int result = 0;
  const int state = m_nPlayState.load();
  if (state == EPlayState_Stop || state == EPlayState_None) {
    result = OpenAndStart(1);
  } else {
    if (state == EPlayState_Pause) m_FilePlayer.Pause(0);
    PlayStateChange(EPlayState_RPlay);
    result = m_nBackward == 1 ? m_FilePlayer.Pause(0) : m_FilePlayer.RPlay();
  }
  m_nBackward = 1;
  return result;
}

// The start time is sought after the open and before the player starts. On failure 0 is returned
// and neither seek nor start is tried.
int CQxVideoPlayback::OpenAndStart(int backward) {
  PlayStateChange(EPlayState_Opening);
  if (OpenVideo() == 0) {
    // Sound behaviour: a failed open leaves the controller stopped, so the next start opens
    // again instead of reporting playing over a closed player.
    PlayStateChange(EPlayState_Stop);
    return 0;
  }
  SeekToStartTime();
  m_nBackward = backward;
  return backward ? StartRPlay() : StartPlay();
}

// Runs before each start from OpenAndStart: shows the window of each channel and skips, with a
// trace, a channel that has none.
void CQxVideoPlayback::PrepareStart() {
  if (m_pVideoView) {
    for (int c : m_Channels) {
      const int index = m_pVideoView->GetIndexById(c);
      if (index == -1) {
        CFSystemApi::Trace("WQ_Playback: channel 超出范围 %d no video window ", c);
        continue;
      }
      m_pVideoView->ShowVideo(index);
    }
  }
  // Sends the stored switch and volume once more, since the calls made before the open may have
  // gone to a closed player. Both reach the player only if a sound window is chosen, that is, not
  // -1.
  SetEnableSound(m_nSoundOn);
  SetSound(m_nVolume);
}

int CQxVideoPlayback::StartPlay() {
  PrepareStart();
  const int result = m_FilePlayer.Play();
  PlayStateChange(EPlayState_Play);
  return result;
}

int CQxVideoPlayback::StartRPlay() {
  PrepareStart();
  const int result = m_FilePlayer.RPlay();
  PlayStateChange(EPlayState_RPlay);
  return result;
}

int CQxVideoPlayback::Pause(int pause) {
  if (GetPlayState() == EPlayState_Stop) return 0;
  const int result = m_FilePlayer.Pause(pause);
  if (pause != 0) {
    // Must be read before the change to Pause, which overwrites the direction. Pausing from Play
    // stores 1, so the resume goes through Play; pausing from RPlay stores 0 and resumes through
    // RPlay.
    m_nResumeForward = m_nPlayState.load() == EPlayState_Play ? 1 : 0;
    PlayStateChange(EPlayState_Pause);
  } else if (m_nResumeForward == 1) {
    Play();
  } else {
    RPlay();
  }
  return result;
}

// A second call does nothing and returns 1. The Stop state is stored only after the file is
// closed, and from then on NotifyMessage posts no more copies from the library thread.
int CQxVideoPlayback::Stop() {
  if (m_nPlayState.load() == EPlayState_Stop) return 1;
  OutputDebugStringA("\n CQxVideoPlayback::Stop() m_FilePlayer.Stop(); ");
  const int result = m_FilePlayer.Stop();
  OutputDebugStringA("\n CQxVideoPlayback::Stop() m_FilePlayer.CloseFile(); ");
  m_FilePlayer.CloseFile();
  OutputDebugStringA("\n CQxVideoPlayback::Stop() PlayStateChange(EPlayState_Stop); ");
  PlayStateChange(EPlayState_Stop);
  OutputDebugStringA("\n CQxVideoPlayback::Stop() Over ");
  if (m_pVideoView) m_pVideoView->RemoveAll();
  return result;
}

// The same direction pauses and the other one turns playback round: the space bar passes 0, so it
// pauses Play but turns RPlay into Play. From Pause the argument is ignored and Pause(0) resumes
// the remembered direction. None, Opening and End return 1 unchanged.
int CQxVideoPlayback::PlayPause(int backward) {
  const int state = m_nPlayState.load();
  if ((state == EPlayState_Play && backward == 0) || (state == EPlayState_RPlay && backward == 1)) {
    return Pause(1);
  }
  if (backward == 1 && state == EPlayState_Play) {
    const int result = RPlay();
    m_nBackward = 1;
    return result;
  }
  if (backward == 0 && state == EPlayState_RPlay) {
    const int result = Play();
    m_nBackward = 0;
    return result;
  }
  if (state == EPlayState_Pause) return Pause(0);
  if (state != EPlayState_Stop) return 1;
  PlayStateChange(EPlayState_Opening);
  if (OpenVideo() == 0) {
    // Sound behaviour: a failed open leaves the controller stopped.
    PlayStateChange(EPlayState_Stop);
    return 0;
  }
  SeekToStartTime();
  m_nBackward = backward;
  return backward == 1 ? RPlay() : Play();
}

// While stopped the time is only kept, for SeekToStartTime to use after the next open.
int CQxVideoPlayback::SetCurTime(COleDateTime time) {
  const int state = m_nPlayState.load();
  if (state == EPlayState_Stop || state == EPlayState_None) {
    m_tmStart = time;
    m_nStartTimeSet = 1;
    return 1;
  }
  const int direction = state == EPlayState_Play ? 1 : (state == EPlayState_RPlay ? -1 : 0);
  COleDateTime out;
  // The time found in the range, not the requested one, is sent to the player. The direction is 1
  // for Play, -1 for RPlay and 0 otherwise.
  m_TimeRange.FindPlayTime(m_tmLastPlay, time, 1, direction, &out);
  CFSystemApi::Trace("\nWQ_Playback Seek time %s ", CFChangeType::FAllChangeType(time).GetString());
  SYSTEMTIME seek{};
  if (!out.GetAsSystemTime(seek)) return 0;
  return m_FilePlayer.SetCurTime(&seek);
}

int CQxVideoPlayback::GetCurTime(COleDateTime* time) {
  SYSTEMTIME st{};
  const int r = m_FilePlayer.GetCurTime(&st);
  // Sound behaviour: a library time with any field out of range is refused like a year of 1900
  // or earlier, instead of becoming a time that is no time.
  const COleDateTime read(st);
  if (st.wYear > 1900 && r != 0 && read.GetStatus() == COleDateTime::valid) {
    if (time) *time = read;
    return r;
  }
  CFSystemApi::Trace("\nWQ_Playback: m_FilePlayer.GetCurTime wrong time!!   ");
  return 0;
}

void CQxVideoPlayback::UpdatePlayTime() {
  COleDateTime t;
  if (GetCurTime(&t) == 0 || t == m_tmLastPlay) return;
  const int state = m_nPlayState.load();
  const int direction = state == EPlayState_Play ? 1 : (state == EPlayState_RPlay ? -1 : 0);
  COleDateTime out;
  const int r = m_TimeRange.FindPlayTime(m_tmLastPlay, t, 0, direction, &out);
  // Set after FindPlayTime has used the previous time, but before OnPlayEnd, which takes the day
  // to repeat from it.
  m_tmLastPlay = t;
  if (r == 0) {
    OnPlayEnd();
    return;
  }
  // Compares whole seconds, so a smaller difference causes no seek. If the player reads 10:00:05
  // and the range gives 10:30:00, the player is moved to 10:30:00 and that time is reported.
  if (out.GetHour() != t.GetHour() || out.GetMinute() != t.GetMinute() ||
      out.GetSecond() != t.GetSecond()) {
    SetCurTime(out);
  }
  NotifyPlayTimeChange(out);
  m_tmLastPlay = out;
}

void CQxVideoPlayback::OnPlayEnd() {
  CFSystemApi::Trace("\n WQ_Playback: ***  收到回放结束命令 ***  ");
  if (m_nRepeatPlay == 1) {
    // Sound behaviour: an end met before any play time was read repeats the day of the start
    // time, not that of the null date.
    const COleDateTime& day = m_tmLastPlay == COleDateTime() ? m_tmStart : m_tmLastPlay;
    // Built as a separate value because day refers to a member and SetCurTime overwrites
    // m_tmStart. A last play time of 14:20 gives 00:00:00 of the same day.
    const COleDateTime dayStart(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, 0);
    // Stopping first makes SetCurTime keep the time as the start time, and makes Play open the
    // source again and seek there.
    Stop();
    SetCurTime(dayStart);
    Play();
  } else {
    PlayStateChange(EPlayState_End);
  }
}

int CQxVideoPlayback::ReOpenVideo() {
  // While this is 0, PlayStateChange returns at once, so observers see no state change from the
  // close and the new open.
  m_nStateChangesOn = 0;
  m_FilePlayer.CloseFile();
  m_tmStart = m_tmLastPlay;
  int result = 0;
  if (m_nPlaybackType == EPlaybackType_File) {
    result = OpenFilePlay();
  } else if (m_nPlaybackType == EPlaybackType_DeviceByTime) {
    NetStreamInfo record;
    FillDeviceRecord(&record);
    result = m_FilePlayer.OpenPlayer(&record, 0, m_pDevice);
  }
  // Other types open nothing: the result stays 0 and the failure is reported.
  if (result != 0) result = m_FilePlayer.Play();
  if (result == 0) NotifyPlaybackEvent(EPlaybackEvent_ReopenFailed, -1);
  PlayStateChange(EPlayState_Play);
  m_nStateChangesOn = 1;
  return result;
}

int CQxVideoPlayback::SetPlaySpeed(int level) {
  // Stored before the limit checks, which read the member. With a maximum of 16, level 5 (rate 32)
  // is refused with 0, while level -4 (rate -16) is sent. Outside Play, RPlay and Pause the level
  // is only kept and 1 is returned.
  m_nSpeedLevel = level;
  const int rate = SpeedLevelToRate(level);
  const int state = m_nPlayState.load();
  if (state != EPlayState_Play && state != EPlayState_RPlay && state != EPlayState_Pause) return 1;
  if (!IsPlaySpeedOverMax() && !IsPlaySpeedUnderMin()) {
    CFSystemApi::Trace("\nWQ_Playback: SetPlaySpeed(%d) ", rate);
    return m_FilePlayer.SetPlaySpeed(rate);
  }
  CFSystemApi::Trace("\nWQ_Playback: %d Play Speed (-%d - %d) ", rate, m_nMaxPlaySpeed,
                     m_nMaxPlaySpeed);
  return 0;
}

int CQxVideoPlayback::GetPlaySpeed() { return RateToSpeedLevel(m_FilePlayer.GetPlaySpeed()); }

int CQxVideoPlayback::IsPlaySpeedOverMax() {
  return SpeedLevelToRate(m_nSpeedLevel) > m_nMaxPlaySpeed ? 1 : 0;
}

int CQxVideoPlayback::IsPlaySpeedUnderMin() {
  return SpeedLevelToRate(m_nSpeedLevel) < -m_nMaxPlaySpeed ? 1 : 0;
}

// Returns a level, not a rate: a maximum rate of 16 is reported as 4.
int CQxVideoPlayback::GetMaxPlaySpeed() { return RateToSpeedLevel(m_nMaxPlaySpeed); }

// A successful step leaves playback paused and marked as forward, so a following Play only lifts
// the pause while RPlay turns the player. SetPreFrame does the same for backward.
int CQxVideoPlayback::SetNextFrame() {
  const int r = m_FilePlayer.SetNextFrame();
  if (r != 0) {
    m_nBackward = 0;
    PlayStateChange(EPlayState_Pause);
  }
  return r;
}

int CQxVideoPlayback::SetPreFrame() {
  const int r = m_FilePlayer.SetPreFrame();
  if (r != 0) {
    m_nBackward = 1;
    PlayStateChange(EPlayState_Pause);
  }
  return r;
}

int CQxVideoPlayback::SetRepeatPlay(int on) {
  m_nRepeatPlay = on;
  return 1;
}
