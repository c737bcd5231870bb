// Test hooks of the OLE stand-in: live global memory blocks and what the drags did.
//
//   int blocks = winplat::test::LiveGlobalBlocks();
//   int drags = winplat::test::DragCount();
//   ... a drag ...
//   EXPECT_EQ(winplat::test::DragCount(), drags + 1);
//   EXPECT_EQ(winplat::test::LastDragFeedback().back(), DROPEFFECT_MOVE);
//   EXPECT_EQ(winplat::test::LiveGlobalBlocks(), blocks);   // nothing left behind
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

namespace winplat::test {

// Blocks of GlobalAlloc not yet freed, of every thread.
WINPLAT_API int LiveGlobalBlocks();
// Drags started by DoDragDrop since the process began (refused ones not counted).
WINPLAT_API int DragCount();
// The feedback of every step of the last drag (enter, over, leave to nothing), in order.
WINPLAT_API std::vector<DWORD> LastDragFeedback();
// What the last drag returned.
WINPLAT_API DWORD LastDragResult();

}  // namespace winplat::test
