// The one Japanese fixed-pitch font behind all text: found through fontconfig, opened with
// FreeType at the first use and kept open, and its glyphs turned into 1-bit runs of pixels
// placed in a character cell.
#pragma once

#include <stdint.h>

#include <vector>

// One lit stretch of a glyph row: columns x0 .. x1 - 1 of row y, relative to the top-left
// corner of the character's cell.
struct GlyphRun {
  int16_t y;
  int16_t x0;
  int16_t x1;
};

// What the font lookup asks for: null for the default (family IPAGothic, language ja,
// monospaced), a family name, or a font file when the text contains a '/'. Closes the open
// font; the next use looks again (and may warn again).
void font_set_request(const char *request);
// Opens the font if that has not been tried since the last request. 1 when glyphs come from a
// font; 0 when there is none that covers Japanese, after one line on standard error.
int font_ready(void);
// The family name of the open font, or null when there is none.
const char *font_family(void);
// 1 when the open font has a glyph for `unicode`; 0 for a negative one, and without a font.
int font_has_glyph(int32_t unicode);
// Appends the runs of `unicode`'s glyph for a cell `cell_width` x `cell_height`, or of the
// font's own missing-glyph sign where it has none for it (or unicode is negative), and returns
// 1; returns 0 when there is no font or the glyph cannot be rendered. The ink never leaves the
// cell.
int font_render(int32_t unicode, int cell_width, int cell_height, std::vector<GlyphRun> *runs);
