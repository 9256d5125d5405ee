// Soundness over problems that qqwing generated, 250 of each level (fixtures/*.txt): the basic
// rules and the ladder take turns as one press of the advanced rules does, and every placement
// and elimination is held against the solution that the plain search finds. Every problem, of
// every level, must end solved; so must 2,100 that qqwing makes anew for the run.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board.h"
#include "ladder.h"
#include "ladder_test_support.h"
#include "search.h"
#include "solver.h"
#include "trace.h"

namespace {

struct Outcome {
  int solved = 0, problems = 0, faults = 0;
  std::vector<int> ratings;
};

// The candidates still hold every solution digit, and the board holds none other.
int check_board(const uint8_t solution[81], std::string *fault) {
  const Grid *g = ladder_candidates();
  for (int c = 0; c < 81; c++) {
    if (g->digit[c] ? g->digit[c] != solution[c] : !(g->cand[c] & (1 << (solution[c] - 1)))) {
      *fault = "cell " + std::to_string(c) + " lost its solution digit";
      return 1;
    }
  }
  return 0;
}

Outcome run_problems(const char *level, const std::vector<std::string> &lines) {
  Outcome out;
  for (const std::string &line : lines) {
    uint8_t digits[81], solution[81];
    problem_digits(line, digits);
    out.problems++;
    if (search_solutions(digits, 2, solution) != 1) {
      ADD_FAILURE() << "not one solution: " << line;
      continue;
    }
    load_problem(digits);
    int rating = 0;
    std::string fault;
    for (int press = 0; press < 20000 && fault.empty(); press++) {
      int r = solver_press();
      if (r == STEP_SOLVED) break;
      if (r == STEP_STUCK) {
        LadderStep step;
        if (!ladder_press(&step)) break;
        rating = std::max(rating, technique_info[step.technique].score);
        for (int i = 0; i < step.placed_count; i++)
          if (step.placed[i].digit != solution[step.placed[i].cell])
            fault = std::string(technique_info[step.technique].id) + " placed a wrong digit";
        for (int i = 0; i < step.eliminated_count; i++)
          if (step.eliminated[i].digit == solution[step.eliminated[i].cell])
            fault = std::string(technique_info[step.technique].id) + " eliminated the solution";
      }
      if (fault.empty()) check_board(solution, &fault);
    }
    if (!fault.empty()) {
      out.faults++;
      ADD_FAILURE() << level << ": " << fault << " in " << line;
    }
    out.solved += filled_count() == 81;
    out.ratings.push_back(rating);
  }
  std::sort(out.ratings.begin(), out.ratings.end());
  return out;
}

class Soundness : public ::testing::TestWithParam<const char *> {
 protected:
  void SetUp() override { set_trace_enabled(0); }
  void TearDown() override { set_trace_enabled(1); }
};

TEST_P(Soundness, EveryStepAgreesWithTheSolution) {
  const char *level = GetParam();
  Outcome out = run_problems(level, fixture_problems(std::string(level) + ".txt"));
  ASSERT_EQ(out.problems, 250);
  EXPECT_EQ(out.faults, 0);
  printf("%s: %d of %d solved, median ladder score %d\n", level, out.solved, out.problems,
         out.ratings[out.ratings.size() / 2]);
  EXPECT_EQ(out.solved, out.problems);
}

// Problems qqwing makes anew on every run, so that the ladder meets positions no fixture holds.
std::vector<std::string> fresh_problems(const char *level, int count) {
  std::vector<std::string> lines;
#ifndef _WIN32
  std::string command = "qqwing --generate " + std::to_string(count) + " --difficulty " + level +
                        " --one-line 2>/dev/null";
  FILE *in = popen(command.c_str(), "r");
  if (!in) return lines;
  char line[256];
  while (fgets(line, sizeof line, in)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.size() == 81 && text.find_first_not_of(".0123456789") == std::string::npos)
      lines.push_back(text);
  }
  pclose(in);
#else
  (void)level;
  (void)count;
#endif
  return lines;
}

// qqwing's "any" mixes its levels; simple ones alone take it minutes to find, and the basic
// rules solve them anyway.
class FreshSoundness : public Soundness {};

TEST_P(FreshSoundness, EveryProblemEndsSolvedAndAgreesWithItsSolution) {
  const char *level = GetParam();
  const int count = 700;
  std::vector<std::string> lines = fresh_problems(level, count);
  if (lines.empty()) GTEST_SKIP() << "qqwing is not installed here";
  ASSERT_EQ(static_cast<int>(lines.size()), count);
  Outcome out = run_problems(level, lines);
  EXPECT_EQ(out.faults, 0);
  EXPECT_EQ(out.solved, out.problems);
  printf("%s, fresh: %d of %d solved, median ladder score %d\n", level, out.solved, out.problems,
         out.ratings[out.ratings.size() / 2]);
}

INSTANTIATE_TEST_SUITE_P(Levels, Soundness,
                         ::testing::Values("simple", "easy", "intermediate", "expert"));
INSTANTIATE_TEST_SUITE_P(Levels, FreshSoundness,
                         ::testing::Values("any", "intermediate", "expert"));

}  // namespace
