// Searches and sums over one block, row or column. The searches for a digit are inline in
// board.h: they read the cell masks that set_digit keeps.
#include "board.h"

int find_column_in_block(int bn, int digit) {
  int cn = find_in_block(bn, digit);
  return cn < 0 ? -1 : (bn % 3) * 3 + cn % 3;
}

int find_row_in_block(int bn, int digit) {
  int cn = find_in_block(bn, digit);
  return cn < 0 ? -1 : (bn / 3) * 3 + cn / 3;
}

// The open-cell searches visit only the unit's empty cells, lowest index first, and ask each
// whether it is ruled out.

int sole_open_cell_in_block(int bn) {
  int answer = -1;
  for (int empty = ~the_board.block_filled_cells[bn] & 0x1FF; empty; empty &= empty - 1) {
    int cn = __builtin_ctz(empty);
    if (block_get_mark(bn, cn) != MARK_EXCLUDED) {
      if (answer != -1) return -1;
      answer = cn;
    }
  }
  return answer;
}

int sole_open_cell_in_column(int column) {
  int answer = -1;
  for (int empty = ~the_board.column_filled_cells[column] & 0x1FF; empty; empty &= empty - 1) {
    int y = __builtin_ctz(empty);
    if (get_mark(column, y) != MARK_EXCLUDED) {
      if (answer != -1) return -1;
      answer = y;
    }
  }
  return answer;
}

int sole_open_cell_in_row(int row) {
  int answer = -1;
  for (int empty = ~the_board.row_filled_cells[row] & 0x1FF; empty; empty &= empty - 1) {
    int x = __builtin_ctz(empty);
    if (get_mark(x, row) != MARK_EXCLUDED) {
      if (answer != -1) return -1;
      answer = x;
    }
  }
  return answer;
}

int missing_digit_in_block(int bn) {
  int sum = 0;
  for (int cn = 0; cn < 9; cn++) sum += block_get_digit(bn, cn);
  return 45 - sum;
}

int missing_digit_in_column(int column) {
  int sum = 0;
  for (int y = 0; y < 9; y++) sum += get_digit(column, y);
  return 45 - sum;
}

int missing_digit_in_row(int row) {
  int sum = 0;
  for (int x = 0; x < 9; x++) sum += get_digit(x, row);
  return 45 - sum;
}
