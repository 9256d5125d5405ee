// Painted through cairo, a frame's image would be copied into a fresh shared-memory segment
// and handed to the X server that way, and at the first frame both processes would take a
// page fault on every page of the segment: a millisecond and more for a screen. Here a block
// in one colour on black goes as a bitmap over the connection, a 32nd of the bytes. Any other
// block is copied into one shared-memory image (MIT-SHM) kept for the display's life, whose
// pages are faulted in once, and the server reads it from there: sending a screen's bytes
// through the socket cost more than all the drawing of a step. Where the server has no MIT-SHM
// or cannot attach our segment (a remote display), XPutImage sends our pixels where they lie
// over the connection instead. What cairo drew on the same drawable is flushed first, and cairo
// is told afterwards that pixels changed behind it.
#include "backends/gtk/gtk_put_image.h"

#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <cairo-xlib.h>
#include <gdk/gdkx.h>

#include <vector>

namespace {

// A GC serves every drawable of its depth on its screen: the one kept is for depth 24 there.
Display *gc_display;
Screen *gc_screen;
GC gc;

std::vector<unsigned char> bits;  // the last bitmap's bytes, kept for the next frame's

// The shared image, for one display: as wide as the widest surface shown and as many rows as
// fit in shm_bytes_max bytes, so that a taller surface goes in bands. Only the rows written
// take memory.
const size_t shm_bytes_max = 1 << 20;
Display *shm_display;
int shm_unusable;  // the display has no MIT-SHM for us: XPutImage from here on
XShmSegmentInfo shm_info;
XImage *shm_image;
unsigned long shm_pending;  // the request that last read the image; 0 when it is done

void shm_free(void) {
  if (shm_image == nullptr) return;
  XShmDetach(shm_display, &shm_info);
  shm_image->data = nullptr;
  XDestroyImage(shm_image);
  shmdt(shm_info.shmaddr);
  shm_image = nullptr;
  shm_pending = 0;
}

// An image at least `width` pixels wide, or null. A segment the server cannot attach (it runs
// on another machine, or may not read ours) is given up for the display's life.
XImage *shm_image_for(Display *display, Visual *visual, int width) {
  if (display != shm_display) {
    if (shm_display != nullptr) shm_free();
    shm_display = display;
    shm_unusable = !XShmQueryExtension(display);
  }
  if (shm_unusable) return nullptr;
  if (shm_image != nullptr && shm_image->width >= width) return shm_image;
  shm_free();
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  int rows = static_cast<int>(shm_bytes_max / row_bytes);
  if (rows < 1) rows = 1;
  XImage *image = XShmCreateImage(display, visual, 24, ZPixmap, nullptr, &shm_info,
                                  static_cast<unsigned>(width), static_cast<unsigned>(rows));
  // The server reads the words as they lie: only a 32-bit image in this machine's byte order.
  const int native = 1, lsb_first = *reinterpret_cast<const char *>(&native) == 1;
  if (image == nullptr || image->bits_per_pixel != 32 ||
      image->bytes_per_line != static_cast<int>(row_bytes) ||
      image->byte_order != (lsb_first ? LSBFirst : MSBFirst)) {
    if (image != nullptr) XDestroyImage(image);
    shm_unusable = 1;
    return nullptr;
  }
  shm_info.shmid = shmget(IPC_PRIVATE, row_bytes * rows, IPC_CREAT | 0600);
  shm_info.shmaddr = shm_info.shmid == -1 ? reinterpret_cast<char *>(-1)
                                          : static_cast<char *>(shmat(shm_info.shmid, nullptr, 0));
  if (shm_info.shmaddr == reinterpret_cast<char *>(-1)) {
    if (shm_info.shmid != -1) shmctl(shm_info.shmid, IPC_RMID, nullptr);
    XDestroyImage(image);
    shm_unusable = 1;
    return nullptr;
  }
  image->data = shm_info.shmaddr;
  shm_info.readOnly = True;
  // A failed attach comes back as an X error, which GDK would take as fatal: trapped, and
  // waited for here.
  GdkDisplay *gdk_display = gdk_x11_lookup_xdisplay(display);
  if (gdk_display != nullptr) gdk_x11_display_error_trap_push(gdk_display);
  int attached = XShmAttach(display, &shm_info);
  XSync(display, False);
  if (gdk_display != nullptr && gdk_x11_display_error_trap_pop(gdk_display) != 0) attached = 0;
  // Marked for removal at once: the segment goes when both sides have let go of it, however
  // this process or the server ends.
  shmctl(shm_info.shmid, IPC_RMID, nullptr);
  if (!attached) {
    image->data = nullptr;
    XDestroyImage(image);
    shmdt(shm_info.shmaddr);
    shm_unusable = 1;
    return nullptr;
  }
  shm_image = image;
  return image;
}

// Before the image is written again, the server must have read what the last put left in it.
void shm_wait_read(Display *display) {
  if (shm_pending != 0 && LastKnownRequestProcessed(display) < shm_pending) XSync(display, False);
  shm_pending = 0;
}

// Puts the surface's block (x0, y0) to (x1, y1) at (ox + x0, oy + y0) of the drawable through
// the shared image, band by band.
void shm_put(Display *display, Drawable drawable, GC context, XImage *image, const Surface *s,
             int x0, int y0, int x1, int y1, int ox, int oy) {
  const int w = x1 - x0 + 1;
  for (int band = y0; band <= y1; band += image->height) {
    int rows = y1 - band + 1;
    if (rows > image->height) rows = image->height;
    shm_wait_read(display);
    for (int y = 0; y < rows; y++)
      memcpy(image->data + static_cast<size_t>(y) * image->bytes_per_line + x0 * 4,
             s->pixels + static_cast<size_t>(band + y) * s->width + x0, static_cast<size_t>(w) * 4);
    XShmPutImage(display, drawable, context, image, x0, 0, ox + x0, oy + band,
                 static_cast<unsigned>(w), static_cast<unsigned>(rows), False);
    shm_pending = NextRequest(display) - 1;
  }
}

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
  XImage *image = nullptr, *shared = nullptr;
  int image_x = 0, image_y = 0;
  if (!one_colour) shared = shm_image_for(display, visual, s->width);
  if (shared != nullptr) {
    // The image for the calls below is the shared one.
  } else if (one_colour) {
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
  if (image == nullptr && shared == nullptr) {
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
    if (shared != nullptr) {
      shm_put(display, drawable, context, shared, s, x0, y0, x1, y1, ox, oy);
      continue;
    }
    XPutImage(display, drawable, context, image, x0 - image_x, y0 - image_y, ox + x0, oy + y0,
              static_cast<unsigned>(x1 - x0 + 1), static_cast<unsigned>(y1 - y0 + 1));
  }
  cairo_rectangle_list_destroy(clip);
  if (image != nullptr) {
    image->data = nullptr;  // ours
    XDestroyImage(image);
  }
  cairo_surface_mark_dirty(target);
  return 1;
}
