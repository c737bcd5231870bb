#include "wall/WndLayout.h"

#include <gtest/gtest.h>

TEST(WndLayout, HiddenRectangleIsOffTheArea) {
  static_assert(RECT_HIDE.left == -1 && RECT_HIDE.top == -1 && RECT_HIDE.right == 0 &&
                RECT_HIDE.bottom == 0);
  CWndLayoutEx layout;
  EXPECT_EQ(layout.GetCount(), 0);
  EXPECT_EQ(layout.GetMaximized(), -1);
}
