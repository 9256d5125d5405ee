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

// Whether a union of members' masks keeps to the limits: at most `most` bits, and at most
// `outside` of them outside one of the three bands of three bits (0-2, 3-5, 6-8), when that is
// under 9. Both only break as members join.
inline int union_fits(int all, int most, int outside) {
  if (grid_count(all) > most) return 0;
  if (outside >= 9) return 1;
  return grid_count(all & ~0x1C0) <= outside || grid_count(all & ~0x38) <= outside ||
         grid_count(all & ~7) <= outside;
}

// Fills `out` with every set of n (1 to 4) members of `of` whose masks (mask[i] for member i,
// nine bits) join to a union that fits `most` and `outside` (union_fits), in increasing order
// of the sets: by their highest member, then by the rest in the same order. A union that does
// not fit only grows as members join: its set is passed over with all the sets it would grow
// into.
inline void chosen_sets(int of, int n, const int mask[9], int most, ChosenSets &out,
                        int outside = 9) {
  int bit[9], m[9], k = 0;  // each member's bit and mask
  for (int rest = of; rest; rest &= rest - 1) {
    bit[k] = rest & -rest;
    m[k++] = mask[__builtin_ctz(rest)];
  }
  out.count = 0;
  if (n < 1 || n > k) return;
  // The members from the highest down, as nested loops: a set's members a > b > c > e.
  for (int a = n - 1; a < k; a++) {
    int all_a = m[a];
    if (!union_fits(all_a, most, outside)) continue;
    if (n == 1) {
      out.set[out.count] = static_cast<uint16_t>(bit[a]);
      out.all[out.count++] = static_cast<uint16_t>(all_a);
      continue;
    }
    for (int b = n - 2; b < a; b++) {
      int all_b = all_a | m[b];
      if (!union_fits(all_b, most, outside)) continue;
      if (n == 2) {
        out.set[out.count] = static_cast<uint16_t>(bit[a] | bit[b]);
        out.all[out.count++] = static_cast<uint16_t>(all_b);
        continue;
      }
      for (int c = n - 3; c < b; c++) {
        int all_c = all_b | m[c];
        if (!union_fits(all_c, most, outside)) continue;
        if (n == 3) {
          out.set[out.count] = static_cast<uint16_t>(bit[a] | bit[b] | bit[c]);
          out.all[out.count++] = static_cast<uint16_t>(all_c);
          continue;
        }
        for (int e = 0; e < c; e++) {
          int all_e = all_c | m[e];
          if (!union_fits(all_e, most, outside)) continue;
          out.set[out.count] = static_cast<uint16_t>(bit[a] | bit[b] | bit[c] | bit[e]);
          out.all[out.count++] = static_cast<uint16_t>(all_e);
        }
      }
    }
  }
}
