// Pixel access and block transfers: SetPixel, GetPixel, PatBlt, BitBlt.
//
// A raster operation is applied as dst = (dst & A) ^ X, where A and X are each an xor of the
// terms the table row switches on: the source word S, the brush word P and all ones (~0).
// For example SRCPAINT has A = S ^ ~0 = ~S and X = S: (D & ~S) ^ S = D | S. The words keep
// their top byte, so WHITENESS writes 0xFFFFFFFF and DSTINVERT flips all 32 bits.
#include <string.h>

#include "gdi/gdi.h"

namespace {

struct RasterOp {
  DWORD rop;
  // terms of A:  S  P  ~0     terms of X:  S  P  ~0
  unsigned char and_s, and_p, and_1, xor_s, xor_p, xor_1;
};

const RasterOp raster_ops[] = {
    //  rop          A: S  P  1    X: S  P  1      result
    {BLACKNESS, 0, 0, 0, 0, 0, 0},  // 0
    {WHITENESS, 0, 0, 0, 0, 0, 1},  // ~0
    {PATCOPY, 0, 0, 0, 0, 1, 0},    // P
    {DSTINVERT, 0, 0, 1, 0, 0, 1},  // ~D
    {SRCCOPY, 0, 0, 0, 1, 0, 0},    // S
    {SRCAND, 1, 0, 0, 0, 0, 0},     // D & S
    {SRCPAINT, 1, 0, 1, 1, 0, 0},   // D | S
    {SRCINVERT, 0, 0, 1, 1, 0, 0},  // D ^ S
};

const RasterOp *find_rop(DWORD rop) {
  for (const RasterOp &r : raster_ops) {
    if (r.rop == rop) return &r;
  }
  return nullptr;
}

inline uint32_t term(unsigned char s_on, unsigned char p_on, unsigned char one_on, uint32_t s,
                     uint32_t p) {
  return (s_on ? s : 0) ^ (p_on ? p : 0) ^ (one_on ? ~0u : 0);
}

inline uint32_t apply(const RasterOp &r, uint32_t d, uint32_t s, uint32_t p) {
  return (d & term(r.and_s, r.and_p, r.and_1, s, p)) ^ term(r.xor_s, r.xor_p, r.xor_1, s, p);
}

// Clips [pos, pos + len) to [0, limit), moving `other` along with pos. 64-bit, so that no
// corner or extent of a call can overflow.
void clip_axis(long long &pos, long long &len, long long limit, long long *other) {
  if (pos < 0) {
    len += pos;
    if (other) *other -= pos;
    pos = 0;
  }
  if (len > limit - pos) len = limit - pos;
}

// A negative extent runs the other way from its corner, and the corner's own pixel is then in
// the block: PatBlt(8, y, -5, h) covers x 4..8, not 3..7.
void normalise(long long &pos, long long &len) {
  if (len < 0) {
    pos += len + 1;
    len = -len;
  }
}

}  // namespace

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF color) {
  HDC dc = gdi_dc(handle);
  if (!dc) return CLR_INVALID;
  Surface *s = gdi_target(dc, GDI_DRAW);
  if (s) plot_pixel(s, x, y, pixel_from_colorref(color));
  return color &
         0x00FFFFFF;  // outside the surface nothing changes, and the colour is still returned
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
  HDC dc = gdi_dc(handle);
  if (!dc) return CLR_INVALID;
  Surface *s = gdi_target(dc, GDI_READ);
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return CLR_INVALID;
  return colorref_from_pixel(s->pixels[static_cast<size_t>(y) * s->width + x] & 0x00FFFFFF);
}

BOOL WINAPI PatBlt(HDC handle, int x_, int y_, int width_, int height_, DWORD rop) {
  const RasterOp *r = find_rop(rop);
  HDC dc = gdi_dc(handle);
  if (!dc || !r || r->xor_s || r->and_s) return FALSE;  // no source here
  long long x = x_, y = y_, width = width_, height = height_;
  normalise(x, width);
  normalise(y, height);
  if (!in_device_space(x) || !in_device_space(y) || !in_device_space(x + width) ||
      !in_device_space(y + height))
    return FALSE;
  if (r->xor_p && dc->brush->span == span_nothing) return TRUE;  // the null brush paints nothing
  uint32_t p = dc->brush->pixel;
  int constant = !r->and_p && !r->and_1;  // A = 0: every pixel becomes X, whatever it was
  uint32_t value = apply(*r, 0, 0, p);
  // Black on a surface that nothing has drawn on yet changes no pixel. A canvas's fresh
  // buffers are cleared like that at start: skipped, their pages stay untouched until drawn.
  Surface *s = gdi_target(dc, GDI_READ);
  if (s && s->blank && constant && value == 0) return TRUE;
  s = gdi_target(dc, GDI_DRAW);
  if (!s) return TRUE;
  clip_axis(x, width, s->width, nullptr);
  clip_axis(y, height, s->height, nullptr);
  if (width <= 0 || height <= 0) return TRUE;
  if (constant) {
    block_fill(s, x, y, x + width - 1, y + height - 1, value);
    return TRUE;
  }
  for (long long j = 0; j < height; j++) {
    uint32_t *row = s->pixels + static_cast<size_t>(y + j) * s->width + x;
    for (long long i = 0; i < width; i++) row[i] = apply(*r, row[i], 0, p);
  }
  return TRUE;
}

BOOL WINAPI BitBlt(HDC dst_handle, int x_, int y_, int width_, int height_, HDC src_handle,
                   int src_x_, int src_y_, DWORD rop) {
  const RasterOp *r = find_rop(rop);
  HDC dst = gdi_dc(dst_handle);
  if (!dst || !r) return FALSE;
  int uses_source = r->and_s || r->xor_s;
  if (!uses_source) return PatBlt(dst_handle, x_, y_, width_, height_, rop);
  HDC src = gdi_dc(src_handle);
  if (!src) return FALSE;
  long long x = x_, y = y_, width = width_, height = height_, src_x = src_x_, src_y = src_y_;
  if (!in_device_space(x) || !in_device_space(y) || !in_device_space(src_x) ||
      !in_device_space(src_y) || !in_device_space(x + width) || !in_device_space(y + height) ||
      !in_device_space(src_x + width) || !in_device_space(src_y + height))
    return FALSE;
  // A negative extent turns the destination and the source block alike, so nothing is
  // mirrored: both are the same block seen from its other corner.
  long long src_width = width, src_height = height;
  normalise(x, width);
  normalise(y, height);
  normalise(src_x, src_width);
  normalise(src_y, src_height);
  if (width <= 0 || height <= 0) return TRUE;
  Surface *d = gdi_target(dst, GDI_DRAW);
  Surface *s = gdi_target(src, GDI_READ);
  if (!d || !s) return TRUE;
  // Clip to the destination, then to the source, each moving the other corner along.
  clip_axis(x, width, d->width, &src_x);
  clip_axis(y, height, d->height, &src_y);
  clip_axis(src_x, width, s->width, &x);
  clip_axis(src_y, height, s->height, &y);
  if (width <= 0 || height <= 0) return TRUE;
  // Source and destination on one surface may overlap: rows are taken in the order that reads
  // each source row before it is written, and within a row memmove (or a backward loop) does
  // the same for the words.
  int same = s->pixels == d->pixels;
  int upward = same && y > src_y;
  int backward = same && y == src_y && x > src_x;
  if (r->rop == SRCCOPY && !same && width == d->width && width == s->width) {  // whole rows
    memcpy(d->pixels + static_cast<size_t>(y) * d->width,
           s->pixels + static_cast<size_t>(src_y) * s->width,
           static_cast<size_t>(width * height) * sizeof(uint32_t));
    return TRUE;
  }
  uint32_t p = dst->brush->pixel;
  for (long long n = 0; n < height; n++) {
    long long j = upward ? height - 1 - n : n;
    uint32_t *row = d->pixels + static_cast<size_t>(y + j) * d->width + x;
    const uint32_t *srow = s->pixels + static_cast<size_t>(src_y + j) * s->width + src_x;
    if (r->rop == SRCCOPY) {  // the common case: a plain copy of each row
      memmove(row, srow, static_cast<size_t>(width) * sizeof(uint32_t));
    } else if (backward) {
      for (long long i = width - 1; i >= 0; i--) row[i] = apply(*r, row[i], srow[i], p);
    } else {
      for (long long i = 0; i < width; i++) row[i] = apply(*r, row[i], srow[i], p);
    }
  }
  return TRUE;
}
