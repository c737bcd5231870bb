// CQxVideoLiveView: the live-view controller ("CQxVideoLiveView", interface name
// "IQxVideoLiveVidew"). It runs live video on one wall: one stream window (CWavernVideo2) per
// wall window, which shows the picture inside the video window and keeps the record of the
// channel the window shows, also after the stream is closed.
//
//   IQxVideoLiveView* live = ...;               // made by class name
//   live->Create(wall, 16, "UserVideoWindowLiveView");
//   live->OpenVideo(0, &info, 0);               // the window at layout index 0
//   live->SetEnableSound(1);                    // the sound follows the selection
//   ... Release();                              // undoes Create: wall and windows keep nothing of
//   it
//
// Ownership: the stream windows belong to the controller (and to its copies, which share them:
// the last one deletes them). The controller that ran Create holds a reference on the wall's
// object while it lives, and when it goes it takes itself and its stream windows out of the wall
// and its video windows; copies then keep the stream windows, without windows, until they go.
// Host sinks are only referenced. User-interface thread only; no locks.
#pragma once

#include <memory>

#include "frame/CDVRObject.h"
#include "liveview/IQxVideoLiveView.h"
#include "wall/IVideoView.h"

class CLiveViewStreamTable;

class CQxVideoLiveView : public CDVRObject<CQxVideoLiveView, IDVRObject, 1>,
                         public IVideoView_Observer,
                         public IQxVideoLiveView {
 public:
  static constexpr int kMaxWindows = 128;

  CQxVideoLiveView();
  CQxVideoLiveView(const CQxVideoLiveView&) = delete;
  // CopyFrom and Clone: the copy shares the stream windows and holds the wall too; only the
  // controller that ran Create undoes it.
  CQxVideoLiveView& operator=(const CQxVideoLiveView& other);
  ~CQxVideoLiveView() override;

  // ---- IVideoWindoMsg
  void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) override;

  // ---- IQxVideoLiveView
  int Create(IVideoView* wall, int count, CString className) override;
  void ReOpenVideo(int index) override;
  void OpenVideo(int index, VideoOpenInfo* info, int alarm) override;
  int OpenVideoAuto(VideoOpenInfo* info, int alarm) override;
  void ReOpenVideoAll() override;
  void CloseVideo(int index) override;
  void CloseVideoAll() override;
  void ClearVideo(int index) override;
  void ClearVideoAll() override;
  int GetVideoCount() override;
  int FindOpenVideo(VideoOpenInfo* info) override;
  void SetOption(int option) override;
  int CapturePic(int id, CString path) override;
  int SetMosaicsPara(int id, const std::vector<RECT>* rects, int a, int b, int c) override;
  int GetMosaicsPara(int id, std::vector<RECT>* rects, int* a, int* b, int* c) override;
  int SetMosaicsMode(int id, int mode) override;
  void SetEnableSound(BOOL on) override;
  BOOL GetEnableSound() override;
  void SetStreamOption(int option) override;
  void SetEnableSave(int id, BOOL save) override;
  BOOL GetEnableSave(int id) override;
  VideoOpenInfo* GetVideoInfo(int id) override;
  int ControlPTZ(int id, int command, int parameter) override;
  int GetOpenCount() override;
  BOOL IsVideoOpen(int id) override;
  BOOL HasVideoInfo(int id) override;
  int FindFreeWindow(VideoOpenInfo* info) override;
  int FindVideoWindow(CString address, int channel, int port) override;
  int GetDisplayParam(int id, int* block) override;
  int SetDisplayParam(int id, int* block) override;
  void SetDefaultStreamType(int type) override;
  int ForceMainStream(int id, BOOL main) override;
  int SetVideoLevel(int id, int level) override;
  int GetVideoLevel(int id, int* level) override;
  CWavernVideo2* GetVideoWindow(int id) override;
  void SetEnableSaveAll(BOOL save) override;
  void SaveVideoInfo(CString path) override;
  void LoadVideoInfo(CString path) override;
  void SetAutoMaincode(BOOL on) override;
  void StopNotifyAll() override;

  // ---- IVideoView_Observer
  int OnSelectChanged(int oldId, int newId) override;
  int OnLayoutChanged(CString layoutName) override;
  int OnExitFullWindow() override;

  // State, for tests.
  IVideoView* GetWall() const { return m_pVideoView; }
  int GetOption() const { return m_nOption; }
  int GetRotation() const { return m_nRotation; }
  int GetEnableSaveAllSwitch() const { return m_bRecordAll; }

 private:
  // The stream window of an id, or null: outside 0 .. count - 1, before Create, or once the
  // controller that ran Create has gone.
  CWavernVideo2* StreamOf(int id) const;
  // The same, only while the stream window still has its window (its video window exists).
  CWavernVideo2* LiveStreamOf(int id) const;
  // Created, still the wall's, and the wall's element still there.
  bool Ready() const;
  int IdOf(int index) const;
  // The close of CloseVideo for a window known to be open.
  void CloseOpenWindow(int index, int id, CWavernVideo2* stream);
  // Takes this controller and its stream windows out of the wall and its video windows, and lets
  // the wall go. Only the controller that ran Create does so.
  void UndoCreate();
  void HoldWall(IVideoView* wall);
  void ReleaseWall();
  template <class F>
  void ForEachSink(F f);

  IVideoView* m_pVideoView = nullptr;               // not owned; a reference on its object is held
  std::shared_ptr<CLiveViewStreamTable> m_Streams;  // shared with copies
  int m_nCount = 64;
  int m_bEnableSound = 1;
  int m_nRotation = 0;
  int m_nOption = 0;
  int m_bRecordAll = 0;
  int m_bCreator = 0;  // this controller ran Create and undoes it when it goes
};
