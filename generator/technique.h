// Problems whose hardest step is a chosen technique. A try takes a fresh solution grid and
// takes its givens away, one orbit of the symmetry at a time in a random order, keeping a
// removal only while the capped run (technique_run.h) still solves the problem within the
// technique's score; the first problem on the way whose hardest step is the technique is the
// answer. Where the technique comes first at its score but harder steps follow, givens that
// its step does not look at can be put back until the rest is easy (the patch); then a few
// rounds of local moves: a given put back, others taken away. A try stops after a budget of
// runs, so that it takes milliseconds.
#pragma once

#include "generator.h"

// Where a try starts: from the full solution grid, taking givens away while within the cap; from
// a problem with every given taken away that can go (for the harder techniques: a problem that
// hard is rarely met on the way from a full grid), patched where harder steps follow; or either,
// by the toss of a coin.
enum TechniqueStart { START_FULL, START_MINIMAL, START_EITHER };

// How a try goes about a technique.
struct TechniquePlan {
  int rounds;  // rounds of local moves after the first pass
  int patch;   // 1: where the technique comes before harder steps, givens are put back after it
  int runs;    // the most capped runs a try makes
  int start;   // a TechniqueStart
};

// The plan a try follows for the technique.
TechniquePlan technique_plan(int technique);
// A try after a given plan (technique_try follows technique_plan's).
int technique_try_with(const GenerateRequest *request, const TechniquePlan *plan, GenerateRng *rng,
                       GeneratedProblem *out);
// 0 for a technique that no problem can have as its hardest step: the last digit of a unit,
// which the basic rules only do after another placement and which scores below every other
// placement; and the ladder's singles, which only find something after an elimination, so
// after a step that scores above them.
int technique_can_be_hardest(int technique);
