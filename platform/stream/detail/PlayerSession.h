// One open player of the simulator: what it plays (the recordings of its channels), where it
// posts and draws, and its play clock. Private to libMarbix; the simulator keeps the sessions
// under its lock, so nothing here locks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/stream/MarbixSimulator.h"

class CPlayerFile;

namespace marbix::detail {

// Milliseconds since 1970-01-01 00:00:00 of a calendar time, and back (with the day of week).
int64_t MsOfTime(const SYSTEMTIME& time);
SYSTEMTIME TimeOfMs(int64_t ms);
// "YYYY-MM-DD HH:MM:SS".
std::string TimeTextOfMs(int64_t ms);

// Recorded spans in milliseconds, both ends included.
using MsSpans = std::vector<std::pair<int64_t, int64_t>>;

struct PlayerSession {
  enum class Motion { Stopped, Running, Paused };

  uint64_t id = 0;
  CPlayerFile* player = nullptr;
  sim::PlaybackScript script;
  HWND notifyWnd = nullptr;
  UINT notifyMsg = 0;
  HWND drawWnd[PlayerInfo::kPlayWindows] = {};
  uint32_t mask = 0;
  MsSpans spans;                        // every channel
  std::map<int, MsSpans> channelSpans;  // channels with recordings of their own
  int64_t first = 0;                    // the start of the first recording
  int64_t last = 0;                     // the end of the last one

  Motion motion = Motion::Stopped;
  int direction = 1;  // 1 forward, -1 backward
  int rate = 1;
  int64_t anchorPos = 0;     // the play position at anchorClock
  uint64_t anchorClock = 0;  // shared-clock time
  bool ended = false;        // held at the end (int 4 of the state)
  bool endReported = false;  // the (2, 0) of reaching it was posted
  bool scripted = false;     // a scripted state record replaces the reported state
  PlayerStateInfo scriptedState;
  uint64_t endGeneration = 0;  // of the end event scheduled last
  size_t statusIndex = 0;

  // The recordings of a device (the whole day of `start` when the script has none) or of a
  // file, and the position at `start`.
  void SetRecordings(bool file, int64_t start);
  // Moves the anchor to `now`, holding the position at the end it ran past.
  void Settle(uint64_t now);
  int64_t Position(uint64_t now);
  void Run(uint64_t now, int newDirection);
  void Pause(uint64_t now);
  void Resume(uint64_t now);
  void Stop(uint64_t now);
  void Seek(uint64_t now, int64_t position);
  // Pauses and moves by `deltaMs`, within the recordings.
  void Step(uint64_t now, int64_t deltaMs);
  void SetRate(uint64_t now, int newRate);
  // Clock milliseconds until the running position reaches its end; -1 when it does not run.
  int64_t MsUntilEnd(uint64_t now);
  PlayerStateInfo Reported() const;
  bool Recorded(int channel, int64_t position) const;
};

}  // namespace marbix::detail
