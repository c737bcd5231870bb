// CVideoWindowBase: the state every video window keeps (id, index, title, visible and opened
// flags) and the part of IVideoWindow that needs nothing more. The themed controls build on it
// through CUserVideoWindowBase (UserVideoWindowBase.h), which holds it as a virtual base so that
// a control has one window state.
//
//   window->SetIndex(4);            // re-applies the title: "5 Gate" in this base
//   window->SetTitleInfoText(text); // to the title-information line, when one is bound
//
// User-interface thread only.
#pragma once

#include "platform/theme/IThemeControls.h"
#include "platform/win/CString.h"
#include "video/IUserVideoTitleInfo.h"
#include "video/IVideoWindow.h"

class CVideoWindowBase : public virtual IVideoWindow {
 public:
  CVideoWindowBase();
  ~CVideoWindowBase() override;
  CVideoWindowBase(const CVideoWindowBase&) = delete;
  CVideoWindowBase& operator=(const CVideoWindowBase&) = delete;

  int IsUserWindow() override;
  void SetId(int id) override;
  // Stores the index and re-applies the title.
  void SetIndex(int index) override;
  void SetVideoOpened(int opened) override;
  int IsVideoOpened() override;
  // The control element's layout, when there is one.
  void Refresh() override;
  // "%d %s" with index + 1 and the name, into the "Title" text block.
  void SetTitle(CString name) override;
  // Stores the layout-update flag.
  void EnableLayoutUpdate(int flag) override;
  int GetId() override;
  // Stores the visible flag and shows or hides the middle layer's dialog, when there is one.
  void ShowVideoWindow(int show) override;
  int IsVisible() override;
  void UpdateTitle() override;
  int GetIndex() override;
  // Null: the plain window carries no channel.
  LiveVideoState* GetLiveVideoState() override;
  // 0.
  int SetLiveVideoState(LiveVideoState* state) override;
  // Deletes the record and clears the pointer, whichever window made it.
  void FreeLiveVideoState(LiveVideoState** state) override;

  // To the title-information line's SetText and SetExtraText; nothing without a line.
  virtual void SetTitleInfoText(const char* text);
  virtual void SetTitleInfoExtra(const char* text);

  CString GetTitleName() const { return m_Title; }
  IUserVideoTitleInfo* GetTitleInfo() const { return m_pTitleInfo; }

 protected:
  IThemeEleTextBlock* m_pTitle = nullptr;       // "Title"; null until bound
  IUserVideoTitleInfo* m_pTitleInfo = nullptr;  // "UserVideoTitleInfo"; null until bound
  int m_nId = -1;
  int m_nIndex = -1;
  int m_bLayoutUpdate = 0;
  int m_bVisible = 0;
  CString m_Title;  // the name part of the title
  int m_bVideoOpened = 1;
};
