// Wings: a few cells of two or three candidates that together leave one digit in one of two
// places.
//
// XY-wing: a pivot {x,y} and two pincers {x,z} and {y,z} that each see it. Whichever digit the
// pivot takes, one pincer is z, so the cells that see both pincers lose z.
// XYZ-wing: the same with a pivot {x,y,z}; the pivot may be z itself, so only the cells that
// see all three lose it.
// W-wing: two cells {x,y} that do not see each other, and a unit with only two places of x,
// one seeing each cell. Both cells x would leave the unit without x, so one of them is y: the
// cells that see both lose y.
#include "rung_cells.h"
#include "rung_memo.h"
#include "rungs.h"

namespace {

int bivalue(const Grid *g, int c) { return g->digit[c] == 0 && grid_count(g->cand[c]) == 2; }

int only_digit(int mask) { return __builtin_ctz(mask) + 1; }

// The empty cells of two candidates: a set walked in increasing order of the cells, as the
// peers are listed.
Cells bivalue_cells(const Grid *g) {
  Cells s{0, 0};
  for (int c = 0; c < 81; c++)
    if (bivalue(g, c)) s = s | cells_of(c);
  return s;
}

// The digit leaves every cell that sees each of the `n` cells, in the order of the cells.
void eliminate_seeing_all(const Grid *g, LadderStep *out, const int *cells, int n, int d) {
  Cells seeing = peer_cells.of[cells[0]];
  for (int i = 1; i < n; i++) seeing = seeing & peer_cells.of[cells[i]];
  for (; !cells_empty(seeing); seeing = cells_rest(seeing))
    step_eliminate(out, g, cells_first(seeing), d);
}

void explain_cells(const Grid *g, LadderStep *out, const int *cells, int n) {
  for (int i = 0; i < n; i++) {
    step_reason_cell(out, cells[i]);
    for (int d = 1; d <= 9; d++)
      if (g->cand[cells[i]] & (1 << (d - 1))) step_reason_candidate(out, cells[i], d);
  }
}

// The W-wing over cells `a` and `b` (both {x,y}) through a strong link on x, if there is one
// that removes y somewhere.
int w_wing_link(const Grid *g, const GridView &v, const int *links, LadderStep *out, int a, int b,
                int x, int y) {
  const Cells &sees_a = peer_cells.of[a], &sees_b = peer_cells.of[b];
  // Nothing to remove without a y that sees both cells, whichever link there is.
  if (cells_empty(sees_a & sees_b & v.digit[y - 1])) return 0;
  const GridPlaces &t = v.places;
  for (int m = links[x - 1]; m; m &= m - 1) {
    int u = __builtin_ctz(m), places = t.of[u][x - 1];
    int e1 = grid_geometry.unit_cells[u][__builtin_ctz(places)];
    int e2 = grid_geometry.unit_cells[u][31 - __builtin_clz(places)];
    if (!(cells_has(sees_a, e1) && cells_has(sees_b, e2))) {
      if (!(cells_has(sees_b, e1) && cells_has(sees_a, e2))) continue;
      int e = e1;
      e1 = e2;
      e2 = e;
    }
    // An end that sees a is not a, and is not b, which does not see a: four cells.
    const int cells[2] = {a, b};
    step_begin(out, TECH_W_WING, (1 << (x - 1)) | (1 << (y - 1)));
    eliminate_seeing_all(g, out, cells, 2, y);
    if (!step_found(out)) continue;
    explain_cells(g, out, cells, 2);
    step_reason_cell(out, e1);
    step_reason_cell(out, e2);
    step_reason_candidate(out, e1, x);
    step_reason_candidate(out, e2, x);
    step_link(out, a, y, a, x, 1);
    step_link(out, a, x, e1, x, 0);
    step_link(out, e1, x, e2, x, 1);
    step_link(out, e2, x, b, x, 0);
    step_link(out, b, x, b, y, 1);
    return 1;
  }
  return 0;
}

}  // namespace

int rung_xy_wing(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  Cells two = bivalue_cells(g);
  for (Cells pivots = two; !cells_empty(pivots); pivots = cells_rest(pivots)) {
    int pivot = cells_first(pivots);
    int xy = g->cand[pivot];
    // The pincers among the pivot's peers, in the order of the peers.
    Cells seen = peer_cells.of[pivot] & two;
    for (Cells as = seen; !cells_empty(as); as = cells_rest(as)) {
      int a = cells_first(as);
      // Pincer a holds x (one of the pivot's digits) and z (not one of them).
      if (grid_count(g->cand[a] & xy) != 1) continue;
      int x = g->cand[a] & xy, z = g->cand[a] & ~xy;
      int want = (xy & ~x) | z;
      for (Cells bs = cells_rest(as); !cells_empty(bs); bs = cells_rest(bs)) {
        int b = cells_first(bs);
        if (g->cand[b] != want) continue;
        // Nothing to remove without a z that sees both pincers.
        if (cells_empty(peer_cells.of[a] & peer_cells.of[b] & v.digit[only_digit(z) - 1])) continue;
        const int pincers[2] = {a, b};
        step_begin(out, TECH_XY_WING, xy | z);
        eliminate_seeing_all(g, out, pincers, 2, only_digit(z));
        if (!step_found(out)) continue;
        const int cells[3] = {pivot, a, b};
        explain_cells(g, out, cells, 3);
        int dx = only_digit(x), dy = only_digit(xy & ~x), dz = only_digit(z);
        step_link(out, a, dz, a, dx, 1);
        step_link(out, a, dx, pivot, dx, 0);
        step_link(out, pivot, dx, pivot, dy, 1);
        step_link(out, pivot, dy, b, dy, 0);
        step_link(out, b, dy, b, dz, 1);
        return 1;
      }
    }
  }
  return 0;
}

int rung_xyz_wing(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  Cells two = bivalue_cells(g);
  for (int pivot = 0; pivot < 81; pivot++) {
    if (g->digit[pivot] != 0 || grid_count(g->cand[pivot]) != 3) continue;
    int xyz = g->cand[pivot];
    // The pincers among the pivot's peers, in the order of the peers.
    Cells seen = peer_cells.of[pivot] & two;
    for (Cells as = seen; !cells_empty(as); as = cells_rest(as)) {
      int a = cells_first(as);
      if (g->cand[a] & ~xyz) continue;
      for (Cells bs = cells_rest(as); !cells_empty(bs); bs = cells_rest(bs)) {
        int b = cells_first(bs);
        // Two different pairs within the pivot's three digits share just z.
        if ((g->cand[b] & ~xyz) || g->cand[b] == g->cand[a]) continue;
        int z = g->cand[a] & g->cand[b];
        // Nothing to remove without a z that sees all three.
        if (cells_empty(peer_cells.of[pivot] & peer_cells.of[a] & peer_cells.of[b] &
                        v.digit[only_digit(z) - 1]))
          continue;
        const int cells[3] = {pivot, a, b};
        step_begin(out, TECH_XYZ_WING, xyz);
        eliminate_seeing_all(g, out, cells, 3, only_digit(z));
        if (!step_found(out)) continue;
        explain_cells(g, out, cells, 3);
        return 1;
      }
    }
  }
  return 0;
}

int rung_w_wing(const Grid *g, LadderStep *out) {
  const GridView &v = grid_view(g);
  const GridPlaces &t = v.places;
  // By digit, the units (bit `unit`) with just two places of it: the strong links.
  int links[9] = {};
  for (int u = 0; u < GRID_UNITS; u++)
    for (int d = 0; d < 9; d++)
      if (grid_count(t.of[u][d]) == 2) links[d] |= 1 << u;
  Cells two = bivalue_cells(g);
  for (Cells as = two; !cells_empty(as); as = cells_rest(as)) {
    int a = cells_first(as);
    // The cells of the same pair that do not see a, after it.
    for (Cells bs = cells_minus(cells_rest(as), peer_cells.of[a]); !cells_empty(bs);
         bs = cells_rest(bs)) {
      int b = cells_first(bs);
      if (g->cand[b] != g->cand[a]) continue;
      int low = only_digit(g->cand[a]), high = 32 - __builtin_clz(g->cand[a]);
      if (w_wing_link(g, v, links, out, a, b, low, high) ||
          w_wing_link(g, v, links, out, a, b, high, low))
        return 1;
    }
  }
  return 0;
}
