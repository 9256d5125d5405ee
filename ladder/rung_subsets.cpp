// Naked and hidden subsets: n cells of a unit whose candidates are only n digits take those
// digits, so the unit's other cells lose them; n digits of a unit with only n places fill
// those cells, so the cells lose their other candidates.
#include "rung_memo.h"
#include "rung_sets.h"
#include "rungs.h"

static const int naked_technique[5] = {0, 0, TECH_NAKED_PAIR, TECH_NAKED_TRIPLE, TECH_NAKED_QUAD};
static const int hidden_technique[5] = {0, 0, TECH_HIDDEN_PAIR, TECH_HIDDEN_TRIPLE,
                                        TECH_HIDDEN_QUAD};

// 1 when every cell of the unit's cell mask lies in unit `other`.
static int within(int unit, int cells, int other) {
  for (int i = 0; i < 9; i++) {
    if (!(cells & (1 << i))) continue;
    const uint8_t *u = grid_geometry.cell_units[grid_geometry.unit_cells[unit][i]];
    if (u[0] != other && u[1] != other && u[2] != other) return 0;
  }
  return 1;
}

static int naked_subset(const Grid *g, LadderStep *out, int n) {
  for (int u = 0; u < GRID_UNITS; u++) {
    int eligible = 0;
    for (int i = 0; i < 9; i++) {
      int count = grid_count(g->cand[grid_geometry.unit_cells[u][i]]);
      if (count >= 2 && count <= n) eligible |= 1 << i;
    }
    if (grid_count(eligible) < n) continue;
    // The sets of eligible cells in increasing order; few cells are eligible as a rule.
    uint16_t sets[MAX_CHOSEN_SETS];
    int set_count = chosen_sets(eligible, n, sets);
    for (int set = 0; set < set_count; set++) {
      int cells = sets[set];
      int digits = 0;
      for (int m = cells; m; m &= m - 1)
        digits |= g->cand[grid_geometry.unit_cells[u][__builtin_ctz(m)]];
      if (grid_count(digits) != n) continue;
      step_begin(out, naked_technique[n], digits);
      // Every unit that holds all the cells loses the digits elsewhere: the unit itself, and
      // the block or line they also share.
      for (int other = 0; other < GRID_UNITS; other++) {
        if (other != u && !within(u, cells, other)) continue;
        int before = out->eliminated_count;
        for (int i = 0; i < 9; i++) {
          int c = grid_geometry.unit_cells[other][i];
          if (g->digit[c] != 0) continue;
          int mine = 0;
          for (int k = 0; k < 9; k++)
            if ((cells & (1 << k)) && grid_geometry.unit_cells[u][k] == c) mine = 1;
          if (mine) continue;
          for (int d = 1; d <= 9; d++)
            if (digits & (1 << (d - 1))) step_eliminate(out, g, c, d);
        }
        if (out->eliminated_count > before) step_region(out, other, 1);
      }
      if (!step_found(out)) continue;
      for (int i = 0; i < 9; i++) {
        if (!(cells & (1 << i))) continue;
        int c = grid_geometry.unit_cells[u][i];
        step_reason_cell(out, c);
        for (int d = 1; d <= 9; d++)
          if (g->cand[c] & (1 << (d - 1))) step_reason_candidate(out, c, d);
      }
      return 1;
    }
  }
  return 0;
}

static int hidden_subset(const Grid *g, LadderStep *out, int n) {
  const GridPlaces &t = grid_view(g).places;
  for (int u = 0; u < GRID_UNITS; u++) {
    int places[10], eligible = 0;
    for (int d = 1; d <= 9; d++) {
      places[d] = t.of[u][d - 1];
      int count = grid_count(places[d]);
      if (count >= 1 && count <= n) eligible |= 1 << (d - 1);
    }
    if (grid_count(eligible) < n) continue;
    uint16_t sets[MAX_CHOSEN_SETS];
    int set_count = chosen_sets(eligible, n, sets);
    for (int set = 0; set < set_count; set++) {
      int digits = sets[set];
      int cells = 0;
      for (int m = digits; m; m &= m - 1) cells |= places[__builtin_ctz(m) + 1];
      if (grid_count(cells) != n) continue;
      step_begin(out, hidden_technique[n], digits);
      for (int i = 0; i < 9; i++) {
        if (!(cells & (1 << i))) continue;
        int c = grid_geometry.unit_cells[u][i];
        for (int d = 1; d <= 9; d++)
          if (!(digits & (1 << (d - 1)))) step_eliminate(out, g, c, d);
      }
      if (!step_found(out)) continue;
      step_region(out, u, 0);
      for (int i = 0; i < 9; i++) {
        if (!(cells & (1 << i))) continue;
        int c = grid_geometry.unit_cells[u][i];
        step_reason_cell(out, c);
        for (int d = 1; d <= 9; d++)
          if ((digits & g->cand[c]) & (1 << (d - 1))) step_reason_candidate(out, c, d);
      }
      return 1;
    }
  }
  return 0;
}

int rung_naked_pair(const Grid *g, LadderStep *out) { return naked_subset(g, out, 2); }
int rung_naked_triple(const Grid *g, LadderStep *out) { return naked_subset(g, out, 3); }
int rung_naked_quad(const Grid *g, LadderStep *out) { return naked_subset(g, out, 4); }
int rung_hidden_pair(const Grid *g, LadderStep *out) { return hidden_subset(g, out, 2); }
int rung_hidden_triple(const Grid *g, LadderStep *out) { return hidden_subset(g, out, 3); }
int rung_hidden_quad(const Grid *g, LadderStep *out) { return hidden_subset(g, out, 4); }
