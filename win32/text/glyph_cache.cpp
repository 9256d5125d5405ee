// The glyph cache: a few cell heights (a program uses one or two), each a table of 256 pages
// of 256 entries indexed by the character code, pages made on first use; the runs of all
// glyphs of a height sit in one array. When more heights are asked for than there are slots,
// the slot used longest ago is emptied.
#include "text/glyph_cache.h"

#include <stdlib.h>

#include <vector>

namespace {

struct GlyphEntry {
  uint32_t first;  // index of the first run in SizeCache::runs
  uint32_t count;
  uint16_t width;
  uint16_t loaded;
};

struct SizeCache {
  int cell_height;  // 0: slot unused
  unsigned last_use;
  GlyphEntry *pages[256];
  std::vector<GlyphRun> runs;
};

const int size_slots = 4;
SizeCache caches[size_slots];
unsigned use_clock = 0;

void empty_slot(SizeCache *c) {
  for (GlyphEntry *&page : c->pages) {
    free(page);
    page = nullptr;
  }
  c->runs.clear();
  c->runs.shrink_to_fit();
  c->cell_height = 0;
}

SizeCache *cache_for(int cell_height) {
  SizeCache *oldest = &caches[0];
  for (SizeCache &c : caches) {
    if (c.cell_height == cell_height) return &c;
    if (c.cell_height == 0 || (oldest->cell_height != 0 && c.last_use < oldest->last_use))
      oldest = &c;
  }
  empty_slot(oldest);
  oldest->cell_height = cell_height;
  return oldest;
}

void add_run(std::vector<GlyphRun> *runs, int y, int x0, int x1) {
  if (x0 < x1)
    runs->push_back(
        GlyphRun{static_cast<int16_t>(y), static_cast<int16_t>(x0), static_cast<int16_t>(x1)});
}

// The stand-in for a missing glyph: a box outline one pixel in from the cell's right and
// bottom edges and from its top, so that neighbouring boxes and lines stay apart.
void add_box(std::vector<GlyphRun> *runs, int width, int height) {
  int right = width - 2, top = 1, bottom = height - 2;
  if (right < 0 || bottom < top) return;
  add_run(runs, top, 0, right + 1);
  for (int y = top + 1; y < bottom; y++) {
    add_run(runs, y, 0, 1);
    if (right > 0) add_run(runs, y, right, right + 1);
  }
  if (bottom > top) add_run(runs, bottom, 0, right + 1);
}

int is_space(Cp932Code code) { return code == 0x20 || code == 0x8140; }

int full_width(Cp932Code code, int32_t unicode) {
  return cp932_is_double(code) || unicode == CP932_DEFAULT_CHARACTER ||
         (font_ready() && !font_has_glyph(unicode));
}

void render(SizeCache *c, Cp932Code code, GlyphEntry *e) {
  int32_t unicode = cp932_drawn_unicode(code);
  int width = full_width(code, unicode) ? c->cell_height : c->cell_height / 2;
  size_t first = c->runs.size();
  if (!font_render(unicode, width, c->cell_height, &c->runs)) {
    c->runs.resize(first);
    // Without a font, spaces stay blank rather than become boxes.
    if (font_ready() || !is_space(code)) add_box(&c->runs, width, c->cell_height);
  }
  e->first = static_cast<uint32_t>(first);
  e->count = static_cast<uint32_t>(c->runs.size() - first);
  e->width = static_cast<uint16_t>(width);
  e->loaded = 1;
}

}  // namespace

void glyph_cache_clear(void) {
  for (SizeCache &c : caches) empty_slot(&c);
}

GlyphRuns glyph_lookup(int cell_height, Cp932Code code) {
  SizeCache *c = cache_for(cell_height);
  c->last_use = ++use_clock;
  GlyphEntry *&page = c->pages[code >> 8];
  if (!page) {
    page = static_cast<GlyphEntry *>(calloc(256, sizeof(GlyphEntry)));
    if (!page) {  // out of memory: no ink, but the text keeps its layout
      int32_t unicode = cp932_drawn_unicode(code);
      return GlyphRuns{nullptr, 0, full_width(code, unicode) ? cell_height : cell_height / 2};
    }
  }
  GlyphEntry *e = &page[code & 0xFF];
  if (!e->loaded) render(c, code, e);
  return GlyphRuns{c->runs.data() + e->first, static_cast<int>(e->count), e->width};
}
