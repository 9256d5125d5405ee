// The capped run: singles on candidates placed until none is left, then the first rung of the
// ladder beyond singles that applies, its score held against the cap, and so on.
#include "technique_run.h"

#include <string.h>

#include "ladder.h"

namespace {

// The ladder's first rungs are the three singles, which the run places itself.
const int first_rung_beyond_singles = 3;

int lowest_scores[64];
int lowest_scores_known;

void know_lowest_scores() {
  if (lowest_scores_known) return;
  for (int r = 0; r < ladder_rung_count; r++) {
    lowest_scores[r] = 1000;
    for (int t = 0; t < TECH_COUNT; t++)
      if (strcmp(technique_info[t].id, ladder_rungs[r].what) == 0)
        lowest_scores[r] = technique_info[t].score;
  }
  lowest_scores_known = 1;
}

int relies_on_uniqueness(int technique) {
  return technique == TECH_UNIQUE_RECTANGLE_1 || technique == TECH_UNIQUE_RECTANGLE_2 ||
         technique == TECH_UNIQUE_RECTANGLE_4 || technique == TECH_BUG_PLUS_1 ||
         technique == TECH_FORCING_NET;
}

void place(Grid *g, int cell, int digit) {
  g->digit[cell] = static_cast<uint8_t>(digit);
  g->cand[cell] = 0;
  uint16_t keep = static_cast<uint16_t>(~(1 << (digit - 1)));
  for (int k = 0; k < 20; k++) g->cand[grid_geometry.peers[cell][k]] &= keep;
}

// Places singles until none is left: 1 when the grid is full, 0 when not, -1 on a
// contradiction (a cell without candidates, a digit without a place in a unit).
int place_singles(Grid *g) {
  for (;;) {
    int changed = 0, empty = 0;
    for (int c = 0; c < 81; c++) {
      if (g->digit[c]) continue;
      int m = g->cand[c];
      if (m == 0) return -1;
      if ((m & (m - 1)) == 0) {
        place(g, c, __builtin_ctz(static_cast<unsigned>(m)) + 1);
        changed = 1;
      } else {
        empty++;
      }
    }
    if (empty == 0) return 1;
    if (changed) continue;
    GridPlaces t;
    grid_place_table(g, &t);
    for (int u = 0; u < GRID_UNITS; u++) {
      int held = 0;
      for (int i = 0; i < 9; i++) {
        int d = g->digit[grid_geometry.unit_cells[u][i]];
        if (d) held |= 1 << (d - 1);
      }
      for (int d = 1; d <= 9; d++) {
        if (held & (1 << (d - 1))) continue;
        int places = t.of[u][d - 1];
        if (places == 0) return -1;
        if ((places & (places - 1)) == 0) {
          int cell = grid_geometry.unit_cells[u][__builtin_ctz(static_cast<unsigned>(places))];
          // An earlier placement of this pass may have taken the place away.
          if (g->digit[cell] || !(g->cand[cell] & (1 << (d - 1)))) continue;
          place(g, cell, d);
          changed = 1;
          held |= 1 << (d - 1);
        }
      }
    }
    if (!changed) return 0;
  }
}

LadderStep step;

}  // namespace

int rung_lowest_score(int rung) {
  know_lowest_scores();
  return lowest_scores[rung];
}

int capped_run(const uint8_t digits[81], int cap, CappedRun *out) {
  return capped_run_to(digits, cap, -1, out, nullptr, nullptr);
}

int capped_run_to(const uint8_t digits[81], int cap, int target, CappedRun *out, Grid *at,
                  LadderStep *found_step) {
  know_lowest_scores();
  int target_score = target >= 0 ? technique_info[target].score : 1000;
  out->solved = 0;
  out->rating = 0;
  out->hardest = -1;
  out->relies_unique = 0;
  Grid g;
  grid_from_digits(&g, digits);
  g.unique = 1;
  for (;;) {
    int s = place_singles(&g);
    if (s < 0) return 0;
    if (s > 0) break;
    int found = 0;
    for (int r = first_rung_beyond_singles; r < ladder_rung_count && !found; r++) {
      // The rungs come by their lowest scores, so none beyond this one is within the cap.
      if (lowest_scores[r] > cap) return 0;
      found = ladder_rungs[r].find(&g, &step);
    }
    if (!found) return 0;
    int score = technique_info[step.technique].score;
    if (score > cap) return 0;
    if (score >= target_score && out->rating < target_score) {
      if (step.technique != target) return 0;
      *at = g;
      *found_step = step;
      out->rating = score;
      out->hardest = step.technique;
      return 2;
    }
    if (score > out->rating) {
      out->rating = score;
      out->hardest = step.technique;
    }
    if (relies_on_uniqueness(step.technique)) out->relies_unique = 1;
    grid_apply(&g, &step);
  }
  out->solved = 1;
  return 1;
}
