// The current colour and the named colours: set_color gives the window's device context and
// both buffers a new pen and text colour, set_color_name looks a name up in the table.
#include <string.h>

#include <windows.h>

#include "canvas.h"
#include "draw_internal.h"

COLORREF current_color;
int color_count;

namespace {

// The pens set_color made last: for the window's context and for each buffer by its index.
HPEN window_pen, buffer_pens[2];

// Gives dc a new pen in `color` and deletes the pen it replaces (a stock pen the first time
// after the context was made: deleting it does nothing). When the context is new, the pen
// made for the one it took the place of was left selected in a deleted context, and is
// deleted here so that resizing the canvas loses no pens.
void replace_pen(HDC dc, HPEN *made, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ replaced = SelectObject(dc, pen);
  DeleteObject(replaced);
  if (*made && *made != replaced) DeleteObject(*made);
  *made = pen;
}

// The local copy of a name that set_color_name compares; a longer name is refused unread.
const size_t name_buffer_size = 128;
}  // namespace

// Columns: r, g, b, spare, name. These values are the table's own, also where another list of
// colour names differs ("darkgray" darker than "dimgray", "gray" 190, "coccasin").
const ColorEntry color_table[] = {
    {255, 250, 250, 0, "snow"},
    {248, 248, 255, 0, "ghostwhite"},
    {245, 245, 245, 0, "whitesmoke"},
    {255, 250, 240, 0, "floralwhite"},
    {250, 240, 230, 0, "linen"},
    {250, 235, 215, 0, "antiquewhite"},
    {255, 228, 181, 0, "coccasin"},
    {255, 248, 220, 0, "cornsilk"},
    {255, 255, 240, 0, "ivory"},
    {255, 245, 238, 0, "seashell"},
    {245, 255, 250, 0, "mintcream"},
    {240, 255, 255, 0, "azure"},
    {240, 248, 255, 0, "aliceblue"},
    {230, 230, 250, 0, "lavender"},
    {255, 228, 225, 0, "mistyrose"},
    {255, 255, 255, 0, "white"},
    {0, 0, 0, 0, "black"},
    {105, 105, 105, 0, "dimgray"},
    {112, 128, 144, 0, "slategray"},
    {119, 136, 153, 0, "lightslategray"},
    {190, 190, 190, 0, "gray"},
    {211, 211, 211, 0, "lightgray"},
    {25, 25, 112, 0, "midnightblue"},
    {0, 0, 128, 0, "navy"},
    {106, 90, 205, 0, "slateblue"},
    {0, 0, 205, 0, "mediumblue"},
    {65, 105, 225, 0, "royalblue"},
    {0, 0, 255, 0, "blue"},
    {135, 206, 235, 0, "skyblue"},
    {135, 206, 250, 0, "lightskyblue"},
    {173, 216, 230, 0, "lightblue"},
    {0, 255, 255, 0, "cyan"},
    {127, 255, 212, 0, "aquamarine"},
    {0, 100, 0, 0, "darkgreen"},
    {143, 188, 143, 0, "darkseagreen"},
    {46, 139, 87, 0, "seagreen"},
    {32, 178, 170, 0, "lightseagreen"},
    {152, 251, 152, 0, "palegreen"},
    {0, 255, 0, 0, "green"},
    {173, 255, 47, 0, "greenyellow"},
    {50, 205, 50, 0, "limegreen"},
    {154, 205, 50, 0, "yellowgreen"},
    {34, 139, 34, 0, "forestgreen"},
    {107, 142, 35, 0, "olivedrab"},
    {189, 183, 107, 0, "darkkhaki"},
    {238, 232, 170, 0, "palegoldenrod"},
    {255, 255, 224, 0, "lightyellow"},
    {255, 255, 0, 0, "yellow"},
    {255, 215, 0, 0, "gold"},
    {238, 221, 130, 0, "lightgoldenrod"},
    {184, 134, 11, 0, "darkgoldenrod"},
    {188, 143, 143, 0, "rosybrown"},
    {205, 92, 92, 0, "indianred"},
    {205, 133, 63, 0, "peru"},
    {245, 245, 220, 0, "beige"},
    {245, 222, 179, 0, "wheat"},
    {210, 180, 140, 0, "tan"},
    {210, 105, 30, 0, "chocolate"},
    {165, 42, 42, 0, "brown"},
    {233, 150, 122, 0, "darksalmon"},
    {250, 128, 114, 0, "salmon"},
    {255, 165, 0, 0, "orange"},
    {255, 140, 0, 0, "darkorange"},
    {255, 127, 80, 0, "coral"},
    {255, 99, 71, 0, "tomato"},
    {255, 69, 0, 0, "orangered"},
    {255, 0, 0, 0, "red"},
    {255, 105, 180, 0, "hotpink"},
    {255, 20, 147, 0, "deeppink"},
    {255, 192, 203, 0, "pink"},
    {176, 48, 96, 0, "maroon"},
    {255, 0, 255, 0, "magenta"},
    {238, 130, 238, 0, "violet"},
    {221, 160, 221, 0, "plum"},
    {218, 112, 214, 0, "orchid"},
    {160, 32, 240, 0, "purple"},
    {80, 80, 80, 0, "darkgray"},
    {0, 0, 0, 0, nullptr},
};

void count_colors(void) {
  int count = 0;
  while (color_table[count].name) count++;
  color_count = count;
}

int set_color(int r, int g, int b) {
  COLORREF color = (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
  current_color = color;
  int shown = canvas.shown_index, drawing = canvas.drawing_index;
  replace_pen(window_dc, &window_pen, color);
  replace_pen(canvas.buffer_dc[shown], &buffer_pens[shown], color);
  replace_pen(canvas.buffer_dc[drawing], &buffer_pens[drawing], color);
  SetTextColor(window_dc, color);
  SetTextColor(canvas.buffer_dc[shown], color);
  SetTextColor(canvas.buffer_dc[drawing], color);
  return 0;
}

// In ASCII whatever the locale: tolower would follow the user's character type, in which 'I'
// may not lower to 'i' (Turkish) and bytes above 0x7F may change (Latin-1, where they are
// Shift-JIS bytes here).
void to_lower_copy(const char *source, char *destination) {
  for (; *source; source++) {
    char c = *source;
    *destination++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  *destination = '\0';
}

int set_color_name(const char *name) {
  // No table name comes near this length, so a longer name is simply not found; refusing it
  // before the copy keeps the copy inside its buffer.
  if (strnlen(name, name_buffer_size) >= name_buffer_size) return -1;
  char lowered[name_buffer_size];
  to_lower_copy(name, lowered);
  for (int i = 0; i < color_count; i++) {
    if (strcmp(lowered, color_table[i].name) == 0)
      return set_color(color_table[i].r, color_table[i].g, color_table[i].b);
  }
  return -1;
}
