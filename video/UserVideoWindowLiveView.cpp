#include "video/UserVideoWindowLiveView.h"

#include <new>

#include "binding/ElementHelpers.h"
#include "binding/ElementText.h"
#include "platform/shareddata/DataEnvironment.h"
#include "platform/theme/ThemeDrawingContext.h"
#include "video/IVideoWindowMid.h"
#include "video/LiveVideoState.h"
#include "video/ThemeEventVideoWindowToolBar.h"

namespace {

constexpr const char* kResourceFile = "UserControl_UserVideoWindowLiveView.xaml";
constexpr const char* kRecordButton = "VideoToolBar_Record";
constexpr const char* kZoomButton = "VideoToolBar_Zoom";

}  // namespace

CUserVideoWindowLiveView::CUserVideoWindowLiveView() = default;

CUserVideoWindowLiveView::~CUserVideoWindowLiveView() {
  // The stream window may outlive this window: it must not report states to it any more.
  if (CWavernVideo2::IsAlive(m_pVideo)) m_pVideo->Detach(this, this);
  m_Timer.Stop();
  if (m_hWnd) CMemoryDialog::DestroyWindow();
}

CWnd* CUserVideoWindowLiveView::GetWnd() { return this; }

void CUserVideoWindowLiveView::SetLiveView(IVideoWindowLiveView* view) {
  m_pVideo = dynamic_cast<CWavernVideo2*>(view);
}

int CUserVideoWindowLiveView::CreateVideoControl(IThemeElement* parent, CString) {
  return CreateFromResource(parent, kResourceFile) == 1 ? 1 : 0;
}

void CUserVideoWindowLiveView::ShowOverlay() {
  m_bOverlay = 1;
  if (m_pTitleInfo) m_pTitleInfo->Start();
  ShowVideoBars(1);
  if (m_pInfoBar) m_pInfoBar->Show();
}

void CUserVideoWindowLiveView::HideOverlay() {
  ShowAlarm(0);
  OnRecordState(0);
  ShowIdlePanels(false);
  if (m_pVideo && !VideoOpenInfo::FieldEmpty(m_pVideo->GetVideoInfo()->szName))
    SetTextBlockText(m_pInfoVideo, m_pVideo->GetVideoInfo()->GetName());
  Refresh();
  CUserVideoWindowBase::HideOverlay();
}

void CUserVideoWindowLiveView::ClearVideoInfo() {
  ShowAlarm(0);
  OnRecordState(0);
  if (m_pVideo) m_pVideo->ClearVideoInfo();
  ShowIdlePanels(true);
  Refresh();
}

void CUserVideoWindowLiveView::RefreshVideoInfo() {
  if (!m_pVideo || VideoOpenInfo::FieldEmpty(m_pVideo->GetVideoInfo()->szName)) return;
  SetTextBlockText(m_pInfoVideo, m_pVideo->GetVideoInfo()->GetName());
  ShowIdlePanels(false);
  Refresh();
}

void CUserVideoWindowLiveView::ShowIdlePanels(bool logo) {
  SetElementVisibility(m_pInfoConnect, 0, 1);
  SetElementVisibility(m_pInfoNormal, 1, 1);
  SetElementVisibility(m_pInfoFailed, 0, 1);
  SetElementVisibility(GetPictureElement(), 0, 1);
  SetElementVisibility(m_pLogoImage, logo ? 1 : 0, 1);
  SetElementVisibility(m_pInfoVideo, logo ? 0 : 1, 1);
}

void CUserVideoWindowLiveView::SetTitle(CString name) {
  m_Title = name;
  CString text;
  if (name.IsEmpty()) {
    text.Format("%d ", m_nIndex + 1);
  } else {
    text.Format("%d %s", m_nIndex + 1, name.GetString());
  }
  SetTextBlockText(m_pTitle, text);
  if (auto* button = dynamic_cast<IThemeControlButton*>(FindElement("xx1")))
    SetContentText(button, text);
}

void CUserVideoWindowLiveView::DrawElement(CDC* dc) {
  if (!dc || !m_hWnd) return;
  CThemeDrawingContext context(dc);
  Render(&context);
}

void CUserVideoWindowLiveView::ShowAlarm(int on) {
  SetElementVisibility(m_pAlarmBk, on, 1);
  if (m_hWnd) Invalidate();
}

LRESULT CUserVideoWindowLiveView::SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::SendMessage(m_hWnd, message, wParam, lParam) : 0;
}

void CUserVideoWindowLiveView::SetSingleWindow(int single) {
  if (m_pTitleInfo) m_pTitleInfo->Show(single);
  if (m_pVideo) m_pVideo->SetSingleWindow(single);
  Refresh();
}

LiveVideoState* CUserVideoWindowLiveView::GetLiveVideoState() {
  if (!m_pVideo) return nullptr;
  auto* state = new (std::nothrow) LiveVideoState();
  if (!state) return nullptr;
  state->m_Info = *m_pVideo->GetVideoInfo();
  state->m_OpenOrWanted = m_pVideo->IsOpen();
  state->m_Save = m_pVideo->GetEnableSave();
  state->m_HasInfo = m_pVideo->HasVideoInfo();
  return state;
}

int CUserVideoWindowLiveView::SetLiveVideoState(LiveVideoState* state) {
  if (!m_pVideo) return 0;
  if (m_pVideo->HasVideoInfo()) {
    m_pVideo->CloseVideo();
    ClearVideoInfo();
  }
  if (!state) return 0;
  if (state->m_OpenOrWanted == 1) {
    m_pVideo->OpenVideo(&state->m_Info);
    ShowOverlay();
    SetTitle(state->m_Info.GetName());
  } else if (state->m_HasInfo == 1) {
    m_pVideo->SetVideoInfo(&state->m_Info);
    if (m_hWnd) Invalidate();
  }
  if (state->m_Save != 0) {
    m_pVideo->SetEnableSave(state->m_Save);
    OnRecordState(1);
  }
  return 0;
}

void CUserVideoWindowLiveView::FreeLiveVideoState(LiveVideoState** state) {
  CVideoWindowBase::FreeLiveVideoState(state);
}

IThemeElement* CUserVideoWindowLiveView::GetThemeElement() { return this; }

int CUserVideoWindowLiveView::ToolBarRule() {
  return CUserVideoWindowBase::ToolBarRule() && m_bPlaying == 1 ? 1 : 0;
}

void CUserVideoWindowLiveView::OnRecordState(int on) { SetCheckByName(this, kRecordButton, on); }

// One of the connecting, failed and idle panels, or the picture, is visible; the rest collapse.
void CUserVideoWindowLiveView::ShowStatePanels(int connect, int failed, int normal, int picture) {
  SetElementVisibility(m_pInfoConnect, connect, 1);
  SetElementVisibility(m_pInfoFailed, failed, 1);
  SetElementVisibility(m_pInfoNormal, normal, 1);
  SetElementVisibility(GetPictureElement(), picture, 1);
}

void CUserVideoWindowLiveView::OnVideoState(int state, int) {
  switch (state) {
    case EVideoState_Connecting:
      m_bPlaying = 0;
      ShowStatePanels(1, 0, 0, 0);
      SetTextBlockText(m_pInfoTextBlock, "connecting");
      break;
    case EVideoState_Playing:
      m_bPlaying = 1;
      UpdateToolBar();
      ShowInfoBar(1);
      ShowStatePanels(0, 0, 0, 1);
      break;
    case EVideoState_Idle:
      m_bPlaying = 0;
      ShowStatePanels(0, 0, 1, 0);
      break;
    case EVideoState_Failed:
      m_bPlaying = 0;
      ShowStatePanels(0, 1, 0, 0);
      SetTextBlockText(m_pInfoFailedText, "connecting");
      break;
    default:
      break;
  }
  Refresh();
}

int CUserVideoWindowLiveView::CreateElement(IThemeElement* parent) {
  if (parent && GetParentElement() != parent) SetParentElement(parent);
  if (!m_hWnd) {
    AddStyles(WS_CHILD | WS_VISIBLE);
    AddStyles(WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    if (!CreateMemoryDlg(GetParentWnd())) return -1;
  }
  SetWindowText("CUserVideoWindowLiveView");
  CThemeControlUserBase::CreateElement(parent);
  SetTitle("");
  m_pTitleInfo = dynamic_cast<IUserVideoTitleInfo*>(FindElement("UserVideoTitleInfo"));
  m_pAlarmBk = FindElement("AlarmBk");
  BindParts(this, -1);
  m_Timer.SetInterval(100);
  m_Timer.SetHander(this);
  m_Timer.SetID(0);
  CDataEnvironment* env = CDataEnvironment::GetData();
  SetVisibilityByName(this, kRecordButton, env->GetIniData("LiveView", kRecordButton, 1) != 0, 1);
  SetVisibilityByName(this, kZoomButton, env->GetIniData("LiveView", kZoomButton, 1) != 0, 1);
  m_pInfoTextBlock = dynamic_cast<IThemeEleTextBlock*>(FindElement("InfoTextBlock"));
  m_pInfoConnect = FindElement("InfoConnect");
  m_pInfoFailed = FindElement("InfoFailed");
  m_pInfoNormal = FindElement("InfoNormal");
  m_pLogoImage = FindElement("LogoImage");
  m_pInfoFailedText = dynamic_cast<IThemeEleTextBlock*>(FindElement("InfoFailedText"));
  m_pInfoVideo = dynamic_cast<IThemeEleTextBlock*>(FindElement("InfoVideo"));
  Invalidate();
  UpdateLayout();
  return 1;
}

int CUserVideoWindowLiveView::DestroyElement() {
  if (CWavernVideo2::IsAlive(m_pVideo)) {
    m_pVideo->StopNotify();
    m_pVideo->Detach(this, this);
  }
  return CThemeControlBase::DestroyElement();
}

void CUserVideoWindowLiveView::Arrange(CRect rect) {
  if (m_bSuspendArrange) return;
  SetLayoutRect(rect);
  CThemeControlBase::Arrange(rect);
  EvaluateBars(&rect);
}

int CUserVideoWindowLiveView::OnEvent(IThemeEvent* event) {
  CThemeControlBase::OnEvent(event);
  if (!event) return 0;
  CString name = event->GetName();
  if (name.IsEmpty()) return 0;
  if (name == "Timer") {
    m_Timer.Stop();
    if (event->GetParam1() == 0) {
      for (int i = 0; i < 3; ++i) {
        UpdateLayout();
        if (m_pTitle) m_pTitle->UpdateLayout();
      }
      if (m_hWnd) Invalidate();
    }
  } else if (name == kZoomButton) {
    m_bZoomRequested = 1;
    StartZoom(1);
  } else if (name == kRecordButton) {
    if (m_pVideo)
      m_pVideo->SetEnableSave(
          GetCheckState(dynamic_cast<IThemeControlCheckBox*>(FindElement(kRecordButton))));
  } else {
    CThemeEventVideoWindowToolBar toolBar(this, name, event->GetSender(), 0);
    FireEvent(&toolBar);
  }
  return 0;
}

LRESULT CUserVideoWindowLiveView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleVideoWindowMessage(message, wParam, lParam)) return 1;
  PostCancelToAncestor(message, wParam, lParam);
  return CMemoryDialog::WindowProc(message, wParam, lParam);
}
