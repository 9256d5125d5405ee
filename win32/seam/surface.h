// A 32-bit pixel surface: what memory bitmaps and window client areas are made of.
// Pixels are 0x00RRGGBB words, row by row from the top (the layout of a top-down 32-bit DIB and
// of cairo's RGB24 format), so the GTK backend can show a surface without converting it.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Memory that a backend offers for a window's pixels in place of the heap: memory it shares
// with the display server, so that a frame goes to the screen from the pixels as they lie,
// without a copy of its own. All three are called from the program's thread.
struct SurfaceStore {
  // At least `bytes` zero bytes, with the store's own handle for them in *block; null when the
  // store has none to give (the heap serves the surface then).
  uint32_t *(*take)(size_t bytes, void **block);
  void (*give_back)(void *block);
  // Called before the surface's pixels are written or it takes a new size, with the block
  // that holds them (null while the heap serves), so that the backend knows to show it again:
  // returns once the pixels may be written (the display server has read what it was asked to
  // read of them).
  void (*before_write)(void *block);
};

struct Surface {
  int width;
  int height;
  uint32_t *pixels;  // width * height words, null when the surface is empty
  // Set when pixels may have changed; the backend clears it once it has shown them.
  int dirty;
  // 1 while no pixel has been written since the surface got its size, so that all are black
  // without looking: clearing it to black again is then nothing to do.
  int blank;
  // Null while the pixels come from the heap (bitmaps, the headless backend's windows); else
  // the store that new blocks come from, and the handle of its block that holds the pixels
  // (null when the store had none and the heap serves).
  const SurfaceStore *store;
  void *block;
};

// Both flags are kept here alone: surface_resize sets them, and surface_drawn marks a surface
// dirty and no longer blank before pixels are written (and waits for the store's readers). GDI
// hands a surface out for writing only through gdi_target(dc, GDI_DRAW), which calls surface_drawn,
// so its writers (pixels, spans, blocks, blits, text) never touch the flags; code that writes
// pixels by any other way calls surface_drawn first.

// Gives the surface a new size with all pixels black (0) and `blank` set; old contents are lost.
// The pixels of a fresh block are the system's zero pages until something writes them.
// Returns 0, or -1 when memory is short (the surface is then empty).
int surface_resize(Surface *s, int width, int height);
void surface_free(Surface *s);
// Marks the surface dirty and no longer blank, before its pixels are written. The first
// drawing on a large fresh surface brings in all its pages at once: one system call costs
// about half of the page faults the drawing would take one page at a time.
void surface_drawn(Surface *s);
// From now on the surface's blocks come from the store, beginning with its present pixels,
// which move there when the store gives a block. surface_free gives the block back.
void surface_use_store(Surface *s, const SurfaceStore *store);

// The one conversion between a Win32 colour reference (0x00BBGGRR, red in the low byte) and a
// surface pixel (0x00RRGGBB): the red and blue bytes change places, both ways.
inline uint32_t pixel_from_colorref(uint32_t colorref) {
  return ((colorref & 0xFFu) << 16) | (colorref & 0xFF00u) | ((colorref >> 16) & 0xFFu);
}
inline uint32_t colorref_from_pixel(uint32_t pixel) {
  return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}
