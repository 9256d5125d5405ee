// The advanced rules on the board: the candidates of each empty cell as small digits in a 3 x 3
// pattern (digit d at column (d - 1) % 3, row (d - 1) / 3), and what the last ladder step shows
// beyond the basic marks: every region it examined framed green, the candidates it reasons
// from on green, those it removes in red on white, and a chain's links as lines between
// candidates, solid for a strong link and dashed for a weak one.
#include <stdlib.h>

#include "app.h"
#include "board.h"
#include "ladder.h"
#include "layout.h"
#include "pictora.h"

namespace {

// A candidate's square inside its cell: 9 pixels, clear of the cell's outline and of the
// block's inner frame one pixel inside it.
const int candidate_size = 9;
const int candidate_font = 9;  // glyphs as high as the square

struct Point {
  int x, y;
};

Point cell_origin(int cell) {
  return {grid_left + cell_size * grid_column(cell), grid_top + cell_size * grid_row(cell)};
}

// The top-left pixel of digit d's square in the cell.
Point candidate_origin(int cell, int digit) {
  Point o = cell_origin(cell);
  return {o.x + 2 + candidate_size * ((digit - 1) % 3),
          o.y + 2 + candidate_size * ((digit - 1) / 3)};
}

Point candidate_centre(int cell, int digit) {
  Point o = candidate_origin(cell, digit);
  return {o.x + candidate_size / 2, o.y + candidate_size / 2};
}

int is_reason_candidate(const LadderStep *s, int cell, int digit) {
  for (int i = 0; i < s->reason_candidate_count; i++)
    if (s->reason_candidates[i].cell == cell && s->reason_candidates[i].digit == digit) return 1;
  return 0;
}

void frame_unit(int unit) {
  int x1, y1, x2, y2;
  int k = grid_unit_index(unit);
  switch (grid_unit_kind(unit)) {
    case UNIT_ROW:
      x1 = grid_left;
      y1 = grid_top + cell_size * k;
      x2 = grid_right;
      y2 = y1 + cell_size;
      break;
    case UNIT_COLUMN:
      x1 = grid_left + cell_size * k;
      y1 = grid_top;
      x2 = x1 + cell_size;
      y2 = grid_bottom;
      break;
    default:
      x1 = grid_left + cell_size * block_x0(k);
      y1 = grid_top + cell_size * block_y0(k);
      x2 = x1 + block_size;
      y2 = y1 + block_size;
      break;
  }
  buffer_rect(x1, y1, x2, y2);  // two pixels, as the basic rules' frame
  buffer_rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

// A weak link in dashes of 3 pixels with gaps of 3.
void dashed_line(Point a, Point b) {
  int dx = b.x - a.x, dy = b.y - a.y;
  int steps = abs(dx) > abs(dy) ? abs(dx) : abs(dy);
  if (steps == 0) steps = 1;
  for (int i = 0; i <= steps; i++) {
    if ((i / 3) % 2 != 0) continue;
    buffer_point(a.x + dx * i / steps, a.y + dy * i / steps);
  }
}

}  // namespace

int render_candidates(int bn, int cn) {
  CellXY xy = unit_cell(UNIT_BLOCK, bn, cn);
  int cell = 9 * xy.y + xy.x;
  const LadderStep *s = shown_ladder_step();
  int shown = cell_candidates(cell);
  int gone = s != nullptr ? s->eliminated_mask[cell] : 0;
  if ((shown | gone) == 0) return 0;
  set_font_size(candidate_font);
  for (int d = 1; d <= 9; d++) {
    int bit = 1 << (d - 1);
    if (((shown | gone) & bit) == 0) continue;
    Point o = candidate_origin(cell, d);
    if (gone & bit) {
      set_color(255, 255, 255);
      buffer_fill_rect(o.x, o.y, o.x + candidate_size - 1, o.y + candidate_size - 1);
      set_color(255, 0, 0);
    } else if (s != nullptr && is_reason_candidate(s, cell, d)) {
      set_color(0, 160, 0);
      buffer_fill_rect(o.x, o.y, o.x + candidate_size - 1, o.y + candidate_size - 1);
      set_color(255, 255, 255);
    } else {
      set_color(200, 200, 200);
    }
    char text[2] = {static_cast<char>('0' + d), '\0'};
    buffer_text(o.x + 2, o.y + candidate_size, text);
  }
  set_font_size(16);
  set_color(255, 255, 255);  // as render_cell's outline expects
  return 0;
}

int render_ladder_step() {
  const LadderStep *s = shown_ladder_step();
  if (s == nullptr) return 0;
  set_color(0, 255, 0);
  for (int i = 0; i < s->region_count; i++) frame_unit(s->regions[i].unit);
  set_color(255, 128, 0);
  for (int i = 0; i < s->link_count; i++) {
    const StepLink &l = s->links[i];
    Point a = candidate_centre(l.from.cell, l.from.digit),
          b = candidate_centre(l.to.cell, l.to.digit);
    if (l.strong) {
      buffer_line(a.x, a.y, b.x, b.y);
    } else {
      dashed_line(a, b);
    }
  }
  return 0;
}
