// What the wall tests share: the module's classes registered by name (as the module's table
// does), observers and a sink that record what reaches them, and a fixture that shows a real
// wall from a resource file inside a theme window at the screen's top left, on the manual clock,
// with resources and a configuration folder of its own.
//
//   WallFixture: IVideoView* wall = OpenWall("WallLive.xaml");
//   wall->VideoCreate(16, "UserVideoWindowLiveView");
//   Press(MouseButton::Left, CentreOf(3));   // injected at the screen point, then pumped
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/CDVRObject.h"
#include "frame/IDVRObject.h"
#include "platform/theme/IThemeBrush.h"
#include "platform/win/Geometry.h"
#include "platform/win/WindowTestHooks.h"
#include "video/IVideoWindoMsg.h"
#include "wall/IVideoView.h"

class CUserWindowWall;
class IThemeWindow;

namespace walltest {

// Records every notification as "Name(args)".
class RecordingObserver : public IVideoView_Observer {
 public:
  int OnSelectChanged(int oldId, int newId) override;
  int OnPageChanged() override;
  int OnLayoutChanged(CString name) override;
  int OnFullWindowChanged(bool full) override;
  int OnExitFullWindow() override;
  int OnVideoWindowToolBar(IVideoWindow* window, CString name, IThemeElement* element) override;
  int OnWindowVisibleChanged(int id, int visible) override;
  int OnArranged(INT_PTR ids) override;
  int OnMouseMessage(int id, int msg, WPARAM wParam, LPARAM lParam) override;

  // Only the calls of that operation.
  std::vector<std::string> Calls(const std::string& name) const;
  std::vector<std::string> calls;
  std::vector<std::vector<int>> arranged;  // the ids of each OnArranged, copied during the call
  IVideoWindow* toolBarWindow = nullptr;
  IThemeElement* toolBarElement = nullptr;
};

class RecordingWallSink : public IVideoWindoMsg {
 public:
  struct Call {
    int msg, window;
    WPARAM wParam;
    LPARAM lParam;
  };
  void OnVideoWindowMsg(int msg, int window, WPARAM wParam, LPARAM lParam) override {
    calls.push_back({msg, window, wParam, lParam});
  }
  std::vector<Call> calls;
};

// A brush that is no solid colour ("TestPatternBrush").
class CTestPatternBrush : public CDVRObject<CTestPatternBrush, IDVRObject, 1>, public IThemeBrush {
 public:
  double GetBrushOpacity() override { return 1.0; }
  int ReadDVRData(IDVRStream*) override { return 1; }
  int WriteDVRData(IDVRStream*) override { return 0; }
};

class WallFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the theme window the file describes and returns its wall "VideoView" (null on failure,
  // the test fails). `layoutIni`, when given, is written as Layout.ini first.
  IVideoView* OpenWall(const char* file, const char* layoutIni = nullptr);
  // The wall as its class.
  CUserWindowWall* Base() const;
  // The centre of the window's cell (the wall's engine) in screen coordinates, moved by (dx, dy).
  POINT ScreenPointOf(int id, int dx = 0, int dy = 0) const;
  // A client point of the wall in screen coordinates.
  POINT WallToScreen(int x, int y) const;
  // The window's cell in the wall's client coordinates.
  CRect CellOf(int id) const;

  // Injected input, each followed by a pump.
  void Press(winplat::test::MouseButton button, POINT screen);
  void Release(winplat::test::MouseButton button, POINT screen);
  void Click(winplat::test::MouseButton button, POINT screen);
  void DoubleClick(POINT screen);
  void Key(UINT vk);

  static void Pump();
  static void Advance(uint64_t ms);
  // A wall pixel (0x00RRGGBB) at a client point, after pending paints.
  uint32_t Pixel(int x, int y) const;

  std::filesystem::path m_ResourceDir;
  std::filesystem::path m_ConfigDir;
  IThemeWindow* m_Window = nullptr;  // one reference, the fixture's
  IVideoView* m_Wall = nullptr;
  RecordingObserver m_Observer;
};

}  // namespace walltest
