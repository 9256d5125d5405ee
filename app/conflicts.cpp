// Conflicts: a digit that its row, column or block holds twice, which the screen draws in red.
#include "app.h"
#include "board.h"

namespace {

// Per cell, 1 when its digit is repeated in one of its units: as of the last find_conflicts.
unsigned char found[81];

}  // namespace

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

void find_conflicts() {
  int digits[81];
  for (int i = 0; i < 81; i++) {
    digits[i] = get_digit(i % 9, i / 9);
    found[i] = 0;
  }
  // The 27 units, each as the 9 cells of one kind: rows, columns, blocks.
  for (int kind = 0; kind < 3; kind++) {
    for (int k = 0; k < 9; k++) {
      int cells[9], count[10] = {0};
      for (int j = 0; j < 9; j++) {
        cells[j] = kind == 0   ? 9 * k + j
                   : kind == 1 ? 9 * j + k
                               : 9 * (k / 3 * 3 + j / 3) + k % 3 * 3 + j % 3;
        count[digits[cells[j]]]++;
      }
      for (int c : cells)
        if (digits[c] != 0 && count[digits[c]] > 1) found[c] = 1;
    }
  }
}

int conflict_found(int column, int row) { return found[9 * row + column]; }
