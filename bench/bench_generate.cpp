// The generator's rate, without the step driver: COUNT problems of a level (1..4, the window's
// levels) or a rating range MIN:MAX or "any", problem k the first try of the generator of
// (SEED, k) that meets the request, one line each as `PROBLEM RATING TECHNIQUE`; on standard
// error the problems, the tries and the time.
//
//   bench-generate COUNT LEVEL|MIN:MAX|any [SEED]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>

#include "generator.h"
#include "ladder.h"

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: bench-generate COUNT LEVEL|MIN:MAX|any [SEED]\n");
    return 2;
  }
  long count = strtol(argv[1], nullptr, 10);
  GenerateRequest request;
  generate_request_any(&request);
  int min, max;
  if (strcmp(argv[2], "any") == 0) {
  } else if (sscanf(argv[2], "%d:%d", &min, &max) == 2) {
    request.rating_min = min;
    request.rating_max = max;
  } else {
    int level = atoi(argv[2]);
    if (level < 1 || level > GENERATE_LEVEL_COUNT) {
      fprintf(stderr, "bench-generate: no level %s\n", argv[2]);
      return 2;
    }
    request.rating_min = generate_levels[level - 1].rating_min;
    request.rating_max = generate_levels[level - 1].rating_max;
  }
  uint64_t seed = argc > 3 ? strtoull(argv[3], nullptr, 10) : 1;
  auto start = std::chrono::steady_clock::now();
  long tries = 0;
  for (long k = 0; k < count; k++) {
    GenerateRng rng;
    generate_seed(&rng, seed, static_cast<uint64_t>(k));
    GeneratedProblem p;
    do tries++;
    while (!generate_try(&request, &rng, &p));
    char line[82];
    generate_line(&p, line);
    printf("%s %d %s\n", line, p.rating, technique_info[p.hardest].id);
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fprintf(stderr, "%ld problems, %ld tries, %.3f s, %.3f ms a problem, %.3f ms a try\n", count,
          tries, seconds, count ? 1000 * seconds / count : 0.0,
          tries ? 1000 * seconds / tries : 0.0);
  return 0;
}
