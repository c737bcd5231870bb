#include "liveview/QxDlgPopVideo.h"

#include <cstring>

#include "binding/ElementHelpers.h"
#include "binding/ThemeEvent.h"
#include "frame/CreateByName.h"
#include "platform/shareddata/FSystemApi.h"
#include "platform/theme/IThemeString.h"

namespace {

constexpr const char* kResourceFile = "Qx_DlgPopVideo.xaml";
constexpr const char* kPictureArea = "UserControl";

}  // namespace

CQxDlgPopVideo::CQxDlgPopVideo() { std::memset(&m_Info, 0, sizeof(m_Info)); }

CQxDlgPopVideo::~CQxDlgPopVideo() { ReleaseStreamWindow(); }

void CQxDlgPopVideo::Create(CWnd*, int left, int top, int, int, int index) {
  SetConfigSource(kResourceFile);
  SetWindowStartupLocation(WindowStartupLocation_Manual);
  SetLeft(left);
  SetTop(top);
  UpdateLayout();
  m_nIndex = index;
}

void CQxDlgPopVideo::OpenVideo(VideoOpenInfo* info, int record) {
  // Sound behaviour: a null record is ignored.
  if (!info) return;
  if (info != &m_Info) std::memcpy(&m_Info, info, sizeof(m_Info));
  m_nRecord = record;
  SetOwner(CWnd::FromHandle(::GetDesktopWindow()));
  SetTopmost(true);
  // Elements about to be destroyed by a Close are built again by Show, which opens the record.
  if (m_bElementCreated && !m_bClosing) OpenStep(m_Info, m_nRecord);
  Show();
  UpdateLayout();
}

BOOL CQxDlgPopVideo::IsSameVideo(VideoOpenInfo* info) {
  if (!info) return FALSE;
  return (m_Video.IsOpen() && m_Video.IsSameVideo(info->GetAddress(), info->nChannel, info->nPort))
             ? TRUE
             : FALSE;
}

BOOL CQxDlgPopVideo::IsVisible() {
  // Sound behaviour: a dialog whose window was never made is not visible, whatever the
  // element's visibility says before the first Show.
  return (GetVisibility() == Visibility_Visible && GetSafeHwnd()) ? TRUE : FALSE;
}

void CQxDlgPopVideo::CloseVideo() {
  if (m_Video.GetSafeHwnd()) {
    m_Video.CloseVideo();
    std::memset(m_Info.szAddress, 0, sizeof(m_Info.szAddress));
    m_nRecord = 0;
  }
  if (IsVisible()) {
    Hide();
    // Sound behaviour: a hidden modal dialog could never be closed, so its loop ends here.
    if (IsInDialogLoop()) CThemeWindowBase::Close();
  }
}

void CQxDlgPopVideo::Close() { CThemeWindowBase::Close(); }

int CQxDlgPopVideo::ShowDialog(CWnd*) {
  m_nIndex = 1;
  SetConfigSource(kResourceFile);
  return CThemeWindowBase::ShowDialog() ? 1 : 0;
}

int CQxDlgPopVideo::CreateElement(IThemeElement* parent) {
  int result = CThemeWindowBase::CreateElement(parent);
  if (result == -1) return result;
  IThemeElement* area = FindElement(kPictureArea);
  m_pPictureArea = area ? dynamic_cast<CWnd*>(area) : nullptr;
  if (m_pPictureArea && !::IsWindow(m_pPictureArea->GetSafeHwnd())) m_pPictureArea = nullptr;
  if (m_pPictureArea) {
    if (!m_Video.GetSafeHwnd()) m_Video.Create(nullptr, m_pPictureArea, m_nIndex, this, nullptr);
    SetParentToElement(&m_Video, area);
  }
  OpenStep(m_Info, m_nRecord);
  m_bElementCreated = 1;
  if (m_Video.GetSafeHwnd()) m_Video.ShowWindow(SW_SHOW);
  return result;
}

int CQxDlgPopVideo::DestroyElement() {
  ReleaseStreamWindow();
  return CThemeWindowBase::DestroyElement();
}

int CQxDlgPopVideo::OnEvent(IThemeEvent* event) {
  if (event && event->GetName() == "Close") {
    CloseVideo();
    return 1;
  }
  return CThemeWindowBase::OnEvent(event);
}

void CQxDlgPopVideo::Arrange(CRect rect) {
  CThemeWindowBase::Arrange(rect);
  if (!m_pPictureArea || !::IsWindow(m_pPictureArea->GetSafeHwnd())) return;
  CRect client;
  ::GetClientRect(m_pPictureArea->GetSafeHwnd(), &client);
  MoveWindowRect(&m_Video, client, 1);
}

int CQxDlgPopVideo::OnClosing() {
  m_bClosing = true;
  return CThemeWindowBase::OnClosing();
}

void CQxDlgPopVideo::OpenStep(const VideoOpenInfo& info, int record) {
  if (!m_pPictureArea || !m_Video.GetSafeHwnd()) {
    CFSystemApi::Trace("\nWQ_PopVideo: no picture area \"%s\", nothing opened ", kPictureArea);
  } else if (info.IsFilled()) {
    m_Video.OpenVideo(&info);
  } else if (m_Video.IsOpen()) {
    // Sound behaviour: an empty record opens nothing (rather than retrying for ever), and the
    // channel shown so far does not stay under the new title.
    m_Video.CloseVideo();
  }
  m_Video.SetEnableSave(record);
  CString title;
  title.Format(record ? "  %s (R)" : "  %s", info.GetName().GetString());
  SetTitleText(title);
}

void CQxDlgPopVideo::SetTitleText(const CString& text) {
  IThemeString* title = CreateThemeString(text);
  // Without the theme library the title stays as it is.
  if (!title) return;
  SetTitle(title);
  if (auto* object = dynamic_cast<IDVRObject*>(title)) object->Release();
}

void CQxDlgPopVideo::ReleaseStreamWindow() {
  m_Video.CloseVideo();
  if (m_Video.GetSafeHwnd()) m_Video.DestroyWindow();
  m_pPictureArea = nullptr;
  m_bElementCreated = 0;
  m_bClosing = false;
}
