// The generator's parts, for its own files: numbers, solution grids, taking givens away, rating.
// Cells are 9 * row + column, digits 1..9, 0 for an empty cell, as in generator.h.
#pragma once

#include <stdint.h>

#include "generator.h"

// The generator's next number, and one below `bound` (bound >= 1), the same on every platform.
uint64_t rng_next(GenerateRng *rng);
int rng_below(GenerateRng *rng, int bound);

// A random full grid that keeps the rules.
void make_solution(GenerateRng *rng, uint8_t solution[81]);

// The cells that go together under the symmetry, `cell` first: answers how many (1, 2 or 4).
int symmetry_orbit(int symmetry, int cell, int orbit[4]);
// The orbits, each by its first cell, in a random order: of every cell, or with `problem`, of
// its empty cells only. Answers how many.
int shuffled_orbits(GenerateRng *rng, int symmetry, const uint8_t *problem, int firsts[81]);

// Takes givens of `problem` away in a random order, an orbit of the symmetry at a time, while
// one solution remains; a full pass, so no orbit left can go. `solution` is the problem's one
// solution.
void take_givens_away(GenerateRng *rng, int symmetry, const uint8_t solution[81],
                      uint8_t problem[81]);
// 1 when the problem has a solution other than `solution`, which was its one solution before the
// givens of the `count` cells `cells` were taken away (so any other differs there).
int has_other_solution(const uint8_t problem[81], const uint8_t solution[81], const int *cells,
                       int count);
// 1 when no single given can be taken away without a second solution (0 for a problem that has
// not exactly one).
int is_minimal(const uint8_t problem[81]);
// 1 when the problem has exactly one solution.
int has_one_solution(const uint8_t problem[81]);

// The rating of the problem under the advanced rules, as the step driver finds it: the board,
// the solver and the ladder are used and then given back as they were.
struct Rating {
  int solved;        // 1 when the run ended solved
  int rating;        // rules_rating()
  int hardest;       // rules_hardest()
  int ladder_steps;  // steps of the ladder (0: the basic rules alone solved it)
};
// With `stop_above` >= 0, the run stops as soon as the rating exceeds it (solved is then 0 and
// the rest is as far as the run went): a problem that is too hard is known early.
void rate_problem(const uint8_t problem[81], int stop_above, Rating *out);
// The same, and with `basic_only` the run stops too at the first step of the ladder (solved is
// then 0, ladder_steps 1): for a request of the basic rules alone.
void rate_problem_until(const uint8_t problem[81], int stop_above, int basic_only, Rating *out);

// 1 when the rating meets the request (range, technique, basic, solved).
int rating_meets(const GenerateRequest *request, const Rating *rating);

// A try for a request that names a technique (generator/technique.cpp): a problem whose hardest
// step is that technique, made by whatever means work best for it. Answers as generate_try.
int technique_try(const GenerateRequest *request, GenerateRng *rng, GeneratedProblem *out);
// generate_try's own kind of try, whatever the request: a solution grid, givens taken away as
// the symmetry says, minimality checked where the pass alone does not ensure it, the rating
// (stopped early past the range or the technique's score), kept when it meets the request.
int plain_try(const GenerateRequest *request, GenerateRng *rng, GeneratedProblem *out);
