#include "platform/stream/detail/Simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "platform/win/Clock.h"
#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"

namespace marbix::detail {

namespace {

// Clock time of a picture frame; about ten a second.
constexpr uint64_t kFrameMs = 100;

std::atomic<int> g_LiveTexts{0};
std::atomic<uint32_t> g_ThreadId{0};

}  // namespace

bool DeviceKey::operator<(const DeviceKey& other) const {
  return std::tie(address, port, channel) < std::tie(other.address, other.port, other.channel);
}

std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(out.data(), out.size(), format, args);
  va_end(args);
  out.resize(static_cast<size_t>(n));
  return out;
}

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

Simulator::Simulator() {
  m_ClockListener = winplat::Clock::AddListener([this] { OnClockMoved(); });
}

Simulator::~Simulator() {
  winplat::Clock::RemoveListener(m_ClockListener);
  std::thread thread;
  {
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Stop = true;
    m_Sessions.clear();
    thread = std::move(m_Thread);
  }
  m_Wake.notify_all();
  if (thread.joinable()) thread.join();
  if (m_PendingHeld) winplat::AddPendingWork(-1);
}

// ---- scripts ---------------------------------------------------------------------------------

void Simulator::Script(const DeviceKey& key, const sim::DeviceScript& script) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  Device& device = m_Devices[key];
  device.script = script;
  device.attempts = 0;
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
}

int Simulator::OpenAttempts(const DeviceKey& key) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  auto device = m_Devices.find(key);
  if (device != m_Devices.end()) return device->second.attempts;
  auto attempts = m_Attempts.find(key);
  return attempts != m_Attempts.end() ? attempts->second : 0;
}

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
  ++attempts;
  if (script->failOpens < 0) return false;
  return attempts > script->failOpens;
}

// ---- streams ---------------------------------------------------------------------------------

void Simulator::StartStream(CNetStream* stream, CNetStreamAsync* async, const DeviceKey& key,
                            const sim::DeviceScript& script, const NetStreamInfo& info) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  Session& session = m_Sessions[stream];
  session = Session();
  session.id = m_NextSession++;
  session.stream = stream;
  session.async = async;
  session.key = key;
  session.script = script;
  session.notifyWnd = info.m_NotifyWnd;
  session.notifyMsg = info.m_NotifyMsg;
  session.drawWnd = info.m_PlayWnd[0];
  session.name = !script.channelName.empty()
                     ? script.channelName
                     : Format("%s CH%d", key.address.c_str(), key.channel + 1);
  const uint64_t now = winplat::Clock::NowMs();
  Schedule(EventKind::Opened, session,
           now + static_cast<uint64_t>(std::max(0, script.openDelayMs)));
  EnsureThread();
  UpdatePendingWork(now);
  m_Wake.notify_all();
}

void Simulator::StopStream(const void* object) {
  {
    std::lock_guard<std::mutex> hold(m_Mutex);
    m_Sessions.erase(object);
    // Its events would only be dropped when due; dropping them now lets the thread rest.
    std::vector<Event> keep;
    const size_t before = m_Events.size();
    for (; !m_Events.empty(); m_Events.pop()) {
      if (m_Events.top().object != object) keep.push_back(m_Events.top());
    }
    const bool dropped = keep.size() != before;
    for (const Event& event : keep) m_Events.push(event);
    if (m_Delivery.object != object || OnLibraryThread()) {
      // A Drain on another thread may have been waiting for a dropped event.
      if (dropped) winplat::WakeWaiters();
      return;
    }
  }
  // The callback may be sending to this thread: handle that while waiting for it to return.
  winplat::WaitWhilePumpingSends([&] {
    std::lock_guard<std::mutex> hold(m_Mutex);
    return m_Delivery.object != object;
  });
}

bool Simulator::IsOpened(const void* object) {
  std::lock_guard<std::mutex> hold(m_Mutex);
  auto it = m_Sessions.find(object);
  return it != m_Sessions.end() && it->second.state == ESessionState::Opened;
}

int Simulator::OpenCount() {
  std::lock_guard<std::mutex> hold(m_Mutex);
  int count = 0;
  for (const auto& entry : m_Sessions) {
    if (entry.second.state != ESessionState::Lost) ++count;
  }
  return count;
}

bool Simulator::NotifyTarget(const void* object, HWND* wnd, UINT* msg) {
  std::lock_guard<std::mutex> hold(m_Mutex);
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

// ---- the call log ----------------------------------------------------------------------------

void Simulator::Log(const void* object, const char* operation, std::string arguments) {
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
  if (m_Draw == on) return;
  m_Draw = on;
  if (!on) return;
  const uint64_t now = winplat::Clock::NowMs();
  for (const auto& entry : m_Sessions) {
    if (entry.second.state == ESessionState::Opened) Schedule(EventKind::Frame, entry.second, now);
  }
  UpdatePendingWork(now);
  m_Wake.notify_all();
}

void Simulator::Schedule(EventKind kind, const Session& session, uint64_t due) {
  Event event;
  event.due = due;
  event.seq = m_NextSeq++;
  event.kind = kind;
  event.object = session.stream;
  event.session = session.id;
  m_Events.push(event);
}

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
  if (want == m_PendingHeld) return;
  m_PendingHeld = want;
  winplat::AddPendingWork(want ? 1 : -1);
}

void Simulator::OnClockMoved() {
  {
    std::lock_guard<std::mutex> hold(m_Mutex);
    // Held before Clock::Advance returns, so a modal loop that moved the clock waits for what
    // fell due.
    UpdatePendingWork(winplat::Clock::NowMs());
  }
  m_Wake.notify_all();
}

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
      winplat::SafetyNetMs(timeoutMs));  // the library thread wakes it after each delivery
}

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
        lock.unlock();
        winplat::WakeWaiters();  // a Drain waiting for this moment
        lock.lock();
      }
      if (m_Stop) break;
      const uint64_t later = winplat::Clock::NowMs();
      if (HasDueEvent(later)) continue;
      if (m_Events.empty() || winplat::Clock::IsManual()) {
        // A new open, the clock's listener (the manual clock moved, or the mode changed), Drain
        // or the end brings work.
        m_Wake.wait(lock);
      } else {
        // The next event's due time on the real clock; an open or a change of mode comes sooner.
        m_Wake.wait_for(lock, std::chrono::milliseconds(m_Events.top().due - later));
      }
      continue;
    }

    const Event event = m_Events.top();
    m_Events.pop();
    popped = true;
    auto found = m_Sessions.find(event.object);
    if (found == m_Sessions.end() || found->second.id != event.session) continue;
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
        if (session.state != ESessionState::Opened) continue;
        session.state = ESessionState::Lost;
        message = ENetStreamNotify_Closed;
        break;
      case EventKind::Status: {
        if (session.state != ESessionState::Opened) continue;
        const size_t index = session.statusIndex++;
        if (!script.statusRecords.empty()) {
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
        lParam = reinterpret_cast<LPARAM>(&status);
        break;
      }
      case EventKind::Version:
        if (session.state != ESessionState::Opened) continue;
        message = ENetStreamNotify_VersionJson;
        lParam = reinterpret_cast<LPARAM>(NewHeapText(script.versionText));
        break;
      case EventKind::Frame:
        if (session.state != ESessionState::Opened || !m_Draw) continue;
        frame = true;
        // Frames do not catch up after a jump of the clock: one picture shows the moment.
        Schedule(EventKind::Frame, session, std::max(event.due, now) + kFrameMs);
        break;
    }

    m_Delivery.object = session.stream;
    m_Delivery.notifyWnd = session.notifyWnd;
    m_Delivery.notifyMsg = session.notifyMsg;
    m_Delivery.drawWnd = session.drawWnd;
    m_Delivery.name = session.name;
    CNetStream* stream = session.stream;
    CNetStreamAsync* async = session.async;
    UpdatePendingWork(now);
    lock.unlock();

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
  if (m_PendingHeld) {
    m_PendingHeld = false;
    winplat::AddPendingWork(-1);
  }
}

}  // namespace marbix::detail

// ---- exported helpers ------------------------------------------------------------------------

void MarbixFreeText(char* text) {
  if (text == nullptr) return;
  delete[] text;
  marbix::detail::g_LiveTexts.fetch_sub(1);
}

namespace marbix::sim {

StatusGenerator SteadyStatus(int bitRateKbps, int frameRate, int width, int height) {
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

int OpenAttempts(const char* address, int port, int channel) {
  return detail::Simulator::Get().OpenAttempts(
      detail::DeviceKey{address != nullptr ? address : "", port, channel});
}

bool Drain(uint32_t timeoutMs) { return detail::Simulator::Get().Drain(timeoutMs); }

std::vector<Call> CallLog() { return detail::Simulator::Get().CallLog(); }

std::string CallLogText() {
  std::string text;
  for (const Call& call : CallLog()) {
    text += detail::Format("%llu %s(%s)\n", static_cast<unsigned long long>(call.timeMs),
                           call.operation.c_str(), call.arguments.c_str());
  }
  return text;
}

void ClearCallLog() { detail::Simulator::Get().ClearCallLog(); }

int LiveTextCount() { return detail::g_LiveTexts.load(); }

uint32_t LibraryThreadId() { return detail::Simulator::Get().ThreadId(); }

int OpenStreamCount() { return detail::Simulator::Get().OpenCount(); }

void SetDrawPictures(bool on) { detail::Simulator::Get().SetDraw(on); }

}  // namespace marbix::sim
