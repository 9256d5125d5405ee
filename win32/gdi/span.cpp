// The pixel writers that pens and brushes draw with. They clip to the surface, so the shape
// code can hand them any coordinates; a run is written straight into the surface's rows.
#include <string.h>
#include <wchar.h>

#include "gdi/gdi.h"

// wchar_t is a 32-bit word here, so the C library's wide fill (vectorised for the machine it
// runs on) is a word fill; a plain loop is not vectorised at -O2, and a row fill is the inner
// loop of every rectangle, clear and text background.
static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wmemset fills 32-bit words");

void fill_words(uint32_t *row, size_t count, uint32_t pixel) {
  if (count < 8) {
    for (size_t i = 0; i < count; i++) row[i] = pixel;
    return;
  }
  wmemset(reinterpret_cast<wchar_t *>(row), static_cast<wchar_t>(pixel), count);
}

void plot_pixel(Surface *s, long long x, long long y, uint32_t pixel) {
  if (x < 0 || y < 0 || x >= s->width || y >= s->height) return;
  s->pixels[static_cast<size_t>(y) * s->width + x] = pixel;
}

void plot_nothing(Surface *, long long, long long, uint32_t) {}

void span_fill(Surface *s, long long y, long long x0, long long x1, uint32_t pixel) {
  if (y < 0 || y >= s->height) return;
  if (x0 < 0) x0 = 0;
  if (x1 >= s->width) x1 = s->width - 1;
  if (x1 < x0) return;
  fill_words(s->pixels + static_cast<size_t>(y) * s->width + x0, static_cast<size_t>(x1 - x0 + 1),
             pixel);
}

void span_nothing(Surface *, long long, long long, long long, uint32_t) {}

void column_fill(Surface *s, long long x, long long y0, long long y1, uint32_t pixel) {
  if (x < 0 || x >= s->width) return;
  if (y0 < 0) y0 = 0;
  if (y1 >= s->height) y1 = s->height - 1;
  uint32_t *p = s->pixels + static_cast<size_t>(x);
  for (long long y = y0; y <= y1; y++) p[static_cast<size_t>(y) * s->width] = pixel;
}

void column_nothing(Surface *, long long, long long, long long, uint32_t) {}

// Clipped once for all its rows; rows as wide as the surface are one run.
void block_fill(Surface *s, long long x0, long long y0, long long x1, long long y1,
                uint32_t pixel) {
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 >= s->width) x1 = s->width - 1;
  if (y1 >= s->height) y1 = s->height - 1;
  if (x1 < x0 || y1 < y0) return;
  size_t count = static_cast<size_t>(x1 - x0 + 1), rows = static_cast<size_t>(y1 - y0 + 1);
  uint32_t *row = s->pixels + static_cast<size_t>(y0) * s->width + x0;
  if (count == static_cast<size_t>(s->width)) {
    fill_words(row, count * rows, pixel);
    return;
  }
  for (size_t j = 0; j < rows; j++, row += s->width) fill_words(row, count, pixel);
}

void block_nothing(Surface *, long long, long long, long long, long long, uint32_t) {}
