// Naked and hidden subsets: n cells of a unit whose candidates are only n digits take those
// digits, so the unit's other cells lose them; n digits of a unit with only n places fill
// those cells, so the cells lose their other candidates.
#include <string.h>

#include "rung_cells.h"
#include "rung_memo.h"
#include "rung_sets.h"
#include "rungs.h"

namespace {

const int naked_technique[5] = {0, 0, TECH_NAKED_PAIR, TECH_NAKED_TRIPLE, TECH_NAKED_QUAD};
const int hidden_technique[5] = {0, 0, TECH_HIDDEN_PAIR, TECH_HIDDEN_TRIPLE, TECH_HIDDEN_QUAD};

// A naked subset of a unit rests on the unit's cells' candidates, and removes something only
// where the units it shares hold its digits elsewhere: while no cell gains a candidate or loses
// its digit, a unit whose places are those it last found nothing on has nothing again. By
// size: the grid of the last call, and the places of each unit noted since the grid began to
// lose candidates only.
struct NakedMemo {
  int valid;
  uint8_t digit[81];
  uint16_t cand[81];
  int known;
  uint16_t places[GRID_UNITS][9];
};
NakedMemo naked_memo[5];

// Takes the grid as the memo's last; forgets the units noted unless the grid only lost
// candidates since.
void follow_grid(NakedMemo &memo, const Grid *g) {
  int narrowed = memo.valid;
  for (int c = 0; c < 81 && narrowed; c++)
    if ((g->cand[c] & ~memo.cand[c]) || (memo.digit[c] && g->digit[c] != memo.digit[c]))
      narrowed = 0;
  if (!narrowed) memo.known = 0;
  memcpy(memo.cand, g->cand, sizeof memo.cand);
  memcpy(memo.digit, g->digit, sizeof memo.digit);
  memo.valid = 1;
}

int same_places(const uint16_t *a, const uint16_t *b) { return memcmp(a, b, 9 * sizeof *a) == 0; }

int naked_subset(const Grid *g, LadderStep *out, int n) {
  const GridPlaces &t = grid_view(g).places;
  NakedMemo &memo = naked_memo[n];
  follow_grid(memo, g);
  for (int u = 0; u < GRID_UNITS; u++) {
    if (((memo.known >> u) & 1) && same_places(memo.places[u], t.of[u])) continue;
    int eligible = 0, cand[9];
    for (int i = 0; i < 9; i++) {
      cand[i] = g->cand[grid_geometry.unit_cells[u][i]];
      int count = grid_count(cand[i]);
      if (count >= 2 && count <= n) eligible |= 1 << i;
    }
    if (grid_count(eligible) < n) continue;
    // The sets of eligible cells in increasing order, with no more than n digits among them;
    // few cells are eligible as a rule.
    ChosenSets sets;
    chosen_sets(eligible, n, cand, n, sets);
    for (int set = 0; set < sets.count; set++) {
      int cells = sets.set[set], digits = sets.all[set];
      if (grid_count(digits) != n) continue;
      // The cells as a set, and the units holding all of them (bit `unit`): the unit itself,
      // and the block or line they also share.
      Cells members{0, 0};
      int shared = (1 << GRID_UNITS) - 1;
      for (int m = cells; m; m &= m - 1) {
        int c = grid_geometry.unit_cells[u][__builtin_ctz(m)];
        members = members | cells_of(c);
        const uint8_t *units = grid_geometry.cell_units[c];
        shared &= (1 << units[0]) | (1 << units[1]) | (1 << units[2]);
      }
      // Each of those units loses the digits elsewhere. A subset found before has left them
      // nothing, as a rule: that is seen before the step is begun.
      int loses = 0;
      for (int units = shared; units && !loses; units &= units - 1) {
        int other = __builtin_ctz(units);
        for (int i = 0; i < 9; i++) {
          int c = grid_geometry.unit_cells[other][i];
          if (g->digit[c] == 0 && !cells_has(members, c) && (g->cand[c] & digits)) loses = 1;
        }
      }
      if (!loses) continue;
      step_begin(out, naked_technique[n], digits);
      for (int units = shared; units; units &= units - 1) {
        int other = __builtin_ctz(units);
        int before = out->eliminated_count;
        for (int i = 0; i < 9; i++) {
          int c = grid_geometry.unit_cells[other][i];
          if (g->digit[c] != 0 || cells_has(members, c)) continue;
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
    // Nothing in this unit (the sets above, or too few cells to make one).
    for (int d = 0; d < 9; d++) memo.places[u][d] = t.of[u][d];
    memo.known |= 1 << u;
  }
  return 0;
}

// A hidden subset of a unit rests on the unit's cells' candidates alone, which its places of
// each digit spell out: by size and unit, the places on which it last found nothing, and a
// bit for each unit once noted. Such a unit is passed over while its places stay the same.
struct BarrenUnits {
  int known;
  uint16_t places[GRID_UNITS][9];
};
BarrenUnits barren_units[5];

int hidden_subset(const Grid *g, LadderStep *out, int n) {
  const GridPlaces &t = grid_view(g).places;
  BarrenUnits &barren = barren_units[n];
  for (int u = 0; u < GRID_UNITS; u++) {
    if (((barren.known >> u) & 1) && same_places(barren.places[u], t.of[u])) continue;
    int places[9], eligible = 0;  // by digit - 1
    for (int d = 1; d <= 9; d++) {
      places[d - 1] = t.of[u][d - 1];
      int count = grid_count(places[d - 1]);
      if (count >= 1 && count <= n) eligible |= 1 << (d - 1);
    }
    if (grid_count(eligible) < n) continue;
    // The sets of eligible digits in increasing order, with no more than n places among them.
    ChosenSets sets;
    chosen_sets(eligible, n, places, n, sets);
    for (int set = 0; set < sets.count; set++) {
      int digits = sets.set[set], cells = sets.all[set];
      if (grid_count(cells) != n) continue;
      // The cells lose their other candidates, if they have any left.
      int others = 0;
      for (int m = cells; m; m &= m - 1)
        others |= g->cand[grid_geometry.unit_cells[u][__builtin_ctz(m)]] & ~digits;
      if (!others) continue;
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
    // Nothing in this unit (the sets above, or too few digits to make one).
    for (int d = 0; d < 9; d++) barren.places[u][d] = t.of[u][d];
    barren.known |= 1 << u;
  }
  return 0;
}

}  // namespace

void forget_subsets() {
  for (BarrenUnits &b : barren_units) b.known = 0;
  for (NakedMemo &m : naked_memo) m.known = 0;
}

int rung_naked_pair(const Grid *g, LadderStep *out) { return naked_subset(g, out, 2); }
int rung_naked_triple(const Grid *g, LadderStep *out) { return naked_subset(g, out, 3); }
int rung_naked_quad(const Grid *g, LadderStep *out) { return naked_subset(g, out, 4); }
int rung_hidden_pair(const Grid *g, LadderStep *out) { return hidden_subset(g, out, 2); }
int rung_hidden_triple(const Grid *g, LadderStep *out) { return hidden_subset(g, out, 3); }
int rung_hidden_quad(const Grid *g, LadderStep *out) { return hidden_subset(g, out, 4); }
