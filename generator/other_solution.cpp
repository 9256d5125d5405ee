// Whether a problem whose one solution was known before some givens went has another now: a
// search over candidate masks, the singles placed before each guess, for a solution that
// differs from the known one in a cell that lost its given. Any other solution must so differ
// (one that agrees there solves the problem as it was), and asking for that alone cuts the
// known solution's branch at the root (a dig took 146 us so against 185 counting to two). A
// cell that the givens alone force needs no search at all (125 us).
#include "generator_internal.h"
#include "ladder.h"
#include "search_node.h"

namespace {

// 1 when the propagated node, which still has empty cells, has a solution. The known solution's
// digit is tried first, since another solution mostly shares most of its digits (a gain of a
// few per cent, hardly above the noise of the measure).
bool solvable(SearchNode &n, const uint8_t known[81]) {
  int best = search_fewest(n);
  int first = n.cand[best] & (1 << (known[best] - 1));
  for (int f = n.cand[best]; f;) {
    int bit = first ? first : f & -f;
    first = 0;
    f ^= bit;
    SearchNode copy;
    SearchNode &child = f ? copy : n;
    if (f) copy = n;
    SearchSingles q;
    q.n = 0;
    if (!search_place(child, q, best, bit) || !search_propagate(child, q)) continue;
    if (child.empty == 0 || solvable(child, known)) return true;
  }
  return false;
}

// 1 when the node's givens leave the empty cell one candidate, or one of its units one place
// for a digit that it can take.
int forced_by_givens(const SearchNode &n, int c) {
  int m = n.cand[c];
  if ((m & (m - 1)) == 0) return 1;
  for (int k = 0; k < 3; k++) {
    const uint8_t *cells = grid_geometry.unit_cells[grid_geometry.cell_units[c][k]];
    int elsewhere = 0;
    for (int i = 0; i < 9; i++)
      if (cells[i] != c) elsewhere |= n.cand[cells[i]];
    if (m & ~elsewhere) return 1;
  }
  return 0;
}

}  // namespace

int has_other_solution(const uint8_t problem[81], const uint8_t solution[81], const int *cells,
                       int count) {
  // The problem's candidates from its givens (they keep the rules: they are the solution's, so
  // the start cannot fail; its singles are found again below, after each cell's own placements).
  SearchNode base;
  SearchSingles start;
  search_start(problem, base, start);
  // A cell that the givens alone force (its one candidate, or its digit's one place in a unit)
  // is the same in every solution: when all of them are, there is no other.
  int forced = 1;
  for (int i = 0; i < count && forced; i++) forced = forced_by_givens(base, cells[i]);
  if (forced) return 0;
  // Another solution differs from the known one first in cells[i]: the cells before it keep
  // their digits, it loses its own.
  for (int i = 0; i < count; i++) {
    SearchNode n = base;
    SearchSingles q;
    q.n = 0;
    bool possible = true;
    for (int k = 0; k < i && possible; k++) {
      int c = cells[k], bit = 1 << (solution[c] - 1);
      possible = (n.cand[c] & bit) && search_place(n, q, c, bit);
    }
    if (!possible) continue;
    int c = cells[i];
    n.cand[c] = static_cast<uint16_t>(n.cand[c] & ~(1 << (solution[c] - 1)));
    if (n.cand[c] == 0) continue;
    q.n = 0;  // the scan finds those the placements queued, too
    for (int p = 0; p < 81; p++) {
      int m = n.cand[p];
      if (m && (m & (m - 1)) == 0) q.cell[q.n++] = static_cast<uint8_t>(p);
    }
    if (!search_propagate(n, q)) continue;
    if (n.empty == 0 || solvable(n, solution)) return 1;
  }
  return 0;
}
