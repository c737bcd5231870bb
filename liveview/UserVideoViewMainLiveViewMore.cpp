#include "liveview/UserVideoViewMainLiveViewMore.h"

#include "binding/ElementHelpers.h"
#include "binding/ThemeEvent.h"
#include "frame/CreateByName.h"
#include "liveview/VideoViewMore.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/theme/ThemeFullWindow.h"
#include "video/ThemeEventVideoWindowToolBar.h"
#include "wall/IUserWindowWallScreen.h"
#include "wall/VideoWindowEvent.h"

namespace {

constexpr const char* kSection = "LiveView";
constexpr const char* kCountKey = "Count";
constexpr int kDefaultCount = 64;

void ReleaseObject(IDVRObject* object) {
  if (object) object->Release();
}

}  // namespace

CUserVideoViewMainLiveViewMore::CUserVideoViewMainLiveViewMore() = default;

CUserVideoViewMainLiveViewMore::~CUserVideoViewMainLiveViewMore() { ReleaseView(); }

void CUserVideoViewMainLiveViewMore::ReleaseView() {
  IVideoView* view = m_pVideoView;
  m_pVideoView = nullptr;
  if (!view) return;
  view->DelObject(static_cast<IVideoView_Observer*>(this));
  // The view is counted: the live-view controller may hold it too.
  ReleaseObject(dynamic_cast<IDVRObject*>(view));
}

// ---- theme element ------------------------------------------------------------------------------

int CUserVideoViewMainLiveViewMore::CreateElement(IThemeElement* parent) {
  CThemeControlUserBase::CreateElement(parent);
  if (m_pVideoView) return 1;
  auto* panel = dynamic_cast<IThemePanel*>(FindElement("Panel"));
  if (!panel) {
    CFSystemApi::Trace("\nWQ_LiveView: CUserVideoViewMainLiveViewMore: no Panel ");
    return 1;
  }
  IDVRObject* wallObject = CreateDVRObject("UserWindowWallScreen", nullptr, 0);
  auto* wall = wallObject ? dynamic_cast<IUserWindowWallScreen*>(wallObject) : nullptr;
  auto* wallElement = wallObject ? dynamic_cast<IThemeElement*>(wallObject) : nullptr;
  if (!wall || !wallElement) {
    ReleaseObject(wallObject);
    CFSystemApi::Trace("\nWQ_LiveView: CUserVideoViewMainLiveViewMore: no screen wall ");
    return 1;
  }
  const int added = AddElementToPanel(panel, wallElement);
  // The panel holds the wall from now on; the creation reference goes.
  wallObject->Release();
  if (!added) return 1;
  IDVRObject* viewObject = CreateDVRObject("CVideoViewMore", nullptr, 0);
  auto* view = viewObject ? dynamic_cast<CVideoViewMore*>(viewObject) : nullptr;
  if (!view) {
    ReleaseObject(viewObject);
    CFSystemApi::Trace("\nWQ_LiveView: CUserVideoViewMainLiveViewMore: no CVideoViewMore ");
    return 1;
  }
  m_pVideoView = view;
  view->InitScreen(CDataEnvironment::GetData()->GetIniData(kSection, kCountKey, kDefaultCount));
  view->AddObject(static_cast<IVideoView_Observer*>(this));
  view->AddScreen(wall);
  return 1;
}

int CUserVideoViewMainLiveViewMore::DestroyElement() {
  const int result = CThemeControlBase::DestroyElement();
  if (m_pFullWindow) m_pFullWindow->Close();
  // Released, not deleted: the live-view controller may hold the view as well.
  ReleaseView();
  return result;
}

int CUserVideoViewMainLiveViewMore::OnEvent(IThemeEvent* event) {
  if (!event) return 1;
  const CString name = event->GetName();
  if (m_pMsg && m_pMsg->OnPreEvent(name)) return 0;
  if (auto* toolBar = dynamic_cast<CThemeEventVideoWindowToolBar*>(event)) {
    if (m_pVideoView)
      m_pVideoView->NotifyVideoWindowToolBar(toolBar->GetVideoWindow(), toolBar->GetButtonName(),
                                             toolBar->GetElement());
  }
  return 1;
}

// ---- IQxVideoViewMain
// -----------------------------------------------------------------------------

void CUserVideoViewMainLiveViewMore::SetMsg(IQxVideoViewMainMsg* msg) { m_pMsg = msg; }

void CUserVideoViewMainLiveViewMore::ShowToolBar(int) {}

IVideoView* CUserVideoViewMainLiveViewMore::GetVideoView() { return m_pVideoView; }

void CUserVideoViewMainLiveViewMore::SetMenu(IThemeElement* menu) { m_pMenu = menu; }

IThemeControlMenuItem* CUserVideoViewMainLiveViewMore::FindMenuItem() {
  return m_pMenu ? dynamic_cast<IThemeControlMenuItem*>(m_pMenu->FindElement("Menu_FullWindow"))
                 : nullptr;
}

void CUserVideoViewMainLiveViewMore::FullWindow(BOOL on) {
  IThemeControlMenuItem* item = FindMenuItem();
  if (on) {
    if (item) item->SetIsChecked(true);
    if (m_pMsg) m_pMsg->OnFullWindow(on);
    CFSystemApi::Trace("\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow 1 ");
    m_bFullWindow = 1;
    if (!m_pFullWindow) {
      // The control holds itself while the nested loop runs, so a host that lets it go from
      // inside the loop does not pull it away.
      AddRef();
      RunFullWindow(m_pFullWindow, this);
      CFSystemApi::Trace("\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow 1-1 ");
      CFSystemApi::Trace("\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow End ");
      UpdateLayout();
      Release();  // may delete this control
      return;
    }
    CFSystemApi::Trace("\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow 2 ");
  } else {
    if (item) item->SetIsChecked(false);
    m_bFullWindow = 0;
    if (m_pFullWindow) m_pFullWindow->Close();
    if (m_pMsg) m_pMsg->OnFullWindow(0);
  }
  CFSystemApi::Trace("\nWQ_LiveView: CUserVideoViewMainLiveViewMore::FullWindow End ");
  UpdateLayout();
}

IThemeElement* CUserVideoViewMainLiveViewMore::GetThemeElement() { return this; }

void CUserVideoViewMainLiveViewMore::SetLayoutLimit(int) {}

void CUserVideoViewMainLiveViewMore::ArrangeVideoView() {}

// ---- IVideoView_Observer
// --------------------------------------------------------------------------

int CUserVideoViewMainLiveViewMore::OnLayoutChanged(CString layoutName) {
  ::SetIsChecked(dynamic_cast<IThemeControlToggleButton*>(FindElement(layoutName)), 1);
  if (m_pVideoView) m_pVideoView->RefreshLayout();
  return 0;
}

int CUserVideoViewMainLiveViewMore::OnExitFullWindow() {
  FullWindow(0);
  return 0;
}
