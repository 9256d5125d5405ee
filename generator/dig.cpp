// Taking givens away while one solution remains, and the checks of uniqueness and minimality.
#include "generator_internal.h"
#include "search.h"

namespace {

// A set of cells, bit c of the two words for cell c.
struct CellSet {
  uint64_t low, high;  // cells 0..63, 64..80
};

void add_cell(CellSet &s, int c) {
  if (c < 64)
    s.low |= 1ull << c;
  else
    s.high |= 1ull << (c - 64);
}

// Sets of the solution's cells that another solution can hold in another order: two rows of a
// band (or two columns of a stack) whose digits, over some of the columns (rows), are the same
// in both; swapping the two rows' digits there keeps every row, column and block. The columns
// of one cycle of the permutation that takes the first row's digit to the second's make the
// smallest such sets (two columns: a rectangle of a, b over b, a). A problem that keeps no
// given of one has two solutions: the removal that would leave one so needs no search.
struct Swaps {
  CellSet of[27 * 2 * 4];  // at most four cycles of two or more for each of the 54 pairs
  int n;
};

// The cycles of the pair of lines: line_cell(line, i) is the cell i of the line.
void add_cycles(const uint8_t s[81], const int first[9], const int second[9], Swaps &found) {
  int at[10];  // where each digit is in the first line
  for (int i = 0; i < 9; i++) at[s[first[i]]] = i;
  int seen = 0;
  for (int i = 0; i < 9; i++) {
    if (seen & (1 << i) || s[first[i]] == s[second[i]]) continue;
    CellSet set = {0, 0};
    int length = 0;
    for (int k = i; !(seen & (1 << k)); k = at[s[second[k]]]) {
      seen |= 1 << k;
      add_cell(set, first[k]);
      add_cell(set, second[k]);
      length++;
    }
    // The whole pair of lines is always one, and always has a given left.
    if (length < 9) found.of[found.n++] = set;
  }
}

void find_swaps(const uint8_t s[81], Swaps &found) {
  found.n = 0;
  for (int a = 0; a < 9; a++)
    for (int b = a + 1; b < 9; b++) {
      if (a / 3 != b / 3) continue;
      int first[9], second[9];
      for (int i = 0; i < 9; i++) first[i] = 9 * a + i, second[i] = 9 * b + i;
      add_cycles(s, first, second, found);
      for (int i = 0; i < 9; i++) first[i] = 9 * i + a, second[i] = 9 * i + b;
      add_cycles(s, first, second, found);
    }
}

// 1 when the givens miss a whole set.
int misses_swap(const Swaps &swaps, const CellSet &givens) {
  for (int i = 0; i < swaps.n; i++)
    if (!(swaps.of[i].low & givens.low) && !(swaps.of[i].high & givens.high)) return 1;
  return 0;
}

}  // namespace

int has_one_solution(const uint8_t problem[81]) {
  return search_solutions(problem, 2, nullptr) == 1;
}

void take_givens_away(GenerateRng *rng, int symmetry, const uint8_t solution[81],
                      uint8_t problem[81]) {
  // Each orbit once, by its first cell, in a random order.
  int firsts[81];
  int n = shuffled_orbits(rng, symmetry, nullptr, firsts);
  Swaps swaps;
  find_swaps(solution, swaps);
  CellSet givens = {0, 0};
  for (int c = 0; c < 81; c++)
    if (problem[c]) add_cell(givens, c);
  for (int i = 0; i < n; i++) {
    int orbit[4];
    int size = symmetry_orbit(symmetry, firsts[i], orbit);
    uint8_t kept[4];
    int given = 1;
    for (int k = 0; k < size; k++) given &= problem[orbit[k]] != 0;
    if (!given) continue;
    CellSet without = givens;
    for (int k = 0; k < size; k++) {
      kept[k] = problem[orbit[k]];
      problem[orbit[k]] = 0;
      if (orbit[k] < 64)
        without.low &= ~(1ull << orbit[k]);
      else
        without.high &= ~(1ull << (orbit[k] - 64));
    }
    if (misses_swap(swaps, without) || has_other_solution(problem, solution, orbit, size))
      for (int k = 0; k < size; k++) problem[orbit[k]] = kept[k];
    else
      givens = without;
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
