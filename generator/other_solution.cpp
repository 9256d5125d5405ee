// Whether a problem whose one solution was known before some givens went has another now: a
// search over candidate masks, the singles placed before each guess, for a solution that
// differs from the known one in a cell that lost its given. Any other solution must so differ
// (one that agrees there solves the problem as it was), and asking for that alone cuts the
// known solution's branch at the root (a dig took 146 us so against 185 counting to two). A
// cell that the givens alone force needs no search at all (125 us).
#include "generator_internal.h"
#include "ladder.h"

namespace {

const int all_digits = 0x1FF;

struct Node {
  uint16_t cand[81];          // candidates of an empty cell; 0 once it is filled
  uint16_t held[GRID_UNITS];  // digits each unit holds
  uint8_t filled[81];
  int empty;
};

struct Queue {
  uint8_t cell[82];  // a cell comes down to one candidate once per node; one more for `place`
  int n;
};

// Fills the cell with the digit of `bit` and takes it from its peers; false when one is left
// with no candidate.
bool place(Node &n, Queue &q, int c, int bit) {
  n.filled[c] = 1;
  n.cand[c] = 0;
  n.empty--;
  const uint8_t *u = grid_geometry.cell_units[c];
  n.held[u[0]] |= static_cast<uint16_t>(bit);
  n.held[u[1]] |= static_cast<uint16_t>(bit);
  n.held[u[2]] |= static_cast<uint16_t>(bit);
  const uint8_t *peers = grid_geometry.peers[c];
  int emptied = 0;
  for (int k = 0; k < 20; k++) {
    int p = peers[k];
    int m = n.cand[p];
    int had = (m & bit) != 0;
    m &= ~bit;
    n.cand[p] = static_cast<uint16_t>(m);
    int left = grid_count(m);
    emptied |= had & (left == 0);
    q.cell[q.n] = static_cast<uint8_t>(p);
    q.n += had & (left == 1);
  }
  return !emptied;
}

// Places naked and hidden singles until none is left; false on a contradiction.
bool propagate(Node &n, Queue &q) {
  for (;;) {
    while (q.n) {
      int c = q.cell[--q.n];
      if (n.filled[c]) continue;
      if (!place(n, q, c, n.cand[c])) return false;
    }
    if (n.empty == 0) return true;
    bool placed = false;
    for (int u = 0; u < GRID_UNITS; u++) {
      const uint8_t *cells = grid_geometry.unit_cells[u];
      int once = 0, twice = 0;
      for (int k = 0; k < 9; k++) {
        int m = n.cand[cells[k]];
        twice |= once & m;
        once |= m;
      }
      if ((once | n.held[u]) != all_digits) return false;
      for (int alone = once & ~twice; alone; alone &= alone - 1) {
        int bit = alone & -alone;
        int k = 0;
        while (k < 9 && !(n.cand[cells[k]] & bit)) k++;
        if (k == 9) return false;
        if (!place(n, q, cells[k], bit)) return false;
        placed = true;
      }
    }
    if (!placed) return true;
  }
}

// 1 when the propagated node, which still has empty cells, has a solution. The known solution's
// digit is tried first, since another solution mostly shares most of its digits (a gain of a
// few per cent, hardly above the noise of the measure).
bool solvable(Node &n, const uint8_t known[81]) {
  int best = -1, best_count = 10;
  for (int c = 0; c < 81; c++) {
    int m = n.cand[c];
    if (!m) continue;
    int count = grid_count(m);
    if (count < best_count) {
      best = c, best_count = count;
      if (count == 2) break;
    }
  }
  int first = n.cand[best] & (1 << (known[best] - 1));
  for (int f = n.cand[best]; f;) {
    int bit = first ? first : f & -f;
    first = 0;
    f ^= bit;
    Node copy;
    Node &child = f ? copy : n;
    if (f) copy = n;
    Queue q;
    q.n = 0;
    if (!place(child, q, best, bit) || !propagate(child, q)) continue;
    if (child.empty == 0 || solvable(child, known)) return true;
  }
  return false;
}

// 1 when the node's givens leave the empty cell one candidate, or one of its units one place
// for a digit that it can take.
int forced_by_givens(const Node &n, int c) {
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
  // The problem's candidates from its givens (they keep the rules: they are the solution's).
  Node base;
  base.empty = 0;
  for (int u = 0; u < GRID_UNITS; u++) base.held[u] = 0;
  for (int c = 0; c < 81; c++) {
    base.filled[c] = problem[c] != 0;
    base.cand[c] = 0;
    if (!problem[c]) continue;
    const uint8_t *u = grid_geometry.cell_units[c];
    uint16_t bit = static_cast<uint16_t>(1 << (problem[c] - 1));
    base.held[u[0]] |= bit;
    base.held[u[1]] |= bit;
    base.held[u[2]] |= bit;
  }
  for (int c = 0; c < 81; c++) {
    if (problem[c]) continue;
    const uint8_t *u = grid_geometry.cell_units[c];
    base.cand[c] =
        static_cast<uint16_t>(~(base.held[u[0]] | base.held[u[1]] | base.held[u[2]]) & all_digits);
    base.empty++;
  }
  // A cell that the givens alone force (its one candidate, or its digit's one place in a unit)
  // is the same in every solution: when all of them are, there is no other.
  int forced = 1;
  for (int i = 0; i < count && forced; i++) forced = forced_by_givens(base, cells[i]);
  if (forced) return 0;
  // Another solution differs from the known one first in cells[i]: the cells before it keep
  // their digits, it loses its own.
  for (int i = 0; i < count; i++) {
    Node n = base;
    Queue q;
    q.n = 0;
    bool possible = true;
    for (int k = 0; k < i && possible; k++) {
      int c = cells[k], bit = 1 << (solution[c] - 1);
      possible = (n.cand[c] & bit) && place(n, q, c, bit);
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
    if (!propagate(n, q)) continue;
    if (n.empty == 0 || solvable(n, solution)) return 1;
  }
  return 0;
}
