// A window's first frame went through cairo as an image: cairo copies the block into a fresh
// shared-memory segment and hands that to the X server, and both processes then take a page
// fault on every page of the segment, a millisecond and more for a screen. XPutImage sends our
// pixels where they are over the connection instead, and the server copies them from there.
// What cairo drew on the same drawable is flushed first, and cairo is told afterwards which
// pixels changed behind it.
#include "backends/gtk/gtk_put_image.h"

#include <cairo-xlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display *gc_display;
GC gc;  // for every drawable of depth 24 on that display's first screen that has one

GC gc_for(Display *display, Drawable drawable) {
  if (display != gc_display) {
    if (gc_display != nullptr) XFreeGC(gc_display, gc);
    gc = XCreateGC(display, drawable, 0, nullptr);
    gc_display = display;
  }
  return gc;
}

int is_integer(double v) { return v == static_cast<double>(static_cast<long>(v)); }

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
  XImage *image = XCreateImage(display, visual, 24, ZPixmap, 0,
                               reinterpret_cast<char *>(s->pixels), s->width, s->height, 32,
                               s->width * 4);
  if (image == nullptr) {
    cairo_rectangle_list_destroy(clip);
    return 0;
  }
  image->byte_order = LSBFirst;  // our words, as this machine keeps them; Xlib swaps if need be
  cairo_surface_flush(target);
  GC context = gc_for(display, drawable);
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
    XPutImage(display, drawable, context, image, x0, y0, ox + x0, oy + y0,
              static_cast<unsigned>(x1 - x0 + 1), static_cast<unsigned>(y1 - y0 + 1));
  }
  cairo_rectangle_list_destroy(clip);
  image->data = nullptr;  // ours
  XDestroyImage(image);
  cairo_surface_mark_dirty(target);
  return 1;
}
