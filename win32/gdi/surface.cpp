// Pixel storage shared by bitmaps and windows.
#include "seam/surface.h"

#include <stdlib.h>

int surface_resize(Surface *s, int width, int height) {
  surface_free(s);
  if (width <= 0 || height <= 0) return 0;
  s->pixels =
      static_cast<uint32_t *>(calloc(static_cast<size_t>(width) * height, sizeof(uint32_t)));
  if (!s->pixels) return -1;
  s->width = width;
  s->height = height;
  s->dirty = 1;
  return 0;
}

void surface_free(Surface *s) {
  free(s->pixels);
  s->pixels = nullptr;
  s->width = 0;
  s->height = 0;
  s->dirty = 1;
}
