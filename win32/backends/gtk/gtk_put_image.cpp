// Painted through cairo, a frame's image would be copied into a fresh shared-memory segment
// and handed to the X server that way, and at the first frame both processes would take a
// page fault on every page of the segment: a millisecond and more for a screen. Here a block
// in one colour on black goes as a bitmap over the connection, a 32nd of the bytes. Any other
// block the server reads where it lies: a window's surface lives in a shared-memory segment
// (MIT-SHM) of its own (the store below), so there is no copy on our side, and no second
// screen's worth of memory; sending a screen's bytes through the socket cost more than all
// the drawing of a step. Where the server has no MIT-SHM or cannot attach our segment (a
// remote display), XPutImage sends our pixels where they lie over the connection instead.
// What cairo drew on the same drawable is flushed first, and cairo is told afterwards that
// pixels changed behind it.
#include "backends/gtk/gtk_put_image.h"

// gtk_pump_touched; before Xlib, whose macros do not meet the Win32 names.
#include "backends/gtk/gtk_windows.h"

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

// Window surfaces' pixels live in segments of shared memory (MIT-SHM), one a surface, given
// to the server at the first frame of many colours (so that start-up makes no round trip for
// it); the server reads a frame from the pixels where they lie. Only the pages written take
// memory: the segment is the surface's only copy.
struct SharedBlock {
  XShmSegmentInfo info;
  int attached;           // the server of shm_display has it
  unsigned long pending;  // the request that last read it; 0 when it has been read
};

Display *shm_display;  // the display the segments are for: GDK's, at the first take
int shm_unusable;      // no MIT-SHM there for us: the heap serves, and XPutImage sends

Display *shm_display_now(void) {
  if (shm_display == nullptr) {
    GdkDisplay *display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return nullptr;
    shm_display = gdk_x11_display_get_xdisplay(display);
    shm_unusable = !XShmQueryExtension(shm_display);
  }
  return shm_unusable ? nullptr : shm_display;
}

uint32_t *shm_take(size_t bytes, void **block) {
  if (shm_display_now() == nullptr || bytes == 0) return nullptr;
  SharedBlock *b = new SharedBlock{};
  b->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  b->info.shmaddr = b->info.shmid == -1 ? reinterpret_cast<char *>(-1)
                                        : static_cast<char *>(shmat(b->info.shmid, nullptr, 0));
  // Marked for removal at once (the server may still attach it here): the segment goes when
  // both sides have let go of it, however this process or the server ends.
  if (b->info.shmid != -1) shmctl(b->info.shmid, IPC_RMID, nullptr);
  if (b->info.shmaddr == reinterpret_cast<char *>(-1)) {
    delete b;
    return nullptr;
  }
  b->info.readOnly = True;
  *block = b;
  return reinterpret_cast<uint32_t *>(b->info.shmaddr);
}

void shm_give_back(void *block) {
  SharedBlock *b = static_cast<SharedBlock *>(block);
  // The server lets go of the segment after the requests before this one, which may read it.
  if (b->attached) XShmDetach(shm_display, &b->info);
  shmdt(b->info.shmaddr);
  delete b;
}

// The pump is to show the surface again. And before its pixels are written again, the server
// must have read what the last put asked of them: a round trip, unless a reply or event since
// says it has.
void shm_before_write(void *block) {
  gtk_pump_touched();
  SharedBlock *b = static_cast<SharedBlock *>(block);
  if (b == nullptr || b->pending == 0) return;
  if (LastKnownRequestProcessed(shm_display) < b->pending) {
    XSync(shm_display, False);  // events may wait in Xlib's queue now: touched above
  }
  b->pending = 0;
}

const SurfaceStore shm_store = {shm_take, shm_give_back, shm_before_write};

// The block's segment, attached to the server if it was not yet; 0 when the server cannot
// attach ours (it runs on another machine, or may not read it): XPutImage from here on.
int shm_attach(Display *display, SharedBlock *b) {
  if (b->attached) return 1;
  if (shm_unusable || display != shm_display) return 0;
  // A failed attach comes back as an X error, which GDK would take as fatal: trapped, and
  // waited for here.
  GdkDisplay *gdk_display = gdk_x11_lookup_xdisplay(display);
  if (gdk_display != nullptr) gdk_x11_display_error_trap_push(gdk_display);
  int attached = XShmAttach(display, &b->info);
  XSync(display, False);
  if (gdk_display != nullptr && gdk_x11_display_error_trap_pop(gdk_display) != 0) attached = 0;
  if (!attached) {
    shm_unusable = 1;
    return 0;
  }
  b->attached = 1;
  return 1;
}

// An image over the surface's pixels in its segment, or null where the server would not read
// the words as they lie (only a 32-bit image in this machine's byte order will do).
XImage *shm_image_of(Display *display, Visual *visual, const Surface *s, SharedBlock *b) {
  XImage *image =
      XShmCreateImage(display, visual, 24, ZPixmap, b->info.shmaddr, &b->info,
                      static_cast<unsigned>(s->width), static_cast<unsigned>(s->height));
  const int native = 1, lsb_first = *reinterpret_cast<const char *>(&native) == 1;
  if (image != nullptr && (image->bits_per_pixel != 32 || image->bytes_per_line != s->width * 4 ||
                           image->byte_order != (lsb_first ? LSBFirst : MSBFirst))) {
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
  }
  return image;
}

}  // namespace

const SurfaceStore *gtk_put_image_store(void) { return &shm_store; }

namespace {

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
  SharedBlock *block = s->store == &shm_store ? static_cast<SharedBlock *>(s->block) : nullptr;
  if (!one_colour && block != nullptr && shm_attach(display, block))
    shared = shm_image_of(display, visual, s, block);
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
      XShmPutImage(display, drawable, context, shared, x0, y0, ox + x0, oy + y0,
                   static_cast<unsigned>(x1 - x0 + 1), static_cast<unsigned>(y1 - y0 + 1), False);
      block->pending = NextRequest(display) - 1;
      continue;
    }
    XPutImage(display, drawable, context, image, x0 - image_x, y0 - image_y, ox + x0, oy + y0,
              static_cast<unsigned>(x1 - x0 + 1), static_cast<unsigned>(y1 - y0 + 1));
  }
  cairo_rectangle_list_destroy(clip);
  for (XImage *made : {image, shared})
    if (made != nullptr) {
      made->data = nullptr;  // ours
      XDestroyImage(made);
    }
  cairo_surface_mark_dirty(target);
  return 1;
}
