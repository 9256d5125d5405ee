// Mouse presses: in the grid they edit a cell, on the panel they run a command; the screen is
// redrawn after every press, hit or not.
#include <stdio.h>
#include <stdlib.h>

#include "app.h"
#include "board.h"
#include "history.h"
#include "layout.h"
#include "pictora.h"

void app_assert(int condition, const char *file, int line) {
  if (condition) return;
  fflush(stdout);
  fprintf(stderr, "assertion failed: %s, line %d\n", file, line);
  abort();
}

namespace {

// The new digit for a press on a cell holding `old`: left counts up, right down, middle
// empties, all modulo 10.
int edited_digit(int old, int button) {
  switch (button) {
    case BUTTON_LEFT:
      return (old + 1) % 10;
    case BUTTON_MIDDLE:
      return 0;
    case BUTTON_RIGHT:
      return (old + 9) % 10;
  }
  app_assert(0, "main", 240);  // the event loop brings no other button
  return old;
}

}  // namespace

int on_mouse_down(int x, int y, int button) {
  // Strict bounds: the outer lines of the grid and of the panel are no hit.
  if (grid_left < x && x < grid_right && grid_top < y && y < grid_bottom) {
    int column = (x - grid_left) / cell_size, row = (y - grid_top) / cell_size;
    int old = get_digit(column, row);
    console_printf("(%d,%d)->c(%d,%d) %d %d\n", x - grid_left, y - grid_top, column, row, button,
                   old);
    move_cursor_to(column, row);
    int digit = edited_digit(old, button);
    history_before_change();
    set_digit(column, row, digit);
    // A typed digit belongs to the problem, so that clearing the solution keeps it; the mark
    // of the last step stays.
    set_origin(column, row, digit != 0 ? ORIGIN_GIVEN : ORIGIN_NONE);
    window_rules_reset();  // the candidates follow the new board
    history_edit(column, row);
  } else if (panel_left < x && x < panel_right && panel_top < y && y < panel_bottom &&
             button == BUTTON_LEFT) {
    int i = (y - panel_top) / button_height;
    if (buttons[i].enabled) run_command(i);
  }
  render_screen();
  return 0;
}
