// The candidate grid: candidates from digits, the places of a digit in a unit, and applying a
// step to the grid alone.
#include "board.h"
#include "ladder.h"

int grid_unit_kind(int unit) { return unit < 9 ? UNIT_ROW : unit < 18 ? UNIT_COLUMN : UNIT_BLOCK; }

void grid_from_digits(Grid *g, const uint8_t digits[81]) {
  int seen[GRID_UNITS] = {};
  for (int c = 0; c < 81; c++) {
    g->digit[c] = digits[c];
    if (digits[c] == 0) continue;
    for (int k = 0; k < 3; k++) seen[grid_geometry.cell_units[c][k]] |= 1 << (digits[c] - 1);
  }
  for (int c = 0; c < 81; c++) {
    const uint8_t *u = grid_geometry.cell_units[c];
    g->cand[c] =
        digits[c] ? 0 : static_cast<uint16_t>(~(seen[u[0]] | seen[u[1]] | seen[u[2]]) & 0x1FF);
  }
  g->unique = 0;
}

int grid_places(const Grid *g, int unit, int digit) {
  int bit = 1 << (digit - 1), places = 0;
  for (int i = 0; i < 9; i++)
    if (g->cand[grid_geometry.unit_cells[unit][i]] & bit) places |= 1 << i;
  return places;
}

void grid_place_table(const Grid *g, GridPlaces *t) {
  for (int u = 0; u < GRID_UNITS; u++)
    for (int d = 0; d < 9; d++) t->of[u][d] = 0;
  for (int c = 0; c < 81; c++) {
    int r = grid_row(c), k = grid_column(c);
    // The cell's place in its row, its column and its block.
    int row_bit = 1 << k, column_bit = 1 << r, block_bit = 1 << ((r % 3) * 3 + k % 3);
    uint16_t *row = t->of[r], *column = t->of[9 + k], *block = t->of[18 + grid_block(c)];
    for (int m = g->cand[c]; m; m &= m - 1) {
      int d = __builtin_ctz(m);
      row[d] |= static_cast<uint16_t>(row_bit);
      column[d] |= static_cast<uint16_t>(column_bit);
      block[d] |= static_cast<uint16_t>(block_bit);
    }
  }
}

void grid_apply(Grid *g, const LadderStep *step) {
  for (int i = 0; i < step->eliminated_count; i++) {
    const CellDigit &e = step->eliminated[i];
    g->cand[e.cell] &= static_cast<uint16_t>(~(1 << (e.digit - 1)));
  }
  for (int i = 0; i < step->placed_count; i++) {
    const CellDigit &p = step->placed[i];
    g->digit[p.cell] = p.digit;
    g->cand[p.cell] = 0;
    for (int k = 0; k < 20; k++)
      g->cand[grid_geometry.peers[p.cell][k]] &= static_cast<uint16_t>(~(1 << (p.digit - 1)));
  }
}
