// The search over candidate masks: before each guess every single is placed (a cell left with
// one candidate, a digit left with one place in a unit), and a contradiction met on the way
// ends the branch; then the empty cell with the fewest candidates is tried digit by digit, each
// on a copy of the node. Plain backtracking over the same masks without the singles (fewest
// candidates first, each guess undone in place) took 9 to 13 times as long on generated
// problems, and up to thousands of times as long on the ones built against it.
#include "search.h"

#include "ladder.h"

namespace {

const int all_digits = 0x1FF;

// One node of the search: a few hundred bytes, copied on the stack for each guess. Each guess
// fills a cell, so the search goes at most 81 nodes deep: under 40 KB of stack.
struct Node {
  uint16_t cand[81];          // candidates of an empty cell; 0 once it is filled
  uint16_t held[GRID_UNITS];  // digits each unit holds
  uint8_t digit[81];
  int empty;  // cells still empty
};

// Cells whose candidates came down to one, to be filled. A cell comes down to one at most once
// while a node is worked on, so 81 places are enough, and one more for the write that `place`
// makes past the end whether or not it keeps it.
struct Singles {
  uint8_t cell[82];
  int n;
};

struct Search {
  int limit;
  int found;
  uint8_t *solution;
};

int digit_of(int bit) { return __builtin_ctz(static_cast<unsigned>(bit)) + 1; }

// Fills cell `c` with the digit of `bit` and takes it from the peers' candidates; false when a
// peer is left with none. Without branches on the peers' masks, which the processor cannot
// foresee (the plain form tested each peer for the digit and went on only where it had it).
bool place(Node &n, Singles &q, int c, int bit) {
  n.digit[c] = static_cast<uint8_t>(digit_of(bit));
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

// Places singles until none is left; false on a contradiction: a cell without candidates, or a
// unit where a digit it lacks has no place.
bool propagate(Node &n, Singles &q) {
  for (;;) {
    while (q.n) {
      int c = q.cell[--q.n];
      // Filled meanwhile as a unit's only place for its one candidate.
      if (n.digit[c]) continue;
      if (!place(n, q, c, n.cand[c])) return false;
    }
    if (n.empty == 0) return true;
    bool placed = false;
    for (int u = 0; u < GRID_UNITS; u++) {
      // The digits with at least one place in the unit, and those with two or more.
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
        // The place went when another digit alone in the unit took the same cell.
        if (k == 9) return false;
        if (!place(n, q, cells[k], bit)) return false;
        placed = true;
      }
    }
    if (!placed) return true;
  }
}

void found(Search &s, const Node &n) {
  if (s.found++ == 0 && s.solution)
    for (int c = 0; c < 81; c++) s.solution[c] = n.digit[c];
}

// Guesses on a propagated node that still has empty cells; the last guess works on `n` itself.
void descend(Search &s, Node &n) {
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
  for (int f = n.cand[best]; f && s.found < s.limit;) {
    int bit = f & -f;
    f ^= bit;
    Node copy;
    Node &child = f ? copy : n;
    if (f) copy = n;
    Singles q;
    q.n = 0;
    if (!place(child, q, best, bit) || !propagate(child, q)) continue;
    if (child.empty == 0)
      found(s, child);
    else
      descend(s, child);
  }
}

}  // namespace

int search_solutions(const uint8_t digits[81], int limit, uint8_t solution[81]) {
  Search s{};
  s.limit = limit < 1 ? 1 : limit;
  s.solution = solution;
  Node n{};
  for (int c = 0; c < 81; c++) {
    int d = digits[c];
    if (d == 0) continue;
    if (d > 9) return 0;
    const uint8_t *u = grid_geometry.cell_units[c];
    int bit = 1 << (d - 1);
    if ((n.held[u[0]] | n.held[u[1]] | n.held[u[2]]) & bit) return 0;
    n.digit[c] = static_cast<uint8_t>(d);
    for (int k = 0; k < 3; k++) n.held[u[k]] |= static_cast<uint16_t>(bit);
  }
  Singles q;
  q.n = 0;
  for (int c = 0; c < 81; c++) {
    if (n.digit[c]) continue;
    const uint8_t *u = grid_geometry.cell_units[c];
    int m = ~(n.held[u[0]] | n.held[u[1]] | n.held[u[2]]) & all_digits;
    if (m == 0) return 0;
    n.cand[c] = static_cast<uint16_t>(m);
    n.empty++;
    if ((m & (m - 1)) == 0) q.cell[q.n++] = static_cast<uint8_t>(c);
  }
  if (!propagate(n, q)) return 0;
  if (n.empty == 0)
    found(s, n);
  else
    descend(s, n);
  return s.found;
}
