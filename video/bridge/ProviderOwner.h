// The owner of one stream-library provider (platform/stream/MarbixProvider.h). The library's
// stream, player and download objects derive from CProviderOwner<T>; the module talks to the
// provider only through these operations.
//
//   stream.SendProviderMessage(EProviderMsg_ConfigFolder, 0, 0, folder);  // kept by the owner
//   stream.GetMessageText(EProviderMsg_ConfigFolder);                      // that text
//   stream.SendProviderMessage(EProviderMsg_VideoLevel, 4, 0, nullptr);    // to the provider
//   int level, a, b;
//   stream.GetProviderMessage(EProviderMsg_VideoLevel, level, a, b);
//
// Every operation that needs the provider returns 0 (or null) while none is set. The owner
// deletes its provider when it is destroyed. A copy (copy constructor) takes no provider: its
// provider is null until SetProvider, so no provider is ever deleted twice; an assignment copies
// the int and the three texts and leaves each object its own provider. The library's classes
// give their copies a provider of their own.
//
// User-interface thread, like the module's calls.
#pragma once

#include "frame/DVRExport.h"
#include "platform/stream/MarbixProvider.h"
#include "platform/win/CString.h"
#include "platform/win/WinUser.h"

class NUV_EXPORT CProviderOwnerBase {
 public:
  virtual ~CProviderOwnerBase();

 protected:
  CProviderOwnerBase() = default;
  CProviderOwnerBase(const CProviderOwnerBase&) = default;
  CProviderOwnerBase& operator=(const CProviderOwnerBase&) = default;
};

// T is CProviderNetStream, CProviderPlayerFile or CProviderNetDownload; the bridge library holds
// the three instances.
template <class T>
class NUV_EXPORT CProviderOwner : public CProviderOwnerBase {
 public:
  CProviderOwner();
  // Takes no provider (see above).
  CProviderOwner(const CProviderOwner& other);
  // Copies the int and the texts; the provider stays this object's own.
  CProviderOwner& operator=(const CProviderOwner& other);

  // Deletes the provider when one is set.
  ~CProviderOwner() override;
  virtual T* GetProvider();
  // Stores the pointer and takes ownership of it; a previous provider is not deleted (its
  // owner, the caller, deletes it).
  virtual void SetProvider(T* provider);
  virtual CProviderBase* GetParentProvider();
  // The owner of the provider's parent provider; null without provider or without parent.
  virtual CProviderOwnerBase* GetParentOwner();
  virtual int GetProviderSupport(int feature, int detail);
  // Codes 1, 2 and 3 keep `text` as this owner's first, second or third text and return 0 (a
  // null text keeps ""); nothing reaches the provider. Other codes go to the provider
  // unchanged (see CProviderBase::SendProviderMessage for 1001 and 1202).
  virtual int SendProviderMessage(int code, INT_PTR a, INT_PTR b, LPCSTR text);
  virtual int GetProviderMessage(int code, int& a, int& b, int& c);
  virtual int SetMosaicsPara(int channel, const RECT* rects, int count, int a, int b, int c);
  virtual int GetMosaicsPara(int channel, RECT* rects, int& count, int& a, int& b, int& c);
  virtual int SetMosaicsMode(int channel, long mode);
  virtual int SetScalePara(int channel, RECT* rect, int a, int b, HWND wnd, RECT* rect2);

  // The text kept by provider message 1, 2 or 3; "" for other codes.
  const CString& GetMessageText(int code) const;

 protected:
  T* m_pProvider = nullptr;  // owned
  int m_nOwnerValue = 0;     // copied with the object, not otherwise used
  CString m_strMessage1;     // provider message 1: the configuration folder
  CString m_strMessage2;
  CString m_strMessage3;
};

extern template class CProviderOwner<CProviderNetStream>;
extern template class CProviderOwner<CProviderPlayerFile>;
extern template class CProviderOwner<CProviderNetDownload>;
