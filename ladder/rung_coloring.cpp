// Simple colouring: a digit's conjugate pairs (its only two places in a unit) joined into
// clusters and coloured alternately, so that in each cluster one colour holds the digit and
// the other does not. When two cells of one colour see each other, that colour is the false
// one and loses the digit everywhere; a cell outside the cluster that sees both colours loses
// it either way.
#include "rung_cells.h"
#include "rung_memo.h"
#include "rungs.h"

namespace {

// A candidate the step reasons from; one it removes is shown as removed instead.
void reason_candidate(LadderStep *out, int cell, int digit) {
  if (!(out->eliminated_mask[cell] & (1 << (digit - 1)))) step_reason_candidate(out, cell, digit);
}

// Adds the cluster's conjugate pairs as strong links and its cells as the reason.
void explain(const GridPlaces &t, LadderStep *out, int d, Cells cluster) {
  for (int u = 0; u < GRID_UNITS; u++) {
    int places = t.of[u][d - 1];
    if (grid_count(places) != 2) continue;
    int a = grid_geometry.unit_cells[u][__builtin_ctz(places)];
    int b = grid_geometry.unit_cells[u][31 - __builtin_clz(places)];
    if (!cells_has(cluster, a) || !cells_has(cluster, b)) continue;
    step_region(out, u, 0);
    step_link(out, a, d, b, d, 1);
  }
  for (Cells s = cluster; !cells_empty(s); s = cells_rest(s)) {
    step_reason_cell(out, cells_first(s));
    reason_candidate(out, cells_first(s), d);
  }
}

// The cells that see some cell of the set.
Cells seen_by_any(Cells s) {
  Cells seen{0, 0};
  for (; !cells_empty(s); s = cells_rest(s)) seen = seen | peer_cells.of[cells_first(s)];
  return seen;
}

}  // namespace

// Digit by digit, so that the digits before one that makes a step are known to make none.
int rung_simple_coloring(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  int skip = barren_digits(DIGIT_RUNG_SIMPLE_COLORING, v);
  for (int d = 1; d <= 9; d++) {
    if (skip & (1 << (d - 1))) continue;
    // The other place of each cell's digit in each unit where it has just two.
    int8_t partner[81][3];
    Cells places = v.digit[d - 1];
    for (int c = 0; c < 81; c++)
      for (int k = 0; k < 3; k++) partner[c][k] = -1;
    for (int u = 0; u < GRID_UNITS; u++) {
      int p = v.places.of[u][d - 1];
      if (grid_count(p) != 2) continue;
      int a = grid_geometry.unit_cells[u][__builtin_ctz(p)];
      int b = grid_geometry.unit_cells[u][31 - __builtin_clz(p)];
      int k = u / 9;  // rows, columns, blocks: one partner each
      partner[a][k] = static_cast<int8_t>(b);
      partner[b][k] = static_cast<int8_t>(a);
    }
    Cells coloured{0, 0};
    for (int start = 0; start < 81; start++) {
      if (cells_has(coloured, start) ||
          (partner[start][0] < 0 && partner[start][1] < 0 && partner[start][2] < 0))
        continue;
      // Colour the cluster from `start`, breadth first.
      Cells colour[2] = {cells_of(start), Cells{0, 0}};
      int queue[81], head = 0, tail = 0;
      queue[tail++] = start;
      coloured = coloured | cells_of(start);
      while (head < tail) {
        int c = queue[head++], side = cells_has(colour[0], c) ? 0 : 1;
        for (int k = 0; k < 3; k++) {
          int p = partner[c][k];
          if (p < 0 || cells_has(coloured, p)) continue;
          coloured = coloured | cells_of(p);
          colour[1 - side] = colour[1 - side] | cells_of(p);
          queue[tail++] = p;
        }
      }
      Cells cluster = colour[0] | colour[1];
      // A colour that meets itself is false.
      for (int side = 0; side < 2; side++) {
        int meets = 0;
        for (Cells s = colour[side]; !cells_empty(s) && !meets; s = cells_rest(s))
          meets = !cells_empty(peer_cells.of[cells_first(s)] & colour[side]);
        if (!meets) continue;
        step_begin(out, TECH_SIMPLE_COLORING, 1 << (d - 1));
        for (Cells s = colour[side]; !cells_empty(s); s = cells_rest(s))
          step_eliminate(out, g, cells_first(s), d);
        explain(v.places, out, d, cluster);
        note_barren(DIGIT_RUNG_SIMPLE_COLORING, v, ((1 << (d - 1)) - 1) & ~skip);
        return 1;
      }
      // A cell that sees both colours cannot hold the digit.
      Cells trapped =
          cells_minus(seen_by_any(colour[0]) & seen_by_any(colour[1]) & places, cluster);
      if (cells_empty(trapped)) continue;
      step_begin(out, TECH_SIMPLE_COLORING, 1 << (d - 1));
      for (Cells s = trapped; !cells_empty(s); s = cells_rest(s))
        step_eliminate(out, g, cells_first(s), d);
      explain(v.places, out, d, cluster);
      note_barren(DIGIT_RUNG_SIMPLE_COLORING, v, ((1 << (d - 1)) - 1) & ~skip);
      return 1;
    }
  }
  note_barren(DIGIT_RUNG_SIMPLE_COLORING, v, 0x1FF & ~skip);
  return 0;
}
