// The records and message numbers of the stream library (libMarbix.so). Header only: the
// bridge in video/bridge/ includes it without linking the library.
//
//   NetDeviceInfo device;                  // defaults as the library documents them
//   device.m_Address = "10.0.0.5";
//   device.m_Port = 1112;
//   NetStreamInfo stream;                  // a PlayerInfo, then the stream's own fields
//   stream.m_PlayWnd[0] = pictureWindow;   // the library draws into it
//   stream.m_NotifyWnd = pictureWindow;    // and posts m_NotifyMsg (1324) to it:
//   stream.m_NotifyMsg = 1324;             //   wParam 1 opened, 6 closed or lost, 1638 text
//
// The records live only in memory, so their fields are named; each field's comment gives the
// byte offset at which the 32-bit library keeps it, the name callers know a field by
// ("PlayerInfo +344 notify window").
#pragma once

#include <cstdint>

#include "platform/win/CString.h"
#include "platform/win/OleDateTime.h"  // SYSTEMTIME, which the player reads and seeks with
#include "platform/win/WinUser.h"

// ---- message numbers -------------------------------------------------------------------------

// The notify message a live stream window asks for (PlayerInfo::m_NotifyMsg), and the one the
// player uses.
constexpr UINT kMarbixLiveNotifyMsg = 1324;
constexpr UINT kMarbixPlayerNotifyMsg = 1034;

// wParam of the notify message.
enum ENetStreamNotify {
  ENetStreamNotify_Message = 0,      // lParam: heap text (player)
  ENetStreamNotify_Opened = 1,       // lParam 0
  ENetStreamNotify_PlayState = 2,    // read the player state
  ENetStreamNotify_DeviceError = 3,  // lParam: device error number
  ENetStreamNotify_Info = 4,         // lParam: heap text
  ENetStreamNotify_MessageEx = 5,    // lParam: heap text
  ENetStreamNotify_Closed = 6,       // lParam 0: closed or lost
  ENetStreamNotify_DeviceErrorReconnect = 16,
  ENetStreamNotify_VersionJson = 1638,  // lParam: heap text (see MarbixFreeText), or null
};

// CBixMessage codes, delivered through CMarbixTarget::NotifyMessage on a library thread.
enum EBixMsg {
  EBixMsg_BixMessage = 7,  // payload: the library's own record, passed on unread
  EBixMsg_Status = 204,    // payload: NetStreamStatus
  EBixMsg_Text = 205,      // payload: zero-terminated text, owned by the library
};

// Provider messages (CProviderOwner<T>::SendProviderMessage / GetProviderMessage).
enum EProviderMsg {
  EProviderMsg_ConfigFolder = 1,  // codes 1, 2, 3: texts kept by the owner itself
  EProviderMsg_Text2 = 2,
  EProviderMsg_Text3 = 3,
  EProviderMsg_VideoLevel = 1001,  // a = level 0 (smooth) .. 4 (clear)
  EProviderMsg_Json = 1202,        // see CProviderBase::SendProviderMessage
};

// The largest reply of provider message 1202, terminating zero included.
constexpr int kMarbixJsonReplySize = 10240;
// The mask tables of SetMosaicsPara / GetMosaicsPara hold this many rectangles.
constexpr int kMarbixMaxMosaics = 256;

// ControlPTZ commands that switch a forwarded stream.
enum EPtzCmd {
  EPtzCmd_MainStream = 8304,
  EPtzCmd_SubStream = 8305,
};

// ---- records ---------------------------------------------------------------------------------

// One device: where it is and how to log in.
struct NetDeviceInfo {
  int m_DeviceId = -1;       // +0
  CString m_Text;            // +4: the device's text
  int m_DeviceType = 104;    // +8: device type, the whole 32-bit word
  int m_Reserved12 = 0;      // +12
  CString m_User;            // +16
  CString m_Password;        // +20: never traced or logged
  CString m_Address;         // +24: device address (IP text)
  int m_Reserved28 = 0;      // +28
  int m_Forward = 0;         // +32: 1 when connecting through a forwarding server
  CString m_ForwardAddress;  // +36
  int m_ForwardPort = 0;     // +40
  int m_Port = 1112;         // +44: device port
  int m_Reserved52 = 100;    // +52
  int m_Reserved56 = 0;      // +56
};

// The picture: where it is drawn and whom the library tells about it.
struct PlayerInfo {
  // The number of drawing windows the block at +44 holds.
  static constexpr int kPlayWindows = 64;

  int m_Flags = 65535;                      // +0: picture flags; an electronic zoom sets 16
  CString m_Name;                           // +40
  HWND m_PlayWnd[kPlayWindows] = {};        // +44: drawing windows; a live stream uses entry 0
  RECT m_ShowRect{0, 0, 0, 0};              // +300
  int m_Display[4] = {128, 128, 128, 128};  // +316..+328: brightness, contrast, saturation, hue
  int m_Sound = 1;                          // +332: sound flag
  int m_DisplayValue = 100;                 // +336: display value (a live window asks for 50)
  int m_Channel = 0;                        // +340: channel (the player: a channel mask)
  HWND m_NotifyWnd = nullptr;               // +344: the window that gets m_NotifyMsg
  UINT m_NotifyMsg = 0;                     // +348
  int m_StreamType = 0;                     // +352: 0 main stream, 1 sub stream, or a video level
  CString m_Text;                           // +356: text handed over with every open
  int m_Color[4] = {63, 63, 63, 63};        // +360..+372
};

// A network stream: the picture, then what the stream itself needs.
struct NetStreamInfo : PlayerInfo {
  int m_StreamFlags = 65535;  // +392
  CString m_Text400;          // +400
  CString m_Time;             // +404: a player's start time, "%04d%02d%02d%02d%02d%02d"
  WORD m_DeviceType = 1;      // +408: 16-bit device type
  int m_Save = 0;             // +412: save flag
};

// A library message: a code and a payload whose type the code gives (EBixMsg).
struct CBixMessage {
  int m_Code = 0;
  void* m_Payload = nullptr;
};

// A status record, code 204. Index names for the ints the module reads; the others are the
// library's.
struct NetStreamStatus {
  enum {
    kChannel = 0,
    kBitRate = 1,  // kbps
    kFrameRate = 2,
    kWidth = 3,
    kHeight = 4,
    kRatioWidth = 9,  // the size the picture ratio is computed from
    kRatioHeight = 10,
    kCount = 13,
  };
  int m_Value[kCount] = {};
};
static_assert(sizeof(NetStreamStatus) == 52, "a status record is copied as 52 bytes");

// The player's state, read with CPlayerFile::GetPlayerState.
struct PlayerStateInfo {
  enum { kCount = 7 };
  enum {
    kState = 2,  // 1 stopped, 3 playing, 4 waiting, 6 paused
    kEnd = 4,    // 1 at the end of playback
  };
  int m_Value[kCount] = {};
};

// Display parameters read with CNetStream::GetDisplayParam; callers read the first eight ints.
struct Tovric_Display_Para {
  enum { kCount = 16 };
  int m_Value[kCount] = {};
};
