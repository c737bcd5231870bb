// The playback controller's notifications: the stream library's callback on its thread, the
// hidden window's copies, and the player's notify message and the space bar through the wall.
#include <cstring>

#include "platform/shareddata/FSystemApi.h"
#include "platform/win/MessageQueue.h"
#include "playback/QxVideoPlayback.h"
#include "video/IVideoWindow.h"
#include "wall/IVideoView.h"

namespace {

constexpr WPARAM kSpaceBar = 32;

}  // namespace

bool CQxVideoPlayback::PostToMessageWnd(UINT message, WPARAM wParam, LPARAM lParam) {
  // A missing window would make the post a thread message of the library thread.
  HWND hwnd = m_pMessageWnd ? m_pMessageWnd->GetSafeHwnd() : nullptr;
  return hwnd && ::PostMessage(hwnd, message, wParam, lParam);
}

void CQxVideoPlayback::NotifyMessage(CBixMessage* message) {
  // Library thread: only the play state is read, only copies are posted.
  if (message && m_nPlayState.load() != EPlayState_Stop) {
    switch (message->m_Code) {
      case EBixMsg_Status: {
        // Sound behaviour: a status message without its record is ignored.
        if (!message->m_Payload) break;
        int* copy = new int[NetStreamStatus::kCount];
        std::memcpy(copy, message->m_Payload, sizeof(int) * NetStreamStatus::kCount);
        if (!PostToMessageWnd(EPlaybackWndMsg_Status, static_cast<WPARAM>(copy[0]),
                              reinterpret_cast<LPARAM>(copy))) {
          delete[] copy;
        }
        break;
      }
      case EBixMsg_Text: {
        const char* text = static_cast<const char*>(message->m_Payload);
        if (!text) break;
        const size_t length = std::strlen(text);
        char* copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
        if (!PostToMessageWnd(EPlaybackWndMsg_Text, 0, reinterpret_cast<LPARAM>(copy))) {
          delete[] copy;
        }
        break;
      }
      case EBixMsg_BixMessage:
        NotifyBixMessage(message->m_Payload);
        break;
      default:
        break;
    }
  }
  CMarbixTarget::NotifyMessage(message);
}

int CQxVideoPlayback::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == EPlaybackWndMsg_Status) {
    const int channel = static_cast<int>(static_cast<INT_PTR>(wParam));
    for (int i = 0; i < m_nWindowCount; ++i) {
      IVideoWindow* window = WallWindow(i);
      if (window && window->GetId() == channel) window->SendWindowMessage(1324, 1, lParam);
    }
    delete[] reinterpret_cast<int*>(lParam);
  } else if (message == EPlaybackWndMsg_Text) {
    char* text = reinterpret_cast<char*>(lParam);
    if (text && *text) NotifyMessageText(2, text);
    delete[] text;
  }
  return 1;
}

void CQxVideoPlayback::OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) {
  if (msg == VIDEOMSG_KEYDOWN) {
    if (wParam == kSpaceBar) PlayPause(0);
    return;
  }
  if (msg == VIDEOMSG_WALLCLOSING) {
    // Sound behaviour: the player posts its notifications to the wall's window; when that window
    // goes, playback stops, so no text is posted where no one would free it.
    if (window == -1) Stop();
    return;
  }
  // Sound behaviour: only the player's notify message carries its codes; the wall's other relays
  // (the Enter key as 0, a window's 1324) carry no library text and change nothing.
  if (msg != PlayerNotifyMsg) return;
  // Sound behaviour: while stopped, a state or a tick queued before the stop changes nothing;
  // texts and device errors are still reported.
  const bool stopped = m_nPlayState.load() == EPlayState_Stop;
  char* text = reinterpret_cast<char*>(lParam);
  const int value = static_cast<int>(lParam);
  switch (wParam) {
    case ENetStreamNotify_PlayState: {
      if (stopped) break;
      PlayerStateInfo state = PlayerStateInfo();
      const PlayerStateInfo read = m_FilePlayer.GetPlayerState();
      std::memcpy(state.m_Value, read.m_Value, sizeof state.m_Value);
      if (state.m_Value[PlayerStateInfo::kEnd] == 1) {
        OnPlayEnd();
        break;
      }
      switch (state.m_Value[PlayerStateInfo::kState]) {
        case 3:
          NotifyPlaybackEvent(EPlaybackEvent_Playing, -1);
          m_nPlayerStateFlag = 0;
          break;
        case 4:
          m_nPlayerStateFlag = 1;
          NotifyPlayerStateFlag(1);
          break;
        case 1:
          if (m_nPlayerStateFlag == 1) {
            m_nPlayerStateFlag = 0;
            NotifyPlayerStateFlag(0);
          }
          break;
        case 6:
          NotifyPlaybackEvent(EPlaybackEvent_Device, -1);
          break;
        default:
          CFSystemApi::Trace("\n WQ_Playback: ***  收到回放结束命令 *** play=%d ",
                             state.m_Value[PlayerStateInfo::kState]);
          PlayStateChange(EPlayState_End);
          break;
      }
      break;
    }
    case ENetStreamNotify_Info:
      NotifyMessageInfo(text ? text : "");
      MarbixFreeText(text);
      break;
    case ENetStreamNotify_DeviceErrorReconnect:
      CFSystemApi::Trace("\n WQ_Playback: 自动重连  收到设备错误信息 %d  !!!!!!!!!!!!!! ", value);
      if (value == 257) {
        NotifyPlaybackEvent(EPlaybackEvent_DeviceErrorAutoReconnect, 257);
      } else {
        NotifyPlaybackEvent(EPlaybackEvent_Device, value);
      }
      break;
    case ENetStreamNotify_DeviceError:
      CFSystemApi::Trace("\n WQ_Playback: 提示重连  收到设备错误信息 %d  !!!!!!!!!!!!!! ", value);
      NotifyPlaybackEvent(EPlaybackEvent_Device, value);
      break;
    case ENetStreamNotify_Message:
    case ENetStreamNotify_MessageEx:
      if (text && *text) NotifyMessageText(wParam == ENetStreamNotify_Message ? 0 : 1, text);
      MarbixFreeText(text);
      break;
    case ENetStreamNotify_VersionJson:
      if (!stopped) UpdatePlayTime();
      if (text) {
        NotifyMessageText(2, text);
        CFSystemApi::Trace("\nWQ_Playback: Dvr Version Json: %s ", text);
        MarbixFreeText(text);
      }
      break;
    default:
      break;
  }
}
