// Searches and sums over one block, row or column. The searches for a digit and for the sole
// open cell are inline in board.h: they read the cell masks that set_digit keeps.
#include "board.h"

namespace {

// Inline, so that each caller's constant kind is worked out when the program is built.
inline int missing_digit(int kind, int unit) {
  int sum = 0;
  for (int i = 0; i < 9; i++) sum += the_board.cells[board_unit_cell_index(kind, unit, i)].digit;
  return 45 - sum;
}

}  // namespace

int find_column_in_block(int bn, int digit) {
  int cn = find_in_block(bn, digit);
  return cn < 0 ? -1 : unit_cell(UNIT_BLOCK, bn, cn).x;
}

int find_row_in_block(int bn, int digit) {
  int cn = find_in_block(bn, digit);
  return cn < 0 ? -1 : unit_cell(UNIT_BLOCK, bn, cn).y;
}

int missing_digit_in_block(int bn) { return missing_digit(UNIT_BLOCK, bn); }
int missing_digit_in_column(int column) { return missing_digit(UNIT_COLUMN, column); }
int missing_digit_in_row(int row) { return missing_digit(UNIT_ROW, row); }
