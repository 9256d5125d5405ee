// reference_count (reference_search.h).
#include "reference_search.h"

namespace {

// The masks repeat what d holds, so each digit placed or taken back must change d and all three
// masks together.
struct Board {
  uint8_t d[81];
  int row[9], column[9], block[9];  // digits held, bit d
};

int block_of(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

void count(Board &b, int limit, int *found, uint8_t *solution) {
  int best = -1, best_n = 10, best_free = 0;
  for (int c = 0; c < 81; c++) {
    if (b.d[c]) continue;
    // Bits 1 to 9 stand for the digits, hence 0x3FE: with 1 and 2 used, free is 0x3F8 and n is 7.
    // A cell with no candidate wins with n 0, and the loop below then tries nothing, which ends
    // that branch.
    int used = b.row[c / 9] | b.column[c % 9] | b.block[block_of(c)];
    int free = ~used & 0x3FE, n = __builtin_popcount(free);
    if (n < best_n) best = c, best_n = n, best_free = free;
  }
  if (best < 0) {
    if (*found == 0 && solution)
      for (int c = 0; c < 81; c++) solution[c] = b.d[c];
    ++*found;
    return;
  }
  for (int v = 1; v <= 9 && *found < limit; v++) {
    if (!(best_free & (1 << v))) continue;
    int bit = 1 << v;
    b.d[best] = static_cast<uint8_t>(v);
    b.row[best / 9] |= bit, b.column[best % 9] |= bit, b.block[block_of(best)] |= bit;
    count(b, limit, found, solution);
    // The board is shared by the whole recursion, so the digit is undone before the next one is
    // tried.
    b.d[best] = 0;
    b.row[best / 9] &= ~bit, b.column[best % 9] &= ~bit, b.block[block_of(best)] &= ~bit;
  }
}

}  // namespace

int reference_count(const uint8_t digits[81], int limit, uint8_t solution[81]) {
  Board b = {};
  for (int c = 0; c < 81; c++) {
    int v = digits[c];
    if (!v) continue;
    int bit = 1 << v;
    // Two equal givens in one unit leave no solution, and solution stays unwritten.
    if ((b.row[c / 9] | b.column[c % 9] | b.block[block_of(c)]) & bit) return 0;
    b.d[c] = static_cast<uint8_t>(v);
    b.row[c / 9] |= bit, b.column[c % 9] |= bit, b.block[block_of(c)] |= bit;
  }
  int found = 0;
  count(b, limit, &found, solution);
  return found;
}
