// The sets of n members of a mask that the subsets and fish try: for every mask of nine bits,
// n from 1 to 4 and a few sets of the members' own masks, exactly its subsets of n bits whose
// masks join to no more than the bits allowed, in increasing order, each with that union.
#include <gtest/gtest.h>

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
        for (int most : {n, n + 3, 9}) {
          std::vector<std::pair<int, int>> expected;
          for (int set = 1; set < 512; set++) {
            if ((set & ~of) != 0 || __builtin_popcount(set) != n) continue;
            int all = 0;
            for (int i = 0; i < 9; i++)
              if (set & (1 << i)) all |= mask[i];
            if (__builtin_popcount(all) <= most) expected.push_back({set, all});
          }
          ChosenSets sets;
          chosen_sets(of, n, mask, most, sets);
          std::vector<std::pair<int, int>> got;
          for (int i = 0; i < sets.count; i++) got.push_back({sets.set[i], sets.all[i]});
          ASSERT_EQ(got, expected)
              << "round " << round << ", of " << of << ", n " << n << ", most " << most;
        }
  }
}

}  // namespace
