// The plain search: how many solutions, the one it finds, and givens that contradict.
#include <gtest/gtest.h>

#include <string>

#include "ladder_test_support.h"
#include "search.h"

namespace {

const char *const solved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
const char *const problem =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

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
  for (int c = 0; c < 81; c++) found += (char)('0' + solution[c]);
  EXPECT_EQ(found, solved);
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
}

}  // namespace
