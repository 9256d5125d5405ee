// Rendered glyphs kept per cell height and character code, so that drawing a cached text is
// only filling runs of pixels. Without a font, every character but a space is kept as the
// outline of a box the size of its cell.
#pragma once

#include "text/cp932.h"
#include "text/font.h"

struct GlyphRuns {
  const GlyphRun *runs;  // valid until the next glyph_lookup or glyph_cache_clear
  int count;
  int width;  // of the character's cell, in pixels
};

// The glyph that the text calls draw for `code` (cp932_drawn_unicode) in a cell of
// `cell_height`, rendering it on first use. The cell is half the height wide for a single byte
// and as wide as it is high for a double-byte character, for the default character that stands
// for a broken one, and for the font's missing-glyph sign, which takes the place of any
// character that the font has no glyph for (control characters among them).
GlyphRuns glyph_lookup(int cell_height, Cp932Code code);
// Forgets every glyph (after the font has changed).
void glyph_cache_clear(void);
