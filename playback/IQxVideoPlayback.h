// IQxVideoPlayback: the playback controller as the host drives it, its observer list
// (IQxVideoPlaybackSubject) and the host's observers (IQxVideoPlaybackObserver).
//
//   auto* playback = dynamic_cast<IQxVideoPlayback*>(CreateDVRObject("CQxVideoPlayback",
//                                                                    nullptr, 0));
//   wall->VideoCreate(32, "UserVideoWindowPlayback");     // the host makes the windows
//   playback->SetVideoView(wall);                         // holds one reference on the wall
//   playback->AddObject(&myObserver);                     // OnPlayStateChange, OnPlayTimeChange..
//   playback->SetPlayDevice("Bus 12", &device, "");
//   std::vector<int> channels = {0, 1, 2, 3};
//   playback->SetChannels(&channels);
//   std::vector<PlaybackDateTimeSpan> spans = {{from, to}};
//   playback->SetTimeRange(&spans);
//   playback->Play();                                     // opens, seeks, plays
//   ...
//   playback->DelObject(&myObserver);
//   dynamic_cast<IDVRObject*>(playback)->Release();
//
// Hosts call these interfaces by slot: the operations stand in the interface's order. Lists,
// records, devices, walls and observers handed in are the caller's. User-interface thread, but
// for OnBixMessage, which the stream library's thread calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/FMessageSubject.h"
#include "frame/IDVRInterface.h"
#include "platform/win/CString.h"
#include "platform/win/OleDateTime.h"
#include "platform/win/WinUser.h"
#include "video/IVideoWindoMsg.h"

class CNetDevice;
class IVideoView;

// The play state (GetPlayState, OnPlayStateChange). 0 is the state before the first stop or open;
// 5 is never used.
enum EPlayState {
  EPlayState_None = 0,
  EPlayState_Stop = 1,
  EPlayState_Opening = 2,
  EPlayState_Play = 3,
  EPlayState_RPlay = 4,
  EPlayState_Pause = 6,
  EPlayState_End = 7,
};

// The codes of OnPlaybackEvent(code, value).
enum EPlaybackEvent {
  EPlaybackEvent_Playing = 0,                   // value -1: the player plays
  EPlaybackEvent_ReopenFailed = 1,              // value -1: ReOpenVideo could not open again
  EPlaybackEvent_Device = 2,                    // value -1: the player pauses; else a device error
  EPlaybackEvent_DeviceErrorAutoReconnect = 3,  // value 257
};

// The controller's hidden window: a status record and a text copied on the library thread.
constexpr UINT EPlaybackWndMsg_Status = 1025;
constexpr UINT EPlaybackWndMsg_Text = 1026;

// The playback types the sources set.
enum EPlaybackType {
  EPlaybackType_None = 0,
  EPlaybackType_File = 1,
  EPlaybackType_File2 = 2,
  EPlaybackType_DeviceByTime = 3,
  EPlaybackType_FileFlag = 4,  // opened with the player's file flag 1
  EPlaybackType_DeviceByTime2 = 5,
};

// One recorded span, in seconds of the day (0 .. 86399), both ends included.
struct PlaybackTimeSpan {
  int start;
  int end;
};

// One recorded span given with dates.
struct PlaybackDateTimeSpan {
  COleDateTime start;
  COleDateTime end;
};

// The host's playback record. The module reads only the named fields, at fixed byte offsets;
// the filler belongs to the host. The channel list is the list type the host and the module
// share.
struct PlaybackOpenInfo {
  char m_HostHead[1054];
  char m_Name[306];    // zero-terminated, read within these bytes
  int32_t m_Type;      // EPlaybackType
  char m_Path[10244];  // zero-terminated, read within these bytes
  std::vector<int> m_Channels;
  CNetDevice* m_pDevice;
  COleDateTime m_Start;
  COleDateTime m_End;
};
static_assert(offsetof(PlaybackOpenInfo, m_Name) == 1054, "name at 1054");
static_assert(offsetof(PlaybackOpenInfo, m_Type) == 1360, "type at 1360");
static_assert(offsetof(PlaybackOpenInfo, m_Path) == 1364, "path at 1364");
static_assert(offsetof(PlaybackOpenInfo, m_Channels) == 11608, "channel list at 11608");
static_assert(sizeof(std::vector<int>) == 24, "the host's list is three pointers");
static_assert(offsetof(PlaybackOpenInfo, m_pDevice) == 11632, "device at 11632");
// A 32-bit host has the pointer on 4 bytes and the times at 11636 and 11648.
static_assert(offsetof(PlaybackOpenInfo, m_Start) == 11640, "start at 11640");
static_assert(offsetof(PlaybackOpenInfo, m_End) == 11652, "end at 11652");
static_assert(sizeof(PlaybackOpenInfo) == 11664, "the record is 11664 bytes");

// The host's observer. No virtual destructor: observers are not deleted through it.
class NUV_INTERFACE IQxVideoPlaybackObserver : public CFMessageObserver {
 public:
  // code 0: text of player notification 0; 1: of notification 5; 2: the device's version text
  // and texts of library message 205.
  virtual void OnMessageText(int code, CString text) = 0;
  // The text of player notification 4.
  virtual void OnMessageInfo(CString text) = 0;
  // Every change of the play state (EPlayState).
  virtual void OnPlayStateChange(int oldState, int newState) = 0;
  // The clip download asks (state 3, state 4): 1 yes, -1 no answer from this observer.
  virtual int OnClipDownloadState3() = 0;
  virtual int OnClipDownloadState4() = 0;
  // EPlaybackEvent and its value.
  virtual void OnPlaybackEvent(int code, int value) = 0;
  // 1 when the player reports its state 4, 0 when it next reports state 1.
  virtual void OnPlayerStateFlag(int flag) = 0;
  // The play time after each follow-up.
  virtual void OnPlayTimeChange(COleDateTime time) = 0;
  // Library message 7's payload, unread; on the stream library's thread.
  virtual void OnBixMessage(void* payload) = 0;

 protected:
  ~IQxVideoPlaybackObserver() = default;
};

// The controller's observer list: the host attaches with AddObject and detaches with DelObject.
// The fan-outs call every observer in the order attached; an observer attached twice is called
// twice. The user-interface fan-outs walk a copy of the list and skip an entry that an earlier
// observer of the same walk detached; an observer attached meanwhile waits for the next one.
class NUV_INTERFACE IQxVideoPlaybackSubject : public CFMessageSubject {
 public:
  int NotifyMessageText(int code, CString text) {
    Walk([&](IQxVideoPlaybackObserver* o) {
      o->OnMessageText(code, text);
      return true;
    });
    return 1;
  }
  int NotifyMessageInfo(CString text) {
    Walk([&](IQxVideoPlaybackObserver* o) {
      o->OnMessageInfo(text);
      return true;
    });
    return 1;
  }
  int NotifyPlayStateChange(int oldState, int newState) {
    Walk([&](IQxVideoPlaybackObserver* o) {
      o->OnPlayStateChange(oldState, newState);
      return true;
    });
    return 1;
  }
  // The first answer other than -1; -1 when none gives one.
  int AskClipDownloadState3() {
    int answer = -1;
    Walk([&](IQxVideoPlaybackObserver* o) {
      answer = o->OnClipDownloadState3();
      return answer == -1;
    });
    return answer;
  }
  int AskClipDownloadState4() {
    int answer = -1;
    Walk([&](IQxVideoPlaybackObserver* o) {
      answer = o->OnClipDownloadState4();
      return answer == -1;
    });
    return answer;
  }
  int NotifyPlaybackEvent(int code, int value) {
    Walk([&](IQxVideoPlaybackObserver* o) {
      o->OnPlaybackEvent(code, value);
      return true;
    });
    return -1;
  }
  int NotifyPlayerStateFlag(int flag) {
    Walk([&](IQxVideoPlaybackObserver* o) {
      o->OnPlayerStateFlag(flag);
      return true;
    });
    return -1;
  }
  void NotifyPlayTimeChange(COleDateTime time) {
    Walk([&](IQxVideoPlaybackObserver* o) {
      o->OnPlayTimeChange(time);
      return true;
    });
  }
  // On the stream library's thread: walks a copy taken under the list's lock, so a host
  // attaching or detaching meanwhile on its own thread is no data race.
  void NotifyBixMessage(void* payload) {
    for (CFMessageObserver* entry : GetObjectsCopy()) Observer(entry)->OnBixMessage(payload);
  }

 protected:
  ~IQxVideoPlaybackSubject() = default;

  static IQxVideoPlaybackObserver* Observer(CFMessageObserver* entry) {
    return static_cast<IQxVideoPlaybackObserver*>(entry);
  }
  // Calls f on each entry of a copy that is still listed when its turn comes, while f returns
  // true. User-interface thread: the list changes only there.
  template <class F>
  void Walk(F f) {
    const std::vector<CFMessageObserver*> copy = GetObjectsCopy();
    for (CFMessageObserver* entry : copy) {
      // Sound behaviour: an entry detached by an earlier observer of this walk is not called.
      const std::vector<CFMessageObserver*>& now = GetObjects();
      bool listed = false;
      for (CFMessageObserver* o : now) listed = listed || o == entry;
      if (!listed) continue;
      if (!f(Observer(entry))) return;
    }
  }
};

// The playback controller. After OnVideoWindowMsg (which does nothing here), the 60 operations
// in the order of the interface's table. Results are 1 for success and 0 for failure unless
// said otherwise.
class NUV_INTERFACE IQxVideoPlayback : public IVideoWindoMsg,
                                       public IQxVideoPlaybackSubject,
                                       public virtual IDVRInterface {
 public:
  void OnVideoWindowMsg(int, int, WPARAM, LPARAM) override {}

  virtual int SetChannelCount(int count) = 0;
  virtual int GetChannelCount() = 0;
  // The channels to play, in order; the mask gets bit (c mod 32) of each; null is empty.
  virtual int SetChannels(std::vector<int>* channels) = 0;
  // The playback wall, whose windows the host made; one reference is held. 1.
  virtual int SetVideoView(IVideoView* wall) = 0;
  // Non-zero opens with the sub stream.
  virtual int SetSubStream(int) { return 0; }
  virtual int SetAutoMainCode(int) { return 0; }
  // Takes the host's record (closing what is open); opens nothing. 0.
  virtual int SetPlaybackInfo(PlaybackOpenInfo*) { return 0; }
  // A device playback by time (closing what is open). 0.
  virtual int SetPlayDevice(CString name, CNetDevice* device, CString extra) = 0;
  // A file playback, flag non-zero opening it with the player's file flag (closing what is
  // open). 0.
  virtual int SetPlayFile(CString name, CString path, CString extra, int flag) = 0;
  virtual int ReservedA(int) { return 0; }
  // The recorded spans of the day, with dates or in seconds of the day.
  virtual int SetTimeRange(std::vector<PlaybackDateTimeSpan>*) { return 0; }
  virtual int SetTimeRange(std::vector<PlaybackTimeSpan>*) { return 0; }
  virtual int SetPlayChannelCount(int count) = 0;
  virtual int OpenFile(CString, CString&, CString&) { return 0; }
  // Opens the source; the stream library's result (non-zero when opened).
  virtual int OpenVideo() = 0;
  virtual int Play() = 0;
  virtual int Stop() = 0;
  virtual int Pause(int pause) = 0;
  virtual int RPlay() = 0;
  virtual int CloseVideoWindow(int) { return 0; }
  virtual int ClosePlayer() = 0;
  virtual int ReservedB() = 0;
  // EPlayState.
  virtual int GetPlayState() = 0;
  // Stopped: the time to start at; else a seek into the recorded spans.
  virtual int SetCurTime(COleDateTime time) = 0;
  virtual int GetCurTime(COleDateTime* time) = 0;
  // A speed level -5 .. 5 (0 normal); another level plays at normal speed.
  virtual int SetPlaySpeed(int level) = 0;
  virtual int GetPlaySpeed() = 0;
  virtual int SetNextFrame() = 0;
  virtual int SetPreFrame() = 0;
  virtual int SetEnableSound(int on) = 0;
  virtual int GetEnableSound() = 0;
  // The window whose sound is on; -1 none.
  virtual int SetSoundChannel(int window) = 0;
  virtual int SetSound(int volume) = 0;
  virtual int GetSound() = 0;
  // Opens again at the last play time, after a device error.
  virtual int ReOpenVideo() = 0;
  virtual int ReservedC(int, int, int, int) = 0;
  virtual int ReservedD(int, int, int, int) = 0;
  virtual int SetCapturePicParam(int) { return 0; }
  virtual int CapturePic(int channel, CString path) = 0;
  virtual int CapturePicByTime(int channel, CString path, int seconds) = 0;
  virtual int ReservedE(CString, int, int, int, int, int, int, int) = 0;
  virtual int NetDownloadClose() = 0;
  // 0, 1, 2 (download ended) or 3 (disk full); a and b as the library fills them.
  virtual int GetNetDownloadState(int& a, int& b) = 0;
  // Privacy masks of a channel: at most 256 rectangles.
  virtual int SetMosaicsPara(int channel, std::vector<RECT>* rects, int a, int b, int c) = 0;
  virtual int GetMosaicsPara(int channel, std::vector<RECT>* rects, int* a, int* b, int* c) = 0;
  virtual int SetMosaicsMode(int channel, int mode) = 0;
  virtual int ReservedF() { return 0; }
  virtual int IsPlaySpeedOverMax() = 0;
  virtual int IsPlaySpeedUnderMin() = 0;
  // The highest speed level.
  virtual int GetMaxPlaySpeed() { return 5; }
  // The zoom of a window's picture in percent, (0, 0, 100, 100) the whole picture.
  virtual int SetScalePara(int, int, int, int, int) { return 0; }
  virtual int SetRepeatPlay(int) { return 0; }
  virtual int OpenVideoWindow(int) { return 0; }
  virtual int IsVideoWindowOpen(int) { return 0; }
  virtual int IsMultiWindow(int) { return 1; }
  virtual int SetVisibleWindows(std::vector<int>*) { return 0; }
  virtual int IsFilePlay() { return 1; }
  // The device's JSON reply to a JSON request.
  virtual CString SendJsonMessage(CString) { return CString(); }
  virtual int SetMainStream(int) { return 0; }
  virtual int GetMainStream() { return 0; }
};
