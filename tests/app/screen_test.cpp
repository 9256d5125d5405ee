// The board screen's pixels: grid lines and three-pixel block borders, cell colours by origin
// and mark, digits, the green frame of each highlight kind, the button labels and the
// counters. Texts are compared with the same text drawn alone at the place the layout names.
#include <set>
#include <string>

#include "app_fixture.h"

namespace {

using Screen = AppTest;

const int W = 600;

// The first pixel of x1..x2 x y1..y2 (inclusive) where two canvas images differ.
::testing::AssertionResult same_region(const std::vector<COLORREF> &got,
                                       const std::vector<COLORREF> &want, int x1, int y1, int x2,
                                       int y2) {
  for (int y = y1; y <= y2; y++)
    for (int x = x1; x <= x2; x++)
      if (got[y * W + x] != want[y * W + x])
        return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): " << std::hex
                                             << got[y * W + x] << " instead of " << want[y * W + x];
  return ::testing::AssertionSuccess();
}

// The colours along a row (or a column) of the shown buffer, as 'W' white, '.' black, '?' other.
std::string profile_row(int y, int x1, int x2) {
  std::string s;
  for (int x = x1; x <= x2; x++) {
    COLORREF c = shown_pixel(x, y);
    s += c == WHITE ? 'W' : c == BLACK ? '.' : '?';
  }
  return s;
}
std::string profile_column(int x, int y1, int y2) {
  std::string s;
  for (int y = y1; y <= y2; y++) {
    COLORREF c = shown_pixel(x, y);
    s += c == WHITE ? 'W' : c == BLACK ? '.' : '?';
  }
  return s;
}
std::string lines_at(std::set<int> white, int from, int to) {
  std::string s;
  for (int i = from; i <= to; i++) s += white.count(i) ? 'W' : '.';
  return s;
}

TEST_F(Screen, GridFrameCellLinesAndThreePixelBlockBorders) {
  // Across the first row of cells and down the first column of cells, on an empty board.
  EXPECT_EQ(profile_row(64, 0, 319), lines_at({15, 16, 17, 48, 80, 111, 112, 113, 144, 176, 207,
                                               208, 209, 240, 272, 303, 304, 305},
                                              0, 319));
  EXPECT_EQ(profile_column(32, 0, 349), lines_at({47, 48, 49, 80, 112, 143, 144, 145, 176, 208, 239,
                                                  240, 241, 272, 304, 335, 336, 337},
                                                 0, 349));
  // The frame one pixel outside the grid runs all the way round.
  for (int i = 15; i <= 305; i++) {
    ASSERT_EQ(shown_pixel(i, 47), WHITE) << i;
    ASSERT_EQ(shown_pixel(i, 337), WHITE) << i;
  }
  for (int i = 47; i <= 337; i++) {
    ASSERT_EQ(shown_pixel(15, i), WHITE) << i;
    ASSERT_EQ(shown_pixel(305, i), WHITE) << i;
  }
  EXPECT_EQ(shown_pixel(14, 46), BLACK);
  EXPECT_EQ(shown_pixel(306, 338), BLACK);
}

struct ColourCase {
  int origin, mark;
  COLORREF background;
};

TEST_F(Screen, CellBackgroundByOriginAndByMarkWithTheMarkWinning) {
  const ColourCase cases[] = {
      {ORIGIN_NONE, MARK_NONE, BLACK},          {ORIGIN_GIVEN, MARK_NONE, GREY},
      {ORIGIN_SOLVED, MARK_NONE, BLACK},        {ORIGIN_NONE, MARK_REASON, BLUE},
      {ORIGIN_NONE, MARK_EXCLUDED, RED},        {ORIGIN_NONE, MARK_PLACED, DARK_YELLOW},
      {ORIGIN_GIVEN, MARK_REASON, BLUE},        {ORIGIN_GIVEN, MARK_EXCLUDED, RED},
      {ORIGIN_GIVEN, MARK_PLACED, DARK_YELLOW}, {ORIGIN_SOLVED, MARK_PLACED, DARK_YELLOW},
  };
  // One case per row, in the middle column of a block: the cell's inside has no other line.
  for (int y = 0; y < 9; y++) {
    set_origin(4, y, cases[y].origin);
    set_mark(4, y, cases[y].mark);
  }
  set_origin(1, 0, cases[9].origin);
  set_mark(1, 0, cases[9].mark);
  render_screen();
  for (int i = 0; i < 10; i++) {
    int cx = i < 9 ? 4 : 1, cy = i < 9 ? i : 0;
    int px = 16 + 32 * cx, py = 48 + 32 * cy;
    for (int y = py + 1; y <= py + 31; y++)
      for (int x = px + 1; x <= px + 31; x++) {
        // Block frames cross the insides of the cells at a block's edge.
        if (y == 49 || y == 143 || y == 145 || y == 239 || y == 241 || y == 335) continue;
        ASSERT_EQ(shown_pixel(x, y), cases[i].background)
            << "case " << i << " at " << x << "," << y;
      }
    // Its outline stays white whatever the background.
    EXPECT_EQ(shown_pixel(px, py + 16), WHITE) << i;
    EXPECT_EQ(shown_pixel(px + 32, py + 16), WHITE) << i;
  }
}

TEST_F(Screen, DigitsSitInTheMiddleOfTheirCellsWhiteOnTheirBackground) {
  set_digit(4, 4, 5);  // centre cell of the centre block
  set_origin(4, 4, ORIGIN_GIVEN);
  set_digit(8, 0, 7);  // a corner cell, in the solver's black
  set_origin(8, 0, ORIGIN_SOLVED);
  set_mark(8, 0, MARK_PLACED);
  render_screen();
  std::vector<COLORREF> screen = shown_canvas();
  struct {
    int cx, cy;
    const char *text;
    COLORREF background;
  } digits[] = {{4, 4, "5", GREY}, {8, 0, "7", DARK_YELLOW}};
  for (const auto &d : digits) {
    int px = 16 + 32 * d.cx, py = 48 + 32 * d.cy;
    std::vector<COLORREF> alone = text_alone(px + 12, py + 24, d.text, WHITE);
    int glyph = 0;
    for (int y = py + 2; y <= py + 30; y++)
      for (int x = px + 2; x <= px + 30; x++) {
        bool lit = alone[y * W + x] == WHITE;
        glyph += lit;
        ASSERT_EQ(screen[y * W + x], lit ? WHITE : d.background)
            << d.text << " at " << x << "," << y;
        if (lit) {  // the glyph lies in the 8 x 16 box at (px + 12, py + 8)
          EXPECT_GE(x, px + 12);
          EXPECT_LE(x, px + 19);
          EXPECT_GE(y, py + 8);
          EXPECT_LE(y, py + 23);
        }
      }
    EXPECT_GT(glyph, 10) << d.text;
  }
}

struct FrameCase {
  const char *what;
  int kind, bn, column, row;
  int x1, y1, x2, y2;  // the outer rectangle of the two-pixel frame
};

TEST_F(Screen, TheHighlightIsATwoPixelGreenFrameAroundItsRegion) {
  const FrameCase cases[] = {
      {"block 4", HIGHLIGHT_BLOCK, 4, 0, 0, 112, 144, 208, 240},
      {"block 8", HIGHLIGHT_BLOCK, 8, 0, 0, 208, 240, 304, 336},
      {"row 3", HIGHLIGHT_ROW, 0, 0, 3, 16, 144, 304, 176},
      {"column 8", HIGHLIGHT_COLUMN, 0, 8, 0, 272, 48, 304, 336},
      {"cell (2, 7)", HIGHLIGHT_CELL, 0, 2, 7, 80, 272, 112, 304},
  };
  for (const FrameCase &c : cases) {
    set_highlight(c.kind, c.bn, c.column, c.row);
    render_screen();
    std::set<std::pair<int, int>> want;
    for (int inset = 0; inset < 2; inset++) {
      int x1 = c.x1 + inset, y1 = c.y1 + inset, x2 = c.x2 - inset, y2 = c.y2 - inset;
      for (int x = x1; x <= x2; x++) want.insert({x, y1}), want.insert({x, y2});
      for (int y = y1; y <= y2; y++) want.insert({x1, y}), want.insert({x2, y});
    }
    std::set<std::pair<int, int>> got;
    for (int y = 0; y < 400; y++)
      for (int x = 0; x < W; x++)
        if (shown_pixel(x, y) == GREEN) got.insert({x, y});
    EXPECT_EQ(got, want) << c.what;
  }
  clear_highlight();
  render_screen();
  for (int y = 0; y < 400; y++)
    for (int x = 0; x < W; x++) ASSERT_NE(shown_pixel(x, y), GREEN) << x << "," << y;
}

TEST_F(Screen, LabelsAreCentredAndGreyOnDisabledButtons) {
  const int label_x[BUTTON_COUNT] = {336, 336, 352, 344, 336, 352, 352, 320, 352};
  for (int running = 0; running < 2; running++) {
    if (running) run_command(CMD_AUTO_RUN);  // "一時停止", 8 bytes, and the others grey
    render_screen();
    std::vector<COLORREF> screen = shown_canvas();
    for (int i = 0; i < BUTTON_COUNT; i++) {
      int top = 48 + 32 * i;
      // The outline.
      for (int x = 320; x <= 416; x++) {
        ASSERT_EQ(screen[top * W + x], WHITE) << i;
        ASSERT_EQ(screen[(top + 32) * W + x], WHITE) << i;
      }
      int x = running && i == CMD_AUTO_RUN ? 336 : label_x[i];
      COLORREF colour = running && i != CMD_AUTO_RUN ? GREY : WHITE;
      std::vector<COLORREF> alone = text_alone(x, 72 + 32 * i, buttons[i].label, colour);
      EXPECT_TRUE(same_region(screen, alone, 321, top + 1, 415, top + 31))
          << "button " << i << (running ? " while running" : "");
    }
  }
}

struct CountersCase {
  const char *what;
  const char *board;  // 81 digits, or null for an empty board
  int steps;          // solver steps taken first
  const char *line1, *line3;
};

TEST_F(Screen, CountersShowCellsLeftStepsAndDigitsStillToPlace) {
  const CountersCase cases[] = {
      {"start", nullptr, 0, "残り:81     0 STEP", "9 9 9 9 9 9 9 9 9 "},
      // 8, 6, 3, 4 and 1 missing once each.
      {"5 left, 123 steps",
       "000005279174392586952876134487523691396184725215967348641239857729658413538741962", 123,
       "残り: 5   123 STEP", "1 0 1 1 0 1 0 1 0 "},
      // Ten 1s, which the editor allows: '9' - 10 is the character before '0'.
      {"ten 1s",
       "111111111100000000000000000000000000000000000000000000000000000000000000000000000", 0,
       "残り:71     0 STEP", "/ 9 9 9 9 9 9 9 9 "},
  };
  for (const CountersCase &c : cases) {
    initialize();
    for (int i = 0; i < 1000 && get_step_count() < c.steps; i++) solver_step();
    ASSERT_EQ(get_step_count(), c.steps) << c.what;
    if (c.board) put_board(c.board);  // emptying the board keeps the step count
    render_screen();
    std::vector<COLORREF> screen = shown_canvas();
    const char *lines[3] = {c.line1, "1 2 3 4 5 6 7 8 9 ", c.line3};
    for (int l = 0; l < 3; l++) {
      int bottom = 72 + 32 * l;
      std::vector<COLORREF> alone = text_alone(432, bottom, lines[l], WHITE);
      EXPECT_TRUE(same_region(screen, alone, 420, bottom - 20, W - 1, bottom + 4))
          << c.what << ", line " << l + 1;
    }
  }
}

}  // namespace
