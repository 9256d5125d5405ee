// The orbits of the symmetries: the cells whose givens come and go together.
#include "generator_internal.h"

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
  if (other == cell) return 1;
  orbit[1] = other;
  return 2;
}
