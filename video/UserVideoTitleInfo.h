// CUserVideoTitleInfo: the title-information line ("UserVideoTitleInfo", interface
// "IUserVideoTitleInfo"), a user control whose own resource file holds the text element
// "FrameInfo". IUserVideoTitleInfo.h says how the video windows drive it.
//
//   <UserVideoTitleInfo Name="UserVideoTitleInfo"
//                       ConfigSource="UserControl_UserVideoTitleInfo.xaml"/>
//
// The line reads "   704*576     25 FPS     2.00 Mbps    ": the size part only when both sides
// are known, the bit rate in Mbps above 1000 kbps. User-interface thread only.
#pragma once

#include "binding/ThemeJoins.h"
#include "platform/win/CString.h"
#include "video/IUserVideoTitleInfo.h"

class CUserVideoTitleInfo : public CThemeControlUserImp<CUserVideoTitleInfo>,
                            public IUserVideoTitleInfo {
 public:
  CUserVideoTitleInfo();
  ~CUserVideoTitleInfo() override;

  // IUserVideoTitleInfo
  void SetOwner(int owner) override;
  void SetText(const char* text) override;
  void SetExtraText(const char* text) override;
  void Start() override;
  void Stop() override;
  void Clear() override;
  void Show(int on) override;
  void SetFrameInfo(int type, const int* record) override;

  // The user control's CreateElement, then Clear; the library's result.
  int CreateElement(IThemeElement* parent) override;
  int DestroyElement() override;
  int OnEvent(IThemeEvent* event) override;

  int GetOwner() const { return m_Owner; }
  int IsRunning() const { return m_Running; }
  int IsShown() const { return m_Shown; }

  // The line a statistics text gives, and the one a status record gives (13 ints).
  static CString FormatText(const char* text);
  static CString FormatRecord(const int* record);

 private:
  void RefreshFromText();
  void WriteLine(const CString& line);

  int m_Owner = 0;
  int m_Running = 0;
  int m_Shown = 0;
  CString m_Text;
};
