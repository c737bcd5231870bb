#include "liveview/VideoPatrolMain.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr UINT_PTR kTickTimer = 0;
constexpr UINT kFirstTickMs = 200;
constexpr UINT kTickMs = 1000;

// Holds a reference on an object for a scope.
class HeldRef {
 public:
  explicit HeldRef(IDVRObject* object) : m_Object(object) { m_Object->AddRef(); }
  ~HeldRef() { m_Object->Release(); }
  HeldRef(const HeldRef&) = delete;
  HeldRef& operator=(const HeldRef&) = delete;

 private:
  IDVRObject* m_Object;
};

std::vector<CString> CopyTexts(const std::vector<CString*>& texts) {
  std::vector<CString> copies;
  copies.reserve(texts.size());
  for (const CString* text : texts) copies.push_back(text ? *text : CString());
  return copies;
}

}  // namespace

void SplitPatrolEntry(const CString& entry, CString& deviceId, int& channel) {
  // Two-byte aware: a trail byte 0x5F of a code-page-936 character is no underscore.
  const int underscore = entry.ReverseFind('_');
  CString number;
  if (underscore < 0) {
    deviceId = "";
    number = entry;
  } else {
    deviceId = entry.Left(underscore);
    number = entry.Mid(underscore + 1);
  }
  // Sound behaviour: read as atoi reads it (blanks, a sign, leading digits; 0 without digits),
  // but a number beyond the int range is clamped instead of overflowing.
  errno = 0;
  const long long value = std::strtoll(number.GetString(), nullptr, 10);
  if (value > INT_MAX)
    channel = INT_MAX;
  else if (value < INT_MIN)
    channel = INT_MIN;
  else
    channel = static_cast<int>(value);
}

CVideoPatrolMain::CVideoPatrolMain() = default;

CVideoPatrolMain::CVideoPatrolMain(const CVideoPatrolMain& other)
    : IDVRInterface(),
      IFMessageWndMsg(other),
      IVideoPatrolMain(),
      CDVRObject<CVideoPatrolMain, IDVRObject, 1>(other),
      m_pPatrols(other.m_pPatrols),
      m_pSelected(other.m_pSelected),
      m_bRunning(other.m_bRunning),
      m_pMsg(other.m_pMsg) {}

CVideoPatrolMain& CVideoPatrolMain::operator=(const CVideoPatrolMain& other) {
  if (this == &other) return *this;
  CDVRObject<CVideoPatrolMain, IDVRObject, 1>::operator=(other);
  m_pPatrols = other.m_pPatrols;
  m_pSelected = other.m_pSelected;
  // Sound behaviour: the timer window stays this runner's own, so each window is deleted once
  // and only ever delivers to the runner that made it.
  m_bRunning = other.m_bRunning;
  m_pMsg = other.m_pMsg;
  ++m_nChanges;
  return *this;
}

CVideoPatrolMain::~CVideoPatrolMain() {
  if (m_pTimerWnd) {
    m_pTimerWnd->SetSink(nullptr);
    delete m_pTimerWnd;
    m_pTimerWnd = nullptr;
  }
}

void CVideoPatrolMain::SetMsg(IVideoPatrolMainMsg* sink) { m_pMsg = sink; }

void CVideoPatrolMain::SetPatrols(CDataPatrolsManager* patrols) {
  m_pPatrols = patrols;
  ++m_nChanges;
}

void CVideoPatrolMain::Create(CWnd* parent) {
  // Sound behaviour: a second Create keeps the first timer window instead of losing it.
  if (m_pTimerWnd) return;
  auto* window = new CFMessageWnd;
  if (!window->Create(parent, this)) {
    delete window;
    return;
  }
  m_pTimerWnd = window;
}

BOOL CVideoPatrolMain::SelectPatrol(CString id) {
  m_pSelected = m_pPatrols ? m_pPatrols->GetData(id) : nullptr;
  ++m_nChanges;
  return m_pSelected ? TRUE : FALSE;
}

CString CVideoPatrolMain::GetCurrentPatrolId() {
  CDataPatrols* set = CurrentSet();
  return set ? set->GetId() : CString();
}

void CVideoPatrolMain::Start() {
  m_bRunning = 1;
  ++m_nChanges;
  ++m_nStarts;
  if (CDataPatrols* set = CurrentSet()) {
    for (int i = 0; i < set->GetCount(); ++i)
      if (CDataPatrol_Item* item = set->GetDataByIndex(i)) item->Start();
  }
  SetTickTimer(kFirstTickMs);
}

void CVideoPatrolMain::Stop() {
  KillTickTimer();
  ++m_nChanges;
  if (m_bRunning) {
    if (CDataPatrols* set = CurrentSet()) {
      for (int i = 0; i < set->GetCount(); ++i)
        if (CDataPatrol_Item* item = set->GetDataByIndex(i)) item->Stop();
    }
  }
  m_bRunning = 0;
}

void CVideoPatrolMain::OnTimer(UINT_PTR) {
  // A sink may release the runner during a call: it lives until the tick ends.
  HeldRef alive(this);
  KillTickTimer();
  CDataPatrols* set = CurrentSet();
  if (!m_bRunning || !set) return;
  const unsigned changes = m_nChanges;
  const unsigned starts = m_nStarts;

  for (int i = 0; !TickInterrupted(changes) && i < set->GetCount(); ++i) {
    CDataPatrol_Item* item = set->GetDataByIndex(i);
    if (!item || item->DecTime() != 0) continue;
    // Next hands out pointers into the item, which a sink call may change or delete.
    std::vector<CString*> names;
    std::vector<CString*> windows;
    item->Next(names);
    item->GetWindowsId(windows);
    const std::vector<CString> entries = CopyTexts(names);
    const std::vector<CString> windowIds = CopyTexts(windows);

    for (const CString& window : windowIds) {
      if (TickInterrupted(changes)) break;
      if (m_pMsg) m_pMsg->OnPatrolClose(window);
    }
    for (size_t j = 0; j < entries.size(); ++j) {
      if (TickInterrupted(changes)) break;
      if (entries[j].IsEmpty() || j >= windowIds.size()) continue;
      CString deviceId;
      int channel = 0;
      SplitPatrolEntry(entries[j], deviceId, channel);
      if (m_pMsg) m_pMsg->OnPatrolOpen(deviceId, channel, windowIds[j]);
    }
  }

  // A Start made during the tick has set its own first tick; a stop, or a selection that ended,
  // leaves the timer off.
  if (m_bRunning && m_nStarts == starts && CurrentSet()) SetTickTimer(kTickMs);
}

bool CVideoPatrolMain::TickInterrupted(unsigned changes) {
  return !m_bRunning || m_nChanges != changes || !CurrentSet();
}

CDataPatrols* CVideoPatrolMain::CurrentSet() {
  if (!m_pSelected) return nullptr;
  // Sound behaviour: a set the manager no longer lists may be freed; it ends the selection
  // instead of being read.
  if (m_pPatrols) {
    for (int i = 0; i < m_pPatrols->GetCount(); ++i)
      if (m_pPatrols->GetDataByIndex(i) == m_pSelected) return m_pSelected;
  }
  m_pSelected = nullptr;
  return nullptr;
}

void CVideoPatrolMain::SetTickTimer(UINT elapse) {
  if (m_pTimerWnd) m_pTimerWnd->SetTimer(kTickTimer, elapse);
}

void CVideoPatrolMain::KillTickTimer() {
  if (m_pTimerWnd && m_pTimerWnd->GetSafeHwnd()) m_pTimerWnd->KillTimer(kTickTimer);
}
