#include <cstdio>
#include <cstring>

#include "platform/stream/Marbix.h"
#include "platform/stream/detail/PlayerSession.h"
#include "platform/stream/detail/Providers.h"
#include "platform/stream/detail/Simulator.h"
#include "platform/stream/detail/TestPicture.h"

using marbix::detail::CoreOf;
using marbix::detail::Format;
using marbix::detail::MsOfTime;
using marbix::detail::NewProvider;
using marbix::detail::PlaybackKey;
using marbix::detail::PlayerSession;
using marbix::detail::Simulator;
using marbix::detail::TimeOfMs;
using marbix::detail::TimeTextOfMs;

namespace {

constexpr const char* kKind = "player";
// A frame step moves the play clock by one frame of 25 per second.
constexpr int64_t kFrameStepMs = 40;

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

// The drawing windows of a record, "index:handle" for each one set, for the call log.
std::string WindowsText(const PlayerInfo& info) {
  std::string text;
  for (int i = 0; i < PlayerInfo::kPlayWindows; ++i) {
    if (info.m_PlayWnd[i] == nullptr) continue;
    if (!text.empty()) text += ',';
    text += Format("%d:%p", i, static_cast<void*>(info.m_PlayWnd[i]));
  }
  return text;
}

// The lowest channel of a mask, -1 for none.
int FirstChannel(unsigned mask) {
  for (int c = 0; c < 32; ++c) {
    if (mask & (1u << c)) return c;
  }
  return -1;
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
      m_nRate(other.m_nRate) {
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
  if (auto* mine = CoreOf(m_pProvider)) {
    if (auto* theirs = CoreOf(other.m_pProvider)) mine->CopySettings(*theirs);
  }
  return *this;
}

CPlayerFile::~CPlayerFile() { Simulator::Get().StopStream(this); }

int CPlayerFile::StartSession(bool file, const PlayerInfo& info, SYSTEMTIME start) {
  Simulator& sim = Simulator::Get();
  PlaybackKey key;
  key.file = file;
  if (file) {
    key.path = m_strPath.GetString();
  } else {
    key.address = m_NetDeviceInfo.m_Address.GetString();
    key.port = m_NetDeviceInfo.m_Port;
  }
  if (auto* core = CoreOf(m_pProvider)) core->SetPlayback(key);
  marbix::sim::PlaybackScript script;
  if (!sim.TryOpenPlayback(key, &script)) return 0;
  const int64_t at =
      start.wYear != 0 ? MsOfTime(start) : MsOfTime(marbix::sim::TimeOf("2000-01-01 00:00:00"));
  sim.StartPlayer(this, file, script, info, at);
  return 1;
}

int CPlayerFile::OpenPlayer(NetStreamInfo* stream, int flag, CNetDevice* device) {
  Simulator& sim = Simulator::Get();
  if (stream == nullptr) {
    sim.Log(this, "OpenPlayer", "null record");
    return 0;
  }
  sim.StopStream(this);
  m_NetStreamInfo = *stream;
  m_PlayerInfo = *stream;
  m_NetDeviceInfo = device != nullptr ? device->GetDeviceInfo() : NetDeviceInfo();
  sim.Log(this, "OpenPlayer",
          Format("ip=%s port=%d user=%s channels=0x%x flag=%d time=%s streamtype=%d "
                 "notifywnd=%p notifymsg=%u text=%s windows=%s",
                 m_NetDeviceInfo.m_Address.GetString(), m_NetDeviceInfo.m_Port,
                 m_NetDeviceInfo.m_User.GetString(), static_cast<unsigned>(stream->m_Channel), flag,
                 stream->m_Time.GetString(), stream->m_StreamType,
                 static_cast<void*>(stream->m_NotifyWnd), stream->m_NotifyMsg,
                 stream->m_Text.GetString(), WindowsText(*stream).c_str()));
  m_strPath = "";
  return StartSession(false, *stream, ParseStartTime(stream->m_Time));
}

int CPlayerFile::OpenFile(LPCSTR path, PlayerInfo* player, int flag) {
  Simulator& sim = Simulator::Get();
  const std::string file = PathOf(path);
  sim.Log(
      this, "OpenFile",
      player != nullptr
          ? Format("path=%s flag=%d channels=0x%x streamtype=%d notifywnd=%p notifymsg=%u "
                   "text=%s windows=%s",
                   file.c_str(), flag, static_cast<unsigned>(player->m_Channel),
                   player->m_StreamType, static_cast<void*>(player->m_NotifyWnd),
                   player->m_NotifyMsg, player->m_Text.GetString(), WindowsText(*player).c_str())
          : Format("path=%s flag=%d", file.c_str(), flag));
  if (file.empty() || player == nullptr) return 0;
  sim.StopStream(this);
  m_PlayerInfo = *player;
  m_strPath = file.c_str();
  return StartSession(true, *player, SYSTEMTIME{});
}

int CPlayerFile::Play() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "Play", "");
  return sim.WithPlayer(this, [](PlayerSession& s, uint64_t now) { s.Run(now, 1); }) ? 1 : 0;
}

int CPlayerFile::RPlay() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "RPlay", "");
  return sim.WithPlayer(this, [](PlayerSession& s, uint64_t now) { s.Run(now, -1); }) ? 1 : 0;
}

int CPlayerFile::Pause(int pause) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "Pause", Format("%d", pause));
  return sim.WithPlayer(this,
                        [pause](PlayerSession& s, uint64_t now) {
                          if (pause != 0) {
                            s.Pause(now);
                          } else {
                            s.Resume(now);
                          }
                        })
             ? 1
             : 0;
}

int CPlayerFile::Stop() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "Stop", "");
  return sim.WithPlayer(this, [](PlayerSession& s, uint64_t now) { s.Stop(now); }) ? 1 : 0;
}

int CPlayerFile::CloseFile() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "CloseFile", "");
  return sim.StopStream(this) ? 1 : 0;
}

int CPlayerFile::ClosePlayer() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "ClosePlayer", "");
  const bool open = sim.StopStream(this);
  m_strPath = "";
  return open ? 1 : 0;
}

int CPlayerFile::SetCurTime(SYSTEMTIME* time) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "SetCurTime", TimeText(time));
  if (time == nullptr) return 0;
  const int64_t position = MsOfTime(*time);
  return sim.WithPlayer(this, [position](PlayerSession& s, uint64_t now) { s.Seek(now, position); })
             ? 1
             : 0;
}

int CPlayerFile::GetCurTime(SYSTEMTIME* time) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "GetCurTime", "");
  if (time == nullptr) return 0;
  int64_t position = 0;
  if (!sim.WithPlayer(
          this, [&](PlayerSession& s, uint64_t now) { position = s.Position(now); }, false)) {
    *time = SYSTEMTIME{};
    return 0;
  }
  *time = TimeOfMs(position);
  return 1;
}

int CPlayerFile::SetPlaySpeed(int rate) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "SetPlaySpeed", Format("%d", rate));
  if (!sim.WithPlayer(this, [rate](PlayerSession& s, uint64_t now) { s.SetRate(now, rate); })) {
    return 0;
  }
  m_nRate = rate;
  return 1;
}

int CPlayerFile::GetPlaySpeed() {
  Simulator::Get().Log(this, "GetPlaySpeed", "");
  return m_nRate;
}

int CPlayerFile::SetSound(int volume, int window) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "SetSound", Format("volume=%d window=%d", volume, window));
  return sim.WithPlayer(
             this, [](PlayerSession&, uint64_t) {}, false)
             ? 1
             : 0;
}

int CPlayerFile::SetEnableSound(int enable, int window) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "SetEnableSound", Format("enable=%d window=%d", enable, window));
  return sim.WithPlayer(
             this, [](PlayerSession&, uint64_t) {}, false)
             ? 1
             : 0;
}

int CPlayerFile::SetNextFrame() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "SetNextFrame", "");
  return sim.WithPlayer(this, [](PlayerSession& s, uint64_t now) { s.Step(now, kFrameStepMs); })
             ? 1
             : 0;
}

int CPlayerFile::SetPreFrame() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "SetPreFrame", "");
  return sim.WithPlayer(this, [](PlayerSession& s, uint64_t now) { s.Step(now, -kFrameStepMs); })
             ? 1
             : 0;
}

int CPlayerFile::CapturePic(LPCSTR path, int* channel, unsigned char flag) {
  Simulator& sim = Simulator::Get();
  const std::string file = PathOf(path);
  sim.Log(this, "CapturePic",
          Format("path=%s channel=%d flag=%u", file.c_str(), channel != nullptr ? *channel : -1,
                 static_cast<unsigned>(flag)));
  if (file.empty() || channel == nullptr) return 0;
  const int c = *channel;
  std::string label;
  bool recorded = false;
  int64_t position = 0;
  int width = 0, height = 0;
  if (!sim.WithPlayer(
          this,
          [&](PlayerSession& s, uint64_t now) {
            position = s.Position(now);
            label = Format("CH%d %s", c + 1, TimeTextOfMs(position).c_str());
            recorded = s.Recorded(c, position);
            width = s.script.pictureWidth;
            height = s.script.pictureHeight;
          },
          false)) {
    return 0;
  }
  return marbix::detail::WritePlayerPicture(file, width, height, label, recorded, position) ? 1 : 0;
}

int CPlayerFile::CapturePicByTime(LPCSTR path, int* mask, SYSTEMTIME* start, SYSTEMTIME* end) {
  Simulator& sim = Simulator::Get();
  const std::string file = PathOf(path);
  sim.Log(this, "CapturePicByTime",
          Format("path=%s mask=0x%x start=%s end=%s", file.c_str(),
                 mask != nullptr ? static_cast<unsigned>(*mask) : 0u, TimeText(start).c_str(),
                 TimeText(end).c_str()));
  if (file.empty() || mask == nullptr || start == nullptr || end == nullptr) return 0;
  const int c = FirstChannel(static_cast<unsigned>(*mask));
  const int64_t from = MsOfTime(*start);
  if (c < 0 || from > MsOfTime(*end)) return 0;
  std::string label = Format("CH%d %s", c + 1, TimeTextOfMs(from).c_str());
  bool recorded = false;
  int width = 0, height = 0;
  if (!sim.WithPlayer(
          this,
          [&](PlayerSession& s, uint64_t) {
            recorded = s.Recorded(c, from);
            width = s.script.pictureWidth;
            height = s.script.pictureHeight;
          },
          false)) {
    return 0;
  }
  return marbix::detail::WritePlayerPicture(file, width, height, label, recorded, from) ? 1 : 0;
}

PlayerStateInfo CPlayerFile::GetPlayerState() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "GetPlayerState", "");
  PlayerStateInfo info;
  info.m_Value[PlayerStateInfo::kState] = 1;
  sim.WithPlayer(
      this,
      [&](PlayerSession& s, uint64_t now) {
        s.Settle(now);
        info = s.Reported();
      },
      false);
  return info;
}
