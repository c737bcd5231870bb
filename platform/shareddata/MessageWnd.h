// A hidden window that hands its messages to a sink: the patrol's timer and the playback
// controller's mailbox for copies posted from the stream library's threads.
//
//   class CRunner : public IFMessageWndMsg {
//     void OnTimer(UINT_PTR id) override { ... }      // on the window's thread
//   };
//   CFMessageWnd* window = new CFMessageWnd;
//   window->Create(AfxGetMainWnd(), &runner);        // the parent may be null
//   window->SetTimer(0, 1000);
//   window->PostMessage(WM_USER + 1, 3, lParam);     // from any thread; reaches OnMessage
//
// WM_TIMER reaches the sink's OnTimer; every message from WM_USER (1024) on reaches its
// OnMessage, whose result is the message's; all others get the default handling. The sink is
// not owned and must outlive the window or be replaced first.
#pragma once

#include "platform/shareddata/DataExport.h"
#include "platform/win/Wnd.h"

class NUVDATA_API IFMessageWndMsg {
 public:
  // A message from WM_USER on. A payload passed by pointer belongs to whoever the message's
  // sender says it does. Returns the message's result; by default 1.
  virtual int OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // A timer of the window went off. By default nothing.
  virtual void OnTimer(UINT_PTR id);

 protected:
  ~IFMessageWndMsg() = default;
};

class NUVDATA_API CFMessageWnd : public CWnd {
 public:
  CFMessageWnd();
  // Destroys the window; messages still queued for it are dropped.
  ~CFMessageWnd() override;

  // Creates the hidden window, owned by `parent` (when not null) and belonging to the calling
  // thread, and keeps the sink (null: messages are only answered by default). 1 on success; 0
  // when a window exists already or creation fails.
  BOOL Create(CWnd* parent, IFMessageWndMsg* sink);
  // Changes the sink; null stops the delivery.
  void SetSink(IFMessageWndMsg* sink) { m_Sink = sink; }
  IFMessageWndMsg* GetSink() const { return m_Sink; }

  using CWnd::SetTimer;
  // A timer of this window (CWnd::SetTimer without a callback); 0 when there is no window.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  IFMessageWndMsg* m_Sink;
};
