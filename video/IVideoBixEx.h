// IVideoBixEx: the zoom sink of a picture window. The picture window hands it every zoom
// rectangle, in percent of the whole picture ((0, 0, 100, 100) is the whole picture), with its
// window index; a playback video window also reports through it whether it is on the shown page.
//
//   class Controller : public IVideoBixEx {
//     int SetScalePara(int l, int t, int r, int b, int window) override { ...; return 1; }
//     int SetShownOnPage(int window, int shown) override { return 0; }
//   };
//   picture.SetScaleSink(&controller);          // not owned; clear it before the sink dies
//
// Called on the user-interface thread only. A sink interface: no IDVRInterface base, and not
// deleted through this type.
#pragma once

#include "frame/DVRExport.h"

class NUV_INTERFACE IVideoBixEx {
 public:
  // The zoom rectangle of window `window`, each value 0..100.
  virtual int SetScalePara(int left, int top, int right, int bottom, int window) = 0;
  // Window `window` entered (1) or left (0) the shown page.
  virtual int SetShownOnPage(int window, int shown) = 0;

 protected:
  ~IVideoBixEx() = default;
};
