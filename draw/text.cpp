// Text on a device context: a font made from the canvas font record for the one call, and the
// string placed by the bottom-left corner of its character cells.
#include <limits.h>
#include <string.h>

#include <windows.h>

#include "canvas.h"
#include "draw_internal.h"
#include "system_text.h"

int dc_text(HDC dc, int x, int y, const char *text) {
  HFONT font = system_create_font(&canvas_font);
  HGDIOBJ kept = SelectObject(dc, font);
  // With the default top-left alignment the cell's top is given; it lies one font height
  // above the bottom the caller names. Worked out in 64 bits: a top beyond the int range
  // (near INT_MIN or INT_MAX) is far outside any canvas and is drawn from the range's end.
  long long top = static_cast<long long>(y) - canvas.font_height;
  if (top < INT_MIN) top = INT_MIN;
  if (top > INT_MAX) top = INT_MAX;
  system_text_out(dc, x, static_cast<int>(top), text, static_cast<int>(strlen(text)));
  SelectObject(dc, kept);
  DeleteObject(font);
  return 0;
}
