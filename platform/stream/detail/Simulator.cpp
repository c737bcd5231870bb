/*
 * Plays scripted device, playback and download behaviour back to the program as timed
 * notifications from one library thread. Opening a stream or player stores a session under the
 * object's address and queues events with a due time on the simulator's clock. The thread takes
 * each due event, decides under m_Mutex what it means and what follows it, then runs the callback
 * with the mutex released. While a callback runs, m_Delivery names its object, which is how a
 * close on another thread knows to wait. Events carry the session's id, so those left from an
 * earlier open are dropped. The functions of marbix::sim at the end set the scripts and read the
 * results back.
 */
#include "platform/stream/detail/Simulator.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "platform/stream/detail/TestPicture.h"
#include "platform/win/Clock.h"
#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"

namespace marbix::detail {

namespace {

// Clock time of a picture frame; about ten a second.
constexpr uint64_t kFrameMs = 100;
// How often the library thread looks at the manual clock when nothing wakes it: Advance does
// not tell it, and Drain wakes it at once.
constexpr auto kManualPoll = std::chrono::milliseconds(5);

// Texts made by NewHeapText and not yet given back to MarbixFreeText. Atomic because the two run
// without a common lock and possibly on different threads.
std::atomic<int> g_LiveTexts{0};
// Stays 0 until Run starts, which OnLibraryThread takes as "no library thread yet".
std::atomic<uint32_t> g_ThreadId{0};

}  // namespace

// All three fields take part, so channel -1 is an entry of its own beside the real channels. The
// wildcard lookup in ScriptForLocked relies on that.
bool DeviceKey::operator<(const DeviceKey& other) const {
  return std::tie(address, port, channel) < std::tie(other.address, other.port, other.channel);
}

// The file flag takes part, so a file and a device never share an entry, even when their other
// fields are equal.
bool PlaybackKey::operator<(const PlaybackKey& other) const {
  return std::tie(file, address, port, path) <
         std::tie(other.file, other.address, other.port, other.path);
}

namespace {

// Matches anywhere in the name and in any case: "LoginPassWord" and "PWD2" count, and so does a
// longer word that merely contains the letters, such as "passage".
bool IsCredentialName(const std::string& name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("pass") != std::string::npos || lower.find("pwd") != std::string::npos;
}

// The range of first bytes in double-byte code pages such as GBK, where the second byte can have
// the value of an ASCII backslash.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// The end of the string that starts at `at` (a quote): the index after its closing quote. Two-byte
// characters go whole: a trail byte of 0x5C is no escape.
size_t SkipString(const std::string& text, size_t at) {
  size_t i = at + 1;
  while (i < text.size() && text[i] != '"') {
    // A backslash takes the character after it along, so an escaped quote does not end the string.
    // In "a\"b" the scan goes from index 1 to 2, jumps to 4, stops at the quote at 5 and returns
    // 6. A backslash or lead byte that is the very last byte steps by one only, which keeps i
    // within the text.
    const bool pair = text[i] == '\\' || IsLeadByte(static_cast<unsigned char>(text[i]));
    i += pair && i + 1 < text.size() ? 2 : 1;
  }
  // Without a closing quote i is already the size, and the end stays there instead of one past it.
  return std::min(i + 1, text.size());
}

// The end of the value that starts at `at`: a string, an object or array (to its matching
// bracket), or a bare word up to the next delimiter.
size_t SkipValue(const std::string& text, size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == '"') return SkipString(text, at);
  if (text[at] == '{' || text[at] == '[') {
    int depth = 0;
    size_t i = at;
    while (i < text.size()) {
      const char c = text[i];
      if (c == '"') {
        // Strings are skipped whole, so brackets inside them do not change the depth.
        i = SkipString(text, i);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      // Both kinds of bracket share one depth: in {"a":[1,2]} it goes 1, 2, 1, 0 and the value
      // ends after the last brace. The kinds are not matched against each other.
      if (c == '}' || c == ']') {
        if (--depth == 0) return i + 1;
      }
      ++i;
    }
    // An object or array that is never closed reaches to the end of the text, so MaskCredentials
    // then hides all the rest.
    return text.size();
  }
  // The delimiter itself is not part of the value; the caller copies it afterwards.
  size_t i = at;
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' &&
         !std::isspace(static_cast<unsigned char>(text[i]))) {
    ++i;
  }
  return i;
}

}  // namespace

// Copies the text and replaces the value after each credential name, without parsing the JSON as a
// whole. {"user":"bob","pwd":"x1"} becomes {"user":"bob","pwd":"***"}. Text that is cut short or
// is not JSON goes through the same steps and ends at its last byte.
std::string MaskCredentials(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '"') {
      // A two-byte character outside a string is copied whole, so its second byte is not examined
      // on its own.
      const size_t n =
          IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
      out.append(text, i, n);
      i += n;
      continue;
    }
    const size_t end = SkipString(text, i);
    out.append(text, i, end - i);
    // The name without its two quotes. A lone quote at the end of the text has a length of 1, for
    // which the subtraction would wrap.
    const std::string name = end - i >= 2 ? text.substr(i + 1, end - i - 2) : std::string();
    i = end;
    size_t colon = i;
    while (colon < text.size() && std::isspace(static_cast<unsigned char>(text[colon]))) ++colon;
    // Only a string followed by a colon is a name. Others are values and are already copied, so
    // the scan goes on behind them.
    if (colon >= text.size() || text[colon] != ':' || !IsCredentialName(name)) continue;
    size_t value = colon + 1;
    while (value < text.size() && std::isspace(static_cast<unsigned char>(text[value]))) ++value;
    // Here i is still just behind the name, so this copies the colon and the spacing as they were.
    out.append(text, i, value - i);
    if (value >= text.size()) {
      i = value;
      continue;
    }
    // A string keeps its quotes. Numbers, words, objects and arrays become bare asterisks, so a
    // masked number no longer reads as valid JSON.
    out += text[value] == '"' ? "\"***\"" : "***";
    i = SkipValue(text, value);
  }
  return out;
}

// printf-style formatting of any length. The arguments must fit the format as for printf, so a
// std::string has to be passed as c_str().
std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return std::string();
  // vsnprintf returns the length without the terminator: 511 characters still fit the buffer, 512
  // do not and take the second pass.
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  // The first pass used up the argument list, so it has to be started again before it is read a
  // second time.
  va_start(args, format);
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(static_cast<size_t>(n));
  return out;
}

// The copy belongs to whoever receives it, who must give it back through MarbixFreeText: that
// matches this new[] and lowers the count.
char* NewHeapText(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  g_LiveTexts.fetch_add(1);
  return copy;
}

Simulator& Simulator::Get() {
  // Destroyed before the window stand-in's state (made earlier), so the thread stops first.
  static Simulator simulator;
  return simulator;
}

// The thread is moved out under the lock but joined without it. Run needs m_Mutex to see m_Stop
// and leave its loop, so joining with the mutex held would wait forever.
Simulator::~Simulator() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Stop = true;
    m_Sessions.clear();
    m_Players.clear();
    thread = std::move(m_Thread);
  }
  m_Wake.notify_all();
  if (thread.joinable()) thread.join();
  // Run gives back its own hold and clears the flag when it ends, so this releases only a hold
  // that is still left. After the join no lock is needed.
  if (m_PendingHeld) winplat::AddPendingWork(-1);
}

// ---- scripts ---------------------------------------------------------------------------------

void Simulator::Script(const DeviceKey& key, const sim::DeviceScript& script) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  // Sessions already open play on with the copy of the script they took at their open; the new one
  // counts from the next open.
  Device& device = m_Devices[key];
  device.script = script;
  device.attempts = 0;
  // Channel -1 covers every channel of the address that has no script of its own. Their attempts
  // are kept in m_Attempts, not in this entry.
  if (key.channel == -1) {
    // The channels this script now covers count their refusals anew.
    for (auto it = m_Attempts.begin(); it != m_Attempts.end();) {
      const bool covered = it->first.address == key.address && it->first.port == key.port;
      it = covered ? m_Attempts.erase(it) : std::next(it);
    }
  }
}

void Simulator::ClearScripts() {
  std::lock_guard<std::mutex> hold(m_Mutex);
  m_Devices.clear();
  m_Attempts.clear();
  m_Playbacks.clear();
  m_DownloadStates.clear();
  // A download that remembers the old number sees the change and starts from index 0 at its next
  // NextDownloadState. Sessions that are open keep running.
  ++m_DownloadGeneration;
}

int Simulator::OpenAttempts(const DeviceKey& key) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  auto device = m_Devices.find(key);
  // Looks in the same order as TryOpen counts: in the channel's own script entry first, then among
  // the channels without one. A channel never tried gives 0.
  if (device != m_Devices.end()) return device->second.attempts;
  auto attempts = m_Attempts.find(key);
  return attempts != m_Attempts.end() ? attempts->second : 0;
}

// The caller holds m_Mutex. The most specific script wins: the exact channel, then channel -1 of
// the same address and port, then the default. The result refers into the map, so it must be
// copied before the lock is released.
const sim::DeviceScript& Simulator::ScriptForLocked(const DeviceKey& key) const {
  auto exact = m_Devices.find(key);
  if (exact != m_Devices.end()) return exact->second.script;
  auto any = m_Devices.find(DeviceKey{key.address, key.port, -1});
  if (any != m_Devices.end()) return any->second.script;
  return m_DefaultScript;
}

sim::DeviceScript Simulator::ScriptFor(const DeviceKey& key) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  return ScriptForLocked(key);
}

bool Simulator::TryOpen(const DeviceKey& key, sim::DeviceScript* script) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  *script = ScriptForLocked(key);
  // Refusals count per device channel, also when the script is the address's wildcard one.
  int& attempts = m_Devices.count(key) != 0 ? m_Devices[key].attempts : m_Attempts[key];
  // Counts before comparing: with failOpens 2, attempts 1 and 2 are refused and the third
  // succeeds. With 0 the first succeeds, and a negative value refuses every attempt. The script is
  // handed out on a refusal too.
  ++attempts;
  if (script->failOpens < 0) return false;
  return attempts > script->failOpens;
}

// ---- streams ---------------------------------------------------------------------------------

void Simulator::StartStream(CNetStream* stream, CNetStreamAsync* async, const DeviceKey& key,
                            const sim::DeviceScript& script, const NetStreamInfo& info) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  Session& session = m_Sessions[stream];
  // Opening an object again starts from a clean session. The new id on the next line makes events
  // still queued for the earlier open stale, also when a new object has got the address of an old
  // one.
  session = Session();
  session.id = m_NextSession++;
  session.stream = stream;
  session.async = async;
  session.key = key;
  session.script = script;
  session.notifyWnd = info.m_NotifyWnd;
  session.notifyMsg = info.m_NotifyMsg;
  session.drawWnd = info.m_PlayWnd[0];
  // Channels count from 0 but are shown from 1: channel 0 of a device without a scripted name
  // reads "<address> CH1".
  session.name = !script.channelName.empty()
                     ? script.channelName
                     : Format("%s CH%d", key.address.c_str(), key.channel + 1);
  const uint64_t now = winplat::Clock::NowMs();
  Schedule(EventKind::Opened, session,
           now + static_cast<uint64_t>(std::max(0, script.openDelayMs)));
  // A thread started here blocks on m_Mutex until this method returns, so it finds the session and
  // its first event complete.
  EnsureThread();
  UpdatePendingWork(now);
  m_Wake.notify_all();
}

// The caller holds m_Mutex. The queue gives access to its top only, so it is emptied and refilled
// with the events to keep; these retain their due time and sequence number.
void Simulator::DropEventsOf(const void* object) {
  // Its events would only be dropped when due; dropping them now lets the thread rest.
  std::vector<Event> keep;
  for (; !m_Events.empty(); m_Events.pop()) {
    if (m_Events.top().object != object) keep.push_back(m_Events.top());
  }
  for (const Event& event : keep) m_Events.push(event);
}

// Closes a stream or a player and tells whether it was open. When called from another thread, no
// callback for the object is running once this returns, so the object may then be destroyed.
bool Simulator::StopStream(const void* object) {
  bool had = false;
  {
    std::lock_guard<std::mutex> hold(m_Mutex);
    // Added with + and not joined with ||, so that both maps are always cleared of the object.
    had = m_Sessions.erase(object) + m_Players.erase(object) > 0;
    if (had) DropEventsOf(object);
    // A close from inside the object's own callback must not wait, as that callback could then
    // never return.
    if (m_Delivery.object != object || OnLibraryThread()) return had;
  }
  // The callback may be sending to this thread: handle that while waiting for it to return.
  winplat::WaitWhilePumpingSends([&] {
    // The lock is taken for each look only. Run needs it to clear m_Delivery, so holding it
    // through the wait would block both sides.
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Delivery.object != object;
  });
  return had;
}

// False during the open delay and again after the connection is lost, though the session is still
// in the map then.
bool Simulator::IsOpened(const void* object) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  auto it = m_Sessions.find(object);
  return it != m_Sessions.end() && it->second.state == ESessionState::Opened;
}

int Simulator::OpenCount() {
  std::lock_guard<std::mutex> hold(m_Mutex);
  int count = 0;
  for (const auto& entry : m_Sessions) {
    // Sessions still waiting for their open count as well. Lost ones stay in the map until
    // StopStream but do not count.
    if (entry.second.state != ESessionState::Lost) ++count;
  }
  return count;
}

bool Simulator::NotifyTarget(const void* object, HWND* wnd, UINT* msg) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  // During a callback the copy in m_Delivery answers first, because the callback may already have
  // closed the stream and erased its session.
  if (m_Delivery.object == object) {
    *wnd = m_Delivery.notifyWnd;
    *msg = m_Delivery.notifyMsg;
    return true;
  }
  auto it = m_Sessions.find(object);
  if (it == m_Sessions.end()) return false;
  *wnd = it->second.notifyWnd;
  *msg = it->second.notifyMsg;
  return true;
}

bool Simulator::PictureTarget(const void* object, HWND* wnd, std::string* name) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  // Answers from the running delivery first, for the same reason as in NotifyTarget.
  if (m_Delivery.object == object) {
    *wnd = m_Delivery.drawWnd;
    *name = m_Delivery.name;
    return true;
  }
  auto it = m_Sessions.find(object);
  if (it == m_Sessions.end()) return false;
  *wnd = it->second.drawWnd;
  *name = it->second.name;
  return true;
}

// ---- players ---------------------------------------------------------------------------------

void Simulator::ScriptPlayback(const PlaybackKey& key, const sim::PlaybackScript& script) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  Playback& playback = m_Playbacks[key];
  playback.script = script;
  playback.attempts = 0;
}

// Counts refusals as TryOpen does, but only for scripted keys: playback without a script opens at
// once with default settings and leaves no count behind.
bool Simulator::TryOpenPlayback(const PlaybackKey& key, sim::PlaybackScript* script) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  auto it = m_Playbacks.find(key);
  if (it == m_Playbacks.end()) {
    *script = sim::PlaybackScript();
    return true;
  }
  *script = it->second.script;
  ++it->second.attempts;
  if (script->failOpens < 0) return false;
  return it->second.attempts > script->failOpens;
}

sim::PlaybackScript Simulator::PlaybackScriptFor(const PlaybackKey& key) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  auto it = m_Playbacks.find(key);
  return it != m_Playbacks.end() ? it->second.script : sim::PlaybackScript();
}

void Simulator::StartPlayer(CPlayerFile* player, bool file, const sim::PlaybackScript& script,
                            const PlayerInfo& info, int64_t start) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  const uint64_t now = winplat::Clock::NowMs();
  PlayerSession& session = m_Players[player];
  // As for streams, a new open gets a new id, which disowns events queued for the previous one.
  session = PlayerSession();
  session.id = m_NextSession++;
  session.player = player;
  session.script = script;
  session.notifyWnd = info.m_NotifyWnd;
  session.notifyMsg = info.m_NotifyMsg;
  std::copy(std::begin(info.m_PlayWnd), std::end(info.m_PlayWnd), std::begin(session.drawWnd));
  // A bit mask: bit c stands for channel c, so a value of 5 plays channels 0 and 2.
  session.mask = static_cast<uint32_t>(info.m_Channel);
  session.SetRecordings(file, start);
  session.anchorClock = now;
  // At least 10 ms apart. PreparePlayerEvent applies the same lower limit, so the grid keeps the
  // period it starts with.
  SchedulePlayer(EventKind::PlayerTick, session,
                 now + static_cast<uint64_t>(std::max(10, script.tickMs)));
  if (!script.versionText.empty()) {
    SchedulePlayer(EventKind::PlayerVersion, session,
                   now + static_cast<uint64_t>(std::max(0, script.versionAfterMs)));
  }
  // The position in the script travels with the event, which is how the handler finds its entry
  // again.
  for (size_t i = 0; i < script.events.size(); ++i) {
    SchedulePlayer(EventKind::PlayerScripted, session,
                   now + static_cast<uint64_t>(std::max(0, script.events[i].atMs)), i);
  }
  if (script.statusEveryMs > 0 && (!script.statusRecords.empty() || script.statusGenerator)) {
    SchedulePlayer(EventKind::PlayerStatus, session,
                   now + static_cast<uint64_t>(script.statusEveryMs));
  }
  // With drawing off no frame is queued; SetDraw queues the first one for open players when it is
  // switched on.
  if (m_Draw) SchedulePlayer(EventKind::PlayerFrame, session, now);
  EnsureThread();
  UpdatePendingWork(now);
  m_Wake.notify_all();
}

// Runs `change` under m_Mutex, so it must not call simulator methods that take the lock, as the
// mutex is not recursive. With `transport` set, the state before and after is compared and the
// events that follow from a difference are queued. Returns false, without running `change`, when
// the player is not open.
bool Simulator::WithPlayer(const void* player,
                           const std::function<void(PlayerSession&, uint64_t)>& change,
                           bool transport) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  auto it = m_Players.find(player);
  if (it == m_Players.end()) return false;
  PlayerSession& session = it->second;
  const uint64_t now = winplat::Clock::NowMs();
  if (!transport) {
    change(session, now);
    return true;
  }
  // Taken before the change, since `change` works on the session in place and nothing else keeps
  // the old values.
  const int before = session.Reported().m_Value[PlayerStateInfo::kState];
  const PlayerSession::Motion motion = session.motion;
  const int direction = session.direction;
  const int64_t position = session.anchorPos;
  const int rate = session.rate;
  change(session, now);
  const int after = session.Reported().m_Value[PlayerStateInfo::kState];
  // Only a move into one of these two states queues a notification here; other changes of the
  // reported state pass without one.
  if (after != before && (after == 3 || after == 6)) {
    SchedulePlayer(EventKind::PlayerState, session, now);
  }
  // The transport changed: the end falls due at another time.
  if (session.motion != motion || session.direction != direction || session.rate != rate ||
      (session.anchorPos != position && session.motion == PlayerSession::Motion::Running)) {
    ScheduleEnd(session, now);
  }
  UpdatePendingWork(now);
  m_Wake.notify_all();
  return true;
}

// Queued end events cannot be altered, so each call raises the generation and earlier ones lapse.
// If the end was queued as generation 1 and a seek raises it to 2, the first event finds 1 != 2
// when it falls due and does nothing.
void Simulator::ScheduleEnd(PlayerSession& session, uint64_t now) {
  ++session.endGeneration;
  const int64_t wait = session.MsUntilEnd(now);
  if (wait >= 0) {
    SchedulePlayer(EventKind::PlayerEnd, session, now + static_cast<uint64_t>(wait),
                   static_cast<size_t>(session.endGeneration));
  } else if (session.ended && !session.endReported) {
    // There is no time left to wait but the end was not reported yet, so it is due at once.
    SchedulePlayer(EventKind::PlayerEnd, session, now, static_cast<size_t>(session.endGeneration));
  }
}

void Simulator::SchedulePlayer(EventKind kind, const PlayerSession& session, uint64_t due,
                               size_t index) {
  Event event;
  event.due = due;
  event.seq = m_NextSeq++;
  event.kind = kind;
  event.object = session.player;
  event.session = session.id;
  event.index = index;
  m_Events.push(event);
}

int Simulator::PlayerCount() {
  std::lock_guard<std::mutex> hold(m_Mutex);
  return static_cast<int>(m_Players.size());
}

// The label last drawn in the window, or an empty text when none was. StopStream does not remove
// it, so it can still be read after the player has closed.
std::string Simulator::DrawnText(HWND wnd) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  auto it = m_Drawn.find(wnd);
  return it != m_Drawn.end() ? it->second : std::string();
}

// Called with m_Mutex held. It changes the session, queues follow-up events and fills `work`, but
// calls nothing outside. False means there is nothing to deliver, though a follow-up may have been
// queued all the same.
bool Simulator::PreparePlayerEvent(const Event& event, PlayerSession& session, uint64_t now,
                                   PlayerWork* work) {
  const sim::PlaybackScript& script = session.script;
  auto post = [&](WPARAM wParam, LPARAM lParam, bool text) {
    // Copies the window and message, because the session may be erased before the work is
    // delivered.
    work->posts.push_back({session.notifyWnd, session.notifyMsg, wParam, lParam, text});
  };
  switch (event.kind) {
    case EventKind::PlayerTick: {
      // The next tick on the grid of the open, after the clock: a jump of the clock gives one
      // tick, not one for every period it passed.
      const uint64_t period = static_cast<uint64_t>(std::max(10, script.tickMs));
      uint64_t next = event.due + period;
      // With a period of 100, an event due at 1000 and a clock at 1350, next is 1100 and moves on
      // by (250 / 100 + 1) * 100 = 300 to 1400. When next equals the clock it still moves one
      // period, so it always lies ahead.
      if (next <= now) next += ((now - next) / period + 1) * period;
      SchedulePlayer(EventKind::PlayerTick, session, next);
      session.Settle(now);
      // A stopped player gets no notification, but its next tick is already queued, so ticks
      // resume when it plays again.
      if (session.motion == PlayerSession::Motion::Stopped) return false;
      // The same code as the version text, but with lParam 0: a receiver must check for null
      // before it reads or frees a text.
      post(ENetStreamNotify_VersionJson, 0, false);
      return true;
    }
    case EventKind::PlayerVersion:
      post(ENetStreamNotify_VersionJson, reinterpret_cast<LPARAM>(NewHeapText(script.versionText)),
           true);
      return true;
    case EventKind::PlayerState:
      post(ENetStreamNotify_PlayState, 0, false);
      return true;
    case EventKind::PlayerEnd:
      if (event.index != session.endGeneration) return false;
      session.Settle(now);
      // The clock may fall due while the player, once settled, is not at its end.
      if (!session.ended || session.endReported) return false;
      // Marked before delivery, so that ScheduleEnd does not queue a second report for the same
      // end.
      session.endReported = true;
      post(ENetStreamNotify_PlayState, 0, false);
      return true;
    case EventKind::PlayerScripted: {
      if (event.index >= script.events.size()) return false;
      const sim::PlaybackEvent& scripted = script.events[event.index];
      switch (scripted.kind) {
        case sim::PlaybackEvent::kNotify:
          // For these four codes lParam is a heap text that the receiver has to free. Other codes
          // send the plain value.
          if (scripted.code == ENetStreamNotify_Message || scripted.code == ENetStreamNotify_Info ||
              scripted.code == ENetStreamNotify_MessageEx ||
              scripted.code == ENetStreamNotify_VersionJson) {
            post(static_cast<WPARAM>(scripted.code),
                 reinterpret_cast<LPARAM>(NewHeapText(scripted.text)), true);
          } else if (scripted.code == ENetStreamNotify_PlayState) {
            // The notification has no room for the state, so it is left in the session.
            session.scripted = true;
            session.scriptedState = scripted.state;
            post(ENetStreamNotify_PlayState, 0, false);
          } else {
            post(static_cast<WPARAM>(scripted.code), scripted.value, false);
          }
          return true;
        case sim::PlaybackEvent::kLibraryText:
          work->texts.push_back(scripted.text);
          // Holds the index and not a pointer, since a growing vector may move its strings.
          work->messages.push_back({EBixMsg_Text, work->texts.size() - 1, nullptr});
          return true;
        case sim::PlaybackEvent::kLibraryBix:
          // The script's pointer is passed on as it is; whatever it points to must live until the
          // event is delivered.
          work->messages.push_back({EBixMsg_BixMessage, 0, scripted.payload});
          return true;
      }
      return false;
    }
    case EventKind::PlayerStatus: {
      // Counted from the due time with no skipping: unlike ticks, each period that a clock jump
      // passed over still delivers its status.
      const uint64_t next = event.due + static_cast<uint64_t>(script.statusEveryMs);
      if (!script.statusRecords.empty()) {
        // Listed records are sent one a period and then stop, while a generator goes on until the
        // player closes.
        if (session.statusIndex >= script.statusRecords.size()) return false;
        work->records.push_back(script.statusRecords[session.statusIndex++]);
        if (session.statusIndex < script.statusRecords.size()) {
          SchedulePlayer(EventKind::PlayerStatus, session, next);
        }
      } else {
        // One index per period, shared by all channels of the mask.
        const int index = static_cast<int>(session.statusIndex++);
        for (int c = 0; c < 32; ++c) {
          if (session.mask & (1u << c)) work->records.push_back(script.statusGenerator(c, index));
        }
        SchedulePlayer(EventKind::PlayerStatus, session, next);
      }
      for (size_t i = 0; i < work->records.size(); ++i) {
        work->messages.push_back({EBixMsg_Status, i, nullptr});
      }
      return !work->records.empty();
    }
    case EventKind::PlayerFrame: {
      // Not queued again, so the run of frames ends here once drawing is off.
      if (!m_Draw) return false;
      // Frames do not catch up after a jump of the clock: one picture shows the moment.
      SchedulePlayer(EventKind::PlayerFrame, session, std::max(event.due, now) + kFrameMs);
      // Read once, so all windows show the same moment.
      const int64_t position = session.Position(now);
      work->position = position;
      const std::string when = TimeTextOfMs(position);
      for (int c = 0; c < 32 && c < PlayerInfo::kPlayWindows; ++c) {
        if (!(session.mask & (1u << c)) || session.drawWnd[c] == nullptr) continue;
        work->draws.push_back({session.drawWnd[c], Format("CH%d %s", c + 1, when.c_str()),
                               session.Recorded(c, position)});
      }
      return !work->draws.empty();
    }
    default:
      return false;
  }
}

// Runs on the library thread without m_Mutex, so NotifyMessage may call back into the simulator.
// The player stays valid because StopStream on another thread waits for m_Delivery to be cleared.
void Simulator::DeliverPlayerWork(CPlayerFile* player, PlayerWork& work) {
  for (const PlayerWork::Post& post : work.posts) {
    const bool posted =
        post.wnd != nullptr && PostMessage(post.wnd, post.msg, post.wParam, post.lParam);
    // With no window, or when posting fails, nobody receives the text, so it is freed here.
    if (!posted && post.text) MarbixFreeText(reinterpret_cast<char*>(post.lParam));
  }
  for (const PlayerWork::Message& message : work.messages) {
    // The message and its payload live only for the duration of the call; a receiver that wants to
    // keep a text or status must copy it.
    CBixMessage bix;
    bix.m_Code = message.code;
    if (message.code == EBixMsg_Text) {
      bix.m_Payload = work.texts[message.item].data();
    } else if (message.code == EBixMsg_Status) {
      bix.m_Payload = &work.records[message.item];
    } else {
      bix.m_Payload = message.payload;
    }
    player->NotifyMessage(&bix);
  }
  for (const PlayerWork::Draw& draw : work.draws) {
    if (!DrawPlayerPicture(draw.wnd, draw.label, draw.recorded, work.position)) continue;
    // Locked for the map only, after the drawing is done. A picture that was not drawn leaves the
    // previous label in place.
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Drawn[draw.wnd] = draw.recorded ? draw.label : draw.label + " no recording";
  }
}

// ---- downloads -------------------------------------------------------------------------------

void Simulator::ScriptDownload(const std::vector<sim::DownloadState>& states) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  m_DownloadStates = states;
  ++m_DownloadGeneration;
}

// The caller keeps its own generation and index, so several downloads can walk the same script
// independently. With two states, successive calls give the first, the second, and then the second
// again and again. Returns false when no states are scripted.
bool Simulator::NextDownloadState(uint64_t* generation, size_t* index, sim::DownloadState* state) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  if (*generation != m_DownloadGeneration) {
    *generation = m_DownloadGeneration;
    *index = 0;
  }
  if (m_DownloadStates.empty()) return false;
  *state = m_DownloadStates[std::min(*index, m_DownloadStates.size() - 1)];
  ++*index;
  return true;
}

uint64_t Simulator::DownloadGeneration() {
  std::lock_guard<std::mutex> hold(m_Mutex);
  return m_DownloadGeneration;
}

// ---- the call log ----------------------------------------------------------------------------

void Simulator::Log(const void* object, const char* operation, std::string arguments) {
  // The entry is built before the lock is taken, which keeps the locked part short. The object is
  // stored as an address to compare with, not to use.
  sim::Call call;
  call.timeMs = winplat::Clock::NowMs();
  call.operation = operation;
  call.arguments = std::move(arguments);
  call.object = object;
  std::lock_guard<std::mutex> hold(m_Mutex);
  m_Log.push_back(std::move(call));
}

std::vector<sim::Call> Simulator::CallLog() {
  std::lock_guard<std::mutex> hold(m_Mutex);
  return m_Log;
}

void Simulator::ClearCallLog() {
  std::lock_guard<std::mutex> hold(m_Mutex);
  m_Log.clear();
}

// ---- the library thread ----------------------------------------------------------------------

uint32_t Simulator::ThreadId() const { return g_ThreadId.load(); }

bool Simulator::OnLibraryThread() const {
  const uint32_t id = g_ThreadId.load();
  return id != 0 && id == GetCurrentThreadId();
}

void Simulator::SetDraw(bool on) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  // Each frame queues its successor, so switching on twice would otherwise start a second run of
  // frames for every object.
  if (m_Draw == on) return;
  m_Draw = on;
  if (!on) return;
  const uint64_t now = winplat::Clock::NowMs();
  for (const auto& entry : m_Sessions) {
    // A stream still waiting for its open gets its first frame from the Opened event.
    if (entry.second.state == ESessionState::Opened) Schedule(EventKind::Frame, entry.second, now);
  }
  for (const auto& entry : m_Players) SchedulePlayer(EventKind::PlayerFrame, entry.second, now);
  UpdatePendingWork(now);
  m_Wake.notify_all();
}

// The caller holds m_Mutex. The session id lets Run recognise an event whose session was closed or
// opened anew.
void Simulator::Schedule(EventKind kind, const Session& session, uint64_t due) {
  Event event;
  event.due = due;
  event.seq = m_NextSeq++;
  event.kind = kind;
  event.object = session.stream;
  event.session = session.id;
  m_Events.push(event);
}

// Called with m_Mutex held. The thread starts at the first open and is kept from then on; m_Stop
// prevents a new one during destruction.
void Simulator::EnsureThread() {
  if (m_Thread.joinable() || m_Stop) return;
  m_Thread = std::thread([this] { Run(); });
}

bool Simulator::HasDueEvent(uint64_t now) const {
  return !m_Events.empty() && m_Events.top().due <= now;
}

void Simulator::UpdatePendingWork(uint64_t now) {
  // Modal loops must not give up while the library is about to post: hold pending work while
  // an event is due or a callback runs, but not for events of the future, which only the clock
  // brings.
  const bool want = HasDueEvent(now) || m_Delivery.object != nullptr;
  // The flag lets each +1 be followed by exactly one -1, however often this is called.
  if (want == m_PendingHeld) return;
  m_PendingHeld = want;
  winplat::AddPendingWork(want ? 1 : -1);
}

// Waits until no event is due and no callback runs; events of the future do not hold it up. On the
// library thread it returns false at once, since it would wait for itself.
bool Simulator::Drain(uint32_t timeoutMs) {
  if (OnLibraryThread()) return false;
  m_Wake.notify_all();
  return winplat::WaitWhilePumpingSends(
      [&] {
        std::lock_guard<std::mutex> hold(m_Mutex);
        if (HasDueEvent(winplat::Clock::NowMs()) || m_Delivery.object != nullptr) {
          m_Wake.notify_all();
          return false;
        }
        return true;
      },
      timeoutMs);
}

// The lock is held throughout, except around callbacks, calls to WakeWaiters and the waits on
// m_Wake.
void Simulator::Run() {
  g_ThreadId.store(GetCurrentThreadId());
  std::unique_lock<std::mutex> lock(m_Mutex);
  bool popped = false;  // events taken since the thread was last idle
  while (!m_Stop) {
    const uint64_t now = winplat::Clock::NowMs();
    if (!HasDueEvent(now)) {
      UpdatePendingWork(now);
      if (popped) {
        popped = false;
        // The waiters' conditions take m_Mutex themselves, so they are woken without it.
        lock.unlock();
        winplat::WakeWaiters();  // a Drain waiting for this moment
        lock.lock();
      }
      if (m_Stop) break;
      // Events may have been queued, or the clock moved, while the lock was released. A
      // notification sent then found nobody waiting, so the state is checked again before going to
      // sleep.
      if (HasDueEvent(winplat::Clock::NowMs())) continue;
      if (m_Events.empty()) {
        m_Wake.wait(lock);  // only a new open (or Drain, or the end) brings work
      } else if (winplat::Clock::IsManual()) {
        m_Wake.wait_for(lock, kManualPoll);
      } else {
        const uint64_t wait = m_Events.top().due - winplat::Clock::NowMs();
        // At most a second at a time, so a change of the clock or of its mode is noticed.
        m_Wake.wait_for(lock, std::chrono::milliseconds(std::min<uint64_t>(wait, 1000)));
      }
      continue;
    }

    // A copy, because the pop and the pushes below would invalidate a reference to the top.
    const Event event = m_Events.top();
    m_Events.pop();
    popped = true;
    // Relies on the order in EventKind: stream kinds come before PlayerTick and player kinds from
    // it on.
    if (event.kind >= EventKind::PlayerTick) {
      auto player = m_Players.find(event.object);
      if (player == m_Players.end() || player->second.id != event.session) continue;
      PlayerWork work;
      if (!PreparePlayerEvent(event, player->second, now, &work)) continue;
      CPlayerFile* target = player->second.player;
      m_Delivery = Delivery();
      // Set before the lock is released, so a StopStream that comes in between already sees the
      // delivery and waits.
      m_Delivery.object = target;
      UpdatePendingWork(now);
      lock.unlock();
      DeliverPlayerWork(target, work);
      lock.lock();
      m_Delivery = Delivery();
      lock.unlock();
      winplat::WakeWaiters();  // a close waiting for this callback to return
      lock.lock();
      continue;
    }
    auto found = m_Sessions.find(event.object);
    if (found == m_Sessions.end() || found->second.id != event.session) continue;
    // This and `script` refer into the map and hold only while the lock is held; the callback may
    // erase the session.
    Session& session = found->second;
    const sim::DeviceScript& script = session.script;

    // Decide under the lock what the event does and what follows it; deliver without the lock.
    UINT message = 0;
    LPARAM lParam = 0;
    NetStreamStatus status;
    bool frame = false;
    switch (event.kind) {
      case EventKind::Opened: {
        session.state = ESessionState::Opened;
        message = ENetStreamNotify_Opened;
        if (script.loseAfterMs >= 0) {
          // Follow-ups count from the due time, not from the clock, so a late thread or a clock
          // jump does not shift them. Opened at 1000 with a loss after 500 and a generated status
          // every 200, the stream sends at 1200 and 1400, closes at 1500, and the status of 1600
          // is dropped. A negative loseAfterMs means no loss.
          Schedule(EventKind::Lost, session, event.due + static_cast<uint64_t>(script.loseAfterMs));
        }
        if (script.statusEveryMs > 0 && (!script.statusRecords.empty() || script.statusGenerator)) {
          Schedule(EventKind::Status, session,
                   event.due + static_cast<uint64_t>(script.statusEveryMs));
        }
        if (!script.versionText.empty()) {
          Schedule(EventKind::Version, session,
                   event.due + static_cast<uint64_t>(std::max(0, script.versionAfterMs)));
        }
        if (m_Draw) Schedule(EventKind::Frame, session, event.due);
        break;
      }
      case EventKind::Lost:
        // This `continue` goes on with the loop over events: the event is dropped with the lock
        // still held.
        if (session.state != ESessionState::Opened) continue;
        session.state = ESessionState::Lost;
        message = ENetStreamNotify_Closed;
        break;
      case EventKind::Status: {
        if (session.state != ESessionState::Opened) continue;
        const size_t index = session.statusIndex++;
        if (!script.statusRecords.empty()) {
          // Reached only when the record list is used up; the check below normally stops queuing
          // before that.
          if (index >= script.statusRecords.size()) continue;
          status = script.statusRecords[index];
          if (index + 1 < script.statusRecords.size()) {
            Schedule(EventKind::Status, session,
                     event.due + static_cast<uint64_t>(script.statusEveryMs));
          }
        } else {
          status = script.statusGenerator(session.key.channel, static_cast<int>(index));
          Schedule(EventKind::Status, session,
                   event.due + static_cast<uint64_t>(script.statusEveryMs));
        }
        message = EBixMsg_Status;
        // Points to a local of this pass, so the status is valid only until the callback returns.
        lParam = reinterpret_cast<LPARAM>(&status);
        break;
      }
      case EventKind::Version:
        if (session.state != ESessionState::Opened) continue;
        message = ENetStreamNotify_VersionJson;
        // Ownership of the text goes to the receiver, which has to free it.
        lParam = reinterpret_cast<LPARAM>(NewHeapText(script.versionText));
        break;
      case EventKind::Frame:
        if (session.state != ESessionState::Opened || !m_Draw) continue;
        frame = true;
        // Frames do not catch up after a jump of the clock: one picture shows the moment.
        Schedule(EventKind::Frame, session, std::max(event.due, now) + kFrameMs);
        break;
      default:  // players' events are handled above
        continue;
    }

    // Everything the callback may ask for is copied while the session is known to exist;
    // NotifyTarget and PictureTarget answer from this copy.
    m_Delivery.object = session.stream;
    m_Delivery.notifyWnd = session.notifyWnd;
    m_Delivery.notifyMsg = session.notifyMsg;
    m_Delivery.drawWnd = session.drawWnd;
    m_Delivery.name = session.name;
    CNetStream* stream = session.stream;
    CNetStreamAsync* async = session.async;
    UpdatePendingWork(now);
    lock.unlock();

    // An async object, when the stream was started with one, gets the events and frames in place
    // of the stream.
    if (frame) {
      if (async != nullptr) {
        async->RunThread();
      } else {
        stream->DrawLibraryPicture();
      }
    } else if (async != nullptr) {
      async->OnThreadMessage(message, 0, lParam);
    } else {
      stream->DeliverLibraryEvent(message, 0, lParam);
    }

    lock.lock();
    m_Delivery = Delivery();
    lock.unlock();
    winplat::WakeWaiters();  // a close waiting for this callback to return
    lock.lock();
  }
  // Balances a hold that was taken while the thread was being stopped, so modal loops do not wait
  // for it.
  if (m_PendingHeld) {
    m_PendingHeld = false;
    winplat::AddPendingWork(-1);
  }
}

}  // namespace marbix::detail

// ---- exported helpers ------------------------------------------------------------------------

void MarbixFreeText(char* text) {
  // Null is allowed and does not change the count. Any other pointer must come from NewHeapText.
  if (text == nullptr) return;
  delete[] text;
  marbix::detail::g_LiveTexts.fetch_sub(1);
}

namespace marbix::sim {

StatusGenerator SteadyStatus(int bitRateKbps, int frameRate, int width, int height) {
  // The values are captured by copy, so the generator outlives this call. The index is ignored, so
  // every record of a channel is the same.
  return [=](int channel, int) {
    NetStreamStatus status;
    status.m_Value[NetStreamStatus::kChannel] = channel;
    status.m_Value[NetStreamStatus::kBitRate] = bitRateKbps;
    status.m_Value[NetStreamStatus::kFrameRate] = frameRate;
    status.m_Value[NetStreamStatus::kWidth] = width;
    status.m_Value[NetStreamStatus::kHeight] = height;
    status.m_Value[NetStreamStatus::kRatioWidth] = width;
    status.m_Value[NetStreamStatus::kRatioHeight] = height;
    return status;
  };
}

// The handler owns the reply and copies it out at each call, so one handler can answer any number
// of requests, whatever they contain.
JsonHandler JsonReply(std::string reply, int result) {
  return [reply = std::move(reply), result](const std::string&, std::string& out) {
    out = reply;
    return result;
  };
}

void ScriptDevice(const char* address, int port, int channel, const DeviceScript& script) {
  detail::Simulator::Get().Script(
      detail::DeviceKey{address != nullptr ? address : "", port, channel}, script);
}

void ClearScripts() { detail::Simulator::Get().ClearScripts(); }

// Counts for exactly this channel. Under a script for channel -1, ask with the real channel, since
// the attempts are not summed.
int OpenAttempts(const char* address, int port, int channel) {
  return detail::Simulator::Get().OpenAttempts(
      detail::DeviceKey{address != nullptr ? address : "", port, channel});
}

bool Drain(uint32_t timeoutMs) { return detail::Simulator::Get().Drain(timeoutMs); }

std::vector<Call> CallLog() { return detail::Simulator::Get().CallLog(); }

// One line per call, in the order logged: a call at 1500 gives "1500 operation(arguments)".
std::string CallLogText() {
  std::string text;
  for (const Call& call : CallLog()) {
    text += detail::Format("%llu %s(%s)\n", static_cast<unsigned long long>(call.timeMs),
                           call.operation.c_str(), call.arguments.c_str());
  }
  return text;
}

void ClearCallLog() { detail::Simulator::Get().ClearCallLog(); }

// Falls back to its earlier value once each receiver has freed its texts, so a difference shows a
// text that was kept.
int LiveTextCount() { return detail::g_LiveTexts.load(); }

uint32_t LibraryThreadId() { return detail::Simulator::Get().ThreadId(); }

int OpenStreamCount() { return detail::Simulator::Get().OpenCount(); }

void SetDrawPictures(bool on) { detail::Simulator::Get().SetDraw(on); }

std::string DrawnPictureText(HWND wnd) { return detail::Simulator::Get().DrawnText(wnd); }

// Reads "2024-01-31 08:05:00". All six numbers must be there; null or an incomplete text gives a
// SYSTEMTIME of zeros.
SYSTEMTIME TimeOf(const char* text) {
  SYSTEMTIME t{};
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (text != nullptr && std::sscanf(text, "%4u-%2u-%2u %2u:%2u:%2u", &year, &month, &day, &hour,
                                     &minute, &second) == 6) {
    // The 0 after the month is the day of the week, which SYSTEMTIME places before the day.
    t = detail::TimeOfMs(detail::MsOfTime(SYSTEMTIME{
        static_cast<WORD>(year), static_cast<WORD>(month), 0, static_cast<WORD>(day),
        static_cast<WORD>(hour), static_cast<WORD>(minute), static_cast<WORD>(second), 0}));
  }
  return t;
}

// Each end is parsed on its own and their order is not checked.
PlaybackSpan SpanOf(const char* start, const char* end) {
  PlaybackSpan span;
  span.start = TimeOf(start);
  span.end = TimeOf(end);
  return span;
}

// For a code that carries a text or the play state the value is not used.
PlaybackEvent PlaybackEvent::Notify(int atMs, int code, int value) {
  PlaybackEvent e;
  e.atMs = atMs;
  e.code = code;
  e.value = value;
  return e;
}

// The text is sent only with the four text codes listed in PreparePlayerEvent; with another code
// the numeric value goes out instead.
PlaybackEvent PlaybackEvent::NotifyText(int atMs, int code, std::string text) {
  PlaybackEvent e;
  e.atMs = atMs;
  e.code = code;
  e.text = std::move(text);
  return e;
}

PlaybackEvent PlaybackEvent::NotifyState(int atMs, const PlayerStateInfo& state) {
  PlaybackEvent e;
  e.atMs = atMs;
  e.code = ENetStreamNotify_PlayState;
  e.state = state;
  return e;
}

PlaybackEvent PlaybackEvent::LibraryText(int atMs, std::string text) {
  PlaybackEvent e;
  e.atMs = atMs;
  e.kind = kLibraryText;
  e.text = std::move(text);
  return e;
}

// Keeps the bare pointer and does not take ownership, so the caller must keep the payload alive
// until its time has come.
PlaybackEvent PlaybackEvent::LibraryBix(int atMs, void* payload) {
  PlaybackEvent e;
  e.atMs = atMs;
  e.kind = kLibraryBix;
  e.payload = payload;
  return e;
}

// Only address and port are set; the playback must be opened with an equal key for the script to
// apply.
void ScriptPlayback(const char* address, int port, const PlaybackScript& script) {
  detail::PlaybackKey key;
  key.address = address != nullptr ? address : "";
  key.port = port;
  detail::Simulator::Get().ScriptPlayback(key, script);
}

// The path is compared as text, so the same file written another way does not find the script.
void ScriptPlaybackFile(const char* path, const PlaybackScript& script) {
  detail::PlaybackKey key;
  key.file = true;
  key.path = path != nullptr ? path : "";
  detail::Simulator::Get().ScriptPlayback(key, script);
}

int OpenPlayerCount() { return detail::Simulator::Get().PlayerCount(); }

void ScriptDownload(const std::vector<DownloadState>& states) {
  detail::Simulator::Get().ScriptDownload(states);
}

}  // namespace marbix::sim
