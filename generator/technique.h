// Problems whose hardest step is a chosen technique (technique_try of generator_internal.h).
//
// For a technique of the ladder, a try takes a fresh problem without a given to spare and runs
// the advanced rules on its candidates (technique_run.h) up to the first step that scores as
// much as the technique. When that step is the technique but harder steps follow, the givens
// of cells that the step does not reason from, change or look at the digits of are put back one
// at a time, each kept while the technique still comes first, until nothing harder is left
// (the patch); a request for minimal problems takes the fresh problem as it is.
//
// For a technique of the basic rules, a try takes givens away from a full grid one orbit of the
// symmetry at a time, keeping a removal while the basic rules still solve the problem within the
// technique's score, and answers with the first problem on the way whose hardest step it is.
//
// Either way the answer is rated again on the board as the step driver rates it. A try makes
// at most a few hundred runs, so that it takes milliseconds.
#pragma once

#include "generator.h"

// 0 for a technique that no problem can have as its hardest step: the last digit of a unit,
// which the basic rules only do after another placement and which scores below every other
// placement; and the ladder's singles, which only find something after an elimination, so
// after a step that scores above them.
int technique_can_be_hardest(int technique);
