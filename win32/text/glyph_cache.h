// Rendered glyphs kept per cell height and character code, so that drawing a cached text is
// only filling runs of pixels. A character without a glyph (no font, not in the font, not in
// code page 932) is kept as the outline of a box the size of its cell.
#pragma once

#include "text/cp932.h"
#include "text/font.h"

struct GlyphRuns {
  const GlyphRun *runs;  // valid until the next glyph_lookup or glyph_cache_clear
  int count;
};

// The glyph of `code` in a cell of `cell_height` (its width is the height for a double-byte
// code, half of it for a single byte), rendering it on first use.
GlyphRuns glyph_lookup(int cell_height, Cp932Code code);
// Forgets every glyph (after the font has changed).
void glyph_cache_clear(void);
