// The board's state: cells, counters and highlight, with the operations that read and write
// them directly. Everything else in the module goes through these.
#include "board.h"

#include "trace.h"

Board the_board;

namespace {

// The cell (x, y), cell cn of block bn, takes `digit` (1..9) in the units' masks.
void add_to_units(int bn, int cn, int x, int y, int digit) {
  the_board.block_digit_cells[bn][digit] |= 1 << cn;
  the_board.column_digit_cells[x][digit] |= 1 << y;
  the_board.row_digit_cells[y][digit] |= 1 << x;
  int bit = 1 << (digit - 1);
  the_board.block_digits[bn] |= bit;
  the_board.column_digits[x] |= bit;
  the_board.row_digits[y] |= bit;
}

// The cell gives `digit` up; a unit keeps the digit's bit while another cell holds it.
void remove_from_units(int bn, int cn, int x, int y, int digit) {
  int *block = &the_board.block_digit_cells[bn][digit];
  int *column = &the_board.column_digit_cells[x][digit];
  int *row = &the_board.row_digit_cells[y][digit];
  *block &= ~(1 << cn);
  *column &= ~(1 << y);
  *row &= ~(1 << x);
  int bit = 1 << (digit - 1);
  if (*block == 0) the_board.block_digits[bn] &= ~bit;
  if (*column == 0) the_board.column_digits[x] &= ~bit;
  if (*row == 0) the_board.row_digits[y] &= ~bit;
}

}  // namespace

// The masks are set and cleared directly in each case (a set_bit(mask, bit, on) before, which
// tested `on` for every mask).
void set_digit(int x, int y, int digit) {
  Cell &cell = board_cell(x, y);
  int old = cell.digit;
  int bn = block_of(x, y), cn = cell_in_block(x, y);
  if (old == 0 && digit != 0) {
    the_board.filled++;
    the_board.digit_counts[digit]++;
    the_board.block_counts[bn]++;
    the_board.column_counts[x]++;
    the_board.row_counts[y]++;
    the_board.block_filled_cells[bn] |= 1 << cn;
    the_board.column_filled_cells[x] |= 1 << y;
    the_board.row_filled_cells[y] |= 1 << x;
    add_to_units(bn, cn, x, y, digit);
  } else if (old != 0 && digit == 0) {
    the_board.filled--;
    the_board.digit_counts[old]--;
    the_board.block_counts[bn]--;
    the_board.column_counts[x]--;
    the_board.row_counts[y]--;
    the_board.block_filled_cells[bn] &= ~(1 << cn);
    the_board.column_filled_cells[x] &= ~(1 << y);
    the_board.row_filled_cells[y] &= ~(1 << x);
    remove_from_units(bn, cn, x, y, old);
  } else if (old != 0 && digit != 0) {
    // Same cell, other (or the same) digit: only the digit counters and masks move.
    the_board.digit_counts[old]--;
    the_board.digit_counts[digit]++;
    remove_from_units(bn, cn, x, y, old);
    add_to_units(bn, cn, x, y, digit);
  }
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

void board_save(Board *out) { *out = the_board; }

void board_restore(const Board *in) { the_board = *in; }
