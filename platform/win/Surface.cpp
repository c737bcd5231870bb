/*
 * Creates and resizes the pixel buffer of a surface and keeps the record of drawing operations
 * beside it. The constructor and Resize pass their sizes through the same check, so the buffer
 * always holds exactly width times height words. Reading a pixel, resizing and using the record
 * take the surface's recursive lock, so a thread already holding it for drawing can call them.
 */
#include "platform/win/Surface.h"

#include <algorithm>
#include <cstring>

#include "platform/win/GdiTestHooks.h"
#include "platform/win/detail/DrawLog.h"

namespace winplat {

namespace {

// At four bytes a pixel this is 1 GiB; 16384 x 16384 is exactly the limit and still allowed.
constexpr int64_t kMaxPixels = int64_t{1} << 28;
constexpr int kMaxSide = 65535;

// The size actually made: negative sides are 0, an oversized request is empty.
void CheckedSize(int& width, int& height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The product is taken in 64 bits, as two allowed sides can overflow an int.
  if (width > kMaxSide || height > kMaxSide || int64_t{width} * height > kMaxPixels) {
    width = 0;
    height = 0;
  }
}

}  // namespace

struct Surface::Log {
  detail::DrawLog ops;
};

Surface::Surface(int width, int height) : m_Log(std::make_unique<Log>()) {
  CheckedSize(width, height);
  m_Width = width;
  m_Height = height;
  m_Pixels.assign(static_cast<size_t>(width) * height, 0u);
}

// Defined here, where Log is complete, because unique_ptr needs the full type to delete it.
Surface::~Surface() = default;

uint32_t Surface::PixelAt(int x, int y) const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
  return m_Pixels[static_cast<size_t>(y) * m_Width + x];
}

void Surface::Resize(int width, int height) {
  CheckedSize(width, height);
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  // An unchanged size keeps the buffer, so pointers from Pixels() stay valid; any other size
  // replaces it.
  if (width == m_Width && height == m_Height) return;
  std::vector<uint32_t> next(static_cast<size_t>(width) * height, 0u);
  int keepW = std::min(width, m_Width), keepH = std::min(height, m_Height);
  // An empty side on either end leaves nothing to keep (and no pixel to take an address of).
  if (keepW <= 0) keepH = 0;
  // Rows are copied one by one because the row lengths differ: from 4 x 4 to 6 x 2, two rows of
  // four words move and the last two words of each stay 0.
  for (int y = 0; y < keepH; ++y)
    std::memcpy(&next[static_cast<size_t>(y) * width], &m_Pixels[static_cast<size_t>(y) * m_Width],
                sizeof(uint32_t) * keepW);
  m_Pixels.swap(next);
  m_Width = width;
  m_Height = height;
}

std::vector<test::DrawOp> Surface::DrawLog() const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  return m_Log->ops.Items();
}

void Surface::ClearDrawLog() {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_Log->ops.Clear();
}

void Surface::AppendDrawOp(const test::DrawOp& op) {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_Log->ops.Append(op);
}

}  // namespace winplat
