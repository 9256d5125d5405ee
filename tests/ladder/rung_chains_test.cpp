// Simple colouring and the chains over small positions: a digit's places limited by hand in an
// otherwise open grid (so that its only strong links are those of the case), or two-digit cells
// set by hand (so that no other cell has two).
#include <gtest/gtest.h>

#include "ladder_test_support.h"
#include "rung_case.h"
#include "rungs.h"

namespace {

// Strong links of 5 along columns: each column keeps the two places of its pair.
Grid column_pairs(std::initializer_list<std::pair<int, std::pair<int, int>>> columns) {
  Grid g = open_grid();
  for (const auto &c : columns)
    keep_places(g, column_unit(c.first), 5, {c.second.first, c.second.second});
  return g;
}

// 5 in column 0 at rows 0 and 6, in row 6 at columns 0 and 5, in column 5 at rows 6 and 2: one
// cluster, (0,0) and (5,6) one colour, (0,6) and (5,2) the other.
Grid coloring_trap() {
  Grid g = open_grid();
  keep_places(g, column_unit(0), 5, {0, 6});
  keep_places(g, row_unit(6), 5, {0, 5});
  keep_places(g, column_unit(5), 5, {6, 2});
  return g;
}

// 5 in column 0 at rows 0 and 4, row 4 at columns 0 and 6, column 6 at rows 4 and 1, row 1 at
// columns 6 and 2: (0,0), (6,4) and (2,1) one colour, with (0,0) and (2,1) in block 0.
Grid coloring_wrap() {
  Grid g = open_grid();
  keep_places(g, column_unit(0), 5, {0, 4});
  keep_places(g, row_unit(4), 5, {0, 6});
  keep_places(g, column_unit(6), 5, {4, 1});
  keep_places(g, row_unit(1), 5, {6, 2});
  return g;
}

// An XY-chain (0,0)=12, (4,0)=23, (4,4)=34, (8,4)=4 and `last`.
Grid xy_chain(const char *last) {
  Grid g = open_grid();
  set_candidates(g, at(0, 0), "12");
  set_candidates(g, at(4, 0), "23");
  set_candidates(g, at(4, 4), "34");
  set_candidates(g, at(8, 4), last);
  return g;
}

// Row 0 holds 5 only at (0,0) and (6,0), and 2 at (0,0), (6,0) and the given others.
Grid aic(std::initializer_list<int> more_twos) {
  Grid g = open_grid();
  keep_places(g, row_unit(0), 5, {0, 6});
  std::vector<int> twos = {0, 6};
  twos.insert(twos.end(), more_twos);
  for (int x = 0; x < 9; x++)
    if (std::find(twos.begin(), twos.end(), x) == twos.end()) g.cand[at(x, 0)] &= ~(1 << 1);
  return g;
}

// 5 in row 0 at (0,0) and the group (6,0),(7,0); in block 2 at that group and (8,2); in
// column 8 at rows 2 and 6.
Grid grouped() {
  Grid g = open_grid();
  keep_places(g, row_unit(0), 5, {0, 6, 7});
  keep_places(g, block_unit(2), 5, {0, 1, 8});
  keep_places(g, column_unit(8), 5, {2, 6});
  return g;
}

const RungCase cases[] = {
    // Simple colouring.
    {"colour trap: cells that see both colours",
     rung_simple_coloring,
     coloring_trap,
     TECH_SIMPLE_COLORING,
     {},
     cells_digit({at(1, 2), at(2, 2), at(3, 0), at(4, 0)}, 5)},
    {"colour wrap: a colour twice in block 0 is false",
     rung_simple_coloring,
     coloring_wrap,
     TECH_SIMPLE_COLORING,
     {},
     cells_digit({at(0, 0), at(6, 4), at(2, 1)}, 5)},
    {"a lone conjugate pair traps nothing",
     rung_simple_coloring,
     [] {
       Grid g = open_grid();
       keep_places(g, row_unit(0), 5, {0, 4});
       return g;
     },
     -1,
     {},
     {}},
    {"colouring needs strong links throughout",
     rung_simple_coloring,
     [] {
       return column_pairs({{1, {0, 4}}, {4, {4, 7}}, {6, {7, 1}}});
     },
     -1,
     {},
     {}},

    // X-chain: three columns' pairs of 5 joined by weak links in rows 4 and 7, from (1,0) to
    // (6,1); what sees both is in block 0's row 1 and block 2's row 0.
    {"x-chain of three strong links",
     rung_x_chain,
     [] {
       return column_pairs({{1, {0, 4}}, {4, {4, 7}}, {6, {7, 1}}});
     },
     TECH_X_CHAIN,
     {},
     cells_digit({at(0, 1), at(2, 1), at(7, 0), at(8, 0)}, 5),
     "Xチェーン: 数字5 → セル(7,0)とセル(8,0)とセル(0,1)とセル(2,1)から除外",
     "SWSWS"},
    {"x-chain that does not close: column 4 has three places",
     rung_x_chain,
     [] {
       Grid g = column_pairs({{1, {0, 4}}, {6, {7, 1}}});
       keep_places(g, column_unit(4), 5, {2, 4, 7});
       return g;
     },
     -1,
     {},
     {}},

    // XY-chain: 1 at both ends, (0,0) and (8,4), seen together by (8,0) and (0,4).
    {"xy-chain of four cells",
     rung_xy_chain,
     [] { return xy_chain("41"); },
     TECH_XY_CHAIN,
     {},
     {{at(8, 0), 1}, {at(0, 4), 1}},
     nullptr,
     "SWSWSWS"},
    {"xy-chain whose last cell ends on another digit",
     rung_xy_chain,
     [] { return xy_chain("45"); },
     -1,
     {},
     {}},

    // AIC: (0,0) is 2 or 5 by the two strong links of row 0 and (6,0)'s weak link between them.
    {"aic through a cell: (0,0) keeps 2 and 5",
     rung_aic,
     [] { return aic({}); },
     TECH_AIC,
     {},
     {{at(0, 0), 1},
      {at(0, 0), 3},
      {at(0, 0), 4},
      {at(0, 0), 6},
      {at(0, 0), 7},
      {at(0, 0), 8},
      {at(0, 0), 9}},
     nullptr,
     "SWS"},
    {"aic that does not close: row 0 has a third 2", rung_aic, [] { return aic({3}); }, -1, {}, {}},

    // Grouped AIC: (0,0) or the group (6,0),(7,0); the group rules out (8,2), so (8,6) holds 5
    // when (0,0) does not: (0,6) sees both ends.
    {"grouped aic through a block's line",
     rung_grouped_aic,
     grouped,
     TECH_GROUPED_AIC,
     {},
     {{at(0, 6), 5}}},
    {"without grouped nodes the chain does not exist", rung_aic, grouped, -1, {}, {}},
};

class ChainCase : public ::testing::TestWithParam<RungCase> {};

TEST_P(ChainCase, FindsExactlyWhatTheTechniqueAllows) { check_rung_case(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, ChainCase, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<RungCase> &info) {
                           return rung_case_name(info.param.name);
                         });

// The shortest chain is shown: with a short X-chain beside the long one, the short one's
// eliminations alone are made.
TEST(Chains, TheShortestChainIsShown) {
  Grid g = column_pairs({{1, {0, 4}}, {4, {4, 7}}, {6, {7, 1}}});
  // A skyscraper on 3: columns 2 and 7 at rows 3 and 8, row 8 between them.
  keep_places(g, column_unit(2), 3, {3, 8});
  keep_places(g, column_unit(7), 3, {5, 8});
  LadderStep step;
  ASSERT_EQ(rung_x_chain(&g, &step), 1);
  EXPECT_EQ(step.digits, 1 << 2);
  EXPECT_EQ(step.link_count, 3);
  EXPECT_EQ(eliminations(step), cells_digit({at(0, 5), at(1, 5), at(8, 3), at(6, 3)}, 3));
}

// A grouped link is drawn from every cell of the group.
TEST(Chains, AGroupIsDrawnFromEachOfItsCells) {
  Grid g = grouped();
  LadderStep step;
  ASSERT_EQ(rung_grouped_aic(&g, &step), 1);
  int from_group = 0;
  for (int i = 0; i < step.link_count; i++) {
    const StepLink &l = step.links[i];
    from_group += (l.from.cell == at(6, 0) || l.from.cell == at(7, 0) || l.to.cell == at(6, 0) ||
                   l.to.cell == at(7, 0));
  }
  EXPECT_GE(from_group, 4);
  for (int i = 0; i < step.link_count; i++) EXPECT_EQ(step.links[i].from.digit, 5);
}

}  // namespace
