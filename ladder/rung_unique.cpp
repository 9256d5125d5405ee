// Uniqueness: patterns that would leave a puzzle with two solutions, so that in a puzzle known
// to have one (Grid.unique) some candidate of them must be true.
//
// A unique rectangle is four empty cells on two rows and two columns, in two blocks, each with
// candidates a and b. Were all four only {a,b}, a and b could swap in any solution.
// Type 1: three corners are {a,b}: the fourth is neither a nor b.
// Type 2: two corners are {a,b} and the other two {a,b,c} with the same c: one of those two is
// c, so the cells that see both lose c.
// Type 4: two corners in a line are {a,b}, and the other two hold the only places of a in a
// unit they share: one of them is a, and then b in the other would complete the pattern, so
// neither of them is b.
// BUG+1: every empty cell has two candidates but one, which has three, and without one of the
// three every digit has two places or none in every unit. Such a grid has no solution or
// several, so the cell holds that digit.
#include "rung_cells.h"
#include "rung_memo.h"
#include "rungs.h"

namespace {

enum UniqueType { UR_TYPE_1, UR_TYPE_2, UR_TYPE_4 };

// The corners and their candidates a and b, but those the step removes (shown as removed).
void explain_rectangle(const Grid *g, LadderStep *out, const int corner[4], int ab) {
  for (int k = 0; k < 4; k++) {
    step_reason_cell(out, corner[k]);
    int shown = g->cand[corner[k]] & ab & ~out->eliminated_mask[corner[k]];
    for (int d = 1; d <= 9; d++)
      if (shown & (1 << (d - 1))) step_reason_candidate(out, corner[k], d);
  }
}

// The rectangle's eliminations of the type for digits `ab` (two bits): 1 when any.
int rectangle(const Grid *g, const GridPlaces &t, LadderStep *out, int type, const int corner[4],
              int ab) {
  int floor = 0;  // the corners with just a and b
  for (int k = 0; k < 4; k++)
    if (g->cand[corner[k]] == ab) floor |= 1 << k;
  int a = __builtin_ctz(ab) + 1, b = 32 - __builtin_clz(ab);
  if (type == UR_TYPE_1) {
    if (grid_count(floor) != 3) return 0;
    int roof = corner[__builtin_ctz(~floor & 15)];
    step_begin(out, TECH_UNIQUE_RECTANGLE_1, ab);
    step_eliminate(out, g, roof, a);
    step_eliminate(out, g, roof, b);
    explain_rectangle(g, out, corner, ab);
    return 1;
  }
  if (grid_count(floor) != 2) return 0;
  int roof1 = corner[__builtin_ctz(~floor & 15)], roof2 = corner[31 - __builtin_clz(~floor & 15)];
  if (type == UR_TYPE_2) {
    int extra = g->cand[roof1] & ~ab;
    if (grid_count(extra) != 1 || (g->cand[roof2] & ~ab) != extra) return 0;
    int c = __builtin_ctz(extra) + 1;
    step_begin(out, TECH_UNIQUE_RECTANGLE_2, ab);
    for (Cells s = peer_cells.of[roof1] & peer_cells.of[roof2]; !cells_empty(s); s = cells_rest(s))
      step_eliminate(out, g, cells_first(s), c);
    if (!step_found(out)) return 0;
    explain_rectangle(g, out, corner, ab);
    step_reason_candidate(out, roof1, c);
    step_reason_candidate(out, roof2, c);
    return 1;
  }
  // Type 4: the roof cells share a line (and maybe a block); on a diagonal they share no unit.
  for (int k = 0; k < 3; k++) {
    int u = grid_geometry.cell_units[roof1][k];
    if (u != grid_geometry.cell_units[roof2][k]) continue;
    for (int side = 0; side < 2; side++) {
      int strong = side ? b : a, other = side ? a : b;
      if (grid_count(t.of[u][strong - 1]) != 2) continue;
      step_begin(out, TECH_UNIQUE_RECTANGLE_4, ab);
      step_eliminate(out, g, roof1, other);
      step_eliminate(out, g, roof2, other);
      if (!step_found(out)) continue;
      explain_rectangle(g, out, corner, ab);
      step_link(out, roof1, strong, roof2, strong, 1);
      return 1;
    }
  }
  return 0;
}

// The rectangles of a grid with two or three corners holding just their a and b (those the
// three types can use), in the order of their rows, columns and digits; listed once per grid
// for the three types.
struct Rectangle {
  int corner[4];
  int ab;
};
struct Rectangles {
  uint64_t serial;  // the view's, 0 before the first list
  int count;
  Rectangle of[2 * 36 * 36];  // two pairs of digits at most per four corners
};
Rectangles rectangles;

const Rectangles &rectangles_of(const Grid *g, const GridView &v) {
  Rectangles &list = rectangles;
  if (list.serial == v.serial) return list;
  list.serial = v.serial;
  list.count = 0;
  // By row, the columns of its empty cells of two candidates: a rectangle needs two such
  // corners (with just a and b).
  int two[9] = {};
  for (int c = 0; c < 81; c++)
    if (g->digit[c] == 0 && grid_count(g->cand[c]) == 2) two[c / 9] |= 1 << (c % 9);
  for (int r1 = 0; r1 < 9; r1++)
    for (int r2 = r1 + 1; r2 < 9; r2++) {
      if (grid_count(two[r1]) + grid_count(two[r2]) < 2) continue;
      // The candidates both rows' cells of each column have (none where one is filled).
      // The columns whose two cells share two candidates or more.
      int both[9], shared = 0;
      for (int c = 0; c < 9; c++) {
        int a = 9 * r1 + c, b = 9 * r2 + c;
        both[c] = (g->digit[a] == 0 ? g->cand[a] : 0) & (g->digit[b] == 0 ? g->cand[b] : 0);
        if (grid_count(both[c]) >= 2) shared |= 1 << c;
      }
      for (int m1 = shared; m1; m1 &= m1 - 1) {
        int c1 = __builtin_ctz(m1);
        for (int m2 = m1 & (m1 - 1); m2; m2 &= m2 - 1) {
          int c2 = __builtin_ctz(m2);
          // Two blocks: the rows in one band or the columns in one stack, not both.
          if ((r1 / 3 == r2 / 3) == (c1 / 3 == c2 / 3)) continue;
          int columns = (1 << c1) | (1 << c2);
          if (grid_count(two[r1] & columns) + grid_count(two[r2] & columns) < 2) continue;
          const int corner[4] = {9 * r1 + c1, 9 * r1 + c2, 9 * r2 + c1, 9 * r2 + c2};
          int common = both[c1] & both[c2];
          if (grid_count(common) < 2) continue;
          for (int m = common; m; m &= m - 1)
            for (int n = m & (m - 1); n; n &= n - 1) {
              int ab = (m & -m) | (n & -n), floor = 0;
              for (int k = 0; k < 4; k++) floor += g->cand[corner[k]] == ab;
              if (floor != 2 && floor != 3) continue;
              Rectangle &r = list.of[list.count++];
              for (int k = 0; k < 4; k++) r.corner[k] = corner[k];
              r.ab = ab;
            }
        }
      }
    }
  return list;
}

int unique_rectangles(const Grid *g, LadderStep *out, int type) {
  if (!g->unique) return 0;
  const GridView &v = grid_view(g);
  const Rectangles &list = rectangles_of(g, v);
  for (int i = 0; i < list.count; i++)
    if (rectangle(g, v.places, out, type, list.of[i].corner, list.of[i].ab)) return 1;
  return 0;
}

// 1 when, without digit `d` in `cell`, every digit has two places or none in every unit.
int bug_without(const Grid *g, int cell, int d) {
  for (int u = 0; u < GRID_UNITS; u++)
    for (int digit = 1; digit <= 9; digit++) {
      int places = grid_places(g, u, digit);
      if (digit == d)
        for (int i = 0; i < 9; i++)
          if (grid_geometry.unit_cells[u][i] == cell) places &= ~(1 << i);
      int n = grid_count(places);
      if (n != 0 && n != 2) return 0;
    }
  return 1;
}

}  // namespace

int rung_unique_rectangle_1(const Grid *g, LadderStep *out) {
  return unique_rectangles(g, out, UR_TYPE_1);
}
int rung_unique_rectangle_2(const Grid *g, LadderStep *out) {
  return unique_rectangles(g, out, UR_TYPE_2);
}
int rung_unique_rectangle_4(const Grid *g, LadderStep *out) {
  return unique_rectangles(g, out, UR_TYPE_4);
}

int rung_bug_plus_1(const Grid *g, LadderStep *out) {
  if (!g->unique) return 0;
  int three = -1;
  for (int c = 0; c < 81; c++) {
    if (g->digit[c] != 0) continue;
    int n = grid_count(g->cand[c]);
    if (n == 2) continue;
    if (n != 3 || three != -1) return 0;
    three = c;
  }
  if (three == -1) return 0;
  for (int d = 1; d <= 9; d++) {
    if (!(g->cand[three] & (1 << (d - 1))) || !bug_without(g, three, d)) continue;
    step_begin(out, TECH_BUG_PLUS_1, 1 << (d - 1));
    step_place(out, g, three, d);
    // The digit's three places in each of the cell's units show it is the one too many.
    for (int k = 0; k < 3; k++) {
      int u = grid_geometry.cell_units[three][k];
      step_region(out, u, 0);
      for (int i = 0; i < 9; i++) {
        int c = grid_geometry.unit_cells[u][i];
        if (g->cand[c] & (1 << (d - 1))) {
          step_reason_cell(out, c);
          step_reason_candidate(out, c, d);
        }
      }
    }
    return 1;
  }
  return 0;
}
