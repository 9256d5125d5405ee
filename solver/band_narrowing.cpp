// Which columns or rows of a block cannot take a digit, judged from the other two blocks of
// its stack or band; and the marking of ruled-out cells.
#include "board.h"
#include "solver.h"

static int block_x0(int bn) { return (bn % 3) * 3; }
static int block_y0(int bn) { return (bn / 3) * 3; }

// Exactly two of three bits set.
static int is_two_lines(int mask) { return mask == 3 || mask == 5 || mask == 6; }

// From the block's filled cells, bit cn for each: column i is cells i, i + 3 and i + 6, row i
// is cells 3i to 3i + 2.
int full_columns_in_block(int bn) {
  int f = block_filled_cells(bn);
  return f & (f >> 3) & (f >> 6) & 7;
}

int full_rows_in_block(int bn) {
  int f = block_filled_cells(bn);
  int mask = 0;
  for (int i = 0; i < 3; i++)
    if (((f >> (3 * i)) & 7) == 7) mask |= 1 << i;
  return mask;
}

void exclude_cell(int x, int y) {
  if (get_origin(x, y) == ORIGIN_NONE) set_mark(x, y, MARK_EXCLUDED);
}

void exclude_row_in_block(int bn, int row) {
  for (int x = block_x0(bn); x < block_x0(bn) + 3; x++) exclude_cell(x, row);
}

void exclude_column_in_block(int bn, int column) {
  for (int y = block_y0(bn); y < block_y0(bn) + 3; y++) exclude_cell(column, y);
}

int columns_ruled_out_by_stack(int bn, int digit) {
  int result = 0, other = 0, contributors = 0;
  for (int j = 0; j < 3; j++) {
    int c = bn % 3 + 3 * j;
    if (c == bn) continue;
    int cn = find_in_block(c, digit);
    if (cn != -1) {
      // That column already has the digit, in every block of the stack.
      block_set_mark(c, cn, MARK_REASON);
      result |= 1 << (cn % 3);
      contributors++;
      continue;
    }
    int f = full_columns_in_block(c);
    for (int i = 0; i < 3; i++)
      if (f & (1 << i))
        for (int y = block_y0(c); y < block_y0(c) + 3; y++)
          set_mark(block_x0(c) + i, y, MARK_REASON);
    if (is_two_lines(f)) {
      // The neighbour can only take the digit in its third column.
      result |= 7 - f;
      contributors++;
    } else {
      other |= f;
    }
  }
  if (contributors == 1) {
    // The other neighbour is closed in the contributor's column and its own full one;
    // if those differ, it must take the digit in the third.
    int m = other | result;
    if (is_two_lines(m)) result |= 7 - m;
  }
  return result;
}

int rows_ruled_out_by_band(int bn, int digit) {
  int result = 0, other = 0, contributors = 0;
  for (int j = 0; j < 3; j++) {
    int c = (bn / 3) * 3 + j;
    if (c == bn) continue;
    int cn = find_in_block(c, digit);
    if (cn != -1) {
      block_set_mark(c, cn, MARK_REASON);
      result |= 1 << (cn / 3);
      contributors++;
      continue;
    }
    int f = full_rows_in_block(c);
    for (int i = 0; i < 3; i++)
      if (f & (1 << i))
        for (int x = block_x0(c); x < block_x0(c) + 3; x++)
          set_mark(x, block_y0(c) + i, MARK_REASON);
    if (is_two_lines(f)) {
      result |= 7 - f;
      contributors++;
    } else {
      other |= f;
    }
  }
  if (contributors == 1) {
    int m = other | result;
    if (is_two_lines(m)) result |= 7 - m;
  }
  return result;
}
