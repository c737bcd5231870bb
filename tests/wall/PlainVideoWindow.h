// A video window that does nothing but keep what the layout engine gives it (id, index,
// rectangle, open flag): the base of the recording window, and the window of the layout fuzz
// target and benchmarks, where it measures and exercises the engine alone. No theme element
// unless a subclass gives one.
#pragma once

#include "platform/win/Geometry.h"
#include "video/IVideoWindow.h"

namespace walltest {

class PlainVideoWindow : public IVideoWindow {
 public:
  explicit PlainVideoWindow(int id) : m_Id(id), m_Index(id) {}

  int IsUserWindow() override { return 1; }
  void SetId(int id) override { m_Id = id; }
  void SetIndex(int index) override { m_Index = index; }
  void SetVideoOpened(int opened) override { m_Opened = opened; }
  int IsVideoOpened() override { return m_Opened; }
  CWnd* GetHostWnd() override { return nullptr; }
  CWnd* GetWnd() override { return nullptr; }
  IVideoWindowMid* GetVideoWindowMid() override { return nullptr; }
  void SetHostWnd(CWnd*) override {}
  void SetLiveView(IVideoWindowLiveView*) override {}
  int CreateVideoControl(IThemeElement*, CString) override { return 1; }
  void ShowOverlay() override {}
  void HideOverlay() override {}
  void ClearVideoInfo() override {}
  void Refresh() override {}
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
  void EnableLayoutUpdate(int) override {}
  LRESULT SendWindowMessage(UINT, WPARAM, LPARAM) override { return 0; }
  int HasTitle() override { return 0; }
  int GetId() override { return m_Id; }
  void ShowVideoWindow(int) override {}
  int IsVisible() override { return 1; }
  void UpdateTitle() override {}
  int GetIndex() override { return m_Index; }
  LiveVideoState* GetLiveVideoState() override { return nullptr; }
  int SetLiveVideoState(LiveVideoState*) override { return 0; }
  void FreeLiveVideoState(LiveVideoState** state) override {
    if (state) *state = nullptr;
  }
  IThemeElement* GetThemeElement() override { return nullptr; }
  void SetScaleSink(IVideoBixEx*) override {}
  void SetRect(int left, int top, int right, int bottom) override {
    m_Rect = CRect(left, top, right, bottom);
  }
  RECT* GetRect(RECT* rect) override {
    if (rect) *rect = m_Rect;
    return rect;
  }
  void RefreshVideoInfo() override {}

  CRect Rect() const { return m_Rect; }

 protected:
  int m_Id;
  int m_Index;
  int m_Opened = 0;
  CRect m_Rect;
};

}  // namespace walltest
