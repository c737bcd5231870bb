// Message queues, one per thread, with Windows' rules for sending, posting and retrieving.
//
//   PostMessage(hwnd, WM_USER + 1, 0, 0);       // any thread; FALSE for a dead window
//   LRESULT r = SendMessage(hwnd, 1324, 1, p);  // the owning thread calls the procedure now;
//                                               // another thread waits until the owner has
//                                               // handled it, handling what is sent to it
//                                               meanwhile
//   MSG msg;
//   while (GetMessage(&msg, nullptr, 0, 0)) {   // sent, posted, input, then WM_PAINT, WM_TIMER
//     TranslateMessage(&msg);
//     DispatchMessage(&msg);
//   }
//
//   // Other stand-ins wait like this, so that a thread sending to the waiter cannot deadlock;
//   // whoever sets `stopped` calls winplat::WakeWaiters() after it:
//   winplat::WaitWhilePumpingSends([&] { return stopped.load(); });
//   // ... and run nested loops like this (see RunModalLoop for when it gives up):
//   bool closed = winplat::RunModalLoop([&] { return m_Ended; });
//
// A queue is made the first time a thread needs one (creating a window, retrieving, sending to
// another thread). When a thread ends, its windows go away without messages and every thread
// still waiting on a message sent to it is released with 0. A send that stays blocked for more
// than a few seconds is reported on standard error and counted (WindowTestHooks.h); it keeps
// waiting. Every wait here sleeps until what it waits for wakes it; none polls. The few
// time-outs that only guard against a wake-up that never comes (SafetyNetMs) can be switched off
// by a test hook, so that a lost wake-up hangs the test that shows it.
#pragma once

#include <functional>

#include "platform/win/WinUser.h"

// The owning thread: calls the window procedure directly. Another thread: queues the message
// and blocks until the owner has handled it; meanwhile it handles messages sent to itself. 0
// for a dead window, and for a sender released because the window or its thread went away.
WINPLAT_API LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Like SendMessage on the owning thread; from another thread it queues the message and returns
// TRUE at once.
WINPLAT_API BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Any thread. FALSE (ERROR_INVALID_WINDOW_HANDLE) for a dead window. A null window posts a
// thread message to the calling thread; HWND_BROADCAST posts to every top-level window.
WINPLAT_API BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// FALSE (ERROR_INVALID_THREAD_ID) when the thread has no queue.
WINPLAT_API BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
// WM_QUIT is handed out once the posted messages are gone.
WINPLAT_API void PostQuitMessage(int exitCode);

// Handles the sent messages, then hands out, in this order: posted messages, WM_QUIT, input,
// WM_PAINT for a window with an update region (parents before children), WM_TIMER for a due
// timer. A filter window also takes its children's messages; WM_QUIT passes every filter.
// GetMessage blocks until something comes and returns FALSE for WM_QUIT (-1 for a null msg).
WINPLAT_API BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
WINPLAT_API BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT removeFlags);
// Posts WM_CHAR for a WM_KEYDOWN of a character key (letters, digits, space, Enter, Esc, Back,
// Tab), to be handed out next. TRUE when it did.
WINPLAT_API BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure of the message's window (owning thread only) or its TIMERPROC. A
// WM_TIMER of a timer killed since it was handed out is dropped. A WM_PAINT whose handler
// neither called BeginPaint nor validated is validated afterwards, so it is not handed out
// again and again.
WINPLAT_API LRESULT DispatchMessage(const MSG* msg);
// Blocks until something arrives for the calling thread (handling sent messages meanwhile).
WINPLAT_API BOOL WaitMessage();
// TRUE while the calling thread handles a message sent by another thread.
WINPLAT_API BOOL InSendMessage();
WINPLAT_API LONG GetMessageTime();
WINPLAT_API DWORD GetMessagePos();
// The dialog's keyboard handling, for a message to the dialog or one of its descendants: Esc
// sends WM_COMMAND IDCANCEL and Enter WM_COMMAND IDOK to the dialog (unless the target window
// answers WM_GETDLGCODE with DLGC_WANTALLKEYS); every other such message is translated and
// dispatched. TRUE when it took the message.
WINPLAT_API BOOL IsDialogMessage(HWND dialog, LPMSG msg);

#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_ALLPOSTMESSAGE 0x0100
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_ALLEVENTS | QS_SENDMESSAGE)
#ifndef WAIT_OBJECT_0
#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFFu
#endif

// What kinds of messages wait for the calling thread (QS_* bits, limited to `flags`), in both
// words; nothing is handled or removed.
WINPLAT_API DWORD GetQueueStatus(UINT flags);
// Waits until a message of a kind in `wakeMask` is waiting for the calling thread (WAIT_OBJECT_0)
// or `timeoutMs` pass (WAIT_TIMEOUT), handling nothing. Only `count` 0 is supported (no kernel
// objects here); any other count gives WAIT_FAILED.
WINPLAT_API DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                            DWORD timeoutMs, DWORD wakeMask);

namespace winplat {

// Waits on the calling thread until `done` returns true or `timeoutMs` of real time have passed
// (INFINITE: no limit), handling messages sent to this thread meanwhile. `done` is checked at
// the start, after each handled message and after each WakeWaiters, and at no other time: who
// makes it true calls WakeWaiters afterwards. True when done.
WINPLAT_API bool WaitWhilePumpingSends(const std::function<bool()>& done,
                                       DWORD timeoutMs = INFINITE);
// Makes every thread inside WaitWhilePumpingSends check its condition now. Any thread.
WINPLAT_API void WakeWaiters();

// A time-out that only guards against a wake-up that never comes (a safety net): `ms`, or
// INFINITE while test::SetSafetyNets has switched the safety nets off. Any thread.
WINPLAT_API DWORD SafetyNetMs(DWORD ms);

// A nested message loop on the calling thread, as Windows runs for modal dialogs and drags:
// messages are handed out in the usual order, queued ones go through MFC's PreTranslateMessage
// walk before they are dispatched, and `ended` is checked after each of them. Returns true once
// `ended` is true. Returns false when WM_QUIT arrives (it is posted again for the outer loop) or
// when nothing is left that could end the loop, which is when, at one moment:
//  - the calling thread has nothing to handle;
//  - no thread holds a PendingWork;
//  - no other thread is handling a message (sent or retrieved) for less than 5 s of real time,
//    or has messages or paints waiting for it while it takes its messages: it retrieved within
//    the last 5 s, or is blocked in GetMessage and has just been woken. A thread that never
//    retrieves (a library thread that only sends) or has stopped for 5 s is not waited for,
//    whatever is left in its queue: it would never post to this loop;
//  - on the manual clock, no timer falls due within 10 minutes of virtual time from the start of
//    the loop (a timer due sooner is fired by advancing the clock to it); on the real clock, no
//    timer exists. Timers of other threads count only while those threads take their messages;
//  - and then nothing arrives within a grace of 20 ms of real time, for threads the stand-ins
//    do not know of (a safety net: none while the safety nets are switched off).
// While it waits for other threads, they wake it as they finish what it waits for.
WINPLAT_API bool RunModalLoop(const std::function<bool()>& ended);

// Held by a thread of another stand-in that will post or send to a window soon (a library thread
// with work scheduled), so that modal loops meanwhile do not give up. Any thread may create and
// destroy one; AddPendingWork(+1 / -1) does the same without a scope.
class WINPLAT_API PendingWork {
 public:
  PendingWork();
  ~PendingWork();
  PendingWork(const PendingWork&) = delete;
  PendingWork& operator=(const PendingWork&) = delete;
};
WINPLAT_API void AddPendingWork(int delta);

}  // namespace winplat
