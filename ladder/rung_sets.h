// The sets of n members of a nine-bit mask (lines, cells of a unit, digits), listed in
// increasing order of their masks: the order in which the subsets and fish try them.
#pragma once

#include <stdint.h>

// At most C(9, 4) = 126 sets of four of nine; n is 2..4.
enum { MAX_CHOSEN_SETS = 126 };

// Adds the sets of n of the first `limit` members, each with `above` (bits of higher members),
// in increasing order: by their highest member, then by the rest in the same order.
inline void add_chosen_sets(const int *member, int limit, int n, int above, uint16_t *sets,
                            int &count) {
  for (int top = n - 1; top < limit; top++) {
    int with = above | 1 << member[top];
    if (n == 1)
      sets[count++] = static_cast<uint16_t>(with);
    else
      add_chosen_sets(member, top, n - 1, with, sets, count);
  }
}

// Fills `sets` with every set of n members of `of`, in increasing order; answers how many.
inline int chosen_sets(int of, int n, uint16_t sets[MAX_CHOSEN_SETS]) {
  int member[9], k = 0;
  for (int m = of; m; m &= m - 1) member[k++] = __builtin_ctz(m);
  int count = 0;
  if (n >= 1 && n <= k) add_chosen_sets(member, k, n, 0, sets, count);
  return count;
}
