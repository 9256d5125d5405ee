// A try for a request that names a technique: a plain try, kept when its hardest step is the
// technique.
#include "generator_internal.h"

int technique_try(const GenerateRequest *request, GenerateRng *rng, GeneratedProblem *out) {
  return plain_try(request, rng, out);
}
