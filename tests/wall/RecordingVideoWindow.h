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

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/wall/PlainVideoWindow.h"

namespace walltest {

class RecordingVideoWindow : public PlainVideoWindow {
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

  void SetIndex(int index) override;
  void ShowOverlay() override { Record("ShowOverlay", {}); }
  void HideOverlay() override { Record("HideOverlay", {}); }
  void Refresh() override;
  void EnableLayoutUpdate(int suspend) override { Record("EnableLayoutUpdate", {suspend}); }
  void ShowVideoWindow(int show) override { Record("ShowVideoWindow", {show}); }
  void SetSingleWindow(int single) override { Record("SetSingleWindow", {single}); }
  void UpdateTitle() override { Record("UpdateTitle", {}); }
  IThemeElement* GetThemeElement() override { return m_Element; }
  void SetShownOnPage(int shown) override { Record("SetShownOnPage", {shown}); }
  void SetRect(int left, int top, int right, int bottom) override;

 private:
  void Record(const char* name, std::initializer_list<int> args);

  IThemeElement* m_Element = nullptr;  // one reference, this window's
  std::vector<std::string> m_Log;
};

}  // namespace walltest
