// IDlgVideoLayout: how the host shows the layout chooser pop-up for a wall.
//
//   IDVRObject* object = CreateDVRObject("CDlgVideoLayout", nullptr, 0);
//   auto* chooser = dynamic_cast<IDlgVideoLayout*>(object);
//   int result = chooser->Show(wall);   // modal; returns the window's DialogResult
//   object->Release();
//
// Slot order: the virtual destructor, then Show. The wall is not owned. User-interface thread
// only.
#pragma once

#include "frame/DVRExport.h"
#include "frame/IDVRInterface.h"

class IVideoView;

class NUV_INTERFACE IDlgVideoLayout : public virtual IDVRInterface {
 public:
  ~IDlgVideoLayout() override = default;
  // Shows the pop-up modally for the wall and returns its DialogResult once it is closed.
  virtual int Show(IVideoView* owner) = 0;
};
