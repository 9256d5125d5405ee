// Measuring and drawing code page 932 text: characters laid out on the fixed cell grid, their
// cached glyph runs filled in the text colour and clipped to the surface. Positions are worked
// out in 64 bits so that texts placed far outside the surface cannot overflow. A call that uses
// the font takes it from a preparation in another thread first (preparation.h).
#include "seam/text.h"

#include <limits.h>

#include "text/cp932.h"
#include "text/glyph_cache.h"
#include "text/preparation.h"

namespace {

const int default_cell_height = 16;
const int max_cell_height = 1024;  // a wild height must not make gigantic glyphs

}  // namespace

int text_cell_height(const LOGFONTA *font) {
  long long h = font ? font->lfHeight : 0;
  if (h < 0) h = -h;
  if (h == 0) h = default_cell_height;
  if (h > max_cell_height) h = max_cell_height;
  return static_cast<int>(h);
}

SIZE text_extent(const char *bytes, int length, const LOGFONTA *font) {
  SIZE size = {0, 0};
  if (!bytes || length <= 0) return size;  // no text, no cell: not even its height
  preparation_wait();
  int h = text_cell_height(font);
  long long width = 0;
  for (int i = 0; i < length;) {
    Cp932Code code;
    i += cp932_next_drawn(bytes, i, length, &code);
    width += glyph_lookup(h, code).width;
  }
  size.cx = static_cast<LONG>(width > INT32_MAX ? INT32_MAX : width);
  size.cy = h;
  return size;
}

void text_draw(Surface *s, int x, int y, const char *bytes, int length, const LOGFONTA *font,
               COLORREF color) {
  if (!s || !s->pixels || !bytes) return;
  preparation_wait();
  int h = text_cell_height(font);
  long long top = y;
  if (top >= s->height || top + h <= 0) return;
  uint32_t pixel = pixel_from_colorref(color);
  long long pen = x;
  for (int i = 0; i < length && pen < s->width;) {
    Cp932Code code;
    i += cp932_next_drawn(bytes, i, length, &code);
    GlyphRuns g = glyph_lookup(h, code);
    int w = g.width;
    if (pen + w > 0) {
      for (int r = 0; r < g.count; r++) {
        const GlyphRun &run = g.runs[r];
        long long py = top + run.y;
        if (py < 0 || py >= s->height) continue;
        long long x0 = pen + run.x0, x1 = pen + run.x1;
        if (x0 < 0) x0 = 0;
        if (x1 > s->width) x1 = s->width;
        if (x0 >= x1) continue;
        uint32_t *p = s->pixels + py * s->width;
        for (long long px = x0; px < x1; px++) p[px] = pixel;
      }
    }
    pen += w;
  }
}

const char *text_face_name(void) {
  preparation_wait();
  return font_family();
}

void text_set_font_request(const char *request) {
  preparation_wait();
  glyph_cache_clear();
  font_set_request(request);
}
