// Update regions, visible regions, the paint and client DCs, and the top-level surfaces.
#include "platform/win/Paint.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/win/MessageQueue.h"
#include "platform/win/WindowTestHooks.h"
#include "platform/win/Wnd.h"
#include "platform/win/detail/SurfaceDC.h"
#include "platform/win/detail/WindowState.h"

namespace winplat::detail {

namespace {

// The surfaces that DCs of the window layer draw into, kept alive while the DC lives (a window
// may die while another thread still holds one of its DCs). Guarded by Lock().
std::unordered_map<HDC, std::shared_ptr<Surface>>& WindowDCs() {
  // Allocated once and left undeleted, so a DC freed while the process is shutting down still
  // finds the map.
  static auto* dcs = new std::unordered_map<HDC, std::shared_ptr<Surface>>;
  return *dcs;
}

// A window's rect is relative to its parent, so only its size counts here: a child at
// (30,40)-(130,90) gives (0,0)-(100,50). The client area is the whole window, with no frame taken
// off.
RECT ClientRectOf(const WindowData* wd) {
  return RECT{0, 0, wd->rect.right - wd->rect.left, wd->rect.bottom - wd->rect.top};
}

// The window's client area in its top-level window's surface coordinates.
RECT SurfaceRectLocked(const WindowData* wd, POINT topOrigin) {
  // Both origins are screen positions, so their difference is the place on the shared surface: a
  // window at screen (110,120) under a top-level window at (100,100) starts at (10,20).
  POINT o = ScreenOriginLocked(wd);
  return RECT{o.x - topOrigin.x, o.y - topOrigin.y,
              o.x - topOrigin.x + (wd->rect.right - wd->rect.left),
              o.y - topOrigin.y + (wd->rect.bottom - wd->rect.top)};
}

POINT TopOriginLocked(const WindowData* wd) {
  const WindowData* top = wd;
  while (top->parent) top = top->parent;
  return POINT{top->rect.left, top->rect.top};
}

// dirtyWindows counts the queue's windows with a non-empty update region, so only the change from
// empty to non-empty adds one. The caller must read wasEmpty before it touches the region, or the
// count drifts from the decrements in ValidateLocked and DiscardUpdatesLocked.
void MarkDirtyLocked(WindowData* wd, bool wasEmpty) {
  if (wasEmpty && !wd->update.IsEmpty()) {
    wd->queue->dirtyWindows++;
    Wake(*wd->queue);
  }
}

// params.surface is a bare pointer and `surface` receives the shared ownership behind it. The
// caller passes both to MakeDC, which keeps the surface alive for as long as the DC is registered.
SurfaceDCParams WindowDCParamsLocked(WindowData* wd, std::shared_ptr<Surface>& surface) {
  SurfaceDCParams params;
  WindowData* top = TopLevelOf(wd);
  surface = top->surface;
  POINT topOrigin = TopOriginLocked(wd);
  RECT r = SurfaceRectLocked(wd, topOrigin);
  params.surface = surface.get();
  params.origin = POINT{r.left, r.top};
  params.clip = VisibleRegionLocked(wd);
  RECT primary = PrimaryMonitorRectLocked();
  params.deviceSize = SIZE{primary.right - primary.left, primary.bottom - primary.top};
  return params;
}

// Callers fill the params under Lock() and call this after letting it go. A null surface is
// registered as well, so that a screen DC can be found and freed like the others.
HDC MakeDC(const SurfaceDCParams& params, std::shared_ptr<Surface> surface) {
  HDC dc = CreateSurfaceDC(params);
  if (!dc) return nullptr;
  Guard g(Lock());
  WindowDCs()[dc] = std::move(surface);
  return dc;
}

// The map decides whether a handle belongs to this layer. A handle that is unknown or already
// freed returns false and never reaches DeleteSurfaceDC.
bool FreeDC(HDC dc) {
  {
    Guard g(Lock());
    auto it = WindowDCs().find(dc);
    if (it == WindowDCs().end()) return false;
    WindowDCs().erase(it);
  }
  DeleteSurfaceDC(dc);
  return true;
}

// RDW_ALLCHILDREN wins when both child flags are given.
Children ModeOf(UINT flags) {
  if (flags & RDW_ALLCHILDREN) return Children::All;
  if (flags & RDW_NOCHILDREN) return Children::None;
  return Children::ByStyle;
}

// `area` is in wd's client coordinates and is moved into each child's before recursing:
// (0,0)-(50,50) over a child at (30,30)-(80,80) meets in (30,30)-(50,50) and arrives there as
// (0,0)-(20,20). Hidden children are visited too, unlike in InvalidateLocked.
void ValidateTreeLocked(WindowData* wd, const Region& area, Children children) {
  ValidateLocked(wd, &area);
  bool include = children == Children::All ||
                 (children == Children::ByStyle && !(wd->style & WS_CLIPCHILDREN));
  if (!include) return;
  for (WindowData* child : wd->children) {
    Region part = area;
    part.Intersect(child->rect);
    if (part.IsEmpty()) continue;
    part.Offset(-child->rect.left, -child->rect.top);
    ValidateTreeLocked(child, part, children == Children::All ? Children::All : Children::ByStyle);
  }
}

// A window of another thread is left out, but its children are still searched, since they may
// belong to the calling thread. Handles are collected instead of pointers because a paint handler
// may destroy windows later in the list.
void CollectToPaintLocked(WindowData* wd, bool children, std::vector<HWND>& out) {
  if (wd->queue.get() == CurrentQueue().get()) out.push_back(wd->hwnd);
  if (!children) return;
  for (WindowData* child : wd->children) CollectToPaintLocked(child, true, out);
}

// The order is fixed under the lock, but the messages are sent without it, so each window is
// looked up and tested again just before its turn. One that was validated, hidden or destroyed by
// an earlier handler is skipped.
void PaintNow(HWND hwnd, bool children) {
  std::vector<HWND> order;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return;
    CollectToPaintLocked(wd, children, order);
  }
  for (HWND h : order) {
    bool dirty;
    uint64_t before = 0;
    {
      Guard g(Lock());
      WindowData* w = FindLocked(h);
      dirty = w && !w->update.IsEmpty() && VisibleChainLocked(w);
      if (w) before = w->validations;
    }
    if (!dirty) continue;
    SendMessage(h, WM_PAINT, 0, 0);
    Guard g(Lock());
    WindowData* w = FindLocked(h);
    // An unchanged count means the handler neither called BeginPaint nor validated anything. The
    // region is then cleared here, otherwise the window would stay dirty and be asked to paint
    // again.
    if (w && w->validations == before) ValidateLocked(w, nullptr);
  }
}

}  // namespace

// The result is in surface coordinates, ready to be a DC's clip. It is empty when the window or an
// ancestor is hidden.
Region VisibleRegionLocked(const WindowData* wd) {
  if (!wd || !VisibleChainLocked(wd)) return Region();
  POINT topOrigin = TopOriginLocked(wd);
  Region rgn(SurfaceRectLocked(wd, topOrigin));
  for (const WindowData* a = wd->parent; a; a = a->parent)
    rgn.Intersect(SurfaceRectLocked(a, topOrigin));
  // Children are kept from the top of the z-order down, so stopping at x subtracts just the
  // siblings above it. The walk climbs to the top-level window because a sibling above an ancestor
  // covers this window as well.
  for (const WindowData* x = wd; x->parent && !rgn.IsEmpty(); x = x->parent) {
    if (!(x->style & WS_CLIPSIBLINGS)) continue;
    for (const WindowData* s : x->parent->children) {
      if (s == x) break;
      if (s->style & WS_VISIBLE) rgn.Subtract(SurfaceRectLocked(s, topOrigin));
    }
  }
  if (wd->style & WS_CLIPCHILDREN)
    for (const WindowData* c : wd->children)
      if (c->style & WS_VISIBLE) rgn.Subtract(SurfaceRectLocked(c, topOrigin));
  return rgn;
}

// `area` is in client coordinates and may reach past the window; it is clipped first, and children
// receive the clipped part, so nothing outside the parent's client area marks them.
void InvalidateLocked(WindowData* wd, const Region& area, bool erase, Children children) {
  if (!wd || wd->life == Life::Dead || !VisibleChainLocked(wd)) return;
  Region r = area;
  r.Intersect(ClientRectOf(wd));
  if (r.IsEmpty()) return;
  bool wasEmpty = wd->update.IsEmpty();
  wd->update.Union(r);
  // A pending erase stays set when a later invalidation comes without one; it goes when the whole
  // region is validated or the erase is done.
  if (erase) wd->erase = true;
  MarkDirtyLocked(wd, wasEmpty);
  bool include = children == Children::All ||
                 (children == Children::ByStyle && !(wd->style & WS_CLIPCHILDREN));
  if (!include) return;
  for (WindowData* child : wd->children) {
    if (!(child->style & WS_VISIBLE)) continue;
    Region part = r;
    part.Intersect(child->rect);
    if (part.IsEmpty()) continue;
    part.Offset(-child->rect.left, -child->rect.top);
    InvalidateLocked(child, part, erase,
                     children == Children::All ? Children::All : Children::ByStyle);
  }
}

// A null area validates everything. The count goes up even when there was nothing to validate,
// because PaintNow and ForceValidate read it as a sign that the paint handler did its part.
void ValidateLocked(WindowData* wd, const Region* area) {
  if (!wd) return;
  wd->validations++;
  if (wd->update.IsEmpty()) return;
  if (area)
    wd->update.Subtract(*area);
  else
    wd->update.Clear();
  // A partial validation keeps the pending erase for what remains. Only the step to an empty
  // region takes the window off the queue's count.
  if (wd->update.IsEmpty()) {
    wd->erase = false;
    wd->queue->dirtyWindows--;
  }
}

// Drops the updates of the whole subtree, hidden windows included, and keeps dirtyWindows in step.
// The validation count is left alone, as this is not a paint handler's answer.
void DiscardUpdatesLocked(WindowData* wd) {
  if (!wd->update.IsEmpty()) {
    wd->update.Clear();
    wd->queue->dirtyWindows--;
  }
  wd->erase = false;
  for (WindowData* child : wd->children) DiscardUpdatesLocked(child);
}

// The counter is a quick way out when nothing is dirty. A positive count is not enough, since a
// window hidden after its invalidation keeps its region, so the windows are checked one by one.
bool HasPaintWorkLocked(const ThreadQueue& queue) {
  if (queue.dirtyWindows <= 0) return false;
  std::vector<WindowData*> order;
  PaintOrderLocked(&queue, order);
  for (WindowData* wd : order)
    if (!wd->update.IsEmpty() && VisibleChainLocked(wd)) return true;
  return false;
}

void InvalidateUncoveredLocked(WindowData* parent, const RECT& oldRectInParent,
                               WindowData* except) {
  Region area(oldRectInParent);
  // The parent is marked without its children so that `except` can be left out below, and so that
  // siblings are reached even when the parent has WS_CLIPCHILDREN.
  InvalidateLocked(parent, area, true, Children::None);
  for (WindowData* sibling : parent->children) {
    if (sibling == except || !(sibling->style & WS_VISIBLE)) continue;
    Region part = area;
    part.Intersect(sibling->rect);
    if (part.IsEmpty()) continue;
    part.Offset(-sibling->rect.left, -sibling->rect.top);
    InvalidateLocked(sibling, part, true, Children::All);
  }
}

// Only a window that holds a surface is affected, and each side is capped at kMaxSurfaceSide. The
// surface's own lock keeps the pixels from being replaced while another thread draws under it.
void ResizeSurfaceLocked(WindowData* wd) {
  if (!wd->surface) return;
  int w = std::min<int>(wd->rect.right - wd->rect.left, kMaxSurfaceSide);
  int h = std::min<int>(wd->rect.bottom - wd->rect.top, kMaxSurfaceSide);
  std::lock_guard<std::recursive_mutex> hold(wd->surface->Lock());
  wd->surface->Resize(w, h);
}

// BeginPaint alone validates the region and sends any pending erase, which is all a window without
// its own painting needs.
void DefaultPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
}

BOOL FillWithBrush(HWND hwnd, HDC dc, HBRUSH brush) {
  if (!dc || !brush) return FALSE;
  RECT client;
  if (!GetClientRect(hwnd, &client)) return FALSE;
  return ::FillRect(dc, &client, brush) ? TRUE : FALSE;
}

// Style, text and font are copied under the lock, because asking the parent for a brush sends a
// message and must not happen while holding it. Types other than SS_BLACKRECT and the left, centre
// and right text styles get only the erase from BeginPaint.
void PaintStatic(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  DWORD style;
  std::string text;
  HFONT font;
  HWND parent;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    style = wd ? wd->style : 0;
    text = wd ? wd->text : "";
    font = wd ? reinterpret_cast<HFONT>(wd->font) : nullptr;
    parent = wd && wd->parent ? wd->parent->hwnd : nullptr;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  DWORD type = style & SS_TYPEMASK;
  if (type == SS_BLACKRECT) {
    ::FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  } else if (type <= SS_RIGHT) {
    // As a static control does: the parent chooses the background (WM_CTLCOLORSTATIC), the face
    // colour when it does not.
    auto brush = reinterpret_cast<HBRUSH>(parent ? SendMessage(parent, WM_CTLCOLORSTATIC,
                                                               reinterpret_cast<WPARAM>(dc),
                                                               reinterpret_cast<LPARAM>(hwnd))
                                                 : 0);
    ::FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_3DFACE));
    if (!text.empty()) {
      HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
      SetBkMode(dc, TRANSPARENT);
      UINT format = DT_WORDBREAK | DT_NOPREFIX |
                    (type == SS_CENTER  ? DT_CENTER
                     : type == SS_RIGHT ? DT_RIGHT
                                        : DT_LEFT);
      ::DrawText(dc, text.c_str(), -1, &client, format);
      // The former font goes back before EndPaint frees the DC, so the control's font is not left
      // selected in it.
      if (old) SelectObject(dc, old);
    }
  }
  EndPaint(hwnd, &ps);
}

// Read this before sending WM_PAINT and hand it to ForceValidate afterwards, which clears the
// region only if the count has not moved.
uint64_t ValidationCount(HWND hwnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  return wd ? wd->validations : 0;
}

void ForceValidate(HWND hwnd, uint64_t validationsBefore) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (wd && wd->validations == validationsBefore) ValidateLocked(wd, nullptr);
}

CDC* DCFromHandle(HDC dc) { return CDC::FromHandle(dc); }

}  // namespace winplat::detail

using namespace winplat::detail;
using winplat::Region;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd || IsDesktop(hwnd)) return TRUE;
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return FALSE;
  // The null rectangle becomes the full client area, and children follow the window's
  // WS_CLIPCHILDREN style. A hidden window still returns TRUE although nothing is marked.
  InvalidateLocked(wd, Region(rect ? *rect : ClientRectOf(wd)), erase != FALSE, Children::ByStyle);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  if (!rgn) return InvalidateRect(hwnd, nullptr, erase);
  RECT box;
  if (GetRgnBox(rgn, &box) == ERROR) return FALSE;
  return InvalidateRect(hwnd, &box, erase);
}

// Only this window is validated; children keep their regions, unlike with RDW_VALIDATE in
// RedrawWindow.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return FALSE;
  if (rect) {
    Region area(*rect);
    ValidateLocked(wd, &area);
  } else {
    ValidateLocked(wd, nullptr);
  }
  return TRUE;
}

// The bounds are taken before the erase is sent, so the answer describes the region at the time of
// the call even if the handler changes it. The region itself is not validated.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  bool eraseNow = false;
  RECT bounds{0, 0, 0, 0};
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) {
      if (rect) *rect = bounds;
      return FALSE;
    }
    bounds = wd->update.Bounds();
    eraseNow = erase && wd->erase && !wd->update.IsEmpty();
  }
  if (rect) *rect = bounds;
  if (eraseNow) {
    std::shared_ptr<winplat::Surface> surface;
    SurfaceDCParams params;
    {
      Guard g(Lock());
      // The lock was released in between, so the window is looked up again and its current region
      // is used.
      WindowData* wd = FindLocked(hwnd);
      if (!wd) return FALSE;
      params = WindowDCParamsLocked(wd, surface);
      Region update = wd->update;
      update.Offset(params.origin.x, params.origin.y);
      params.clip.Intersect(update);
      // Cleared before the message goes out, so a nested call from the handler does not erase a
      // second time.
      wd->erase = false;
    }
    HDC dc = MakeDC(params, surface);
    if (dc) {
      SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      FreeDC(dc);
    }
  }
  return IsRectEmpty(&bounds) ? FALSE : TRUE;
}

// A pending erase is done even when rgn is null. Since only the bounding box is returned, the kind
// is NULLREGION or SIMPLEREGION and never a complex one.
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  RECT bounds;
  GetUpdateRect(hwnd, &bounds, erase);
  if (!rgn) return ERROR;
  SetRectRgn(rgn, bounds.left, bounds.top, bounds.right, bounds.bottom);
  return IsRectEmpty(&bounds) ? NULLREGION : SIMPLEREGION;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  PaintNow(hwnd, true);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
  if (!hwnd || IsDesktop(hwnd)) return TRUE;
  RECT box;
  const RECT* area = rect;
  // The rectangle takes precedence; the region is looked at only when there is none, and the whole
  // client area serves when neither is usable.
  if (!area && rgn && GetRgnBox(rgn, &box) != ERROR) area = &box;
  Children mode = ModeOf(flags);
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return FALSE;
    Region region(area ? *area : ClientRectOf(wd));
    // With both flags the invalidation runs first, so the validation takes the same area away
    // again.
    if (flags & RDW_INVALIDATE) InvalidateLocked(wd, region, (flags & RDW_ERASE) != 0, mode);
    if (flags & RDW_VALIDATE) ValidateTreeLocked(wd, region, mode);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(hwnd, mode != Children::None);
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  if (!ps) return nullptr;
  memset(ps, 0, sizeof(*ps));
  std::shared_ptr<winplat::Surface> surface;
  SurfaceDCParams params;
  Region update;
  bool erase;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return nullptr;
    // Region and erase flag are copied first because ValidateLocked clears both. Validating before
    // any drawing means that an invalidation made while the handler paints is kept for the next
    // WM_PAINT.
    update = wd->update;
    erase = wd->erase;
    ValidateLocked(wd, nullptr);
    params = WindowDCParamsLocked(wd, surface);
    Region clip = update;
    // The update region is in client coordinates and the clip in surface coordinates: for a window
    // at (10,20), an update of (0,0)-(5,5) clips to (10,20)-(15,25).
    clip.Offset(params.origin.x, params.origin.y);
    params.clip.Intersect(clip);
  }
  HDC dc = MakeDC(params, surface);
  if (!dc) return nullptr;
  ps->hdc = dc;
  // These are the bounds of the update region in client coordinates, not cut down to what is
  // visible; the DC's clip does that.
  ps->rcPaint = update.Bounds();
  ps->fErase = FALSE;
  if (erase)
    ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  return dc;
}

// The window handle is not used; the DC in the structure is what gets freed. The update region was
// already validated by BeginPaint.
BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps || !ps->hdc) return FALSE;
  return FreeDC(ps->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND hwnd) {
  std::shared_ptr<winplat::Surface> surface;
  SurfaceDCParams params;
  {
    Guard g(Lock());
    if (!hwnd || IsDesktop(hwnd)) {
      RECT primary = PrimaryMonitorRectLocked();
      params.surface = nullptr;
      params.clip = Region(RECT{0, 0, primary.right - primary.left, primary.bottom - primary.top});
      params.deviceSize = SIZE{primary.right - primary.left, primary.bottom - primary.top};
    } else {
      WindowData* wd = FindLocked(hwnd);
      if (!wd) return nullptr;
      params = WindowDCParamsLocked(wd, surface);
    }
  }
  return MakeDC(params, surface);
}

// Windows have no separate frame area here, so a window DC is the same as a client DC.
HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, HDC dc) { return dc && FreeDC(dc) ? 1 : 0; }

// ---- MFC
// -----------------------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  // Without a DC the object stays unattached, and the destructor then skips EndPaint.
  HDC dc = ::BeginPaint(m_hWnd, &m_ps);
  if (dc) Attach(dc);
}

CPaintDC::~CPaintDC() {
  if (m_hDC) {
    // Detached first, so that the base class no longer holds the handle when EndPaint frees it.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
  }
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  HDC dc = ::GetDC(m_hWnd);
  if (dc) Attach(dc);
}

CClientDC::~CClientDC() {
  // Detach returns the handle and empties the object in one step, leaving ReleaseDC as the only
  // one to free it.
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
  HDC dc = ::GetWindowDC(m_hWnd);
  if (dc) Attach(dc);
}

CWindowDC::~CWindowDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// Pass the CDC from GetDC or GetWindowDC above; unlike CClientDC, those do not release the DC on
// their own.
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) {
  return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  // A null font sends a zero handle, which asks for the default font.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0)));
}

// ---- test hooks
// ----------------------------------------------------------------------------------

namespace winplat::test {

// The pointer is borrowed from the top-level window and takes no share in the surface, so it must
// not be used after that window is gone.
winplat::Surface* WindowSurface(HWND hwnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  if (!wd) return nullptr;
  return TopLevelOf(wd)->surface.get();
}

// The shared pointer keeps the surface alive while the file is written outside the lock. For a
// child window only its own rectangle of the shared surface is saved.
bool SaveWindowPng(HWND hwnd, const char* path) {
  std::shared_ptr<winplat::Surface> surface;
  RECT part;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return false;
    surface = TopLevelOf(wd)->surface;
    part = SurfaceRectLocked(wd, TopOriginLocked(wd));
  }
  return surface && surface->SavePng(path, &part);
}

uint32_t WindowPixel(HWND hwnd, int x, int y) {
  std::shared_ptr<winplat::Surface> surface;
  POINT at;
  {
    Guard g(Lock());
    WindowData* wd = FindLocked(hwnd);
    if (!wd) return 0;
    surface = TopLevelOf(wd)->surface;
    RECT r = SurfaceRectLocked(wd, TopOriginLocked(wd));
    // Client coordinates are moved to the window's place: (3,4) in a window at (10,20) reads
    // (13,24). The saturating addition keeps extreme coordinates from overflowing.
    at = POINT{SatAdd(r.left, x), SatAdd(r.top, y)};
  }
  return surface ? surface->PixelAt(at.x, at.y) : 0;
}

// Visibility is not looked at, so a window hidden after its invalidation can answer true while
// HasPaintWorkLocked finds nothing to do.
bool HasUpdate(HWND hwnd) {
  Guard g(Lock());
  WindowData* wd = FindLocked(hwnd);
  return wd && !wd->update.IsEmpty();
}

}  // namespace winplat::test
