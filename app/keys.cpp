// The keyboard: a cursor cell that the arrows (and h, j, k, l), Home and End move, digits that
// edit the cursor cell as a click would, and Ctrl+V and Ctrl+C for the clipboard. The cursor is
// drawn only once a key has been used on the board, so that a mouse user's screens stay as
// they were.
#include "app.h"
#include "board.h"
#include "history.h"
#include "layout.h"
#include "pictora.h"

namespace {

int cursor_column, cursor_row;
int cursor_shown;

// Moves the cursor by (dx, dy) cells, wrapping to the other end of its row or column.
void move_cursor(int dx, int dy) {
  cursor_column = (cursor_column + dx + 9) % 9;
  cursor_row = (cursor_row + dy + 9) % 9;
}

void edit_cursor_cell(int digit) {
  history_before_change();
  set_digit(cursor_column, cursor_row, digit);
  // As a click: a typed digit belongs to the problem.
  set_origin(cursor_column, cursor_row, digit != 0 ? ORIGIN_GIVEN : ORIGIN_NONE);
  window_rules_reset();
  history_edit(cursor_column, cursor_row);
}

// The keys of the board: 1 when `code` was one of them.
int board_key(int code) {
  switch (code) {
    case KEY_LEFT:
    case 'h':
      move_cursor(-1, 0);
      return 1;
    case KEY_RIGHT:
    case 'l':
      move_cursor(1, 0);
      return 1;
    case KEY_UP:
    case 'k':
      move_cursor(0, -1);
      return 1;
    case KEY_DOWN:
    case 'j':
      move_cursor(0, 1);
      return 1;
    case KEY_HOME:
      cursor_column = 0;
      return 1;
    case KEY_END:
      cursor_column = 8;
      return 1;
    case '0':
    case KEY_DELETE:
    case KEY_BACKSPACE:
    case KEY_SPACE:
      edit_cursor_cell(0);
      return 1;
    default:
      if (code >= '1' && code <= '9') {
        edit_cursor_cell(code - '0');
        return 1;
      }
      return 0;
  }
}

}  // namespace

int on_key_press(int code, int modifiers) {
  if (auto_running) {
    // Only Escape, which pauses the run as "一時停止" does.
    if (code != KEY_ESCAPE || modifiers != 0) return 0;
    toggle_auto_run();
  } else if (modifiers & KEY_CTRL_HELD) {
    if (code == 'v') {
      paste_problem();
    } else if (code == 'c') {
      copy_problem();
    } else if ((code == 'z' || code == 'Z') && !(modifiers & KEY_SHIFT_HELD)) {
      undo_change();
    } else if (code == 'y' || code == 'Y' || code == 'z' || code == 'Z') {
      redo_change();
    } else {
      return 0;
    }
  } else if (board_key(code)) {
    cursor_shown = 1;
  } else {
    return 0;
  }
  render_screen();
  return 0;
}

void move_cursor_to(int column, int row) {
  cursor_column = column;
  cursor_row = row;
}

void reset_cursor() {
  cursor_column = cursor_row = 0;
  cursor_shown = 0;
}

int cursor_cell() { return 9 * cursor_row + cursor_column; }

int render_cursor() {
  if (!cursor_shown) return 0;
  int px = grid_left + cell_size * cursor_column, py = grid_top + cell_size * cursor_row;
  // On the cell's inner edge, inside its outline and the block's inner frame, in a colour that
  // nothing else on the screen uses.
  set_color(0, 224, 255);
  buffer_rect(px + 2, py + 2, px + cell_size - 2, py + cell_size - 2);
  buffer_rect(px + 3, py + 3, px + cell_size - 3, py + cell_size - 3);
  return 0;
}
