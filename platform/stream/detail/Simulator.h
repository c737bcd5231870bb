// The device simulator behind the stream library: device scripts, the sessions of open
// streams, the clock-driven event queue and the one library thread that delivers the events.
// Private to libMarbix; tests and the demo reach it through MarbixSimulator.h.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "platform/stream/Marbix.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/stream/detail/PlayerSession.h"

namespace marbix::detail {

struct DeviceKey {
  std::string address;
  int port = 0;
  int channel = 0;
  bool operator<(const DeviceKey& other) const;
};

// What a player plays: a device (address and port) or a file (its path).
struct PlaybackKey {
  bool file = false;
  std::string address;
  int port = 0;
  std::string path;
  bool operator<(const PlaybackKey& other) const;
};

// The text with the value of every member whose name holds "pass" or "pwd" (any case) replaced
// by *** (a string value keeps its quotes), for the call log. Any text is taken; one that is no
// JSON comes back masked where it looks like a member.
std::string MaskCredentials(const std::string& text);

// printf into a std::string, for log arguments.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Heap texts handed to windows: made here, freed by MarbixFreeText.
char* NewHeapText(const std::string& text);

class Simulator {
 public:
  static Simulator& Get();
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // ---- scripts (any thread) ----
  void Script(const DeviceKey& key, const sim::DeviceScript& script);
  void ClearScripts();
  int OpenAttempts(const DeviceKey& key);
  // Counts an open of the device channel; true when the script accepts it, with the script
  // that applies in *script.
  bool TryOpen(const DeviceKey& key, sim::DeviceScript* script);
  // The script that applies to the device channel (the default one when none does).
  sim::DeviceScript ScriptFor(const DeviceKey& key);

  // ---- players (user-interface thread, unless said otherwise) ----
  // Counts an open of the player's device or file; true when its script accepts it, with the
  // script that applies in *script.
  bool TryOpenPlayback(const PlaybackKey& key, sim::PlaybackScript* script);
  // The script of a device or file (the default one when it has none). Any thread.
  sim::PlaybackScript PlaybackScriptFor(const PlaybackKey& key);
  void ScriptPlayback(const PlaybackKey& key, const sim::PlaybackScript& script);
  // Starts the session of an accepted open, at `start` (ms since 1970; a file starts at its
  // recording's start), and schedules its ticks, texts, events and pictures.
  void StartPlayer(CPlayerFile* player, bool file, const sim::PlaybackScript& script,
                   const PlayerInfo& info, int64_t start);
  // Runs `change` on the player's session under the lock with the clock time. For a change of
  // the transport it then posts (2, 0) when the player began playing or pausing, and schedules
  // the end anew. False (nothing run) without a session.
  bool WithPlayer(const void* player, const std::function<void(PlayerSession&, uint64_t)>& change,
                  bool transport = true);
  int PlayerCount();
  std::string DrawnText(HWND wnd);

  // ---- downloads (user-interface thread) ----
  void ScriptDownload(const std::vector<sim::DownloadState>& states);
  // The next state of the script for an object that read `*generation` last, at `*index`; the
  // object's two counters move on. False when the script is empty.
  bool NextDownloadState(uint64_t* generation, size_t* index, sim::DownloadState* state);
  uint64_t DownloadGeneration();

  // ---- streams (user-interface thread) ----
  // Starts a session for an accepted open; the opened report follows after the script's delay.
  void StartStream(CNetStream* stream, CNetStreamAsync* async, const DeviceKey& key,
                   const sim::DeviceScript& script, const NetStreamInfo& info);
  // Ends the object's session (a stream's or a player's): nothing more is delivered for it, and
  // a callback running for it on the library thread has returned (unless this is that thread).
  // True when it had one. Any thread.
  bool StopStream(const void* object);
  bool IsOpened(const void* object);
  int OpenCount();

  // Where a stream's notifications go: the session's notify window and message. False when the
  // object has no session and is not being delivered to.
  bool NotifyTarget(const void* object, HWND* wnd, UINT* msg);
  // What the stream draws: its drawing window, its name and the clock time of the frame.
  bool PictureTarget(const void* object, HWND* wnd, std::string* name);

  // ---- the call log (any thread) ----
  void Log(const void* object, const char* operation, std::string arguments);
  std::vector<sim::Call> CallLog();
  void ClearCallLog();

  // ---- the library thread ----
  bool Drain(uint32_t timeoutMs);
  uint32_t ThreadId() const;
  bool OnLibraryThread() const;
  void SetDraw(bool on);

 private:
  enum class EventKind {
    Opened,
    Lost,
    Status,
    Version,
    Frame,
    // Players'.
    PlayerTick,
    PlayerVersion,
    PlayerState,  // (2, 0): began playing or pausing
    PlayerEnd,
    PlayerScripted,
    PlayerStatus,
    PlayerFrame,
  };
  struct Event {
    uint64_t due = 0;
    uint64_t seq = 0;
    EventKind kind = EventKind::Opened;
    const void* object = nullptr;
    uint64_t session = 0;
    size_t index = 0;  // PlayerScripted: of the script's events; PlayerEnd: generation
    bool operator>(const Event& other) const {
      return due != other.due ? due > other.due : seq > other.seq;
    }
  };
  enum class ESessionState { Opening, Opened, Lost };
  struct Session {
    uint64_t id = 0;
    CNetStream* stream = nullptr;
    CNetStreamAsync* async = nullptr;  // set when the stream's events go to OnThreadMessage
    DeviceKey key;
    sim::DeviceScript script;
    ESessionState state = ESessionState::Opening;
    size_t statusIndex = 0;
    HWND notifyWnd = nullptr;
    UINT notifyMsg = 0;
    HWND drawWnd = nullptr;
    std::string name;
  };
  // The target of the delivery running now, so a close meanwhile does not lose it.
  struct Delivery {
    const void* object = nullptr;
    HWND notifyWnd = nullptr;
    UINT notifyMsg = 0;
    HWND drawWnd = nullptr;
    std::string name;
  };

  // What one player event does, decided under the lock and done without it.
  struct PlayerWork {
    struct Post {
      HWND wnd;
      UINT msg;
      WPARAM wParam;
      LPARAM lParam;
      bool text;  // lParam is a heap text, freed when the post fails
    };
    struct Draw {
      HWND wnd;
      std::string label;
      bool recorded;
    };
    // A library message: 205 takes texts[item], 204 records[item], 7 the payload.
    struct Message {
      int code;
      size_t item;
      void* payload;
    };
    std::vector<Post> posts;
    std::vector<Message> messages;
    std::vector<std::string> texts;
    std::vector<NetStreamStatus> records;
    std::vector<Draw> draws;
    int64_t position = 0;
  };

  Simulator() = default;
  void Run();
  // All below: m_Mutex held.
  void Schedule(EventKind kind, const Session& session, uint64_t due);
  void SchedulePlayer(EventKind kind, const PlayerSession& session, uint64_t due, size_t index = 0);
  void ScheduleEnd(PlayerSession& session, uint64_t now);
  // Decides what a player event does; false when it does nothing.
  bool PreparePlayerEvent(const Event& event, PlayerSession& session, uint64_t now,
                          PlayerWork* work);
  void DropEventsOf(const void* object);
  // Without the lock, with the player's delivery marked: posts, library messages, pictures.
  void DeliverPlayerWork(CPlayerFile* player, PlayerWork& work);
  void EnsureThread();
  bool HasDueEvent(uint64_t now) const;
  void UpdatePendingWork(uint64_t now);
  const sim::DeviceScript& ScriptForLocked(const DeviceKey& key) const;

  struct Device {
    sim::DeviceScript script;
    int attempts = 0;
  };

  // Guards every member below; taken by the user-interface thread, tests and the library
  // thread, never while a callback runs.
  mutable std::mutex m_Mutex;
  std::condition_variable m_Wake;  // the library thread waits on it for due events
  std::map<DeviceKey, Device> m_Devices;
  std::map<DeviceKey, int> m_Attempts;  // opens of unscripted device channels
  sim::DeviceScript m_DefaultScript;
  std::map<const void*, Session> m_Sessions;
  std::map<const void*, PlayerSession> m_Players;
  struct Playback {
    sim::PlaybackScript script;
    int attempts = 0;
  };
  std::map<PlaybackKey, Playback> m_Playbacks;
  std::map<HWND, std::string> m_Drawn;  // what was drawn last into each window
  std::vector<sim::DownloadState> m_DownloadStates;
  uint64_t m_DownloadGeneration = 1;
  std::priority_queue<Event, std::vector<Event>, std::greater<Event>> m_Events;
  Delivery m_Delivery;  // object null when no callback runs
  std::vector<sim::Call> m_Log;
  uint64_t m_NextSession = 1;
  uint64_t m_NextSeq = 1;
  bool m_Draw = false;
  bool m_PendingHeld = false;
  bool m_Stop = false;
  std::thread m_Thread;
  std::thread::id m_ThreadStdId;
  uint32_t m_ThreadId = 0;
};

}  // namespace marbix::detail
