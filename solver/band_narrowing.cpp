// Which columns or rows of a block cannot take a digit, judged from the other two blocks of
// its stack or band; and the marking of ruled-out cells.
#include "board.h"
#include "solver.h"
#include "solver_internal.h"

namespace {

// The reason cells of a neighbour: the cells of its full lines of the kind.
void mark_full_lines(int kind, int c, int full) {
  for (int i = 0; i < 3; i++)
    if (full & (1 << i))
      for (int k = 0; k < 3; k++) {
        CellXY cell = block_line_cell(kind, c, block_first_line(kind, c) + i, k);
        set_mark(cell.x, cell.y, MARK_REASON);
      }
}

// What a neighbour tells about the digit in the lines of a kind, as one byte: bits 0..2 the
// lines it closes in the block under study, bit 6 set when it closes any (it contributes),
// bits 3..5 its full lines when it does not.
const int contributes = 64;

// The band narrowing's geometry and the neighbours' bytes, worked out when the program is
// built; [k] is 0 for columns and 1 for rows (kind - UNIT_COLUMN).
struct BandTables {
  int others[2][9][2];            // [k][bn]: the other two blocks its lines cross, in order
  unsigned char full[2][512];     // [k][filled cells]: the block's full lines
  unsigned char holding[2][512];  // [k][cells holding the digit, not 0]: its byte
  unsigned char lacking[2][512];  // [k][filled cells]: the byte of a block without the digit
  unsigned char third[8];         // [lines]: the third line of two, else 0
};

// Exactly two of three bits set.
constexpr int is_two_lines(int mask) { return mask == 3 || mask == 5 || mask == 6; }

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
    for (int cells = 1; cells < 512; cells++) {
      // The line through its first such cell already has the digit, in every block it crosses.
      int cn = 0;
      while (!(cells & (1 << cn))) cn++;
      t.holding[k][cells] =
          static_cast<unsigned char>(1 << block_cell_line(kind, cn) | contributes);
    }
    for (int f = 0; f < 512; f++) {
      int lines = 0;
      for (int i = 0; i < 3; i++) {
        int line_cells = kind == UNIT_COLUMN ? 0111 << i : 07 << (3 * i);
        if ((f & line_cells) == line_cells) lines |= 1 << i;
      }
      t.full[k][f] = static_cast<unsigned char>(lines);
      // A neighbour with two full lines can only take the digit in its third.
      t.lacking[k][f] =
          static_cast<unsigned char>(is_two_lines(lines) ? (7 - lines) | contributes : lines << 3);
    }
  }
  for (int m = 0; m < 8; m++) t.third[m] = static_cast<unsigned char>(is_two_lines(m) ? 7 - m : 0);
  return t;
}

constexpr BandTables band_tables = make_band_tables();

// Both bytes are read and one chosen without a jump: whether a neighbour holds the digit
// follows no pattern that a branch predictor could learn.
inline int neighbour_byte(int k, int c, int digit) {
  int cells = block_digit_cells(c, digit);
  int holding = band_tables.holding[k][cells];  // 0 for no cells
  int lacking = band_tables.lacking[k][block_filled_cells(c)];
  int held = -(cells != 0);
  return (holding & held) | (lacking & ~held);
}

// Columns or rows, by kind: the block's lines closed to the digit by the other two blocks
// that those lines cross. Each neighbour's part comes from a table (it was worked out from
// the neighbour's cells and full lines at each call). Inline, so that each caller's kind is
// worked out when the program is built.
inline int lines_ruled_out(int kind, int bn, int digit) {
  const int k = kind - UNIT_COLUMN;
  int a = neighbour_byte(k, band_tables.others[k][bn][0], digit);
  int b = neighbour_byte(k, band_tables.others[k][bn][1], digit);
  int result = (a | b) & 7;
  // With one contributor, the other neighbour is closed in the contributor's line and its own
  // full one; if those differ, it must take the digit in the third. Chosen without a jump.
  int one_contributor = -(((a ^ b) & contributes) != 0);
  return result | (band_tables.third[((a | b) >> 3 & 7) | result] & one_contributor);
}

// The reasons of lines_ruled_out: each neighbour's cell holding the digit, or the cells of its
// full lines.
void mark_reasons(int kind, int bn, int digit) {
  const int k = kind - UNIT_COLUMN;
  for (int j = 0; j < 2; j++) {
    int c = band_tables.others[k][bn][j];
    int cn = find_in_block(c, digit);
    if (cn != -1)
      block_set_mark(c, cn, MARK_REASON);
    else
      mark_full_lines(kind, c, band_tables.full[k][block_filled_cells(c)]);
  }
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
  mark_reasons(UNIT_COLUMN, bn, digit);
  return lines_ruled_out(UNIT_COLUMN, bn, digit);
}

int rows_ruled_out_by_band(int bn, int digit) {
  mark_reasons(UNIT_ROW, bn, digit);
  return lines_ruled_out(UNIT_ROW, bn, digit);
}

int lines_ruled_out_in_block(int kind, int bn, int digit, int marking) {
  if (marking) mark_reasons(kind, bn, digit);
  return kind == UNIT_COLUMN ? lines_ruled_out(UNIT_COLUMN, bn, digit)
                             : lines_ruled_out(UNIT_ROW, bn, digit);
}

void mark_exclusions(int kind, int unit, int excluded) {
  for (; excluded; excluded &= excluded - 1) {
    CellXY cell = unit_cell(kind, unit, __builtin_ctz(excluded));
    exclude_cell(cell.x, cell.y);
  }
}
