// A 32-bit top-down pixel surface: what a top-level window, a bitmap or a DIB section paints into.
// Pixels are stored as Windows stores them: bytes blue, green, red, unused.
//
//   winplat::Surface s(640, 480);                  // all pixels 0 (black)
//   {
//     std::lock_guard<std::recursive_mutex> hold(s.Lock());   // any thread drawing holds it
//     s.Pixels()[y * s.Width() + x] = 0x00FF0000;             // red (0x00RRGGBB as a word)
//   }
//   s.SavePng("/tmp/wall.png");                    // opaque PNG of the whole surface
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/Geometry.h"

namespace winplat {

namespace test {
struct DrawOp;  // GdiTestHooks.h
}

class WINPLAT_API Surface {
 public:
  // A negative size counts as 0; a size over 2^28 pixels (or a side over 65535) makes an empty
  // 0 x 0 surface instead of failing.
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  // Row-major, top-down, Width() * Height() words; each word is 0x00RRGGBB, so in memory the
  // bytes are blue, green, red, unused.
  uint32_t* Pixels() { return m_Pixels.data(); }
  const uint32_t* Pixels() const { return m_Pixels.data(); }
  // 0x00RRGGBB, or 0 outside the surface.
  uint32_t PixelAt(int x, int y) const;
  // Changes the size, keeping the pixels of the overlap; new pixels are 0. Sizes are checked as in
  // the constructor.
  void Resize(int width, int height);
  // Guards the pixels. Held by a device context while it draws and by any other thread that
  // draws into the surface (a stream library thread drawing into a window).
  std::recursive_mutex& Lock() const { return m_Lock; }

  // Writes the surface, or the part of it given (clipped to the surface), as an opaque 8-bit RGB
  // PNG; the unused byte is not alpha. False when the file cannot be written or the part is empty.
  bool SavePng(const char* path, const RECT* part = nullptr) const;

  // Test hooks (include GdiTestHooks.h to use them): the operations device contexts drew into this
  // surface, oldest first; bounded like a DC's own record. Any thread; they take Lock().
  std::vector<test::DrawOp> DrawLog() const;
  void ClearDrawLog();
  void AppendDrawOp(const test::DrawOp& op);

 private:
  struct Log;

  int m_Width;
  int m_Height;
  std::vector<uint32_t> m_Pixels;
  mutable std::recursive_mutex m_Lock;
  std::unique_ptr<Log> m_Log;  // guarded by m_Lock
};

}  // namespace winplat
