/*
 * Keeps the plain state of a video window and forwards the little that needs a real object to the
 * theme element, the middle layer's window or the title line. Setters store their value first, so
 * the state holds even when that object is absent.
 */
#include "video/VideoWindowBase.h"

#include "binding/ElementText.h"
#include "platform/win/Wnd.h"
#include "video/IVideoWindowMid.h"
#include "video/LiveVideoState.h"

CVideoWindowBase::CVideoWindowBase() = default;

CVideoWindowBase::~CVideoWindowBase() = default;

int CVideoWindowBase::IsUserWindow() { return 0; }

void CVideoWindowBase::SetId(int id) { m_nId = id; }

void CVideoWindowBase::SetIndex(int index) {
  m_nIndex = index;
  // SetTitle is virtual, so a derived class's title format is applied here too.
  SetTitle(m_Title);
}

void CVideoWindowBase::SetVideoOpened(int opened) { m_bVideoOpened = opened; }

int CVideoWindowBase::IsVideoOpened() { return m_bVideoOpened; }

void CVideoWindowBase::Refresh() {
  if (IThemeElement* element = GetThemeElement()) element->UpdateLayout();
}

void CVideoWindowBase::SetTitle(CString name) {
  // Only the bare name is kept; storing the numbered text would add another number at each
  // re-application.
  m_Title = name;
  CString text;
  text.Format("%d %s", m_nIndex + 1, name.GetString());
  SetTextBlockText(m_pTitle, text);
}

void CVideoWindowBase::EnableLayoutUpdate(int flag) { m_bLayoutUpdate = flag; }

int CVideoWindowBase::GetId() { return m_nId; }

void CVideoWindowBase::ShowVideoWindow(int show) {
  // IsVisible therefore reports the last request, not the actual state of the window.
  m_bVisible = show;
  IVideoWindowMid* mid = GetVideoWindowMid();
  CWnd* wnd = mid ? mid->GetWnd() : nullptr;
  if (wnd && wnd->GetSafeHwnd()) wnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int CVideoWindowBase::IsVisible() { return m_bVisible; }

void CVideoWindowBase::UpdateTitle() { SetTitle(m_Title); }

int CVideoWindowBase::GetIndex() { return m_nIndex; }

LiveVideoState* CVideoWindowBase::GetLiveVideoState() { return nullptr; }

int CVideoWindowBase::SetLiveVideoState(LiveVideoState*) { return 0; }

// Clearing the caller's pointer makes a second call harmless, since deleting null does nothing.
void CVideoWindowBase::FreeLiveVideoState(LiveVideoState** state) {
  if (!state) return;
  delete *state;
  *state = nullptr;
}

void CVideoWindowBase::SetTitleInfoText(const char* text) {
  // Without a bound line the text is lost; it is not kept for later.
  if (m_pTitleInfo) m_pTitleInfo->SetText(text);
}

void CVideoWindowBase::SetTitleInfoExtra(const char* text) {
  if (m_pTitleInfo) m_pTitleInfo->SetExtraText(text);
}
