// IVideoDropOwner: what a screen wall's drop target hands a drag to. The multi-monitor view
// implements it: it knows every screen wall, marks the target window, exchanges windows and
// tells its observers of a dropped device.
//
//   class CView : public IVideoView, public IVideoDropOwner { ... };
//   dropTarget.SetOwner(view);   // an IVideoView that is no IVideoDropOwner counts as none
//
// No base, no destructor slot; not deleted through this type. Called inside the drag's loop on
// the user-interface thread.
#pragma once

#include "frame/DVRExport.h"

class NUV_INTERFACE IVideoDropOwner {
 public:
  // A payload the walls take passes over a screen wall: mark the window under the cursor.
  virtual void OnDragOver() = 0;
  // The drag left a screen wall: clear the marks.
  virtual void OnDragLeave() = 0;
  // A payload was dropped; `text` is its text (a bounded copy, valid during the call).
  virtual void OnDrop(const char* text) = 0;

 protected:
  ~IVideoDropOwner() = default;
};
