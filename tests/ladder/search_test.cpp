// The search: how many solutions, the one it finds, and givens that contradict, at once or
// only once the singles are followed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ladder_test_support.h"
#include "search.h"

namespace {

const char *const solved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
const char *const problem =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

struct Given {
  int x, y, digit;
};

// An otherwise empty board with the givens.
std::string givens(std::initializer_list<Given> list) {
  std::string line(81, '.');
  for (const Given &g : list) line[at(g.x, g.y)] = static_cast<char>('0' + g.digit);
  return line;
}

bool keeps_givens_and_rules(const uint8_t digits[81], const uint8_t solution[81]) {
  for (int c = 0; c < 81; c++)
    if (solution[c] < 1 || solution[c] > 9 || (digits[c] && digits[c] != solution[c])) return false;
  for (int u = 0; u < GRID_UNITS; u++) {
    int seen = 0;
    for (int k = 0; k < 9; k++) seen |= 1 << (solution[grid_geometry.unit_cells[u][k]] - 1);
    if (seen != 0x1FF) return false;
  }
  return true;
}

TEST(Search, CountsSolutionsUpToTheLimit) {
  struct Case {
    std::string line;
    int limit, count;
  } cases[] = {
      {problem, 2, 1},
      {solved, 2, 1},
      {std::string(81, '.'), 2, 2},
      {std::string(81, '.'), 1, 1},
      // A solved grid with a row emptied goes back one way only.
      {std::string(solved).replace(0, 9, 9, '.'), 2, 1},
      // Givens that repeat a digit in a row, at once or within the problem.
      {std::string(problem).replace(0, 1, "3"), 2, 0},
      {std::string("55") + std::string(79, '.'), 2, 0},
      // An empty board, up to any limit; a limit below 1 counts as 1.
      {std::string(81, '.'), 5, 5},
      {std::string(81, '.'), 0, 1},
      // Givens that repeat a digit in a column, in a block.
      {givens({{0, 0, 4}, {0, 8, 4}}), 2, 0},
      {givens({{0, 0, 4}, {2, 2, 4}}), 2, 0},
      // Cell (0, 0) sees all nine digits.
      {std::string(".12345678") + std::string(45, '.') + "9" + std::string(26, '.'), 2, 0},
      // Row 0 lacks 1, and every cell of it but one given sees a 1: no cell is short of
      // candidates, only the row is short of a place.
      {givens({{8, 0, 2}, {0, 1, 1}, {3, 2, 1}, {6, 3, 1}, {7, 6, 1}}), 2, 0},
      // In row 0, 1 and 2 both have cell (0, 0) as their only place, so one of them has none.
      {givens({{3, 1, 1},
               {6, 2, 1},
               {1, 3, 1},
               {2, 6, 1},
               {4, 2, 2},
               {7, 1, 2},
               {2, 4, 2},
               {1, 7, 2}}),
       2, 0},
      // A wrong digit that repeats none: the contradiction comes only after many singles.
      {std::string(problem).replace(2, 1, "1"), 2, 0},
      {std::string(problem).replace(8, 1, "8"), 5, 0},
  };
  for (const Case &c : cases) {
    uint8_t digits[81];
    problem_digits(c.line, digits);
    EXPECT_EQ(search_solutions(digits, c.limit, nullptr), c.count) << c.line;
  }
}

TEST(Search, FindsTheSolution) {
  uint8_t digits[81], solution[81];
  problem_digits(problem, digits);
  ASSERT_EQ(search_solutions(digits, 2, solution), 1);
  std::string found;
  for (int c = 0; c < 81; c++) found += static_cast<char>('0' + solution[c]);
  EXPECT_EQ(found, solved);
}

TEST(Search, DigitsAboveNineGiveNoSolution) {
  uint8_t digits[81];
  problem_digits(problem, digits);
  digits[2] = 10;
  EXPECT_EQ(search_solutions(digits, 2, nullptr), 0);
}

// The generated expert problems: one solution each, and the one found keeps the givens and
// fills every unit with the nine digits. Where there is none, the solution passed in is left
// alone.
TEST(Search, SolvesTheExpertProblems) {
  std::vector<std::string> lines = fixture_problems("expert.txt");
  ASSERT_FALSE(lines.empty());
  for (const std::string &line : lines) {
    uint8_t digits[81], solution[81];
    problem_digits(line, digits);
    ASSERT_EQ(search_solutions(digits, 2, solution), 1) << line;
    EXPECT_TRUE(keeps_givens_and_rules(digits, solution)) << line;
    EXPECT_EQ(search_solutions(digits, 1, nullptr), 1) << line;
  }
  uint8_t digits[81], solution[81];
  problem_digits(std::string(problem).replace(2, 1, "1"), digits);
  for (uint8_t &d : solution) d = 7;
  EXPECT_EQ(search_solutions(digits, 2, solution), 0);
  for (uint8_t d : solution) ASSERT_EQ(d, 7);
}

// Four cells of a solved grid in two rows, two columns and two blocks holding two digits
// crosswise, emptied: the digits can swap, so there are two solutions.
TEST(Search, AnOpenRectangleHasTwoSolutions) {
  std::string line = solved;
  int found = 0;
  for (int y1 = 0; y1 < 9 && !found; y1++)
    for (int y2 = y1 + 1; y2 < 9 && !found; y2++)
      for (int x1 = 0; x1 < 9 && !found; x1++)
        for (int x2 = x1 + 1; x2 < 9 && !found; x2++) {
          char a = line[at(x1, y1)], b = line[at(x2, y1)];
          if (line[at(x1, y2)] == b && line[at(x2, y2)] == a &&
              (y1 / 3 == y2 / 3 || x1 / 3 == x2 / 3)) {
            for (int c : {at(x1, y1), at(x2, y1), at(x1, y2), at(x2, y2)}) line[c] = '.';
            found = 1;
          }
        }
  ASSERT_TRUE(found);
  uint8_t digits[81];
  problem_digits(line, digits);
  EXPECT_EQ(search_solutions(digits, 2, nullptr), 2);
  EXPECT_EQ(search_solutions(digits, 5, nullptr), 2);
  // Stopped at the first: one of the two.
  uint8_t solution[81];
  EXPECT_EQ(search_solutions(digits, 1, solution), 1);
  EXPECT_TRUE(keeps_givens_and_rules(digits, solution));
}

}  // namespace
