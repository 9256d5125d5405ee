// The sets of n members of a nine-bit mask (lines, cells of a unit, digits), each with the
// union of its members' masks (their places or candidates), listed in increasing order of the
// sets: the order in which the subsets and fish try them. Sets whose union holds more bits
// than the pattern can use are left out, and with them every set that would contain them.
#pragma once

#include <stdint.h>

#include "ladder.h"

// At most C(9, 4) = 126 sets of four of nine.
enum { MAX_CHOSEN_SETS = 126 };

struct ChosenSets {
  int count;
  uint16_t set[MAX_CHOSEN_SETS];  // members, bit i for member i
  uint16_t all[MAX_CHOSEN_SETS];  // the union of their masks
};

// Adds the sets of n of the first `limit` members of `member`, each with the members `above`
// (higher ones, whose masks join to `above_all`), in increasing order: by their highest member,
// then by the rest in the same order. A union of more than `most` bits only grows as members
// join: its set is passed over with all the sets it would grow into.
inline void add_chosen_sets(const int *member, const int *mask, int limit, int n, int most,
                            int above, int above_all, ChosenSets &out) {
  for (int top = n - 1; top < limit; top++) {
    int all = above_all | mask[member[top]];
    if (grid_count(all) > most) continue;
    int with = above | 1 << member[top];
    if (n > 1) {
      add_chosen_sets(member, mask, top, n - 1, most, with, all, out);
      continue;
    }
    out.set[out.count] = static_cast<uint16_t>(with);
    out.all[out.count++] = static_cast<uint16_t>(all);
  }
}

// Fills `out` with every set of n (1 to 4) members of `of` whose masks (mask[i] for member i,
// nine bits) join to at most `most` bits, in increasing order of the sets.
inline void chosen_sets(int of, int n, const int mask[9], int most, ChosenSets &out) {
  int member[9], k = 0;
  for (int m = of; m; m &= m - 1) member[k++] = __builtin_ctz(m);
  out.count = 0;
  if (n >= 1 && n <= k) add_chosen_sets(member, mask, k, n, most, 0, 0, out);
}
