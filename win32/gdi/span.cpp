// The pixel writers that pens and brushes draw with. They clip to the surface, so the shape
// code can hand them any coordinates; a run is written straight into the surface's rows.
#include <string.h>

#include "gdi/gdi.h"

void fill_words(uint32_t *row, size_t count, uint32_t pixel) {
  // Two pixels a store: the compiler does not vectorise a plain word loop at -O2, and a row
  // fill is the inner loop of every rectangle, clear and text background.
  if (count && (reinterpret_cast<uintptr_t>(row) & 4)) {
    *row++ = pixel;
    count--;
  }
  uint64_t pair = (static_cast<uint64_t>(pixel) << 32) | pixel;
  uint64_t *p = reinterpret_cast<uint64_t *>(row);
  size_t pairs = count / 2;
  for (size_t i = 0; i < pairs; i++) p[i] = pair;
  if (count & 1) row[count - 1] = pixel;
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
