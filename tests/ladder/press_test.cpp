// The ladder over the board: one press where the basic rules are stuck, what it leaves on the
// board and in the candidates, and what takes it back.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "ladder.h"
#include "ladder_test_support.h"
#include "search.h"
#include "solver.h"
#include "status.h"
#include "trace.h"

namespace {

// Runs the basic rules until they are stuck; answers the last result.
int press_basic() {
  int r;
  while ((r = solver_press()) != STEP_STUCK && r != STEP_SOLVED) {
  }
  return r;
}

// The first expert problem whose first advanced step eliminates without placing.
struct Stuck {
  uint8_t digits[81];
  LadderStep step;
};

bool find_elimination(Stuck &s) {
  for (const std::string &line : fixture_problems("expert.txt")) {
    problem_digits(line, s.digits);
    load_problem(s.digits);
    if (press_basic() != STEP_STUCK) continue;
    if (ladder_press(&s.step) && s.step.placed_count == 0) return true;
  }
  return false;
}

class LadderPress : public ::testing::Test {
 protected:
  void SetUp() override { set_trace_enabled(0); }
  void TearDown() override { set_trace_enabled(1); }
};

TEST_F(LadderPress, EliminationsLastUntilReset) {
  Stuck s;
  ASSERT_TRUE(find_elimination(s));
  const Grid *g = ladder_candidates();
  for (int i = 0; i < s.step.eliminated_count; i++) {
    const CellDigit &e = s.step.eliminated[i];
    EXPECT_FALSE(g->cand[e.cell] & (1 << (e.digit - 1)));
    // The cells that lost candidates are marked on the board for the basic screen.
    EXPECT_EQ(get_mark(grid_column(e.cell), grid_row(e.cell)), MARK_EXCLUDED);
  }
  EXPECT_EQ(g->unique, 1);
  char text[1024];
  ladder_step_text(&s.step, text, sizeof text);
  ASSERT_NE(status_message, nullptr);
  EXPECT_EQ(std::string(status_message), text);
  // The basic rules cannot use candidates: they stay stuck, and the eliminations stay too.
  EXPECT_EQ(solver_press(), STEP_STUCK);
  g = ladder_candidates();
  const CellDigit &first = s.step.eliminated[0];
  EXPECT_FALSE(g->cand[first.cell] & (1 << (first.digit - 1)));
  ladder_reset();
  g = ladder_candidates();
  EXPECT_TRUE(g->cand[first.cell] & (1 << (first.digit - 1)));
}

TEST_F(LadderPress, PlacementsAreTheSolversDigitsAndTheBasicRulesGoOn) {
  // Press on until the ladder places a digit.
  LadderStep step{};
  bool placed = false;
  for (const std::string &line : fixture_problems("expert.txt")) {
    uint8_t digits[81];
    problem_digits(line, digits);
    load_problem(digits);
    while (!placed && press_basic() == STEP_STUCK && ladder_press(&step))
      placed = step.placed_count > 0;
    if (placed) break;
  }
  ASSERT_TRUE(placed);
  int c = step.placed[0].cell, x = grid_column(c), y = grid_row(c);
  EXPECT_EQ(get_digit(x, y), step.placed[0].digit);
  EXPECT_EQ(get_origin(x, y), ORIGIN_SOLVED);
  EXPECT_EQ(get_mark(x, y), MARK_PLACED);
  int filled = filled_count();
  // The basic rules take over again: their first step follows up the new digit's units.
  int r = solver_press();
  EXPECT_TRUE(r == STEP_PLACED || r == STEP_NOTHING) << r;
  EXPECT_GE(filled_count(), filled);
  // solver_init takes the ladder's digit back with the solver's own.
  solver_init();
  ladder_reset();
  EXPECT_EQ(get_digit(x, y), 0);
}

TEST_F(LadderPress, ProblemsWithoutOneSolutionSaySo) {
  struct Case {
    std::string line;
    int count;
    const char *text;
  } cases[] = {
      {std::string(81, '.'), 2, "解が複数あります"},
      {std::string("11") + std::string(79, '.'), 0, "解がありません"},
      {"53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79", 1,
       nullptr},
  };
  for (const Case &c : cases) {
    uint8_t digits[81];
    problem_digits(c.line, digits);
    load_problem(digits);
    EXPECT_EQ(ladder_solution_count(), c.count) << c.line;
    const char *text = ladder_solution_text();
    if (c.text)
      EXPECT_STREQ(text, c.text);
    else
      EXPECT_EQ(text, nullptr);
    EXPECT_EQ(ladder_candidates()->unique, c.count == 1);
  }
}

TEST_F(LadderPress, NothingToDoLeavesTheBoardAlone) {
  // An empty board: every cell has every digit, and no rung finds anything.
  clear_board();
  solver_init();
  ladder_reset();
  set_status("before");
  LadderStep step;
  EXPECT_EQ(ladder_press(&step), 0);
  EXPECT_EQ(filled_count(), 0);
  EXPECT_STREQ(status_message, "before");
}

}  // namespace
