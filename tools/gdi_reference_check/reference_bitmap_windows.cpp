// Replay bitmaps on the system's GDI: top-down 32-bit DIB sections, the reference's own set-up,
// whose pixels GDI hands out directly once its queued drawing is flushed.
#include "reference_bitmap.h"

HBITMAP reference_bitmap_create(HDC dc, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *bits = nullptr;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

uint32_t *reference_bitmap_pixels(HBITMAP bitmap, int width, int height) {
  GdiFlush();
  DIBSECTION section;
  if (GetObject(bitmap, sizeof section, &section) != sizeof section) return nullptr;
  if (section.dsBm.bmWidth != width || section.dsBm.bmHeight != height) return nullptr;
  return static_cast<uint32_t *>(section.dsBm.bmBits);
}
