#include "liveview/UserVideoViewMainLiveView.h"

#include <cstdio>

#include "binding/ElementHelpers.h"
#include "binding/ThemeEventMouse.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/theme/ThemeFullWindow.h"
#include "platform/win/Gdi.h"
#include "platform/win/Kernel.h"
#include "platform/win/Paint.h"
#include "wall/VideoWindowEvent.h"

namespace {

constexpr const char* kSection = "LiveView";
constexpr const char* kLayoutCountKey = "VideoLayoutCount";
constexpr const char* kRatioWidthKey = "VideoRatioW";
constexpr const char* kRatioHeightKey = "VideoRatioH";
constexpr int kLastLayoutButton = 64;

struct Ratio {
  const char* name;
  int width;
  int height;
};
constexpr Ratio kRatios[] = {
    {"Size_0_0", 0, 0},
    {"Size_4_3", 4, 3},
    {"Size_16_9", 16, 9},
    {"Size_-1_-1", -1, -1},
};

}  // namespace

CUserVideoViewMainLiveView::CUserVideoViewMainLiveView() = default;

CUserVideoViewMainLiveView::~CUserVideoViewMainLiveView() {
  if (m_pVideoView) m_pVideoView->DelObject(static_cast<IVideoView_Observer*>(this));
}

// ---- theme element ------------------------------------------------------------------------------

int CUserVideoViewMainLiveView::CreateElement(IThemeElement* parent) {
  CThemeControlUserBase::CreateElement(parent);
  OutputDebugStringA("\nCVideoViewMain::CreateElement start");
  m_pVideoView = dynamic_cast<IVideoView*>(FindElement("VideoView"));
  if (m_pVideoView) m_pVideoView->AddObject(static_cast<IVideoView_Observer*>(this));
  m_pFullWindowCheck = dynamic_cast<IThemeControlCheckBox*>(FindElement("FullWindow"));
  OutputDebugStringA("\nCVideoViewMain::CreateElement end");
  // Sound behaviour: without its wall the view starts nothing and writes nothing.
  if (!m_pVideoView) return 0;
  UpdatePageButtons(m_pVideoView->HasPages());
  CDataEnvironment* env = CDataEnvironment::GetData();
  m_pVideoView->SetLayoutByCount(env->GetIniData(kSection, kLayoutCountKey, 4), 0);
  const int width = env->GetIniData(kSection, kRatioWidthKey, -1);
  const int height = env->GetIniData(kSection, kRatioHeightKey, -1);
  CString name;
  name.Format("Size_%d_%d", width, height);
  SetVideoRatio(name);
  return 0;
}

int CUserVideoViewMainLiveView::DestroyElement() {
  // Sound behaviour: the wall's object may outlive the view (the live-view controller holds it),
  // so the view leaves its observer list.
  if (m_pVideoView) m_pVideoView->DelObject(static_cast<IVideoView_Observer*>(this));
  m_pVideoView = nullptr;
  m_pFullWindowCheck = nullptr;
  if (m_pFullWindow) m_pFullWindow->Close();
  return CThemeControlBase::DestroyElement();
}

void CUserVideoViewMainLiveView::Arrange(CRect rect) {
  if (m_bFullWindow) {
    HDC screen = ::GetDC(nullptr);
    const int width = ::GetDeviceCaps(screen, HORZRES);
    const int height = ::GetDeviceCaps(screen, VERTRES);
    ::ReleaseDC(nullptr, screen);
    rect = CRect(0, 0, width - 2, height - 2);
  }
  CThemeControlBase::Arrange(rect);
}

int CUserVideoViewMainLiveView::OnEvent(IThemeEvent* event) {
  if (!event) return 0;
  const CString name = event->GetName();
  // 1. The host sees every event first.
  if (m_pMsg && m_pMsg->OnPreEvent(name)) return 1;

  // 2. Commands by name.
  if (name == "ShowScale" || name == "ShowVideoInfo") return 1;
  if (SetVideoRatio(name)) return 1;
  if (name == "FullWindow") {
    FullWindow(m_bFullWindow ? 0 : 1);
    return 1;
  }
  if (OnWallCommand(m_pVideoView, name)) return 1;
  if (m_bFullWindow == 1 && !name.IsEmpty()) {
    if (m_pMsg) m_pMsg->OnCommand(event);
    return 1;
  }

  // 3. The right button.
  if (auto* mouse = dynamic_cast<CThemeEventMouse*>(event)) {
    if (mouse->GetCode() == EThemeEventMouse_RButtonDown && m_pMenu && m_pMsg)
      m_pMsg->OnContextMenu();
    return 1;
  }

  // 4. A video window's event.
  return OnVideoWindowEvent(event) ? 1 : 0;
}

// ---- IQxVideoViewMain ---------------------------------------------------------------------------

void CUserVideoViewMainLiveView::SetMsg(IQxVideoViewMainMsg* msg) { m_pMsg = msg; }

void CUserVideoViewMainLiveView::ShowToolBar(int show) {
  SetVisibilityStateByName(this, "VideoViewToolBar", show ? 0 : 2);
  UpdateLayout();
}

IVideoView* CUserVideoViewMainLiveView::GetVideoView() { return m_pVideoView; }

void CUserVideoViewMainLiveView::SetMenu(IThemeElement* menu) { m_pMenu = menu; }

IThemeControlMenuItem* CUserVideoViewMainLiveView::FindMenuItem() {
  return m_pMenu ? dynamic_cast<IThemeControlMenuItem*>(m_pMenu->FindElement("Menu_FullWindow"))
                 : nullptr;
}

void CUserVideoViewMainLiveView::FullWindow(BOOL on) {
  IThemeControlMenuItem* item = FindMenuItem();
  if (!on) {
    if (item) item->SetIsChecked(false);
    m_bFullWindow = 0;
    if (m_pFullWindow) m_pFullWindow->Close();
    if (m_pMsg) m_pMsg->OnFullWindow(0);
    UpdateLayout();
    return;
  }
  if (item) item->SetIsChecked(true);
  if (m_pMsg) m_pMsg->OnFullWindow(on);
  m_bFullWindow = 1;
  if (m_pFullWindow) {
    UpdateLayout();
    return;
  }
  // Sound behaviour: the view holds itself while the nested loop runs, so a host that lets it go
  // from inside the loop does not pull it away.
  AddRef();
  RunFullWindow(m_pFullWindow, this);
  ::SetIsChecked(m_pFullWindowCheck, 0);
  UpdateLayout();
  Release();  // may delete this view
}

IThemeElement* CUserVideoViewMainLiveView::GetThemeElement() { return this; }

void CUserVideoViewMainLiveView::SetLayoutLimit(int n) {
  // Sound behaviour: a limit below 1 counts as 1, so the loop stays within the 64 buttons.
  if (n < 1) n = 1;
  for (int i = n; i <= kLastLayoutButton; ++i) {
    CString name;
    name.Format("Layout_%d", i);
    SetVisibilityStateByName(this, name, 2);
  }
}

void CUserVideoViewMainLiveView::ArrangeVideoView() {
  if (m_pVideoView) m_pVideoView->RefreshLayout();
}

void CUserVideoViewMainLiveView::SetLiveMode() { m_bLiveMode = 1; }

// ---- IVideoView_Observer ------------------------------------------------------------------------

int CUserVideoViewMainLiveView::OnSelectChanged(int, int) { return 1; }

int CUserVideoViewMainLiveView::OnLayoutChanged(CString layoutName) {
  ::SetIsChecked(dynamic_cast<IThemeControlToggleButton*>(FindElement(layoutName)), 1);
  if (m_pVideoView) {
    UpdatePageButtons(m_pVideoView->HasPages());
    m_pVideoView->RefreshLayout();
  }
  return 0;
}

int CUserVideoViewMainLiveView::OnExitFullWindow() {
  FullWindow(0);
  return 0;
}

// ---- helpers ------------------------------------------------------------------------------------

int CUserVideoViewMainLiveView::SetVideoRatio(CString name) {
  if (!m_pVideoView || name.IsEmpty()) return 0;
  for (const Ratio& ratio : kRatios) {
    if (name != ratio.name) continue;
    m_pVideoView->SetVideoRatio(ratio.width, ratio.height, 0);
    CDataEnvironment* env = CDataEnvironment::GetData();
    env->SetIniDataUser(kSection, kRatioWidthKey, ratio.width);
    env->SetIniDataUser(kSection, kRatioHeightKey, ratio.height);
    return 1;
  }
  return 0;
}

int CUserVideoViewMainLiveView::OnVideoWindowEvent(IThemeEvent* event) {
  return ::OnVideoWindowEvent(this, m_pVideoView, event);
}

void CUserVideoViewMainLiveView::UpdatePageButtons(int on) { ::UpdatePageButtons(this, on); }
