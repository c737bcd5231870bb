// IUserVideoLayout: how the host hands a layout chooser control its wall.
//
//   auto* chooser = dynamic_cast<IUserVideoLayout*>(view->FindElement("VideoLayout"));
//   chooser->SetVideoView(wall, 16);   // layouts above 16 windows are not offered
//
// Hosts call it by slot: no base, no destructor slot; the first operation is slot 0. Not deleted
// through this type. The wall is not owned. User-interface thread only.
#pragma once

#include "frame/DVRExport.h"
#include "platform/win/CString.h"

class IVideoView;

class NUV_INTERFACE IUserVideoLayout {
 public:
  // Binds the wall (null unbinds and changes nothing else), checks the button of its current
  // layout, refreshes the page label and, unless maxLayout is -1, collapses the buttons
  // "Layout_<n>" for n = maxLayout + 1 .. 128.
  virtual void SetVideoView(IVideoView* view, int maxLayout) = 0;
  // Takes a text and does nothing.
  virtual void SetParam(CString text) = 0;

 protected:
  ~IUserVideoLayout() = default;
};
