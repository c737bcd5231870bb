// The playback controller's requests to its player and download: sound, snapshots, capture by
// time, the clip download's state, privacy masks, zoom and the device's JSON pass-through.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/shareddata/FChangeType.h"
#include "platform/shareddata/FSystemApi.h"
#include "playback/JsonCredentials.h"
#include "playback/QxVideoPlayback.h"

namespace {

constexpr const char* kNoReply = "{\"ERRORCODE\":-1}";

}  // namespace

// ---- sound -----------------------------------------------------------------------------------

int CQxVideoPlayback::SetPlayerSound(int window, int volume) {
  return m_FilePlayer.SetSound(volume, window);
}

int CQxVideoPlayback::SetPlayerEnableSound(int window, int enable) {
  if (m_nCloseSound != 0) {
    enable = 0;
    m_nSoundOn = 0;
  }
  return m_FilePlayer.SetEnableSound(enable, window);
}

int CQxVideoPlayback::SetEnableSound(int on) {
  m_nSoundOn = on;
  if (m_nSoundWindow != -1) SetPlayerEnableSound(m_nSoundWindow, on);
  return 1;
}

int CQxVideoPlayback::GetEnableSound() { return m_nSoundOn; }

int CQxVideoPlayback::SetSoundChannel(int window) {
  if (m_nSoundOn != 0) {
    if (m_nSoundWindow != window && m_nSoundWindow != -1) {
      SetPlayerEnableSound(m_nSoundWindow, 0);
    }
    m_nSoundWindow = window;
    SetPlayerEnableSound(window, 1);
    SetSound(m_nVolume);
  } else {
    m_nSoundWindow = window;
  }
  return 1;
}

int CQxVideoPlayback::SetSound(int volume) {
  m_nVolume = volume;
  if (m_nSoundWindow != -1) SetPlayerSound(m_nSoundWindow, volume);
  return 1;
}

int CQxVideoPlayback::GetSound() { return m_nVolume; }

// ---- pictures --------------------------------------------------------------------------------

int CQxVideoPlayback::SetCapturePicParam(int param) {
  m_nCapturePicParam = param;
  return 1;
}

int CQxVideoPlayback::CapturePic(int channel, CString path) {
  CFSystemApi::Trace("\n 截图 %s ", path.GetString());
  return m_FilePlayer.CapturePic(path.GetString(), &channel,
                                 static_cast<unsigned char>(m_nCapturePicParam));
}

int CQxVideoPlayback::CapturePicByTime(int channel, CString path, int seconds) {
  unsigned mask = 1u << (static_cast<unsigned>(channel) & 31u);
  if (channel == -1) {
    // Sound behaviour: the count is taken within 0 .. 32, so no shift goes out of range.
    const int count = std::min(std::max(m_nChannelCount, 0), 32);
    mask = count == 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
  }
  SYSTEMTIME start{};
  m_FilePlayer.GetCurTime(&start);
  SYSTEMTIME end = start;
  // Sound behaviour: the seconds are added with full carry (a negative stretch counts as none),
  // so the end is always a valid time; past 23:59:59 the end is the start.
  const int stretch = std::max(seconds, 0);
  const long long total =
      (start.wHour * 60LL + start.wMinute) * 60LL + start.wSecond + static_cast<long long>(stretch);
  if (total < 86400) {
    end.wHour = static_cast<WORD>(total / 3600);
    end.wMinute = static_cast<WORD>(total % 3600 / 60);
    end.wSecond = static_cast<WORD>(total % 60);
  }
  int maskArgument = static_cast<int>(mask);
  const int result = m_FilePlayer.CapturePicByTime(path.GetString(), &maskArgument, &start, &end);
  CFSystemApi::Trace("\nWQ_Playback: channel %d ,CapturePicByTime(%s,%d) = %d ", channel,
                     path.GetString(), static_cast<int>(mask), result);
  return result;
}

// ---- clip download ---------------------------------------------------------------------------

int CQxVideoPlayback::NetDownloadClose() { return m_NetDownload.NetDownloadClose(); }

int CQxVideoPlayback::GetNetDownloadState(int& a, int& b) {
  const int r = m_NetDownload.GetNetDownloadFileState(a, b);
  CFSystemApi::Trace("\nWQ_Playback: 剪辑状态 %d (如果不等于6 表示没收到磁盘满的消息) ", r);
  switch (r) {
    case -1:
      m_NetDownload.NetDownloadClose();
      return 0;
    case 3:
      if (AskClipDownloadState3() == 1) {
        m_NetDownload.SetNetDownloadInfo(3, 1, 0);
        return 1;
      }
      m_NetDownload.SetNetDownloadInfo(3, 0, 0);
      return 0;
    case 4:
      if (AskClipDownloadState4() == 1) {
        m_NetDownload.SetNetDownloadInfo(4, 1, 0);
        return 1;
      }
      // A refused state 4 is answered with state 3, as the library has always been told.
      m_NetDownload.SetNetDownloadInfo(3, 0, 0);
      return 0;
    case 1:
      CFSystemApi::Trace(
          "\nQX_CQxVideoPlayback: 收到剪辑下载结束命令. *******************************    ");
      m_NetDownload.NetDownloadClose();
      return 2;
    case 6:
      return 3;
    default:
      return 1;
  }
}

// ---- masks and zoom --------------------------------------------------------------------------

int CQxVideoPlayback::SetMosaicsPara(int channel, std::vector<RECT>* rects, int a, int b, int c) {
  const size_t n = rects ? rects->size() : 0;
  // Sound behaviour: more rectangles than the table holds are refused whole; dropping some would
  // leave parts of the picture unmasked.
  if (n > static_cast<size_t>(kMarbixMaxMosaics)) return 0;
  RECT table[kMarbixMaxMosaics] = {};
  if (n) std::copy(rects->begin(), rects->end(), table);
  return m_FilePlayer.SetMosaicsPara(channel, table, static_cast<int>(n), a, b, c);
}

int CQxVideoPlayback::GetMosaicsPara(int channel, std::vector<RECT>* rects, int* a, int* b,
                                     int* c) {
  if (rects) rects->clear();
  RECT table[kMarbixMaxMosaics] = {};
  int count = 0, x = 0, y = 0, z = 0;
  if (m_FilePlayer.GetMosaicsPara(channel, table, count, x, y, z) == 0) return 0;
  // Sound behaviour: the provider's count is taken within the table.
  count = std::min(std::max(count, 0), kMarbixMaxMosaics);
  if (rects) rects->assign(table, table + count);
  if (a) *a = x;
  if (b) *b = y;
  if (c) *c = z;
  return 1;
}

int CQxVideoPlayback::SetMosaicsMode(int channel, int mode) {
  return m_FilePlayer.SetMosaicsMode(channel, mode);
}

int CQxVideoPlayback::SetScalePara(int left, int top, int right, int bottom, int window) {
  RECT rect{left, top, right, bottom};
  if (!(left == 0 && top == 0 && right == 100 && bottom == 100)) {
    CFSystemApi::Trace("\nWQ_LiveView: SetScalePara(%d,[%s])", window,
                       CFChangeType::FAllChangeType(rect).GetString());
  }
  ApplyScalePara(window, &rect, 1, 0, nullptr, nullptr);
  return 1;
}

int CQxVideoPlayback::ApplyScalePara(int channel, RECT* rect, int a, int b, HWND wnd, RECT* rect2) {
  return m_FilePlayer.SetScalePara(channel, rect, a, b, wnd, rect2);
}

int CQxVideoPlayback::SetShownOnPage(int, int) { return 0; }

// ---- the device's JSON -----------------------------------------------------------------------

CString CQxVideoPlayback::SendJsonMessage(CString request) {
  // Sound behaviour: the traces mask credentials; the texts sent and returned are unchanged.
  CFSystemApi::Trace("\nWQ_IQxVideoPlayback Send: %s ", MaskJsonCredentials(request).GetString());
  CString reply(kNoReply);
  std::vector<char> buffer(kMarbixJsonReplySize, '\0');
  const int r = m_FilePlayer.SendProviderMessage(
      EProviderMsg_Json, reinterpret_cast<INT_PTR>(request.GetString()),
      reinterpret_cast<INT_PTR>(buffer.data()),
      reinterpret_cast<LPCSTR>(static_cast<INT_PTR>(kMarbixJsonReplySize)));
  // Sound behaviour: the reply is read within the buffer; one that fills it is taken whole.
  const size_t length = strnlen(buffer.data(), buffer.size());
  if (!(r == -1 && length == 0)) reply = CString(buffer.data(), static_cast<int>(length));
  CFSystemApi::Trace("\nWQ_IQxVideoPlayback Get: %s ", MaskJsonCredentials(reply).GetString());
  return reply;
}

// ---- reserved --------------------------------------------------------------------------------

int CQxVideoPlayback::ReservedC(int, int, int, int) { return 0; }

int CQxVideoPlayback::ReservedD(int, int, int, int) { return 0; }

int CQxVideoPlayback::ReservedE(CString, int, int, int, int, int, int, int) { return 0; }

int CQxVideoPlayback::ReservedF() { return 0; }
