// IQxDlgPopVideo: the pop-up video dialog ("CQxDlgPopVideo"), a top-level window showing one live
// channel on its own, outside the wall. The host makes it by class name and drives it here.
//
//   IDVRObject* object = CreateDVRObject("CQxDlgPopVideo", nullptr, 0);
//   auto* dialog = dynamic_cast<IQxDlgPopVideo*>(object);
//   dialog->Create(nullptr, 100, 80, 0, 0, 0);       // placed at (100, 80)
//   dialog->OpenVideo(&info, 1);                       // shown topmost, titled "  <name> (R)"
//   if (dialog->IsSameVideo(&info)) ...
//   dialog->CloseVideo();                              // stream closed, window hidden
//   object->Release();
//
// User-interface thread only.
#pragma once

#include "frame/IDVRInterface.h"
#include "platform/win/WinTypes.h"
#include "video/VideoOpenInfo.h"

class CWnd;

class NUV_INTERFACE IQxDlgPopVideo : public virtual IDVRInterface {
 public:
  // Places the window at (left, top) and keeps `index` for the stream window. The parent, width
  // and height are not used: the window's size is its resource file's.
  virtual void Create(CWnd* parent, int left, int top, int width, int height, int index) = 0;
  // Keeps a copy of the record and the record flag (1: being recorded), shows the window topmost
  // over the desktop and opens the channel. A null record does nothing.
  virtual void OpenVideo(VideoOpenInfo* info, int record) = 0;
  // 1 when the stream is open on the record's address, channel and port; 0 otherwise or for null.
  virtual BOOL IsSameVideo(VideoOpenInfo* info) = 0;
  virtual BOOL IsVisible() = 0;
  // Stops the stream, forgets the record's address and hides the window.
  virtual void CloseVideo() = 0;
  // Closes the window: it is destroyed, and built again by the next OpenVideo.
  virtual void Close() = 0;
  // Shows the window modally with the stream window's index 1. 1 when it was closed, 0 when the
  // loop gave up (nothing was left that could close it). The argument is not used.
  virtual int ShowDialog(CWnd* parent) = 0;
};
