// Text: placed by the bottom-left corner of its cells in a font made from the canvas font at
// each call, glyphs only, on one line, in the current colour; the context's font is put back.
#include <limits.h>
#include <string.h>

#include <vector>

#include "draw_fixture.h"

namespace {

using Text = CanvasTest;

// TextOutA itself on the shown buffer, with a font from the canvas font record, its cell's top
// at `top`.
void text_out_on_shown(int x, int top, const char *text) {
  HDC dc = shown_buffer();
  HFONT font = CreateFontIndirectA(&canvas_font);
  HGDIOBJ kept = SelectObject(dc, font);
  TextOutA(dc, x, top, text, static_cast<int>(strlen(text)));
  SelectObject(dc, kept);
  DeleteObject(font);
}

int top_row(const std::vector<Lit> &lit) {
  int top = 1 << 30;
  for (const Lit &p : lit) top = p.y < top ? p.y : top;
  return top;
}

TEST_F(Text, CellEndsAtTheGivenBottom) {
  // "次STEP" in Shift-JIS.
  const char text[] =
      "\x8E\x9F"
      "STEP";
  buffer_text(16, 368, text);
  text_out_on_shown(16, 352, text);
  std::vector<Lit> lit = lit_pixels(drawing_buffer());
  ASSERT_FALSE(lit.empty());
  EXPECT_EQ(lit, lit_pixels(shown_buffer()));
  for (const Lit &p : lit) {
    EXPECT_GE(p.y, 352);
    EXPECT_LT(p.y, 368);
    EXPECT_GE(p.x, 16);
    EXPECT_LT(p.x, 16 + 6 * 8);  // 8 pixels a byte at height 16
    EXPECT_EQ(p.color, 0xFFFFFFu);
  }
}

TEST_F(Text, FollowsTheFontSizeAndTheColour) {
  set_font_size(24);
  set_color(0, 255, 0);
  buffer_text(10, 100, "Ag");
  text_out_on_shown(10, 76, "Ag");
  std::vector<Lit> lit = lit_pixels(drawing_buffer());
  ASSERT_FALSE(lit.empty());
  EXPECT_EQ(lit, lit_pixels(shown_buffer()));
  EXPECT_GE(top_row(lit), 76);
  EXPECT_EQ(brightest(lit), 0x00FF00u);
  for (const Lit &p : lit) {
    EXPECT_LT(p.y, 100);
    EXPECT_TRUE(shade_of(p.color, 0x00FF00u)) << std::hex << p.color;
  }
}

TEST_F(Text, EmptyStringDrawsNothing) {
  EXPECT_EQ(buffer_text(16, 368, ""), 0);
  EXPECT_EQ(draw_text(16, 368, ""), 0);
  EXPECT_TRUE(lit_pixels(drawing_buffer()).empty());
  EXPECT_TRUE(lit_pixels(shown_buffer()).empty());
}

TEST_F(Text, LineFeedDoesNotStartANewLine) {
  buffer_text(0, 50, "A\nB");
  bool b_drawn = false;
  for (const Lit &p : lit_pixels(drawing_buffer())) {
    EXPECT_GE(p.y, 34);
    EXPECT_LT(p.y, 50);
    if (p.x >= 16 && p.x < 24) b_drawn = true;  // the third byte's cell
  }
  EXPECT_TRUE(b_drawn);
}

TEST_F(Text, DirectTextReachesWindowAndShownBuffer) {
  draw_text(0, 20, "X");
  EXPECT_FALSE(lit_pixels(window_dc).empty());
  EXPECT_EQ(lit_pixels(window_dc), lit_pixels(shown_buffer()));
  EXPECT_TRUE(lit_pixels(drawing_buffer()).empty());
}

TEST_F(Text, PutsTheContextsFontBack) {
  HFONT mine = CreateFontIndirectA(&canvas_font);
  for (HDC dc : {drawing_buffer(), shown_buffer(), window_dc}) {
    HGDIOBJ before = SelectObject(dc, mine);
    SelectObject(dc, before);
    buffer_text(0, 20, "X");
    draw_text(0, 20, "X");
    EXPECT_EQ(SelectObject(dc, before), before);
  }
  DeleteObject(mine);
}

// Text and pixmaps placed at the ends of the int range lie outside the canvas: nothing is
// drawn, and no position is worked out beyond the range (the sanitizer build stops on that).
TEST_F(Text, PositionsAtTheEndsOfTheRangeDrawNothing) {
  const char *const dot[] = {"1 1 1 1", "a c #FFFFFF", "a"};
  Pixmap pixmap = load_pixmap(dot);
  ASSERT_EQ(pixmap.height, 1);
  struct Place {
    int x, y;
  } places[] = {
      {0, INT_MIN},      {0, INT_MIN + 15}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
      {INT_MIN, 20},     {INT_MAX, 20},     {0, INT_MAX},       {INT_MAX - 7, INT_MIN + 1},
      {INT_MIN + 1, -1}, {-1, INT_MAX - 1},
  };
  for (const Place &p : places) {
    buffer_text(p.x, p.y, "AB\x8E\x9F");
    draw_text(p.x, p.y, "AB\x8E\x9F");
    buffer_pixmap(p.x, p.y, pixmap);
    draw_pixmap(p.x, p.y, pixmap);
    for (HDC dc : {drawing_buffer(), shown_buffer(), window_dc})
      EXPECT_TRUE(lit_pixels(dc).empty()) << p.x << ", " << p.y;
  }
  free_pixmaps();
}

}  // namespace
