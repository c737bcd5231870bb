// A video window for layout-engine and wall tests: it keeps what a real window keeps (id, index,
// rectangle, open flag) and records, in order, the calls the engine and the walls make on it.
// Its theme element is a plain element of the theme library ("Border"), placed at the stored
// rectangle on Refresh as a real window places its control.
//
//   walltest::RecordingVideoWindow window(3);          // id 3, index 3
//   layout.AddWindow(&window);
//   layout.Arrange(1);
//   EXPECT_EQ(window.Calls("SetRect"), (std::vector<std::string>{"SetRect(-1,-1,0,0)"}));
//   window.Clear();
//
// Recorded: SetRect, SetShownOnPage, SetSingleWindow, SetIndex, UpdateTitle, Refresh,
// EnableLayoutUpdate, ShowVideoWindow, ShowOverlay, HideOverlay, each as "Name(args)". The
// element needs the theme library beside the test (the core module finds it); without it the
// window has no element. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Geometry.h"
#include "video/IVideoWindow.h"

namespace walltest {

class RecordingVideoWindow : public IVideoWindow {
 public:
  // With `withElement` 0 the window has no theme element.
  explicit RecordingVideoWindow(int id, int withElement = 1);
  ~RecordingVideoWindow() override;
  RecordingVideoWindow(const RecordingVideoWindow&) = delete;
  RecordingVideoWindow& operator=(const RecordingVideoWindow&) = delete;

  // Every recorded call since the last Clear, in order.
  const std::vector<std::string>& Log() const { return m_Log; }
  // Only the recorded calls of that operation.
  std::vector<std::string> Calls(const std::string& name) const;
  void Clear() { m_Log.clear(); }
  CRect Rect() const { return m_Rect; }

  int IsUserWindow() override { return 1; }
  void SetId(int id) override { m_Id = id; }
  void SetIndex(int index) override;
  void SetVideoOpened(int opened) override { m_Opened = opened; }
  int IsVideoOpened() override { return m_Opened; }
  CWnd* GetHostWnd() override { return nullptr; }
  CWnd* GetWnd() override { return nullptr; }
  IVideoWindowMid* GetVideoWindowMid() override { return nullptr; }
  void SetHostWnd(CWnd*) override {}
  void SetLiveView(IVideoWindowLiveView*) override {}
  int CreateVideoControl(IThemeElement*, CString) override { return 1; }
  void ShowOverlay() override { Record("ShowOverlay", {}); }
  void HideOverlay() override { Record("HideOverlay", {}); }
  void ClearVideoInfo() override {}
  void Refresh() override;
  void SetTitle(CString) override {}
  void SetVideoWindowMsg(IVideoWindoMsg*) override {}
  void SetVideoRatio(int, int, int) override {}
  void SetVideoRatioDefault(int, int) override {}
  void DrawElement(CDC*) override {}
  void ShowInfoBar(int) override {}
  void ShowVideoBars(int) override {}
  void UpdateToolBar() override {}
  void EnableInfoBar(int) override {}
  void EnableVideoBars(int) override {}
  void EnableToolBar(int) override {}
  void ShowAlarm(int) override {}
  void EnableLayoutUpdate(int suspend) override { Record("EnableLayoutUpdate", {suspend}); }
  LRESULT SendWindowMessage(UINT, WPARAM, LPARAM) override { return 0; }
  int HasTitle() override { return 0; }
  int GetId() override { return m_Id; }
  void ShowVideoWindow(int show) override { Record("ShowVideoWindow", {show}); }
  int IsVisible() override { return 1; }
  void SetSingleWindow(int single) override { Record("SetSingleWindow", {single}); }
  void UpdateTitle() override { Record("UpdateTitle", {}); }
  int GetIndex() override { return m_Index; }
  LiveVideoState* GetLiveVideoState() override { return nullptr; }
  int SetLiveVideoState(LiveVideoState*) override { return 0; }
  void FreeLiveVideoState(LiveVideoState** state) override {
    if (state) *state = nullptr;
  }
  IThemeElement* GetThemeElement() override { return m_Element; }
  void SetScaleSink(IVideoBixEx*) override {}
  void SetShownOnPage(int shown) override { Record("SetShownOnPage", {shown}); }
  void SetRect(int left, int top, int right, int bottom) override;
  RECT* GetRect(RECT* rect) override;
  void RefreshVideoInfo() override {}

 private:
  void Record(const char* name, std::initializer_list<int> args);

  int m_Id;
  int m_Index;
  int m_Opened = 0;
  CRect m_Rect;
  IThemeElement* m_Element = nullptr;  // one reference, this window's
  std::vector<std::string> m_Log;
};

}  // namespace walltest
