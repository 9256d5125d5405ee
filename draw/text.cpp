// Text on a device context: a font made from the canvas font record for the one call, and the
// string placed by the bottom-left corner of its character cells.
#include <string.h>

#include <windows.h>

#include "canvas.h"
#include "draw_internal.h"

int dc_text(HDC dc, int x, int y, const char *text) {
  HFONT font = CreateFontIndirectA(&canvas_font);
  HGDIOBJ kept = SelectObject(dc, font);
  // With the default top-left alignment the cell's top is given; it lies one font height
  // above the bottom the caller names.
  TextOutA(dc, x, y - canvas.font_height, text, (int)strlen(text));
  SelectObject(dc, kept);
  DeleteObject(font);
  return 0;
}
