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
    g->cand[c] = digits[c] ? 0 : (uint16_t)(~(seen[u[0]] | seen[u[1]] | seen[u[2]]) & 0x1FF);
  }
  g->unique = 0;
}

int grid_places(const Grid *g, int unit, int digit) {
  int bit = 1 << (digit - 1), places = 0;
  for (int i = 0; i < 9; i++)
    if (g->cand[grid_geometry.unit_cells[unit][i]] & bit) places |= 1 << i;
  return places;
}

void grid_apply(Grid *g, const LadderStep *step) {
  for (int i = 0; i < step->eliminated_count; i++) {
    const CellDigit &e = step->eliminated[i];
    g->cand[e.cell] &= (uint16_t) ~(1 << (e.digit - 1));
  }
  for (int i = 0; i < step->placed_count; i++) {
    const CellDigit &p = step->placed[i];
    g->digit[p.cell] = p.digit;
    g->cand[p.cell] = 0;
    for (int k = 0; k < 20; k++)
      g->cand[grid_geometry.peers[p.cell][k]] &= (uint16_t) ~(1 << (p.digit - 1));
  }
}
