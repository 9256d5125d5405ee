// Placing a digit in the only open cell of a unit, and finding the one free digit of a mask.
#include "board.h"
#include "solver.h"
#include "trace.h"

// A last-digit step on a contradictory board (a repeated digit among eight) computes a value
// outside 1..9; it is treated like a failed search so that it never reaches the board.
static int is_digit(int digit) { return digit >= 1 && digit <= 9; }

int set_digit_to_unique_in_block(int bn, int digit) {
  int cn = is_digit(digit) ? sole_open_cell_in_block(bn) : -1;
  trace("set_digit_to_unique:digit:%d bn:%d cn:%d\n", digit, bn, cn);
  if (cn == -1) return 1;
  block_set_digit(bn, cn, digit);
  block_set_origin(bn, cn, ORIGIN_SOLVED);
  block_set_mark(bn, cn, MARK_PLACED);
  push_follow_ups(bn, (bn % 3) * 3 + cn % 3, (bn / 3) * 3 + cn / 3);
  return 0;
}

int set_digit_to_unique_in_column(int column, int digit) {
  int cy = is_digit(digit) ? sole_open_cell_in_column(column) : -1;
  trace("set_digit_to_unique:digit:%d column:%d cy:%d\n", digit, column, cy);
  if (cy == -1) return 1;
  set_digit(column, cy, digit);
  set_origin(column, cy, ORIGIN_SOLVED);
  set_mark(column, cy, MARK_PLACED);
  push_follow_ups((cy / 3) * 3 + column / 3, column, cy);
  return 0;
}

int set_digit_to_unique_in_row(int row, int digit) {
  int cx = is_digit(digit) ? sole_open_cell_in_row(row) : -1;
  trace("set_digit_to_unique:digit:%d cx:%d row:%d\n", digit, cx, row);
  if (cx == -1) return 1;
  set_digit(cx, row, digit);
  set_origin(cx, row, ORIGIN_SOLVED);
  set_mark(cx, row, MARK_PLACED);
  push_follow_ups((row / 3) * 3 + cx / 3, cx, row);
  return 0;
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
