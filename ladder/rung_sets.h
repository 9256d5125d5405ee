// The sets of n members of a nine-bit mask (lines, cells of a unit, digits), listed in
// increasing order of their masks: the order in which the subsets and fish try them.
#pragma once

#include <stdint.h>

// At most C(9, 4) = 126 sets of four of nine; n is 2..4.
enum { MAX_CHOSEN_SETS = 126 };

// Fills `sets` with every set of n members of `of`, in increasing order; answers how many.
inline int chosen_sets(int of, int n, uint16_t sets[MAX_CHOSEN_SETS]) {
  int member[9], k = 0;
  for (int m = of; m; m &= m - 1) member[k++] = __builtin_ctz(m);
  int count = 0;
  if (n < 1 || n > k) return 0;
  // Each set of n of the k members in turn (the next number with as many bits), spread over
  // their places in `of`: the spreading keeps the order.
  for (int x = (1 << n) - 1; x < (1 << k);) {
    int set = 0;
    for (int m = x; m; m &= m - 1) set |= 1 << member[__builtin_ctz(m)];
    sets[count++] = static_cast<uint16_t>(set);
    int low = x & -x, up = x + low;
    x = up | (((x ^ up) >> 2) >> __builtin_ctz(low));
  }
  return count;
}
