// What the chooser and screen-wall tests share: the module's classes registered by name (as the
// module's table does), and a fixture on the manual clock that shows theme windows built from
// resource files (the shipped ones and this folder's), injects clicks at elements and cells, runs
// steps inside modal loops and checks that no global memory block is left behind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/IThemeWindow.h"
#include "frame/CreateByName.h"
#include "frame/IDVRObject.h"
#include "platform/theme/IThemeControls.h"
#include "platform/win/WinPlat.h"
#include "platform/win/WindowTestHooks.h"
#include "wall/IUserWindowWallScreen.h"

class CUserWindowWallScreen;
class CWndLayout;

namespace screentest {

// Releases a registry object through its IDVRObject part.
struct ReleaseObject {
  template <class T>
  void operator()(T* p) const {
    if (auto* o = dynamic_cast<IDVRObject*>(p)) o->Release();
  }
};
template <class T>
using Owned = std::unique_ptr<T, ReleaseObject>;

template <class T>
Owned<T> Create(const char* className) {
  IDVRObject* object = CreateDVRObject(className, nullptr, 0);
  T* typed = object ? dynamic_cast<T*>(object) : nullptr;
  if (!typed && object) object->Release();
  return Owned<T>(typed);
}

// What a screen wall tells its owner, one line per call ("select 3", "full 1", "key 27", ...).
class RecordingOwner : public IUserWindowWallScreenMsg {
 public:
  int OnSelectChanged(int id) override { return Note("select " + std::to_string(id)); }
  void OnFullWindowChanged(int full) override { Note("full " + std::to_string(full)); }
  int OnRightClick(int id) override { return Note("right " + std::to_string(id)); }
  IVideoView* GetVideoView() override { return view; }
  void OnLayoutChanged(CString name) override { Note(std::string("layout ") + name.GetString()); }
  void OnPageChanged() override { Note("page"); }
  void OnKeyDown(int key) override { Note("key " + std::to_string(key)); }

  IVideoView* view = nullptr;
  std::vector<std::string> calls;

 private:
  int Note(const std::string& line) {
    calls.push_back(line);
    return 0;
  }
};

class ThemeFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A theme window of the file (or class), shown modeless; owned by the fixture. Null on failure.
  IThemeWindow* ShowWindow(const char* name);
  // Destroys the window's tree and lets it go (the fixture's windows otherwise go in TearDown).
  void DropWindow(IThemeWindow* window);

  template <class I>
  static I* Find(IThemeElement* root, const char* name) {
    return root ? dynamic_cast<I*>(root->FindElement(name)) : nullptr;
  }
  // The centre of an element on the screen; (-1, -1) for none.
  static POINT CenterOf(IThemeElement* element);
  // Left click at the element's centre, then the messages are handled.
  static void ClickElement(IThemeElement* element);
  static std::string TextOf(IThemeElement* root, const char* name);
  // 1 checked, 0 not, -1 no toggle button of that name.
  static int CheckedOf(IThemeElement* root, const char* name);
  // Visible (0), hidden (1), collapsed (2); -1 for a missing element.
  static int VisibilityOf(IThemeElement* root, const char* name);

  // A point of the window's cell on the screen: (dx, dy) from its top-left corner.
  static POINT CellPoint(CUserWindowWallScreen* wall, int id, int dx = 20, int dy = 40);
  static CRect CellRect(CUserWindowWallScreen* wall, int id);

  static void Pump();
  static void Advance(uint64_t ms);
  // Runs `steps` one per tick of a thread timer, the first after `firstMs`, then every 10 ms; the
  // ticks come inside a modal loop (a dialog, a drag) as they do outside it.
  static void RunSteps(std::vector<std::function<void()>> steps, UINT firstMs = 10);
  static bool StepsDone();

  std::filesystem::path m_Resources;
  std::filesystem::path m_ConfigDir;
  std::vector<Owned<IThemeWindow>> m_Windows;
  int m_Blocks = 0;
};

}  // namespace screentest
