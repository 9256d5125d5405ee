// Painted through cairo, a frame's image would be copied into a fresh shared-memory segment
// and handed to the X server that way, and at the first frame both processes would take a
// page fault on every page of the segment: a millisecond and more for a screen. XPutImage
// sends our pixels where they lie over the connection instead, and the server copies them
// from there; a block in one colour on black goes as a bitmap, a 32nd of the bytes. What cairo
// drew on the same drawable is flushed first, and cairo is told afterwards that pixels changed
// behind it.
#include "backends/gtk/gtk_put_image.h"

#include <string.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <vector>

namespace {

// A GC serves every drawable of its depth on its screen: the one kept is for depth 24 there.
Display *gc_display;
Screen *gc_screen;
GC gc;

std::vector<unsigned char> bits;  // the last bitmap's bytes, kept for the next frame's

GC gc_for(Display *display, Screen *screen, Drawable drawable) {
  if (display != gc_display || screen != gc_screen) {
    if (gc_display != nullptr) XFreeGC(gc_display, gc);
    gc = XCreateGC(display, drawable, 0, nullptr);
    gc_display = display;
    gc_screen = screen;
  }
  return gc;
}

int is_integer(double v) { return v == static_cast<double>(static_cast<long>(v)); }

// The block as one bit a pixel, most significant bit first, rows padded to 32 bits, when
// every pixel in it is black or one colour (a board screen at the start is white on black):
// a 32nd of the bytes, which the server paints in the colour and black. 0 when the block has
// more colours.
int one_colour_bits(const Surface *s, int left, int top, int right, int bottom,
                    std::vector<unsigned char> *bits, int *stride, uint32_t *colour) {
  const int w = right - left + 1, h = bottom - top + 1;
  *stride = (w + 31) / 32 * 4;
  // Rows are cleared as they are reached: a block of many colours is given up at its second
  // colour, mostly within its first rows.
  if (bits->size() < static_cast<size_t>(*stride) * h)
    bits->resize(static_cast<size_t>(*stride) * h);
  uint32_t ink = 0;
  for (int y = 0; y < h; y++) {
    const uint32_t *p = s->pixels + static_cast<size_t>(top + y) * s->width + left;
    unsigned char *row = bits->data() + static_cast<size_t>(y) * *stride;
    memset(row, 0, static_cast<size_t>(*stride));
    for (int x = 0; x < w; x++) {
      uint32_t v = p[x] & 0x00FFFFFFu;
      if (v == 0) continue;
      if (ink == 0)
        ink = v;
      else if (v != ink)
        return 0;
      row[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
    }
  }
  *colour = ink;
  return 1;
}

}  // namespace

int gtk_put_image_block(cairo_t *cr, const Surface *s, int left, int top, int right, int bottom) {
  cairo_surface_t *target = cairo_get_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_XLIB) return 0;
  double scale_x = 1, scale_y = 1;
  cairo_surface_get_device_scale(target, &scale_x, &scale_y);
  Visual *visual = cairo_xlib_surface_get_visual(target);
  if (scale_x != 1 || scale_y != 1 || cairo_xlib_surface_get_depth(target) != 24 ||
      visual == nullptr || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
      visual->blue_mask != 0xFF)
    return 0;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0) return 0;
  // Where the area's (0, 0) lies on the drawable.
  double origin_x = 0, origin_y = 0, offset_x = 0, offset_y = 0;
  cairo_user_to_device(cr, &origin_x, &origin_y);
  cairo_surface_get_device_offset(target, &offset_x, &offset_y);
  origin_x += offset_x;
  origin_y += offset_y;
  if (!is_integer(origin_x) || !is_integer(origin_y)) return 0;
  cairo_rectangle_list_t *clip = cairo_copy_clip_rectangle_list(cr);
  if (clip->status != CAIRO_STATUS_SUCCESS) {
    cairo_rectangle_list_destroy(clip);
    return 0;
  }
  Display *display = cairo_xlib_surface_get_display(target);
  Drawable drawable = cairo_xlib_surface_get_drawable(target);
  // The image and where its (0, 0) lies in the surface.
  int stride = 0;
  uint32_t colour = 0;
  int one_colour = one_colour_bits(s, left, top, right, bottom, &bits, &stride, &colour);
  XImage *image;
  int image_x = 0, image_y = 0;
  if (one_colour) {
    image = XCreateImage(display, visual, 1, XYBitmap, 0, reinterpret_cast<char *>(bits.data()),
                         right - left + 1, bottom - top + 1, 32, stride);
    if (image != nullptr) {
      image->bitmap_unit = 8;  // bytes as packed above; Xlib converts to the server's order
      image->bitmap_bit_order = MSBFirst;
    }
    image_x = left;
    image_y = top;
  } else {
    image = XCreateImage(display, visual, 24, ZPixmap, 0, reinterpret_cast<char *>(s->pixels),
                         s->width, s->height, 32, s->width * 4);
    // Our words, as this machine keeps them; Xlib swaps them if the server differs.
    if (image != nullptr) image->byte_order = LSBFirst;
  }
  if (image == nullptr) {
    cairo_rectangle_list_destroy(clip);
    return 0;
  }
  cairo_surface_flush(target);
  GC context = gc_for(display, cairo_xlib_surface_get_screen(target), drawable);
  XSetForeground(display, context, colour);  // a bitmap's ones; black for its zeros
  XSetBackground(display, context, 0);
  int ox = static_cast<int>(origin_x), oy = static_cast<int>(origin_y);
  for (int i = 0; i < clip->num_rectangles; i++) {
    const cairo_rectangle_t &r = clip->rectangles[i];
    // Clip rectangles of a draw are whole pixels; a part of a pixel counts as the pixel.
    int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    int x1 = static_cast<int>(r.x + r.width + 0.999999) - 1;
    int y1 = static_cast<int>(r.y + r.height + 0.999999) - 1;
    if (x0 < left) x0 = left;
    if (y0 < top) y0 = top;
    if (x1 > right) x1 = right;
    if (y1 > bottom) y1 = bottom;
    if (x0 > x1 || y0 > y1) continue;
    XPutImage(display, drawable, context, image, x0 - image_x, y0 - image_y, ox + x0, oy + y0,
              static_cast<unsigned>(x1 - x0 + 1), static_cast<unsigned>(y1 - y0 + 1));
  }
  cairo_rectangle_list_destroy(clip);
  image->data = nullptr;  // ours
  XDestroyImage(image);
  cairo_surface_mark_dirty(target);
  return 1;
}
