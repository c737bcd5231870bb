#include <cstdio>
#include <cstring>

#include "platform/stream/Marbix.h"
#include "platform/stream/detail/Providers.h"
#include "platform/stream/detail/Simulator.h"
#include "platform/stream/detail/TestPicture.h"
#include "platform/win/Clock.h"

using marbix::detail::CoreOf;
using marbix::detail::DeviceKey;
using marbix::detail::Format;
using marbix::detail::NewProvider;
using marbix::detail::Simulator;

namespace {

constexpr const char* kKind = "player";

std::string TimeText(const SYSTEMTIME* t) {
  if (t == nullptr) return "null";
  return Format("%04u-%02u-%02u %02u:%02u:%02u", t->wYear, t->wMonth, t->wDay, t->wHour, t->wMinute,
                t->wSecond);
}

// "%04d%02d%02d%02d%02d%02d", as a device playback's start time is given; a zero time when the
// text is not of that form.
SYSTEMTIME ParseStartTime(const CString& text) {
  SYSTEMTIME t{};
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (text.GetLength() == 14 && std::sscanf(text.GetString(), "%4u%2u%2u%2u%2u%2u", &year, &month,
                                            &day, &hour, &minute, &second) == 6) {
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
  }
  return t;
}

std::string PathOf(LPCSTR path) {
  return path != nullptr ? std::string(path, strnlen(path, MAX_PATH)) : std::string();
}

}  // namespace

CPlayerFile::CPlayerFile() { SetProvider(NewProvider<CProviderPlayerFile>(this, this, kKind)); }

CPlayerFile::CPlayerFile(const CPlayerFile& other)
    : CMarbixTarget(other),
      CProviderOwner<CProviderPlayerFile>(other),
      m_NetStreamInfo(other.m_NetStreamInfo),
      m_PlayerInfo(other.m_PlayerInfo),
      m_NetDeviceInfo(other.m_NetDeviceInfo),
      m_strPath(other.m_strPath),
      m_nRate(other.m_nRate),
      m_tmCurrent(other.m_tmCurrent) {
  // The copy plays nothing: an open player stays its source's.
  SetProvider(NewProvider<CProviderPlayerFile>(this, this, kKind, other.m_pProvider));
}

CPlayerFile& CPlayerFile::operator=(const CPlayerFile& other) {
  if (this == &other) return *this;
  CMarbixTarget::operator=(other);
  CProviderOwner<CProviderPlayerFile>::operator=(other);
  m_NetStreamInfo = other.m_NetStreamInfo;
  m_PlayerInfo = other.m_PlayerInfo;
  m_NetDeviceInfo = other.m_NetDeviceInfo;
  m_strPath = other.m_strPath;
  m_nRate = other.m_nRate;
  m_tmCurrent = other.m_tmCurrent;
  if (auto* mine = CoreOf(m_pProvider)) {
    if (auto* theirs = CoreOf(other.m_pProvider)) mine->CopySettings(*theirs);
  }
  return *this;
}

CPlayerFile::~CPlayerFile() = default;

int CPlayerFile::OpenPlayer(NetStreamInfo* stream, int flag, CNetDevice* device) {
  Simulator& sim = Simulator::Get();
  if (stream == nullptr) {
    sim.Log(this, "OpenPlayer", "null record");
    return 0;
  }
  m_NetStreamInfo = *stream;
  m_PlayerInfo = *stream;
  m_NetDeviceInfo = device != nullptr ? device->GetDeviceInfo() : NetDeviceInfo();
  sim.Log(this, "OpenPlayer",
          Format("ip=%s port=%d user=%s channels=0x%x flag=%d time=%s streamtype=%d "
                 "notifywnd=%p notifymsg=%u text=%s",
                 m_NetDeviceInfo.m_Address.GetString(), m_NetDeviceInfo.m_Port,
                 m_NetDeviceInfo.m_User.GetString(), static_cast<unsigned>(stream->m_Channel), flag,
                 stream->m_Time.GetString(), stream->m_StreamType,
                 static_cast<void*>(stream->m_NotifyWnd), stream->m_NotifyMsg,
                 stream->m_Text.GetString()));
  const DeviceKey key{m_NetDeviceInfo.m_Address.GetString(), m_NetDeviceInfo.m_Port,
                      stream->m_Channel};
  if (auto* core = CoreOf(m_pProvider)) core->SetDevice(key, -1);
  marbix::sim::DeviceScript script;
  if (!sim.TryOpen(key, &script)) {
    m_eState = EPlayerState::Closed;
    return 0;
  }
  m_strPath = "";
  m_tmCurrent = ParseStartTime(stream->m_Time);
  m_eState = EPlayerState::Stopped;
  return 1;
}

int CPlayerFile::OpenFile(LPCSTR path, PlayerInfo* player, int flag) {
  Simulator& sim = Simulator::Get();
  const std::string file = PathOf(path);
  sim.Log(this, "OpenFile", Format("path=%s flag=%d", file.c_str(), flag));
  if (file.empty() || player == nullptr) return 0;
  m_PlayerInfo = *player;
  m_strPath = file.c_str();
  m_tmCurrent = SYSTEMTIME{};
  m_eState = EPlayerState::Stopped;
  return 1;
}

int CPlayerFile::Play() {
  Simulator::Get().Log(this, "Play", "");
  if (m_eState == EPlayerState::Closed) return 0;
  m_eState = EPlayerState::Playing;
  return 1;
}

int CPlayerFile::RPlay() {
  Simulator::Get().Log(this, "RPlay", "");
  if (m_eState == EPlayerState::Closed) return 0;
  m_eState = EPlayerState::Reverse;
  return 1;
}

int CPlayerFile::Pause(int pause) {
  Simulator::Get().Log(this, "Pause", Format("%d", pause));
  if (m_eState == EPlayerState::Closed) return 0;
  if (pause != 0) {
    m_eState = EPlayerState::Paused;
  } else if (m_eState == EPlayerState::Paused) {
    m_eState = EPlayerState::Playing;
  }
  return 1;
}

int CPlayerFile::Stop() {
  Simulator::Get().Log(this, "Stop", "");
  if (m_eState == EPlayerState::Closed) return 0;
  m_eState = EPlayerState::Stopped;
  return 1;
}

int CPlayerFile::CloseFile() {
  Simulator::Get().Log(this, "CloseFile", "");
  if (m_eState == EPlayerState::Closed) return 0;
  m_eState = EPlayerState::Stopped;
  return 1;
}

int CPlayerFile::ClosePlayer() {
  Simulator::Get().Log(this, "ClosePlayer", "");
  const bool open = m_eState != EPlayerState::Closed;
  m_eState = EPlayerState::Closed;
  m_strPath = "";
  return open ? 1 : 0;
}

int CPlayerFile::SetCurTime(SYSTEMTIME* time) {
  Simulator::Get().Log(this, "SetCurTime", TimeText(time));
  if (time == nullptr || m_eState == EPlayerState::Closed) return 0;
  m_tmCurrent = *time;
  return 1;
}

int CPlayerFile::GetCurTime(SYSTEMTIME* time) {
  Simulator::Get().Log(this, "GetCurTime", "");
  if (time == nullptr) return 0;
  if (m_eState == EPlayerState::Closed) {
    *time = SYSTEMTIME{};
    return 0;
  }
  *time = m_tmCurrent;
  return 1;
}

int CPlayerFile::SetPlaySpeed(int rate) {
  Simulator::Get().Log(this, "SetPlaySpeed", Format("%d", rate));
  if (m_eState == EPlayerState::Closed) return 0;
  m_nRate = rate;
  return 1;
}

int CPlayerFile::GetPlaySpeed() {
  Simulator::Get().Log(this, "GetPlaySpeed", "");
  return m_nRate;
}

int CPlayerFile::SetSound(int volume, int window) {
  Simulator::Get().Log(this, "SetSound", Format("volume=%d window=%d", volume, window));
  return m_eState != EPlayerState::Closed ? 1 : 0;
}

int CPlayerFile::SetEnableSound(int enable, int window) {
  Simulator::Get().Log(this, "SetEnableSound", Format("enable=%d window=%d", enable, window));
  return m_eState != EPlayerState::Closed ? 1 : 0;
}

int CPlayerFile::SetNextFrame() {
  Simulator::Get().Log(this, "SetNextFrame", "");
  if (m_eState == EPlayerState::Closed) return 0;
  m_eState = EPlayerState::Paused;
  return 1;
}

int CPlayerFile::SetPreFrame() {
  Simulator::Get().Log(this, "SetPreFrame", "");
  if (m_eState == EPlayerState::Closed) return 0;
  m_eState = EPlayerState::Paused;
  return 1;
}

int CPlayerFile::CapturePic(LPCSTR path, int* channel, unsigned char flag) {
  const std::string file = PathOf(path);
  Simulator::Get().Log(this, "CapturePic",
                       Format("path=%s channel=%d flag=%u", file.c_str(),
                              channel != nullptr ? *channel : -1, static_cast<unsigned>(flag)));
  if (file.empty() || m_eState == EPlayerState::Closed) return 0;
  return marbix::detail::WriteTestPicture(file, 352, 288, "", winplat::Clock::NowMs()) ? 1 : 0;
}

int CPlayerFile::CapturePicByTime(LPCSTR path, int* mask, SYSTEMTIME* start, SYSTEMTIME* end) {
  const std::string file = PathOf(path);
  Simulator::Get().Log(this, "CapturePicByTime",
                       Format("path=%s mask=0x%x start=%s end=%s", file.c_str(),
                              mask != nullptr ? static_cast<unsigned>(*mask) : 0u,
                              TimeText(start).c_str(), TimeText(end).c_str()));
  if (file.empty() || mask == nullptr || start == nullptr || end == nullptr ||
      m_eState == EPlayerState::Closed) {
    return 0;
  }
  return marbix::detail::WriteTestPicture(file, 352, 288, "", winplat::Clock::NowMs()) ? 1 : 0;
}

PlayerStateInfo CPlayerFile::GetPlayerState() {
  Simulator::Get().Log(this, "GetPlayerState", "");
  PlayerStateInfo info;
  switch (m_eState) {
    case EPlayerState::Playing:
    case EPlayerState::Reverse:
      info.m_Value[PlayerStateInfo::kState] = 3;
      break;
    case EPlayerState::Paused:
      info.m_Value[PlayerStateInfo::kState] = 6;
      break;
    case EPlayerState::Closed:
    case EPlayerState::Stopped:
      info.m_Value[PlayerStateInfo::kState] = 1;
      break;
  }
  return info;
}
