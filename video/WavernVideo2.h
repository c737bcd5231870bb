// CWavernVideo2: the child window in which one live device channel is shown. It is at once a
// picture window with electronic zoom (CVideoWindowWnd), a live stream of the stream library
// (CNetStreamAsync) and the small interface through which a live video window controls it
// (IVideoWindowLiveView).
//
//   CWavernVideo2 video;                                  // owned by the live view or a dialog
//   video.Create(controller, middleLayer, 3, videoWindow, videoWindowState);
//   VideoOpenInfo info = {};                              // filled by the host
//   ...
//   video.OpenVideo(&info);        // connecting; a failed open is retried on timer 1234 after
//                                  // 1, 2, 3, 4, 5, 6 s, then every 10 s while still wanted
//   // the library posts 1324 to the window: (1, 0) opened -> 1533 to the window sink and
//   // OnVideoState(1, 0); (6, 0) closed -> OnVideoState(2, 0); status records (code 204) go
//   // to the notify owner as a synchronous 1324 (1, &status) when they change
//   video.CloseVideo();
//   video.StopNotify();            // before the owner goes: later library messages are dropped
//
// Everything runs on the user-interface thread except NotifyMessage, which the stream library
// calls on its own thread. Sinks and windows handed in are not owned; the kept record is a copy.
#pragma once

#include <atomic>
#include <vector>

#include "frame/DVRExport.h"
#include "platform/stream/Marbix.h"
#include "platform/win/Gdi.h"
#include "video/IVideoWindoMsg.h"
#include "video/VideoOpenInfo.h"
#include "video/VideoWindowWnd.h"

// The states a stream window reports through IWavernVideoMsg::OnVideoState.
enum EVideoState {
  EVideoState_Connecting = 0,
  EVideoState_Playing = 1,
  EVideoState_Idle = 2,
  EVideoState_Failed = 3,  // never sent by CWavernVideo2
};

// The notify message of the stream library, and the one no sender inside the module uses.
constexpr UINT WM_NET_STREAM_NOTIFY = 1324;
constexpr UINT WM_NET_STREAM_NOTIFY_EX = 1224;
// To the window sink when the library reports the stream open.
constexpr UINT VWM_STREAM_OPENED = 1533;
// Retries a failed open.
constexpr UINT_PTR TIMER_RECONNECT = 1234;

// How a live video window controls its stream window.
class NUV_INTERFACE IVideoWindowLiveView {
 public:
  // No effect.
  virtual void SetEnableSave(int save) = 0;
  // The save flag of the stream record (always 0 here).
  virtual int GetEnableSave() = 0;
  // A snapshot of the picture into the file `path`; 1 when written, else 0.
  virtual int CapturePic(CString path) = 0;
  // Every later library message is dropped. Any thread.
  virtual void StopNotify() = 0;

 protected:
  ~IVideoWindowLiveView() = default;
};

// The stream window's state sink (the live video window).
class NUV_INTERFACE IWavernVideoMsg {
 public:
  // Never called by CWavernVideo2.
  virtual void OnRecordState(int on) = 0;
  // state is an EVideoState; the second value is 0.
  virtual void OnVideoState(int state, int extra) = 0;

 protected:
  ~IWavernVideoMsg() = default;
};

class CWavernVideo2 : public CVideoWindowWnd, public CNetStreamAsync, public IVideoWindowLiveView {
 public:
  CWavernVideo2();
  ~CWavernVideo2() override;

  // Stores the state sink; with a null parent nothing else happens (0). Otherwise stores the
  // parent, the window sink and the notify owner, and creates the child window (id index + 10000,
  // (0, 0, 100, 100)). 1 when the window was made.
  BOOL Create(IVideoWindoMsg* sink, CWnd* parent, int index, CWnd* owner,
              IWavernVideoMsg* stateSink);

  // Keeps a copy of the record and opens its channel now, retrying a failed open. The library's
  // result of the first try (0: failed now, retries follow); 0 for a null record.
  int OpenVideo(const VideoOpenInfo* info);
  // Stops the retries and closes the stream. 1.
  int CloseVideo();
  void ClearVideoInfo();
  // Copies the record without opening it; a null record is ignored.
  void SetVideoInfo(const VideoOpenInfo* info);
  // The kept record; valid as long as the window object.
  VideoOpenInfo* GetVideoInfo() { return &m_VideoInfo; }
  int HasVideoInfo() const { return m_VideoInfo.IsFilled() ? 1 : 0; }
  // 1 when the kept record has exactly this address (case-sensitive), channel and port.
  int IsSameVideo(CString address, int channel, int port) const;
  // 1 when the stream is opened or an open is wanted.
  int IsOpen() const { return (m_bOpened || m_bWanted) ? 1 : 0; }
  // While not opened only the wish is kept; it is applied at every open.
  void EnableSound(int on);
  // block: 12 ints. Ints 0-3 from the stream, 4-11 the device's display values in swapped pairs.
  // The library's result (1 on success); 0 for a null block.
  int GetDisplayParam(int block[12]);
  // Passes ints 0-3 on; the library's result; 0 for a null block.
  int SetDisplayParam(const int block[12]);
  void SetSingleWindow(int on);
  // Switches to the main (non-zero) or the sub stream without changing any state.
  void ForceMainStream(int main);
  // level 0 (smooth) .. 4 (clear): kept as the stream type and sent to the library; its result.
  int SetVideoLevel(int level);
  // The library's current level into *level; its result; 0 for a null pointer.
  int GetVideoLevel(int* level);
  void SetAutoMaincode(int on) { m_bAutoMainStream = on; }
  // Process-wide: the stream type opened for records whose stream type is 1 or -1 (1 at first).
  static void SetDefaultStreamType(int type);
  static int GetDefaultStreamType();
  // Process-wide: the live view's stream option (-1 at first). Kept for the host; nothing reads
  // it.
  static void SetStreamOption(int option);
  static int GetStreamOption();
  // Replaces the window sink given to Create (null: the stream-opened report goes nowhere).
  void SetWindowSink(IVideoWindoMsg* sink) { m_pWindowSink = sink; }
  IVideoWindoMsg* GetWindowSink() const { return m_pWindowSink; }

  // IVideoWindowLiveView.
  void SetEnableSave(int save) override;
  int GetEnableSave() override;
  int CapturePic(CString path) override;
  void StopNotify() override;
  // User-interface thread: a video window that goes before this stream window is forgotten as
  // state sink and as notify owner, so no later report or relay reaches it. Only what matches is
  // cleared.
  void Detach(IWavernVideoMsg* stateSink, CWnd* owner);
  // Whether the stream window is still alive (any thread).
  static bool IsAlive(const CWavernVideo2* video);

  // Library thread: relays changed status records to the notify owner, then the base.
  void NotifyMessage(CBixMessage* message) override;

  BOOL PreTranslateMessage(MSG* msg) override;
  // Zoom rectangle in percent, to the stream library.
  void SetScalePara(CRect zoom) override;

  // Privacy masks, at most 256 rectangles (more are refused with 0); a null vector sets none.
  // The library's result.
  virtual int SetMosaicsPara(int channel, const std::vector<RECT>* rects, int a, int b, int c);
  // Replaces the vector's content with the masks set; 1 on success, else 0 (also for a null
  // vector). Null outs are skipped.
  virtual int GetMosaicsPara(int channel, std::vector<RECT>* rects, int* a, int* b, int* c);
  virtual int SetMosaicsMode(int channel, int mode);

  // State, for the owner and for tests.
  int IsOpened() const { return m_bOpened; }
  int IsWanted() const { return m_bWanted; }
  int GetIndex() const { return m_nIndex; }
  int GetRetryCount() const { return m_nRetry; }
  int GetStreamType() const { return m_StreamInfo.m_StreamType; }
  const NetDeviceInfo& GetOpenDeviceInfo() const { return m_DeviceInfo; }
  const NetStreamInfo& GetOpenStreamInfo() const { return m_StreamInfo; }

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  int OpenNow();
  void CloseStream();
  // Sets the reconnect timer after a failed open: 1..6 s, then 10 s.
  void ReConnect();
  void SetReconnectTimer(int seconds);
  void OnStreamState(WPARAM state);
  // Main stream: ControlPTZ through a forwarding server, else provider message 1001 with value.
  void SwitchStream(bool main, int providerValue);
  void Repaint();
  // User-interface thread: takes the notify owner's handle as it is now.
  void RefreshNotifyOwner();
  // User-interface thread: removes this window's queued 1324 messages, freeing version texts.
  void DropPendingNotifications();

  IWavernVideoMsg* m_pStateSink = nullptr;
  NetDeviceInfo m_DeviceInfo;  // handed to the open call
  NetStreamInfo m_StreamInfo;
  VideoOpenInfo m_VideoInfo;
  int m_bOpened = 0;
  int m_bWanted = 0;
  IVideoWindoMsg* m_pWindowSink = nullptr;
  CWnd* m_pParent = nullptr;
  int m_nIndex = 0;
  CFont m_Font;
  int m_nRetry = 0;
  CWnd* m_pNotifyOwner = nullptr;
  // The notify owner's handle, taken at Create and at each OpenVideo on the user-interface thread;
  // every relay (the library thread's status records, the window's 1638 and 1324/1) sends to it
  // without touching the CWnd.
  std::atomic<HWND> m_hNotifyOwner{nullptr};
  int m_nRememberedStreamType = 0;
  int m_bHaveRememberedStreamType = 0;
  int m_bSingleWindow = 0;
  // Written and compared on the library thread only; the owner reads it during the synchronous
  // send, while that thread waits.
  NetStreamStatus m_StatusCache;
  // Written on the user-interface thread, read on the library thread.
  std::atomic<int> m_bStopNotify{0};
  int m_bAutoMainStream = 1;
};
