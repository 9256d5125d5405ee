// The pattern, wing and uniqueness rungs on every position that the ladder passes through on
// the problems that qqwing generated (fixtures/*.txt): wherever one of them applies, whether or
// not the ladder takes its step, nothing it places or removes contradicts the solution that the
// plain search finds. The ladder as far as these rungs reach (without the chains that follow
// them) is walked on each problem with and without them, and how many end solved is printed
// per level.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "ladder.h"
#include "ladder_test_support.h"
#include "rungs.h"
#include "search.h"

namespace {

struct Tried {
  Rung rung;
  int technique;
};

const Tried tried[] = {
    {rung_skyscraper, TECH_SKYSCRAPER},
    {rung_two_string_kite, TECH_TWO_STRING_KITE},
    {rung_empty_rectangle, TECH_EMPTY_RECTANGLE},
    {rung_xy_wing, TECH_XY_WING},
    {rung_xyz_wing, TECH_XYZ_WING},
    {rung_w_wing, TECH_W_WING},
    {rung_unique_rectangle_1, TECH_UNIQUE_RECTANGLE_1},
    {rung_unique_rectangle_2, TECH_UNIQUE_RECTANGLE_2},
    {rung_unique_rectangle_4, TECH_UNIQUE_RECTANGLE_4},
    {rung_bug_plus_1, TECH_BUG_PLUS_1},
};
const int tried_count = sizeof tried / sizeof tried[0];

int is_tried(Rung r) {
  for (const Tried &t : tried)
    if (t.rung == r) return 1;
  return 0;
}

// How many rungs of the ladder lead up to the last tried one, that one included.
int reach() {
  int n = 0;
  for (int i = 0; i < ladder_rung_count; i++)
    if (is_tried(ladder_rungs[i].find)) n = i + 1;
  return n;
}

// The first step of the ladder's rungs up to the last tried one, less the tried ones when
// `without` is set.
int find_step(const Grid *g, LadderStep *out, int without) {
  for (int i = 0; i < reach(); i++)
    if (!(without && is_tried(ladder_rungs[i].find)) && ladder_rungs[i].find(g, out)) return 1;
  return 0;
}

// The step's first contradiction of the solution, or an empty text.
std::string contradiction(const LadderStep &s, const uint8_t solution[81]) {
  for (int i = 0; i < s.placed_count; i++)
    if (s.placed[i].digit != solution[s.placed[i].cell])
      return "placed " + std::to_string(s.placed[i].digit) + " in cell " +
             std::to_string(s.placed[i].cell);
  for (int i = 0; i < s.eliminated_count; i++)
    if (s.eliminated[i].digit == solution[s.eliminated[i].cell])
      return "removed the solution's " + std::to_string(s.eliminated[i].digit) + " from cell " +
             std::to_string(s.eliminated[i].cell);
  return "";
}

int solved(const Grid &g) {
  for (int c = 0; c < 81; c++)
    if (g.digit[c] == 0) return 0;
  return 1;
}

// Walks the ladder on the problem to its end; with `applied`, tries every tried rung on each
// position on the way and counts where each applies. Answers 1 when the problem ends solved.
int walk(const uint8_t digits[81], const uint8_t solution[81], int without, int *applied,
         const std::string &line) {
  Grid g;
  grid_from_digits(&g, digits);
  g.unique = 1;
  for (int press = 0; press < 400; press++) {
    LadderStep step;
    if (applied)
      for (int k = 0; k < tried_count; k++) {
        if (!tried[k].rung(&g, &step)) continue;
        applied[k]++;
        EXPECT_EQ(step.technique, tried[k].technique);
        std::string fault = contradiction(step, solution);
        EXPECT_EQ(fault, "") << technique_info[tried[k].technique].id << " in " << line;
        if (!fault.empty()) return 0;
      }
    if (!find_step(&g, &step, without)) break;
    grid_apply(&g, &step);
  }
  return solved(g);
}

TEST(PatternRungs, AgreeWithTheSolutionWhereverTheyApply) {
  ASSERT_GT(reach(), 0) << "the ladder holds none of these rungs";
  int applied[tried_count] = {};
  int gained = 0;
  for (const char *level : {"simple", "easy", "intermediate", "expert"}) {
    int with = 0, without = 0, problems = 0;
    for (const std::string &line : fixture_problems(std::string(level) + ".txt")) {
      uint8_t digits[81], solution[81];
      problem_digits(line, digits);
      ASSERT_EQ(search_solutions(digits, 2, solution), 1) << line;
      problems++;
      with += walk(digits, solution, 0, applied, line);
      without += walk(digits, solution, 1, nullptr, line);
    }
    EXPECT_GE(with, without) << level;
    gained += with - without;
    printf("%s: the ladder up to %s solves %d of %d with these rungs, %d without\n", level,
           ladder_rungs[reach() - 1].what, with, problems, without);
  }
  // These rungs take over where the fish and subsets stop on some problems.
  EXPECT_GT(gained, 0);
  // Each applies somewhere (so that the check above is made for each).
  for (int k = 0; k < tried_count; k++) {
    printf("%s applies on %d positions\n", technique_info[tried[k].technique].id, applied[k]);
    EXPECT_GT(applied[k], 0) << technique_info[tried[k].technique].id;
  }
}

}  // namespace
