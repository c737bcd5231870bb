// The simulator's providers: what a stream, player or download keeps of provider messages,
// masks and zoom, and the device its 1202 requests go to. Private to libMarbix. Used on the
// user-interface thread only; the library thread never reads a provider.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/stream/MarbixProvider.h"
#include "platform/stream/detail/Simulator.h"

namespace marbix::detail {

class ProviderCore {
 public:
  ProviderCore(const void* object, const char* kind) : m_pObject(object), m_szKind(kind) {}

  // The device channel that 1202 requests go to, set at every open of a stream.
  void SetDevice(const DeviceKey& key, int level);
  // A player's device or file, whose playback script answers 1202 requests; set at every open.
  void SetPlayback(const PlaybackKey& key);
  // Takes the settings of another provider (a copied object's), not its object or device.
  void CopySettings(const ProviderCore& other);

  int GetProviderSupport(int feature, int detail);
  int SendProviderMessage(int code, INT_PTR a, INT_PTR b, LPCSTR text);
  int SetMosaicsPara(int channel, const RECT* rects, int count, int a, int b, int c);
  int GetMosaicsPara(int channel, RECT* rects, int& count, int& a, int& b, int& c);
  int SetMosaicsMode(int channel, long mode);
  int SetScalePara(int channel, RECT* rect, int a, int b, HWND wnd, RECT* rect2);
  int GetProviderMessage(int code, int& a, int& b, int& c);

 private:
  struct Masks {
    std::vector<RECT> rects;
    int a = 0;
    int b = 0;
    int c = 0;
  };
  int SendJson(INT_PTR request, INT_PTR buffer, INT_PTR size);

  const void* m_pObject;
  const char* m_szKind;
  DeviceKey m_Device;
  bool m_bHasDevice = false;
  PlaybackKey m_Playback;
  bool m_bHasPlayback = false;
  int m_nLevel = 0;
  std::map<int, Masks> m_Masks;
  std::map<int, long> m_MaskModes;
  std::map<int, RECT> m_Scales;
};

// One provider of the interface `Base` (CProviderNetStream, CProviderPlayerFile or
// CProviderNetDownload), owned by the library object `owner`.
template <class Base>
class SimProvider final : public Base {
 public:
  SimProvider(CProviderOwnerBase* owner, const void* object, const char* kind)
      : m_pOwner(owner), m_Core(object, kind) {}

  ProviderCore& Core() { return m_Core; }

  CProviderBase* GetParentProvider() override { return nullptr; }
  CProviderOwnerBase* GetProviderOwner() override { return m_pOwner; }
  int GetProviderSupport(int feature, int detail) override {
    return m_Core.GetProviderSupport(feature, detail);
  }
  int SendProviderMessage(int code, INT_PTR a, INT_PTR b, LPCSTR text) override {
    return m_Core.SendProviderMessage(code, a, b, text);
  }
  int SetMosaicsPara(int channel, const RECT* rects, int count, int a, int b, int c) override {
    return m_Core.SetMosaicsPara(channel, rects, count, a, b, c);
  }
  int GetMosaicsPara(int channel, RECT* rects, int& count, int& a, int& b, int& c) override {
    return m_Core.GetMosaicsPara(channel, rects, count, a, b, c);
  }
  int SetMosaicsMode(int channel, long mode) override {
    return m_Core.SetMosaicsMode(channel, mode);
  }
  int SetScalePara(int channel, RECT* rect, int a, int b, HWND wnd, RECT* rect2) override {
    return m_Core.SetScalePara(channel, rect, a, b, wnd, rect2);
  }
  int GetProviderMessage(int code, int& a, int& b, int& c) override {
    return m_Core.GetProviderMessage(code, a, b, c);
  }

 private:
  CProviderOwnerBase* m_pOwner;
  ProviderCore m_Core;
};

// The simulator's provider behind an owner, or null when the owner holds another one.
template <class Base>
ProviderCore* CoreOf(Base* provider) {
  auto* own = dynamic_cast<SimProvider<Base>*>(provider);
  return own != nullptr ? &own->Core() : nullptr;
}

// A new provider for `owner`, with the settings of `from` when that is the simulator's.
template <class Base>
Base* NewProvider(CProviderOwnerBase* owner, const void* object, const char* kind,
                  Base* from = nullptr) {
  auto* provider = new SimProvider<Base>(owner, object, kind);
  if (ProviderCore* source = CoreOf(from)) provider->Core().CopySettings(*source);
  return provider;
}

}  // namespace marbix::detail
