// Placing a digit in the only open cell of a unit, and finding the one free digit of a mask.
#include "board.h"
#include "solver.h"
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

// Inline, so that each caller's constant kind picks its search and cells when built.
inline int set_digit_to_unique(int kind, int unit, int digit) {
  int i = is_digit(digit) ? sole_open_cell(kind, unit) : -1;
  trace_search(kind, unit, digit, i);
  if (i == -1) return STEP_NOTHING;
  CellXY cell = unit_cell(kind, unit, i);
  set_digit(cell.x, cell.y, digit);
  set_origin(cell.x, cell.y, ORIGIN_SOLVED);
  set_mark(cell.x, cell.y, MARK_PLACED);
  push_follow_ups(block_of(cell.x, cell.y), cell.x, cell.y);
  return STEP_PLACED;
}

}  // namespace

int set_digit_to_unique_in_block(int bn, int digit) {
  return set_digit_to_unique(UNIT_BLOCK, bn, digit);
}

int set_digit_to_unique_in_column(int column, int digit) {
  return set_digit_to_unique(UNIT_COLUMN, column, digit);
}

int set_digit_to_unique_in_row(int row, int digit) {
  return set_digit_to_unique(UNIT_ROW, row, digit);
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
