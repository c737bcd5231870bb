#include "platform/theme/ThemeDispatcherTimer.h"

#include <mutex>
#include <unordered_map>

#include "binding/ThemeEvent.h"
#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Timers.h"
#include "platform/win/WinUser.h"

namespace {

// Running timers by their thread-timer id, for the timer callback. Guards `Running()`; the
// callback runs on the thread that set the timer, but timers of several threads may run.
std::mutex g_TimersLock;
std::unordered_map<UINT_PTR, CThemeDispatcherTimer*>& Running() {
  static auto* running = new std::unordered_map<UINT_PTR, CThemeDispatcherTimer*>();
  return *running;
}

void CALLBACK OnThreadTimer(HWND, UINT, UINT_PTR id, DWORD) {
  CThemeDispatcherTimer* timer = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_TimersLock);
    auto found = Running().find(id);
    if (found != Running().end()) timer = found->second;
  }
  if (timer) timer->Tick();
}

// A thread timer can only be killed by its own thread: a Stop from elsewhere posts the timer's id
// to a hidden window of that thread, whose procedure kills it.
constexpr UINT kKillTimerMessage = WM_APP + 0x3A3;
constexpr char kKillerClass[] = "LumoraTimerKiller";

LRESULT CALLBACK KillerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kKillTimerMessage) return ::DefWindowProc(hwnd, message, wParam, lParam);
  ::KillTimer(nullptr, static_cast<UINT_PTR>(wParam));
  return 0;
}

// The calling thread's killer window, made on first use (and again after the window system lost
// it); null when none can be made.
HWND ThreadKillerWindow() {
  thread_local HWND killer = nullptr;
  if (killer && ::IsWindow(killer)) return killer;
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &KillerProc;
    wc.lpszClassName = kKillerClass;
    return ::RegisterClass(&wc) != 0;
  }();
  (void)registered;
  killer = ::CreateWindowEx(0, kKillerClass, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            nullptr, nullptr);
  return killer;
}

}  // namespace

CThemeDispatcherTimer::CThemeDispatcherTimer() = default;

CThemeDispatcherTimer::~CThemeDispatcherTimer() { Stop(); }

void CThemeDispatcherTimer::SetInterval(int ms) {
  m_Interval = ms;
  Arm();
}

int CThemeDispatcherTimer::GetInterval() { return m_Interval; }

void CThemeDispatcherTimer::SetHander(IThemeEventHander* handler) {
  m_Hander = handler;
  Arm();
}

IThemeEventHander* CThemeDispatcherTimer::GetHander() { return m_Hander; }

void CThemeDispatcherTimer::SetID(int id) { m_ID = id; }

int CThemeDispatcherTimer::GetID() { return m_ID; }

int CThemeDispatcherTimer::Start() {
  Arm();
  return IsRunning() ? 1 : 0;
}

void CThemeDispatcherTimer::Stop() {
  UINT_PTR id = m_TimerId.exchange(0);
  if (!id) return;
  {
    std::lock_guard<std::mutex> hold(g_TimersLock);
    Running().erase(id);
  }
  // Dropped from the map, a tick already due finds nothing; the timer itself is killed by its own
  // thread. When the post fails, that thread's windows are gone, and its timers with them.
  if (m_Thread == ::GetCurrentThreadId()) {
    ::KillTimer(nullptr, id);
  } else if (m_KillWindow) {
    ::PostMessage(m_KillWindow, kKillTimerMessage, static_cast<WPARAM>(id), 0);
  }
}

bool CThemeDispatcherTimer::IsRunning() { return m_TimerId != 0; }

int CThemeDispatcherTimer::GetTicksDelivered() { return m_Ticks; }

void CThemeDispatcherTimer::Arm() {
  Stop();
  if (m_Interval <= 0 || !m_Hander) return;
  HWND killer = ThreadKillerWindow();
  UINT_PTR id = ::SetTimer(nullptr, 0, static_cast<UINT>(m_Interval), &OnThreadTimer);
  if (!id) return;
  m_Thread = ::GetCurrentThreadId();
  m_KillWindow = killer;
  {
    std::lock_guard<std::mutex> hold(g_TimersLock);
    Running()[id] = this;
  }
  m_TimerId.store(id);
}

void CThemeDispatcherTimer::Tick() {
  if (!m_Hander || !m_TimerId) return;
  ++m_Ticks;
  IThemeEvent event;
  event.SetEventType("CThemeEventTimer");
  event.SetName("Timer");
  event.SetParam1(m_ID);
  m_Hander->OnEvent(&event);
}
