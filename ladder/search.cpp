// The search over candidate masks: before each guess every single is placed (a cell left with
// one candidate, a digit left with one place in a unit), and a contradiction met on the way
// ends the branch; then the empty cell with the fewest candidates is tried digit by digit, each
// on a copy of the node. Plain backtracking over the same masks without the singles (fewest
// candidates first, each guess undone in place) took 9 to 13 times as long on generated
// problems, and up to thousands of times as long on the ones built against it.
#include "search.h"

#include "ladder.h"
#include "search_node.h"

namespace {

struct Search {
  int limit;
  int found;
  uint8_t *solution;
};

void found(Search &s, const SearchNode &n) {
  if (s.found++ == 0 && s.solution)
    for (int c = 0; c < 81; c++) s.solution[c] = n.digit[c];
}

// Guesses on a propagated node that still has empty cells; the last guess works on `n` itself.
void descend(Search &s, SearchNode &n) {
  int best = search_fewest(n);
  for (int f = n.cand[best]; f && s.found < s.limit;) {
    int bit = f & -f;
    f ^= bit;
    SearchNode copy;
    SearchNode &child = f ? copy : n;
    if (f) copy = n;
    SearchSingles q;
    q.n = 0;
    if (!search_place(child, q, best, bit) || !search_propagate(child, q)) continue;
    if (child.empty == 0)
      found(s, child);
    else
      descend(s, child);
  }
}

}  // namespace

bool search_start(const uint8_t digits[81], SearchNode &n, SearchSingles &q) {
  n = SearchNode{};
  for (int c = 0; c < 81; c++) {
    int d = digits[c];
    if (d == 0) continue;
    if (d > 9) return false;
    const uint8_t *u = grid_geometry.cell_units[c];
    int bit = 1 << (d - 1);
    if ((n.held[u[0]] | n.held[u[1]] | n.held[u[2]]) & bit) return false;
    n.digit[c] = static_cast<uint8_t>(d);
    for (int k = 0; k < 3; k++) n.held[u[k]] |= static_cast<uint16_t>(bit);
  }
  q.n = 0;
  for (int c = 0; c < 81; c++) {
    if (n.digit[c]) continue;
    const uint8_t *u = grid_geometry.cell_units[c];
    int m = ~(n.held[u[0]] | n.held[u[1]] | n.held[u[2]]) & search_all_digits;
    if (m == 0) return false;
    n.cand[c] = static_cast<uint16_t>(m);
    n.empty++;
    if ((m & (m - 1)) == 0) q.cell[q.n++] = static_cast<uint8_t>(c);
  }
  return true;
}

int search_solutions(const uint8_t digits[81], int limit, uint8_t solution[81]) {
  Search s{};
  s.limit = limit < 1 ? 1 : limit;
  s.solution = solution;
  SearchNode n;
  SearchSingles q;
  if (!search_start(digits, n, q)) return 0;
  if (!search_propagate(n, q)) return 0;
  if (n.empty == 0)
    found(s, n);
  else
    descend(s, n);
  return s.found;
}
