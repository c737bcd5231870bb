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
#pragma once

#include <cstdint>
#include <functional>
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
// Forgets every script and count of opens.
NUV_EXPORT void ClearScripts();
// The opens tried on the device channel since it was scripted (or since ClearScripts).
NUV_EXPORT int OpenAttempts(const char* address, int port, int channel);

// Waits until every library event due on the clock now has been delivered and no callback is
// running, handling messages sent to the calling thread meanwhile (so a callback that sends to
// this thread finishes). True when drained, false after `timeoutMs` of real time, a safety net
// that is unlimited while the window layer's safety nets are switched off
// (winplat::test::SetSafetyNets). On the library thread itself it returns false at once.
NUV_EXPORT bool Drain(uint32_t timeoutMs = 10000);

// One call on the library: the clock time, the operation and its arguments as text (never a
// password), and the object called.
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
// times a second of clock time. Off by default; the demo host turns it on.
NUV_EXPORT void SetDrawPictures(bool on);

}  // namespace marbix::sim
