// The node of the plain search over candidate masks and its singles (search.cpp), shared with
// the generator's search for a second solution: a node's digits, candidates and what each unit
// holds, and the placing of a digit with the singles that follow from it.
#pragma once

#include <stdint.h>

#include "ladder.h"

inline constexpr int search_all_digits = 0x1FF;

// One node of the search: a few hundred bytes, copied on the stack for each guess. Each guess
// fills a cell, so the search goes at most 81 nodes deep: under 40 KB of stack.
struct SearchNode {
  uint16_t cand[81];          // candidates of an empty cell; 0 once it is filled
  uint16_t held[GRID_UNITS];  // digits each unit holds
  uint8_t digit[81];
  int empty;  // cells still empty
};

// Cells whose candidates came down to one, to be filled. A cell comes down to one at most once
// while a node is worked on, so 81 places are enough, and one more for the write that `place`
// makes past the end whether or not it keeps it.
struct SearchSingles {
  uint8_t cell[82];
  int n;
};

inline int search_digit_of(int bit) { return __builtin_ctz(static_cast<unsigned>(bit)) + 1; }

// Fills cell `c` with the digit of `bit` and takes it from the peers' candidates; false when a
// peer is left with none. Without branches on the peers' masks, which the processor cannot
// foresee (the plain form tested each peer for the digit and went on only where it had it).
inline bool search_place(SearchNode &n, SearchSingles &q, int c, int bit) {
  n.digit[c] = static_cast<uint8_t>(search_digit_of(bit));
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
inline bool search_propagate(SearchNode &n, SearchSingles &q) {
  for (;;) {
    while (q.n) {
      int c = q.cell[--q.n];
      // Filled meanwhile as a unit's only place for its one candidate.
      if (n.digit[c]) continue;
      if (!search_place(n, q, c, n.cand[c])) return false;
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
      if ((once | n.held[u]) != search_all_digits) return false;
      for (int alone = once & ~twice; alone; alone &= alone - 1) {
        int bit = alone & -alone;
        int k = 0;
        while (k < 9 && !(n.cand[cells[k]] & bit)) k++;
        // The place went when another digit alone in the unit took the same cell.
        if (k == 9) return false;
        if (!search_place(n, q, cells[k], bit)) return false;
        placed = true;
      }
    }
    if (!placed) return true;
  }
}

// The node of `digits` (cell 9 * row + column, 0 empty) before any single is placed: its
// candidates from the givens, and in `q` the cells left with one. False when a given is out of
// range or repeats a digit in a unit, or an empty cell has no candidate (search.cpp).
bool search_start(const uint8_t digits[81], SearchNode &n, SearchSingles &q);

// The empty cell with the fewest candidates (the first with two, as no cell has fewer), where
// a search guesses next; the node must have an empty cell.
inline int search_fewest(const SearchNode &n) {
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
  return best;
}
