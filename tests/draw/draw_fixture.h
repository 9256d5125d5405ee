// A canvas for the drawing tests: the runtime started once through WinMain (with an
// application entry that returns at once), then a fresh canvas for every test, and the pixels of
// a device context read back as lists of lit pixels.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#define PICTORA_NO_MAIN
#include "canvas.h"
#include "draw_internal.h"
#include "pictora.h"

// One pixel that is not black.
struct Lit {
  int x, y;
  COLORREF color;
  bool operator==(const Lit &o) const { return x == o.x && y == o.y && color == o.color; }
  bool operator<(const Lit &o) const { return y != o.y ? y < o.y : x < o.x; }
};
void PrintTo(const Lit &p, std::ostream *os);

// Every pixel of dc in the canvas area that is not black, row by row.
std::vector<Lit> lit_pixels(HDC dc);
// The same pixels, all in one colour.
std::vector<Lit> lit_at(std::initializer_list<POINT> points, COLORREF color);

// Whether c is `full` at some strength on black: text may be drawn smoothed (the system's own
// GDI does so at larger sizes), its edge pixels in darker shades of the text colour.
bool shade_of(COLORREF c, COLORREF full);
// The brightest of the pixels' colours (by their largest channel).
COLORREF brightest(const std::vector<Lit> &lit);

HDC drawing_buffer();
HDC shown_buffer();

// Each test gets a new canvas of 200 x 400 (every buffer and the window black, colour white,
// text height 16).
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override;
};
