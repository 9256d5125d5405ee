// Single-digit patterns: chains of one digit built from strong links (a unit with only two
// places of the digit: one of them holds it).
//
// Skyscraper: two parallel lines with two places each, one end of each in a common cross line.
// Those two ends cannot both hold the digit, so one of the other ends (the tops) does: the
// cells that see both tops lose it.
// Two-string kite: a row and a column with two places each, one end of each in a common block:
// the same reasoning leaves the digit in the row's or the column's other end.
// Empty rectangle: a block whose places lie on one row and one column of it (the cross), and a
// line with two places, one end on the cross's row (or column) outside the block. The cell on
// the cross's column (row) in line with the far end cannot hold the digit: if it did, the far
// end would not, the near end would, and the block would be left without a place.
#include "rung_cells.h"
#include "rung_memo.h"
#include "rungs.h"

namespace {

// Line `line` (0..8) of the kind: rows are units 0..8, columns 9..17; place bit i of a row is
// column i, of a column row i.
int line_cell(int rows, int line, int i) { return rows ? 9 * line + i : 9 * i + line; }

// The digit leaves every cell that sees both `a` and `b`.
void eliminate_seeing_both(const Grid *g, LadderStep *out, int a, int b, int d) {
  for (Cells s = peer_cells.of[a] & peer_cells.of[b]; !cells_empty(s); s = cells_rest(s))
    step_eliminate(out, g, cells_first(s), d);
}

void explain_cells(LadderStep *out, const int *cells, int n, int d) {
  for (int i = 0; i < n; i++) {
    step_reason_cell(out, cells[i]);
    step_reason_candidate(out, cells[i], d);
  }
}

// The empty rectangle in block `b` with its cross on the block's row `row` and column `column`
// (both 0..8), with a strong link in a line of the kind `rows` outside the block's band (rows)
// or stack (columns). Answers 1 when it removes the digit somewhere.
int empty_rectangle_link(const Grid *g, const GridPlaces &t, LadderStep *out, int b, int row,
                         int column, int rows, int d) {
  // For a link in a column, the near end lies on the cross's row and the target on the cross's
  // column; for a link in a row, the other way round.
  int cross_near = rows ? column : row, cross_far = rows ? row : column;
  int first = rows ? (b / 3) * 3 : (b % 3) * 3;  // the block's band (rows) or stack (columns)
  for (int line = 0; line < 9; line++) {
    if (line >= first && line < first + 3) continue;
    int places = t.of[rows ? line : 9 + line][d - 1];
    if (grid_count(places) != 2 || !(places & (1 << cross_near))) continue;
    int far = __builtin_ctz(places & ~(1 << cross_near));
    int other_first = rows ? (b % 3) * 3 : (b / 3) * 3;
    if (far >= other_first && far < other_first + 3) continue;
    int near_cell = line_cell(rows, line, cross_near), far_cell = line_cell(rows, line, far);
    int target = rows ? 9 * cross_far + far : 9 * far + cross_far;
    step_begin(out, TECH_EMPTY_RECTANGLE, 1 << (d - 1));
    step_eliminate(out, g, target, d);
    if (!step_found(out)) continue;
    step_region(out, 18 + b, 0);
    step_region(out, rows ? line : 9 + line, 0);
    for (int i = 0; i < 9; i++) {
      int c = grid_geometry.unit_cells[18 + b][i];
      if (g->cand[c] & (1 << (d - 1))) {
        step_reason_cell(out, c);
        step_reason_candidate(out, c, d);
      }
    }
    const int cells[2] = {near_cell, far_cell};
    explain_cells(out, cells, 2, d);
    step_link(out, near_cell, d, far_cell, d, 1);
    return 1;
  }
  return 0;
}

}  // namespace

// Each rung tries the digits in turn, so that the digits before one that makes a step are known
// to make none.
int rung_skyscraper(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  int skip = barren_digits(DIGIT_RUNG_SKYSCRAPER, v);
  for (int d = 1; d <= 9; d++) {
    if (skip & (1 << (d - 1))) continue;
    for (int rows = 1; rows >= 0; rows--) {
      int places[9];
      for (int line = 0; line < 9; line++)
        places[line] = v.places.of[rows ? line : 9 + line][d - 1];
      for (int l1 = 0; l1 < 9; l1++) {
        if (grid_count(places[l1]) != 2) continue;
        for (int l2 = l1 + 1; l2 < 9; l2++) {
          if (grid_count(places[l2]) != 2) continue;
          // One common cross line: both in common is an X-wing, none no chain.
          int common = places[l1] & places[l2];
          if (grid_count(common) != 1) continue;
          int base = __builtin_ctz(common);
          int top1 = line_cell(rows, l1, __builtin_ctz(places[l1] & ~common));
          int top2 = line_cell(rows, l2, __builtin_ctz(places[l2] & ~common));
          int base1 = line_cell(rows, l1, base), base2 = line_cell(rows, l2, base);
          step_begin(out, TECH_SKYSCRAPER, 1 << (d - 1));
          eliminate_seeing_both(g, out, top1, top2, d);
          if (!step_found(out)) continue;
          int unit = rows ? 0 : 9;
          step_region(out, unit + l1, 0);
          step_region(out, unit + l2, 0);
          const int cells[4] = {top1, base1, base2, top2};
          explain_cells(out, cells, 4, d);
          step_link(out, top1, d, base1, d, 1);
          step_link(out, base1, d, base2, d, 0);
          step_link(out, base2, d, top2, d, 1);
          note_barren(DIGIT_RUNG_SKYSCRAPER, v, ((1 << (d - 1)) - 1) & ~skip);
          return 1;
        }
      }
    }
  }
  note_barren(DIGIT_RUNG_SKYSCRAPER, v, 0x1FF & ~skip);
  return 0;
}

int rung_two_string_kite(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  int skip = barren_digits(DIGIT_RUNG_TWO_STRING_KITE, v);
  for (int d = 1; d <= 9; d++) {
    if (skip & (1 << (d - 1))) continue;
    for (int row = 0; row < 9; row++) {
      int row_places = v.places.of[row][d - 1];
      if (grid_count(row_places) != 2) continue;
      for (int column = 0; column < 9; column++) {
        int column_places = v.places.of[9 + column][d - 1];
        if (grid_count(column_places) != 2) continue;
        int r[2], c[2];
        r[0] = 9 * row + __builtin_ctz(row_places);
        r[1] = 9 * row + 31 - __builtin_clz(row_places);
        c[0] = 9 * __builtin_ctz(column_places) + column;
        c[1] = 9 * (31 - __builtin_clz(column_places)) + column;
        for (int i = 0; i < 2; i++)
          for (int j = 0; j < 2; j++) {
            // The row's end r[i] and the column's end c[j] share a block; four cells apart.
            int near_row = r[i], near_column = c[j], far_row = r[1 - i], far_column = c[1 - j];
            if (grid_block(near_row) != grid_block(near_column)) continue;
            if (near_row == near_column || near_row == far_column || far_row == near_column ||
                far_row == far_column)
              continue;
            step_begin(out, TECH_TWO_STRING_KITE, 1 << (d - 1));
            eliminate_seeing_both(g, out, far_row, far_column, d);
            if (!step_found(out)) continue;
            step_region(out, row, 0);
            step_region(out, 9 + column, 0);
            step_region(out, 18 + grid_block(near_row), 0);
            const int cells[4] = {far_row, near_row, near_column, far_column};
            explain_cells(out, cells, 4, d);
            step_link(out, far_row, d, near_row, d, 1);
            step_link(out, near_row, d, near_column, d, 0);
            step_link(out, near_column, d, far_column, d, 1);
            note_barren(DIGIT_RUNG_TWO_STRING_KITE, v, ((1 << (d - 1)) - 1) & ~skip);
            return 1;
          }
      }
    }
  }
  note_barren(DIGIT_RUNG_TWO_STRING_KITE, v, 0x1FF & ~skip);
  return 0;
}

int rung_empty_rectangle(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  int skip = barren_digits(DIGIT_RUNG_EMPTY_RECTANGLE, v);
  for (int d = 1; d <= 9; d++) {
    if (skip & (1 << (d - 1))) continue;
    for (int b = 0; b < 9; b++) {
      int places = v.places.of[18 + b][d - 1];
      if (grid_count(places) < 2) continue;
      for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
          int on_row = 7 << (3 * r), on_column = 0111 << c;
          // Within the cross, and on both of its lines beyond their common cell: places on one
          // line alone are locked candidates.
          if ((places & ~(on_row | on_column)) || !(places & ~on_row) || !(places & ~on_column))
            continue;
          int row = (b / 3) * 3 + r, column = (b % 3) * 3 + c;
          if (empty_rectangle_link(g, v.places, out, b, row, column, 0, d) ||
              empty_rectangle_link(g, v.places, out, b, row, column, 1, d)) {
            note_barren(DIGIT_RUNG_EMPTY_RECTANGLE, v, ((1 << (d - 1)) - 1) & ~skip);
            return 1;
          }
        }
    }
  }
  note_barren(DIGIT_RUNG_EMPTY_RECTANGLE, v, 0x1FF & ~skip);
  return 0;
}
