// Which columns or rows of a block cannot take a digit, judged from the other two blocks of
// its stack or band; and the marking of ruled-out cells.
#include "board.h"
#include "solver.h"
#include "solver_internal.h"

namespace {

// Exactly two of three bits set.
int is_two_lines(int mask) { return mask == 3 || mask == 5 || mask == 6; }

// The reason cells of a neighbour: the cells of its full lines of the kind.
void mark_full_lines(int kind, int c, int full) {
  for (int i = 0; i < 3; i++)
    if (full & (1 << i))
      for (int k = 0; k < 3; k++) {
        CellXY cell = block_line_cell(kind, c, block_first_line(kind, c) + i, k);
        set_mark(cell.x, cell.y, MARK_REASON);
      }
}

// The geometry that band narrowing asks for at every turn, worked out when the program is
// built; [k] is 0 for columns and 1 for rows (kind - UNIT_COLUMN).
struct BandTables {
  int others[2][9][2];          // [k][bn]: the other two blocks its lines cross, in order
  unsigned char line_of[2][9];  // [k][cn]: bit of the block's line through cell cn
  unsigned char full[2][512];   // [k][filled cells]: the block's full lines
};

constexpr BandTables make_band_tables() {
  BandTables t{};
  for (int k = 0; k < 2; k++) {
    int kind = UNIT_COLUMN + k;
    for (int bn = 0; bn < 9; bn++) {
      int n = 0;
      for (int j = 0; j < 3; j++) {
        int c = line_block(kind, block_first_line(kind, bn), j);
        if (c != bn) t.others[k][bn][n++] = c;
      }
    }
    for (int cn = 0; cn < 9; cn++)
      t.line_of[k][cn] = static_cast<unsigned char>(1 << block_cell_line(kind, cn));
    for (int f = 0; f < 512; f++) {
      int lines = 0;
      for (int i = 0; i < 3; i++) {
        int line_cells = kind == UNIT_COLUMN ? 0111 << i : 07 << (3 * i);
        if ((f & line_cells) == line_cells) lines |= 1 << i;
      }
      t.full[k][f] = static_cast<unsigned char>(lines);
    }
  }
  return t;
}

constexpr BandTables band_tables = make_band_tables();

// Columns or rows, by kind: the block's lines closed to the digit by the other two blocks
// that those lines cross. The neighbours, lines and full lines come from the tables (they
// were worked out from the block numbers at each call). Forced inline into its callers, so
// that each one's kind and `marking` are worked out when the program is built.
__attribute__((always_inline)) inline int lines_ruled_out(int kind, int bn, int digit,
                                                          int marking) {
  const int k = kind - UNIT_COLUMN;
  int result = 0, other = 0, contributors = 0;
  for (int j = 0; j < 2; j++) {
    int c = band_tables.others[k][bn][j];
    int cn = find_in_block(c, digit);
    if (cn != -1) {
      // That line already has the digit, in every block it crosses.
      if (marking) block_set_mark(c, cn, MARK_REASON);
      result |= band_tables.line_of[k][cn];
      contributors++;
      continue;
    }
    int f = band_tables.full[k][block_filled_cells(c)];
    if (marking) mark_full_lines(kind, c, f);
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

// Bit 3i of `three` is row i's three cells together (a test of each row in turn before).
int full_rows_in_block(int bn) {
  int f = block_filled_cells(bn);
  int three = f & (f >> 1) & (f >> 2);
  return (three & 1) | ((three >> 2) & 2) | ((three >> 4) & 4);
}

void exclude_cell(int x, int y) {
  if (get_origin(x, y) == ORIGIN_NONE) set_mark(x, y, MARK_EXCLUDED);
}

void exclude_row_in_block(int bn, int row) { exclude_line_in_block(UNIT_ROW, bn, row); }

void exclude_column_in_block(int bn, int column) { exclude_line_in_block(UNIT_COLUMN, bn, column); }

int columns_ruled_out_by_stack(int bn, int digit) {
  return lines_ruled_out(UNIT_COLUMN, bn, digit, 1);
}

int rows_ruled_out_by_band(int bn, int digit) { return lines_ruled_out(UNIT_ROW, bn, digit, 1); }

int lines_ruled_out_in_block(int kind, int bn, int digit, int marking) {
  if (marking)
    return kind == UNIT_COLUMN ? lines_ruled_out(UNIT_COLUMN, bn, digit, 1)
                               : lines_ruled_out(UNIT_ROW, bn, digit, 1);
  return kind == UNIT_COLUMN ? lines_ruled_out(UNIT_COLUMN, bn, digit, 0)
                             : lines_ruled_out(UNIT_ROW, bn, digit, 0);
}

void mark_exclusions(int kind, int unit, int excluded) {
  for (; excluded; excluded &= excluded - 1) {
    CellXY cell = unit_cell(kind, unit, __builtin_ctz(excluded));
    exclude_cell(cell.x, cell.y);
  }
}
