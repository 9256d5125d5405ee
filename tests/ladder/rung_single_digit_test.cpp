// Skyscraper, two-string kite and empty rectangle over small positions: one digit's places
// are cut down by hand in an otherwise open grid, so that only the pattern under test is there.
#include <gtest/gtest.h>

#include "ladder_test_support.h"
#include "rung_case.h"
#include "rungs.h"

namespace {

// Takes the digit from the cells.
void remove_digit(Grid &g, std::initializer_list<int> cells, int digit) {
  for (int c : cells) g.cand[c] &= ~(1 << (digit - 1));
}

// 6 in rows 1 and 4, in column 0 both, and the tops in columns 4 and 5 (one stack).
Grid skyscraper_rows(std::initializer_list<int> row1, std::initializer_list<int> row4) {
  Grid g = open_grid();
  keep_places(g, row_unit(1), 6, row1);
  keep_places(g, row_unit(4), 6, row4);
  return g;
}

// 3 in row 0 at columns 1 and 6, in column 0 at rows 2 and 7: (1,0) and (0,2) share block 0.
Grid kite(std::initializer_list<int> row0, std::initializer_list<int> column0) {
  Grid g = open_grid();
  keep_places(g, row_unit(0), 3, row0);
  keep_places(g, column_unit(0), 3, column0);
  return g;
}

// 7 in block 0 on the cross of row 1 and column 1 (centre empty), and column 6 as given.
Grid plus_in_block0(std::initializer_list<int> block0, std::initializer_list<int> column6) {
  Grid g = open_grid();
  keep_places(g, block_unit(0), 7, block0);
  keep_places(g, column_unit(6), 7, column6);
  return g;
}

const RungCase cases[] = {
    // Skyscraper: the tops (4,1) and (5,4) both see (4,3), (4,5) through column 4 and block 4,
    // and (5,0), (5,2) through column 5 and block 1.
    {"skyscraper on rows",
     rung_skyscraper,
     [] {
       return skyscraper_rows({0, 4}, {0, 5});
     },
     TECH_SKYSCRAPER,
     {},
     cells_digit({at(4, 3), at(4, 5), at(5, 0), at(5, 2)}, 6),
     "スカイスクレイパー: 数字6 行1と行4 → セル(5,0)とセル(5,2)とセル(4,3)とセル(4,5)から除外",
     "SWS"},
    {"skyscraper on columns",
     rung_skyscraper,
     [] {
       Grid g = open_grid();
       keep_places(g, column_unit(1), 6, {0, 4});
       keep_places(g, column_unit(4), 6, {0, 5});
       return g;
     },
     TECH_SKYSCRAPER,
     {},
     cells_digit({at(3, 4), at(5, 4), at(0, 5), at(2, 5)}, 6),
     nullptr,
     "SWS"},
    {"both ends in common is an x-wing, no skyscraper",
     rung_skyscraper,
     [] {
       return skyscraper_rows({0, 4}, {0, 4});
     },
     -1,
     {},
     {}},
    {"bases in different columns",
     rung_skyscraper,
     [] {
       return skyscraper_rows({0, 4}, {1, 5});
     },
     -1,
     {},
     {}},
    {"a line with three places is no strong link",
     rung_skyscraper,
     [] {
       return skyscraper_rows({0, 4, 7}, {0, 5});
     },
     -1,
     {},
     {}},
    {"skyscraper with nothing left to remove",
     rung_skyscraper,
     [] {
       Grid g = skyscraper_rows({0, 4}, {0, 5});
       remove_digit(g, {at(4, 3), at(4, 5), at(5, 0), at(5, 2)}, 6);
       return g;
     },
     -1,
     {},
     {}},

    // Two-string kite: the far ends (6,0) and (0,7) both see (6,7).
    {"two-string kite",
     rung_two_string_kite,
     [] {
       return kite({1, 6}, {2, 7});
     },
     TECH_TWO_STRING_KITE,
     {},
     cells_digit({at(6, 7)}, 3),
     "ツーストリングカイト: 数字3 行0と列0とブロック0 → セル(6,7)から除外",
     "SWS"},
    {"kite whose ends share no block",
     rung_two_string_kite,
     [] {
       return kite({4, 6}, {2, 7});
     },
     -1,
     {},
     {}},
    {"kite whose row and column meet in a place",
     rung_two_string_kite,
     [] {
       return kite({0, 6}, {0, 7});
     },
     -1,
     {},
     {}},
    {"kite with nothing left to remove",
     rung_two_string_kite,
     [] {
       Grid g = kite({1, 6}, {2, 7});
       remove_digit(g, {at(6, 7)}, 3);
       return g;
     },
     -1,
     {},
     {}},

    // Empty rectangle: 7 at (1,5) would leave column 6's 7 at (6,1) and block 0 without one.
    {"empty rectangle with a column",
     rung_empty_rectangle,
     [] {
       return plus_in_block0({1, 3, 5, 7}, {1, 5});
     },
     TECH_EMPTY_RECTANGLE,
     {},
     cells_digit({at(1, 5)}, 7),
     "エンプティレクタングル: 数字7 ブロック0と列6 → セル(1,5)から除外",
     "S"},
    // An L in block 8 on row 6 and column 8, and row 2's 2 at (8,2) and (3,2): (3,6) loses 2.
    {"empty rectangle with a row",
     rung_empty_rectangle,
     [] {
       Grid g = open_grid();
       keep_places(g, block_unit(8), 2, {0, 1, 5, 8});
       keep_places(g, row_unit(2), 2, {3, 8});
       return g;
     },
     TECH_EMPTY_RECTANGLE,
     {},
     cells_digit({at(3, 6)}, 2),
     nullptr,
     "S"},
    {"places on two rows and two columns are no cross",
     rung_empty_rectangle,
     [] {
       return plus_in_block0({0, 2, 6, 8}, {0, 5});
     },
     -1,
     {},
     {}},
    {"a far end inside the block's band",
     rung_empty_rectangle,
     [] {
       return plus_in_block0({1, 3, 5, 7}, {1, 2});
     },
     -1,
     {},
     {}},
    {"a column with three places",
     rung_empty_rectangle,
     [] {
       return plus_in_block0({1, 3, 5, 7}, {1, 5, 7});
     },
     -1,
     {},
     {}},
    {"places on one row are locked candidates, no empty rectangle",
     rung_empty_rectangle,
     [] {
       return plus_in_block0({3, 4, 5}, {1, 5});
     },
     -1,
     {},
     {}},
};

class SingleDigitCase : public ::testing::TestWithParam<RungCase> {};

TEST_P(SingleDigitCase, FindsExactlyWhatThePatternAllows) { check_rung_case(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, SingleDigitCase, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<RungCase> &info) {
                           return rung_case_name(info.param.name);
                         });

}  // namespace
