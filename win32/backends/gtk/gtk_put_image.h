// Our pixels onto an X drawable by XPutImage or MIT-SHM, beside cairo.
#pragma once

#include <cairo.h>

#include "seam/surface.h"

// Puts the block of the surface from (left, top) to (right, bottom), inclusive, at the same
// place of the area that cr draws, inside cr's clip, straight to the X drawable that cr draws
// on (as a bitmap in two colours when the block is black and one other colour). 1 when done; 0,
// with nothing drawn, where that does not apply (not an X drawable of depth 24 at scale 1, a
// transformed or unaligned cr, a clip that is not rectangles): the caller paints the block with
// cairo then.
int gtk_put_image_block(cairo_t *cr, const Surface *s, int left, int top, int right, int bottom);
// Where window surfaces keep their pixels (surface_use_store): segments of memory shared with
// the X server, which gtk_put_image_block puts from where they lie. Where the display has no
// MIT-SHM the store gives nothing, and the heap serves. Every window's surface has it, either
// way: its notice before each write or new size is how the pump knows to look at the windows.
const SurfaceStore *gtk_put_image_store(void);
