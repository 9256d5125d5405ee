// The candidate grid: candidates from digits, the places of a digit in a unit, and applying a
// step to the grid alone.
#include <string.h>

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

namespace {

// Each cell's units and its bit in each of them (its place in the unit's masks).
struct CellInUnits {
  uint8_t unit[81][3];
  uint16_t bit[81][3];
};
constexpr CellInUnits make_cell_in_units() {
  CellInUnits p{};
  for (int u = 0; u < GRID_UNITS; u++)
    for (int i = 0; i < 9; i++) {
      int c = grid_geometry.unit_cells[u][i], k = u < 9 ? 0 : u < 18 ? 1 : 2;
      p.unit[c][k] = static_cast<uint8_t>(u);
      p.bit[c][k] = static_cast<uint16_t>(1 << i);
    }
  return p;
}
constexpr CellInUnits cell_in_units = make_cell_in_units();

}  // namespace

void grid_place_table(const Grid *g, GridPlaces *t) {
  // Each candidate sets its bit in its three units' places of its digit: fewer stores than a
  // pass over every unit's cells, with a third of the cells or fewer empty.
  memset(t, 0, sizeof *t);
  for (int c = 0; c < 81; c++) {
    const uint8_t *unit = cell_in_units.unit[c];
    const uint16_t *bit = cell_in_units.bit[c];
    for (int m = g->cand[c] & 0x1FF; m; m &= m - 1) {
      int d = __builtin_ctz(m);
      t->of[unit[0]][d] |= bit[0];
      t->of[unit[1]][d] |= bit[1];
      t->of[unit[2]][d] |= bit[2];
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
