// One try of the generator: a solution grid, givens taken away, the rating; and the problem's
// line.
#include <string.h>

#include "generator_internal.h"
#include "ladder.h"

namespace {

// How many orbits of givens a try puts back, at most, into a problem that came out too hard.
const int most_put_back = 12;

}  // namespace

int plain_try(const GenerateRequest *request, GenerateRng *rng, GeneratedProblem *out) {
  uint8_t solution[81], problem[81];
  make_solution(rng, solution);
  memcpy(problem, solution, 81);
  take_givens_away(rng, request->symmetry, solution, problem);
  // A pass without symmetry leaves no given that could go; orbits of two may leave one.
  if (request->minimal && request->symmetry != SYMMETRY_NONE && !is_minimal(problem)) return 0;
  // A rating past the range, or a step of the ladder for the basic rules, settles the try.
  int stop_above = request->rating_max;
  if (request->technique >= 0 && technique_info[request->technique].score < stop_above)
    stop_above = technique_info[request->technique].score;
  Rating rating;
  rate_problem_until(problem, stop_above, request->basic, &rating);
  // A problem too hard for the request (its run stopped early: the problem has one solution,
  // so the advanced rules would solve it) gets givens of its solution back, an orbit at a time,
  // mostly making it easier, until it is within reach or too easy: far cheaper than a new grid
  // and dig. Not for a minimal problem, which a given back would spoil.
  if (!rating.solved && !request->minimal) {
    int firsts[81];
    int n = shuffled_orbits(rng, request->symmetry, problem, firsts);
    for (int i = 0; i < n && i < most_put_back && !rating.solved; i++) {
      int orbit[4];
      int size = symmetry_orbit(request->symmetry, firsts[i], orbit);
      for (int k = 0; k < size; k++) problem[orbit[k]] = solution[orbit[k]];
      rate_problem_until(problem, stop_above, request->basic, &rating);
    }
  }
  if (!rating_meets(request, &rating)) return 0;
  memcpy(out->digits, problem, 81);
  out->rating = rating.rating;
  out->hardest = rating.hardest;
  return 1;
}

int generate_try(const GenerateRequest *request, GenerateRng *rng, GeneratedProblem *out) {
  if (request->technique >= 0) return technique_try(request, rng, out);
  return plain_try(request, rng, out);
}

void generate_line(const GeneratedProblem *problem, char line[82]) {
  for (int c = 0; c < 81; c++)
    line[c] = problem->digits[c] ? static_cast<char>('0' + problem->digits[c]) : '.';
  line[81] = 0;
}
