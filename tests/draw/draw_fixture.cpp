// The drawing tests' canvas: the runtime is started once, the canvas renewed per test.
#include "draw_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <ostream>

#include "test_platform.h"

// Turns device contexts into lists of non-black pixels that tests compare whole with expected
// lists. Both lists run row by row, so equality depends on that shared order. Buffers are looked
// up through the global canvas.
void PrintTo(const Lit &p, std::ostream *os) {
  char text[40];
  snprintf(text, sizeof text, "(%d, %d) %06X", p.x, p.y, static_cast<unsigned>(p.color));
  *os << text;
}

std::vector<Lit> lit_pixels(HDC dc) {
  std::vector<Lit> lit;
  for (int y = 0; y < canvas.height; y++)
    for (int x = 0; x < canvas.width; x++) {
      COLORREF c = GetPixel(dc, x, y);
      if (c != 0) lit.push_back({x, y, c});
    }
  return lit;
}

std::vector<Lit> lit_at(std::initializer_list<POINT> points, COLORREF color) {
  std::vector<Lit> lit;
  for (POINT p : points) lit.push_back({p.x, p.y, color});
  // Points may be given in any order; sorting by y, then x matches the scan in lit_pixels.
  std::sort(lit.begin(), lit.end());
  return lit;
}

bool shade_of(COLORREF c, COLORREF full) {
  int channels[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
  int fulls[3] = {GetRValue(full), GetGValue(full), GetBValue(full)};
  int strength = 0;  // of 255, from the channel where full is brightest
  for (int i = 0; i < 3; i++)
    if (fulls[i] > 0 && channels[i] * 255 / fulls[i] > strength)
      strength = channels[i] * 255 / fulls[i];
  // Black is no shade, nor is anything brighter than full.
  if (strength == 0 || strength > 255) return false;
  // Both divisions truncate, hence the tolerance of 1: 100 of 200 gives strength 127, which scales
  // back to 99.
  for (int i = 0; i < 3; i++)
    if (abs(channels[i] - fulls[i] * strength / 255) > 1) return false;
  return true;
}

COLORREF brightest(const std::vector<Lit> &lit) {
  COLORREF best = 0;
  int best_level = -1;
  for (const Lit &p : lit) {
    int level = std::max({GetRValue(p.color), GetGValue(p.color), GetBValue(p.color)});
    // Ties keep the earliest pixel; an empty list gives black.
    if (level > best_level) best = p.color, best_level = level;
  }
  return best;
}

HDC drawing_buffer() { return canvas.buffer_dc[canvas.drawing_index]; }
HDC shown_buffer() { return canvas.buffer_dc[canvas.shown_index]; }

void CanvasTest::SetUp() { set_canvas_size(200, 400); }
