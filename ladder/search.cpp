// Backtracking over bit masks: fill the empty cell with the fewest candidates first.
#include "search.h"

#include "ladder.h"

namespace {

struct Search {
  uint8_t digit[81];
  int used[GRID_UNITS];  // digits each unit holds, bit d - 1
  int limit;
  int found;
  uint8_t *solution;
};

int free_digits(const Search &s, int c) {
  const uint8_t *u = grid_geometry.cell_units[c];
  return ~(s.used[u[0]] | s.used[u[1]] | s.used[u[2]]) & 0x1FF;
}

void put(Search &s, int c, int d) {
  s.digit[c] = (uint8_t)d;
  for (int k = 0; k < 3; k++) s.used[grid_geometry.cell_units[c][k]] ^= 1 << (d - 1);
}

void descend(Search &s) {
  int best = -1, best_count = 10, best_free = 0;
  for (int c = 0; c < 81; c++) {
    if (s.digit[c]) continue;
    int f = free_digits(s, c);
    int count = __builtin_popcount(f);
    if (count < best_count) {
      best = c, best_count = count, best_free = f;
      if (count <= 1) break;
    }
  }
  if (best == -1) {
    if (s.found++ == 0 && s.solution)
      for (int c = 0; c < 81; c++) s.solution[c] = s.digit[c];
    return;
  }
  for (int f = best_free; f && s.found < s.limit; f &= f - 1) {
    int d = __builtin_ctz(f) + 1;
    put(s, best, d);
    descend(s);
    put(s, best, d);
    s.digit[best] = 0;
  }
}

}  // namespace

int search_solutions(const uint8_t digits[81], int limit, uint8_t solution[81]) {
  Search s{};
  s.limit = limit < 1 ? 1 : limit;
  s.solution = solution;
  for (int c = 0; c < 81; c++) {
    int d = digits[c];
    if (d == 0) continue;
    if (d > 9) return 0;
    const uint8_t *u = grid_geometry.cell_units[c];
    if ((s.used[u[0]] | s.used[u[1]] | s.used[u[2]]) & (1 << (d - 1))) return 0;
    put(s, c, d);
  }
  descend(s);
  return s.found;
}
