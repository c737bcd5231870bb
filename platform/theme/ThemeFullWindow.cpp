#include "platform/theme/ThemeFullWindow.h"

#include <utility>
#include <vector>

#include "platform/theme/IThemeControls.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/detail/ThemeElementState.h"

namespace {

constexpr const char kDefaultFullWindowFile[] = "System_DlgFullWindow.xaml";

// Windows of the elements below `element` that sit directly under `host`, recorded with it and
// moved under `newParent`; elements whose window moved take their own child windows along.
void MoveOwnedWindows(IThemeElement* element, HWND host, HWND newParent,
                      std::vector<std::pair<HWND, HWND>>* moved) {
  CWnd* wnd = element->GetElementWnd();
  HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
  if (hwnd && ::IsWindow(hwnd) && ::GetParent(hwnd) == host) {
    ::SetParent(hwnd, newParent);
    moved->emplace_back(hwnd, host);
    return;
  }
  for (int i = 0; i < element->GetChildElementCount(); ++i)
    if (IThemeElement* child = element->GetChildElement(i))
      MoveOwnedWindows(child, host, newParent, moved);
}

int IndexAmongChildren(IThemeElement* parent, IThemeElement* element, bool* logical) {
  *logical = false;
  for (int i = 0; i < parent->GetLogicElementCount(); ++i)
    if (parent->GetLogicElement(i) == element) *logical = true;
  for (int i = 0; i < parent->GetChildElementCount(); ++i)
    if (parent->GetChildElement(i) == element) return i;
  return -1;
}

}  // namespace

CThemeFullWindow::CThemeFullWindow() {
  m_WindowStyle = WindowStyle_None;
  m_ShowInTaskbar = false;
}

CThemeFullWindow::~CThemeFullWindow() = default;

bool CThemeFullWindow::IsShowingFull() const { return m_ShowingFull; }

int CThemeFullWindow::ShowFull(IThemeElement* element) {
  if (!element || m_ShowingFull || IsInDialogLoop()) return 0;
  IThemeElement* parent = element->GetParentElement();
  if (!parent) return 0;
  bool logical = false;
  int index = IndexAmongChildren(parent, element, &logical);
  if (index < 0) return 0;
  m_ShowingFull = true;

  CThemeElementBase* elementBase = theme_detail::AsElementBase(element);
  CWnd* oldHostWnd = elementBase ? elementBase->GetParentWnd() : nullptr;
  HWND oldHost = oldHostWnd ? oldHostWnd->GetSafeHwnd() : nullptr;
  HMONITOR monitor = ::MonitorFromWindow(oldHost ? ::GetAncestor(oldHost, GA_ROOT) : nullptr,
                                         MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  if (monitor && ::GetMonitorInfo(monitor, &info)) screen = info.rcMonitor;

  // Both stay alive until the element is back: the element lives in this window meanwhile, and
  // whoever owns the parent may let it go. One deleted outright (not released) meanwhile is
  // passed over.
  IDVRObject* keep = theme_detail::AsObject(element);
  if (keep) keep->AddRef();
  CThemeElementBase* parentBase = theme_detail::AsElementBase(parent);
  IDVRObject* keepParent = theme_detail::AsObject(parent);
  if (keepParent) keepParent->AddRef();
  parent->DelChildElement(element);

  if (IThemeWindow::GetConfigSource().IsEmpty())
    IThemeWindow::SetConfigSource(kDefaultFullWindowFile);
  if (LoadConfig(nullptr) == -1) {
    // The file cannot be read (the error is recorded): the window itself hosts the element.
    CThemeStreamNode bare("Window");
    LoadConfig(&bare);
  }
  SetWindowStartupLocation(WindowStartupLocation_Manual);
  SetLeft(screen.left);
  SetTop(screen.top);
  SetWidth(screen.right - screen.left);
  SetHeight(screen.bottom - screen.top);
  SetTopmost(true);
  SetMaximizedFullscreen(false);
  SetWindowState(WindowState_Normal);

  std::vector<std::pair<HWND, HWND>> moved;
  bool shown = false;
  if (CreateElement(nullptr) != -1 && m_hWnd) {
    CThemeElementBase* host = theme_detail::AsElementBase(FindElement("FullHost"));
    if (!host || host == static_cast<CThemeElementBase*>(this)) host = this;
    host->AddLogicalChild(element, -1);
    if (oldHost) MoveOwnedWindows(element, oldHost, m_hWnd, &moved);
    // The element (and the windows it owns) is laid out over the whole screen from here on.
    shown = ShowForLoop() != 0;
  }
  if (shown) RunWindowLoop();

  // Back where it was: same parent, same place, its windows under their old parent window.
  bool elementAlive = !elementBase || theme_detail::IsLiveElement(elementBase);
  if (elementAlive) {
    if (IThemeElement* holder = element->GetParentElement()) holder->DelChildElement(element);
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
      if (::IsWindow(it->first) && ::IsWindow(it->second)) ::SetParent(it->first, it->second);
    bool parentAlive = !parentBase || theme_detail::IsLiveElement(parentBase);
    if (parentAlive) {
      if (parentBase) {
        parentBase->InsertChild(element, index, logical);
      } else {
        parent->AddChildElement(element);
      }
    }
    if (keep) keep->Release();
    if (parentAlive) parent->UpdateLayout();
  }
  if (keepParent && (!parentBase || theme_detail::IsLiveElement(parentBase))) keepParent->Release();
  CloseNow();
  m_ShowingFull = false;
  return 1;
}
