// Which columns or rows of a block cannot take a digit, judged from the other two blocks of
// its stack or band; and the marking of ruled-out cells.
#include "board.h"
#include "solver.h"

namespace {

// Exactly two of three bits set.
int is_two_lines(int mask) { return mask == 3 || mask == 5 || mask == 6; }

int full_lines_in_block(int kind, int bn) {
  return kind == UNIT_COLUMN ? full_columns_in_block(bn) : full_rows_in_block(bn);
}

// Columns or rows, by kind: the block's lines closed to the digit by the other two blocks
// that those lines cross. Forced inline into its two callers, so that each one's kind is
// worked out when the program is built (kept as one copy, it tests the kind at every turn).
__attribute__((always_inline)) inline int lines_ruled_out(int kind, int bn, int digit) {
  int result = 0, other = 0, contributors = 0;
  for (int j = 0; j < 3; j++) {
    int c = line_block(kind, block_first_line(kind, bn), j);
    if (c == bn) continue;
    int cn = find_in_block(c, digit);
    if (cn != -1) {
      // That line already has the digit, in every block it crosses.
      block_set_mark(c, cn, MARK_REASON);
      result |= 1 << block_cell_line(kind, cn);
      contributors++;
      continue;
    }
    int f = full_lines_in_block(kind, c);
    for (int i = 0; i < 3; i++)
      if (f & (1 << i))
        for (int k = 0; k < 3; k++) {
          CellXY cell = block_line_cell(kind, c, block_first_line(kind, c) + i, k);
          set_mark(cell.x, cell.y, MARK_REASON);
        }
    if (is_two_lines(f)) {
      // The neighbour can only take the digit in its third line.
      result |= 7 - f;
      contributors++;
    } else {
      other |= f;
    }
  }
  if (contributors == 1) {
    // The other neighbour is closed in the contributor's line and its own full one; if those
    // differ, it must take the digit in the third.
    int m = other | result;
    if (is_two_lines(m)) result |= 7 - m;
  }
  return result;
}

inline void exclude_line_in_block(int kind, int bn, int line) {
  for (int k = 0; k < 3; k++) {
    CellXY cell = block_line_cell(kind, bn, line, k);
    exclude_cell(cell.x, cell.y);
  }
}

}  // namespace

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

void exclude_row_in_block(int bn, int row) { exclude_line_in_block(UNIT_ROW, bn, row); }

void exclude_column_in_block(int bn, int column) { exclude_line_in_block(UNIT_COLUMN, bn, column); }

int columns_ruled_out_by_stack(int bn, int digit) {
  return lines_ruled_out(UNIT_COLUMN, bn, digit);
}

int rows_ruled_out_by_band(int bn, int digit) { return lines_ruled_out(UNIT_ROW, bn, digit); }
