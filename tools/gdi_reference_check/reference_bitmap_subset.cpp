// Replay bitmaps on our GDI: compatible bitmaps, whose pixels are the surface behind them.
#include "reference_bitmap.h"

#include "seam/seam.h"

HBITMAP reference_bitmap_create(HDC dc, int width, int height) {
  return CreateCompatibleBitmap(dc, width, height);
}

uint32_t *reference_bitmap_pixels(HBITMAP bitmap, int width, int height) {
  Surface *s = gdi_bitmap_surface(bitmap);
  if (!s || s->width != width || s->height != height) return nullptr;
  surface_drawn(s);  // the caller may write them, behind GDI's back
  return s->pixels;
}
