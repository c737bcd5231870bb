// CQxDlgPopVideo: the pop-up video dialog ("CQxDlgPopVideo", interface "0"), a themed top-level
// window built from "Qx_DlgPopVideo.xaml" that shows one live channel in its element
// "UserControl" (a window host) through a stream window of its own; its element "Close" closes
// the channel and hides the window. IQxDlgPopVideo.h says how the host drives it.
//
// The stream window exists while the window's elements do: creating them makes it and opens the
// kept record; destroying them (Close, Esc, WM_CLOSE, destruction) closes and destroys it and
// keeps the record for the next Show. Only a filled record is ever opened. User-interface thread
// only.
#pragma once

#include "binding/ThemeJoins.h"
#include "liveview/IQxDlgPopVideo.h"
#include "video/WavernVideo2.h"

class CQxDlgPopVideo : public CThemeWindow<CQxDlgPopVideo, IThemeWindow>, public IQxDlgPopVideo {
 public:
  CQxDlgPopVideo();
  ~CQxDlgPopVideo() override;

  // ---- IQxDlgPopVideo
  // Hides CDialog::Create.
  void Create(CWnd* parent, int left, int top, int width, int height, int index) override;
  void OpenVideo(VideoOpenInfo* info, int record) override;
  BOOL IsSameVideo(VideoOpenInfo* info) override;
  BOOL IsVisible() override;
  void CloseVideo() override;
  // One override for IThemeWindow and IQxDlgPopVideo: the theme window's Close.
  void Close() override;
  // Hides IThemeWindow::ShowDialog, which it runs.
  int ShowDialog(CWnd* parent) override;

  // ---- the theme window
  // The base's, then the stream window in the picture area and the open step with the kept
  // record.
  int CreateElement(IThemeElement* parent) override;
  // The stream window closed and destroyed, then the base's.
  int DestroyElement() override;
  // "Close": CloseVideo (1); else the base's.
  int OnEvent(IThemeEvent* event) override;
  // The base's, then the stream window over the picture area's client rectangle.
  void Arrange(CRect rect) override;

  // For tests.
  CWavernVideo2* GetStreamWindow() { return &m_Video; }
  CWnd* GetPictureArea() const { return m_pPictureArea; }
  const VideoOpenInfo& GetKeptInfo() const { return m_Info; }
  int GetIndex() const { return m_nIndex; }
  int GetRecord() const { return m_nRecord; }

 protected:
  int OnClosing() override;

 private:
  void OpenStep(const VideoOpenInfo& info, int record);
  void SetTitleText(const CString& text);
  // Closes and destroys the stream window and forgets the picture area.
  void ReleaseStreamWindow();

  CWnd* m_pPictureArea = nullptr;
  CWavernVideo2 m_Video;
  int m_nIndex = -1;
  VideoOpenInfo m_Info;
  int m_nRecord = 0;
  int m_bElementCreated = 0;
  // Set from Close until the elements are destroyed: the next Show builds them again and opens
  // the record then.
  bool m_bClosing = false;
};
