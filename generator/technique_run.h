// The advanced rules over candidates alone, without the board, that give up as soon as they
// would need a technique scoring above a cap: the cheap rating that the technique generator
// tries its changes against. Where the rating of rules.h gets stuck, this run's steps are the
// same: the basic rules amount to singles on the digits, and the ladder's steps depend only on
// the digits and the eliminations at the point where singles run out.
#pragma once

#include <stdint.h>

#include "ladder.h"

struct CappedRun {
  int solved;         // 1 when the run ended solved with no step above the cap
  int rating;         // the highest score of the ladder's steps beyond singles (0: none)
  int hardest;        // the technique of the first of them that reached it (-1: none)
  int relies_unique;  // 1 when a step took it for known that the problem has one solution
};

// Runs the advanced rules on the problem (taken to have one solution) with every step's score
// at most `cap`. Answers out->solved. A problem the run solves without relying on uniqueness
// has exactly one solution.
int capped_run(const uint8_t digits[81], int cap, CappedRun *out);

// The same, stopping at the first step that scores at least `target`'s score (with none above
// the cap before it): answers 2 when that step is `target`, with the grid it was found on and
// the step in `at` and `step` (not applied); 1 when the run ended solved before such a step;
// 0 otherwise.
int capped_run_to(const uint8_t digits[81], int cap, int target, CappedRun *out, Grid *at,
                  LadderStep *step);

// The lowest score the ladder's techniques of a rung give (the finned rungs' finned form).
int rung_lowest_score(int rung);
