// The input state and the injection of mouse and keyboard input.
#include "platform/win/Input.h"

#include <cstdlib>

#include "platform/win/Clock.h"
#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Screens.h"
#include "platform/win/WindowTestHooks.h"
#include "platform/win/detail/WindowState.h"

namespace winplat::detail {

namespace {

// Integer resource ids that LoadCursor and LoadIcon accept. A position in this list is also the
// index into both handle tables, so the order links an id to its handle.
constexpr WORD kStandardIds[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643,
                                 32644, 32645, 32646, 32648, 32649, 32650};
constexpr int kStandardCount = sizeof(kStandardIds) / sizeof(kStandardIds[0]);

// The latest button press, kept to decide whether the next one completes a double click. It is
// invalid after a press that hit no window and after a completed double click.
struct LastDown {
  bool valid = false;
  int button = 0;
  uint64_t time = 0;
  POINT pt{0, 0};
  HWND hwnd = nullptr;
};

// Guarded by Lock().
struct InputState {
  POINT cursor{960, 540};
  bool clipped = false;
  // Meaningful only while clipped is set; right and bottom are excluded.
  RECT clip{0, 0, 0, 0};
  bool buttons[3] = {false, false, false};
  bool keys[256] = {};
  // Flips on each fresh press of a key and supplies the low bit of GetKeyState.
  bool toggles[256] = {};
  // Windows are remembered by handle and looked up again on use, so a handle whose window is gone
  // reads as null.
  HWND capture = nullptr;
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND tracking = nullptr;
  LastDown lastDown;
  HCURSOR cursorImage = nullptr;
  int showCount = 0;
  UINT doubleClickMs = 500;
  // Only the addresses of these entries matter: they are the handles given out.
  HICON__ cursors[kStandardCount] = {};
  HICON__ icons[kStandardCount] = {};
};

// Allocated once and never deleted, so the state stays usable while the process exits.
InputState& S() {
  static InputState* s = new InputState;
  return *s;
}

HWND Live(HWND h) { return FindLocked(h) ? h : nullptr; }

// The range check keeps arbitrary codes passed to GetKeyState from indexing outside the array.
bool Down(int vk) { return vk >= 0 && vk < 256 && S().keys[vk]; }

// Mouse buttons live in their own array, and a generic modifier counts as held when its left or
// right key is down: pressing VK_LSHIFT alone makes VK_SHIFT read as held.
bool KeyHeldLocked(int vk) {
  switch (vk) {
    case VK_LBUTTON:
      return S().buttons[0];
    case VK_RBUTTON:
      return S().buttons[1];
    case VK_MBUTTON:
      return S().buttons[2];
    case VK_SHIFT:
      return Down(VK_SHIFT) || Down(VK_LSHIFT) || Down(VK_RSHIFT);
    case VK_CONTROL:
      return Down(VK_CONTROL) || Down(VK_LCONTROL) || Down(VK_RCONTROL);
    case VK_MENU:
      return Down(VK_MENU) || Down(VK_LMENU) || Down(VK_RMENU);
    default:
      return Down(vk);
  }
}

WPARAM MouseKeysLocked() {
  WPARAM mk = 0;
  if (S().buttons[0]) mk |= MK_LBUTTON;
  if (S().buttons[1]) mk |= MK_RBUTTON;
  if (S().buttons[2]) mk |= MK_MBUTTON;
  if (KeyHeldLocked(VK_SHIFT)) mk |= MK_SHIFT;
  if (KeyHeldLocked(VK_CONTROL)) mk |= MK_CONTROL;
  return mk;
}

// The last allowed position is one short of the right and bottom edges: a clip from 0 to 100 lets
// x reach 99. ClipCursor ensures at least one pixel each way, so the two limits cannot contradict
// each other.
POINT ClampLocked(POINT p) {
  if (!S().clipped) return p;
  const RECT& c = S().clip;
  if (p.x < c.left) p.x = c.left;
  if (p.x > c.right - 1) p.x = c.right - 1;
  if (p.y < c.top) p.y = c.top;
  if (p.y > c.bottom - 1) p.y = c.bottom - 1;
  return p;
}

// Taken when input is queued and stored with the message, so GetKeyState can answer for the moment
// of the input instead of the present.
uint32_t HeldKeysLocked() {
  uint32_t keys = 0;
  if (KeyHeldLocked(VK_SHIFT)) keys |= kKeyShift;
  if (KeyHeldLocked(VK_CONTROL)) keys |= kKeyControl;
  if (KeyHeldLocked(VK_MENU)) keys |= kKeyMenu;
  if (S().buttons[0]) keys |= kKeyLButton;
  if (S().buttons[1]) keys |= kKeyRButton;
  if (S().buttons[2]) keys |= kKeyMButton;
  return keys;
}

// The bit of a key the input snapshot holds, 0 for other keys.
uint32_t SnapshotBit(int vk) {
  switch (vk) {
    case VK_SHIFT:
      return kKeyShift;
    case VK_CONTROL:
      return kKeyControl;
    case VK_MENU:
      return kKeyMenu;
    case VK_LBUTTON:
      return kKeyLButton;
    case VK_RBUTTON:
      return kKeyRButton;
    case VK_MBUTTON:
      return kKeyMButton;
    default:
      return 0;
  }
}

// Appends to the queue of the target window's thread. The queue mutex is taken while Lock() is
// held, so code that needs both must keep that order. Input for a queue no longer alive is
// dropped.
void QueueInputLocked(WindowData* target, const MSG& m) {
  ThreadQueue& q = *target->queue;
  QueuedInput entry{m, HeldKeysLocked()};
  {
    std::lock_guard<std::mutex> hold(q.mutex);
    if (!q.alive) return;
    // Windows keeps one pending move per window: the newest.
    if (m.message == WM_MOUSEMOVE && !q.input.empty() &&
        q.input.back().msg.message == WM_MOUSEMOVE && q.input.back().msg.hwnd == m.hwnd)
      q.input.back() = entry;
    else
      q.input.push_back(entry);
    SignalLocked(q);
  }
  q.cv.notify_all();
}

// The window a mouse message at `screen` goes to, or null when it is dropped.
WindowData* MouseTargetLocked(POINT screen) {
  // A capturing window receives all mouse input, wherever the cursor is, so the hit test is
  // skipped.
  if (WindowData* cap = FindLocked(S().capture)) return cap;
  bool disabledTop = false;
  WindowData* hit = HitTestLocked(screen, &disabledTop);
  return disabledTop ? nullptr : hit;
}

// Queues WM_MOUSELEAVE for the tracked window before the move goes to its new target. Tracking
// ends there, so a window must ask again for another notice. Positions are relative to the target
// unless screenCoordinates is set, as the wheel needs.
void PostMouseLocked(UINT msg, POINT screen, WPARAM wParam, bool screenCoordinates) {
  WindowData* target = MouseTargetLocked(screen);
  if (msg == WM_MOUSEMOVE && S().tracking && (!target || target->hwnd != S().tracking)) {
    if (WindowData* left = FindLocked(S().tracking))
      QueueInputLocked(left, MSG{left->hwnd, WM_MOUSELEAVE, 0, 0, GetTickCount(), screen});
    S().tracking = nullptr;
  }
  if (!target) return;
  POINT at = screen;
  if (!screenCoordinates) {
    // With the target's origin at (100, 50), a cursor at (130, 70) is reported as (30, 20).
    POINT o = ScreenOriginLocked(target);
    at = POINT{screen.x - o.x, screen.y - o.y};
  }
  MSG m{target->hwnd, msg, wParam, MAKELPARAM(at.x, at.y), GetTickCount(), screen};
  QueueInputLocked(target, m);
}

// Clamps before comparing, so pushing against the edge of the clip queues nothing once the cursor
// is there.
void MoveCursorLocked(POINT to) {
  to = ClampLocked(to);
  if (to.x == S().cursor.x && to.y == S().cursor.y) return;
  S().cursor = to;
  PostMouseLocked(WM_MOUSEMOVE, to, MouseKeysLocked(), false);
}

const UINT kDownMessages[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
const UINT kUpMessages[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
const UINT kDoubleMessages[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};

// Moves the cursor first, so the target gets the move ahead of the button message, then continues
// from the clamped position rather than the requested one.
void ButtonLocked(int button, bool down, POINT screen) {
  MoveCursorLocked(screen);
  POINT at = S().cursor;
  // Set before the messages are built: a press carries its own MK_ flag and a release does not.
  S().buttons[button] = down;
  if (!down) {
    PostMouseLocked(kUpMessages[button], at, MouseKeysLocked(), false);
    return;
  }
  UINT msg = kDownMessages[button];
  WindowData* target = MouseTargetLocked(at);
  uint64_t now = winplat::Clock::NowMs();
  LastDown& last = S().lastDown;
  // A second press counts as double only for the same button and window, with CS_DBLCLKS on the
  // class, within the time and near the first point. At 500 ms, a gap of exactly 500 still counts
  // and 501 does not.
  if (target && target->cls && (target->cls->style & CS_DBLCLKS) && last.valid &&
      last.button == button && last.hwnd == target->hwnd && now - last.time <= S().doubleClickMs &&
      std::abs(at.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
      std::abs(at.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
    msg = kDoubleMessages[button];
    // Makes a third quick press an ordinary one, which starts a new pair.
    last.valid = false;
  } else {
    last = LastDown{target != nullptr, button, now, at, target ? target->hwnd : nullptr};
  }
  PostMouseLocked(msg, at, MouseKeysLocked(), false);
}

// Keys go to the focused window, or to the active one when nothing has the focus.
WindowData* KeyTargetLocked() {
  if (WindowData* f = FindLocked(S().focus)) return f;
  return FindLocked(S().active);
}

// Updates the key state even when no window is there to receive the message.
void KeyLocked(UINT vk, bool down) {
  if (vk > 255) return;
  bool wasDown = S().keys[vk];
  S().keys[vk] = down;
  // Repeated downs without a release leave the toggle alone, as keyboard auto-repeat should.
  if (down && !wasDown) S().toggles[vk] = !S().toggles[vk];
  WindowData* target = KeyTargetLocked();
  if (!target) return;
  // Low word: repeat count 1; bits 16 to 23: the key code; bit 30: was down before; bit 31:
  // release. For key 0x41 the low 32 bits are 0x00410001 on a fresh press, 0x40410001 on a repeat
  // and 0xC0410001 on release.
  LPARAM lp = 1 | (static_cast<LPARAM>(vk & 0xFF) << 16);
  if (down && wasDown) lp |= (1L << 30);
  if (!down) lp |= (1L << 30) | (1L << 31);
  MSG m{target->hwnd, static_cast<UINT>(down ? WM_KEYDOWN : WM_KEYUP), vk, lp, GetTickCount(),
        S().cursor};
  QueueInputLocked(target, m);
}

}  // namespace

// Clears each remembered role of the window without sending messages. The caller holds Lock().
void ForgetWindowInputLocked(WindowData* wd) {
  HWND h = wd->hwnd;
  if (S().capture == h) S().capture = nullptr;
  if (S().focus == h) S().focus = nullptr;
  if (S().active == h) S().active = nullptr;
  if (S().tracking == h) S().tracking = nullptr;
  if (S().lastDown.hwnd == h) S().lastDown.valid = false;
}

// Does the activation and cursor work that precedes a mouse message; false means the message must
// not be delivered. Other messages and the wheel pass straight through.
bool PrepareMouseMessage(MSG& msg) {
  if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST || msg.message == WM_MOUSEWHEEL)
    return true;
  HWND top = nullptr;
  bool captured, inactive = false, noActivate = false;
  {
    // Gathers what it needs under the lock and sends messages only after releasing it, since
    // window procedures may run any code.
    Guard g(Lock());
    WindowData* wd = FindLocked(msg.hwnd);
    if (!wd) return false;
    captured = S().capture == msg.hwnd;
    WindowData* root = TopLevelOf(wd);
    top = root->hwnd;
    inactive = S().active != top;
    noActivate = (root->exStyle & WS_EX_NOACTIVATE) != 0;
  }
  // During capture neither activation nor WM_SETCURSOR takes place.
  if (captured) return true;
  bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
               msg.message == WM_MBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK ||
               msg.message == WM_RBUTTONDBLCLK || msg.message == WM_MBUTTONDBLCLK;
  if (press && inactive && !noActivate) {
    LRESULT r = SendMessage(msg.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                            MAKELPARAM(HTCLIENT, msg.message));
    // The two tests are separate because MA_ACTIVATEANDEAT both activates the window and swallows
    // the press.
    if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) ActivateTopLevel(top);
    if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) return false;
  }
  // The WM_MOUSEACTIVATE handler may have destroyed the window; the check after WM_SETCURSOR is
  // there for the same reason.
  if (!IsWindow(msg.hwnd)) return false;
  SendMessage(msg.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(msg.hwnd),
              MAKELPARAM(HTCLIENT, msg.message));
  return IsWindow(msg.hwnd) != FALSE;
}

// Does nothing for child windows, for WS_EX_NOACTIVATE and for the window already active.
void ActivateTopLevel(HWND hwnd) {
  HWND old;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd || wd->parent || (wd->exStyle & WS_EX_NOACTIVATE)) return;
    old = Live(S().active);
    if (old == hwnd) return;
    // Stored before any message goes out, so handlers calling GetActiveWindow see the new window,
    // and activating it again from a handler returns early.
    S().active = hwnd;
  }
  // SWP_NOACTIVATE limits this call to raising the window; the activation messages are sent below,
  // the old window's first.
  SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (old)
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(old));
}

}  // namespace winplat::detail

using namespace winplat::detail;

// Returns the previous focus window, or null with the last error set for an unknown handle.
// Passing null takes the focus away from every window.
HWND SetFocus(HWND hwnd) {
  HWND old, top = nullptr;
  bool activate = false;
  {
    Guard g(Lock());
    old = Live(S().focus);
    WindowData* wd = nullptr;
    if (hwnd) {
      wd = FindLocked(hwnd);
      if (!wd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
    }
    // Setting the same focus again sends no messages.
    if (hwnd == old) return old;
    S().focus = hwnd;
    if (wd) {
      WindowData* root = TopLevelOf(wd);
      top = root->hwnd;
      activate = S().active != top && !(root->exStyle & WS_EX_NOACTIVATE);
    }
  }
  // The order is fixed: the old window loses the focus, the top-level window becomes active, then
  // the new window gains the focus. Either earlier step may destroy the new window, hence the
  // IsWindow test.
  if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (activate) ActivateTopLevel(top);
  if (hwnd && IsWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  Guard g(Lock());
  return Live(S().focus);
}

// A child handle activates its top-level window. The old value is read first because activation
// overwrites it.
HWND SetActiveWindow(HWND hwnd) {
  HWND old = GetActiveWindow();
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (!top) return nullptr;
  ActivateTopLevel(top);
  return old;
}

HWND GetActiveWindow() {
  Guard g(Lock());
  return Live(S().active);
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  SetActiveWindow(hwnd);
  return TRUE;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

// The new owner is stored before the old one is told, so its handler already sees the change.
// Capturing again for the same window sends nothing.
HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    Guard g(Lock());
    if (!FindLocked(hwnd)) return nullptr;
    old = Live(S().capture);
    S().capture = hwnd;
  }
  if (old && old != hwnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old;
  {
    Guard g(Lock());
    old = Live(S().capture);
    S().capture = nullptr;
  }
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  Guard g(Lock());
  return Live(S().capture);
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  Guard g(Lock());
  *point = S().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  Guard g(Lock());
  // Takes the same path as injected movement: clipped, and queued as WM_MOUSEMOVE if the position
  // changes.
  MoveCursorLocked(POINT{x, y});
  return TRUE;
}

BOOL ClipCursor(const RECT* rect) {
  Guard g(Lock());
  if (!rect) {
    S().clipped = false;
    return TRUE;
  }
  RECT r = *rect;
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  // Widens an empty rectangle to one pixel: (5, 5, 5, 5) becomes (5, 5, 6, 6) and pins the cursor
  // to (5, 5).
  if (r.right == r.left) r.right = r.left + 1;
  if (r.bottom == r.top) r.bottom = r.top + 1;
  S().clipped = true;
  S().clip = r;
  // Pulls a cursor outside the new clip inside at once; one already inside queues no move.
  MoveCursorLocked(S().cursor);
  return TRUE;
}

BOOL GetClipCursor(LPRECT rect) {
  if (!rect) return FALSE;
  Guard g(Lock());
  if (S().clipped) {
    *rect = S().clip;
  } else {
    RECT all{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    all.right = all.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    all.bottom = all.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    *rect = all;
  }
  return TRUE;
}

namespace {
HICON StandardHandle(HICON__* table, LPCSTR name) {
  // Only integer ids are supported; a real string name gives null.
  if (!IS_INTRESOURCE(name)) return nullptr;
  WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  for (int i = 0; i < kStandardCount; ++i)
    if (kStandardIds[i] == id) return &table[i];
  return nullptr;
}
}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance) return nullptr;
  return StandardHandle(S().cursors, name);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (instance) return nullptr;
  return StandardHandle(S().icons, name);
}

HCURSOR SetCursor(HCURSOR cursor) {
  Guard g(Lock());
  HCURSOR old = S().cursorImage;
  S().cursorImage = cursor;
  return old;
}

HCURSOR GetCursor() {
  Guard g(Lock());
  return S().cursorImage;
}

// Keeps a count, not a flag: from 0, two hides and one show leave -1.
int ShowCursor(BOOL show) {
  Guard g(Lock());
  S().showCount += show ? 1 : -1;
  return S().showCount;
}

// For modifiers and mouse buttons, prefers the keys stored with the thread's input when it has
// them. Other keys, and the toggle bit, are read live.
SHORT GetKeyState(int vk) {
  const ThreadQueue& q = *CurrentQueue();
  Guard g(Lock());
  uint32_t bit = SnapshotBit(vk);
  bool held = bit && q.hasInputKeys ? (q.inputKeys & bit) != 0 : KeyHeldLocked(vk);
  int state = held ? 0x8000 : 0;
  if (vk >= 0 && vk < 256 && S().toggles[vk]) state |= 1;
  return static_cast<SHORT>(state);
}

// Reads the present state and ignores the queue's snapshot, so it can differ from GetKeyState
// while input waits.
SHORT GetAsyncKeyState(int vk) {
  Guard g(Lock());
  return static_cast<SHORT>(KeyHeldLocked(vk) ? 0x8000 : 0);
}

UINT GetDoubleClickTime() {
  Guard g(Lock());
  return S().doubleClickMs;
}

BOOL SetDoubleClickTime(UINT ms) {
  Guard g(Lock());
  // Zero restores the default of 500 ms.
  S().doubleClickMs = ms ? ms : 500;
  return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
  if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  Guard g(Lock());
  if (tme->dwFlags & TME_CANCEL) {
    // Cancelling for a window that is not the tracked one changes nothing.
    if (S().tracking == tme->hwndTrack) S().tracking = nullptr;
    return TRUE;
  }
  if (!(tme->dwFlags & TME_LEAVE)) return TRUE;
  WindowData* wd = FindLocked(tme->hwndTrack);
  if (!wd) return FALSE;
  WindowData* under = MouseTargetLocked(S().cursor);
  // If the cursor is already elsewhere, the leave notice is queued at once and no tracking starts.
  if (under != wd) {
    QueueInputLocked(wd, MSG{wd->hwnd, WM_MOUSELEAVE, 0, 0, GetTickCount(), S().cursor});
    return TRUE;
  }
  S().tracking = wd->hwnd;
  return TRUE;
}

namespace winplat::test {

namespace {
// Must match the order of the message tables and the buttons array.
int Index(MouseButton b) { return b == MouseButton::Left ? 0 : b == MouseButton::Right ? 1 : 2; }
}  // namespace

void MouseMove(POINT screen) {
  Guard g(Lock());
  MoveCursorLocked(screen);
}

void MouseDown(MouseButton button, POINT screen) {
  Guard g(Lock());
  ButtonLocked(Index(button), true, screen);
}

void MouseUp(MouseButton button, POINT screen) {
  Guard g(Lock());
  ButtonLocked(Index(button), false, screen);
}

// One guard spans press and release, so input from another thread cannot fall between them.
void Click(MouseButton button, POINT screen) {
  Guard g(Lock());
  ButtonLocked(Index(button), true, screen);
  ButtonLocked(Index(button), false, screen);
}

// The second press becomes a double click only if it passes the tests in ButtonLocked.
void DoubleClick(MouseButton button, POINT screen) {
  Click(button, screen);
  Click(button, screen);
}

void MouseWheel(POINT screen, int delta) {
  Guard g(Lock());
  MoveCursorLocked(screen);
  // The signed delta goes into the high word: -120 is stored as 0xFF88.
  WPARAM wp = MAKEWPARAM(MouseKeysLocked(), static_cast<WORD>(static_cast<short>(delta)));
  PostMouseLocked(WM_MOUSEWHEEL, S().cursor, wp, true);
}

void KeyDown(UINT vk) {
  Guard g(Lock());
  KeyLocked(vk, true);
}

void KeyUp(UINT vk) {
  Guard g(Lock());
  KeyLocked(vk, false);
}

void KeyPress(UINT vk) {
  Guard g(Lock());
  KeyLocked(vk, true);
  KeyLocked(vk, false);
}

// Queues the character directly, without touching key state or toggles.
void CharInput(UINT ch) {
  Guard g(Lock());
  WindowData* target = KeyTargetLocked();
  if (!target) return;
  QueueInputLocked(target, MSG{target->hwnd, WM_CHAR, ch, 1, GetTickCount(), S().cursor});
}

// Restores the starting values without telling windows that they lost focus, capture or
// activation.
void ResetInput() {
  CurrentQueue()->hasInputKeys = false;
  Guard g(Lock());
  InputState& s = S();
  s.cursor = POINT{960, 540};
  s.clipped = false;
  for (bool& b : s.buttons) b = false;
  for (bool& k : s.keys) k = false;
  for (bool& t : s.toggles) t = false;
  s.capture = s.focus = s.active = s.tracking = nullptr;
  s.lastDown = LastDown{};
  s.cursorImage = nullptr;
  s.doubleClickMs = 500;
}

// The reverse of LoadCursor, by comparing addresses; any other handle, null included, gives 0.
int StandardCursorId(HCURSOR cursor) {
  for (int i = 0; i < kStandardCount; ++i)
    if (cursor == &S().cursors[i]) return kStandardIds[i];
  return 0;
}

}  // namespace winplat::test
