// The orbits of the symmetries: the cells whose givens come and go together.
#include "generator_internal.h"

// Each mapping undoes itself, so an orbit has one or two cells, and shuffled_orbits can name it by
// the smaller.
int symmetry_orbit(int symmetry, int cell, int orbit[4]) {
  int r = cell / 9, c = cell % 9;
  int other;
  switch (symmetry) {
    case SYMMETRY_ROTATE180:
      other = 80 - cell;
      break;
    case SYMMETRY_MIRROR:
      other = 9 * r + 8 - c;
      break;
    case SYMMETRY_DIAGONAL:
      other = 9 * c + r;
      break;
    default:
      other = cell;
      break;
  }
  orbit[0] = cell;
  // A cell on the axis or at the centre is its own partner (80 - 40 = 40).
  if (other == cell) return 1;
  orbit[1] = other;
  return 2;
}

int shuffled_orbits(GenerateRng *rng, int symmetry, const uint8_t *problem, int firsts[81]) {
  int n = 0;
  for (int c = 0; c < 81; c++) {
    if (problem && problem[c]) continue;
    int orbit[4];
    int size = symmetry_orbit(symmetry, c, orbit);
    int first = c;
    for (int i = 1; i < size; i++)
      if (orbit[i] < first) first = orbit[i];
    // Lists a pair once: under the half turn, 78 gives way to 2.
    if (first == c) firsts[n++] = c;
  }
  // Fisher-Yates: j may equal i, so every order can come.
  for (int i = n - 1; i > 0; i--) {
    int j = rng_below(rng, i + 1);
    int t = firsts[i];
    firsts[i] = firsts[j];
    firsts[j] = t;
  }
  return n;
}
