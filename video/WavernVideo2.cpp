#include "video/WavernVideo2.h"

#include <mutex>
#include <set>

#include <algorithm>
#include <cstring>

#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/FChangeType.h"
#include "platform/shareddata/FSystemApi.h"

BEGIN_MESSAGE_MAP(CWavernVideo2, CVideoWindowWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Process-wide: the stream type for records that ask for the default, and whether the
// configuration folder has been handed to the library.
std::atomic<int> g_DefaultStreamType{1};
std::atomic<int> g_StreamOption{-1};
std::atomic<bool> g_ConfigFolderSent{false};
constexpr int kLongReconnectSeconds = 10;
// Status ints 0-4 (channel, bit rate, frame rate, width, height) decide whether a record changed.
constexpr size_t kStatusCompareBytes = 5 * sizeof(int);

CString RectText(const CRect& rect) { return CFChangeType::FAllChangeType(rect); }

}  // namespace

namespace {

// The stream windows alive now, so that a video window holding a plain pointer to one can tell
// whether it is still there. Guarded by its mutex; stream windows come and go on the
// user-interface thread.
std::mutex g_LiveStreamsLock;
std::set<const CWavernVideo2*>& LiveStreams() {
  static std::set<const CWavernVideo2*>* live = new std::set<const CWavernVideo2*>;
  return *live;
}

}  // namespace

bool CWavernVideo2::IsAlive(const CWavernVideo2* video) {
  std::lock_guard<std::mutex> hold(g_LiveStreamsLock);
  return video && LiveStreams().count(video) != 0;
}

CWavernVideo2::CWavernVideo2() {
  {
    std::lock_guard<std::mutex> hold(g_LiveStreamsLock);
    LiveStreams().insert(this);
  }
  memset(&m_VideoInfo, 0, sizeof(m_VideoInfo));
  m_StreamInfo.m_Sound = 0;
  m_StreamInfo.m_Save = 0;

  LOGFONT lf = {};
  ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  VideoOpenInfo::SetText(lf.lfFaceName, "Arial");
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfWeight = 0;
  m_Font.CreateFontIndirect(&lf);

  if (!g_ConfigFolderSent.exchange(true)) {
    // On Linux too the separator stays the one the library is given on Windows.
    CString folder = CDataEnvironment::GetData()->GetPathConfigMain() + "marbix\\";
    SendProviderMessage(EProviderMsg_ConfigFolder, 0, 0, folder);
  }
}

CWavernVideo2::~CWavernVideo2() {
  {
    std::lock_guard<std::mutex> hold(g_LiveStreamsLock);
    LiveStreams().erase(this);
  }
  // The library may still be calling NotifyMessage; after CloseNetStream it never does, and the
  // override must not be reached once this object is half gone. With a window, OnDestroy closes
  // the stream and frees what is still queued for the window.
  m_bStopNotify.store(1);
  if (m_hWnd)
    DestroyWindow();
  else
    CNetStream::CloseNetStream();
  m_Font.DeleteObject();
}

void CWavernVideo2::SetDefaultStreamType(int type) { g_DefaultStreamType.store(type); }

int CWavernVideo2::GetDefaultStreamType() { return g_DefaultStreamType.load(); }

void CWavernVideo2::SetStreamOption(int option) { g_StreamOption.store(option); }

int CWavernVideo2::GetStreamOption() { return g_StreamOption.load(); }

BOOL CWavernVideo2::Create(IVideoWindoMsg* sink, CWnd* parent, int index, CWnd* owner,
                           IWavernVideoMsg* stateSink) {
  m_pStateSink = stateSink;
  if (!parent) return FALSE;
  m_pParent = parent;
  m_pWindowSink = sink;
  m_pNotifyOwner = owner;
  RefreshNotifyOwner();
  BOOL created = CStatic::Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 0, 100, 100),
                                 parent, static_cast<UINT>(index + 10000));
  m_nIndex = index;
  return created ? TRUE : FALSE;
}

void CWavernVideo2::PreSubclassWindow() {
  ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  CVideoWindowWnd::PreSubclassWindow();
  SetTimer(TIMER_ZOOM_FRAME, 20, nullptr);
}

// ---- opening and closing ------------------------------------------------------------------------

void CWavernVideo2::Detach(IWavernVideoMsg* stateSink, CWnd* owner) {
  if (stateSink && m_pStateSink == stateSink) m_pStateSink = nullptr;
  if (owner && m_pNotifyOwner == owner) {
    m_pNotifyOwner = nullptr;
    RefreshNotifyOwner();
  }
}

void CWavernVideo2::RefreshNotifyOwner() {
  m_hNotifyOwner.store(m_pNotifyOwner ? m_pNotifyOwner->GetSafeHwnd() : nullptr);
}

void CWavernVideo2::DropPendingNotifications() {
  if (!m_hWnd) return;
  MSG msg;
  while (::PeekMessage(&msg, m_hWnd, WM_NET_STREAM_NOTIFY, WM_NET_STREAM_NOTIFY, PM_REMOVE)) {
    if (msg.wParam == ENetStreamNotify_VersionJson && msg.lParam != 0 && msg.lParam != 1)
      MarbixFreeText(reinterpret_cast<char*>(msg.lParam));
  }
}

void CWavernVideo2::OnDestroy() {
  // Sound behaviour: a window going away first stops its stream (nothing more is posted to it),
  // then frees the version texts still queued for it, which the queue would drop unfreed.
  CNetStream::CloseNetStream();
  // Sound behaviour: without its window no stream can be shown or retried, so none is wanted.
  m_bWanted = 0;
  m_bOpened = 0;
  m_nRetry = 0;
  DropPendingNotifications();
  CVideoWindowWnd::OnDestroy();
}

int CWavernVideo2::OpenVideo(const VideoOpenInfo* info) {
  if (!info) return 0;
  // The owner's window may have been made (again) since Create.
  RefreshNotifyOwner();
  if (m_pStateSink) m_pStateSink->OnVideoState(EVideoState_Connecting, 0);
  // Sound behaviour: reopening with the kept record itself copies nothing onto itself.
  if (info != &m_VideoInfo) memcpy(&m_VideoInfo, info, sizeof(m_VideoInfo));
  bool closedOld = false;
  if (m_bWanted) {
    CloseStream();
    closedOld = true;
  }
  m_bWanted = 1;
  if (info != &m_VideoInfo) memcpy(&m_VideoInfo, info, sizeof(m_VideoInfo));

  const VideoOpenInfo& v = m_VideoInfo;
  m_DeviceInfo.m_Text = v.GetDeviceText();
  m_DeviceInfo.m_DeviceType = static_cast<int>(v.GetDevTypeWord());
  m_DeviceInfo.m_Address = v.GetAddress();
  m_DeviceInfo.m_Port = v.nPort;
  m_DeviceInfo.m_User = v.GetUser();
  m_DeviceInfo.m_Password = v.GetPassword();
  if (!VideoOpenInfo::FieldEmpty(v.szServer)) {
    m_DeviceInfo.m_Forward = 1;
    m_DeviceInfo.m_ForwardAddress = v.GetServer();
    m_DeviceInfo.m_ForwardPort = v.nServerPort;
  } else {
    m_DeviceInfo.m_Forward = 0;
    m_DeviceInfo.m_ForwardPort = 0;
    m_DeviceInfo.m_ForwardAddress = "";
  }

  if (v.nStreamType == 1 || v.nStreamType == -1)
    m_StreamInfo.m_StreamType = g_DefaultStreamType.load();
  else
    m_StreamInfo.m_StreamType = v.nStreamType;
  if (m_bSingleWindow) m_StreamInfo.m_StreamType = 0;

  m_StreamInfo.m_Channel = v.nChannel;
  m_StreamInfo.m_DeviceType = v.nDevType;
  m_StreamInfo.m_PlayWnd[0] = m_hWnd;
  m_StreamInfo.m_NotifyWnd = m_hWnd;
  m_StreamInfo.m_NotifyMsg = WM_NET_STREAM_NOTIFY;
  m_StreamInfo.m_Save = 0;
  m_StreamInfo.m_DisplayValue = 50;

  if (closedOld) SetReconnectTimer(kLongReconnectSeconds);
  int result = OpenNow();
  Repaint();
  return result;
}

int CWavernVideo2::OpenNow() {
  CFSystemApi::Trace(
      "WQ_KQVideo: %d 打开视频 ip %s,port %d,通道 %d,设备类型 %d,用户名 %s,转发服务器ip %s,端口 "
      "%d, "
      "码流 %d ",
      m_nIndex, m_DeviceInfo.m_Address.GetString(), m_DeviceInfo.m_Port, m_StreamInfo.m_Channel,
      static_cast<int>(m_StreamInfo.m_DeviceType), m_DeviceInfo.m_User.GetString(),
      m_DeviceInfo.m_ForwardAddress.GetString(), m_DeviceInfo.m_ForwardPort,
      m_StreamInfo.m_StreamType);
  int result = OpenNetStream(&m_StreamInfo, &m_DeviceInfo);
  if (!result) {
    CloseStream();
    ReConnect();
  }
  return result;
}

void CWavernVideo2::ReConnect() {
  int seconds = kLongReconnectSeconds;
  if (m_nRetry <= 5) seconds = ++m_nRetry;
  SetReconnectTimer(seconds);
}

void CWavernVideo2::SetReconnectTimer(int seconds) {
  CFSystemApi::Trace("WQ_KQVideo: %d 进入ReConnect %d 秒", m_nIndex, seconds);
  if (m_hWnd) SetTimer(TIMER_RECONNECT, static_cast<UINT>(seconds * 1000), nullptr);
}

void CWavernVideo2::CloseStream() {
  m_bOpened = 0;
  CFSystemApi::Trace("WQ_KQVideo: %d CloseRelvane 关闭视频 ip %s,通道 %d", m_nIndex,
                     m_VideoInfo.GetAddress().GetString(), m_VideoInfo.nChannel);
  CloseNetStream();
}

int CWavernVideo2::CloseVideo() {
  m_nRetry = 0;
  m_bWanted = 0;
  if (m_hWnd) KillTimer(TIMER_ZOOM_FRAME);
  m_StreamInfo.m_Save = 0;
  CloseStream();
  Repaint();
  return 1;
}

void CWavernVideo2::ClearVideoInfo() {
  memset(&m_VideoInfo, 0, sizeof(m_VideoInfo));
  Repaint();
}

void CWavernVideo2::SetVideoInfo(const VideoOpenInfo* info) {
  if (info && info != &m_VideoInfo) memcpy(&m_VideoInfo, info, sizeof(m_VideoInfo));
}

int CWavernVideo2::IsSameVideo(CString address, int channel, int port) const {
  return (m_VideoInfo.GetAddress() == address && m_VideoInfo.nChannel == channel &&
          m_VideoInfo.nPort == port)
             ? 1
             : 0;
}

void CWavernVideo2::Repaint() {
  if (m_hWnd) Invalidate();
}

// ---- timers and messages ------------------------------------------------------------------------

void CWavernVideo2::OnTimer(UINT_PTR id) {
  KillTimer(id);
  if (id == TIMER_RECONNECT) {
    if (m_bWanted) OpenNow();
  } else if (id == TIMER_ZOOM_FRAME) {
    DrawZoomFrame();
    if (m_bFrameTimer) SetTimer(TIMER_ZOOM_FRAME, 1, nullptr);
  }
  CVideoWindowWnd::OnTimer(id);
}

LRESULT CWavernVideo2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NET_STREAM_NOTIFY && wParam == ENetStreamNotify_VersionJson) {
    // lParam 1 is a marker, not a text.
    if (lParam != 1) {
      if (HWND owner = m_hNotifyOwner.load()) ::SendMessage(owner, message, wParam, lParam);
      // Sound behaviour: the text is this window's to free, whether or not an owner saw it.
      MarbixFreeText(reinterpret_cast<char*>(lParam));
    }
  } else if (message == WM_NET_STREAM_NOTIFY && wParam == ENetStreamNotify_Opened && lParam) {
    if (HWND owner = m_hNotifyOwner.load()) ::SendMessage(owner, message, wParam, lParam);
  } else if (message == WM_NET_STREAM_NOTIFY || message == WM_NET_STREAM_NOTIFY_EX) {
    OnStreamState(wParam);
  }
  return CVideoWindowWnd::WindowProc(message, wParam, lParam);
}

void CWavernVideo2::OnStreamState(WPARAM state) {
  if (state == ENetStreamNotify_Opened) {
    if (!m_bWanted) {
      CloseStream();
      return;
    }
    m_bOpened = 1;
    m_nRetry = 0;
    CFSystemApi::Trace("WQ_KQVideo: 打开视频成功 %d   SetEnableSave(%d),SetEnableSound(%d) ",
                       m_nIndex, m_StreamInfo.m_Save, m_StreamInfo.m_Sound);
    CNetStream::SetEnableSave(m_StreamInfo.m_Save);
    CNetStream::SetEnableSound(m_StreamInfo.m_Sound);
    if (m_pWindowSink) m_pWindowSink->OnVideoWindowMsg(VWM_STREAM_OPENED, m_nIndex, 0, 0);
    if (m_pStateSink) m_pStateSink->OnVideoState(EVideoState_Playing, 0);
  } else if (state == ENetStreamNotify_Closed) {
    Repaint();
    if (m_pStateSink) m_pStateSink->OnVideoState(EVideoState_Idle, 0);
  }
}

void CWavernVideo2::NotifyMessage(CBixMessage* message) {
  if (!message || m_bStopNotify.load()) return;
  // Sound behaviour: a status code without its record is passed on, never read.
  if (message->m_Code == EBixMsg_Status && message->m_Payload) {
    const auto* status = static_cast<const NetStreamStatus*>(message->m_Payload);
    if (memcmp(status->m_Value, m_StatusCache.m_Value, kStatusCompareBytes) != 0) {
      m_StatusCache = *status;
      // Sound behaviour: without a notify owner the record has nobody to go to.
      if (HWND owner = m_hNotifyOwner.load())
        ::SendMessage(owner, WM_NET_STREAM_NOTIFY, ENetStreamNotify_Opened,
                      reinterpret_cast<LPARAM>(&m_StatusCache));
    }
  }
  CNetStreamAsync::NotifyMessage(message);
}

void CWavernVideo2::StopNotify() { m_bStopNotify.store(1); }

BOOL CWavernVideo2::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    return FALSE;
  return CVideoWindowWnd::PreTranslateMessage(msg);
}

void CWavernVideo2::OnPaint() {
  CPaintDC dc(this);
  if (m_bOpened) return;
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(0, 0, 0));
  if (m_bWanted || VideoOpenInfo::FieldEmpty(m_VideoInfo.szName)) return;
  CString text;
  text.Format("%s - %d", m_VideoInfo.GetName().GetString(), m_nIndex + 1);
  CFont* oldFont = dc.SelectObject(&m_Font);
  dc.SetTextColor(RGB(255, 255, 255));
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(oldFont);
}

// ---- stream settings ----------------------------------------------------------------------------

void CWavernVideo2::SetEnableSave(int) {}

int CWavernVideo2::GetEnableSave() { return m_StreamInfo.m_Save; }

void CWavernVideo2::EnableSound(int on) {
  if (!m_bOpened) {
    m_StreamInfo.m_Sound = on;
    return;
  }
  if (on == m_StreamInfo.m_Sound) return;
  CNetStream::SetEnableSound(on);
  if (on)
    CFSystemApi::Trace("WQ_KQVideo: %d 打开声音", m_nIndex);
  else
    CFSystemApi::Trace("WQ_KQVideo: %d 关闭声音", m_nIndex);
  m_StreamInfo.m_Sound = on;
}

int CWavernVideo2::CapturePic(CString path) {
  if (CNetStream::CapturePic(path.GetString(), path.GetLength(), 0)) {
    CFSystemApi::Trace("WQ_KQVideo: %d 截图 %s 成功", m_nIndex, path.GetString());
    return 1;
  }
  CFSystemApi::Trace("WQ_KQVideo: %d 截图失败", m_nIndex);
  return 0;
}

int CWavernVideo2::GetDisplayParam(int block[12]) {
  if (!block) return 0;
  std::fill(block, block + 12, 0);
  Tovric_Display_Para para;
  int result = CNetStream::GetDisplayParam(block[0], block[1], block[2], block[3], para);
  if (result == 1) {
    for (int pair = 0; pair < 4; ++pair) {
      block[4 + 2 * pair] = para.m_Value[2 * pair + 1];
      block[5 + 2 * pair] = para.m_Value[2 * pair];
    }
  }
  return result;
}

int CWavernVideo2::SetDisplayParam(const int block[12]) {
  if (!block) return 0;
  return CNetStream::SetDisplayParam(block[0], block[1], block[2], block[3]);
}

void CWavernVideo2::SwitchStream(bool main, int providerValue) {
  if (!VideoOpenInfo::FieldEmpty(m_VideoInfo.szServer))
    ControlPTZ(main ? EPtzCmd_MainStream : EPtzCmd_SubStream, 0);
  else
    SendProviderMessage(EProviderMsg_VideoLevel, providerValue, 0, nullptr);
}

void CWavernVideo2::SetSingleWindow(int on) {
  m_bSingleWindow = on;
  if (!IsOpen()) return;
  if (on == 1) {
    if (m_VideoInfo.nStreamType == 0 || m_bAutoMainStream != 1) return;
    m_nRememberedStreamType = m_VideoInfo.nStreamType;
    m_bHaveRememberedStreamType = 1;
    m_VideoInfo.nStreamType = 0;
    m_StreamInfo.m_StreamType = 0;
    CFSystemApi::Trace("WQ_Video: 单窗口强制主码流 ");
    SwitchStream(true, 0);
  } else if (on == 0) {
    // Before any forced switch to the main stream there is nothing to go back to.
    if (!m_bHaveRememberedStreamType || m_VideoInfo.nStreamType == m_nRememberedStreamType) return;
    m_VideoInfo.nStreamType = m_nRememberedStreamType;
    m_StreamInfo.m_StreamType = m_nRememberedStreamType;
    CFSystemApi::Trace("WQ_Video: 单窗口强制子码流 ");
    SwitchStream(false, m_nRememberedStreamType);
  }
}

void CWavernVideo2::ForceMainStream(int main) {
  if (main)
    CFSystemApi::Trace("WQ_Video: 单窗口强制主码流 ");
  else
    CFSystemApi::Trace("WQ_Video: 单窗口强制子码流 ");
  SwitchStream(main != 0, main ? 1 : 0);
}

int CWavernVideo2::SetVideoLevel(int level) {
  m_VideoInfo.nStreamType = level;
  m_StreamInfo.m_StreamType = level;
  int result = SendProviderMessage(EProviderMsg_VideoLevel, level, 0, nullptr);
  CFSystemApi::Trace("WQ_Video: SetVideoLevel %d, res = %d (0-流畅4-清晰) ", level, result);
  return result;
}

int CWavernVideo2::GetVideoLevel(int* level) {
  if (!level) return 0;
  int a = 0;
  int b = 0;
  int result = GetProviderMessage(EProviderMsg_VideoLevel, *level, a, b);
  CFSystemApi::Trace("WQ_Video: GetVideoLevel %d, res = %d (0-流畅4-清晰)", *level, result);
  return result;
}

// ---- zoom and masks -----------------------------------------------------------------------------

void CWavernVideo2::SetScalePara(CRect zoom) {
  m_PlayerInfo.m_Flags = 16;
  int channel = m_StreamInfo.m_Channel;
  if (zoom != CRect(0, 0, 100, 100))
    CFSystemApi::Trace("WQ_LiveView: SetScalePara(%d,[%s])", channel, RectText(zoom).GetString());
  CProviderOwner<CProviderNetStream>::SetScalePara(channel, &zoom, 1, 0, nullptr, nullptr);
}

int CWavernVideo2::SetMosaicsPara(int channel, const std::vector<RECT>* rects, int a, int b,
                                  int c) {
  RECT table[kMarbixMaxMosaics] = {};
  int count = 0;
  if (rects) {
    // Sound behaviour: more masks than the library's table holds are refused, not cut.
    if (rects->size() > static_cast<size_t>(kMarbixMaxMosaics)) return 0;
    count = static_cast<int>(rects->size());
    std::copy(rects->begin(), rects->end(), table);
  }
  return CProviderOwner<CProviderNetStream>::SetMosaicsPara(channel, table, count, a, b, c);
}

int CWavernVideo2::GetMosaicsPara(int channel, std::vector<RECT>* rects, int* a, int* b, int* c) {
  if (!rects) return 0;
  rects->clear();
  RECT table[kMarbixMaxMosaics] = {};
  int count = 0;
  int va = 0;
  int vb = 0;
  int vc = 0;
  if (!CProviderOwner<CProviderNetStream>::GetMosaicsPara(channel, table, count, va, vb, vc))
    return 0;
  // Sound behaviour: a count beyond the table is not trusted past its end.
  count = std::max(0, std::min(count, kMarbixMaxMosaics));
  rects->assign(table, table + count);
  if (a) *a = va;
  if (b) *b = vb;
  if (c) *c = vc;
  return 1;
}

int CWavernVideo2::SetMosaicsMode(int channel, int mode) {
  return CProviderOwner<CProviderNetStream>::SetMosaicsMode(channel, mode);
}
