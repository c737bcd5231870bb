// IVideoPatrolMain: the camera patrol runner ("CVideoPatrolMain"). Once a second it asks each item
// of the selected patrol set whether its turn has come, and for each one that has, tells the host
// through IVideoPatrolMainMsg to close the item's windows and open its next channels in them. It
// opens nothing itself; the host does, as a rule through the live-view controller.
//
//   IDVRObject* object = CreateDVRObject("CVideoPatrolMain", nullptr, 0);
//   auto* patrol = dynamic_cast<IVideoPatrolMain*>(object);
//   patrol->SetMsg(&hostSink);
//   patrol->SetPatrols(&patrols);          // the host's CDataPatrolsManager, not owned
//   patrol->Create(mainWindow);            // its timer window
//   patrol->SelectPatrol("Tour");
//   patrol->Start();                       // the first tick in 200 ms, then one every second
//   ...
//   patrol->Stop();
//   object->Release();
//
// User-interface thread only: the ticks are the timer messages of a hidden window.
#pragma once

#include "frame/IDVRInterface.h"
#include "platform/shareddata/DataPatrols.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CWnd;

// The host's sink: what a patrol tick asks of it.
class NUV_INTERFACE IVideoPatrolMainMsg {
 public:
  // Open the device's channel in the window.
  virtual void OnPatrolOpen(CString deviceId, int channel, CString windowId) = 0;
  // Close the video of the window.
  virtual void OnPatrolClose(CString windowId) = 0;

 protected:
  ~IVideoPatrolMainMsg() = default;
};

class NUV_INTERFACE IVideoPatrolMain : public virtual IDVRInterface {
 public:
  ~IVideoPatrolMain() override = default;
  // Not owned; null: the ticks still count down, nobody is told.
  virtual void SetMsg(IVideoPatrolMainMsg* sink) = 0;
  // Not owned; it must stay alive while set (replace it first).
  virtual void SetPatrols(CDataPatrolsManager* patrols) = 0;
  // Makes the timer window, owned by `parent` (may be null); a second call keeps the first.
  virtual void Create(CWnd* parent) = 0;
  // Selects the set of that id: 1; 0 when there is none (the selection is then empty).
  virtual BOOL SelectPatrol(CString id) = 0;
  // The selected set's id; "" when none is selected.
  virtual CString GetCurrentPatrolId() = 0;
  // Starts the items of the selected set again; the first tick comes 200 ms later.
  virtual void Start() = 0;
  // No more ticks; the items of the selected set are stopped when the patrol was running.
  virtual void Stop() = 0;
};
