#include "video/bridge/ProviderOwner.h"

namespace {

const CString& NoText() {
  static const CString none;
  return none;
}

}  // namespace

CProviderOwnerBase::~CProviderOwnerBase() = default;

template <class T>
CProviderOwner<T>::CProviderOwner() : m_strMessage1(""), m_strMessage2(""), m_strMessage3("") {}

template <class T>
CProviderOwner<T>::CProviderOwner(const CProviderOwner& other)
    : CProviderOwnerBase(other),
      m_pProvider(nullptr),
      m_nOwnerValue(other.m_nOwnerValue),
      m_strMessage1(other.m_strMessage1),
      m_strMessage2(other.m_strMessage2),
      m_strMessage3(other.m_strMessage3) {}

template <class T>
CProviderOwner<T>& CProviderOwner<T>::operator=(const CProviderOwner& other) {
  // The provider is not copied: two owners of one provider would both delete it.
  m_nOwnerValue = other.m_nOwnerValue;
  m_strMessage1 = other.m_strMessage1;
  m_strMessage2 = other.m_strMessage2;
  m_strMessage3 = other.m_strMessage3;
  return *this;
}

template <class T>
CProviderOwner<T>::~CProviderOwner() {
  if (m_pProvider != nullptr) {
    delete m_pProvider;
    m_pProvider = nullptr;
  }
}

template <class T>
T* CProviderOwner<T>::GetProvider() {
  return m_pProvider;
}

template <class T>
void CProviderOwner<T>::SetProvider(T* provider) {
  m_pProvider = provider;
}

template <class T>
CProviderBase* CProviderOwner<T>::GetParentProvider() {
  return m_pProvider != nullptr ? m_pProvider->GetParentProvider() : nullptr;
}

template <class T>
CProviderOwnerBase* CProviderOwner<T>::GetParentOwner() {
  if (m_pProvider == nullptr) return nullptr;
  CProviderBase* parent = m_pProvider->GetParentProvider();
  return parent != nullptr ? parent->GetProviderOwner() : nullptr;
}

template <class T>
int CProviderOwner<T>::GetProviderSupport(int feature, int detail) {
  return m_pProvider != nullptr ? m_pProvider->GetProviderSupport(feature, detail) : 0;
}

template <class T>
int CProviderOwner<T>::SendProviderMessage(int code, INT_PTR a, INT_PTR b, LPCSTR text) {
  CString* kept = code == EProviderMsg_ConfigFolder ? &m_strMessage1
                  : code == EProviderMsg_Text2      ? &m_strMessage2
                  : code == EProviderMsg_Text3      ? &m_strMessage3
                                                    : nullptr;
  if (kept != nullptr) {
    *kept = text != nullptr ? text : "";
    return 0;
  }
  return m_pProvider != nullptr ? m_pProvider->SendProviderMessage(code, a, b, text) : 0;
}

template <class T>
int CProviderOwner<T>::GetProviderMessage(int code, int& a, int& b, int& c) {
  return m_pProvider != nullptr ? m_pProvider->GetProviderMessage(code, a, b, c) : 0;
}

template <class T>
int CProviderOwner<T>::SetMosaicsPara(int channel, const RECT* rects, int count, int a, int b,
                                      int c) {
  return m_pProvider != nullptr ? m_pProvider->SetMosaicsPara(channel, rects, count, a, b, c) : 0;
}

template <class T>
int CProviderOwner<T>::GetMosaicsPara(int channel, RECT* rects, int& count, int& a, int& b,
                                      int& c) {
  return m_pProvider != nullptr ? m_pProvider->GetMosaicsPara(channel, rects, count, a, b, c) : 0;
}

template <class T>
int CProviderOwner<T>::SetMosaicsMode(int channel, long mode) {
  return m_pProvider != nullptr ? m_pProvider->SetMosaicsMode(channel, mode) : 0;
}

template <class T>
int CProviderOwner<T>::SetScalePara(int channel, RECT* rect, int a, int b, HWND wnd, RECT* rect2) {
  return m_pProvider != nullptr ? m_pProvider->SetScalePara(channel, rect, a, b, wnd, rect2) : 0;
}

template <class T>
const CString& CProviderOwner<T>::GetMessageText(int code) const {
  switch (code) {
    case EProviderMsg_ConfigFolder:
      return m_strMessage1;
    case EProviderMsg_Text2:
      return m_strMessage2;
    case EProviderMsg_Text3:
      return m_strMessage3;
    default:
      return NoText();
  }
}

template class CProviderOwner<CProviderNetStream>;
template class CProviderOwner<CProviderPlayerFile>;
template class CProviderOwner<CProviderNetDownload>;
