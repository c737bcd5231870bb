#include "platform/theme/ThemeDispatcherTimer.h"

#include <mutex>
#include <unordered_map>

#include "binding/ThemeEvent.h"
#include "platform/win/Kernel.h"
#include "platform/win/Timers.h"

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
  if (!m_TimerId) return;
  {
    std::lock_guard<std::mutex> hold(g_TimersLock);
    Running().erase(m_TimerId);
  }
  // A thread timer can only be killed by its own thread; elsewhere it is dropped from the map
  // and its next tick finds nothing.
  if (m_Thread == ::GetCurrentThreadId()) ::KillTimer(nullptr, m_TimerId);
  m_TimerId = 0;
}

bool CThemeDispatcherTimer::IsRunning() { return m_TimerId != 0; }

int CThemeDispatcherTimer::GetTicksDelivered() { return m_Ticks; }

void CThemeDispatcherTimer::Arm() {
  Stop();
  if (m_Interval <= 0 || !m_Hander) return;
  UINT_PTR id = ::SetTimer(nullptr, 0, static_cast<UINT>(m_Interval), &OnThreadTimer);
  if (!id) return;
  m_TimerId = id;
  m_Thread = ::GetCurrentThreadId();
  std::lock_guard<std::mutex> hold(g_TimersLock);
  Running()[id] = this;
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
