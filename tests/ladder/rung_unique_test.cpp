// Unique rectangles and BUG+1 over small positions: the rectangle's four cells get their
// candidates by hand in an otherwise open grid, the BUG's cells in a grid filled but for them;
// every case but those that say so is marked known to have one solution.
#include <gtest/gtest.h>

#include <algorithm>

#include "ladder_test_support.h"
#include "rung_case.h"
#include "rungs.h"

namespace {

// The rectangle of columns 0 and 1 and rows 0 and 4 (blocks 0 and 3), corners in reading order.
Grid rectangle(const char *c00, const char *c10, const char *c04, const char *c14, int unique = 1) {
  Grid g = open_grid();
  set_candidates(g, at(0, 0), c00);
  set_candidates(g, at(1, 0), c10);
  set_candidates(g, at(0, 4), c04);
  set_candidates(g, at(1, 4), c14);
  g.unique = unique;
  return g;
}

// The same floor {5,9} on row 0, the roofs on row 4 with extras 2 and 3, and row 4's 5s as given.
Grid type_4(std::initializer_list<int> row4_fives) {
  Grid g = rectangle("59", "59", "259", "359");
  keep_places(g, row_unit(4), 5, row4_fives);
  return g;
}

// Every cell of the units but `except`, with the digit.
Pairs units_but(std::initializer_list<int> units, std::initializer_list<int> except, int digit) {
  Pairs v;
  for (int u : units)
    for (int i = 0; i < 9; i++) {
      int c = grid_geometry.unit_cells[u][i];
      int skip = 0;
      for (int e : except) skip |= c == e;
      if (!skip) v.push_back({c, digit});
    }
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// Nine cells of rows 0..2 and columns 0, 3 and 6 holding pairs of 1..3, each digit twice in
// every unit, with (0,0) and (3,0) as given ("123": 3 once too many in row 0, column 0, block 0).
Grid bug(const char *c00, const char *c30 = "23", int unique = 1) {
  Grid g = filled_grid_but({{at(0, 0), c00},
                            {at(3, 0), c30},
                            {at(6, 0), "13"},
                            {at(0, 1), "23"},
                            {at(3, 1), "13"},
                            {at(6, 1), "12"},
                            {at(0, 2), "13"},
                            {at(3, 2), "12"},
                            {at(6, 2), "23"}});
  g.unique = unique;
  return g;
}

const RungCase cases[] = {
    // Type 1: (1,4) cannot be 5 or 9.
    {"unique rectangle type 1",
     rung_unique_rectangle_1,
     [] { return rectangle("59", "59", "59", "259"); },
     TECH_UNIQUE_RECTANGLE_1,
     {},
     {{at(1, 4), 5}, {at(1, 4), 9}},
     "ユニークレクタングル1: 数字5と9 セル(0,0)とセル(1,0)とセル(0,4)とセル(1,4) → "
     "セル(1,4)から除外"},
    {"type 1 on a puzzle not known unique",
     rung_unique_rectangle_1,
     [] { return rectangle("59", "59", "59", "259", 0); },
     -1,
     {},
     {}},
    {"a rectangle over four blocks",
     rung_unique_rectangle_1,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(0, 0), "59");
       set_candidates(g, at(4, 0), "59");
       set_candidates(g, at(0, 4), "59");
       set_candidates(g, at(4, 4), "259");
       g.unique = 1;
       return g;
     },
     -1,
     {},
     {}},
    {"the whole pattern is no type 1",
     rung_unique_rectangle_1,
     [] { return rectangle("59", "59", "59", "59"); },
     -1,
     {},
     {}},

    // Type 2: one of the roofs (0,4), (1,4) is 2; row 4 and block 3 lose it.
    {"unique rectangle type 2",
     rung_unique_rectangle_2,
     [] { return rectangle("59", "59", "259", "259"); },
     TECH_UNIQUE_RECTANGLE_2,
     {},
     units_but({row_unit(4), block_unit(3)}, {at(0, 4), at(1, 4)}, 2)},
    {"type 2 with its roofs on a diagonal",
     rung_unique_rectangle_2,
     [] { return rectangle("59", "259", "259", "59"); },
     TECH_UNIQUE_RECTANGLE_2,
     {},
     cells_digit({at(0, 1), at(0, 2), at(1, 3), at(1, 5)}, 2)},
    {"roofs with different extras",
     rung_unique_rectangle_2,
     [] { return rectangle("59", "59", "259", "359"); },
     -1,
     {},
     {}},
    {"type 2 on a puzzle not known unique",
     rung_unique_rectangle_2,
     [] { return rectangle("59", "59", "259", "259", 0); },
     -1,
     {},
     {}},

    // Type 4: row 4's only 5s are the roofs, so neither is 9.
    {"unique rectangle type 4",
     rung_unique_rectangle_4,
     [] {
       return type_4({0, 1});
     },
     TECH_UNIQUE_RECTANGLE_4,
     {},
     {{at(0, 4), 9}, {at(1, 4), 9}},
     "ユニークレクタングル4: 数字5と9 セル(0,0)とセル(1,0)とセル(0,4)とセル(1,4) → "
     "セル(0,4)とセル(1,4)から数字9を除外",
     "S"},
    // Roofs (4,0) and (4,1) in block 1, whose only 9s they hold: neither is 5.
    {"type 4 through the roofs' block",
     rung_unique_rectangle_4,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(0, 0), "59");
       set_candidates(g, at(0, 1), "59");
       set_candidates(g, at(4, 0), "259");
       set_candidates(g, at(4, 1), "359");
       keep_places(g, block_unit(1), 9, {1, 4});
       g.unique = 1;
       return g;
     },
     TECH_UNIQUE_RECTANGLE_4,
     {},
     {{at(4, 0), 5}, {at(4, 1), 5}},
     nullptr,
     "S"},
    {"roofs that are not the only places",
     rung_unique_rectangle_4,
     [] {
       return type_4({0, 1, 2});
     },
     -1,
     {},
     {}},
    {"roofs on a diagonal share no unit",
     rung_unique_rectangle_4,
     [] {
       Grid g = rectangle("59", "259", "359", "59");
       keep_places(g, row_unit(4), 5, {0, 1});
       return g;
     },
     -1,
     {},
     {}},
    {"type 4 on a puzzle not known unique",
     rung_unique_rectangle_4,
     [] {
       Grid g = type_4({0, 1});
       g.unique = 0;
       return g;
     },
     -1,
     {},
     {}},

    // BUG+1: without 3, (0,0) would complete a grid of pairs, each digit twice in each unit.
    {"bug+1",
     rung_bug_plus_1,
     [] { return bug("123"); },
     TECH_BUG_PLUS_1,
     {{at(0, 0), 3}},
     {},
     "BUG+1: 数字3 行0と列0とブロック0 → セル(0,0)は3"},
    {"bug+1 on a puzzle not known unique",
     rung_bug_plus_1,
     [] { return bug("123", "23", 0); },
     -1,
     {},
     {}},
    {"two cells of three candidates",
     rung_bug_plus_1,
     [] {
       Grid g = bug("123");
       set_candidates(g, at(3, 1), "123");
       return g;
     },
     -1,
     {},
     {}},
    {"no digit whose removal leaves a bug",
     rung_bug_plus_1,
     [] { return bug("123", "24"); },
     -1,
     {},
     {}},
    {"no cell of three candidates", rung_bug_plus_1, [] { return bug("12"); }, -1, {}, {}},
};

class UniqueCase : public ::testing::TestWithParam<RungCase> {};

TEST_P(UniqueCase, FindsExactlyWhatUniquenessAllows) { check_rung_case(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, UniqueCase, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<RungCase> &info) {
                           return rung_case_name(info.param.name);
                         });

}  // namespace
