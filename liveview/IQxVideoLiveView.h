// IQxVideoLiveView: the live-view controller as the host drives it ("CQxVideoLiveView", registered
// interface name "IQxVideoLiveVidew"), and IQxVideoLiveView_Observer, the sink through which the
// host hears of opens and closes.
//
//   auto* live = dynamic_cast<IQxVideoLiveView*>(CreateDVRObject("CQxVideoLiveView", nullptr, 0));
//   live->m_Subject.AddObject(&hostSink);             // an IQxVideoLiveView_Observer
//   live->Create(wall, 16, "UserVideoWindowLiveView");
//   VideoOpenInfo info = {};  ...                     // device, address, channel, name, ...
//   int id = live->OpenVideoAuto(&info, 0);           // a free window; its id
//   live->CloseVideo(wall->GetIndexById(id));
//   live->SaveVideoInfo("/home/u/.nuv/LiveView.dat");
//
// Operations that open or close at a position of the layout take a layout index; operations on a
// given window take its id (IVideoView.h says how the two differ). Ids outside 0 .. count - 1 give
// null, 0 or -1 from the queries and do nothing elsewhere; before Create nothing addresses a
// window (the count reads 64). Records handed in stay the caller's; the controller's stream
// windows keep copies. The operations stand in the interface's order. User-interface thread only.
#pragma once

#include <vector>

#include "frame/IDVRInterface.h"
#include "frame/IFSubject.h"
#include "platform/win/CString.h"
#include "platform/win/Geometry.h"
#include "video/IVideoWindoMsg.h"
#include "video/VideoOpenInfo.h"

class CWavernVideo2;
class IVideoView;

// What the host hears. Called on the user-interface thread, in the order sinks were attached.
class NUV_INTERFACE IQxVideoLiveView_Observer : public IFObserver {
 public:
  // ReOpenVideoAll starts.
  virtual void OnReOpenVideoAll() = 0;
  // Before an open, with the caller's record; 0 cancels it (no further sink is asked).
  virtual BOOL OnOpenVideoBefore(int id, VideoOpenInfo* info, int alarm) = 0;
  // After the open was issued, with the caller's record.
  virtual void OnOpenVideoAfter(int id, VideoOpenInfo* info, int alarm) = 0;
  // The stream library reported the stream open; the window's kept record.
  virtual void OnVideoOpened(int id, VideoOpenInfo* info) = 0;
  // Before a close, with the kept record; 0 stops asking the further sinks, the close goes on.
  virtual BOOL OnCloseVideoBefore(int id, VideoOpenInfo* info) = 0;
  // After a close (not while the program is exiting), with the kept record.
  virtual void OnCloseVideoAfter(int id, VideoOpenInfo* info) = 0;
  // A stream notification of the window: lParam as it came; with wParam 1638 the device's version
  // text, valid only during the call.
  virtual void OnVideoStatus(VideoOpenInfo* info, LPARAM lParam) = 0;

 protected:
  ~IQxVideoLiveView_Observer() = default;
};

// The host's sinks. The host attaches and detaches them with the list's own members
// (m_Subject.AddObject / DelObject: a sink attached twice is called twice) or with
// IFSubject::AddObject, which refuses null and duplicates.
class NUV_INTERFACE IQxVideoLiveView_Subject : public IFSubject {};

class NUV_INTERFACE IQxVideoLiveView : public IVideoWindoMsg,
                                       public virtual IDVRInterface,
                                       public IQxVideoLiveView_Subject {
 public:
  // OnVideoWindowMsg (from IVideoWindoMsg) is the first operation: 1533 and 1324 of a window go
  // to the sinks, 1025 with wParam 27 (Esc) ends full-window mode through the wall.

  // Makes itself the wall's sink and observer, has the wall create `count` windows of the class
  // and gives each a stream window. 1; 0 for a null wall, a wall that created no window, or a
  // second call while the first wall's windows exist.
  virtual int Create(IVideoView* wall, int count, CString className) = 0;
  // Opens the kept channel of the window at that index again (only a closed one).
  virtual void ReOpenVideo(int index) = 0;
  // Opens the channel in the window at that index (a different open channel is closed first).
  virtual void OpenVideo(int index, VideoOpenInfo* info, int alarm) = 0;
  // Opens in the window FindFreeWindow picks; its id, -1 when none.
  virtual int OpenVideoAuto(VideoOpenInfo* info, int alarm) = 0;
  virtual void ReOpenVideoAll() = 0;
  // Closes the stream; the window keeps its record.
  virtual void CloseVideo(int index) = 0;
  virtual void CloseVideoAll() = 0;
  // Closes and forgets the channel; restarts FindFreeWindow's rotation.
  virtual void ClearVideo(int index) = 0;
  virtual void ClearVideoAll() = 0;
  virtual int GetVideoCount() = 0;
  // First id whose window is open on the record's channel; -1 when none.
  virtual int FindOpenVideo(VideoOpenInfo* info) = 0;
  virtual void SetOption(int option) = 0;
  virtual int CapturePic(int id, CString path) = 0;
  virtual int SetMosaicsPara(int id, const std::vector<RECT>* rects, int a, int b, int c) = 0;
  virtual int GetMosaicsPara(int id, std::vector<RECT>* rects, int* a, int* b, int* c) = 0;
  virtual int SetMosaicsMode(int id, int mode) = 0;
  // On: the selected window sounds, and the sound follows the selection; off: every window is
  // silent.
  virtual void SetEnableSound(BOOL on) = 0;
  virtual BOOL GetEnableSound() = 0;
  virtual void SetStreamOption(int option) = 0;
  virtual void SetEnableSave(int id, BOOL save) = 0;
  virtual BOOL GetEnableSave(int id) = 0;
  // The window's kept record (the stream window's); null outside the windows.
  virtual VideoOpenInfo* GetVideoInfo(int id) = 0;
  // Only while the window is open; else 0.
  virtual int ControlPTZ(int id, int command, int parameter) = 0;
  // Windows whose stream is open or opening.
  virtual int GetOpenCount() = 0;
  virtual BOOL IsVideoOpen(int id) = 0;
  virtual BOOL HasVideoInfo(int id) = 0;
  // The layout index for a new open of that channel: the window showing it, else the first empty
  // one, else the first closed one, else the next of a rotation. -1 when there is no window.
  virtual int FindFreeWindow(VideoOpenInfo* info) = 0;
  // The id of the first window in layout order that keeps that channel, open or not; -1 none.
  virtual int FindVideoWindow(CString address, int channel, int port) = 0;
  // block: 12 ints.
  virtual int GetDisplayParam(int id, int* block) = 0;
  virtual int SetDisplayParam(int id, int* block) = 0;
  virtual void SetDefaultStreamType(int type) = 0;
  // Only while the window is open: 1; else 0.
  virtual int ForceMainStream(int id, BOOL main) = 0;
  virtual int SetVideoLevel(int id, int level) = 0;
  virtual int GetVideoLevel(int id, int* level) = 0;
  // The stream window of that id; null outside the windows. The controller's.
  virtual CWavernVideo2* GetVideoWindow(int id) = 0;
  virtual void SetEnableSaveAll(BOOL save) = 0;
  // Writes the save file of window assignments (LiveViewSaveFile.h); the old file stays as it was
  // when the new one cannot be written.
  virtual void SaveVideoInfo(CString path) = 0;
  // Gives the windows the records of the save file without opening them.
  virtual void LoadVideoInfo(CString path) = 0;
  virtual void SetAutoMaincode(BOOL on) = 0;
  // From then on the stream windows drop the stream library's notifications.
  virtual void StopNotifyAll() = 0;
};
