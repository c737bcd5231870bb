/*
 * Runs a themed window from resource file to screen and back. Show and ShowDialog both go through
 * EnsureShown and BuildAndShow, which load the tree, create window and elements, lay them out and
 * show them. Close only hides the window and sets m_CloseRequested; FinishClose does the
 * destruction, reached by a posted message or, for a dialog, after its nested loop ends. Window
 * messages drive painting, layout, dragging and element input, and m_Arranging and m_InDialogLoop
 * keep those paths from running into each other.
 */
#include "platform/theme/ThemeWindowBase.h"

#include <algorithm>
#include <memory>
#include <string>

#include "binding/ThemeEvent.h"
#include "platform/theme/ThemeDrawingContext.h"
#include "platform/theme/ThemeEventDispatch.h"
#include "platform/theme/ThemeManager.h"
#include "platform/theme/ThemeStreamNode.h"
#include "platform/theme/detail/ThemeErrors.h"
#include "platform/theme/detail/ThemeLayoutMath.h"
#include "platform/theme/detail/ThemeLoadLimits.h"
#include "platform/theme/detail/ThemeXmlLoader.h"
#include "platform/win/Paint.h"

using theme_detail::Sat;

namespace {

// Posted to itself by a window closed outside a dialog loop: the window and its elements are
// destroyed once the event being handled is done.
constexpr UINT kFinishCloseMessage = WM_APP + 0x3A1;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr COLORREF kDefaultBackground = RGB(240, 240, 240);

// With no window given, the point 0,0 selects the primary monitor. If the monitor cannot be
// queried, the result is the primary screen's size, taskbar included even when the work area was
// asked for.
RECT MonitorRectOf(HWND near, bool workArea) {
  HMONITOR monitor = near ? ::MonitorFromWindow(near, MONITOR_DEFAULTTOPRIMARY)
                          : ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!monitor || !::GetMonitorInfo(monitor, &info)) {
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }
  return workArea ? info.rcWork : info.rcMonitor;
}

}  // namespace

BEGIN_MESSAGE_MAP(CThemeWindowBase, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
END_MESSAGE_MAP()

CThemeWindowBase::CThemeWindowBase() {
  // Unset in the window block; the usual starts of a window.
  m_WindowStartupLocation = WindowStartupLocation_CenterScreen;
  m_WindowState = WindowState_Normal;
  m_WindowStyle = WindowStyle_SingleBorderWindow;
  m_ResizeMode = ResizeMode_CanResize;
  m_ShowActivated = true;
  m_ShowInTaskbar = true;
  m_Topmost = false;
  m_MaximizedFullscreen = false;
  m_AllowsTransparency = false;
  m_IsActive = false;
  m_DialogResult = 0;
  m_Left = 0;
  m_Top = 0;
  m_Owner = nullptr;
  SetStateWord4(reinterpret_cast<INT_PTR>(CThemeManager::GetThemeManger()));
  // The window is its own element window, since it is the root and has no parent to take one from.
  CThemeElementBase::SetElementWnd(this);
}

// A window handle that still exists is destroyed here, while this class's members and message
// handling are still intact.
CThemeWindowBase::~CThemeWindowBase() {
  if (m_hWnd) CDialog::DestroyWindow();
}

// ---- events -----------------------------------------------------------------------------------

// Whether the event comes from this window's own tree, not from inside a user control in it (a
// "Close" button of an embedded view is that view's business). An event without a sender is the
// window's; a sender outside the window's tree (one a handler took out of it meanwhile) is not.
bool CThemeWindowBase::IsOwnCommand(IThemeEvent* event) {
  // The walk goes upward from the sender itself, so a sender that is a user control is rejected
  // too. The step limit ends a walk through a parent chain that loops, and the event then counts
  // as foreign.
  IThemeElement* sender = event->GetSender();
  if (!sender) return true;
  int steps = 0;
  for (IThemeElement* e = sender; e && steps < 100000; e = e->GetParentElement(), ++steps) {
    if (e == static_cast<IThemeElement*>(this)) return true;
    if (dynamic_cast<IThemeControlUser*>(e)) return false;
  }
  return false;
}

int CThemeWindowBase::OnEvent(IThemeEvent* event) {
  if (!event || !IsOwnCommand(event)) return 0;
  CString name = event->GetName();
  if (name == "Close") {
    // The event counts as handled even when OnClosing keeps the window open.
    Close();
    return 1;
  }
  if (name == "Minimize") {
    SetWindowState(WindowState_Minimized);
    return 1;
  }
  if (name == "Maximize") {
    // Works as a toggle: a second "Maximize" returns the window to Normal.
    SetWindowState(GetWindowState() == WindowState_Maximized ? WindowState_Normal
                                                             : WindowState_Maximized);
    return 1;
  }
  return 0;
}

// ---- element ----------------------------------------------------------------------------------

int CThemeWindowBase::InitElement() {
  CThemeElementBase::InitElement();
  // Stored again after the base initialisation, so word 4 holds the manager whatever that step did
  // to the state words.
  SetStateWord4(reinterpret_cast<INT_PTR>(CThemeManager::GetThemeManger()));
  return 1;
}

int CThemeWindowBase::LoadConfig(IDVRStream* stream) {
  // Owns the parsed file for the whole call; `stream` only borrows it below, so it must outlive
  // the base LoadConfig.
  std::unique_ptr<CThemeStreamNode> file;
  if (!stream) {
    CString source = IThemeWindow::GetConfigSource();
    // Without a source there is nothing to read. BuildAndShow stops only at -1, so such a window
    // is still created and shown.
    if (source.IsEmpty()) return 0;
    std::string error;
    file = theme_detail::LoadResourceFile(source.GetString(), &error);
    if (!file) {
      // Not loaded: the next Show tries the file again.
      theme_detail::RecordLoadError(error);
      return -1;
    }
    stream = file.get();
  }
  int result = CThemeControlBase::LoadConfig(stream);
  m_Loaded = true;
  return result;
}

int CThemeWindowBase::CreateElement(IThemeElement* parent) {
  if (!m_hWnd) {
    CRect place = ComputePlacement();
    DWORD exStyle = 0;
    if (GetTopmost()) exStyle |= WS_EX_TOPMOST;
    if (!GetShowInTaskbar()) exStyle |= WS_EX_TOOLWINDOW;
    DLGTEMPLATE t{};
    t.style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    t.dwExtendedStyle = exStyle;
    // The template stores 16-bit fields. Without the clamp a left of 40000 would wrap to -25536;
    // with it the value becomes 32767.
    t.x = static_cast<short>(std::clamp<LONG>(place.left, -32768, 32767));
    t.y = static_cast<short>(std::clamp<LONG>(place.top, -32768, 32767));
    t.cx = static_cast<short>(std::clamp<LONG>(place.Width(), 0, 32767));
    t.cy = static_cast<short>(std::clamp<LONG>(place.Height(), 0, 32767));
    CWnd* owner = IThemeWindow::GetOwner();
    // An owner whose window has already gone is dropped, and the window is created without one.
    if (owner && !::IsWindow(owner->GetSafeHwnd())) owner = nullptr;
    if (!CreateIndirect(&t, owner)) return -1;
    m_Placed = true;
  }
  CThemeElementBase::SetElementWnd(this);
  CThemeControlContentBase::CreateElement(parent);
  return 1;
}

int CThemeWindowBase::DestroyElement() {
  CThemeControlBase::DestroyElement();
  if (m_hWnd) CDialog::DestroyWindow();
  // Lets a window created later be centred afresh instead of keeping the old position.
  m_Placed = false;
  return 1;
}

CSize CThemeWindowBase::Measure(CSize available) { return MeasureElement(available); }

void CThemeWindowBase::Arrange(CRect rect) {
  // MoveWindow below sends WM_SIZE before it returns. The flag stops a nested Arrange and makes
  // OnSize skip that message, so the content is laid out once.
  if (m_Arranging) return;
  m_Arranging = true;
  if (m_hWnd) {
    CRect now;
    ::GetWindowRect(m_hWnd, &now);
    if (now != rect) ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
  }
  SetWindowBounds(rect);
  // The window is a popup without caption or border, so its client area is as large as the window.
  // Content coordinates start at 0,0, not at the screen position.
  CRect client(0, 0, rect.Width(), rect.Height());
  SetLayoutRect(client);
  ArrangeOverride(ContentRect(client));
  m_Arranging = false;
}

CRect CThemeWindowBase::GetUpdateSlot() { return ComputePlacement(); }

// Empty because Arrange has already moved the window. The layout rectangle starts at 0,0 in client
// coordinates and is not a place on the screen.
void CThemeWindowBase::PlaceOwnWindow(const CRect&) {}

CRect CThemeWindowBase::ComputePlacement() {
  CWnd* owner = IThemeWindow::GetOwner();
  HWND ownerHwnd = owner ? owner->GetSafeHwnd() : nullptr;
  if (ownerHwnd && (!::IsWindow(ownerHwnd) || ownerHwnd == ::GetDesktopWindow()))
    ownerHwnd = nullptr;
  // An existing window stays on the monitor it is on; before creation the owner's monitor is used,
  // else the primary one.
  HWND near = m_hWnd ? m_hWnd : ownerHwnd;
  // Fullscreen is tested before the maximised state because it covers the taskbar as well, while
  // maximised keeps to the work area.
  if (GetMaximizedFullscreen()) return MonitorRectOf(near, false);
  if (GetWindowState() == WindowState_Maximized) return MonitorRectOf(near, true);
  CRect now;
  if (m_hWnd) ::GetWindowRect(m_hWnd, &now);
  // A negative Width or Height means unset: the window then keeps its present size, or takes the
  // default before it exists. Zero is a real size.
  int w = GetWidth() >= 0 ? GetWidth() : (m_hWnd ? now.Width() : kDefaultWidth);
  int h = GetHeight() >= 0 ? GetHeight() : (m_hWnd ? now.Height() : kDefaultHeight);
  WindowStartupLocationType location = GetWindowStartupLocation();
  if (location == WindowStartupLocation_Manual)
    return CRect(CPoint(GetLeft(), GetTop()), CSize(w, h));
  // A centred window is placed once; after that it stays where it is.
  if (m_Placed && m_hWnd) return CRect(now.TopLeft(), CSize(w, h));
  // CenterOwner without a usable owner falls back to the primary work area.
  CRect area = MonitorRectOf(nullptr, true);
  if (location == WindowStartupLocation_CenterOwner && ownerHwnd) ::GetWindowRect(ownerHwnd, &area);
  // On a work area 1920 wide starting at 0, a 640 wide window gets x = (1920 - 640) / 2 = 640. A
  // window wider than the area gets a negative offset, so it overhangs both sides equally. The sum
  // is made in 64 bits so extreme sizes cannot overflow.
  int x = Sat(area.left + (int64_t{area.Width()} - w) / 2);
  int y = Sat(area.top + (int64_t{area.Height()} - h) / 2);
  return CRect(CPoint(x, y), CSize(w, h));
}

// ---- window -----------------------------------------------------------------------------------

void CThemeWindowBase::SetWindowState(WindowStateType state) {
  WindowStateType old = GetWindowState();
  IThemeWindow::SetWindowState(state);
  // Setting the same state again raises no OnStateChanged and causes no layout.
  if (old == state) return;
  OnStateChanged();
  // Tested after the hook, since OnStateChanged may have destroyed the window. Without a window
  // the stored state takes effect at the next show.
  if (!m_hWnd) return;
  if (state == WindowState_Minimized) {
    ::ShowWindow(m_hWnd, SW_MINIMIZE);
    return;
  }
  // Restored before the layout, because Windows reports an off-screen rectangle for a minimised
  // window and ComputePlacement reads that rectangle.
  if (::IsIconic(m_hWnd)) ::ShowWindow(m_hWnd, SW_RESTORE);
  UpdateLayout();
}

int CThemeWindowBase::EnsureShown(bool modal) {
  // Building and showing the window is one load of its file and of all it uses.
  theme_detail::LoadScope load;
  // No exception leaves here: a failed build is recorded and reported as 0, and ShowDialog then
  // clears away what was half built.
  try {
    return BuildAndShow(modal);
  } catch (...) {
    theme_detail::RecordBuildFailure(IThemeWindow::GetConfigSource().GetString());
    return 0;
  }
}

int CThemeWindowBase::BuildAndShow(bool) {
  // A close still waiting for its posted message is finished first. Otherwise that message would
  // arrive later and destroy the window just shown again.
  if (m_CloseRequested && !m_InDialogLoop) FinishClose();
  bool first = !IsElementCreated() || !m_hWnd;
  // A window whose file cannot be read is not shown at all (LoadConfig recorded why), rather than
  // shown empty.
  if (!m_Loaded && LoadConfig(nullptr) == -1) return 0;
  if (first) {
    if (CreateElement(GetParentElement()) == -1) return 0;
    // Runs once per build, after the elements exist and before the first layout, so changes made
    // in the hook are already part of what is shown.
    OnLoaded();
  }
  UpdateLayout();
  IThemeElement::SetVisibility(Visibility_Visible);
  // OnLoaded or the layout may have destroyed the window, so the handle is tested again.
  if (!m_hWnd) return 0;
  if (IThemeString* title = GetTitle()) ::SetWindowText(m_hWnd, title->GetText());
  if (GetWindowState() == WindowState_Minimized) {
    ::ShowWindow(m_hWnd, SW_SHOWMINIMIZED);
  } else {
    ::ShowWindow(m_hWnd, GetShowActivated() ? SW_SHOW : SW_SHOWNA);
  }
  if (GetTopmost())
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  return 1;
}

void CThemeWindowBase::Show() { EnsureShown(false); }

bool CThemeWindowBase::ShowDialog() {
  if (m_InDialogLoop) return false;
  if (!EnsureShown(true)) {
    if (m_hWnd || IsElementCreated()) {
      // FinishClose does nothing without this flag.
      m_CloseRequested = true;
      FinishClose();
    }
    return false;
  }
  CWnd* owner = IThemeWindow::GetOwner();
  HWND ownerHwnd = owner ? owner->GetSafeHwnd() : nullptr;
  // The whole top-level window of the owner must be blocked, so a child control given as owner is
  // replaced by its root.
  if (ownerHwnd && ::IsWindow(ownerHwnd) && ownerHwnd != ::GetDesktopWindow())
    ownerHwnd = ::GetAncestor(ownerHwnd, GA_ROOT);
  else
    ownerHwnd = nullptr;
  // An owner that is already disabled, for instance by another dialog, is left alone and is not
  // enabled at the end either.
  bool enableOwner = ownerHwnd && ::IsWindowEnabled(ownerHwnd);
  if (enableOwner) ::EnableWindow(ownerHwnd, FALSE);
  bool closed = RunWindowLoop();
  // The owner is enabled before this window is destroyed; Windows cannot activate a disabled
  // window and would bring another one to the front.
  if (enableOwner) ::EnableWindow(ownerHwnd, TRUE);
  if (ownerHwnd) ::SetActiveWindow(ownerHwnd);
  // Given up or closed: either way the window does not stay up without its loop.
  CloseNow();
  return closed;
}

int CThemeWindowBase::ShowForLoop() { return EnsureShown(true); }

bool CThemeWindowBase::RunWindowLoop() {
  if (m_InDialogLoop || !m_hWnd) return false;
  m_InDialogLoop = true;
  // Kept in a local because m_hWnd may be cleared while the loop runs; the copy still shows that
  // the window has gone and ends the loop.
  HWND self = m_hWnd;
  bool closed =
      winplat::RunModalLoop([this, self] { return m_CloseRequested || !::IsWindow(self); });
  m_InDialogLoop = false;
  return closed;
}

// Does not ask OnClosing, so the close cannot be refused.
void CThemeWindowBase::CloseNow() {
  m_CloseRequested = true;
  FinishClose();
}

void CThemeWindowBase::Close() {
  if (m_CloseRequested) return;
  if (!m_hWnd && !IsElementCreated()) return;
  // OnClosing is asked before anything changes, so a refusal leaves the window exactly as it was.
  if (OnClosing()) return;
  m_CloseRequested = true;
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  IThemeElement::SetVisibility(Visibility_Hidden);
  // In a dialog loop the flag alone is enough: the loop sees it and its host destroys the window.
  // Otherwise destruction is posted, because the caller may be an event handler of an element in
  // this very tree. If nothing can be posted, it happens at once.
  if (!m_InDialogLoop) {
    if (!m_hWnd || !::PostMessage(m_hWnd, kFinishCloseMessage, 0, 0)) FinishClose();
  }
}

void CThemeWindowBase::FinishClose() {
  if (!m_CloseRequested) return;
  // Cleared before anything is destroyed, so a nested call or a late posted message returns at the
  // test above.
  m_CloseRequested = false;
  m_Dragging = false;
  DestroyElement();
  // The next Show builds the tree from the file again.
  while (GetChildElementCount() > 0) DelChildElement(GetChildElement(GetChildElementCount() - 1));
  m_Loaded = false;
  OnClosed();
  OnUnloaded();
}

// Unlike Close, this keeps the window and its elements, so the next Show does not read the file
// again.
void CThemeWindowBase::Hide() {
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  IThemeElement::SetVisibility(Visibility_Hidden);
}

void CThemeWindowBase::Activate() {
  if (!m_hWnd) return;
  ::SetActiveWindow(m_hWnd);
  ::SetForegroundWindow(m_hWnd);
}

void CThemeWindowBase::DragMove() {
  // GetKeyState is negative while the key is down, so a call without the left button pressed
  // starts no drag.
  if (!m_hWnd || ::GetKeyState(VK_LBUTTON) >= 0) return;
  POINT cursor;
  ::GetCursorPos(&cursor);
  // Both starting points are screen coordinates; client coordinates would shift with the window as
  // it moves.
  m_DragStart = cursor;
  ::GetWindowRect(m_hWnd, &m_DragWindowStart);
  m_Dragging = true;
  ::SetCapture(m_hWnd);
}

bool CThemeWindowBase::IsInDialogLoop() const { return m_InDialogLoop; }

// ---- dialog -----------------------------------------------------------------------------------

BOOL CThemeWindowBase::DestroyWindow() { return CDialog::DestroyWindow(); }

BOOL CThemeWindowBase::PreTranslateMessage(MSG* pMsg) { return CDialog::PreTranslateMessage(pMsg); }

LRESULT CThemeWindowBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kFinishCloseMessage:
      FinishClose();
      return 0;
    case WM_CLOSE:
      // Not passed on to the default handling, so OnClosing can refuse and destruction stays with
      // FinishClose.
      Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        SetIsActive(false);
        OnDeactivated();
      } else {
        SetIsActive(true);
        OnActivated();
      }
      break;
    case WM_CAPTURECHANGED:
      // Losing the capture ends the drag where it stands; Left and Top are stored only when the
      // button is released.
      m_Dragging = false;
      break;
    default:
      break;
  }
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    if (m_Dragging) {
      if (message == WM_MOUSEMOVE) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        // Each move is measured from the start of the drag, so rounding or lost messages do not
        // add up. With the window starting at 100 and the cursor going from 300 to 350, x becomes
        // 150.
        int x = Sat(int64_t{m_DragWindowStart.left} + cursor.x - m_DragStart.x);
        int y = Sat(int64_t{m_DragWindowStart.top} + cursor.y - m_DragStart.y);
        ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      } else if (message == WM_LBUTTONUP) {
        m_Dragging = false;
        ::ReleaseCapture();
        CRect r;
        ::GetWindowRect(m_hWnd, &r);
        // Stored so that a window placed manually stays where it was dropped at the next layout.
        SetLeft(r.left);
        SetTop(r.top);
      }
      // During a drag the elements receive no mouse input.
      return 0;
    }
    DispatchWindowMessage(this, this, message, wParam, lParam);
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CThemeWindowBase::OnInitDialog() { return CDialog::OnInitDialog(); }

void CThemeWindowBase::OnOK() {}

// Esc goes through Close, so OnClosing can refuse it as well.
void CThemeWindowBase::OnCancel() { Close(); }

void CThemeWindowBase::OnActivated() {}
int CThemeWindowBase::OnClosing() { return 0; }
void CThemeWindowBase::OnClosed() {}
void CThemeWindowBase::OnDeactivated() {}
void CThemeWindowBase::OnStateChanged() {}
void CThemeWindowBase::OnLoaded() {}
void CThemeWindowBase::OnUnloaded() {}

void CThemeWindowBase::OnSize(UINT, int cx, int cy) {
  // Skips the WM_SIZE caused by Arrange's own move, and sizes that arrive before there are
  // elements to lay out.
  if (m_Arranging || !IsElementCreated()) return;
  CRect client(0, 0, cx, cy);
  SetLayoutRect(client);
  MeasureElement(client.Size());
  ArrangeOverride(ContentRect(client));
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CThemeWindowBase::OnPaint() {
  // Created before the empty test: beginning the paint validates the window, and without that
  // Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  CRect client;
  ::GetClientRect(m_hWnd, &client);
  if (client.IsRectEmpty()) return;
  CDC memory;
  CBitmap bitmap;
  if (!memory.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
    // If no off-screen bitmap can be had, the tree is drawn straight to the window, which may
    // flicker but still shows it.
    CThemeDrawingContext direct(&dc);
    direct.FillRect(client, kDefaultBackground);
    Render(&direct);
    return;
  }
  CBitmap* old = memory.SelectObject(&bitmap);
  {
    CThemeDrawingContext context(&memory);
    context.FillRect(client, kDefaultBackground);
    Render(&context);
  }
  dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  // The bitmap must be out of the device context before it is deleted at the end of the function.
  memory.SelectObject(old);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
BOOL CThemeWindowBase::OnEraseBkgnd(CDC*) { return TRUE; }
