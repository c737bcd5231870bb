// The window manager's own state, shared by the sources of the window layer (windows, queues,
// timers, input, painting). Not for the module or other stand-ins.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/Region.h"
#include "platform/win/Surface.h"
#include "platform/win/WinUser.h"
#include "platform/win/detail/QueueCondition.h"

class CWnd;

namespace winplat::detail {

// Guards every window, window class, timer, the monitor list and the input state. Any thread
// takes it, briefly; it is never held while a window procedure, a timer procedure or a wait
// runs, so nothing the module does can run under it.
std::recursive_mutex& Lock();
using Guard = std::lock_guard<std::recursive_mutex>;

// The largest side of a top-level window's surface, so that a wild size cannot exhaust memory.
constexpr int kMaxSurfaceSide = 8192;
// Window positions are kept within +-kMaxCoordinate and sizes within 0..kMaxCoordinate, so that
// sums of rectangles along a window tree cannot overflow; screen origins of deep trees are held
// within +-kMaxOrigin (see ScreenOriginLocked).
constexpr int kMaxCoordinate = 1 << 27;
constexpr int kMaxOrigin = 1 << 29;
constexpr int ClampCoordinate(int v) {
  return v > kMaxCoordinate ? kMaxCoordinate : (v < -kMaxCoordinate ? -kMaxCoordinate : v);
}
constexpr int ClampExtent(int v) { return v < 0 ? 0 : (v > kMaxCoordinate ? kMaxCoordinate : v); }

struct ThreadQueue;

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
  ATOM atom = 0;
  bool builtIn = false;
};

enum class Life { Creating, Alive, Destroying, Dead };

struct WindowData {
  HWND hwnd = nullptr;
  std::shared_ptr<ThreadQueue> queue;  // the owning thread's
  const WindowClass* cls = nullptr;    // classes outlive their windows (UnregisterClass refuses)
  // Written under Lock(); atomic so that CallProc can read them without it, on every message.
  std::atomic<WNDPROC> proc{nullptr};
  std::atomic<CWnd*> cwnd{nullptr};  // the permanent MFC object, if any
  CWnd* temp = nullptr;              // the temporary wrapper CWnd::FromHandle made, if any
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{0, 0, 0, 0};     // in the parent's client coordinates; screen for top-level windows
  RECT restore{0, 0, 0, 0};  // the rectangle before SW_SHOWMAXIMIZED
  std::string text;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  WindowData* parent = nullptr;       // child windows only
  WindowData* owner = nullptr;        // top-level windows only
  std::vector<WindowData*> children;  // z-order, top first
  Region update;                      // client coordinates, always within the client rectangle
  bool erase = false;
  uint64_t validations =
      0;  // counts BeginPaint and ValidateRect, to spot a paint handler that does neither
  std::shared_ptr<Surface> surface;  // top-level windows only
  std::map<std::string, HANDLE> props;
  HANDLE images[3] = {nullptr, nullptr, nullptr};  // static controls: by IMAGE_BITMAP/ICON/CURSOR
  WPARAM font = 0;
  std::atomic<Life> life{Life::Creating};  // written under Lock(); read by CallProc without it
};

struct SentMessage {
  HWND hwnd;
  std::shared_ptr<WindowData> window;  // CallProc finds it dead when it has died meanwhile
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  std::shared_ptr<ThreadQueue> sender;  // null when nobody waits (SendNotifyMessage)
  LRESULT result = 0;                   // set, with done, under the sender's mutex
  // Set after result: atomic, so that a sender woken by its answer reads it without the mutex.
  std::atomic<bool> done{false};
};

// What the owning thread's pump remembers of a WM_TIMER it handed out, so that whoever waits for
// that timer (Clock::Advance on another thread) learns when it has been handled.
struct TimerAck {
  bool pending = false;
  uint64_t timerSerial = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
};

// An input message and the keys and buttons held when it was made (what GetKeyState answers while
// the message is handled, as Windows' per-thread key state does).
struct QueuedInput {
  MSG msg;
  uint32_t keys = 0;  // InputKey bits
};
enum InputKey : uint32_t {
  kKeyShift = 1,
  kKeyControl = 2,
  kKeyMenu = 4,
  kKeyLButton = 8,
  kKeyRButton = 16,
  kKeyMButton = 32,
};

struct ThreadQueue {
  DWORD threadId = 0;
  // Guards the fields down to quitCode. Any thread posts, sends and wakes; the owner takes.
  // Every wait of the owner blocks on `cv` with its condition checked under `mutex`.
  std::mutex mutex;
  QueueCondition cv;
  bool wake = false;            // something arrived since the owner last looked
  uint64_t signals = 0;         // looks asked for, ever (SignalLocked, NotifyModalLoops)
  bool waitingForWork = false;  // the owner is blocked in a retrieving wait (GetMessage and so on)
  bool alive = true;
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::deque<MSG> posted;
  std::deque<QueuedInput> input;
  bool quit = false;
  int quitCode = 0;

  // What modal loops of other threads read to decide whether this thread could still post to
  // them: the depth of sent messages it is handling and since when (real time, ms), the real
  // time at which the pump handed it a message it has not finished with (-1: none), and when it
  // last looked at its queue: retrieved (any message) or handled sent messages. Written by the
  // owner only.
  std::atomic<int> handlingSent{0};
  std::atomic<int64_t> handlingSentSince{0};
  std::atomic<int64_t> handedOutAt{-1};
  std::atomic<int64_t> retrievedAt{0};
  std::atomic<int64_t> sentLookedAt{0};
  // The send across threads the owner is blocked in, for the reports of sends blocked too long:
  // which send (0: none; each its own number, from sendCount), since when (real time, ms), to
  // which window, which message. The owner rewrites them with sendVersion odd meanwhile, so that
  // the reporting thread can tell a consistent read; that thread alone writes reportedId, the
  // number of the send it reported last.
  std::atomic<uint64_t> sendVersion{0};
  std::atomic<uint64_t> sendId{0};
  std::atomic<int64_t> sendingSince{-1};
  std::atomic<HWND> sendingTo{nullptr};
  std::atomic<UINT> sendingMsg{0};
  std::atomic<uint64_t> reportedId{0};
  uint64_t sendCount = 0;  // owner only

  // The owner's writes of the fields above on every message: plain stores (no locked instruction),
  // enough for a field with one writer.
  template <class T>
  static void OwnerWrite(std::atomic<T>& field, T value) {
    field.store(value, std::memory_order_release);
  }

  int dirtyWindows = 0;  // windows of this thread with an update region; guarded by Lock()

  // How deep the owner is in WaitWhilePumpingSends and in modal loops; written by the owner, read
  // by WakeWaiters and NotifyModalLoops on any thread.
  std::atomic<int> pumpingWaits{0};
  std::atomic<int> modalLoops{0};

  // Owner thread only.
  std::vector<MSG> current;  // messages being handled, innermost last (CWnd::Default)
  int inSend = 0;            // depth of sent messages from other threads being handled
  TimerAck timerAck;
  bool hasInputKeys = false;  // a message from the input queue has been handed out
  uint32_t inputKeys = 0;     // ... and these keys were held when it was made
};

// ---- threads and queues (MessageQueue.cpp) -----------------------------------------------------

DWORD CurrentThreadId();
// The calling thread's queue, made on first use.
const std::shared_ptr<ThreadQueue>& CurrentQueue();
// Null when the thread has no queue or has ended.
std::shared_ptr<ThreadQueue> FindQueue(DWORD threadId);
// Every live queue; Lock() held.
std::vector<std::shared_ptr<ThreadQueue>> AllQueuesLocked();
// Tells the owner to look again: `wake` set and `signals` moved; the queue's mutex held.
inline void SignalLocked(ThreadQueue& queue) {
  queue.wake = true;
  ++queue.signals;
}
// Tells the owner to look again.
void Wake(ThreadQueue& queue);
void WakeAll();
// Something changed that a modal loop of another thread may be waiting on before it can give up
// (a thread finished a message, stopped being woken, ended, let go of its pending work or a
// timer): every thread in a modal loop, except `except`, looks again. Any thread, Lock() held
// or not, but never a queue's mutex; nearly free while no modal loop runs.
void NotifyModalLoops(const ThreadQueue* except);
// Whether the safety nets of waits are on at start: unless NUV_SAFETY_NETS is "off".
bool SafetyNetsByDefault();
// Handles one message another thread has sent to the calling thread; false when there was none.
// `more` tells whether others were waiting behind it.
bool ProcessSentMessages(ThreadQueue& queue, bool* more = nullptr);
// Takes the first message waiting for the calling thread, if any; the queue's mutex held. `more`
// tells whether others wait behind it.
std::shared_ptr<SentMessage> TakeSentLocked(ThreadQueue& queue, bool* more);
// Handles a message taken from the calling thread's queue, and answers it.
void HandleSent(ThreadQueue& queue, std::shared_ptr<SentMessage> s);
// Handles the messages waiting for the calling thread, up to the one that emptied the queue (what
// arrives meanwhile is for the caller's next look, which a wait's condition makes).
void ProcessAllSentMessages(ThreadQueue& queue);
// Answers, with 0, every message sent to `hwnd` that is still waiting in its thread's queue, and
// drops its posted and input messages; Lock() held.
void ForgetWindowMessagesLocked(WindowData* wd);
// Ends a thread's queue: its windows go without messages, waiting senders get 0.
void EndThreadQueue(const std::shared_ptr<ThreadQueue>& queue);
// Does the thread take its messages: it retrieved some within the modal loops' patience, or is
// blocked waiting to? What a modal loop waits for of another thread depends on it; Lock() held.
bool TakesMessagesLocked(ThreadQueue& queue);

// ---- windows (Window.cpp) ----------------------------------------------------------------------

// Null for null, dead and unknown handles, and for the desktop; Lock() held.
WindowData* FindLocked(HWND hwnd);
std::shared_ptr<WindowData> FindShared(HWND hwnd);
bool IsDesktop(HWND hwnd);
WindowData* TopLevelOf(WindowData* wd);
// Screen position of the window's client origin; Lock() held.
POINT ScreenOriginLocked(const WindowData* wd);
RECT ScreenRectLocked(const WindowData* wd);
// WS_VISIBLE on the window and every parent; Lock() held.
bool VisibleChainLocked(const WindowData* wd);
// Not WS_DISABLED on the window and every parent; Lock() held.
bool EnabledChainLocked(const WindowData* wd);
// Every top-level window, z-order, top first; Lock() held.
const std::vector<WindowData*>& TopLevelsLocked();
// Every window owned by the thread; Lock() held.
std::vector<std::shared_ptr<WindowData>> WindowsOfThreadLocked(const ThreadQueue* queue);
// Windows of the thread in painting order: top-level windows by z-order, each parent before its
// children, children by z-order, top first; Lock() held.
void PaintOrderLocked(const ThreadQueue* queue, std::vector<WindowData*>& out);
// Destroys a window and its subtree without sending anything (the owning thread has ended).
void DestroySilently(HWND hwnd);
// Calls the window procedure on the calling thread (which must own the window).
LRESULT CallProc(const std::shared_ptr<WindowData>& wd, UINT msg, WPARAM wParam, LPARAM lParam);
// For a window joined to its CWnd (its procedure AfxWndProc): what AfxWndProc does once it has
// found the object, which CallProc reads with the procedure (Wnd.cpp).
bool IsJoinedWndProc(WNDPROC proc);
LRESULT CallJoinedWnd(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The procedure of the built-in class "STATIC".
LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The window that input at a screen point goes to; *disabledTopLevel tells a disabled top-level
// window (whose input is dropped, as under a modal dialog). Lock() held.
WindowData* HitTestLocked(POINT screen, bool* disabledTopLevel);
// Does the mouse pass through this window (a static control without SS_NOTIFY)? Lock() held.
bool IsTransparentLocked(const WindowData* wd);
// The number of live windows (the desktop not counted).
int LiveWindowCount();

// ---- the MFC side (Wnd.cpp) --------------------------------------------------------------------

// A CWnd whose Create is running gets the next window the thread creates.
void SetCreatingWnd(CWnd* wnd);
CWnd* TakeCreatingWnd();
// Joins the CWnd to its new window inside CreateWindowEx (MFC's creation hook): sets m_hWnd,
// subclasses the window and runs PreSubclassWindow.
void AttachCreatingWnd(CWnd* wnd, HWND hwnd);
// The window is gone: its CWnd objects let go of the handle (never called under Lock()).
void ForgetWndObjects(CWnd* permanent, CWnd* temporary);
// CWinThread::PreTranslateMessage of the calling thread: MFC's walk up the window tree.
BOOL PreTranslateForThread(MSG* msg);

// ---- painting (Paint.cpp) ----------------------------------------------------------------------

enum class Children { ByStyle, All, None };
// Adds `area` (client coordinates of wd) to the update region of wd and, as `children` says, of
// the children it covers; Lock() held.
void InvalidateLocked(WindowData* wd, const Region& area, bool erase, Children children);
// Removes `area` (or all, when null) from the update region; Lock() held.
void ValidateLocked(WindowData* wd, const Region* area);
// Drops the update regions of a window and its subtree (it was hidden); Lock() held.
void DiscardUpdatesLocked(WindowData* wd);
// Does the thread have a visible window with an update region? Lock() held.
bool HasPaintWorkLocked(const ThreadQueue& queue);
// Invalidates what a window's change of place uncovered in its parent; Lock() held.
void InvalidateUncoveredLocked(WindowData* parent, const RECT& oldRectInParent, WindowData* except);
// The part of the surface where the window may draw (its visible region), surface coordinates.
Region VisibleRegionLocked(const WindowData* wd);
void DefaultPaint(HWND hwnd);
// Fills the client area with `brush` (a brush or a system colour index + 1); FALSE for none.
BOOL FillWithBrush(HWND hwnd, HDC dc, HBRUSH brush);
// The static control's own painting: its text, in the default font.
void PaintStatic(HWND hwnd);
void ResizeSurfaceLocked(WindowData* wd);

// ---- timers (Timers.cpp) -----------------------------------------------------------------------

void KillWindowTimersLocked(HWND hwnd);
void KillThreadTimersLocked(const ThreadQueue* queue);
// A due timer of the calling thread as WM_TIMER (re-armed when `remove`); Lock() held.
bool PeekTimerLocked(ThreadQueue& queue, HWND filter, UINT first, UINT last, bool remove, MSG* out);
// Milliseconds of real time until the thread's next timer is due; -1 when none.
int64_t MsUntilNextTimerLocked(const ThreadQueue& queue);
bool HasTimersLocked(const ThreadQueue& queue);
// Marks the last WM_TIMER the thread took as handled.
void AckTimer(ThreadQueue& queue);
// For a modal loop of `self`: the due time of the next timer (manual clock), or whether there is
// one, of `self` or of a thread that takes its messages (TakesMessagesLocked); -1 / false for
// none. Lock() held.
int64_t NextTimerDueLocked(ThreadQueue& self);
bool AnyTimerLocked(ThreadQueue& self);

// ---- input (Input.cpp) -------------------------------------------------------------------------

// Capture, focus, activation and hover let go of a window that is going away; Lock() held.
void ForgetWindowInputLocked(WindowData* wd);
// Run by the pump as it hands out a mouse message: WM_SETCURSOR, WM_MOUSEACTIVATE. False when
// the message is to be dropped.
bool PrepareMouseMessage(MSG& msg);
// Activates a top-level window: WM_ACTIVATE to the old and new one, and the focus moves in.
void ActivateTopLevel(HWND hwnd);

// ---- screens (Screens.cpp) ---------------------------------------------------------------------

RECT PrimaryMonitorRectLocked();
RECT MonitorWorkAreaForRectLocked(const RECT& r);

}  // namespace winplat::detail
