// Text for TextOutA and GetTextExtentPoint32A: bytes in code page 932, drawn from a real
// Japanese fixed-pitch font. GDI owns fonts as LOGFONTA records and calls these two.
#ifndef NUMPLACE_WIN32_TEXT_H
#define NUMPLACE_WIN32_TEXT_H

#include <windows.h>

#include "surface.h"

// Draws `length` bytes of CP932 text with the character cell's top-left corner at (x, y), in
// `color` (0x00BBGGRR), glyph pixels only (transparent background), clipped to the surface.
void text_draw(Surface *s, int x, int y, const char *bytes, int length, const LOGFONTA *font,
               COLORREF color);
// The size of the same text's cells: width and height in pixels.
SIZE text_extent(const char *bytes, int length, const LOGFONTA *font);

#endif
