// The sets of n members of a nine-bit mask (lines, cells of a unit, digits), listed in
// increasing order of their masks: the order in which the subsets and fish try them.
#pragma once

#include <stdint.h>

// At most C(9, 4) = 126 sets of four of nine; n is 2..4.
enum { MAX_CHOSEN_SETS = 126 };

// Fills `sets` with every set of n members of `of` (n from 2 to 4), in increasing order:
// by their highest member, then by the next, and so on; answers how many.
inline int chosen_sets(int of, int n, uint16_t sets[MAX_CHOSEN_SETS]) {
  int bit[9], k = 0;
  for (int m = of; m; m &= m - 1) bit[k++] = m & -m;
  int count = 0;
  if (n == 2) {
    for (int b = 1; b < k; b++)
      for (int a = 0; a < b; a++) sets[count++] = static_cast<uint16_t>(bit[a] | bit[b]);
  } else if (n == 3) {
    for (int c = 2; c < k; c++)
      for (int b = 1; b < c; b++)
        for (int a = 0; a < b; a++) sets[count++] = static_cast<uint16_t>(bit[a] | bit[b] | bit[c]);
  } else if (n == 4) {
    for (int d = 3; d < k; d++)
      for (int c = 2; c < d; c++)
        for (int b = 1; b < c; b++)
          for (int a = 0; a < b; a++)
            sets[count++] = static_cast<uint16_t>(bit[a] | bit[b] | bit[c] | bit[d]);
  }
  return count;
}
