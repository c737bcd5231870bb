// What the demo host's scenarios share: a page (a top-level theme window holding one element the
// host makes by class name, as a host places a module's view), the manual clock, and pictures.
//
//   nuvhost::DemoPage page;
//   if (!page.Open("UserVideoViewMainLiveView", "UserControl_UserVideoViewMainLiveView.xaml",
//                  1280, 800, &report)) ...
//   nuvhost::Advance(1000);                        // the clock, the library, the messages
//   page.Click("Layout_4");                        // an injected click on a named element
//   page.Save("/tmp/x-4.png", &report);
//   page.Close();
//
// The page's window has no frame and sits at (0, 0). User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WinUser.h"

class IThemeElement;
class IThemeWindow;
class IDVRObject;

namespace nuvhost {

class DemoPage {
 public:
  DemoPage() = default;
  ~DemoPage() { Close(); }
  DemoPage(const DemoPage&) = delete;
  DemoPage& operator=(const DemoPage&) = delete;

  // Makes the element by class name through the host's library manager, gives it its resource
  // file (when one is named), and shows it in a new window of that size. False, with a report
  // line, when something cannot be made.
  bool Open(const char* className, const char* configSource, int width, int height,
            std::vector<std::string>* report);
  // Closes the window and lets the page go.
  void Close();

  IThemeElement* Content() const { return m_Content; }
  HWND Hwnd() const;
  // A left click at the centre of the named element of the content; false when there is none.
  bool Click(const char* name);
  // A left click at a point of the page's client area.
  void ClickAt(int x, int y);
  // The page as an opaque PNG, reported as saved (and checked to decode) or not.
  bool Save(const std::string& path, std::vector<std::string>* report);

 private:
  IThemeWindow* m_Window = nullptr;
  IThemeElement* m_Content = nullptr;
};

// Makes the host's own window from its resource file and shows it, settled; null, with a report
// line naming the theme library's error, when it cannot be made.
IThemeWindow* ShowHostWindow(const char* file, std::vector<std::string>* report);
// Closes a window of the theme library and lets it go, settling after each.
void CloseHostWindow(IThemeWindow* window);

// Library events due now are delivered and the messages they posted handled.
void Settle();
// The manual clock moves on in steps of 100 ms, settling after each.
void Advance(int ms);
// True when the file is a PNG that decodes, of the size given (any size for 0).
bool PngDecodes(const std::string& path, int width = 0, int height = 0);
// Saves the window's surface (its own rectangle) as a PNG and checks that it decodes.
bool SaveWindow(HWND hwnd, const std::string& path, std::vector<std::string>* report);

}  // namespace nuvhost
