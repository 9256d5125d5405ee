// Pixel storage shared by bitmaps and windows: the heap's, or a backend's store.
#include "seam/surface.h"

#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

namespace {

// Fresh zero pixels for the surface, from its store when it has one, else from the heap.
uint32_t *take_pixels(Surface *s, size_t bytes) {
  if (s->store != nullptr) {
    void *block = nullptr;
    if (uint32_t *pixels = s->store->take(bytes, &block)) {
      s->block = block;
      return pixels;
    }
  }
  return static_cast<uint32_t *>(calloc(bytes / sizeof(uint32_t), sizeof(uint32_t)));
}

}  // namespace

int surface_resize(Surface *s, int width, int height) {
  if (width <= 0 || height <= 0) {
    surface_free(s);
    return 0;
  }
  if (s->store != nullptr) s->store->before_write(s->block);
  size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
  // A window that shrinks keeps the head of its pixel block: those pages are in memory already,
  // so clearing them is cheaper than the page faults of a fresh block, and realloc gives the
  // tail back to the system (a store's block is kept whole). A block nothing has written to
  // is still all zero, and so are its untouched pages: clearing it would only bring them in.
  if (s->pixels && bytes <= static_cast<size_t>(s->width) * s->height * sizeof(uint32_t)) {
    void *kept = s->block != nullptr ? s->pixels : realloc(s->pixels, bytes);
    if (kept != nullptr) {
      s->pixels = static_cast<uint32_t *>(kept);
      if (!s->blank) memset(s->pixels, 0, bytes);
      s->width = width;
      s->height = height;
      s->dirty = 1;
      s->blank = 1;
      return 0;
    }
  }
  surface_free(s);
  s->pixels = take_pixels(s, bytes);
  if (!s->pixels) return -1;
  s->width = width;
  s->height = height;
  s->dirty = 1;
  s->blank = 1;
  return 0;
}

void surface_drawn(Surface *s) {
  s->dirty = 1;
  if (s->store != nullptr) s->store->before_write(s->block);
  if (!s->blank) return;
  s->blank = 0;
#ifdef MADV_POPULATE_WRITE
  const size_t page = 4096, least = 64 * page;
  size_t bytes = static_cast<size_t>(s->width) * s->height * sizeof(uint32_t);
  if (bytes < least) return;
  uintptr_t start = (reinterpret_cast<uintptr_t>(s->pixels) + page - 1) & ~(page - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(s->pixels) + bytes) & ~(page - 1);
  // Where the system cannot (an older kernel), the pages come in as they are touched.
  if (end > start) madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
#endif
}

void surface_use_store(Surface *s, const SurfaceStore *store) {
  if (s->block != nullptr) return;  // already in a store's block: it stays there
  s->store = store;
  if (s->pixels == nullptr) return;
  size_t bytes = static_cast<size_t>(s->width) * s->height * sizeof(uint32_t);
  void *block = nullptr;
  uint32_t *pixels = store->take(bytes, &block);
  if (pixels == nullptr) return;
  if (!s->blank) memcpy(pixels, s->pixels, bytes);
  free(s->pixels);
  s->pixels = pixels;
  s->block = block;
}

void surface_free(Surface *s) {
  if (s->block != nullptr)
    s->store->give_back(s->block);
  else
    free(s->pixels);
  s->pixels = nullptr;
  s->block = nullptr;
  s->width = 0;
  s->height = 0;
  s->dirty = 1;
  s->blank = 0;
}
