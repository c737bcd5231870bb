// The stream library (libMarbix.so): live network streams, a file and device player, and clip
// download, over a device simulator (MarbixSimulator.h says how devices behave).
//
//   class Window : public CNetStreamAsync {                  // the module's stream window
//     void NotifyMessage(CBixMessage* m) override {          // a library thread
//       ...                                                  // e.g. status records, code 204
//       CNetStreamAsync::NotifyMessage(m);                   // then the listeners hear it
//     }
//   };
//   NetDeviceInfo device;                                    // address, port, user, password
//   NetStreamInfo stream;                                    // window, channel, notify message
//   stream.m_PlayWnd[0] = stream.m_NotifyWnd = hwnd;
//   stream.m_NotifyMsg = kMarbixLiveNotifyMsg;               // 1324
//   if (!window.OpenNetStream(&stream, &device)) { ... }     // 0: refused now; retry later
//   // later, posted to hwnd: 1324 (1, 0) opened, (6, 0) lost, (1638, text) the version text,
//   // which the receiver frees with MarbixFreeText
//   window.CloseNetStream();                                 // nothing is delivered after it
//
// Threads. Every object is used from the user-interface thread. The library's callbacks
// (NotifyMessage, OnThreadMessage, RunThread) run on the library thread, one thread for the
// whole library; notifications to windows are posted from it. CloseNetStream, a new
// OpenNetStream and the stream destructors wait until a callback running for that stream has
// returned (handling messages sent to the waiting thread meanwhile), and none runs afterwards. A
// class that overrides NotifyMessage must close the stream in its own destructor: by the time the
// library's destructor closes it, the override is gone.
#pragma once

#include "platform/stream/MarbixProvider.h"
#include "platform/stream/MarbixTypes.h"
#include "video/bridge/MarbixTarget.h"
#include "video/bridge/ProviderOwner.h"

namespace marbix::detail {
class Simulator;
}

// Frees a heap text the library handed to a window (1324 with wParam 1638, the player's texts).
// The text is the receiver's from the moment it is posted; null is ignored.
NUV_EXPORT void MarbixFreeText(char* text);

// A device, as the player opens it. The host makes it; the library reads it while a player is
// open with it.
class NUV_EXPORT CNetDevice {
 public:
  CNetDevice() = default;
  explicit CNetDevice(const NetDeviceInfo& info) : m_DeviceInfo(info) {}
  void SetDeviceInfo(const NetDeviceInfo& info) { m_DeviceInfo = info; }
  const NetDeviceInfo& GetDeviceInfo() const { return m_DeviceInfo; }

 private:
  NetDeviceInfo m_DeviceInfo;
};

// One live stream of one device channel.
class NUV_EXPORT CNetStream : public CMarbixTarget, public CProviderOwner<CProviderNetStream> {
 public:
  CNetStream();
  // A copy has the source's listeners, records, owner texts and switches, a provider of its own
  // with the source's provider settings, and no open stream.
  CNetStream(const CNetStream& other);
  CNetStream& operator=(const CNetStream& other);
  ~CNetStream() override;

  // Opens the stream (closing one already open): the library keeps its own copies of both
  // records. 1 when the open is under way, and then opened (1) or, later, lost (6) is posted to
  // the notify window; 0 when it failed now (null records, the device refused).
  int OpenNetStream(NetStreamInfo* stream, NetDeviceInfo* device);
  // Closes what is open or opening; 1. Nothing is posted or delivered for it afterwards.
  int CloseNetStream();
  // The switches; kept for the next open too. 1.
  int SetEnableSave(int save);
  int SetEnableSound(int sound);
  // Writes a snapshot of the picture as PNG to `path` (at most `length` bytes are read of it).
  // Non-zero when the file was written; 0 when no stream is open or it cannot be written.
  int CapturePic(LPCSTR path, int length, int flag);
  // Brightness, contrast, saturation, hue and the device's display values. 1 while open.
  int GetDisplayParam(int& brightness, int& contrast, int& saturation, int& hue,
                      Tovric_Display_Para& para);
  // Kept in any case; 1 while open, else 0.
  int SetDisplayParam(int brightness, int contrast, int saturation, int hue);
  // EPtzCmd_MainStream / EPtzCmd_SubStream switch a forwarded stream; other commands are passed
  // to the device. 1 while open, else 0.
  int ControlPTZ(int command, int argument);

  // 1 between the opened report and a close or loss.
  int IsStreamOpened() const;

 protected:
  friend class marbix::detail::Simulator;

  // What the library does with one of its events on the library thread: opened and lost are
  // posted to the notify window, a version text too (freed when the post fails), a status
  // record goes to NotifyMessage as code 204. The message numbers are OnThreadMessage's.
  int DeliverLibraryEvent(UINT message, WPARAM wParam, LPARAM lParam);
  // One frame of the test picture into the drawing window, on the library thread.
  int DrawLibraryPicture();

  NetStreamInfo m_NetStreamInfo;  // the library's copies, taken at every open
  PlayerInfo m_PlayerInfo;        // the picture part; m_Flags 16 marks an electronic zoom
  NetDeviceInfo m_NetDeviceInfo;
  int m_nSave = 0;  // user-interface thread only, like the rest below
  int m_nSound = 0;
  int m_nDisplay[4] = {128, 128, 128, 128};
  int m_nStreamChoice = 0;  // the last EPtzCmd stream command, 0 before any
};

// A live stream whose library work runs on the library thread as thread messages. The library
// calls OnThreadMessage for each of the stream's events and RunThread for each picture frame;
// both may be overridden, and the overrides call the base to keep the library's behaviour.
class NUV_EXPORT CNetStreamAsync : public CNetStream {
 public:
  CNetStreamAsync();
  CNetStreamAsync(const CNetStreamAsync& other);
  CNetStreamAsync& operator=(const CNetStreamAsync& other);
  ~CNetStreamAsync() override;

  // One picture frame: draws the test picture into the drawing window when the simulator draws
  // pictures. 1.
  virtual int RunThread();
  // One library event: `message` is ENetStreamNotify_Opened, ENetStreamNotify_Closed (lost),
  // ENetStreamNotify_VersionJson (lParam: the heap text, which this call hands on or frees) or
  // EBixMsg_Status (lParam: the NetStreamStatus, the library's). 1 when it was handled.
  virtual int OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

// The player of recordings, on a device (by time) or from a file. Each accepted open has a
// session in the simulator (MarbixSimulator.h tells how it plays, posts and draws); CloseFile,
// ClosePlayer, the next open and the destructor end it, and when they return nothing more is
// posted or delivered for it (a callback running meanwhile has returned). A class that overrides
// NotifyMessage must close the player in its own destructor.
class NUV_EXPORT CPlayerFile : public CMarbixTarget, public CProviderOwner<CProviderPlayerFile> {
 public:
  CPlayerFile();
  // A copy has the source's listeners, records and rate, a provider of its own with the
  // source's settings, and no session: it plays nothing until it is opened.
  CPlayerFile(const CPlayerFile& other);
  CPlayerFile& operator=(const CPlayerFile& other);
  ~CPlayerFile() override;

  // Device playback: the record gives the channel mask (+340), the drawing windows (+44), the
  // notify window and message and the start time (+404, "%04d%02d%02d%02d%02d%02d"). The device
  // is the device's address and port. 1 when opened; 0 for a null record or a refusing device.
  int OpenPlayer(NetStreamInfo* stream, int flag, CNetDevice* device);
  // File playback. 1 when opened; 0 for an empty path, a null record or a refusing file.
  int OpenFile(LPCSTR path, PlayerInfo* player, int flag);
  // The transport: 1 while a player or file is open, else 0. Pause(1) holds the play clock and
  // Pause(0) runs it on in its direction (also when it was not started since the open); Stop
  // stops it and keeps the file.
  int Play();
  int RPlay();
  int Pause(int pause);
  int Stop();
  // End the session; 1 when there was one.
  int CloseFile();
  int ClosePlayer();
  int SetCurTime(SYSTEMTIME* time);
  // 1 with the play time (milliseconds included) while open; 0 (and a zero time) otherwise.
  int GetCurTime(SYSTEMTIME* time);
  int SetPlaySpeed(int rate);
  // The rate last set (1 at first).
  int GetPlaySpeed();
  int SetSound(int volume, int window);
  int SetEnableSound(int enable, int window);
  // Pause and move the play clock by 40 ms.
  int SetNextFrame();
  int SetPreFrame();
  // Writes the picture of drawing window *channel as PNG to `path`; non-zero when written.
  int CapturePic(LPCSTR path, int* channel, unsigned char flag);
  // Writes the picture of the first channel of *mask at `start` as PNG; 0 for mask 0 or a start
  // after the end.
  int CapturePicByTime(LPCSTR path, int* mask, SYSTEMTIME* start, SYSTEMTIME* end);
  // int 2: 1 stopped (or closed), 3 playing either way, 6 paused, or a scripted record; int 4:
  // 1 at the end of the recordings.
  PlayerStateInfo GetPlayerState();

 protected:
  // Starts the session of an accepted open.
  int StartSession(bool file, const PlayerInfo& info, SYSTEMTIME start);

  NetStreamInfo m_NetStreamInfo;
  PlayerInfo m_PlayerInfo;
  NetDeviceInfo m_NetDeviceInfo;
  CString m_strPath;
  int m_nRate = 1;
};

// Download of a clip from a device.
class NUV_EXPORT CNetDownload : public CMarbixTarget, public CProviderOwner<CProviderNetDownload> {
 public:
  CNetDownload();
  CNetDownload(const CNetDownload& other);
  CNetDownload& operator=(const CNetDownload& other);
  ~CNetDownload() override;

  // Answers a question of the download (state, answer, extra); the answer is kept. 1.
  int SetNetDownloadInfo(int state, int answer, int extra);
  // The download's state (0 while none runs; the scripted states in turn, see
  // marbix::sim::ScriptDownload); a and b are the library's values.
  int GetNetDownloadFileState(int& a, int& b);
  // Back to state 0. 1.
  int NetDownloadClose();

 protected:
  int m_nState = 0;
  int m_nValueA = 0;
  int m_nValueB = 0;
  int m_nInfo[3] = {0, 0, 0};        // the last SetNetDownloadInfo
  uint64_t m_nScriptGeneration = 0;  // of the download script last read
  size_t m_nScriptIndex = 0;
  uint64_t m_nClosedGeneration = 0;  // closed while that script was in force
};
