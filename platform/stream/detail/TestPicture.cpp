#include "platform/stream/detail/TestPicture.h"

#include <cstring>
#include <functional>
#include <mutex>

#include "platform/win/GdiTestHooks.h"
#include "platform/win/Paint.h"
#include "platform/win/Surface.h"

namespace marbix::detail {

namespace {

// The bars of a test card: white, yellow, cyan, green, magenta, red, blue, black.
constexpr COLORREF kBars[] = {RGB(235, 235, 235), RGB(235, 235, 16), RGB(16, 235, 235),
                              RGB(16, 235, 16),   RGB(235, 16, 235), RGB(235, 16, 16),
                              RGB(16, 16, 235),   RGB(16, 16, 16)};
constexpr int kBarCount = static_cast<int>(sizeof kBars / sizeof kBars[0]);
// The bars slide one pixel every this many milliseconds of clock time.
constexpr uint64_t kMsPerPixel = 20;

}  // namespace

void PaintTestPicture(HDC dc, int width, int height, const std::string& name, uint64_t timeMs) {
  if (dc == nullptr || width <= 0 || height <= 0) return;
  const int barWidth = width / kBarCount > 0 ? width / kBarCount : 1;
  const int span = barWidth * kBarCount;
  const int shift = static_cast<int>((timeMs / kMsPerPixel) % static_cast<uint64_t>(span));
  // Each bar is drawn at its shifted place and once more a whole span to the left, so the
  // picture wraps around.
  for (int i = 0; i < kBarCount; ++i) {
    HBRUSH brush = CreateSolidBrush(kBars[i]);
    for (int x = i * barWidth + shift - span; x < width; x += span) {
      RECT bar{x, 0, x + barWidth, height};
      FillRect(dc, &bar, brush);
    }
    DeleteObject(brush);
  }
  if (span < width) {
    RECT rest{span, 0, width, height};
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    FillRect(dc, &rest, black);
  }
  if (name.empty()) return;
  LOGFONTA lf = {};
  lf.lfHeight = -16;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, 8, 8, name.c_str(), static_cast<int>(name.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

namespace {

using Painter = std::function<void(HDC dc, int width, int height)>;

bool WritePicture(const std::string& path, int width, int height, const Painter& paint) {
  if (path.empty() || width <= 0 || height <= 0) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool written = false;
  if (bitmap != nullptr && bits != nullptr) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    paint(dc, width, height);
    SelectObject(dc, old);
    winplat::Surface picture(width, height);
    if (picture.Width() == width && picture.Height() == height) {
      std::memcpy(picture.Pixels(), bits, static_cast<size_t>(width) * height * sizeof(uint32_t));
      written = picture.SavePng(path.c_str());
    }
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  DeleteDC(dc);
  return written;
}

// Draws one frame into the window's client area from the calling (library) thread. The frame
// is made off-screen, so the window's surface is held only for the copy.
bool DrawPicture(HWND wnd, const Painter& paint) {
  RECT client{0, 0, 0, 0};
  if (!IsWindow(wnd) || !GetClientRect(wnd, &client)) return false;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width <= 0 || height <= 0) return false;
  HDC mem = CreateCompatibleDC(nullptr);
  if (mem == nullptr) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool drawn = false;
  if (bitmap != nullptr) {
    HGDIOBJ old = SelectObject(mem, bitmap);
    paint(mem, width, height);
    if (HDC dc = GetDC(wnd)) {
      if (winplat::Surface* surface = winplat::test::SurfaceOf(dc)) {
        std::lock_guard<std::recursive_mutex> hold(surface->Lock());
        drawn = BitBlt(dc, 0, 0, width, height, mem, 0, 0, SRCCOPY) != FALSE;
      }
      ReleaseDC(wnd, dc);
    }
    SelectObject(mem, old);
    DeleteObject(bitmap);
  }
  DeleteDC(mem);
  return drawn;
}

void TextAt(HDC dc, int x, int y, const std::string& text, COLORREF colour, COLORREF back) {
  LOGFONTA lf = {};
  lf.lfHeight = -16;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, back);
  SetTextColor(dc, colour);
  TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

}  // namespace

bool WriteTestPicture(const std::string& path, int width, int height, const std::string& name,
                      uint64_t timeMs) {
  return WritePicture(path, width, height,
                      [&](HDC dc, int w, int h) { PaintTestPicture(dc, w, h, name, timeMs); });
}

bool DrawTestPicture(HWND wnd, const std::string& name, uint64_t timeMs) {
  return DrawPicture(wnd, [&](HDC dc, int w, int h) { PaintTestPicture(dc, w, h, name, timeMs); });
}

void PaintPlayerPicture(HDC dc, int width, int height, const std::string& label, bool recorded,
                        int64_t positionMs) {
  if (dc == nullptr || width <= 0 || height <= 0) return;
  if (recorded) {
    PaintTestPicture(dc, width, height, label, static_cast<uint64_t>(positionMs));
    return;
  }
  RECT all{0, 0, width, height};
  HBRUSH dark = CreateSolidBrush(RGB(24, 26, 30));
  FillRect(dc, &all, dark);
  DeleteObject(dark);
  TextAt(dc, 8, 8, label, RGB(150, 150, 150), RGB(24, 26, 30));
  TextAt(dc, 8, 30, "no recording", RGB(150, 150, 150), RGB(24, 26, 30));
}

bool WritePlayerPicture(const std::string& path, int width, int height, const std::string& label,
                        bool recorded, int64_t positionMs) {
  return WritePicture(path, width, height, [&](HDC dc, int w, int h) {
    PaintPlayerPicture(dc, w, h, label, recorded, positionMs);
  });
}

bool DrawPlayerPicture(HWND wnd, const std::string& label, bool recorded, int64_t positionMs) {
  return DrawPicture(wnd, [&](HDC dc, int w, int h) {
    PaintPlayerPicture(dc, w, h, label, recorded, positionMs);
  });
}

}  // namespace marbix::detail
