// Pixel storage shared by bitmaps and windows.
//
// A fresh block's pages cost a page fault each at their first write, which at start-up (the
// canvas is sized twice, each time with two bitmaps and the window's surface, and cleared) is
// most of the time the runtime spends before its first frame. So a block that is given up is
// kept as the spare, one at a time, and the next surface that fits takes it: its pages are in
// memory already, clearing them is cheaper than faulting fresh ones, and realloc gives the part
// beyond the new size back to the system. Small blocks come from the heap's own free lists.
#include "seam/surface.h"

#include <stdlib.h>
#include <string.h>

namespace {

const size_t smallest_spare = 64 * 1024;  // bytes
uint32_t *spare;
size_t spare_bytes;

size_t surface_bytes(const Surface *s) {
  return static_cast<size_t>(s->width) * s->height * sizeof(uint32_t);
}

// `bytes` of pixels, all zero: the spare's first ones when they are enough, else fresh ones.
uint32_t *take_block(uint32_t *own, size_t own_bytes, size_t bytes) {
  if (own == nullptr && spare != nullptr && bytes <= spare_bytes) {
    own = spare;
    own_bytes = spare_bytes;
    spare = nullptr;
  }
  if (own != nullptr && bytes <= own_bytes) {
    if (void *kept = realloc(own, bytes)) {
      memset(kept, 0, bytes);
      return static_cast<uint32_t *>(kept);
    }
  }
  free(own);
  // The spare was too small for this one: it would only wait for a later, smaller block.
  free(spare);
  spare = nullptr;
  return static_cast<uint32_t *>(calloc(bytes / sizeof(uint32_t), sizeof(uint32_t)));
}

}  // namespace

int surface_resize(Surface *s, int width, int height) {
  if (width <= 0 || height <= 0) {
    surface_free(s);
    return 0;
  }
  size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
  s->pixels = take_block(s->pixels, surface_bytes(s), bytes);
  s->width = s->pixels ? width : 0;
  s->height = s->pixels ? height : 0;
  s->dirty = 1;
  return s->pixels ? 0 : -1;
}

void surface_free(Surface *s) {
  size_t bytes = surface_bytes(s);
  if (s->pixels != nullptr && bytes >= smallest_spare) {
    free(spare);
    spare = s->pixels;
    spare_bytes = bytes;
  } else {
    free(s->pixels);
  }
  s->pixels = nullptr;
  s->width = 0;
  s->height = 0;
  s->dirty = 1;
}
