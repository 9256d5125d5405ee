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

namespace {

// A candidate mask spread out so that digit d's bit lands on bit 9 * d (digits 1..7 in `low`,
// 8 and 9 in `high`): shifted by a cell's index in a unit and joined over the unit's cells, the
// nine-bit fields are the unit's places of each digit, in place of a store per candidate.
struct Spread {
  uint64_t low[512];
  uint32_t high[512];
};
constexpr Spread make_spread() {
  Spread s{};
  for (int m = 0; m < 512; m++)
    for (int d = 0; d < 9; d++)
      if ((m >> d) & 1) {
        if (d < 7)
          s.low[m] |= 1ull << (9 * d);
        else
          s.high[m] |= 1u << (9 * (d - 7));
      }
  return s;
}
constexpr Spread spread = make_spread();

}  // namespace

void grid_place_table(const Grid *g, GridPlaces *t) {
  for (int u = 0; u < GRID_UNITS; u++) {
    uint64_t low = 0;
    uint32_t high = 0;
    for (int i = 0; i < 9; i++) {
      int m = g->cand[grid_geometry.unit_cells[u][i]] & 0x1FF;
      low |= spread.low[m] << i;
      high |= spread.high[m] << i;
    }
    for (int d = 0; d < 7; d++) t->of[u][d] = static_cast<uint16_t>((low >> (9 * d)) & 0x1FF);
    t->of[u][7] = static_cast<uint16_t>(high & 0x1FF);
    t->of[u][8] = static_cast<uint16_t>(high >> 9);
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
