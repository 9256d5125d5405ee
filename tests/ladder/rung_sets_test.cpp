// The sets of n members of a mask that the subsets and fish try: for every mask of nine bits,
// n from 1 to 4 and a few sets of the members' own masks, exactly its subsets of n bits whose
// masks join to no more than the bits allowed (and no more than those allowed outside one
// band of three), in increasing order, each with that union.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "rung_sets.h"

namespace {

TEST(ChosenSets, AreTheSubsetsOfNMembersWithinTheUnionAllowedInIncreasingOrder) {
  unsigned seed = 12345;
  for (int round = 0; round < 4; round++) {
    int mask[9];
    for (int i = 0; i < 9; i++) {
      seed = seed * 1103515245u + 12345u;
      mask[i] = static_cast<int>((seed >> 8) & 0x1FF);
    }
    if (round == 0)
      for (int i = 0; i < 9; i++) mask[i] = 1 << i;  // unions of exactly n bits: no set left out
    for (int of = 0; of < 512; of++)
      for (int n = 1; n <= 4; n++)
        for (auto [most, outside] : {std::pair{n, 9}, {n + 3, 9}, {9, 9}, {n + 3, n - 1}, {9, 0}}) {
          std::vector<std::pair<int, int>> expected;
          for (int set = 1; set < 512; set++) {
            if ((set & ~of) != 0 || __builtin_popcount(set) != n) continue;
            int all = 0;
            for (int i = 0; i < 9; i++)
              if (set & (1 << i)) all |= mask[i];
            int least_outside = 9;  // the fewest bits of the union outside one band
            for (int band : {7, 0x38, 0x1C0})
              least_outside = std::min(least_outside, __builtin_popcount(all & ~band));
            if (__builtin_popcount(all) <= most && (outside >= 9 || least_outside <= outside))
              expected.push_back({set, all});
          }
          ChosenSets sets;
          chosen_sets(of, n, mask, most, sets, outside);
          std::vector<std::pair<int, int>> got;
          for (int i = 0; i < sets.count; i++) got.push_back({sets.set[i], sets.all[i]});
          ASSERT_EQ(got, expected) << "round " << round << ", of " << of << ", n " << n << ", most "
                                   << most << ", outside " << outside;
        }
  }
}

}  // namespace
