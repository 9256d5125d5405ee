// Placing a digit in the only open cell of a unit, and finding the one free digit of a mask.
#include "board.h"
#include "solver.h"
#include "solver_internal.h"
#include "trace.h"

namespace {

// A last-digit step on a contradictory board (a repeated digit among eight) computes a value
// outside 1..9; it is treated like a failed search so that it never reaches the board.
int is_digit(int digit) { return digit >= 1 && digit <= 9; }

// The search's trace line, in each kind's own words: cell i of the unit, -1 when none.
void trace_search(int kind, int unit, int digit, int i) {
  switch (kind) {
    case UNIT_BLOCK:
      trace("set_digit_to_unique:digit:%d bn:%d cn:%d\n", digit, unit, i);
      break;
    case UNIT_COLUMN:
      trace("set_digit_to_unique:digit:%d column:%d cy:%d\n", digit, unit, i);
      break;
    default:  // UNIT_ROW
      trace("set_digit_to_unique:digit:%d cx:%d row:%d\n", digit, i, unit);
      break;
  }
}

// The unit's empty cells marked MARK_EXCLUDED, as a mask: what a placement outside a step
// reads.
inline int marked_exclusions(int kind, int unit) {
  int excluded = 0;
  for (int empty = ~unit_filled_cells(kind, unit) & 0x1FF; empty; empty &= empty - 1) {
    int i = __builtin_ctz(empty);
    if (the_board.cells[board_unit_cell_index(kind, unit, i)].mark == MARK_EXCLUDED)
      excluded |= 1 << i;
  }
  return excluded;
}

// Inline, so that each caller's constant kind picks its cells when built.
inline int set_digit_to_unique(int kind, int unit, int digit, int excluded) {
  // The open cells as a mask, in place of sole_open_cell's walk over the cells' marks. An empty
  // cell's origin is always ORIGIN_NONE (whoever writes a digit writes its origin with it), so
  // the excluded cells are those that exclude_cell would have marked.
  int open = ~(unit_filled_cells(kind, unit) | excluded) & 0x1FF;
  int i = is_digit(digit) && open != 0 && (open & (open - 1)) == 0 ? __builtin_ctz(open) : -1;
  trace_search(kind, unit, digit, i);
  if (i == -1) return STEP_NOTHING;
  CellXY cell = unit_cell(kind, unit, i);
  set_digit(cell.x, cell.y, digit);
  set_origin(cell.x, cell.y, ORIGIN_SOLVED);
  if (solver_display_on) set_mark(cell.x, cell.y, MARK_PLACED);
  push_follow_ups(block_of(cell.x, cell.y), cell.x, cell.y);
  return STEP_PLACED;
}

}  // namespace

int set_digit_to_unique_in_block(int bn, int digit) {
  return set_digit_to_unique(UNIT_BLOCK, bn, digit, marked_exclusions(UNIT_BLOCK, bn));
}

int set_digit_to_unique_in_column(int column, int digit) {
  return set_digit_to_unique(UNIT_COLUMN, column, digit, marked_exclusions(UNIT_COLUMN, column));
}

int set_digit_to_unique_in_row(int row, int digit) {
  return set_digit_to_unique(UNIT_ROW, row, digit, marked_exclusions(UNIT_ROW, row));
}

// The step rules' kinds are constants: each gets its own copy of the placement.
int place_in_sole_open_cell(int kind, int unit, int digit, int excluded) {
  switch (kind) {
    case UNIT_BLOCK:
      return set_digit_to_unique(UNIT_BLOCK, unit, digit, excluded);
    case UNIT_COLUMN:
      return set_digit_to_unique(UNIT_COLUMN, unit, digit, excluded);
    default:  // UNIT_ROW
      return set_digit_to_unique(UNIT_ROW, unit, digit, excluded);
  }
}

int free_digit(int mask) {
  int candidate = 0;
  for (int i = 0; i < 9; i++) {
    if (mask & (1 << i)) continue;
    if (candidate != 0) return 0;  // a second free digit: undecided, and untraced
    candidate = i + 1;
  }
  trace("free digit:%d\n", candidate);
  return candidate;
}
