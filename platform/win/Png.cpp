// PNG files of surfaces, through libpng's simplified interface.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/GdiTestHooks.h"
#include "platform/win/Surface.h"

namespace winplat {

// `part` is clipped to the surface, and false is returned when nothing of it remains. The lock is
// held only while the pixels are copied, so drawing threads do not wait for the file.
bool Surface::SavePng(const char* path, const RECT* part) const {
  if (!path || !*path) return false;
  std::vector<uint8_t> rows;
  int width = 0, height = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    RECT whole{0, 0, m_Width, m_Height};
    RECT area = whole;
    if (part && !IntersectRect(&area, part, &whole)) return false;
    if (IsRectEmpty(&area)) return false;
    width = area.right - area.left;
    height = area.bottom - area.top;
    // Three bytes blue, green, red per pixel: the unused fourth byte must not become alpha.
    rows.resize(static_cast<size_t>(width) * height * 3);
    uint8_t* out = rows.data();
    for (int y = area.top; y < area.bottom; ++y) {
      // Rows are m_Width pixels apart in the surface but packed tightly in the output: at width
      // 100, an area starting at (5,2) begins at index 205.
      const uint32_t* in = &m_Pixels[static_cast<size_t>(y) * m_Width + area.left];
      for (int x = 0; x < width; ++x) {
        uint32_t p = in[x];
        *out++ = static_cast<uint8_t>(p);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p >> 16);
      }
    }
  }
  png_image image;
  // libpng's simplified interface needs the structure zeroed and its version set before the first
  // call.
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGR;
  int ok = png_image_write_to_file(&image, path, 0, rows.data(), width * 3, nullptr);
  png_image_free(&image);
  return ok != 0;
}

namespace test {

// The outputs are written only after the whole image has been decoded, so a failed read leaves
// them as they were.
bool ReadPng(const char* path, int* width, int* height, std::vector<uint32_t>* pixels) {
  if (!path || !width || !height || !pixels) return false;
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  // Set between the two read calls, so libpng converts whatever the file holds to three bytes per
  // pixel.
  image.format = PNG_FORMAT_BGR;
  std::vector<uint8_t> rows(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  // Each triple becomes one pixel with the top byte zero: bytes 0x10, 0x20, 0x30 give 0x00302010.
  pixels->resize(static_cast<size_t>(*width) * *height);
  for (size_t i = 0; i < pixels->size(); ++i)
    (*pixels)[i] = rows[i * 3] | (rows[i * 3 + 1] << 8) | (rows[i * 3 + 2] << 16);
  return true;
}

}  // namespace test

}  // namespace winplat
