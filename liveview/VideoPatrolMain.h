// CVideoPatrolMain: the camera patrol runner ("CVideoPatrolMain", interface "IVideoPatrolMain");
// IVideoPatrolMain.h says how the host drives it.
//
// A tick (timer 0 of its hidden message window): the timer is killed; unless the patrol runs with
// a selected set, that is all. Otherwise each item of the set, in list order, counts down
// (DecTime); for each one whose turn has come the sink hears OnPatrolClose for every window of the
// item, then OnPatrolOpen for every next entry that has a window at its position ("Bus 7_3" in
// window "2": device "Bus 7", channel 3). Then timer 0 is set again at 1000 ms.
//
// The sink may do anything during a call: stop, restart or release the runner, switch or delete
// sets. The tick keeps the runner alive until it ends, works on copies of the item's texts, stops
// walking as soon as the patrol stops or its set changes, and uses the selected set only while the
// manager still lists it. User-interface thread only.
#pragma once

#include "frame/CDVRObject.h"
#include "liveview/IVideoPatrolMain.h"
#include "platform/shareddata/MessageWnd.h"

// The device id (the text before the last underscore, which may hold underscores itself) and the
// channel (the number after it, read as atoi reads it, but kept within the int range) of a patrol
// entry. Without an underscore the device id is empty and the whole text is the number.
void SplitPatrolEntry(const CString& entry, CString& deviceId, int& channel);

class CVideoPatrolMain : public IFMessageWndMsg,
                         public IVideoPatrolMain,
                         public CDVRObject<CVideoPatrolMain, IDVRObject, 1> {
 public:
  CVideoPatrolMain();
  // A copy has the source's sets, selection, running flag and sink, but no timer window until
  // its own Create.
  CVideoPatrolMain(const CVideoPatrolMain& other);
  // Takes the other runner's sets, selection, running flag and sink; keeps its own timer window.
  CVideoPatrolMain& operator=(const CVideoPatrolMain& other);
  // Deletes the timer window.
  ~CVideoPatrolMain() override;

  // ---- IVideoPatrolMain
  void SetMsg(IVideoPatrolMainMsg* sink) override;
  void SetPatrols(CDataPatrolsManager* patrols) override;
  void Create(CWnd* parent) override;
  BOOL SelectPatrol(CString id) override;
  CString GetCurrentPatrolId() override;
  void Start() override;
  void Stop() override;

  // ---- IFMessageWndMsg: the tick, for any timer id.
  void OnTimer(UINT_PTR id) override;

  // For tests: the timer window (null before Create) and the running flag.
  CFMessageWnd* GetTimerWnd() const { return m_pTimerWnd; }
  int IsRunning() const { return m_bRunning; }

 private:
  // The selected set while the manager still lists it; otherwise the selection ends (null).
  CDataPatrols* CurrentSet();
  void SetTickTimer(UINT elapse);
  void KillTickTimer();
  // Whether a tick that began at `changes` must stop walking.
  bool TickInterrupted(unsigned changes);

  CDataPatrolsManager* m_pPatrols = nullptr;
  CDataPatrols* m_pSelected = nullptr;
  CFMessageWnd* m_pTimerWnd = nullptr;
  int m_bRunning = 0;
  IVideoPatrolMainMsg* m_pMsg = nullptr;
  // Counted up by every Start, Stop, SelectPatrol and SetPatrols, and by every Start alone: a tick
  // compares them to see what a sink call changed.
  unsigned m_nChanges = 0;
  unsigned m_nStarts = 0;
};
