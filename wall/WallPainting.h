// The drawing the walls share: the frame of one window's cell, and the wall's double-buffered
// picture with its video windows clipped out.
//
//   void CMyWall::OnPaint() {
//     CPaintDC paint(this);
//     PaintWallWindow(this, &paint, &m_Layout, m_clrBk, m_clrSelect, m_nSelect,
//                     [&](CDC* buffer) { /* the windows draw their controls */ });
//   }
//   CClientDC dc(this);
//   DrawWallFrame(&dc, &m_Layout, targetId, RGB(200, 0, 0));
//
// User-interface thread only.
#pragma once

#include <functional>

#include "platform/win/Gdi.h"

class CWnd;
class CWndLayout;

// The frame of the window's cell as the engine places it: a one-pixel inside-frame pen of the
// colour from the top-left corner round to the top-right, bottom-right and bottom-left corners
// and back. Nothing for id -1, a null DC or a null engine.
void DrawWallFrame(CDC* dc, CWndLayout* layout, int id, COLORREF colour);

// Paints the wall window into `target` (its client coordinates) through one CMemDC over the
// client rectangle: every visible child window cut out, the background, the frame of the
// selected window when the engine shows it, then `drawWindows` on the buffer.
void PaintWallWindow(CWnd* wall, CDC* target, CWndLayout* layout, COLORREF background,
                     COLORREF selection, int selectedId,
                     const std::function<void(CDC*)>& drawWindows);
