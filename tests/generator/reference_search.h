// The tests' own count of solutions, written apart from the generator and the ladder's search:
// plain backtracking, the empty cell with the fewest candidates first.
#pragma once

#include <stdint.h>

// Solutions of `digits` (cell 9 * row + column, 0 empty), counted up to `limit`; the first one
// found goes to `solution` when it is not null.
int reference_count(const uint8_t digits[81], int limit, uint8_t solution[81] = nullptr);
