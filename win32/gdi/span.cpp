// The pixel writers that pens and brushes draw with. They clip to the surface, so the shape
// code can hand them any coordinates.
#include "gdi/gdi.h"

void plot_pixel(Surface *s, int x, int y, uint32_t pixel) {
  if (x < 0 || y < 0 || x >= s->width || y >= s->height) return;
  s->pixels[static_cast<size_t>(y) * s->width + x] = pixel;
}

void plot_nothing(Surface *, int, int, uint32_t) {}

void span_fill(Surface *s, int y, int x0, int x1, uint32_t pixel) {
  if (y < 0 || y >= s->height) return;
  if (x0 < 0) x0 = 0;
  if (x1 >= s->width) x1 = s->width - 1;
  uint32_t *row = s->pixels + static_cast<size_t>(y) * s->width;
  for (int x = x0; x <= x1; x++) row[x] = pixel;
}

void span_nothing(Surface *, int, int, int, uint32_t) {}
