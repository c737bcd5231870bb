/*
 * Answers download queries from a scripted list and fetches nothing itself.
 * GetNetDownloadFileState takes the next answer from the shared simulator, but the place in the
 * list is held in the object, so two objects walk the same script independently and a copy carries
 * on from where its source stood. NetDownloadClose silences an object until the simulator's script
 * generation changes.
 */
#include <algorithm>
#include <iterator>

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
      m_nValueB(other.m_nValueB),
      m_nScriptGeneration(other.m_nScriptGeneration),
      m_nScriptIndex(other.m_nScriptIndex),
      m_nClosedGeneration(other.m_nClosedGeneration) {
  std::copy(std::begin(other.m_nInfo), std::end(other.m_nInfo), std::begin(m_nInfo));
  // The copy needs a provider of its own: an owner deletes the one it holds, so a shared pointer
  // would be deleted twice.
  SetProvider(NewProvider<CProviderNetDownload>(this, this, kKind, other.m_pProvider));
}

CNetDownload& CNetDownload::operator=(const CNetDownload& other) {
  if (this == &other) return *this;
  CMarbixTarget::operator=(other);
  CProviderOwner<CProviderNetDownload>::operator=(other);
  m_nState = other.m_nState;
  m_nValueA = other.m_nValueA;
  m_nValueB = other.m_nValueB;
  std::copy(std::begin(other.m_nInfo), std::end(other.m_nInfo), std::begin(m_nInfo));
  m_nScriptGeneration = other.m_nScriptGeneration;
  m_nScriptIndex = other.m_nScriptIndex;
  m_nClosedGeneration = other.m_nClosedGeneration;
  if (auto* mine = CoreOf(m_pProvider)) {
    if (auto* theirs = CoreOf(other.m_pProvider)) mine->CopySettings(*theirs);
  }
  return *this;
}

CNetDownload::~CNetDownload() = default;

int CNetDownload::SetNetDownloadInfo(int state, int answer, int extra) {
  Simulator::Get().Log(this, "SetNetDownloadInfo",
                       Format("state=%d answer=%d extra=%d", state, answer, extra));
  m_nInfo[0] = state;
  m_nInfo[1] = answer;
  m_nInfo[2] = extra;
  return 1;
}

int CNetDownload::GetNetDownloadFileState(int& a, int& b) {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "GetNetDownloadFileState", "");
  marbix::sim::DownloadState next;
  // The closed test comes first so that a closed object does not move on in the script. With
  // states 1 and 2 scripted, three queries return 1, 2, 2; after a close they return 0 until the
  // next ScriptDownload.
  if (m_nClosedGeneration == sim.DownloadGeneration() ||
      !sim.NextDownloadState(&m_nScriptGeneration, &m_nScriptIndex, &next)) {
    next = marbix::sim::DownloadState();
  }
  m_nState = next.state;
  m_nValueA = next.a;
  m_nValueB = next.b;
  a = m_nValueA;
  b = m_nValueB;
  return m_nState;
}

int CNetDownload::NetDownloadClose() {
  Simulator& sim = Simulator::Get();
  sim.Log(this, "NetDownloadClose", "");
  m_nState = 0;
  m_nValueA = 0;
  m_nValueB = 0;
  // Noting the generation instead of setting a flag lets a new script revive the object without a
  // reset call.
  m_nClosedGeneration = sim.DownloadGeneration();
  return 1;
}
