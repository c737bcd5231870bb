/*
 * Posted events wait in a queue per thread, and a hidden window's messages wake that thread to
 * deliver them one at a time through DeliverEvent. Window mouse input takes a separate, immediate
 * path: a client point is converted to layout coordinates, hit-tested, and resolved to the nearest
 * ClickTarget at or above the hit element. Hover, the pressed element and whether a press was seen
 * live in the shared theme_detail::Input() state, so a button-up is judged by what the preceding
 * button-down stored. Named events and clicks are raised synchronously and bypass the queue.
 */
#include "platform/theme/ThemeEventDispatch.h"

#include <deque>

#include "binding/IThemeControlUser.h"
#include "binding/IThemeWindow.h"
#include "binding/ThemeEvent.h"
#include "platform/theme/detail/ThemeClick.h"
#include "platform/theme/detail/ThemeElementState.h"
#include "platform/win/Wnd.h"

namespace {

// One message per posted event; the queue below is the truth, so events posted to a window that
// died (a test resetting the window system) still arrive once a new window exists.
constexpr UINT kDeliverMessage = WM_APP + 0x3A2;
constexpr char kPosterClass[] = "LumoraThemeEvents";
// Walks up a tree stop here even if parent pointers set from outside the library loop.
constexpr int kMaxParentSteps = 100000;

struct PostedEvent {
  IThemeEvent* event;
  IThemeElement* target;
  CThemeElementBase* base;  // the target's element base, looked up while it surely lived
  IDVRObject* held;         // the target's reference while queued
};

// A target without an element base cannot be looked up among the live elements, so it counts as
// alive and relies on the held reference alone.
bool TargetAlive(const PostedEvent& posted) {
  return !posted.base || theme_detail::IsLiveElement(posted.base);
}

// The event is deleted in either case, but the reference is given back only while the target
// lives: after an outright delete, `held` would point into freed memory.
void Dispose(PostedEvent& posted) {
  delete posted.event;
  if (posted.held && TargetAlive(posted)) posted.held->Release();
}

// The calling thread's queue of posted events and the hidden window that wakes it.
struct Poster {
  HWND hwnd = nullptr;
  std::deque<PostedEvent> queue;
  ~Poster() {
    for (PostedEvent& posted : queue) Dispose(posted);
  }
};

Poster& ThreadPoster() {
  thread_local Poster poster;
  return poster;
}

// Runs on the thread that created the window, so ThreadPoster() is the queue this wake-up was
// posted for. Each message delivers at most one event, and a surplus one finds the queue empty and
// does nothing.
LRESULT CALLBACK PosterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kDeliverMessage) return ::DefWindowProc(hwnd, message, wParam, lParam);
  Poster& poster = ThreadPoster();
  if (poster.queue.empty()) return 0;
  // Taken off the queue before delivery, because a handler may post more events or pump messages;
  // an entry still at the front would then be delivered a second time.
  PostedEvent posted = poster.queue.front();
  poster.queue.pop_front();
  if (TargetAlive(posted)) theme_detail::DeliverEvent(posted.target, posted.event);
  Dispose(posted);
  return 0;
}

// Expects the caller to have queued its new event already and to post that event's wake-up itself.
// With three events queued and the window gone, the loop posts two messages and the caller the
// third.
bool EnsurePosterWindow(Poster& poster) {
  if (poster.hwnd && ::IsWindow(poster.hwnd)) return true;
  // The window class is registered once for the process, while each thread creates its own window.
  // A failed registration shows up as a failed CreateWindowEx below.
  static bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &PosterProc;
    wc.lpszClassName = kPosterClass;
    return ::RegisterClass(&wc) != 0;
  }();
  (void)registered;
  poster.hwnd = ::CreateWindowEx(0, kPosterClass, "", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 nullptr, nullptr);
  if (!poster.hwnd) return false;
  // Wake-ups lost with an earlier window are posted again.
  for (size_t i = 1; i < poster.queue.size(); ++i)
    ::PostMessage(poster.hwnd, kDeliverMessage, 0, 0);
  return true;
}

// The point of `window`'s client area in the layout coordinates of `element`.
CPoint ToElementSpace(IThemeElement* element, CWnd* window, CPoint client) {
  CWnd* own = element->GetElementWnd();
  HWND windowHwnd = window ? window->GetSafeHwnd() : nullptr;
  // When the element owns this window, client (30,20) with a layout corner at (100,50) becomes
  // (130,70).
  if (own && own->GetSafeHwnd() == windowHwnd) {
    CRect layout = element->GetLayoutRect();
    return client + layout.TopLeft();
  }
  CThemeElementBase* base = theme_detail::AsElementBase(element);
  CWnd* host = base ? base->GetParentWnd() : nullptr;
  HWND hostHwnd = host ? host->GetSafeHwnd() : nullptr;
  if (hostHwnd && windowHwnd && hostHwnd != windowHwnd) {
    POINT p = client;
    ::MapWindowPoints(windowHwnd, hostHwnd, &p, 1);
    return CPoint(p);
  }
  return client;
}

IThemeElement* AsElement(theme_detail::ClickTarget* target) {
  return target ? dynamic_cast<IThemeElement*>(target) : nullptr;
}

void SetHover(IThemeElement* hovered) {
  theme_detail::InputState& input = theme_detail::Input();
  if (input.hovered == hovered) return;
  IThemeElement* old = input.hovered;
  // Stored before the setters run, so code they call already sees the new hovered element.
  input.hovered = hovered;
  if (old) {
    old->SetIsMouseOver(false);
    old->InvalidateVisual();
  }
  if (hovered) {
    hovered->SetIsMouseOver(true);
    hovered->InvalidateVisual();
  }
}

}  // namespace

namespace theme_detail {

ClickTarget* ClickTargetOf(IThemeElement* element) {
  int steps = 0;
  for (IThemeElement* e = element; e && steps < kMaxParentSteps; e = e->GetParentElement(), ++steps)
    if (auto* target = dynamic_cast<ClickTarget*>(e)) return target;
  return nullptr;
}

int RaiseNamedEvent(IThemeElement* from, IThemeElement* sender, const char* type, CString name) {
  if (!from) return 0;
  // The event can live on the stack because DeliverEvent finishes with it before this returns;
  // only posted events are deleted by the queue.
  IThemeEvent event;
  event.SetEventType(type);
  event.SetName(name);
  event.SetSender(sender);
  return DeliverEvent(from, &event);
}

int RaiseClick(IThemeElement* control) {
  if (!control) return 0;
  // The search starts at the parent, so a control that is itself a user control still raises its
  // click from the next one above. With none found, `from` stays the control.
  IThemeElement* from = control;
  int steps = 0;
  for (IThemeElement* e = control->GetParentElement(); e && steps < kMaxParentSteps;
       e = e->GetParentElement(), ++steps) {
    if (dynamic_cast<IThemeControlUser*>(e) || dynamic_cast<IThemeWindow*>(e)) {
      from = e;
      break;
    }
  }
  return RaiseNamedEvent(from, control, "CThemeEventClick", control->GetName());
}

}  // namespace theme_detail

int PostThemeEvent(IThemeEvent* event, IThemeElement* target) {
  if (!event) return 0;
  if (!target) {
    delete event;
    return 0;
  }
  Poster& poster = ThreadPoster();
  IDVRObject* held = theme_detail::AsObject(target);
  // The reference is taken before the entry is queued, and Dispose gives it back on both the
  // delivered and the refused path.
  if (held) held->AddRef();
  poster.queue.push_back(PostedEvent{event, target, theme_detail::AsElementBase(target), held});
  if (!EnsurePosterWindow(poster) || !::PostMessage(poster.hwnd, kDeliverMessage, 0, 0)) {
    PostedEvent posted = poster.queue.back();
    poster.queue.pop_back();
    Dispose(posted);
    return 0;
  }
  return 1;
}

// An event being delivered is no longer counted, since it leaves the queue first.
int PendingThemeEventCount() { return static_cast<int>(ThreadPoster().queue.size()); }

LRESULT DispatchWindowMessage(IThemeElement* element, CWnd* window, UINT message, WPARAM,
                              LPARAM lParam) {
  if (!element || !window) return 0;
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      break;
    default:
      return 0;
  }
  CPoint point = ToElementSpace(element, window, CPoint(lParam));
  IThemeElement* hit = element->HitTestElement(point);
  theme_detail::InputState& input = theme_detail::Input();
  theme_detail::ClickTarget* target = theme_detail::ClickTargetOf(hit);
  IThemeElement* targetElement = AsElement(target);
  switch (message) {
    case WM_MOUSEMOVE:
      // Over a button's inner text the button becomes hovered, not the text; where no click target
      // is found the hit element itself does, and a null hit clears the hover.
      SetHover(targetElement ? targetElement : hit);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      theme_detail::CloseOpenPopupsExcept(element, hit);
      CThemeElementBase* base = theme_detail::AsElementBase(targetElement);
      // A press on a disabled control or on empty space stores null, yet still counts as seen, so
      // a later release over an enabled control does not match it and is ignored.
      input.pressed = base && base->IsEnabledInTree() ? targetElement : nullptr;
      input.pressSeen = true;
      int steps = 0;
      for (IThemeElement* e = hit; e && steps < kMaxParentSteps;
           e = e->GetParentElement(), ++steps) {
        if (e->GetFocusable()) {
          e->SetIsFocused(true);
          break;
        }
      }
      return input.pressed ? 1 : 0;
    }
    case WM_LBUTTONUP: {
      IThemeElement* pressed = input.pressed;
      bool pressSeen = input.pressSeen;
      // Cleared before the early returns and before ClickAt, so neither an ignored release nor a
      // handler that runs nested input leaves a stale press behind.
      input.pressed = nullptr;
      input.pressSeen = false;
      CThemeElementBase* base = theme_detail::AsElementBase(targetElement);
      if (!base || !base->IsEnabledInTree()) return 0;
      if (pressSeen && pressed != targetElement) return 0;
      // `point` is in the element's layout coordinates; each element with a window of its own
      // between the target and the element starts a coordinate space of its own.
      CPoint local = point;
      int steps = 0;
      for (IThemeElement* e = targetElement->GetParentElement(); e && steps < kMaxParentSteps;
           e = e->GetParentElement(), ++steps) {
        CThemeElementBase* b = theme_detail::AsElementBase(e);
        if (b && b->HasOwnWindow()) {
          CRect r = e->GetLayoutRect();
          // Runs for `element` too, before the break, which undoes the offset ToElementSpace
          // added: (130,70) less the corner (100,50) is (30,20) again.
          local -= r.TopLeft();
        }
        if (e == element) break;
      }
      return target->ClickAt(local);
    }
    default:
      return 0;
  }
}
