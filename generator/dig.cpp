// Taking givens away while one solution remains, and the checks of uniqueness and minimality.
#include "generator_internal.h"
#include "search.h"

int has_one_solution(const uint8_t problem[81]) {
  return search_solutions(problem, 2, nullptr) == 1;
}

void take_givens_away(GenerateRng *rng, int symmetry, const uint8_t solution[81],
                      uint8_t problem[81]) {
  // Each orbit once, by its first cell, in a random order.
  int firsts[81], n = 0;
  for (int c = 0; c < 81; c++) {
    int orbit[4];
    int size = symmetry_orbit(symmetry, c, orbit);
    int first = c;
    for (int i = 1; i < size; i++)
      if (orbit[i] < first) first = orbit[i];
    if (first == c) firsts[n++] = c;
  }
  for (int i = n - 1; i > 0; i--) {
    int j = rng_below(rng, i + 1);
    int t = firsts[i];
    firsts[i] = firsts[j];
    firsts[j] = t;
  }
  for (int i = 0; i < n; i++) {
    int orbit[4];
    int size = symmetry_orbit(symmetry, firsts[i], orbit);
    uint8_t kept[4];
    int given = 1;
    for (int k = 0; k < size; k++) given &= problem[orbit[k]] != 0;
    if (!given) continue;
    for (int k = 0; k < size; k++) {
      kept[k] = problem[orbit[k]];
      problem[orbit[k]] = 0;
    }
    if (has_other_solution(problem, solution, orbit, size))
      for (int k = 0; k < size; k++) problem[orbit[k]] = kept[k];
  }
}

int is_minimal(const uint8_t problem[81]) {
  uint8_t p[81], solution[81];
  if (search_solutions(problem, 2, solution) != 1) return 0;
  for (int c = 0; c < 81; c++) p[c] = problem[c];
  for (int c = 0; c < 81; c++) {
    if (!p[c]) continue;
    p[c] = 0;
    int other = has_other_solution(p, solution, &c, 1);
    p[c] = problem[c];
    if (!other) return 0;
  }
  return 1;
}
