// The rate of problems made for a chosen technique, one process on one core: for each technique
// (every one that can be the hardest step, or those named), COUNT problems, problem k the first
// try of the generator of (SEED, k) that meets the request, given up after SECONDS for the
// technique; one line each: the problems made, the tries, the time a problem and a try, and
// the longest try (what a pass of the window's event loop would wait).
//
//   bench-technique [COUNT [SEED [SECONDS [ID...]]]]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>

#include "generator.h"
#include "ladder.h"
#include "technique.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measure(int technique, long count, uint64_t seed, double limit) {
  GenerateRequest request;
  generate_request_any(&request);
  request.technique = technique;
  auto start = std::chrono::steady_clock::now();
  long made = 0, tries = 0;
  double longest = 0;
  for (long k = 0; k < count && seconds_since(start) < limit; k++) {
    GenerateRng rng;
    generate_seed(&rng, seed, static_cast<uint64_t>(k));
    GeneratedProblem p;
    int found = 0;
    while (!found && seconds_since(start) < limit) {
      auto before = std::chrono::steady_clock::now();
      found = generate_try(&request, &rng, &p);
      tries++;
      double t = seconds_since(before);
      if (t > longest) longest = t;
    }
    made += found;
  }
  double seconds = seconds_since(start);
  printf("%-20s %5ld problems %8ld tries  %9.2f ms a problem  %6.3f ms a try  longest %6.2f ms\n",
         technique_info[technique].id, made, tries, made ? 1000 * seconds / made : 0.0,
         tries ? 1000 * seconds / tries : 0.0, 1000 * longest);
  fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  long count = argc > 1 ? strtol(argv[1], nullptr, 10) : 100;
  uint64_t seed = argc > 2 ? strtoull(argv[2], nullptr, 10) : 1;
  double limit = argc > 3 ? strtod(argv[3], nullptr) : 20;
  if (argc > 4) {
    for (int i = 4; i < argc; i++) {
      int t = 0;
      while (t < TECH_COUNT && strcmp(technique_info[t].id, argv[i]) != 0) t++;
      if (t == TECH_COUNT) {
        fprintf(stderr, "bench-technique: no technique %s\n", argv[i]);
        return 2;
      }
      measure(t, count, seed, limit);
    }
    return 0;
  }
  for (int t = 0; t < TECH_COUNT; t++)
    if (technique_can_be_hardest(t)) measure(t, count, seed, limit);
  return 0;
}
