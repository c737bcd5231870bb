// CMemDC: the device context a wall paints in. It stands in for the paint DC during one paint,
// collects the drawing in an off-screen 32-bit top-down bitmap and copies it to the target in
// one block when it goes out of scope, so the wall never flickers.
//
//   void CMyWall::OnPaint() {
//     CPaintDC paint(this);
//     CRect client;
//     GetClientRect(&client);
//     CMemDC dc(&paint, client);          // (0, 0, 0, 0): the target's clip box
//     dc.FillSolidRect(&client, colour);  // in the target's coordinates
//   }                                     // one BitBlt to the paint DC here
//
// While the target is printing, or when no bitmap can be made, the drawing goes straight to the
// target: the object then borrows the target's handles and gives them back undeleted. The target
// must outlive the object. One thread, as any DC.
#pragma once

#include "platform/win/Gdi.h"

class CMemDC : public CDC {
 public:
  CMemDC(CDC* target, const CRect& rect);
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;
  // Buffered: the block copy, then the bitmap and the memory DC go. Else the borrowed handles
  // are let go.
  ~CMemDC() override;

  // 1 while the drawing goes into the bitmap.
  int IsBuffered() const { return m_bMemDC; }
  // The area buffered, in the target's coordinates.
  const CRect& GetBufferedRect() const { return m_Rect; }

 private:
  // Draws through the target's own handles from now on.
  void BorrowTarget();

  CBitmap m_Bitmap;
  CBitmap* m_pOldBitmap = nullptr;
  CDC* m_pDC;
  CRect m_Rect;
  int m_bMemDC = 0;
};
