// The playback controller: construction, copies and destruction, the sources, the channels and
// the visible windows, the stream choice and the open steps.
#include "playback/QxVideoPlayback.h"

#include <cstring>

#include "binding/AppMainWnd.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/FIniFile.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/win/MessageQueue.h"
#include "video/IVideoWindow.h"
#include "video/UserVideoWindowBase.h"
#include "wall/IVideoView.h"
#include "wall/UserWindowWall.h"

namespace {

// The mask bit of a channel. Sound behaviour: the shift takes the channel modulo 32 as an
// unsigned bit (33 gives bit 1, -1 bit 31), never a shift out of range.
unsigned ChannelBit(int channel) { return 1u << (static_cast<unsigned>(channel) & 31u); }

CString TextWithin(const char* field, size_t size) {
  return CString(field, static_cast<int>(strnlen(field, size)));
}

}  // namespace

CQxVideoPlayback::CQxVideoPlayback()
    : m_nResumeForward(1),
      m_nMaxPlaySpeed(32),
      m_pVideoView(nullptr),
      m_nPlayState(EPlayState_None),
      m_nPlaybackType(EPlaybackType_None),
      m_pDevice(nullptr),
      m_nSpeedLevel(1),
      m_nSoundWindow(0),
      m_nSoundOn(1),
      m_nVolume(100),
      m_nStartTimeSet(0),
      m_nChannelMask(15),
      m_nPlayerStateFlag(0),
      m_nAutoMainCode(0),
      m_nChannelCount(-1),
      m_nWindowCount(32),
      m_nBackward(0),
      m_nCloseSound(0),
      m_nCapturePicParam(0),
      m_nStateChangesOn(1),
      m_nSubStream(0),
      m_nMainStreamNow(0),
      m_pMessageWnd(nullptr),
      m_nRepeatPlay(0),
      m_pVideoViewObject(nullptr) {
  CFSystemApi::Trace("\nWQ_Playback: Max Play Speed %d ", m_nMaxPlaySpeed);
  CDataEnvironment* env = CDataEnvironment::GetData();
  const CString folder = env->GetPathConfigMain() + "marbix\\";
  m_FilePlayer.SendProviderMessage(EProviderMsg_ConfigFolder, 0, 0, folder.GetString());
  m_FilePlayer.AddListen(static_cast<CMarbixTarget*>(this));
  m_nCloseSound = CFIniFile((env->GetPathExe() + "KQ_Type.kq").GetString())
                      .GetDataInt("System", "CloseSound", 0);
  for (HWND& wnd : m_hPictureWnd) wnd = nullptr;
  m_nResumeForward = 1;
  m_pMessageWnd = new CFMessageWnd;
  m_pMessageWnd->Create(GetAppMainWnd(), this);
  m_nAutoMainCode = env->GetIniData("LiveView", "AutoMaincode", 0);
}

CQxVideoPlayback& CQxVideoPlayback::operator=(const CQxVideoPlayback& other) {
  if (this == &other) return *this;
  CDVRObject<CQxVideoPlayback, IDVRObject, 1>::operator=(other);
  IQxVideoPlaybackSubject::operator=(other);
  CMarbixTarget::operator=(other);
  m_nResumeForward = other.m_nResumeForward;
  m_nMaxPlaySpeed = other.m_nMaxPlaySpeed;
  // Sound behaviour: the copy holds its own reference on the wall, so either may go first.
  IDVRObject* held = other.m_pVideoView ? dynamic_cast<IDVRObject*>(other.m_pVideoView) : nullptr;
  if (held) held->AddRef();
  if (m_pVideoViewObject) m_pVideoViewObject->Release();
  m_pVideoView = other.m_pVideoView;
  m_pVideoViewObject = held;
  m_FilePlayer = other.m_FilePlayer;
  // Sound behaviour: the player's assignment copies the source's listeners; the copy's player
  // lists the copy, not the source.
  m_FilePlayer.RemoveListen(static_cast<CMarbixTarget*>(const_cast<CQxVideoPlayback*>(&other)));
  m_FilePlayer.AddListen(static_cast<CMarbixTarget*>(this));
  m_nPlayState.store(other.m_nPlayState.load());
  m_nPlaybackType = other.m_nPlaybackType;
  m_strName = other.m_strName;
  m_strPath = other.m_strPath;
  m_pDevice = other.m_pDevice;
  m_nSpeedLevel = other.m_nSpeedLevel;
  m_nSoundWindow = other.m_nSoundWindow;
  m_nSoundOn = other.m_nSoundOn;
  m_nVolume = other.m_nVolume;
  m_NetDownload = other.m_NetDownload;
  m_tmStart = other.m_tmStart;
  m_tmLastPlay = other.m_tmLastPlay;
  m_nStartTimeSet = other.m_nStartTimeSet;
  m_nChannelMask = other.m_nChannelMask;
  m_nPlayerStateFlag = other.m_nPlayerStateFlag;
  m_nAutoMainCode = other.m_nAutoMainCode;
  m_nChannelCount = other.m_nChannelCount;
  m_Channels = other.m_Channels;
  m_nWindowCount = other.m_nWindowCount;
  m_nBackward = other.m_nBackward;
  m_strExtra = other.m_strExtra;
  std::memcpy(m_hPictureWnd, other.m_hPictureWnd, sizeof m_hPictureWnd);
  m_nCloseSound = other.m_nCloseSound;
  m_nCapturePicParam = other.m_nCapturePicParam;
  m_nStateChangesOn = other.m_nStateChangesOn;
  m_TimeRange = other.m_TimeRange;
  m_VisibleWindows = other.m_VisibleWindows;
  m_nSubStream = other.m_nSubStream;
  m_nMainStreamNow = other.m_nMainStreamNow;
  m_nRepeatPlay = other.m_nRepeatPlay;
  // Each controller keeps its own hidden window.
  return *this;
}

CQxVideoPlayback::~CQxVideoPlayback() {
  // Sound behaviour, in this order: the player stopped and closed, so no library callback of it
  // runs afterwards; only then the listener removed (removing first could wait on the player's
  // lock while a callback sends to this thread); the copies still queued for the hidden window
  // freed before it goes; the wall's and its windows' sinks cleared where they name this
  // controller, with the wall still held; then the wall released.
  m_FilePlayer.Stop();
  m_FilePlayer.CloseFile();
  m_FilePlayer.ClosePlayer();
  m_FilePlayer.RemoveListen(static_cast<CMarbixTarget*>(this));
  if (m_pMessageWnd) {
    if (HWND hwnd = m_pMessageWnd->GetSafeHwnd()) {
      MSG msg;
      while (::PeekMessage(&msg, hwnd, EPlaybackWndMsg_Status, EPlaybackWndMsg_Text, PM_REMOVE)) {
        if (msg.message == EPlaybackWndMsg_Status) {
          delete[] reinterpret_cast<int*>(msg.lParam);
        } else if (msg.message == EPlaybackWndMsg_Text) {
          delete[] reinterpret_cast<char*>(msg.lParam);
        }
      }
    }
    m_pMessageWnd->SetSink(nullptr);
    delete m_pMessageWnd;
    m_pMessageWnd = nullptr;
  }
  DetachFromWall();
  if (m_pVideoViewObject) m_pVideoViewObject->Release();
  m_pVideoViewObject = nullptr;
  m_pVideoView = nullptr;
}

HWND CQxVideoPlayback::WallWnd() {
  CWnd* wnd = m_pVideoView ? m_pVideoView->GetWindowWnd(-1) : nullptr;
  return wnd ? wnd->GetSafeHwnd() : nullptr;
}

IVideoWindow* CQxVideoPlayback::WallWindow(int id) {
  return m_pVideoView ? m_pVideoView->GetVideoWindow(id) : nullptr;
}

void CQxVideoPlayback::DetachFromWall() {
  if (!m_pVideoView) return;
  IVideoWindoMsg* self = static_cast<IQxVideoPlayback*>(this);
  auto* wall = dynamic_cast<CUserWindowWall*>(m_pVideoView);
  // A wall of another kind cannot say whose its sink is: it is left as it stands.
  const bool sinkIsMine = wall && wall->GetWindowMsg() == self;
  if (sinkIsMine) m_pVideoView->SetWindowMsg(nullptr);
  for (int i = 0; i < 128; ++i) {
    auto* window = dynamic_cast<CUserVideoWindowBase*>(WallWindow(i));
    if (!window) continue;
    if (window->GetVideoWindowMsg() == self) window->SetVideoWindowMsg(nullptr);
    window->ClearScaleSinkIf(this);
  }
  HWND hwnd = WallWnd();
  if (!sinkIsMine || !hwnd) return;
  // Player notifications queued at the wall would reach no sink: their heap texts are freed.
  MSG msg;
  std::vector<MSG> others;
  while (::PeekMessage(&msg, hwnd, PlayerNotifyMsg, PlayerNotifyMsg, PM_REMOVE)) {
    if (msg.hwnd != hwnd) {
      others.push_back(msg);  // a child's: not ours to read
      continue;
    }
    const WPARAM code = msg.wParam;
    if ((code == ENetStreamNotify_Message || code == ENetStreamNotify_Info ||
         code == ENetStreamNotify_MessageEx || code == ENetStreamNotify_VersionJson) &&
        msg.lParam != 0) {
      MarbixFreeText(reinterpret_cast<char*>(msg.lParam));
    }
  }
  for (const MSG& m : others) ::PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

// ---- channels, wall, sources -----------------------------------------------------------------

int CQxVideoPlayback::SetChannelCount(int count) {
  m_nChannelCount = count;
  return 1;
}

int CQxVideoPlayback::GetChannelCount() { return m_nChannelCount; }

int CQxVideoPlayback::SetChannels(std::vector<int>* channels) {
  // Sound behaviour: a null list counts as empty.
  m_Channels = channels ? *channels : std::vector<int>();
  m_nChannelMask = 0;
  for (int c : m_Channels) m_nChannelMask |= ChannelBit(c);
  m_nChannelCount = static_cast<int>(m_Channels.size());
  return 1;
}

int CQxVideoPlayback::SetVideoView(IVideoView* wall) {
  // Sound behaviour: one reference on the wall while it is set, the new one taken before the
  // old one goes.
  IDVRObject* held = wall ? dynamic_cast<IDVRObject*>(wall) : nullptr;
  if (held) held->AddRef();
  if (m_pVideoView && m_pVideoView != wall) DetachFromWall();
  if (m_pVideoViewObject) m_pVideoViewObject->Release();
  m_pVideoView = wall;
  m_pVideoViewObject = held;
  if (!wall) return 1;
  wall->SetWindowMsg(this);
  for (int i = 0; i < m_nWindowCount; ++i) {
    // Sound behaviour: picture i is the picture of window id i, whose channel is i, whatever
    // place the window has in the layout order (the wall's GetHostWnd counts places); a missing
    // window is skipped.
    IVideoWindow* window = wall->GetVideoWindow(i);
    CWnd* host = window ? window->GetHostWnd() : nullptr;
    m_hPictureWnd[i] = host ? host->GetSafeHwnd() : nullptr;
    if (window) window->SetScaleSink(this);
  }
  return 1;
}

int CQxVideoPlayback::SetSubStream(int sub) {
  m_nSubStream = sub;
  return 1;
}

int CQxVideoPlayback::SetAutoMainCode(int on) {
  m_nAutoMainCode = on;
  return 1;
}

int CQxVideoPlayback::SetPlaybackInfo(PlaybackOpenInfo* info) {
  if (!info) return 0;
  // Sound behaviour: the texts are read within their fields, whether the host ended them or not.
  const CString name = TextWithin(info->m_Name, sizeof info->m_Name);
  const CString path = TextWithin(info->m_Path, sizeof info->m_Path);
  SetPlayFile(name, path, "", info->m_Type == EPlaybackType_FileFlag ? 1 : 0);
  m_nPlaybackType = info->m_Type;
  m_strPath = path;
  m_pDevice = info->m_pDevice;
  m_strName = name;
  m_tmStart = info->m_Start;
  SetChannels(&info->m_Channels);
  std::vector<PlaybackDateTimeSpan> spans = {{info->m_Start, info->m_End}};
  SetTimeRange(&spans);
  return 0;
}

void CQxVideoPlayback::ResetPlayInfo() {
  m_TimeRange.Reset();
  m_nPlaybackType = EPlaybackType_None;
  m_strPath = "";
  m_pDevice = nullptr;
  m_strName = "";
}

int CQxVideoPlayback::SetPlayDevice(CString name, CNetDevice* device, CString extra) {
  ClosePlayer();
  ResetPlayInfo();
  m_nPlaybackType = EPlaybackType_DeviceByTime;
  m_pDevice = device;
  m_strName = name;
  m_strExtra = extra;
  return 0;
}

int CQxVideoPlayback::SetPlayFile(CString name, CString path, CString extra, int flag) {
  ClosePlayer();
  ResetPlayInfo();
  m_nPlaybackType = flag ? EPlaybackType_FileFlag : EPlaybackType_File;
  m_strPath = path;
  m_strName = name;
  m_strExtra = extra;
  return 0;
}

int CQxVideoPlayback::ReservedA(int) { return 0; }

int CQxVideoPlayback::SetTimeRange(std::vector<PlaybackDateTimeSpan>* spans) {
  m_TimeRange.Reset();
  m_TimeRange.SetDateTimeRange(spans ? *spans : std::vector<PlaybackDateTimeSpan>());
  return 1;
}

int CQxVideoPlayback::SetTimeRange(std::vector<PlaybackTimeSpan>* spans) {
  m_TimeRange.Reset();
  m_TimeRange.SetTimeRange(spans ? *spans : std::vector<PlaybackTimeSpan>());
  return 1;
}

int CQxVideoPlayback::SetPlayChannelCount(int count) { return SetChannelCount(count); }

int CQxVideoPlayback::ClosePlayer() {
  Stop();
  if (m_pVideoView) m_pVideoView->RemoveAll();
  m_nChannelCount = 0;
  const int result = m_FilePlayer.ClosePlayer();
  m_strName = "";
  return result;
}

int CQxVideoPlayback::ReservedB() { return 0; }

// ---- opening ---------------------------------------------------------------------------------

int CQxVideoPlayback::OpenVideo() {
  m_nPlayerStateFlag = 0;
  int result = 0;
  // Sound behaviour: without a wall there is nowhere to play; nothing is opened.
  if (m_pVideoView) {
    switch (m_nPlaybackType) {
      case EPlaybackType_File:
      case EPlaybackType_File2:
        result = OpenFilePlay();
        break;
      case EPlaybackType_DeviceByTime:
      case EPlaybackType_DeviceByTime2:
        result = OpenDevicePlay();
        break;
      case EPlaybackType_FileFlag: {
        CString a, b;
        result = OpenFile(m_strPath, a, b);
        break;
      }
      default:
        break;
    }
  }
  if (m_nStartTimeSet == 0) PlayStateChange(EPlayState_Stop);
  return result;
}

void CQxVideoPlayback::FillPictureRecord(PlayerInfo* record) {
  record->m_Channel = static_cast<int>(m_nChannelMask);
  record->m_NotifyWnd = WallWnd();
  record->m_NotifyMsg = PlayerNotifyMsg;
  record->m_Text = m_strExtra;
  for (int i = 0; i < m_nWindowCount && i < PlayerInfo::kPlayWindows; ++i) {
    record->m_PlayWnd[i] = m_hPictureWnd[i];
  }
}

void CQxVideoPlayback::ChooseStream(PlayerInfo* record) {
  if (m_nSubStream != 0) {
    record->m_StreamType = 1;
    m_nMainStreamNow = 0;
  } else {
    record->m_StreamType = 0;
    m_nMainStreamNow = 1;
  }
}

void CQxVideoPlayback::FillDeviceRecord(NetStreamInfo* record) {
  FillPictureRecord(record);
  CString start;
  start.Format("%04d%02d%02d%02d%02d%02d", m_tmStart.GetYear(), m_tmStart.GetMonth(),
               m_tmStart.GetDay(), m_tmStart.GetHour(), m_tmStart.GetMinute(),
               m_tmStart.GetSecond());
  record->m_Time = start;
  ChooseStream(record);
}

void CQxVideoPlayback::TitleWindows(int setOpened) {
  if (!m_pVideoView) return;
  for (int i = 0; i < m_nWindowCount; ++i) {
    CString title;
    title.Format("%s - %d", m_strName.GetString(), i + 1);
    m_pVideoView->SetVideoTitle(i, title);
    if (!setOpened) continue;
    if (IVideoWindow* window = WallWindow(i)) window->SetVideoOpened(1);
  }
}

int CQxVideoPlayback::OpenDevicePlay() {
  NetStreamInfo record;
  FillDeviceRecord(&record);
  TitleWindows(1);
  const int result = m_FilePlayer.OpenPlayer(&record, 0, m_pDevice);
  m_FilePlayer.AddListen(static_cast<CMarbixTarget*>(this));
  ShowOpenedChannels(true);
  return result;
}

int CQxVideoPlayback::OpenFilePlay() {
  PlayerInfo record;
  FillPictureRecord(&record);
  TitleWindows(0);
  ChooseStream(&record);
  m_strPath.Replace('\\', '/');
  const int result = m_FilePlayer.OpenFile(m_strPath.GetString(), &record, 0);
  ShowOpenedChannels(false);
  return result;
}

void CQxVideoPlayback::ShowOpenedChannels(bool titled) {
  if (!m_pVideoView) return;
  if (titled) m_pVideoView->SetVideoTitle(-1, m_strName);
  m_pVideoView->ShowLayoutVideo(m_Channels);
  m_pVideoView->SetPage(0);
  m_pVideoView->Arrange(1);
}

int CQxVideoPlayback::OpenFile(CString path, CString&, CString&) {
  PlayerInfo record;
  FillPictureRecord(&record);
  TitleWindows(0);
  const int result = m_FilePlayer.OpenFile(path.GetString(), &record, 1);
  ShowOpenedChannels(true);
  return result;
}

// ---- windows and the stream choice -----------------------------------------------------------

int CQxVideoPlayback::SetVisibleWindows(std::vector<int>* ids) {
  const std::vector<int> list = ids ? *ids : std::vector<int>();
  if (list == m_VisibleWindows || m_Channels.empty()) return 0;
  m_VisibleWindows = list;
  int main = m_nMainStreamNow;
  if (m_nAutoMainCode != 0 && m_Channels.size() != 1) {
    if (list.size() == 1) {
      main = 1;
    } else {
      main = m_nSubStream == 0 ? 1 : 0;
    }
  }
  SwitchMainSubStream(main, list);
  return 1;
}

void CQxVideoPlayback::SwitchMainSubStream(int main, const std::vector<int>& ids) {
  unsigned mask = 0;
  for (int id : ids) {
    // Sound behaviour: ids outside the mask's 32 bits select nothing.
    if (id < 0 || id > 31) continue;
    IVideoWindow* window = WallWindow(id);
    if (window && window->IsVideoOpened() == 1) mask |= 1u << id;
  }
  m_nMainStreamNow = main;
  m_FilePlayer.SendProviderMessage(EProviderMsg_Json, main, static_cast<INT_PTR>(mask), nullptr);
  CString bits;
  for (int b = 0; b < 16; ++b) {
    if (mask & (1u << b)) bits.AppendFormat("%d,", b);
  }
  CFSystemApi::Trace("\nWQ_Playback: SendProviderMessage(1202) %s %d (%s)",
                     main ? "MainCode" : "SubCode", static_cast<int>(mask), bits.GetString());
}

int CQxVideoPlayback::SetMainStream(int main) {
  SwitchMainSubStream(main, m_VisibleWindows);
  return 1;
}

int CQxVideoPlayback::GetMainStream() { return m_nMainStreamNow; }

int CQxVideoPlayback::OpenVideoWindow(int id) {
  IVideoWindow* window = WallWindow(id);
  // Sound behaviour: an id without a window changes nothing.
  if (!window) return 0;
  window->SetVideoOpened(1);
  m_pVideoView->Arrange(1);
  return 1;
}

int CQxVideoPlayback::CloseVideoWindow(int id) {
  IVideoWindow* window = WallWindow(id);
  // Sound behaviour: an id without a window changes nothing.
  if (!window) return 0;
  window->SetVideoOpened(0);
  const int index = m_pVideoView->GetIndexById(id);
  const int count = m_pVideoView->GetVideoCount(0);
  // A window outside the layout order has nothing to move past.
  if (index >= 0) {
    for (int k = index; k <= count - 2; ++k) {
      m_pVideoView->SwapVideo(m_pVideoView->GetIdByIndex(k), m_pVideoView->GetIdByIndex(k + 1), 0);
    }
  }
  m_pVideoView->Arrange(1);
  return 1;
}

int CQxVideoPlayback::IsVideoWindowOpen(int id) {
  IVideoWindow* window = WallWindow(id);
  return window ? window->IsVideoOpened() : 0;
}

int CQxVideoPlayback::IsMultiWindow(int) { return m_VisibleWindows.size() == 1 ? 0 : 1; }

int CQxVideoPlayback::IsFilePlay() {
  return m_nPlaybackType == EPlaybackType_File || m_nPlaybackType == EPlaybackType_File2 ? 1 : 0;
}

int CQxVideoPlayback::ReservedG(CString, CString&, CString&) { return 0; }
