// Problems whose hardest step is a chosen technique. A try takes a fresh solution grid and
// takes its givens away one orbit of the symmetry at a time, keeping a removal only while the
// capped run (technique_run.h) still solves the problem within the technique's score; the
// first problem on the way whose hardest step is the technique is the answer. Then a few
// rounds of local moves near the end: a given put back, others taken away. The givens that go
// first are chosen by what the technique needs (a digit with few givens for a fish, a unit with
// many empty cells for a subset), so that rare techniques come up often enough.
#pragma once

#include "generator.h"

// How a try goes about a technique.
enum TechniqueBias {
  BIAS_NONE,    // every orbit in a random order
  BIAS_DIGIT,   // first the givens of one digit, then the rest
  BIAS_UNIT,    // first the givens of one unit (a row, a column or a block)
  BIAS_DIGITS,  // first the givens of two digits
};
struct TechniquePlan {
  int bias;    // a TechniqueBias
  int rounds;  // rounds of local moves after the first pass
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
