#include "platform/stream/Marbix.h"
#include "platform/stream/detail/Providers.h"
#include "platform/stream/detail/Simulator.h"

using marbix::detail::CoreOf;
using marbix::detail::Format;
using marbix::detail::NewProvider;
using marbix::detail::Simulator;

namespace {

constexpr const char* kKind = "download";

}  // namespace

CNetDownload::CNetDownload() { SetProvider(NewProvider<CProviderNetDownload>(this, this, kKind)); }

CNetDownload::CNetDownload(const CNetDownload& other)
    : CMarbixTarget(other),
      CProviderOwner<CProviderNetDownload>(other),
      m_nState(other.m_nState),
      m_nValueA(other.m_nValueA),
      m_nValueB(other.m_nValueB) {
  SetProvider(NewProvider<CProviderNetDownload>(this, this, kKind, other.m_pProvider));
}

CNetDownload& CNetDownload::operator=(const CNetDownload& other) {
  if (this == &other) return *this;
  CMarbixTarget::operator=(other);
  CProviderOwner<CProviderNetDownload>::operator=(other);
  m_nState = other.m_nState;
  m_nValueA = other.m_nValueA;
  m_nValueB = other.m_nValueB;
  if (auto* mine = CoreOf(m_pProvider)) {
    if (auto* theirs = CoreOf(other.m_pProvider)) mine->CopySettings(*theirs);
  }
  return *this;
}

CNetDownload::~CNetDownload() = default;

int CNetDownload::SetNetDownloadInfo(int state, int answer, int extra) {
  Simulator::Get().Log(this, "SetNetDownloadInfo",
                       Format("state=%d answer=%d extra=%d", state, answer, extra));
  return 1;
}

int CNetDownload::GetNetDownloadFileState(int& a, int& b) {
  Simulator::Get().Log(this, "GetNetDownloadFileState", "");
  a = m_nValueA;
  b = m_nValueB;
  return m_nState;
}

int CNetDownload::NetDownloadClose() {
  Simulator::Get().Log(this, "NetDownloadClose", "");
  m_nState = 0;
  return 1;
}
