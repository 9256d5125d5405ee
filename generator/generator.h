// New problems with exactly one solution: a random solution grid, givens taken away (in pairs or
// fours under a symmetry) while one solution remains, then rated by the rule set a problem is
// pressed with (rules.h), exactly as the step driver rates it with --rules advanced.
//
// Problem k of a run with seed S is the first try, in the sequence of tries of a generator
// seeded with (S, k), that meets the request. Everything here is integer arithmetic over our
// own random numbers, so the same (request, S, k) gives the same problem on every platform and
// however the problems of a run are shared among processes:
//
//   GenerateRng rng;
//   generate_seed(&rng, seed, k);
//   GeneratedProblem p;
//   while (!generate_try(&request, &rng, &p)) ...  // a progress line, a check of the clock
//
// A try takes about a millisecond (the rating of a hard problem more), so that a window can
// make tries between passes of its event loop. A try leaves the board, the solver, the
// ladder's candidates, the status line and the trace as it found them.
#pragma once

#include <stdint.h>

enum GenerateSymmetry {
  SYMMETRY_NONE,
  SYMMETRY_ROTATE180,  // cell (r, c) with (8 - r, 8 - c)
  SYMMETRY_MIRROR,     // cell (r, c) with (r, 8 - c)
  SYMMETRY_DIAGONAL,   // cell (r, c) with (c, r)
};

struct GenerateRequest {
  int rating_min;  // the rating's range, both ends included (the scores of technique_info)
  int rating_max;
  int technique;  // a LadderTechnique that must be the hardest step (rules_hardest), or -1
  int basic;      // 1: the basic rules alone solve it (no step of the ladder)
  int symmetry;   // a GenerateSymmetry
  int minimal;    // 1: no given can be taken away without a second solution
};

struct GeneratedProblem {
  uint8_t digits[81];  // cell 9 * row + column; 0 for an empty cell
  int rating;          // rules_rating() of the advanced rules over it
  int hardest;         // rules_hardest(): a LadderTechnique
};

// Any rating, any technique, the advanced rules, no symmetry, not necessarily minimal.
void generate_request_any(GenerateRequest *request);
// Null when the request can be met; else why not, one line in English for the driver's error
// (an empty range, a technique whose score is outside the range, a ladder technique asked for
// with the basic rules alone, ...).
const char *generate_check(const GenerateRequest *request);

struct GenerateRng {
  uint64_t state[4];
};
// The generator of problem `index` of the run with `seed`.
void generate_seed(GenerateRng *rng, uint64_t seed, uint64_t index);

// One try: makes a problem with one solution from the generator's next numbers and rates it;
// answers 1 with it in `out` when it meets the request, else 0 (`out` then holds nothing of use).
int generate_try(const GenerateRequest *request, GenerateRng *rng, GeneratedProblem *out);

// The problem as one line of 81 characters, '.' for an empty cell, and a terminating zero.
void generate_line(const GeneratedProblem *problem, char line[82]);

// The window's four levels, easiest first, each a range of ratings; together they cover every
// rating from the easiest problem's to the hardest's without overlapping.
struct GenerateLevel {
  const char *name;  // "やさしい", "ふつう", "むずかしい", "とてもむずかしい"
  int rating_min, rating_max;
};
enum { GENERATE_LEVEL_COUNT = 4 };
extern const GenerateLevel generate_levels[GENERATE_LEVEL_COUNT];
