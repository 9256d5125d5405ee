// Random solution grids: the three blocks of the diagonal, which share no unit, filled with
// random permutations, then the rest by backtracking, the cell with the fewest candidates
// first and its candidates from a random one on.
#include <string.h>

#include "generator_internal.h"
#include "ladder.h"

namespace {

struct Fill {
  uint16_t used[GRID_UNITS];  // digits each unit holds, bit d - 1
  uint8_t digit[81];
};

void put(Fill &f, int cell, int digit) {
  const uint8_t *u = grid_geometry.cell_units[cell];
  uint16_t bit = static_cast<uint16_t>(1 << (digit - 1));
  f.digit[cell] = static_cast<uint8_t>(digit);
  f.used[u[0]] |= bit;
  f.used[u[1]] |= bit;
  f.used[u[2]] |= bit;
}

void take(Fill &f, int cell) {
  const uint8_t *u = grid_geometry.cell_units[cell];
  uint16_t keep = static_cast<uint16_t>(~(1 << (f.digit[cell] - 1)));
  f.digit[cell] = 0;
  f.used[u[0]] &= keep;
  f.used[u[1]] &= keep;
  f.used[u[2]] &= keep;
}

int candidates(const Fill &f, int cell) {
  const uint8_t *u = grid_geometry.cell_units[cell];
  return ~(f.used[u[0]] | f.used[u[1]] | f.used[u[2]]) & 0x1FF;
}

// 1 when the empty cells can be filled; they then are.
int complete(Fill &f, GenerateRng *rng) {
  int best = -1, best_count = 10, best_mask = 0;
  for (int c = 0; c < 81; c++) {
    if (f.digit[c]) continue;
    int m = candidates(f, c), n = grid_count(m);
    if (n < best_count) {
      best = c;
      best_count = n;
      best_mask = m;
      if (n <= 1) break;
    }
  }
  if (best < 0) return 1;
  if (best_count == 0) return 0;
  int start = rng_below(rng, 9);
  for (int k = 0; k < 9; k++) {
    int d = (start + k) % 9;
    if (!(best_mask & (1 << d))) continue;
    put(f, best, d + 1);
    if (complete(f, rng)) return 1;
    take(f, best);
  }
  return 0;
}

}  // namespace

void make_solution(GenerateRng *rng, uint8_t solution[81]) {
  Fill f;
  memset(&f, 0, sizeof f);
  for (int b = 0; b < 9; b += 4) {
    int digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 8; i > 0; i--) {
      int j = rng_below(rng, i + 1);
      int t = digits[i];
      digits[i] = digits[j];
      digits[j] = t;
    }
    for (int i = 0; i < 9; i++) put(f, grid_geometry.unit_cells[18 + b][i], digits[i]);
  }
  // Three independent blocks always complete to a grid.
  complete(f, rng);
  memcpy(solution, f.digit, 81);
}
