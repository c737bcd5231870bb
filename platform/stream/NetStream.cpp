/*
 * Runs a simulated live stream: an open stores copies of the caller's records, asks the shared
 * simulator whether the device accepts, and registers the object there under its own address.
 * Events then come back through DeliverLibraryEvent, which posts them to the notify window or
 * hands them to NotifyMessage. Whether a stream is open is known only to the simulator, so the
 * other operations ask it first or return its answer. Because the simulator holds the object's
 * address, the destructors must stop the stream before the object goes.
 */
#include <cstring>

#include "platform/stream/Marbix.h"
#include "platform/stream/detail/Providers.h"
#include "platform/stream/detail/Simulator.h"
#include "platform/stream/detail/TestPicture.h"
#include "platform/win/Clock.h"
#include "platform/win/MessageQueue.h"

using marbix::detail::CoreOf;
using marbix::detail::DeviceKey;
using marbix::detail::Format;
using marbix::detail::NewProvider;
using marbix::detail::Simulator;

namespace {

constexpr const char* kKind = "stream";

// The open's arguments for the call log. The password stays out.
std::string OpenArguments(const NetStreamInfo& stream, const NetDeviceInfo& device) {
  return Format(
      "ip=%s port=%d channel=%d devicetype=%d type=%d text=%s user=%s forward=%d forwardip=%s "
      "forwardport=%d streamtype=%d wnd=%p notifywnd=%p notifymsg=%u display=%d save=%d sound=%d",
      device.m_Address.GetString(), device.m_Port, stream.m_Channel, device.m_DeviceType,
      static_cast<int>(stream.m_DeviceType), device.m_Text.GetString(), device.m_User.GetString(),
      device.m_Forward, device.m_ForwardAddress.GetString(), device.m_ForwardPort,
      stream.m_StreamType, static_cast<void*>(stream.m_PlayWnd[0]),
      static_cast<void*>(stream.m_NotifyWnd), stream.m_NotifyMsg, stream.m_DisplayValue,
      stream.m_Save, stream.m_Sound);
}

}  // namespace

// ---- CNetStream ------------------------------------------------------------------------------

CNetStream::CNetStream() { SetProvider(NewProvider<CProviderNetStream>(this, this, kKind)); }

// Copies records and settings but not the session: nothing here starts a stream for the new
// object, which needs an OpenNetStream of its own.
CNetStream::CNetStream(const CNetStream& other)
    : CMarbixTarget(other),
      CProviderOwner<CProviderNetStream>(other),
      m_NetStreamInfo(other.m_NetStreamInfo),
      m_PlayerInfo(other.m_PlayerInfo),
      m_NetDeviceInfo(other.m_NetDeviceInfo),
      m_nSave(other.m_nSave),
      m_nSound(other.m_nSound),
      m_nStreamChoice(other.m_nStreamChoice) {
  std::memcpy(m_nDisplay, other.m_nDisplay, sizeof m_nDisplay);
  SetProvider(NewProvider<CProviderNetStream>(this, this, kKind, other.m_pProvider));
}

CNetStream& CNetStream::operator=(const CNetStream& other) {
  if (this == &other) return *this;
  CMarbixTarget::operator=(other);
  CProviderOwner<CProviderNetStream>::operator=(other);
  m_NetStreamInfo = other.m_NetStreamInfo;
  m_PlayerInfo = other.m_PlayerInfo;
  m_NetDeviceInfo = other.m_NetDeviceInfo;
  m_nSave = other.m_nSave;
  m_nSound = other.m_nSound;
  std::memcpy(m_nDisplay, other.m_nDisplay, sizeof m_nDisplay);
  m_nStreamChoice = other.m_nStreamChoice;
  // Settings pass from provider to provider and the pointer itself is not taken over, so each
  // object goes on owning its own. The step is skipped when either side has no core.
  if (auto* mine = CoreOf(m_pProvider)) {
    if (auto* theirs = CoreOf(other.m_pProvider)) mine->CopySettings(*theirs);
  }
  return *this;
}

// For a CNetStreamAsync this is the second stop, after the one in its own destructor, so
// StopStream has to accept an object with no stream.
CNetStream::~CNetStream() { Simulator::Get().StopStream(this); }

int CNetStream::OpenNetStream(NetStreamInfo* stream, NetDeviceInfo* device) {
  Simulator& sim = Simulator::Get();
  if (stream == nullptr || device == nullptr) {
    sim.Log(this, "OpenNetStream", "null record");
    return 0;
  }
  // The running stream ends before the records it was opened with are overwritten, and it stays
  // ended even if the new open is refused. A null record returns earlier and leaves it running.
  sim.StopStream(this);
  m_NetStreamInfo = *stream;
  m_PlayerInfo = *stream;
  m_NetDeviceInfo = *device;
  std::memcpy(m_nDisplay, stream->m_Display, sizeof m_nDisplay);
  sim.Log(this, "OpenNetStream", OpenArguments(*stream, *device));

  const DeviceKey key{device->m_Address.GetString(), device->m_Port, stream->m_Channel};
  // Done before the open is tried, so the provider knows the device and stream type even after a
  // refusal.
  if (auto* core = CoreOf(m_pProvider)) core->SetDevice(key, stream->m_StreamType);
  marbix::sim::DeviceScript script;
  // With failOpens = 2 the first two calls return 0 here and the third goes on. The 1 returned
  // below means accepted; the opened report follows as an event, after openDelayMs.
  if (!sim.TryOpen(key, &script)) return 0;
  // The cast gives null for a plain CNetStream, which tells the simulator which kind it has. The
  // stored record is passed, not the caller's.
  sim.StartStream(this, dynamic_cast<CNetStreamAsync*>(this), key, script, m_NetStreamInfo);
  return 1;
}

int CNetStream::CloseNetStream() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "CloseNetStream", "");
  sim.StopStream(this);
  return 1;
}

int CNetStream::SetEnableSave(int save) {
  Simulator::Get().Log(this, "SetEnableSave", Format("%d", save));
  m_nSave = save;
  return 1;
}

int CNetStream::SetEnableSound(int sound) {
  Simulator::Get().Log(this, "SetEnableSound", Format("%d", sound));
  m_nSound = sound;
  return 1;
}

int CNetStream::CapturePic(LPCSTR path, int length, int flag) {
  Simulator& sim = Simulator::Get();
  // The path need not be zero-terminated: at most `length` bytes are read, fewer if a zero comes
  // first. "a.bmp" with length 3 gives "a.b"; a null path or a length of 0 or less gives an empty
  // name, which is logged and then refused.
  const std::string file = path != nullptr && length > 0
                               ? std::string(path, strnlen(path, static_cast<size_t>(length)))
                               : std::string();
  sim.Log(this, "CapturePic", Format("path=%s length=%d flag=%d", file.c_str(), length, flag));
  if (file.empty() || !sim.IsOpened(this)) return 0;
  const DeviceKey key{m_NetDeviceInfo.m_Address.GetString(), m_NetDeviceInfo.m_Port,
                      m_NetStreamInfo.m_Channel};
  // The script is looked up at capture time, by the address, port and channel of the last open,
  // not kept from that open.
  const marbix::sim::DeviceScript script = sim.ScriptFor(key);
  HWND wnd = nullptr;
  std::string name;
  sim.PictureTarget(this, &wnd, &name);
  return marbix::detail::WriteTestPicture(file, script.pictureWidth, script.pictureHeight, name,
                                          winplat::Clock::NowMs())
             ? 1
             : 0;
}

int CNetStream::GetDisplayParam(int& brightness, int& contrast, int& saturation, int& hue,
                                Tovric_Display_Para& para) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "GetDisplayParam", "");
  // Without an open stream the caller's variables are left untouched.
  if (!sim.IsOpened(this)) return 0;
  brightness = m_nDisplay[0];
  contrast = m_nDisplay[1];
  saturation = m_nDisplay[2];
  hue = m_nDisplay[3];
  const DeviceKey key{m_NetDeviceInfo.m_Address.GetString(), m_NetDeviceInfo.m_Port,
                      m_NetStreamInfo.m_Channel};
  const marbix::sim::DeviceScript script = sim.ScriptFor(key);
  para = Tovric_Display_Para();
  // Fills the first 8 of the 16 ints; the reset above leaves the other 8 at zero. These values
  // come from the script, while the four above come from the last open or SetDisplayParam.
  std::memcpy(para.m_Value, script.displayPara, sizeof script.displayPara);
  return 1;
}

int CNetStream::SetDisplayParam(int brightness, int contrast, int saturation, int hue) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "SetDisplayParam", Format("%d,%d,%d,%d", brightness, contrast, saturation, hue));
  // Stored even when no stream is open and 0 is returned, but the next OpenNetStream replaces them
  // with its record's m_Display. Values meant to last are set after the open or in the record.
  m_nDisplay[0] = brightness;
  m_nDisplay[1] = contrast;
  m_nDisplay[2] = saturation;
  m_nDisplay[3] = hue;
  return sim.IsOpened(this) ? 1 : 0;
}

int CNetStream::ControlPTZ(int command, int argument) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "ControlPTZ", Format("command=%d argument=%d", command, argument));
  if (!sim.IsOpened(this)) return 0;
  // Other commands are accepted too while the stream is open, but change nothing here.
  if (command == EPtzCmd_MainStream || command == EPtzCmd_SubStream) m_nStreamChoice = command;
  return 1;
}

int CNetStream::IsStreamOpened() const { return Simulator::Get().IsOpened(this) ? 1 : 0; }

// The event code travels on as wParam of the window's own message: an opened report becomes
// PostMessage(wnd, 1324, 1, 0) for a window that asked for 1324. Returns 1 when the event was
// passed on, 0 otherwise.
int CNetStream::DeliverLibraryEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  Simulator& sim = Simulator::Get();
  HWND wnd = nullptr;
  UINT notifyMsg = 0;
  switch (message) {
    case ENetStreamNotify_Opened:
    case ENetStreamNotify_Closed:
      // A null window would post to the library thread's own queue.
      if (!sim.NotifyTarget(this, &wnd, &notifyMsg) || wnd == nullptr) return 0;
      return PostMessage(wnd, notifyMsg, message, 0) ? 1 : 0;
    case ENetStreamNotify_VersionJson: {
      char* text = reinterpret_cast<char*>(lParam);
      // Ownership of the text moves with a successful post, and the receiver frees it. In the
      // other cases it is still ours, so exactly one side frees it.
      if (sim.NotifyTarget(this, &wnd, &notifyMsg) && wnd != nullptr &&
          PostMessage(wnd, notifyMsg, message, lParam)) {
        return 1;
      }
      MarbixFreeText(text);  // nobody received it
      return 0;
    }
    case EBixMsg_Status: {
      if (lParam == 0) return 0;
      CBixMessage bix;
      bix.m_Code = EBixMsg_Status;
      bix.m_Payload = reinterpret_cast<void*>(lParam);
      // The call is synchronous and `bix` lives on this stack frame, so a handler must copy what
      // it wants to keep before returning.
      NotifyMessage(&bix);
      return 1;
    }
    default:
      return 0;
  }
}

int CNetStream::DrawLibraryPicture() {
  HWND wnd = nullptr;
  std::string name;
  if (!Simulator::Get().PictureTarget(this, &wnd, &name) || wnd == nullptr) return 0;
  // Uses the shared clock, so under the manual clock the picture's time moves only when a test
  // advances it.
  return marbix::detail::DrawTestPicture(wnd, name, winplat::Clock::NowMs()) ? 1 : 0;
}

// ---- CNetStreamAsync -------------------------------------------------------------------------

CNetStreamAsync::CNetStreamAsync() = default;

CNetStreamAsync::CNetStreamAsync(const CNetStreamAsync& other) : CNetStream(other) {}

CNetStreamAsync& CNetStreamAsync::operator=(const CNetStreamAsync& other) {
  CNetStream::operator=(other);
  return *this;
}

CNetStreamAsync::~CNetStreamAsync() {
  // Before this part goes: the library thread calls its virtual operations.
  Simulator::Get().StopStream(this);
}

int CNetStreamAsync::RunThread() {
  // The result is dropped: a stream without a window still returns 1.
  DrawLibraryPicture();
  return 1;
}

int CNetStreamAsync::OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DeliverLibraryEvent(message, wParam, lParam);
}
