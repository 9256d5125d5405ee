// XY-, XYZ- and W-wings over small positions: the wing's cells get their two or three
// candidates by hand in an otherwise open grid, so that no other cell has two.
#include <gtest/gtest.h>

#include "ladder_test_support.h"
#include "rung_case.h"
#include "rungs.h"

namespace {

// A pivot at (4,4), a pincer at (3,3) in its block and one at (4,8) in its column.
Grid wing(const char *pivot, const char *block_pincer, const char *column_pincer) {
  Grid g = open_grid();
  set_candidates(g, at(4, 4), pivot);
  set_candidates(g, at(3, 3), block_pincer);
  set_candidates(g, at(4, 8), column_pincer);
  return g;
}

// {4,7} at (0,0) and at `b`, and the 4s of `unit` at the given places.
Grid w_wing(int b, const char *b_digits, int unit, std::initializer_list<int> places,
            int digit = 4) {
  Grid g = open_grid();
  set_candidates(g, at(0, 0), "47");
  set_candidates(g, b, b_digits);
  keep_places(g, unit, digit, places);
  return g;
}

const RungCase cases[] = {
    // XY-wing: (3,3) and (4,8) both see (4,3) and (4,5) in column 4, and (3,6..8) in column 3.
    {"xy-wing",
     rung_xy_wing,
     [] { return wing("12", "13", "23"); },
     TECH_XY_WING,
     {},
     cells_digit({at(4, 3), at(4, 5), at(3, 6), at(3, 7), at(3, 8)}, 3),
     "XYウィング: 数字1と2と3 セル(4,4)とセル(3,3)とセル(4,8) → "
     "セル(4,3)とセル(4,5)とセル(3,6)とセル(3,7)とセル(3,8)から数字3を除外",
     "SWSWS"},
    {"pincers that share no digit but the pivot's",
     rung_xy_wing,
     [] { return wing("12", "13", "25"); },
     -1,
     {},
     {}},
    {"a pincer that does not see the pivot",
     rung_xy_wing,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(4, 4), "12");
       set_candidates(g, at(3, 3), "13");
       set_candidates(g, at(8, 8), "23");
       return g;
     },
     -1,
     {},
     {}},

    // XYZ-wing: of the XY-wing's cells, only those that also see the pivot.
    {"xyz-wing",
     rung_xyz_wing,
     [] { return wing("123", "13", "23"); },
     TECH_XYZ_WING,
     {},
     cells_digit({at(4, 3), at(4, 5)}, 3),
     "XYZウィング: 数字1と2と3 セル(4,4)とセル(3,3)とセル(4,8) → "
     "セル(4,3)とセル(4,5)から数字3を除外"},
    {"a pivot of four digits", rung_xyz_wing, [] { return wing("1234", "13", "23"); }, -1, {}, {}},
    {"a pincer with a digit the pivot lacks",
     rung_xyz_wing,
     [] { return wing("123", "13", "25"); },
     -1,
     {},
     {}},

    // W-wing: (0,0) and (8,2) are {4,7}; row 1's only 4s, (1,1) and (7,1), see one each.
    {"w-wing",
     rung_w_wing,
     [] {
       return w_wing(at(8, 2), "47", row_unit(1), {1, 7});
     },
     TECH_W_WING,
     {},
     cells_digit({at(6, 0), at(7, 0), at(8, 0), at(0, 2), at(1, 2), at(2, 2)}, 7),
     "Wウィング: 数字4と7 セル(0,0)とセル(8,2)とセル(1,1)とセル(7,1) → "
     "セル(6,0)とセル(7,0)とセル(8,0)とセル(0,2)とセル(1,2)とセル(2,2)から数字7を除外",
     "SWSWS"},
    {"w-wing through the other digit",
     rung_w_wing,
     [] {
       return w_wing(at(8, 2), "47", row_unit(1), {1, 7}, 7);
     },
     TECH_W_WING,
     {},
     cells_digit({at(6, 0), at(7, 0), at(8, 0), at(0, 2), at(1, 2), at(2, 2)}, 4)},
    {"two cells that see each other",
     rung_w_wing,
     [] {
       return w_wing(at(8, 0), "47", row_unit(1), {1, 7});
     },
     -1,
     {},
     {}},
    {"cells of different pairs",
     rung_w_wing,
     [] {
       return w_wing(at(8, 2), "48", row_unit(1), {1, 7});
     },
     -1,
     {},
     {}},
    {"a link whose ends see neither cell",
     rung_w_wing,
     [] {
       return w_wing(at(8, 2), "47", row_unit(4), {1, 7});
     },
     -1,
     {},
     {}},
    {"a row with three places is no link",
     rung_w_wing,
     [] {
       return w_wing(at(8, 2), "47", row_unit(1), {1, 4, 7});
     },
     -1,
     {},
     {}},
};

class WingCase : public ::testing::TestWithParam<RungCase> {};

TEST_P(WingCase, FindsExactlyWhatTheWingAllows) { check_rung_case(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Table, WingCase, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<RungCase> &info) {
                           return rung_case_name(info.param.name);
                         });

}  // namespace
