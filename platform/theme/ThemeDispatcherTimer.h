// The theme library's dispatcher timer: ticks on the shared clock (platform/win/Clock.h) and
// hands each tick to a handler as an event named "Timer" whose first parameter is the timer's id.
//
//   CThemeDispatcherTimer m_Timer;                    // a member of its handler
//   m_Timer.SetInterval(100);
//   m_Timer.SetHander(this);                          // ticks every 100 ms from now on
//   m_Timer.SetID(0);
//   int CMyControl::OnEvent(IThemeEvent* e) {
//     if (e->GetName() == "Timer") m_Timer.Stop();    // one shot
//   }
//
// It runs whenever it has an interval above 0 and a handler, counting from the moment the later of
// the two was set; setting either again starts the count again. Stop stops it until Start or the
// next SetInterval or SetHander. It belongs to the thread that set it running (its ticks come from
// that thread's message pump) and must not outlive its handler; it stops when destroyed. Stop may
// be called from any thread, though not while the own thread sets the timer running again;
// everything else from the timer's own thread.
#pragma once

#include <atomic>

#include "frame/DVRExport.h"
#include "frame/IThemeEventSender.h"
#include "platform/win/WinUser.h"

// The interval part of the timer's interface.
class NUV_INTERFACE IThemeDispatcherTimer : public virtual IDVRInterface {
 public:
  // Milliseconds; 0 or less stops the timer. Periods below 10 ms are raised to 10 ms.
  virtual void SetInterval(int ms) = 0;
  virtual int GetInterval() = 0;
};

class NUV_INTERFACE CThemeDispatcherTimer : public IThemeDispatcherTimer {
 public:
  CThemeDispatcherTimer();
  ~CThemeDispatcherTimer() override;
  CThemeDispatcherTimer(const CThemeDispatcherTimer&) = delete;
  CThemeDispatcherTimer& operator=(const CThemeDispatcherTimer&) = delete;

  void SetInterval(int ms) override;
  int GetInterval() override;
  // Not owned; null stops the timer.
  void SetHander(IThemeEventHander* handler);
  IThemeEventHander* GetHander();
  void SetID(int id);
  int GetID();
  // 1 when running afterwards (it needs an interval and a handler).
  int Start();
  // No tick is handed out from now on. From another thread the timer is dropped at once and its
  // window-system timer is killed by its own thread's pump (a posted request), so a stopped timer
  // never keeps a nested loop of that thread waiting.
  void Stop();
  bool IsRunning();
  // Ticks handed out since construction.
  int GetTicksDelivered();

  // Called by the library's timer callback.
  void Tick();

 private:
  void Arm();

  int m_Interval = 0;
  IThemeEventHander* m_Hander = nullptr;
  int m_ID = 0;
  // The running thread timer (0: stopped); set by the own thread, cleared by Stop from any.
  std::atomic<UINT_PTR> m_TimerId{0};
  // The own thread, and its window that kills its timers; both set before m_TimerId.
  DWORD m_Thread = 0;
  HWND m_KillWindow = nullptr;
  int m_Ticks = 0;
};
