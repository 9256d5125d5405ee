// Text for TextOutA and GetTextExtentPoint32A: bytes in code page 932, drawn from a real
// Japanese fixed-pitch font. GDI owns fonts as LOGFONTA records and calls these two.
//
// Cell geometry: a positive lfHeight is the cell height; a negative one (a character height in
// Windows) is taken by its absolute value as the cell height too, and 0 means 16. Heights are
// capped at 1024. A single-byte character is half the cell height wide (rounded down), a
// double-byte character as wide as the cell is high: 8 and 16 pixels at height 16.
//
// Bytes are read as the system's text calls read them: a lead byte takes the byte after it
// whatever that is (a NUL and the end of the text apart); a lone lead byte and a pair without a
// character draw the code page's default character, the full-width middle dot; a character the
// font has no glyph for (control characters, 0x80, 0xA0, 0xFD..0xFF, the user-defined area)
// draws the font's missing-glyph sign in a full-width cell. An empty text measures 0 x 0.
#pragma once

#include <windows.h>

#include "seam/surface.h"

// Draws `length` bytes of CP932 text with the character cell's top-left corner at (x, y), in
// `color` (0x00BBGGRR), glyph pixels only (transparent background), clipped to the surface.
// The surface is one handed out for writing (TextOutA's, from gdi_target), whose flags are
// kept already (surface.h).
void text_draw(Surface *s, int x, int y, const char *bytes, int length, const LOGFONTA *font,
               COLORREF color);
// The size of the same text's cells: width and height in pixels.
SIZE text_extent(const char *bytes, int length, const LOGFONTA *font);

// The cell height that `font` draws with (see above).
int text_cell_height(const LOGFONTA *font);
// The family name of the font that glyphs come from, or null when boxes stand in for them.
// Looks the font up if no text has been drawn yet.
const char *text_face_name(void);
// Points the font lookup elsewhere: null for the default (IPAGothic through fontconfig, any
// font that fontconfig matches and that covers Japanese accepted), a family name, or a font
// file path (any text with a '/'). Closes the open font and forgets all glyphs; the next text
// call looks again, and says once on standard error if it finds nothing.
void text_set_font_request(const char *request);

// The one text call that may run in a thread other than the one that makes the text calls:
// opens the font and renders the printable ASCII characters at the default height there, so
// that the program's first texts find them ready. The GTK backend calls it from its fonts
// thread while the window system starts. A text call that comes meanwhile waits until it has
// finished; once a text call that uses the font has run, or text_prepare itself, it does
// nothing. The other text calls all come from one thread, the program's.
void text_prepare(void);
