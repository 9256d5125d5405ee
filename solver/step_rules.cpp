// The step rules: narrowing a digit in a block, row or column, the last digit of a unit, and
// the single cell. Each tells what it looks at by a trace line, the status line and the
// highlight before it reasons.
#include <string.h>

#include "board.h"
#include "solver.h"
#include "solver_internal.h"
#include "status.h"
#include "trace.h"

namespace {

// The status line of the last step; set_status keeps only the pointer.
char status_text[1024];

char *put_number(char *out, int value) {
  char digits[10];
  int n = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *out++ = '-';
  while (n > 0) *out++ = digits[--n];
  return out;
}

// The format that status_text was last made from, when both its numbers were single digits,
// and where those digits stand (-1: no second number). Consecutive steps mostly show the same
// text with other numbers, and then only those characters change.
const char *digits_format;
int digit_at[2];

// Formats the status line into status_text and shows it. The texts are this file's literals,
// far shorter than the buffer, with at most two numbers as "%d" or "%1d" (the same thing: at
// least one digit); they are put together here by hand, since snprintf would cost more than
// all the rest of a typical step.
void show_status(const char *format, int first, int second) {
  const int numbers[2] = {first, second};
  int single_digits = first >= 0 && first <= 9 && second >= 0 && second <= 9;
  if (format == digits_format && single_digits) {
    for (int i = 0; i < 2; i++)
      if (digit_at[i] >= 0) status_text[digit_at[i]] = static_cast<char>('0' + numbers[i]);
    set_status(status_text);
    return;
  }
  char *out = status_text;
  const char *p = format;
  digit_at[0] = digit_at[1] = -1;
  for (int next = 0; next < 2; next++) {
    const char *percent = strchr(p, '%');
    if (!percent) break;
    memcpy(out, p, static_cast<size_t>(percent - p));
    out += percent - p;
    digit_at[next] = static_cast<int>(out - status_text);
    out = put_number(out, numbers[next]);
    p = percent + (percent[1] == '1' ? 3 : 2);
  }
  strcpy(out, p);
  digits_format = single_digits ? format : nullptr;
  set_status(status_text);
}

int skip() {
  uncount_step();
  return STEP_SKIPPED;
}

// Narrowing applies only to a digit still missing from the board and from the unit.
// Both are read before either is tested, so that the common case takes one jump.
int narrowing_skipped(int digit, int found) {
  int complete = digit_count(digit) == 9;
  if (!(complete | (found != -1))) return 0;
  if (!complete) trace("すでに確定済\n");
  return 1;
}

// The status line and the highlight of a step, while the display is on.
void show_step(const char *format, int first, int second, int kind, int bn, int column, int row) {
  if (!solver_display_on) return;
  show_status(format, first, second);
  set_highlight(kind, bn, column, row);
}

// A row or a column, by kind; its cells are bit x of a row, bit y of a column, so block j of
// the three it crosses holds its cells 3j to 3j + 2.
__attribute__((always_inline)) inline int narrow_in_line(int kind, int line, int digit) {
  // The lines of the other kind through each block that are closed to the digit.
  int across = kind == UNIT_ROW ? UNIT_COLUMN : UNIT_ROW;
  int excluded = 0;
  for (int j = 0; j < 3; j++) {
    // A column closed to the digit inside block b is closed in this row too (and a row in
    // this column).
    int b = line_block(kind, line, j);
    int m = lines_ruled_out_in_block(across, b, digit, solver_display_on);
    if (kind == UNIT_ROW)
      trace("bits:%d %d %d\n", m, b, block_x0(b));
    else
      trace("bits:%d\n", m);
    excluded |= m << (3 * j);
  }
  for (int j = 0; j < 3; j++) {
    // A block that has the digit already cannot take it in this line.
    int b = line_block(kind, line, j);
    int holds = block_digit_cells(b, digit) != 0;
    if (solver_display_on && holds) block_set_mark(b, find_in_block(b, digit), MARK_REASON);
    excluded |= -holds & (7 << (3 * j));  // without a jump, as in band narrowing
  }
  if (solver_display_on) mark_exclusions(kind, line, excluded);
  return place_in_sole_open_cell(kind, line, digit, excluded);
}

}  // namespace

// Each narrowing gathers its exclusions in a mask of the unit's cells (they used to be marks
// on the cells, which the placement then read back); the display marks them besides. The
// reason cells lie outside the unit and the exclusions inside, so the marks come out the same
// in either order.
int narrow_in_block(int bn, int digit) {
  if (narrowing_skipped(digit, find_in_block(bn, digit))) return skip();
  trace("ブロック%dの数字%dを絞り込み...", bn, digit);
  show_step("ブロック%1dの数字%dを絞り込み", bn, digit, HIGHLIGHT_BLOCK, bn, -1, -1);
  trace("チェック開始\n");

  int m = lines_ruled_out_in_block(UNIT_COLUMN, bn, digit, solver_display_on);
  trace("bits:%d\n", m);
  int excluded = block_cells_in_lines(UNIT_COLUMN, m);
  m = lines_ruled_out_in_block(UNIT_ROW, bn, digit, solver_display_on);
  trace("bits:%d\n", m);
  excluded |= block_cells_in_lines(UNIT_ROW, m);
  if (solver_display_on) mark_exclusions(UNIT_BLOCK, bn, excluded);
  return place_in_sole_open_cell(UNIT_BLOCK, bn, digit, excluded);
}

int narrow_in_row(int row, int digit) {
  if (narrowing_skipped(digit, find_in_row(row, digit))) return skip();
  trace("行%dの数字%dを絞り込み...", row, digit);
  show_step("行%1dの数字%dを絞り込み", row, digit, HIGHLIGHT_ROW, -1, -1, row);
  trace("チェック開始\n");
  return narrow_in_line(UNIT_ROW, row, digit);
}

int narrow_in_column(int column, int digit) {
  if (narrowing_skipped(digit, find_in_column(column, digit))) return skip();
  trace("列%dの数字%dを絞り込み...", column, digit);
  show_step("列%1dの数字%dを絞り込み", column, digit, HIGHLIGHT_COLUMN, -1, column, -1);
  trace("チェック開始\n");
  return narrow_in_line(UNIT_COLUMN, column, digit);
}

// A last-digit step excludes nothing, so the unit's one empty cell is its only open cell. On
// a contradictory board the missing digit may lie outside 1..9: the placement then finds no
// cell and nothing is placed.
int last_in_block(int bn) {
  if (block_count(bn) != 8) return skip();
  if (solver_display_on) set_highlight(HIGHLIGHT_BLOCK, bn, -1, -1);
  trace("ブロック%dの最後の数字を決定...", bn);
  if (solver_display_on) show_status("ブロック%1dの最後の数字を決定", bn, 0);
  return place_in_sole_open_cell(UNIT_BLOCK, bn, missing_digit_in_block(bn), 0);
}

int last_in_column(int column) {
  if (column_count(column) != 8) return skip();
  if (solver_display_on) set_highlight(HIGHLIGHT_COLUMN, -1, column, -1);
  trace("列%dの最後の数字を決定...", column);
  if (solver_display_on) show_status("列%1dの最後の数字を決定", column, 0);
  return place_in_sole_open_cell(UNIT_COLUMN, column, missing_digit_in_column(column), 0);
}

int last_in_row(int row) {
  if (row_count(row) != 8) return skip();
  if (solver_display_on) set_highlight(HIGHLIGHT_ROW, -1, -1, row);
  trace("行%dの最後の数字を決定...", row);
  if (solver_display_on) show_status("行%1dの最後の数字を決定", row, 0);
  return place_in_sole_open_cell(UNIT_ROW, row, missing_digit_in_row(row), 0);
}

int decide_cell(int column, int row) {
  if (get_digit(column, row) != 0) return skip();
  trace("セル(%d,%d)の数字を決定...", column, row);
  show_step("セル(%1d,%1d)の数字を決定", column, row, HIGHLIGHT_CELL, -1, column, row);

  // Bit d - 1 for every digit d seen in the cell's row, column and block.
  int mask = row_digits(row) | column_digits(column) | block_digits(block_of(column, row));

  int d = free_digit(mask);
  if (d == 0) return STEP_NOTHING;
  set_digit(column, row, d);
  set_origin(column, row, ORIGIN_SOLVED);
  if (solver_display_on) set_mark(column, row, MARK_PLACED);
  return STEP_PLACED;
}
