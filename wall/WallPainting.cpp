#include "wall/WallPainting.h"

#include "platform/win/Wnd.h"
#include "wall/MemDC.h"
#include "wall/WndLayout.h"

void DrawWallFrame(CDC* dc, CWndLayout* layout, int id, COLORREF colour) {
  if (!dc || !layout || id == -1) return;
  CRect r;
  layout->GetWindowRect(&r, id);
  CPen pen(PS_INSIDEFRAME, 1, colour);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(r.left, r.top);
  dc->LineTo(r.right, r.top);
  dc->LineTo(r.right, r.bottom);
  dc->LineTo(r.left, r.bottom);
  dc->LineTo(r.left, r.top);
  dc->SelectObject(old);
}

void PaintWallWindow(CWnd* wall, CDC* target, CWndLayout* layout, COLORREF background,
                     COLORREF selection, int selectedId,
                     const std::function<void(CDC*)>& drawWindows) {
  if (!wall || !target || !layout || !wall->GetSafeHwnd()) return;
  CRect client;
  wall->GetClientRect(&client);
  CMemDC dc(target, client);
  // The pictures are child windows: the wall never paints over them.
  for (CWnd* child = wall->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (!child->GetSafeHwnd() || !child->IsWindowVisible()) continue;
    CRect r;
    child->GetWindowRect(&r);
    wall->ScreenToClient(&r);
    dc.ExcludeClipRect(&r);
  }
  dc.FillSolidRect(&client, background);
  if (selectedId != -1 && layout->IsWindowShown(selectedId))
    DrawWallFrame(&dc, layout, selectedId, selection);
  if (drawWindows) drawWindows(&dc);
}
