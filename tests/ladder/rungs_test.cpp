// Each rung over small positions built by hand: where its technique applies (with exactly the
// placements and eliminations it must make) and where it must not (a pattern one place short or
// one too many, a fin in the wrong block, nothing left to remove).
#include <gtest/gtest.h>

#include <string.h>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ladder.h"
#include "ladder_test_support.h"
#include "rungs.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// (cell, digit) for every cell of the unit not excluded, for each digit of `digits`.
Pairs unit_but(int unit, std::initializer_list<int> except_cells, const char *digits) {
  // The cases compare this list with the rung's in order, so its cells keep the unit's own order
  // and its digits the order of the string: "37" gives (c,3) and then (c,7), while "73" would not
  // match a list sorted by digit.
  Pairs v;
  for (int i = 0; i < 9; i++) {
    int c = grid_geometry.unit_cells[unit][i];
    // The exceptions are cell numbers as at() makes them, not places 0 to 8 within the unit as
    // keep_places takes them.
    if (std::set<int>(except_cells).count(c)) continue;
    for (const char *d = digits; *d; d++) v.push_back({c, *d - '0'});
  }
  return v;
}

// Every digit but those of `digits`, in the cell.
Pairs other_digits(int cell, const char *digits) {
  // For "37" this gives the seven pairs for 1, 2, 4, 5, 6, 8 and 9, in rising order; a hidden
  // subset's cell that still has all nine candidates loses exactly these.
  Pairs v;
  for (int d = 1; d <= 9; d++)
    if (!strchr(digits, '0' + d)) v.push_back({cell, d});
  return v;
}

// Merges lists that may overlap, sorted by cell and then digit. For the pair in row 0 and block 0,
// each list has 14 entries and both contain (2,0) with 3 and 7, so 26 remain, not 28.
Pairs join(std::initializer_list<Pairs> parts) {
  std::set<std::pair<int, int>> all;
  for (const Pairs &p : parts) all.insert(p.begin(), p.end());
  return Pairs(all.begin(), all.end());
}

// One row of the table. With technique -1 the test stops after checking that nothing was found, so
// placed and eliminated are not looked at and stay empty.
struct Case {
  // Also becomes the test's name once case_name has replaced its punctuation, so two names must
  // not differ in punctuation alone.
  const char *name;
  Rung rung;
  // A function and not a finished grid, so that each test builds its own position when it runs.
  std::function<Grid()> position;
  int technique;  // -1: the rung must find nothing
  // Both lists must be in the order in which placements() and eliminations() give theirs, since
  // vectors compare element by element.
  Pairs placed;
  Pairs eliminated;
};

// The X-wing on 5 in rows 2 and 6, columns 3 and 7, with row 6 given other places.
Grid x_wing_rows(std::initializer_list<int> row6) {
  // Row 6 decides the case. {3,7} is the plain fish. {3,7,8} adds a fin at (8,6) in block 8, so
  // only column 7's cells in that block outside the base row, (7,7) and (7,8), lose 5. {7,8} has
  // the same fin but no place in column 3. In {0,3,7} the extra place is in block 6, which neither
  // column 3 nor column 7 crosses, and {3,5,7,8} has extras in blocks 7 and 8.
  Grid g = open_grid();
  keep_places(g, row_unit(2), 5, {3, 7});
  keep_places(g, row_unit(6), 5, row6);
  return g;
}

const Case cases[] = {
    // Singles.
    {"full house", rung_full_house,
     [] {
       Grid g = open_grid();
       // Columns 0 to 7 take 1 to 8, which leaves (8,0) as the row's one empty cell and 9 as its
       // missing digit.
       for (int x = 0; x < 8; x++) fill(g, at(x, 0), x + 1);
       return g;
     },
     TECH_FULL_HOUSE, {{at(8, 0), 9}}, {}},
    {"two empty cells are no full house", rung_full_house,
     [] {
       Grid g = open_grid();
       // Stops one cell earlier: (7,0) and (8,0) stay empty, with 8 and 9 still to place in the
       // row.
       for (int x = 0; x < 7; x++) fill(g, at(x, 0), x + 1);
       return g;
     },
     -1, {}, {}},
    {"hidden single in a block", rung_hidden_single,
     [] {
       Grid g = open_grid();
       // Places in a block count along its rows, so place 4 is the middle cell, here (1,1). In a
       // row the place is the column, and in a column it is the row.
       keep_places(g, block_unit(0), 4, {4});
       return g;
     },
     TECH_HIDDEN_SINGLE, {{at(1, 1), 4}}, {}},
    {"two places are no hidden single", rung_hidden_single,
     [] {
       Grid g = open_grid();
       keep_places(g, block_unit(0), 4, {4, 8});
       return g;
     },
     -1, {}, {}},
    {"naked single", rung_naked_single,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(3, 3), "6");
       return g;
     },
     TECH_NAKED_SINGLE, {{at(3, 3), 6}}, {}},
    {"two candidates are no naked single", rung_naked_single,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(3, 3), "67");
       return g;
     },
     -1, {}, {}},

    // Locked candidates.
    {"pointing: block 0's 5s in row 0", rung_pointing,
     [] {
       Grid g = open_grid();
       // Places 0 and 1 are (0,0) and (1,0). The expected list leaves out (2,0) as well, because
       // keep_places has already taken its 5.
       keep_places(g, block_unit(0), 5, {0, 1});
       return g;
     },
     TECH_POINTING, {}, unit_but(row_unit(0), {at(0, 0), at(1, 0), at(2, 0)}, "5")},
    {"pointing along a column", rung_pointing,
     [] {
       Grid g = open_grid();
       keep_places(g, block_unit(4), 2, {1, 7});  // (4,3) and (4,5)
       return g;
     },
     TECH_POINTING, {}, unit_but(column_unit(4), {at(4, 3), at(4, 4), at(4, 5)}, "2")},
    {"pointing: the 5s span two rows", rung_pointing,
     [] {
       Grid g = open_grid();
       // Places 0 and 4 are (0,0) and (1,1), which share neither a row nor a column.
       keep_places(g, block_unit(0), 5, {0, 4});
       return g;
     },
     -1, {}, {}},
    {"pointing with nothing left to remove", rung_pointing,
     [] {
       Grid g = open_grid();
       keep_places(g, block_unit(0), 5, {0, 1});
       // The pattern is still there, but the rest of row 0 has no 5 left, and a step that removes
       // nothing must not be reported.
       keep_places(g, row_unit(0), 5, {0, 1});
       return g;
     },
     -1, {}, {}},
    {"claiming: row 0's 5s in block 0", rung_claiming,
     [] {
       Grid g = open_grid();
       // The reverse of pointing: the row confines the digit to block 0, so the block's other two
       // rows lose it.
       keep_places(g, row_unit(0), 5, {0, 1});
       return g;
     },
     TECH_CLAIMING, {}, unit_but(block_unit(0), {at(0, 0), at(1, 0), at(2, 0)}, "5")},
    {"claiming: the 5s span two blocks", rung_claiming,
     [] {
       Grid g = open_grid();
       keep_places(g, row_unit(0), 5, {0, 4});
       return g;
     },
     -1, {}, {}},

    // Naked subsets.
    {"naked pair in a row", rung_naked_pair,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(0, 0), "37");
       // (4,0) is in block 1, so row 0 is the only unit the two cells share and the only one to
       // lose 3 and 7.
       set_candidates(g, at(4, 0), "37");
       return g;
     },
     TECH_NAKED_PAIR, {}, unit_but(row_unit(0), {at(0, 0), at(4, 0)}, "37")},
    {"naked pair in a row and a block", rung_naked_pair,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(0, 0), "37");
       set_candidates(g, at(1, 0), "37");
       return g;
     },
     TECH_NAKED_PAIR, {},
     join({unit_but(row_unit(0), {at(0, 0), at(1, 0)}, "37"),
           unit_but(block_unit(0), {at(0, 0), at(1, 0)}, "37")})},
    {"two cells with three digits are no pair", rung_naked_pair,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(0, 0), "37");
       // Together the two cells hold 3, 7 and 8, one digit more than there are cells.
       set_candidates(g, at(4, 0), "38");
       return g;
     },
     -1, {}, {}},
    {"naked triple without a cell of all three", rung_naked_triple,
     [] {
       Grid g = open_grid();
       // The cells hold 12, 23 and 13: the union of three digits is what counts, though no cell
       // has more than two of them.
       set_candidates(g, at(0, 0), "12");
       set_candidates(g, at(3, 0), "23");
       set_candidates(g, at(6, 0), "13");
       return g;
     },
     TECH_NAKED_TRIPLE, {}, unit_but(row_unit(0), {at(0, 0), at(3, 0), at(6, 0)}, "123")},
    {"three cells with four digits are no triple", rung_naked_triple,
     [] {
       Grid g = open_grid();
       set_candidates(g, at(0, 0), "12");
       set_candidates(g, at(3, 0), "23");
       set_candidates(g, at(6, 0), "14");
       return g;
     },
     -1, {}, {}},
    {"naked quad in a column", rung_naked_quad,
     [] {
       Grid g = open_grid();
       // The four cells join to exactly 1, 2, 3 and 4. They lie in blocks 0, 3 and 6, so only
       // column 2 loses digits.
       set_candidates(g, at(2, 0), "12");
       set_candidates(g, at(2, 3), "234");
       set_candidates(g, at(2, 5), "34");
       set_candidates(g, at(2, 8), "14");
       return g;
     },
     TECH_NAKED_QUAD, {},
     unit_but(column_unit(2), {at(2, 0), at(2, 3), at(2, 5), at(2, 8)}, "1234")},

    // Hidden subsets.
    {"hidden pair in a row", rung_hidden_pair,
     [] {
       Grid g = open_grid();
       // 3 and 7 are confined to columns 0 and 4, but both cells keep their other candidates, and
       // those are what the rung must remove.
       keep_places(g, row_unit(0), 3, {0, 4});
       keep_places(g, row_unit(0), 7, {0, 4});
       return g;
     },
     TECH_HIDDEN_PAIR, {}, join({other_digits(at(0, 0), "37"), other_digits(at(4, 0), "37")})},
    {"two digits in three places are no hidden pair", rung_hidden_pair,
     [] {
       Grid g = open_grid();
       keep_places(g, row_unit(0), 3, {0, 4});
       // The places join to columns 0, 4 and 5, three cells for two digits.
       keep_places(g, row_unit(0), 7, {0, 5});
       return g;
     },
     -1, {}, {}},
    {"hidden triple in a row", rung_hidden_triple,
     [] {
       Grid g = open_grid();
       // Each digit has only two of the three places 0, 3 and 6, so the rung must go by the union
       // of places.
       keep_places(g, row_unit(0), 1, {0, 6});
       keep_places(g, row_unit(0), 2, {0, 3});
       keep_places(g, row_unit(0), 3, {3, 6});
       return g;
     },
     TECH_HIDDEN_TRIPLE, {},
     join({other_digits(at(0, 0), "123"), other_digits(at(3, 0), "123"),
           other_digits(at(6, 0), "123")})},
    {"hidden quad in a block", rung_hidden_quad,
     [] {
       Grid g = open_grid();
       // The digits' places join to 0, 4, 6 and 8 of block 8, that is (6,6), (7,7), (6,8) and
       // (8,8).
       keep_places(g, block_unit(8), 5, {0, 8});
       keep_places(g, block_unit(8), 6, {0, 4});
       keep_places(g, block_unit(8), 7, {4, 6});
       keep_places(g, block_unit(8), 8, {6, 8});
       return g;
     },
     TECH_HIDDEN_QUAD, {},
     join({other_digits(at(6, 6), "5678"), other_digits(at(7, 7), "5678"),
           other_digits(at(6, 8), "5678"), other_digits(at(8, 8), "5678")})},

    // Fish.
    {"X-wing on rows", rung_x_wing, [] { return x_wing_rows({3, 7}); }, TECH_X_WING, {},
     join({unit_but(column_unit(3), {at(3, 2), at(3, 6)}, "5"),
           unit_but(column_unit(7), {at(7, 2), at(7, 6)}, "5")})},
    {"X-wing on columns", rung_x_wing,
     [] {
       Grid g = open_grid();
       keep_places(g, column_unit(1), 8, {0, 4});
       keep_places(g, column_unit(5), 8, {0, 4});
       return g;
     },
     TECH_X_WING, {},
     join({unit_but(row_unit(0), {at(1, 0), at(5, 0)}, "8"),
           unit_but(row_unit(4), {at(1, 4), at(5, 4)}, "8")})},
    {"a fin is no plain X-wing", rung_x_wing, [] { return x_wing_rows({3, 7, 8}); }, -1, {}, {}},
    {"finned X-wing", rung_finned_x_wing, [] { return x_wing_rows({3, 7, 8}); },
     TECH_FINNED_X_WING, {}, {{at(7, 7), 5}, {at(7, 8), 5}}},
    {"sashimi X-wing", rung_finned_x_wing, [] { return x_wing_rows({7, 8}); },
     TECH_SASHIMI_X_WING, {}, {{at(7, 7), 5}, {at(7, 8), 5}}},
    {"a fin outside the cover's blocks spoils the fish", rung_finned_x_wing,
     [] { return x_wing_rows({0, 3, 7}); }, -1, {}, {}},
    {"fins in two blocks spoil the fish", rung_finned_x_wing,
     [] { return x_wing_rows({3, 5, 7, 8}); }, -1, {}, {}},
    {"swordfish", rung_swordfish,
     [] {
       Grid g = open_grid();
       // Each row has only two of the columns 1, 4 and 8, yet the three rows together cover
       // exactly three columns.
       keep_places(g, row_unit(1), 2, {1, 4});
       keep_places(g, row_unit(4), 2, {4, 8});
       keep_places(g, row_unit(7), 2, {1, 8});
       return g;
     },
     TECH_SWORDFISH, {},
     join({unit_but(column_unit(1), {at(1, 1), at(1, 4), at(1, 7)}, "2"),
           unit_but(column_unit(4), {at(4, 1), at(4, 4), at(4, 7)}, "2"),
           unit_but(column_unit(8), {at(8, 1), at(8, 4), at(8, 7)}, "2")})},
    {"three rows over four columns are no swordfish", rung_swordfish,
     [] {
       Grid g = open_grid();
       keep_places(g, row_unit(1), 2, {1, 4});
       keep_places(g, row_unit(4), 2, {4, 8});
       // Column 5 in place of 8 makes the union columns 1, 4, 5 and 8, one too many for three
       // rows.
       keep_places(g, row_unit(7), 2, {1, 5});
       return g;
     },
     -1, {}, {}},
    {"finned swordfish", rung_finned_swordfish,
     [] {
       Grid g = open_grid();
       keep_places(g, row_unit(1), 2, {1, 4});
       keep_places(g, row_unit(4), 2, {4, 8});
       // The extra place (7,7) is a fin in block 8, where column 8 is the cover. Only (8,6) and
       // (8,8) see it there, since (8,7) belongs to the base row.
       keep_places(g, row_unit(7), 2, {1, 7, 8});
       return g;
     },
     TECH_FINNED_SWORDFISH, {}, {{at(8, 6), 2}, {at(8, 8), 2}}},
    {"jellyfish", rung_jellyfish,
     [] {
       Grid g = open_grid();
       // The rows form a ring over columns 0, 2, 4 and 6, two places each, so no two of them share
       // both columns and no smaller fish is hidden inside.
       keep_places(g, row_unit(0), 9, {0, 2});
       keep_places(g, row_unit(2), 9, {2, 4});
       keep_places(g, row_unit(4), 9, {4, 6});
       keep_places(g, row_unit(6), 9, {0, 6});
       return g;
     },
     TECH_JELLYFISH, {},
     join({unit_but(column_unit(0), {at(0, 0), at(0, 2), at(0, 4), at(0, 6)}, "9"),
           unit_but(column_unit(2), {at(2, 0), at(2, 2), at(2, 4), at(2, 6)}, "9"),
           unit_but(column_unit(4), {at(4, 0), at(4, 2), at(4, 4), at(4, 6)}, "9"),
           unit_but(column_unit(6), {at(6, 0), at(6, 2), at(6, 4), at(6, 6)}, "9")})},
    {"finned jellyfish", rung_finned_jellyfish,
     [] {
       Grid g = open_grid();
       keep_places(g, row_unit(0), 9, {0, 2});
       keep_places(g, row_unit(2), 9, {2, 4});
       keep_places(g, row_unit(4), 9, {4, 6});
       // Column 7 adds a fin at (7,6) in block 8, which limits the eliminations to column 6's
       // cells there below the base row, (6,7) and (6,8).
       keep_places(g, row_unit(6), 9, {0, 6, 7});
       return g;
     },
     TECH_FINNED_JELLYFISH, {}, {{at(6, 7), 9}, {at(6, 8), 9}}},
    {"the open grid has no fish", rung_finned_jellyfish, [] { return open_grid(); }, -1, {}, {}},
};

// A case shows by its name in a failure.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class RungCase : public ::testing::TestWithParam<Case> {};

TEST_P(RungCase, FindsExactlyWhatTheTechniqueAllows) {
  const Case &c = GetParam();
  Grid g = c.position();
  // Left unset here, so it may be read only once the rung has reported a find.
  LadderStep step;
  int found = c.rung(&g, &step);
  if (c.technique < 0) {
    EXPECT_EQ(found, 0);
    return;
  }
  // An assertion that ends the test, because the checks below read the step.
  ASSERT_EQ(found, 1);
  // Compares ids and not enum values, so that a failure prints which technique was found. A finned
  // rung may report a sashimi one, so the technique is checked apart from the rung.
  EXPECT_STREQ(technique_info[step.technique].id, technique_info[c.technique].id);
  EXPECT_EQ(placements(step), c.placed);
  EXPECT_EQ(eliminations(step), c.eliminated);
  // A step must also carry something to show as its reason, at least one region or one candidate.
  EXPECT_GT(step.region_count + step.reason_candidate_count, 0);
}

std::string case_name(const ::testing::TestParamInfo<Case> &info) {
  // GoogleTest accepts only letters, digits and underscores here and wants each name once: "X-wing
  // on rows" becomes X_wing_on_rows.
  std::string name;
  for (const char *p = info.param.name; *p; p++)
    name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, RungCase, ::testing::ValuesIn(cases), case_name);

// The ladder takes the easiest rung that applies: a naked single before a pointing elsewhere,
// and the pointing once the single is gone.
TEST(Ladder, TakesTheEasiestRungThatApplies) {
  Grid g = open_grid();
  // This pointing stays in the grid throughout; only the candidates of (8,8) change between the
  // two searches.
  keep_places(g, block_unit(0), 5, {0, 1});
  set_candidates(g, at(8, 8), "3");
  LadderStep step;
  ASSERT_EQ(ladder_find_in(&g, &step), 1);
  EXPECT_EQ(step.technique, TECH_NAKED_SINGLE);
  // With a second candidate the cell is no longer a single, and one cell of two digits makes no
  // pair, so the search must go on to the pointing.
  set_candidates(g, at(8, 8), "34");
  ASSERT_EQ(ladder_find_in(&g, &step), 1);
  EXPECT_EQ(step.technique, TECH_POINTING);
  Grid open = open_grid();
  EXPECT_EQ(ladder_find_in(&open, &step), 0);
}

// Scores never fall along the ladder, so that the first rung that applies is the easiest.
TEST(Ladder, RungScoresRiseAlongTheLadder) {
  int last = 0;
  for (int i = 0; i < ladder_rung_count; i++) {
    // Each rung's technique, by its id, scores at least the one before it.
    int technique = -1;
    // Rungs and techniques are matched by text, so a rung whose name is no technique's id leaves
    // -1.
    for (int t = 0; t < TECH_COUNT; t++)
      if (std::string(technique_info[t].id) == ladder_rungs[i].what) technique = t;
    // Must end the test, since -1 would index before the start of technique_info below.
    ASSERT_GE(technique, 0) << ladder_rungs[i].what;
    // Equal scores are allowed; comparing each rung with the one before it is enough to order the
    // whole ladder.
    EXPECT_GE(technique_info[technique].score, last) << ladder_rungs[i].what;
    last = technique_info[technique].score;
  }
}

}  // namespace
