// A search for solutions, by backtracking over candidate masks with the singles placed before
// each guess: the uniqueness check when a problem is loaded, and the reference that the
// ladder's steps are held against in tests.
#pragma once

#include <stdint.h>

// Counts the solutions of `digits` (cell 9 * row + column, 0 empty), stopping at `limit`
// (1 or more); the first solution found goes to `solution` when it is not null. Givens that
// repeat a digit in a unit give 0. Uses no memory beyond its stack.
int search_solutions(const uint8_t digits[81], int limit, uint8_t solution[81]);
