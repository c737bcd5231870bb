// CQxVideoPlayback: the playback controller ("CQxVideoPlayback", interface "IQxVideoPlayback").
// It owns one player of the stream library, one clip download and a hidden message window, and
// draws nothing itself: the player draws every channel into the playback wall's video windows,
// whose window handles it is given.
//
//   (host)  wall->VideoCreate(32, "UserVideoWindowPlayback");
//           playback->SetVideoView(wall);          // the wall's sink, the windows' zoom sink
//           playback->SetPlayDevice(name, &device, "");  playback->SetChannels(&channels);
//           playback->SetTimeRange(&spans);  playback->SetCurTime(start);  playback->Play();
//
// News of the player comes three ways: the stream library's callback (NotifyMessage, on the
// library's thread) copies status records and texts and posts them to the hidden window (1025,
// 1026), and passes message 7 to the observers at once; the hidden window delivers the copies
// on the user-interface thread (OnMessage); the wall passes the player's notify message 1034 and
// the space bar (OnVideoWindowMsg). Everything else runs on the user-interface thread.
//
// The wall is held by one reference from SetVideoView until another wall is set or the
// controller goes; the host may release the two in either order. A wall whose element was
// destroyed has no windows and no window handle, and every step takes that.
#pragma once

#include <atomic>
#include <vector>

#include "frame/CDVRObject.h"
#include "platform/shareddata/MessageWnd.h"
#include "platform/stream/Marbix.h"
#include "playback/IQxVideoPlayback.h"
#include "playback/PlaybackTimeRange.h"
#include "video/IVideoBixEx.h"

class IVideoWindow;

class CQxVideoPlayback : public CDVRObject<CQxVideoPlayback, IDVRObject, 1>,
                         public IQxVideoPlayback,
                         public IVideoBixEx,
                         public CMarbixTarget,
                         public IFMessageWndMsg {
 public:
  // The speed levels and the player's rates.
  static int SpeedLevelToRate(int level);
  static int RateToSpeedLevel(int rate);

  CQxVideoPlayback();
  // Clone makes a controller and copies into it; there is no copy construction.
  CQxVideoPlayback(const CQxVideoPlayback&) = delete;
  // Copies every member but the hidden window; the copy's player lists the copy, and the copy
  // holds a reference of its own on the wall. Observers are shared.
  CQxVideoPlayback& operator=(const CQxVideoPlayback& other);
  ~CQxVideoPlayback() override;

  // ---- IVideoWindoMsg: the wall's 1034 and space bar
  void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) override;

  // ---- IQxVideoPlayback
  int SetChannelCount(int count) override;
  int GetChannelCount() override;
  int SetChannels(std::vector<int>* channels) override;
  int SetVideoView(IVideoView* wall) override;
  int SetSubStream(int sub) override;
  int SetAutoMainCode(int on) override;
  int SetPlaybackInfo(PlaybackOpenInfo* info) override;
  int SetPlayDevice(CString name, CNetDevice* device, CString extra) override;
  int SetPlayFile(CString name, CString path, CString extra, int flag) override;
  int ReservedA(int) override;
  int SetTimeRange(std::vector<PlaybackDateTimeSpan>* spans) override;
  int SetTimeRange(std::vector<PlaybackTimeSpan>* spans) override;
  int SetPlayChannelCount(int count) override;
  int OpenFile(CString path, CString& a, CString& b) override;
  int OpenVideo() override;
  int Play() override;
  int Stop() override;
  int Pause(int pause) override;
  int RPlay() override;
  int CloseVideoWindow(int id) override;
  int ClosePlayer() override;
  int ReservedB() override;
  int GetPlayState() override;
  int SetCurTime(COleDateTime time) override;
  int GetCurTime(COleDateTime* time) override;
  int SetPlaySpeed(int level) override;
  int GetPlaySpeed() override;
  int SetNextFrame() override;
  int SetPreFrame() override;
  int SetEnableSound(int on) override;
  int GetEnableSound() override;
  int SetSoundChannel(int window) override;
  int SetSound(int volume) override;
  int GetSound() override;
  int ReOpenVideo() override;
  int ReservedC(int, int, int, int) override;
  int ReservedD(int, int, int, int) override;
  int SetCapturePicParam(int param) override;
  int CapturePic(int channel, CString path) override;
  int CapturePicByTime(int channel, CString path, int seconds) override;
  int ReservedE(CString, int, int, int, int, int, int, int) override;
  int NetDownloadClose() override;
  int GetNetDownloadState(int& a, int& b) override;
  int SetMosaicsPara(int channel, std::vector<RECT>* rects, int a, int b, int c) override;
  int GetMosaicsPara(int channel, std::vector<RECT>* rects, int* a, int* b, int* c) override;
  int SetMosaicsMode(int channel, int mode) override;
  int ReservedF() override;
  int IsPlaySpeedOverMax() override;
  int IsPlaySpeedUnderMin() override;
  int GetMaxPlaySpeed() override;
  // Also the windows' zoom sink (IVideoBixEx).
  int SetScalePara(int left, int top, int right, int bottom, int window) override;
  int SetRepeatPlay(int on) override;
  // 0 and nothing done for an id without a window.
  int OpenVideoWindow(int id) override;
  int IsVideoWindowOpen(int id) override;
  int IsMultiWindow(int) override;
  int SetVisibleWindows(std::vector<int>* ids) override;
  int IsFilePlay() override;
  CString SendJsonMessage(CString request) override;
  int SetMainStream(int main) override;
  int GetMainStream() override;

  // ---- the controller's own operations
  // The space bar: pause, resume, switch direction or open, by the play state.
  virtual int PlayPause(int backward);
  virtual int ReservedG(CString, CString&, CString&);
  // The player's zoom rectangle of a channel.
  virtual int ApplyScalePara(int channel, RECT* rect, int a, int b, HWND wnd, RECT* rect2);

  // ---- IVideoBixEx
  int SetShownOnPage(int window, int shown) override;

  // ---- CMarbixTarget: the player's library messages, on the library's thread
  void NotifyMessage(CBixMessage* message) override;

  // ---- IFMessageWndMsg: the hidden window's copies, on the user-interface thread
  int OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // State, for tests and the main playback view.
  IVideoView* GetVideoView() const { return m_pVideoView; }
  CPlayerFile& GetPlayer() { return m_FilePlayer; }
  CNetDownload& GetDownload() { return m_NetDownload; }
  CPlaybackTimeRange& GetTimeRange() { return m_TimeRange; }
  CFMessageWnd* GetMessageWnd() const { return m_pMessageWnd; }
  unsigned GetChannelMask() const { return m_nChannelMask; }
  int GetPlaybackType() const { return m_nPlaybackType; }
  CString GetPath() const { return m_strPath; }
  CString GetName() const { return m_strName; }
  int GetSpeedLevel() const { return m_nSpeedLevel; }
  int GetSoundWindow() const { return m_nSoundWindow; }
  int GetCloseSound() const { return m_nCloseSound; }
  int GetAutoMainCode() const { return m_nAutoMainCode; }
  int GetResumeForward() const { return m_nResumeForward; }
  const std::vector<int>& GetChannels() const { return m_Channels; }
  const std::vector<int>& GetVisibleWindows() const { return m_VisibleWindows; }
  HWND GetPictureWnd(int i) const { return i >= 0 && i < 128 ? m_hPictureWnd[i] : nullptr; }
  COleDateTime GetStartTime() const { return m_tmStart; }
  int GetStartTimeSet() const { return m_nStartTimeSet; }
  COleDateTime GetLastPlayTime() const { return m_tmLastPlay; }

 protected:
  // The transport.
  void PlayStateChange(int state);
  int StartPlay();
  int StartRPlay();
  // From stop: opens the player, then starts it forward (backward 0) or backward (1) from the
  // start time; a failed open leaves the controller stopped and answers 0.
  int OpenAndStart(int backward);
  // What both starts do first: the kept channels' windows back in the order, then the sound.
  void PrepareStart();
  void SeekToStartTime();
  void UpdatePlayTime();
  void OnPlayEnd();
  // The open steps.
  int OpenDevicePlay();
  int OpenFilePlay();
  // The opened channels shown on the wall from its first page, titled with the device's name when
  // asked.
  void ShowOpenedChannels(bool titled);
  void ResetPlayInfo();
  void SwitchMainSubStream(int main, const std::vector<int>& ids);
  // The device record of an open: mask, notify window and message, extra text, start time,
  // picture handles and the stream choice.
  void FillDeviceRecord(NetStreamInfo* record);
  // The picture part every open fills: mask, notify window and message, extra text, windows.
  void FillPictureRecord(PlayerInfo* record);
  void ChooseStream(PlayerInfo* record);
  // The window titles "%s - %d" and, when asked, every window's video flag.
  void TitleWindows(int setOpened);
  // The wall's window-message sink, its windows' message and zoom sinks, cleared where they name
  // this controller; then the 1034 messages queued for the wall's window taken out (their texts
  // freed) when the wall's sink was this controller.
  void DetachFromWall();
  // Sound per window.
  int SetPlayerSound(int window, int volume);
  int SetPlayerEnableSound(int window, int enable);
  // Posts a copy to the hidden window; false (the copy is the caller's to free) when it cannot.
  bool PostToMessageWnd(UINT message, WPARAM wParam, LPARAM lParam);
  // The wall's own window handle, null without one.
  HWND WallWnd();
  IVideoWindow* WallWindow(int id);

  int m_nResumeForward;
  int m_nMaxPlaySpeed;
  IVideoView* m_pVideoView;
  CPlayerFile m_FilePlayer;
  // Read on the library thread by NotifyMessage.
  std::atomic<int> m_nPlayState;
  int m_nPlaybackType;
  CString m_strName;
  CString m_strPath;
  CNetDevice* m_pDevice;
  int m_nSpeedLevel;
  int m_nSoundWindow;
  int m_nSoundOn;
  int m_nVolume;
  CNetDownload m_NetDownload;
  COleDateTime m_tmStart;
  COleDateTime m_tmLastPlay;
  int m_nStartTimeSet;
  unsigned m_nChannelMask;
  int m_nPlayerStateFlag;
  int m_nAutoMainCode;
  int m_nChannelCount;
  std::vector<int> m_Channels;
  int m_nWindowCount;
  int m_nBackward;
  CString m_strExtra;
  HWND m_hPictureWnd[128];
  int m_nCloseSound;
  int m_nCapturePicParam;
  int m_nStateChangesOn;
  CPlaybackTimeRange m_TimeRange;
  std::vector<int> m_VisibleWindows;
  int m_nSubStream;
  int m_nMainStreamNow;
  CFMessageWnd* m_pMessageWnd;
  int m_nRepeatPlay;
  // The reference held on the wall (its IDVRObject); null when it has none.
  IDVRObject* m_pVideoViewObject;
};
