// The board's state: cells, counters and highlight, with the operations that read and write
// them directly. Everything else in the module goes through these.
#include "board.h"

#include "board_state.h"
#include "trace.h"

Board board;

// Keeps a unit's digit mask in step with its count of one digit.
static void follow_count(int *mask, int count, int digit) {
  if (count > 0)
    *mask |= 1 << (digit - 1);
  else
    *mask &= ~(1 << (digit - 1));
}

// One more (change +1) or one fewer (-1) `digit`, 1..9, in the cell's block, column and row.
static void count_in_units(int bn, int x, int y, int digit, int change) {
  follow_count(&board.block_digits[bn], board.block_digit_counts[bn][digit] += change, digit);
  follow_count(&board.column_digits[x], board.column_digit_counts[x][digit] += change, digit);
  follow_count(&board.row_digits[y], board.row_digit_counts[y][digit] += change, digit);
}

int get_digit(int x, int y) { return cell_at(x, y).digit; }

void set_digit(int x, int y, int digit) {
  Cell &cell = cell_at(x, y);
  int old = cell.digit;
  int bn = (y / 3) * 3 + x / 3;
  if (old == 0 && digit != 0) {
    board.filled++;
    board.digit_counts[digit]++;
    board.block_counts[bn]++;
    board.column_counts[x]++;
    board.row_counts[y]++;
  } else if (old != 0 && digit == 0) {
    board.filled--;
    board.digit_counts[old]--;
    board.block_counts[bn]--;
    board.column_counts[x]--;
    board.row_counts[y]--;
  } else if (old != 0 && digit != 0) {
    // Same cell, other (or the same) digit: only the digit counters move.
    board.digit_counts[old]--;
    board.digit_counts[digit]++;
  }
  if (old != 0) count_in_units(bn, x, y, old, -1);
  if (digit != 0) count_in_units(bn, x, y, digit, +1);
  cell.digit = digit;
}

int get_mark(int x, int y) { return cell_at(x, y).mark; }
void set_mark(int x, int y, int mark) {
  cell_at(x, y).mark = mark;
  board.marks_set = 1;
}
int get_origin(int x, int y) { return cell_at(x, y).origin; }
void set_origin(int x, int y, int origin) { cell_at(x, y).origin = origin; }

int block_get_digit(int bn, int cn) { return get_digit(block_x(bn, cn), block_y(bn, cn)); }
void block_set_digit(int bn, int cn, int digit) {
  set_digit(block_x(bn, cn), block_y(bn, cn), digit);
}
int block_get_mark(int bn, int cn) { return get_mark(block_x(bn, cn), block_y(bn, cn)); }
void block_set_mark(int bn, int cn, int mark) { set_mark(block_x(bn, cn), block_y(bn, cn), mark); }
int block_get_origin(int bn, int cn) { return get_origin(block_x(bn, cn), block_y(bn, cn)); }
void block_set_origin(int bn, int cn, int origin) {
  set_origin(block_x(bn, cn), block_y(bn, cn), origin);
}

int block_digits(int bn) { return board.block_digits[bn]; }
int column_digits(int column) { return board.column_digits[column]; }
int row_digits(int row) { return board.row_digits[row]; }

int filled_count() { return board.filled; }
int digit_count(int digit) { return board.digit_counts[digit]; }
int block_count(int bn) { return board.block_counts[bn]; }
int column_count(int column) { return board.column_counts[column]; }
int row_count(int row) { return board.row_counts[row]; }

void clear_board() {
  for (int i = 0; i < 81; i++) {
    board.cells[i].digit = 0;
    board.cells[i].mark = MARK_NONE;
    board.cells[i].origin = ORIGIN_NONE;
  }
  board.marks_set = 0;
  clear_counters();
  clear_highlight();
}

void clear_counters() {
  board.filled = 0;
  for (int i = 0; i < 10; i++) board.digit_counts[i] = 0;
  for (int i = 0; i < 9; i++) {
    board.block_counts[i] = 0;
    board.column_counts[i] = 0;
    board.row_counts[i] = 0;
    board.block_digits[i] = 0;
    board.column_digits[i] = 0;
    board.row_digits[i] = 0;
    for (int digit = 0; digit < 10; digit++) {
      board.block_digit_counts[i][digit] = 0;
      board.column_digit_counts[i][digit] = 0;
      board.row_digit_counts[i][digit] = 0;
    }
  }
}

// Every step starts here, and most skipped tasks leave no mark behind.
void clear_marks() {
  if (!board.marks_set) return;
  for (int i = 0; i < 81; i++) board.cells[i].mark = MARK_NONE;
  board.marks_set = 0;
}

void set_highlight(int kind, int bn, int column, int row) {
  board.highlight.kind = kind;
  board.highlight.bn = bn;
  board.highlight.column = column;
  board.highlight.row = row;
}

// Only the kind goes: the screen looks at the other fields only through the kind.
void clear_highlight() { board.highlight.kind = HIGHLIGHT_NONE; }

int get_highlight_kind() { return board.highlight.kind; }
int get_highlight_block() { return board.highlight.bn; }
int get_highlight_column() { return board.highlight.column; }
int get_highlight_row() { return board.highlight.row; }

void print_counters() {
  trace("数字総数:%d\n", board.filled);
  trace("各ブロック内の数字個数:");
  for (int i = 0; i < 9; i++) trace("%d ", board.block_counts[i]);
  trace("各列内の数字個数:");
  for (int i = 0; i < 9; i++) trace("%d ", board.column_counts[i]);
  trace("各行内の数字個数:");
  for (int i = 0; i < 9; i++) trace("%d ", board.row_counts[i]);
  trace("\n");
}
