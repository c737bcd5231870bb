// Painting windows: update regions, WM_PAINT, and the device contexts of windows.
//
//   void CCell::OnPaint() {
//     CPaintDC dc(this);                       // BeginPaint: erases if asked, clips to the update
//     CRect r;                                 // region within what of the window is visible
//     GetClientRect(&r);
//     dc.FillSolidRect(r, RGB(0, 0, 0));
//   }                                          // EndPaint
//
//   InvalidateRect(hwnd, nullptr, TRUE);       // WM_PAINT comes when the queue is otherwise empty
//   UpdateWindow(hwnd);                        // ... or now
//   CClientDC dc(wnd);                         // draw outside WM_PAINT (the visible region)
//
// Every top-level window owns a winplat::Surface of its size (WindowTestHooks.h reaches it);
// child windows draw into their top-level window's surface at their place. A window's visible
// region is its client area within every ancestor's client area, minus its children when it has
// WS_CLIPCHILDREN, and minus, for the window and each ancestor that has WS_CLIPSIBLINGS, the
// siblings above it in z-order. Without WS_CLIPSIBLINGS overlapping siblings paint over each
// other in painting order: parents before children, siblings from the top of the z-order down.
//
// Invalidating a window without WS_CLIPCHILDREN also invalidates the children it covers.
// Hidden windows take no invalidation; showing a window invalidates it whole.
#pragma once

#include "platform/win/Gdi.h"
#include "platform/win/WinUser.h"

class CWnd;

// rect in client coordinates; null is the whole client area.
WINPLAT_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
// The region's bounding box is invalidated.
WINPLAT_API BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
WINPLAT_API BOOL ValidateRect(HWND hwnd, const RECT* rect);
// The bounds of the update region (empty when there is none); TRUE when it is not empty. With
// `erase` a pending erase is done now (WM_ERASEBKGND).
WINPLAT_API BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Sets rgn to the update region's bounding box; returns the region kind.
WINPLAT_API int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);
// Sends WM_PAINT now to the window and to those of its descendants on the calling thread that
// have an update region, parents first.
WINPLAT_API BOOL UpdateWindow(HWND hwnd);
// RDW_INVALIDATE (with RDW_ERASE), RDW_VALIDATE, RDW_ALLCHILDREN / RDW_NOCHILDREN (the default
// follows WS_CLIPCHILDREN), RDW_UPDATENOW and RDW_ERASENOW (both paint now, like UpdateWindow).
// A region counts by its bounding box.
WINPLAT_API BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags);

// The window's owning thread, inside WM_PAINT: validates the update region, sends WM_ERASEBKGND
// when an erase is pending (ps->fErase is TRUE when it did not erase), and returns a DC clipped to
// the update region within the visible region. EndPaint frees it.
WINPLAT_API HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
WINPLAT_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A DC over the client area clipped to the visible region (any thread; a stream library thread
// may draw into a window this way, holding the surface's lock while it draws). Null or the
// desktop: a screen DC, with no surface, whose device size is the main monitor's. Free it with
// ReleaseDC. CS_PARENTDC is not looked at: a window's DC stays within the window.
WINPLAT_API HDC GetDC(HWND hwnd);
WINPLAT_API HDC GetWindowDC(HWND hwnd);
// 1 when the DC was one of GetDC, GetWindowDC or BeginPaint and is now freed, else 0.
WINPLAT_API int ReleaseDC(HWND hwnd, HDC dc);

// MFC's paint DC: BeginPaint in the constructor, EndPaint in the destructor.
class WINPLAT_API CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};

// GetDC in the constructor, ReleaseDC in the destructor.
class WINPLAT_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

// GetWindowDC in the constructor, ReleaseDC in the destructor.
class WINPLAT_API CWindowDC : public CDC {
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};
