// The board's state: cells, counters and highlight, with the operations that read and write
// them directly. Everything else in the module goes through these.
#include "board.h"

#include "trace.h"

Board the_board;

namespace {

void set_bit(int *mask, int bit, int on) {
  if (on)
    *mask |= bit;
  else
    *mask &= ~bit;
}

// The cell (x, y), cell cn of block bn, takes `digit` (1..9) when `on`, or gives it up.
void place_in_units(int bn, int cn, int x, int y, int digit, int on) {
  int *block = the_board.block_digit_cells[bn];
  int *column = the_board.column_digit_cells[x];
  int *row = the_board.row_digit_cells[y];
  set_bit(&block[digit], 1 << cn, on);
  set_bit(&column[digit], 1 << y, on);
  set_bit(&row[digit], 1 << x, on);
  int bit = 1 << (digit - 1);
  set_bit(&the_board.block_digits[bn], bit, block[digit] != 0);
  set_bit(&the_board.column_digits[x], bit, column[digit] != 0);
  set_bit(&the_board.row_digits[y], bit, row[digit] != 0);
}

void fill_in_units(int bn, int cn, int x, int y, int filled) {
  set_bit(&the_board.block_filled_cells[bn], 1 << cn, filled);
  set_bit(&the_board.column_filled_cells[x], 1 << y, filled);
  set_bit(&the_board.row_filled_cells[y], 1 << x, filled);
}

}  // namespace

void set_digit(int x, int y, int digit) {
  Cell &cell = board_cell(x, y);
  int old = cell.digit;
  int bn = block_of(x, y);
  if (old == 0 && digit != 0) {
    the_board.filled++;
    the_board.digit_counts[digit]++;
    the_board.block_counts[bn]++;
    the_board.column_counts[x]++;
    the_board.row_counts[y]++;
  } else if (old != 0 && digit == 0) {
    the_board.filled--;
    the_board.digit_counts[old]--;
    the_board.block_counts[bn]--;
    the_board.column_counts[x]--;
    the_board.row_counts[y]--;
  } else if (old != 0 && digit != 0) {
    // Same cell, other (or the same) digit: only the digit counters move.
    the_board.digit_counts[old]--;
    the_board.digit_counts[digit]++;
  }
  int cn = cell_in_block(x, y);
  if (old != 0) place_in_units(bn, cn, x, y, old, 0);
  if (digit != 0) place_in_units(bn, cn, x, y, digit, 1);
  fill_in_units(bn, cn, x, y, digit != 0);
  cell.digit = digit;
}

void block_set_digit(int bn, int cn, int digit) {
  CellXY cell = unit_cell(UNIT_BLOCK, bn, cn);
  set_digit(cell.x, cell.y, digit);
}

void clear_board() {
  for (int i = 0; i < 81; i++) {
    the_board.cells[i].digit = 0;
    the_board.cells[i].mark = MARK_NONE;
    the_board.cells[i].origin = ORIGIN_NONE;
  }
  the_board.marked_cells[0] = the_board.marked_cells[1] = 0;
  clear_counters();
  clear_highlight();
}

void clear_counters() {
  the_board.filled = 0;
  for (int i = 0; i < 10; i++) the_board.digit_counts[i] = 0;
  for (int i = 0; i < 9; i++) {
    the_board.block_counts[i] = 0;
    the_board.column_counts[i] = 0;
    the_board.row_counts[i] = 0;
    the_board.block_filled_cells[i] = 0;
    the_board.column_filled_cells[i] = 0;
    the_board.row_filled_cells[i] = 0;
    the_board.block_digits[i] = 0;
    the_board.column_digits[i] = 0;
    the_board.row_digits[i] = 0;
    for (int digit = 0; digit < 10; digit++) {
      the_board.block_digit_cells[i][digit] = 0;
      the_board.column_digit_cells[i][digit] = 0;
      the_board.row_digit_cells[i][digit] = 0;
    }
  }
}

// Every step starts here; a step marks a few cells, a skipped task none.
void clear_marks() {
  for (int word = 0; word < 2; word++) {
    for (unsigned long long bits = the_board.marked_cells[word]; bits != 0; bits &= bits - 1)
      the_board.cells[word * 64 + __builtin_ctzll(bits)].mark = MARK_NONE;
    the_board.marked_cells[word] = 0;
  }
}

void set_highlight(int kind, int bn, int column, int row) {
  the_board.highlight.kind = kind;
  the_board.highlight.bn = bn;
  the_board.highlight.column = column;
  the_board.highlight.row = row;
}

// Only the kind goes: the screen looks at the other fields only through the kind.
void clear_highlight() { the_board.highlight.kind = HIGHLIGHT_NONE; }

int get_highlight_kind() { return the_board.highlight.kind; }
int get_highlight_block() { return the_board.highlight.bn; }
int get_highlight_column() { return the_board.highlight.column; }
int get_highlight_row() { return the_board.highlight.row; }

void print_counters() {
  trace("数字総数:%d\n", the_board.filled);
  trace("各ブロック内の数字個数:");
  for (int i = 0; i < 9; i++) trace("%d ", the_board.block_counts[i]);
  trace("各列内の数字個数:");
  for (int i = 0; i < 9; i++) trace("%d ", the_board.column_counts[i]);
  trace("各行内の数字個数:");
  for (int i = 0; i < 9; i++) trace("%d ", the_board.row_counts[i]);
  trace("\n");
}
