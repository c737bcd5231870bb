// The stream library's provider objects, as the provider owner (video/bridge/ProviderOwner.h)
// sees them. A provider does the work behind one stream, player or download object; its owner
// holds it and forwards provider messages, masks and zoom to it. Header only: these are
// interfaces, and the library makes the objects behind them.
//
//   CProviderNetStream* p = stream.GetProvider();      // the library's, owned by the stream
//   int level = 0, a = 0, b = 0;
//   p->SendProviderMessage(EProviderMsg_VideoLevel, 3, 0, nullptr);
//   p->GetProviderMessage(EProviderMsg_VideoLevel, level, a, b);   // level 3
//
// Calls come from the user-interface thread; a provider guards what its library thread reads.
#pragma once

#include "platform/stream/MarbixTypes.h"
#include "platform/win/WinTypes.h"

class CProviderOwnerBase;

class NUV_EXPORT CProviderBase {
 public:
  // Deleted by its owner (CProviderOwner<T>) through this destructor.
  virtual ~CProviderBase() {}
  // The provider this one works under (a device's, for example), or null. Not owned.
  virtual CProviderBase* GetParentProvider() = 0;
  // The owner that holds this provider, or null.
  virtual CProviderOwnerBase* GetProviderOwner() = 0;
  // Non-zero when the feature (a provider message code, a mask code) is supported.
  virtual int GetProviderSupport(int feature, int detail) = 0;
  // Codes 1 to 3 never arrive: the owner keeps those texts. 1001 (EProviderMsg_VideoLevel):
  // a = level 0..4, 1 when taken. 1202 (EProviderMsg_Json) has two forms: with a text request,
  // a = the request (LPCSTR cast to INT_PTR), b = the reply buffer (char*), and `text` carries
  // the buffer's size as a pointer-wide number (reinterpret_cast<LPCSTR>(INT_PTR(10240)));
  // the reply is written zero-terminated within that size and -1 means refused. With a null
  // `text`, a = 1 main stream / 0 sub stream, b = the channel mask; 1 when taken. Unknown codes
  // return 0.
  virtual int SendProviderMessage(int code, INT_PTR a, INT_PTR b, LPCSTR text) = 0;
  // Privacy masks of a channel. `rects` holds `count` rectangles, at most kMarbixMaxMosaics
  // (more are refused with 0); a null array with count 0 clears them. 1 when taken.
  virtual int SetMosaicsPara(int channel, const RECT* rects, int count, int a, int b, int c) = 0;
  // Reads back what SetMosaicsPara set: `rects` must hold kMarbixMaxMosaics rectangles; count
  // is filled (never above kMarbixMaxMosaics). 1 on success, 0 when nothing was set.
  virtual int GetMosaicsPara(int channel, RECT* rects, int& count, int& a, int& b, int& c) = 0;
  virtual int SetMosaicsMode(int channel, long mode) = 0;
  // Electronic zoom: `rect` in percent of the picture, (0, 0, 100, 100) the whole picture.
  virtual int SetScalePara(int channel, RECT* rect, int a, int b, HWND wnd, RECT* rect2) = 0;
  // 1001: a = the level last taken. 1 when answered, 0 for an unknown code.
  virtual int GetProviderMessage(int code, int& a, int& b, int& c) = 0;

 protected:
  CProviderBase() = default;
  CProviderBase(const CProviderBase&) = default;
  CProviderBase& operator=(const CProviderBase&) = default;
};

// The providers of the three library objects. They add nothing the owner calls; the library's
// own objects reach their providers' work through the library.
class NUV_EXPORT CProviderNetStream : public CProviderBase {};
class NUV_EXPORT CProviderPlayerFile : public CProviderBase {};
class NUV_EXPORT CProviderNetDownload : public CProviderBase {};
