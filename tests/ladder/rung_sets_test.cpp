// The sets of n members of a mask that the subsets and fish try: for every mask of nine bits
// and n from 2 to 4, exactly its subsets of n bits, in increasing order.
#include <gtest/gtest.h>

#include <vector>

#include "rung_sets.h"

namespace {

TEST(ChosenSets, AreTheSubsetsOfNMembersInIncreasingOrder) {
  for (int of = 0; of < 512; of++)
    for (int n = 2; n <= 4; n++) {
      std::vector<int> expected;
      for (int set = 1; set < 512; set++)
        if ((set & ~of) == 0 && __builtin_popcount(set) == n) expected.push_back(set);
      uint16_t sets[MAX_CHOSEN_SETS];
      int count = chosen_sets(of, n, sets);
      ASSERT_EQ(std::vector<int>(sets, sets + count), expected) << "of " << of << ", n " << n;
    }
}

}  // namespace
