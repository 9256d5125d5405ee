// Searches and sums over one block, row or column, built on the cell accessors.
#include "board.h"

int find_in_block(int bn, int digit) {
  for (int cn = 0; cn < 9; cn++)
    if (block_get_digit(bn, cn) == digit) return cn;
  return -1;
}

int find_column_in_block(int bn, int digit) {
  int cn = find_in_block(bn, digit);
  return cn < 0 ? -1 : (bn % 3) * 3 + cn % 3;
}

int find_row_in_block(int bn, int digit) {
  int cn = find_in_block(bn, digit);
  return cn < 0 ? -1 : (bn / 3) * 3 + cn / 3;
}

int find_in_row(int row, int digit) {
  for (int x = 0; x < 9; x++)
    if (get_digit(x, row) == digit) return x;
  return -1;
}

int find_in_column(int column, int digit) {
  for (int y = 0; y < 9; y++)
    if (get_digit(column, y) == digit) return y;
  return -1;
}

static int is_open(int digit, int mark) { return digit == 0 && mark != MARK_EXCLUDED; }

int sole_open_cell_in_block(int bn) {
  int answer = -1;
  for (int cn = 0; cn < 9; cn++) {
    if (is_open(block_get_digit(bn, cn), block_get_mark(bn, cn))) {
      if (answer != -1) return -1;
      answer = cn;
    }
  }
  return answer;
}

int sole_open_cell_in_column(int column) {
  int answer = -1;
  for (int y = 0; y < 9; y++) {
    if (is_open(get_digit(column, y), get_mark(column, y))) {
      if (answer != -1) return -1;
      answer = y;
    }
  }
  return answer;
}

int sole_open_cell_in_row(int row) {
  int answer = -1;
  for (int x = 0; x < 9; x++) {
    if (is_open(get_digit(x, row), get_mark(x, row))) {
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
