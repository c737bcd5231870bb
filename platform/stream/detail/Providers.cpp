#include "platform/stream/detail/Providers.h"

#include <algorithm>
#include <cstring>

namespace marbix::detail {

namespace {

std::string RectText(const RECT* rect) {
  if (rect == nullptr) return "null";
  return Format("%ld,%ld,%ld,%ld", static_cast<long>(rect->left), static_cast<long>(rect->top),
                static_cast<long>(rect->right), static_cast<long>(rect->bottom));
}

}  // namespace

void ProviderCore::SetDevice(const DeviceKey& key, int level) {
  m_Device = key;
  m_bHasDevice = true;
  if (level >= 0 && level <= 4) m_nLevel = level;
}

void ProviderCore::SetPlayback(const PlaybackKey& key) {
  m_Playback = key;
  m_bHasPlayback = true;
}

void ProviderCore::CopySettings(const ProviderCore& other) {
  m_nLevel = other.m_nLevel;
  m_Masks = other.m_Masks;
  m_MaskModes = other.m_MaskModes;
  m_Scales = other.m_Scales;
}

int ProviderCore::GetProviderSupport(int feature, int detail) {
  Simulator::Get().Log(m_pObject, "GetProviderSupport",
                       Format("%s feature=%d detail=%d", m_szKind, feature, detail));
  return feature == EProviderMsg_VideoLevel || feature == EProviderMsg_Json ? 1 : 0;
}

int ProviderCore::SendProviderMessage(int code, INT_PTR a, INT_PTR b, LPCSTR text) {
  if (code == EProviderMsg_Json && text != nullptr) {
    return SendJson(a, b, reinterpret_cast<INT_PTR>(text));
  }
  Simulator::Get().Log(m_pObject, "SendProviderMessage",
                       Format("%s code=%d a=%lld b=%lld", m_szKind, code, static_cast<long long>(a),
                              static_cast<long long>(b)));
  switch (code) {
    case EProviderMsg_VideoLevel:
      if (a < 0 || a > 4) return 0;
      m_nLevel = static_cast<int>(a);
      return 1;
    case EProviderMsg_Json:
      // The main or sub stream for the channels of a mask: taken, as a device would.
      return 1;
    default:
      return 0;
  }
}

int ProviderCore::SendJson(INT_PTR request, INT_PTR buffer, INT_PTR size) {
  const char* ask = reinterpret_cast<const char*>(request);
  char* reply = reinterpret_cast<char*>(buffer);
  // Requests may carry credentials: their values stay out of the log.
  Simulator::Get().Log(
      m_pObject, "SendProviderMessage",
      Format("%s code=1202 size=%lld request=%s", m_szKind, static_cast<long long>(size),
             ask != nullptr ? MaskCredentials(ask).c_str() : "null"));
  if (ask == nullptr || reply == nullptr || size <= 0) return -1;
  reply[0] = '\0';
  sim::JsonHandler handler;
  bool noTerminator = false;
  if (m_bHasPlayback) {
    const sim::PlaybackScript script = Simulator::Get().PlaybackScriptFor(m_Playback);
    handler = script.json;
    noTerminator = script.jsonNoTerminator;
  } else if (m_bHasDevice) {
    handler = Simulator::Get().ScriptFor(m_Device).json;
  }
  if (!handler) return -1;
  std::string answer;
  const int result = handler(ask, answer);
  const size_t whole = static_cast<size_t>(std::min<INT_PTR>(size, kMarbixJsonReplySize));
  if (noTerminator) {
    // A faulty library: every byte of the buffer written, no zero after the text.
    answer.resize(whole, ' ');
    std::memcpy(reply, answer.data(), whole);
    return result;
  }
  // Cut to the buffer with room for the terminating zero.
  const size_t n = std::min(answer.size(), whole - 1);
  std::memcpy(reply, answer.data(), n);
  reply[n] = '\0';
  return result;
}

int ProviderCore::SetMosaicsPara(int channel, const RECT* rects, int count, int a, int b, int c) {
  Simulator::Get().Log(
      m_pObject, "SetMosaicsPara",
      Format("%s channel=%d count=%d a=%d b=%d c=%d", m_szKind, channel, count, a, b, c));
  if (count < 0 || count > kMarbixMaxMosaics || (count > 0 && rects == nullptr)) return 0;
  Masks& masks = m_Masks[channel];
  masks.rects.assign(rects, rects + count);
  masks.a = a;
  masks.b = b;
  masks.c = c;
  return 1;
}

int ProviderCore::GetMosaicsPara(int channel, RECT* rects, int& count, int& a, int& b, int& c) {
  Simulator::Get().Log(m_pObject, "GetMosaicsPara", Format("%s channel=%d", m_szKind, channel));
  auto it = m_Masks.find(channel);
  if (rects == nullptr || it == m_Masks.end()) return 0;
  const Masks& masks = it->second;
  count = static_cast<int>(masks.rects.size());
  std::copy(masks.rects.begin(), masks.rects.end(), rects);
  a = masks.a;
  b = masks.b;
  c = masks.c;
  return 1;
}

int ProviderCore::SetMosaicsMode(int channel, long mode) {
  Simulator::Get().Log(m_pObject, "SetMosaicsMode",
                       Format("%s channel=%d mode=%ld", m_szKind, channel, mode));
  m_MaskModes[channel] = mode;
  return 1;
}

int ProviderCore::SetScalePara(int channel, RECT* rect, int a, int b, HWND wnd, RECT* rect2) {
  Simulator::Get().Log(
      m_pObject, "SetScalePara",
      Format("%s channel=%d rect=%s a=%d b=%d wnd=%p rect2=%s", m_szKind, channel,
             RectText(rect).c_str(), a, b, static_cast<void*>(wnd), RectText(rect2).c_str()));
  if (rect == nullptr) return 0;
  m_Scales[channel] = *rect;
  return 1;
}

int ProviderCore::GetProviderMessage(int code, int& a, int& b, int& c) {
  Simulator::Get().Log(m_pObject, "GetProviderMessage", Format("%s code=%d", m_szKind, code));
  if (code != EProviderMsg_VideoLevel) return 0;
  a = m_nLevel;
  b = 0;
  c = 0;
  return 1;
}

}  // namespace marbix::detail
