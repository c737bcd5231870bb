/*
 * Points the object at either an off-screen bitmap or the target's own handles, decided once in
 * the constructor; m_bMemDC records the choice and tells the destructor whether to copy and delete
 * or just let go.
 */
#include "wall/MemDC.h"

CMemDC::CMemDC(CDC* target, const CRect& rect) : m_pDC(target), m_Rect(0, 0, 0, 0) {
  m_bMemDC = target && !target->IsPrinting() ? 1 : 0;
  if (!m_bMemDC) {
    BorrowTarget();
    return;
  }
  if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0)
    target->GetClipBox(&m_Rect);
  else
    m_Rect = rect;

  CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = m_Rect.Width();
  info.bmiHeader.biHeight = -m_Rect.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP section =
      m_hDC ? ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (!section) {
    if (m_hDC) DeleteDC();
    m_bMemDC = 0;
    BorrowTarget();
    return;
  }
  m_Bitmap.Attach(section);
  m_pOldBitmap = SelectObject(&m_Bitmap);
  // Keeps drawing in target coordinates: for a rectangle from (10, 20) to (110, 70) the bitmap is
  // 100 by 50, and point (10, 20) lands on its pixel (0, 0).
  SetViewportOrg(-m_Rect.left, -m_Rect.top);
}

CMemDC::~CMemDC() {
  if (m_bMemDC) {
    m_pDC->BitBlt(m_Rect.left, m_Rect.top, m_Rect.Width(), m_Rect.Height(), this, m_Rect.left,
                  m_Rect.top, SRCCOPY);
    // GDI does not delete a bitmap still selected into a DC, so the old one goes back first.
    SelectObject(m_pOldBitmap);
    m_Bitmap.DeleteObject();
    DeleteDC();
  } else {
    // The target's handles: the target deletes them, not this object.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
  }
}

void CMemDC::BorrowTarget() {
  if (!m_pDC) return;
  m_hDC = m_pDC->m_hDC;
  m_hAttribDC = m_pDC->m_hAttribDC;
  m_bPrinting = m_pDC->m_bPrinting;
}
