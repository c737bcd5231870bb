// VideoOpenInfo: the 700-byte record that names one live channel. The host fills it and hands it
// over by pointer; the live view writes it byte for byte into its save file, so its layout is a
// byte format: fixed arrays and little-endian integers, checked below.
//
//   VideoOpenInfo info = {};                          // all zero: "not filled"
//   VideoOpenInfo::SetText(info.szDevice, "DVR-7");
//   VideoOpenInfo::SetText(info.szAddress, "10.0.0.7");
//   VideoOpenInfo::SetText(info.szName, "Front door");
//   info.nChannel = 2;
//   info.nPort = 6605;
//   if (info.IsFilled()) stream.OpenVideo(&info);
//   CString where = info.GetAddress();                // never reads past the field
//
// Text fields are zero-terminated 8-bit strings in code page 936 when they fit, but a record read
// from a file may fill a field to its last byte: read them only through the Get... readers (or
// FieldText), which stop at the field's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/win/CString.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "VideoOpenInfo's integers are stored as the machine's: little-endian only");

struct VideoOpenInfo {
  char szDevice[128];      // with the address, marks the record as filled
  char szAddress[128];     // device address (IP text)
  char szName[128];        // display name: the idle window's text and the live view's title
  char szDeviceText[128];  // goes to the device record's text (NetDeviceInfo +4)
  int32_t nChannel;
  int32_t nPort;          // device port
  char szServer[32];      // forwarding-server address; empty: a direct connection
  int32_t nServerPort;    // forwarding-server port
  uint16_t nDevType;      // device type
  uint16_t nDevTypeHigh;  // high half of the 32-bit word that starts at nDevType
  char szUser[64];
  char szPassword[68];
  int32_t nStreamType;  // 1 and -1: the process default; the video level is written here too
  int32_t nReserved;    // carried unchanged

  // The text of a field, up to its first NUL or its end, whichever comes first.
  template <size_t N>
  static CString FieldText(const char (&field)[N]) {
    return CString(field, static_cast<int>(strnlen(field, N)));
  }
  template <size_t N>
  static bool FieldEmpty(const char (&field)[N]) {
    return field[0] == '\0';
  }
  // Copies `text` (null reads as "") into a field, cut to fit, the rest zeroed; the last byte
  // stays NUL.
  template <size_t N>
  static void SetText(char (&field)[N], const char* text) {
    memset(field, 0, N);
    if (text) memcpy(field, text, strnlen(text, N - 1));
  }

  CString GetDevice() const { return FieldText(szDevice); }
  CString GetAddress() const { return FieldText(szAddress); }
  CString GetName() const { return FieldText(szName); }
  CString GetDeviceText() const { return FieldText(szDeviceText); }
  CString GetServer() const { return FieldText(szServer); }
  CString GetUser() const { return FieldText(szUser); }
  CString GetPassword() const { return FieldText(szPassword); }
  // The whole 32-bit word at offset 556 (device type and its high half).
  uint32_t GetDevTypeWord() const {
    return static_cast<uint32_t>(nDevType) | (static_cast<uint32_t>(nDevTypeHigh) << 16);
  }
  // The record names a channel: the text at 0 and the device address are both non-empty.
  bool IsFilled() const { return !FieldEmpty(szDevice) && !FieldEmpty(szAddress); }
};

static_assert(sizeof(VideoOpenInfo) == 700, "VideoOpenInfo is a 700-byte record");
static_assert(offsetof(VideoOpenInfo, szDevice) == 0, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, szAddress) == 128, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, szName) == 256, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, szDeviceText) == 384, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, nChannel) == 512, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, nPort) == 516, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, szServer) == 520, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, nServerPort) == 552, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, nDevType) == 556, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, nDevTypeHigh) == 558, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, szUser) == 560, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, szPassword) == 624, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, nStreamType) == 692, "VideoOpenInfo layout");
static_assert(offsetof(VideoOpenInfo, nReserved) == 696, "VideoOpenInfo layout");
