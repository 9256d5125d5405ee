// Conflicts: a digit that its row, column or block holds twice, which the screen draws in red.
#include "app.h"
#include "board.h"

int cell_in_conflict(int column, int row) {
  int digit = get_digit(column, row);
  if (digit == 0) return 0;
  int block_column = column - column % 3, block_row = row - row % 3;
  for (int i = 0; i < 9; i++) {
    if (i != column && get_digit(i, row) == digit) return 1;
    if (i != row && get_digit(column, i) == digit) return 1;
    int x = block_column + i % 3, y = block_row + i / 3;
    if ((x != column || y != row) && get_digit(x, y) == digit) return 1;
  }
  return 0;
}
