// The board screen, drawn whole into the drawing buffer and then flipped: the grid with its
// digits, origins and marks, the green frame of the last step, the button panel, the counters
// and the status line. Layout counts every byte of text as 8 pixels wide, 16 high.
#include <stdio.h>
#include <string.h>

#include "app.h"
#include "board.h"
#include "layout.h"
#include "pictora.h"
#include "solver.h"

namespace {

void set_white() { set_color(255, 255, 255); }
void set_grey() { set_color(80, 80, 80); }

}  // namespace

int render_screen() {
  find_conflicts();
  set_white();
  for (int bn = 0; bn < 9; bn++) render_block(bn);
  set_white();
  buffer_rect(grid_left - 1, grid_top - 1, grid_right + 1, grid_bottom + 1);
  render_highlight();
  if (advanced_rules_on()) render_ladder_step();
  render_cursor();
  render_buttons();
  render_counters();
  render_status();  // in the white the counters left
  flip_buffers();
  return 0;
}

int render_block(int bn) {
  for (int cn = 0; cn < 9; cn++) render_cell(bn, cn);
  // One pixel inside the block's outline: with the cell outlines and the neighbour's frame
  // (or the grid frame at the edge) every block border is three pixels wide.
  int left = grid_left + cell_size * block_x0(bn), top = grid_top + cell_size * block_y0(bn);
  set_white();
  buffer_rect(left + 1, top + 1, left + block_size - 1, top + block_size - 1);
  return 0;
}

int render_cell(int bn, int cn) {
  CellXY cell = unit_cell(UNIT_BLOCK, bn, cn);
  int px = grid_left + cell_size * cell.x, py = grid_top + cell_size * cell.y;
  int digit = block_get_digit(bn, cn);
  int mark = block_get_mark(bn, cn);
  int origin = block_get_origin(bn, cn);

  // The mark of the last step wins over the origin.
  if (origin == ORIGIN_GIVEN) {
    set_grey();
  } else {
    set_color(0, 0, 0);
  }
  if (mark == MARK_REASON) {
    set_color(0, 0, 255);
  } else if (mark == MARK_EXCLUDED) {
    set_color(255, 0, 0);
  } else if (mark == MARK_PLACED) {
    set_color(180, 180, 0);
  }
  buffer_fill_rect(px, py, px + cell_size, py + cell_size);

  if (digit != 0) {
    // A digit its row, column or block holds twice is red, in both of its cells.
    if (conflict_found(cell.x, cell.y)) {
      set_color(255, 0, 0);
    } else {
      set_white();
    }
    char text[16];
    snprintf(text, sizeof text, "%1d", digit);
    buffer_text(px + 12, py + 24, text);  // an 8 x 16 digit in the middle of the cell
    set_white();
  } else if (advanced_rules_on()) {
    set_white();
    render_candidates(bn, cn);
  } else {
    set_white();
  }
  buffer_rect(px, py, px + cell_size, py + cell_size);  // shared with the neighbouring cells
  return 0;
}

int render_highlight() {
  int x1, y1, x2, y2;
  switch (get_highlight_kind()) {
    case HIGHLIGHT_BLOCK: {
      int bn = get_highlight_block();
      x1 = grid_left + cell_size * block_x0(bn);
      y1 = grid_top + cell_size * block_y0(bn);
      x2 = x1 + block_size;
      y2 = y1 + block_size;
      break;
    }
    case HIGHLIGHT_ROW:
      x1 = grid_left;
      y1 = grid_top + cell_size * get_highlight_row();
      x2 = grid_right;
      y2 = y1 + cell_size;
      break;
    case HIGHLIGHT_COLUMN:
      x1 = grid_left + cell_size * get_highlight_column();
      y1 = grid_top;
      x2 = x1 + cell_size;
      y2 = grid_bottom;
      break;
    case HIGHLIGHT_CELL:
      x1 = grid_left + cell_size * get_highlight_column();
      y1 = grid_top + cell_size * get_highlight_row();
      x2 = x1 + cell_size;
      y2 = y1 + cell_size;
      break;
    default:  // HIGHLIGHT_NONE
      return 0;
  }
  set_color(0, 255, 0);
  buffer_rect(x1, y1, x2, y2);
  buffer_rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  return 0;
}

int render_buttons() {
  for (int i = 0; i < BUTTON_COUNT; i++) {
    int top = panel_top + button_height * i;
    set_white();
    buffer_rect(panel_left, top, panel_left + button_width, top + button_height);
    if (buttons[i].enabled) {
      set_white();
    } else {
      set_grey();
    }
    int n = static_cast<int>(strlen(buttons[i].label));
    // The 16-pixel line's bottom 8 pixels above the button's bottom centres it vertically.
    buffer_text(panel_left + (button_width - char_width * n) / 2, top + 24, buttons[i].label);
  }
  return 0;
}

int render_counters() {
  set_white();
  char line[64];
  snprintf(line, sizeof line, "残り:%2d %5d STEP", 81 - filled_count(), get_step_count());
  buffer_text(counters_left, 72, line);

  char digits[19], remaining[19];
  for (int d = 1; d <= 9; d++) {
    digits[2 * (d - 1)] = static_cast<char>('0' + d);
    digits[2 * (d - 1) + 1] = ' ';
    // '9' minus the count: the d's still to place; a count above 9 runs below '0'.
    remaining[2 * (d - 1)] = static_cast<char>(0x39 - digit_count(d));
    remaining[2 * (d - 1) + 1] = ' ';
  }
  digits[18] = remaining[18] = '\0';
  buffer_text(counters_left, 104, digits);
  set_white();
  buffer_text(counters_left, 136, remaining);
  return 0;
}
