// Forcing chains and nets: a contradiction in a small position, with the links it rests on;
// two solutions, where every branch ends solved and nothing follows; and the hardest problems
// known, each solved to the end by the ladder with every step held against the solution.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "ladder_test_support.h"
#include "rungs.h"
#include "search.h"

namespace {

// Row 0 and block 0 hold 1 and 2 only at (0,0) and (1,0), both {1,2}, and 1 at (2,0) = {1,3}:
// a 1 at (2,0) makes both of the others 2.
Grid pair_with_a_third_one() {
  Grid g = open_grid();
  set_candidates(g, at(0, 0), "12");
  set_candidates(g, at(1, 0), "12");
  set_candidates(g, at(2, 0), "13");
  for (int unit : {row_unit(0), block_unit(0)})
    for (int i = 0; i < 9; i++) {
      int c = grid_geometry.unit_cells[unit][i];
      if (c != at(0, 0) && c != at(1, 0) && c != at(2, 0)) g.cand[c] &= ~3;
    }
  return g;
}

using Link = std::tuple<int, int, int, int, int>;  // from cell, digit, to cell, digit, strong

std::set<Link> links_of(const LadderStep &s) {
  std::set<Link> v;
  for (int i = 0; i < s.link_count; i++) {
    const StepLink &l = s.links[i];
    v.insert({l.from.cell, l.from.digit, l.to.cell, l.to.digit, l.strong});
  }
  return v;
}

TEST(ForcingChain, AnAssumptionThatEndsInAContradictionIsRuledOut) {
  Grid g = pair_with_a_third_one();
  LadderStep step;
  ASSERT_EQ(rung_forcing_chain(&g, &step), 1);
  EXPECT_EQ(step.technique, TECH_FORCING_CHAIN);
  EXPECT_EQ(placements(step), (std::vector<std::pair<int, int>>{}));
  EXPECT_EQ(eliminations(step), (std::vector<std::pair<int, int>>{{at(2, 0), 1}}));
  // The assumption's cell; 1 there leaves (0,0) and (1,0) both 2, and (1,0) without a digit.
  ASSERT_EQ(step.reason_cell_count, 1);
  EXPECT_EQ(step.reason_cells[0], at(2, 0));
  EXPECT_EQ(links_of(step), (std::set<Link>{{at(2, 0), 1, at(0, 0), 1, 0},
                                            {at(2, 0), 1, at(1, 0), 1, 0},
                                            {at(0, 0), 1, at(0, 0), 2, 1},
                                            {at(0, 0), 2, at(1, 0), 2, 0}}));
  char text[256];
  ladder_step_text(&step, text, sizeof text);
  EXPECT_STREQ(text, "フォーシングチェーン: 数字1 セル(2,0) → セル(2,0)から除外");
}

// A solved grid with the four cells of a rectangle over two blocks emptied, where the two
// digits can be swapped: two solutions.
Grid deadly_rectangle() {
  std::string line = fixture_problems("chn/hardest.txt")[0];
  uint8_t digits[81], solution[81];
  problem_digits(line, digits);
  EXPECT_EQ(search_solutions(digits, 2, solution), 1);
  for (int r1 = 0; r1 < 9; r1++)
    for (int r2 = r1 + 1; r2 < 9; r2++)
      for (int c1 = 0; c1 < 9; c1++)
        for (int c2 = c1 + 1; c2 < 9; c2++) {
          int a = at(c1, r1), b = at(c2, r1), c = at(c1, r2), d = at(c2, r2);
          int blocks = (grid_block(a) == grid_block(b)) + (grid_block(a) == grid_block(c));
          if (blocks != 1 || solution[a] != solution[d] || solution[b] != solution[c]) continue;
          uint8_t open[81];
          for (int i = 0; i < 81; i++) open[i] = solution[i];
          open[a] = open[b] = open[c] = open[d] = 0;
          Grid g;
          grid_from_digits(&g, open);
          EXPECT_EQ(search_solutions(open, 3, nullptr), 2);
          return g;
        }
  ADD_FAILURE() << "no rectangle";
  return open_grid();
}

TEST(ForcingChain, BranchesThatEachEndSolvedProveNothing) {
  Grid g = deadly_rectangle();
  LadderStep step;
  EXPECT_EQ(rung_forcing_chain(&g, &step), 0);
  g.unique = 1;  // even where a net may run
  EXPECT_EQ(rung_forcing_net(&g, &step), 0);
}

TEST(ForcingNet, OnlyForAPuzzleKnownToHaveOneSolution) {
  std::string line = fixture_problems("chn/hardest.txt")[0];
  uint8_t digits[81];
  problem_digits(line, digits);
  Grid g;
  grid_from_digits(&g, digits);
  LadderStep step;
  EXPECT_EQ(rung_forcing_net(&g, &step), 0);
  g.unique = 1;
  EXPECT_EQ(rung_forcing_net(&g, &step), 1);
  EXPECT_EQ(step.technique, TECH_FORCING_NET);
}

// The hardest problems known end solved, the ladder alone on the candidate grid, every
// placement and elimination agreeing with the solution; the nets are needed on the way, and
// every forcing step shows its assumptions and the links it rests on.
TEST(ForcingNet, TheHardestKnownProblemsEndSolved) {
  std::vector<std::string> problems = fixture_problems("chn/hardest.txt");
  ASSERT_GE(problems.size(), 6u);
  for (const std::string &line : problems) {
    uint8_t digits[81], solution[81];
    problem_digits(line, digits);
    ASSERT_EQ(search_solutions(digits, 2, solution), 1) << line;
    Grid g;
    grid_from_digits(&g, digits);
    g.unique = 1;
    static LadderStep step;
    int nets = 0, steps = 0;
    while (steps < 1000 && ladder_find_in(&g, &step)) {
      steps++;
      const char *id = technique_info[step.technique].id;
      for (int i = 0; i < step.placed_count; i++)
        ASSERT_EQ(step.placed[i].digit, solution[step.placed[i].cell]) << id << " in " << line;
      for (int i = 0; i < step.eliminated_count; i++)
        ASSERT_NE(step.eliminated[i].digit, solution[step.eliminated[i].cell])
            << id << " in " << line;
      if (step.technique == TECH_FORCING_CHAIN || step.technique == TECH_FORCING_NET) {
        nets += step.technique == TECH_FORCING_NET;
        EXPECT_GT(step.reason_cell_count, 0) << id;
        EXPECT_GT(step.link_count, 0) << id;
      }
      grid_apply(&g, &step);
    }
    int filled = 0;
    for (int c = 0; c < 81; c++) filled += g.digit[c] != 0;
    EXPECT_EQ(filled, 81) << line;
    EXPECT_GT(nets, 0) << line;
  }
}

}  // namespace
