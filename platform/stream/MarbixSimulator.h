// Control of the stream library's device simulator, for tests and the demo host.
//
//   using namespace marbix::sim;
//   winplat::Clock::UseManual(true);
//   DeviceScript script;
//   script.failOpens = 2;                        // the first two opens are refused
//   script.loseAfterMs = 30000;                  // 30 s after the opened report: lost (1324/6)
//   script.statusEveryMs = 1000;                 // a status record (code 204) every second
//   script.statusGenerator = SteadyStatus(2048, 25, 1280, 720);
//   script.versionText = "{\"version\":\"1.2\"}";  // posted once as 1324/1638 after opening
//   ScriptDevice("10.0.0.5", 1112, 0, script);
//   ... stream.OpenNetStream(...) ...            // refused, refused, then under way
//   Drain();                                     // the opened report has been posted
//   winplat::Clock::Advance(1000);
//   Drain();                                     // the first status record was delivered
//
// Scripted times are on the shared clock (winplat::Clock): under the manual clock an event falls
// due when the clock is advanced past it, never by itself. Events run on the library thread,
// which calls NotifyMessage and posts to windows; Drain waits for every event already due.
//
// Unscripted devices open at once and then only draw their picture; ClearScripts forgets every
// script and count.
//
// Players (CPlayerFile) have sessions of their own, from an accepted OpenPlayer or OpenFile to
// CloseFile, ClosePlayer, the next open or the player's destruction:
//
//   PlaybackScript script;
//   script.recordings = {SpanOf("2024-03-05 08:00:00", "2024-03-05 09:00:00"),
//                        SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
//   script.channelRecordings[3] = {SpanOf("2024-03-05 10:00:00", "2024-03-05 11:00:00")};
//   script.versionText = "{\"VER\":\"2.0\"}";    // (1638, text) to the notify window
//   script.events.push_back(PlaybackEvent::Notify(5000, ENetStreamNotify_DeviceError, 258));
//   ScriptPlayback("10.0.0.8", 6688, script);      // a device player: its address and port
//   ... player.OpenPlayer(&record, 0, &device) ... player.Play();
//   winplat::Clock::Advance(1000);  Drain();       // (1638, 0): one tick; the play clock ran 1 s
//
// The play clock starts at the record's start time (+404) or the file's start and runs with the
// shared clock: Play forward, RPlay backward, rate r >= 1 r times as fast, r <= -1 1/|r| times
// (slow motion), 0 as 1; Pause(1) holds it and Pause(0) runs it on in its direction (a player
// not started since its open starts); SetCurTime
// moves it; the frame steps pause and move it by 40 ms. Running past the end of the last
// recording forward (or the start of the first backward) holds it there and raises the end
// flag (int 4 of the player state). Posted to the record's notify window and message: (1638, 0)
// every tick while the player runs or is paused; (1638, text) once, the version; (2, 0) when
// the player starts playing, pauses or reaches the end; the scripted notifications. Library
// messages (204, 205, 7) reach the player's NotifyMessage on the library thread. Texts posted
// are heap texts that the receiver frees with MarbixFreeText (a failed post frees its own).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/stream/MarbixTypes.h"

namespace marbix::sim {

// A status record for a channel, the index-th since the stream opened (0 first). Called on the
// library thread with the simulator's lock held: it must not call the library.
using StatusGenerator = std::function<NetStreamStatus(int channel, int index)>;
// Answers provider message 1202: fills `reply` (cut to fit 10240 bytes with its terminating
// zero) and returns the provider's result; -1 refuses.
using JsonHandler = std::function<int(const std::string& request, std::string& reply)>;

struct DeviceScript {
  // Opens refused (OpenNetStream and OpenPlayer return 0) before one is accepted; -1 refuses
  // every open.
  int failOpens = 0;
  // Delay of the opened report after an accepted open.
  int openDelayMs = 0;
  // The stream is lost (posted 6) this long after the opened report; -1 never.
  int loseAfterMs = -1;
  // Period of status records, the first one a period after the opened report; 0 sends none.
  int statusEveryMs = 0;
  // Sent in turn while any are left; when empty, statusGenerator makes every record.
  std::vector<NetStreamStatus> statusRecords;
  StatusGenerator statusGenerator;
  // Posted once as 1324 (1638, heap text) this long after the opened report; empty sends none.
  std::string versionText;
  int versionAfterMs = 0;
  // Provider message 1202; unset refuses with -1 and an empty reply.
  JsonHandler json;
  // The text drawn into the picture; empty draws "<address> CH<channel + 1>".
  std::string channelName;
  // What GetDisplayParam reports as the device's display values.
  int displayPara[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  // Size of the test picture written by CapturePic.
  int pictureWidth = 352;
  int pictureHeight = 288;
};

// Records with the channel, bit rate, frame rate and size given, the size also as ratio size.
NUV_EXPORT StatusGenerator SteadyStatus(int bitRateKbps, int frameRate, int width, int height);
// A handler that answers every request with `reply` and `result`.
NUV_EXPORT JsonHandler JsonReply(std::string reply, int result = 0);

// Scripts the device channel; channel -1 scripts every channel of the address and port that
// has no script of its own. Replaces an earlier script and restarts its count of refusals.
NUV_EXPORT void ScriptDevice(const char* address, int port, int channel,
                             const DeviceScript& script);
// Forgets every script (devices, players, downloads) and count of opens.
NUV_EXPORT void ClearScripts();
// The opens tried on the device channel since it was scripted (or since ClearScripts).
NUV_EXPORT int OpenAttempts(const char* address, int port, int channel);

// Waits until every library event due on the clock now has been delivered and no callback is
// running, handling messages sent to the calling thread meanwhile (so a callback that sends to
// this thread finishes). True when drained, false after `timeoutMs` of real time. On the
// library thread itself it returns false at once.
NUV_EXPORT bool Drain(uint32_t timeoutMs = 10000);

// One call on the library: the clock time, the operation and its arguments as text (never a
// password: the value of a 1202 request's member whose name holds "pass" or "pwd", in any case,
// is logged as ***), and the object called.
struct Call {
  uint64_t timeMs = 0;
  std::string operation;
  std::string arguments;
  const void* object = nullptr;
};
NUV_EXPORT std::vector<Call> CallLog();
// The log as lines "<time> <operation>(<arguments>)", for reading in a failed test.
NUV_EXPORT std::string CallLogText();
NUV_EXPORT void ClearCallLog();

// Heap texts posted to windows and not yet freed with MarbixFreeText.
NUV_EXPORT int LiveTextCount();
// The library thread's id (GetCurrentThreadId on it); 0 before it has started.
NUV_EXPORT uint32_t LibraryThreadId();
// Streams opening or open.
NUV_EXPORT int OpenStreamCount();

// While on, every open stream draws its moving test picture into its drawing window about ten
// times a second of clock time, and every open player draws each channel c of its mask (c < 64)
// into drawing window c: the test picture with "CH<c + 1> <play time>", all channels of one
// player at the same play time, or a dark "no recording" picture where that channel has no
// recording then. Windows that no longer exist are skipped. Off by default; the demo host turns
// it on.
NUV_EXPORT void SetDrawPictures(bool on);
// What the library last drew into the window: the picture's text ("CH3 2024-03-05 08:15:30", a
// dark picture adds " no recording"); "" when it drew nothing there.
NUV_EXPORT std::string DrawnPictureText(HWND wnd);

// ---- playback --------------------------------------------------------------------------------

// A recording from `start` to `end`, both included.
struct PlaybackSpan {
  SYSTEMTIME start{};
  SYSTEMTIME end{};
};
// "YYYY-MM-DD HH:MM:SS" each; a text of another form reads as a zero time.
NUV_EXPORT PlaybackSpan SpanOf(const char* start, const char* end);
NUV_EXPORT SYSTEMTIME TimeOf(const char* text);

// Something a player does `atMs` after its open, while it is open.
struct NUV_EXPORT PlaybackEvent {
  enum Kind {
    kNotify,       // posted to the notify window: (code, value) or (code, heap text)
    kLibraryText,  // library message 205 with `text`
    kLibraryBix,   // library message 7 with `payload`, passed on unread
  };
  int atMs = 0;
  Kind kind = kNotify;
  // kNotify: ENetStreamNotify_Message, _Info, _MessageEx with `text`; _DeviceError and
  // _DeviceErrorReconnect with `value`; _PlayState with `state`, which the player reports as
  // its state from then on.
  int code = 0;
  std::string text;
  int value = 0;
  PlayerStateInfo state;
  void* payload = nullptr;

  static PlaybackEvent Notify(int atMs, int code, int value);
  static PlaybackEvent NotifyText(int atMs, int code, std::string text);
  static PlaybackEvent NotifyState(int atMs, const PlayerStateInfo& state);
  static PlaybackEvent LibraryText(int atMs, std::string text);
  static PlaybackEvent LibraryBix(int atMs, void* payload);
};

struct PlaybackScript {
  // Opens refused (OpenPlayer, OpenFile return 0) before one is accepted; -1 refuses all.
  int failOpens = 0;
  // A device's recordings, for every channel; channelRecordings[c] replaces them for channel c
  // of the mask. None at all: the whole day of the start time.
  std::vector<PlaybackSpan> recordings;
  std::map<int, std::vector<PlaybackSpan>> channelRecordings;
  // A file's recording: from its start, this many seconds.
  SYSTEMTIME fileStart{2000, 1, 6, 1, 0, 0, 0, 0};
  int fileLengthS = 3600;
  // The period of the (1638, 0) ticks, the first one a period after the open.
  int tickMs = 1000;
  // Posted once as (1638, heap text) this long after the open; empty sends none.
  std::string versionText;
  int versionAfterMs = 0;
  std::vector<PlaybackEvent> events;
  // Library message 204 every statusEveryMs (0: none), the first a period after the open:
  // statusRecords in turn while any are left, one each time, as they stand; otherwise one
  // record of statusGenerator for every channel of the mask, ascending.
  int statusEveryMs = 0;
  std::vector<NetStreamStatus> statusRecords;
  StatusGenerator statusGenerator;
  // Provider message 1202 with a text request; unset refuses with -1 and an empty reply. With
  // jsonNoTerminator the reply fills the whole buffer (padded with blanks) and no zero follows,
  // as a faulty library could.
  JsonHandler json;
  bool jsonNoTerminator = false;
  // Size of the pictures CapturePic and CapturePicByTime write.
  int pictureWidth = 352;
  int pictureHeight = 288;
};

// Scripts the players of a device (address and port), or of a file (its path as the player is
// given it). Replaces an earlier script and restarts its count of refusals. Unscripted devices
// open at once with recordings all day long; unscripted files start at 2000-01-01 00:00:00 with
// one hour of recording.
NUV_EXPORT void ScriptPlayback(const char* address, int port, const PlaybackScript& script);
NUV_EXPORT void ScriptPlaybackFile(const char* path, const PlaybackScript& script);
// Players with a session.
NUV_EXPORT int OpenPlayerCount();

// One answer of a clip download: GetNetDownloadFileState returns `state` and fills a and b.
struct DownloadState {
  int state = 0;
  int a = 0;
  int b = 0;
};
// Every download object answers the states in turn from now on, the last one repeating; an
// empty list answers 0. NetDownloadClose makes an object answer 0 until the next script.
NUV_EXPORT void ScriptDownload(const std::vector<DownloadState>& states);

}  // namespace marbix::sim
