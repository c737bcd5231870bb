/*
 * Gives the scenarios a theme window around one element made by class name, and the means to click
 * it, move its clock and photograph it. Open builds the pair and Close takes it down, while the
 * clicks and pictures between them work through the window's handle. Actions end in Settle, which
 * alternates simulator events with window messages so that the next read sees their effects.
 * Report pointers are used without a check, so callers must pass a real vector.
 */
#include "host/DemoPage.h"

#include <cstdint>
#include <vector>

#include "binding/IThemeElement.h"
#include "binding/IThemeWindow.h"
#include "frame/IDVRObject.h"
#include "host/HostHarness.h"
#include "platform/stream/MarbixSimulator.h"
#include "platform/theme/ThemeElementBase.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeWindowBase.h"
#include "platform/win/Clock.h"
#include "platform/win/GdiTestHooks.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowTestHooks.h"

namespace nuvhost {

bool DemoPage::Open(const char* className, const char* configSource, int width, int height,
                    std::vector<std::string>* report) {
  // A page can be opened again: the earlier window and content go first, so their pointers are not
  // overwritten while still held.
  Close();
  IDVRObject* object = CreateByClassName(className);
  m_Content = object ? dynamic_cast<IThemeElement*>(object) : nullptr;
  if (!m_Content) {
    // The object exists but is not a theme element. m_Content is null then and Close would not
    // find it, so it is released here.
    if (object) object->Release();
    report->push_back(std::string("no element of class ") + className);
    return false;
  }
  if (configSource) {
    // An element that is not a user control is left without the resource file, and opening goes
    // on.
    if (auto* user = dynamic_cast<IThemeControlUser*>(m_Content))
      user->SetConfigSource(configSource);
  }
  m_Window = CThemeManager::GetThemeManger()->InstanceThemeWindow("Window");
  auto* base = m_Window ? dynamic_cast<CThemeElementBase*>(m_Window) : nullptr;
  if (!base) {
    report->push_back("no theme window for the page");
    Close();
    return false;
  }
  m_Window->SetWindowStyle(WindowStyle_None);
  m_Window->SetWindowStartupLocation(WindowStartupLocation_Manual);
  m_Window->SetLeft(0);
  m_Window->SetTop(0);
  m_Window->SetWidth(width);
  m_Window->SetHeight(height);
  // The content joins the window before Show, so it is there when the window first appears.
  base->AddLogicalChild(m_Content, -1);
  m_Window->Show();
  Settle();
  if (!Hwnd()) {
    report->push_back("the page's window could not be made");
    Close();
    return false;
  }
  return true;
}

// The window goes before the content it displays, and Settle lets the closing messages run while
// both objects are alive. The pointers are cleared, so a second call, such as the destructor's,
// releases nothing twice.
void DemoPage::Close() {
  if (m_Window) {
    m_Window->Close();
    Settle();
    dynamic_cast<IDVRObject*>(m_Window)->Release();
    m_Window = nullptr;
  }
  if (m_Content) {
    dynamic_cast<IDVRObject*>(m_Content)->Release();
    m_Content = nullptr;
  }
  Settle();
}

HWND DemoPage::Hwnd() const {
  auto* base = m_Window ? dynamic_cast<CThemeWindowBase*>(m_Window) : nullptr;
  return base ? base->GetSafeHwnd() : nullptr;
}

// The layout rectangle is taken as client coordinates of the page: 100 to 160 across and 20 to 40
// down gives a click at (130, 30). True means that the click was injected, not that the element
// reacted to it.
bool DemoPage::Click(const char* name) {
  IThemeElement* element = m_Content ? m_Content->FindElement(name) : nullptr;
  if (!element) return false;
  const CRect rect = element->GetLayoutRect();
  ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  return true;
}

void DemoPage::ClickAt(int x, int y) {
  POINT point = {x, y};
  ::ClientToScreen(Hwnd(), &point);
  winplat::test::Click(winplat::test::MouseButton::Left, point);
  Settle();
}

bool DemoPage::Save(const std::string& path, std::vector<std::string>* report) {
  ::InvalidateRect(Hwnd(), nullptr, TRUE);
  Settle();
  return SaveWindow(Hwnd(), path, report);
}

IThemeWindow* ShowHostWindow(const char* file, std::vector<std::string>* report) {
  CThemeManager* theme = CThemeManager::GetThemeManger();
  IThemeWindow* window = theme->InstanceThemeWindow(file);
  if (!window) {
    report->push_back(std::string("the host window could not be made: ") +
                      theme->GetLastErrorText().GetString());
    return nullptr;
  }
  window->Show();
  Settle();
  return window;
}

// The pointer must not be null and is not to be used afterwards, because this gives up the
// reference ShowHostWindow handed over.
void CloseHostWindow(IThemeWindow* window) {
  window->Close();
  Settle();
  dynamic_cast<IDVRObject*>(window)->Release();
  Settle();
}

// One round is not enough: a simulator event can post a message whose handler causes another
// event. Three rounds cover short chains without looping forever on work that keeps renewing
// itself, and longer chains continue at the next call.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    marbix::sim::Drain();
    winplat::test::PumpMessages();
  }
}

// Small steps let timers and stream events run near their due times instead of all at the end. A
// value that is not a multiple of 100 is rounded up, so 250 moves the clock by 300, and zero or
// less does not move it.
void Advance(int ms) {
  for (int done = 0; done < ms; done += 100) {
    winplat::Clock::Advance(100);
    Settle();
  }
}

bool PngDecodes(const std::string& path, int width, int height) {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (!winplat::test::ReadPng(path.c_str(), &w, &h, &pixels)) return false;
  return (width == 0 || w == width) && (height == 0 || h == height);
}

bool SaveWindow(HWND hwnd, const std::string& path, std::vector<std::string>* report) {
  RECT r = {};
  ::GetWindowRect(hwnd, &r);
  // A null handle stops the chain before anything is written, and the report then says "could not
  // save". The decoded picture must also match the window's own size.
  const bool saved = hwnd && winplat::test::SaveWindowPng(hwnd, path.c_str()) &&
                     PngDecodes(path, r.right - r.left, r.bottom - r.top);
  report->push_back((saved ? "saved " : "could not save ") + path + " (" +
                    std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) +
                    ")");
  return saved;
}

}  // namespace nuvhost
