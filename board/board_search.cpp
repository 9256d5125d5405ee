// Searches and sums over one block, row or column. A search for a digit first asks the unit's
// digit count, so that a digit the unit lacks (the usual case) costs no scan.
#include "board.h"
#include "board_state.h"

int find_in_block(int bn, int digit) {
  if (digit == 0 ? board.block_counts[bn] == 9 : board.block_digit_counts[bn][digit] == 0)
    return -1;
  for (int cn = 0; cn < 9; cn++)
    if (block_cell_at(bn, cn).digit == digit) return cn;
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
  if (digit == 0 ? board.row_counts[row] == 9 : board.row_digit_counts[row][digit] == 0) return -1;
  for (int x = 0; x < 9; x++)
    if (cell_at(x, row).digit == digit) return x;
  return -1;
}

int find_in_column(int column, int digit) {
  if (digit == 0 ? board.column_counts[column] == 9 : board.column_digit_counts[column][digit] == 0)
    return -1;
  for (int y = 0; y < 9; y++)
    if (cell_at(column, y).digit == digit) return y;
  return -1;
}

static int is_open(const Cell &cell) { return cell.digit == 0 && cell.mark != MARK_EXCLUDED; }

int sole_open_cell_in_block(int bn) {
  int answer = -1;
  for (int cn = 0; cn < 9; cn++) {
    if (is_open(block_cell_at(bn, cn))) {
      if (answer != -1) return -1;
      answer = cn;
    }
  }
  return answer;
}

int sole_open_cell_in_column(int column) {
  int answer = -1;
  for (int y = 0; y < 9; y++) {
    if (is_open(cell_at(column, y))) {
      if (answer != -1) return -1;
      answer = y;
    }
  }
  return answer;
}

int sole_open_cell_in_row(int row) {
  int answer = -1;
  for (int x = 0; x < 9; x++) {
    if (is_open(cell_at(x, row))) {
      if (answer != -1) return -1;
      answer = x;
    }
  }
  return answer;
}

int missing_digit_in_block(int bn) {
  int sum = 0;
  for (int cn = 0; cn < 9; cn++) sum += block_cell_at(bn, cn).digit;
  return 45 - sum;
}

int missing_digit_in_column(int column) {
  int sum = 0;
  for (int y = 0; y < 9; y++) sum += cell_at(column, y).digit;
  return 45 - sum;
}

int missing_digit_in_row(int row) {
  int sum = 0;
  for (int x = 0; x < 9; x++) sum += cell_at(x, row).digit;
  return 45 - sum;
}
