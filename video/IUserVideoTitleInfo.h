// IUserVideoTitleInfo: the title-information line of a video window, one line of stream figures
// (picture size, frame rate, bit rate). The video windows find it by the element name
// "UserVideoTitleInfo" in their resource files and drive it through this interface.
//
//   auto* line = dynamic_cast<IUserVideoTitleInfo*>(root->FindElement("UserVideoTitleInfo"));
//   line->Start();                            // figures from SetText appear while running ...
//   line->Show(1);                            // ... and shown
//   line->SetText("width=704,height=576,framerate=25,framelen=512");
//   line->SetFrameInfo(1, status.m_Value);    // a NetStreamStatus: shown at once, whatever state
//   line->Stop();                             // "--"
//
// User-interface thread only.
#pragma once

#include "binding/IThemeElement.h"

class NUV_INTERFACE IUserVideoTitleInfo : public virtual IThemeElement {
 public:
  // The id of the video window that holds the line.
  virtual void SetOwner(int owner) = 0;
  // A statistics key/value text ("width", "height", "framerate", "framelen"); kept, and shown
  // at once while running and shown. Null is ignored.
  virtual void SetText(const char* text) = 0;
  // Nothing.
  virtual void SetExtraText(const char* text) = 0;
  virtual void Start() = 0;
  // Stops and clears.
  virtual void Stop() = 0;
  // The line shows "--" and the kept text is dropped.
  virtual void Clear() = 0;
  // 0 clears and collapses the line; otherwise it is shown from the kept text.
  virtual void Show(int on) = 0;
  // type 1: `record` is a NetStreamStatus (13 ints; 1 bit rate in kbps, 2 frame rate, 3 width,
  // 4 height), shown at once. Other types and a null record do nothing.
  virtual void SetFrameInfo(int type, const int* record) = 0;
};
