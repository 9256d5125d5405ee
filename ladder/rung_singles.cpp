// Singles on candidates: the last empty cell of a unit (full house), the one place of a digit
// in a unit (hidden single), the one candidate of a cell (naked single).
#include "rung_memo.h"
#include "rungs.h"

namespace {

int only_digit(int mask) { return __builtin_ctz(mask) + 1; }

// Whether a set holds exactly one cell.
int one_cell(Cells s) {
  return s.lo ? (s.lo & (s.lo - 1)) == 0 && s.hi == 0 : s.hi != 0 && (s.hi & (s.hi - 1)) == 0;
}

}  // namespace

int rung_full_house(const Grid *g, LadderStep *out) {
  Cells open{0, 0};
  for (int c = 0; c < 81; c++)
    if (g->digit[c] == 0) open = open | cells_of(c);
  for (int u = 0; u < GRID_UNITS; u++) {
    Cells left = open & unit_cells.of[u];
    if (!one_cell(left)) continue;
    int empty = cells_first(left);
    // The one candidate left is the unit's missing digit unless the board contradicts itself.
    if (grid_count(g->cand[empty]) != 1) continue;
    int d = only_digit(g->cand[empty]);
    step_begin(out, TECH_FULL_HOUSE, 0);
    step_place(out, g, empty, d);
    step_region(out, u, 0);
    for (int i = 0; i < 9; i++) {
      int c = grid_geometry.unit_cells[u][i];
      if (c != empty) step_reason_cell(out, c);
    }
    return 1;
  }
  return 0;
}

int rung_hidden_single(const Grid *g, LadderStep *out) {
  // Blocks first, then rows and columns, as the basic rules narrow.
  static const int order[3] = {18, 0, 9};
  const GridPlaces &t = grid_view(g).places;
  for (int d = 1; d <= 9; d++)
    for (int o = 0; o < 3; o++)
      for (int k = 0; k < 9; k++) {
        int u = order[o] + k;
        int places = t.of[u][d - 1];
        if (grid_count(places) != 1) continue;
        int cell = grid_geometry.unit_cells[u][__builtin_ctz(places)];
        step_begin(out, TECH_HIDDEN_SINGLE, 1 << (d - 1));
        step_place(out, g, cell, d);
        step_region(out, u, 0);
        step_reason_candidate(out, cell, d);
        return 1;
      }
  return 0;
}

int rung_naked_single(const Grid *g, LadderStep *out) {
  for (int c = 0; c < 81; c++) {
    if (g->digit[c] != 0 || grid_count(g->cand[c]) != 1) continue;
    step_begin(out, TECH_NAKED_SINGLE, 0);
    step_place(out, g, c, only_digit(g->cand[c]));
    step_reason_candidate(out, c, only_digit(g->cand[c]));
    return 1;
  }
  return 0;
}
