// The rungs that pass over a digit whose places (or a unit whose places) are those they last
// found nothing on, and the chains that pass over a grid like the last they found nothing on:
// on every position the ladder passes through on the fixtures' problems, each
// finds what it finds with nothing remembered, and the same step; and in a hand-made sequence, a
// digit whose places change by one cell is tried again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ladder.h"
#include "ladder_test_support.h"
#include "rung_memo.h"
#include "rungs.h"

namespace {

struct Remembering {
  Rung rung;
  int memo;  // its DigitRung
  const char *what;
};

const Remembering remembering[] = {
    {rung_pointing, DIGIT_RUNG_POINTING, "pointing"},
    {rung_claiming, DIGIT_RUNG_CLAIMING, "claiming"},
    {rung_x_wing, DIGIT_RUNG_X_WING, "x_wing"},
    {rung_swordfish, DIGIT_RUNG_SWORDFISH, "swordfish"},
    {rung_jellyfish, DIGIT_RUNG_JELLYFISH, "jellyfish"},
    {rung_finned_x_wing, DIGIT_RUNG_FINNED_X_WING, "finned_x_wing"},
    {rung_finned_swordfish, DIGIT_RUNG_FINNED_SWORDFISH, "finned_swordfish"},
    {rung_finned_jellyfish, DIGIT_RUNG_FINNED_JELLYFISH, "finned_jellyfish"},
    {rung_skyscraper, DIGIT_RUNG_SKYSCRAPER, "skyscraper"},
    {rung_two_string_kite, DIGIT_RUNG_TWO_STRING_KITE, "two_string_kite"},
    {rung_empty_rectangle, DIGIT_RUNG_EMPTY_RECTANGLE, "empty_rectangle"},
    {rung_simple_coloring, DIGIT_RUNG_SIMPLE_COLORING, "simple_coloring"},
    {rung_x_chain, DIGIT_RUNG_X_CHAIN, "x_chain"},
};

// The subsets, which remember units where they found nothing.
struct Hidden {
  Rung rung;
  const char *what;
};
const Hidden hidden[] = {{rung_hidden_pair, "hidden_pair"},   {rung_hidden_triple, "hidden_triple"},
                         {rung_hidden_quad, "hidden_quad"},   {rung_naked_pair, "naked_pair"},
                         {rung_naked_triple, "naked_triple"}, {rung_naked_quad, "naked_quad"}};

// The chains, which remember the last grid they found nothing on.
struct Chain {
  Rung rung;
  const char *what;
};
const Chain chains[] = {{rung_xy_chain, "xy_chain"}, {rung_aic, "aic"}};

// What a step is, as far as the driver and the screen show it: empty when nothing was found.
std::string describe(int found, const LadderStep &s) {
  if (!found) return "";
  std::string d = std::to_string(s.technique) + " digits " + std::to_string(s.digits) + ":";
  for (auto &p : placements(s))
    d += " +" + std::to_string(p.first) + "/" + std::to_string(p.second);
  for (auto &e : eliminations(s))
    d += " -" + std::to_string(e.first) + "/" + std::to_string(e.second);
  for (int i = 0; i < s.region_count; i++)
    d += " u" + std::to_string(s.regions[i].unit) + (s.regions[i].cover ? "c" : "");
  for (int i = 0; i < s.reason_cell_count; i++) d += " r" + std::to_string(s.reason_cells[i]);
  for (int i = 0; i < s.link_count; i++)
    d += " l" + std::to_string(s.links[i].from.cell) + ">" + std::to_string(s.links[i].to.cell);
  return d;
}

// Walks the ladder on each problem to its end; at every position, each remembering rung is
// asked with what it noted on the positions before (and on this one, when the ladder reached
// it), and again with nothing noted.
void walk_problems(const char *level, int count) {
  std::vector<std::string> lines = fixture_problems(std::string(level) + ".txt");
  ASSERT_GE(static_cast<int>(lines.size()), count);
  static LadderStep step, warm, cold;
  int positions = 0;
  for (int p = 0; p < count; p++) {
    uint8_t digits[81];
    problem_digits(lines[p], digits);
    Grid g;
    grid_from_digits(&g, digits);
    g.unique = 1;
    for (int presses = 0; presses < 300 && ladder_find_in(&g, &step); presses++) {
      positions++;
      for (const Remembering &r : remembering) {
        std::string remembered = describe(r.rung(&g, &warm), warm);
        forget_barren(r.memo);
        std::string fresh = describe(r.rung(&g, &cold), cold);
        ASSERT_EQ(remembered, fresh)
            << r.what << " on problem " << p << " of " << level << ", press " << presses;
      }
      for (const Chain &ch : chains) {
        std::string remembered = describe(ch.rung(&g, &warm), warm);
        forget_chains();
        std::string fresh = describe(ch.rung(&g, &cold), cold);
        ASSERT_EQ(remembered, fresh)
            << ch.what << " on problem " << p << " of " << level << ", press " << presses;
      }
      for (const Hidden &h : hidden) {
        std::string remembered = describe(h.rung(&g, &warm), warm);
        forget_subsets();
        std::string fresh = describe(h.rung(&g, &cold), cold);
        ASSERT_EQ(remembered, fresh)
            << h.what << " on problem " << p << " of " << level << ", press " << presses;
      }
      grid_apply(&g, &step);
    }
  }
  EXPECT_GT(positions, count);
}

TEST(RungMemo, RememberingRungsFindWhatTheyFindAfresh) {
  walk_problems("intermediate", 40);
  walk_problems("expert", 80);
}

// An X-wing of 5 on rows 1 and 4, columns 2 and 6. Without other places of 5 in those columns
// it removes nothing; one more place of 5 in column 6 gives the rung a step, and the places of
// another digit changing alone do not.
TEST(RungMemo, ADigitIsTriedAgainWhenOnePlaceChanges) {
  Grid bare = open_grid();
  keep_places(bare, row_unit(1), 5, {2, 6});
  keep_places(bare, row_unit(4), 5, {2, 6});
  keep_places(bare, column_unit(2), 5, {1, 4});
  keep_places(bare, column_unit(6), 5, {1, 4});
  // One place more in column 6, on row 8: the X-wing removes it.
  Grid more = bare;
  more.cand[at(6, 8)] |= 1 << 4;
  // Another digit's places change, 5's stay as in `bare`.
  Grid other = bare;
  other.cand[at(0, 0)] &= ~(1 << 2);
  static LadderStep s;
  for (int round = 0; round < 2; round++) {
    EXPECT_EQ(rung_x_wing(&bare, &s), 0);
    ASSERT_EQ(rung_x_wing(&more, &s), 1);
    EXPECT_EQ(s.technique, TECH_X_WING);
    EXPECT_EQ(eliminations(s), (std::vector<std::pair<int, int>>{{at(6, 8), 5}}));
    EXPECT_EQ(rung_x_wing(&other, &s), 0);
  }
}

// A hidden pair of 1 and 3 in row 0, on cells that hold nothing else: no step. One more
// candidate (2) in one of its cells gives the step, though the places of 1 and 3 stay the same.
TEST(RungMemo, AUnitIsTriedAgainWhenAnotherDigitsPlacesChange) {
  Grid bare = open_grid();
  keep_places(bare, row_unit(0), 1, {0, 1});
  keep_places(bare, row_unit(0), 3, {0, 1});
  set_candidates(bare, at(0, 0), "13");
  set_candidates(bare, at(1, 0), "13");
  Grid more = bare;
  more.cand[at(0, 0)] |= 1 << 1;
  static LadderStep s;
  for (int round = 0; round < 2; round++) {
    EXPECT_EQ(rung_hidden_pair(&bare, &s), 0);
    ASSERT_EQ(rung_hidden_pair(&more, &s), 1);
    EXPECT_EQ(s.technique, TECH_HIDDEN_PAIR);
    EXPECT_EQ(eliminations(s), (std::vector<std::pair<int, int>>{{at(0, 0), 2}}));
  }
}

// An XY-chain (0,0)=12, (4,0)=23, (4,4)=34, (8,4)=41 whose ends see no other 1: no step. A
// 1 more at (8,0), which both ends see, gives the step; so does a grid with fewer candidates
// than one it found nothing on, where a cell has come down to two, (8,4) from 1457 to 14.
TEST(RungMemo, XyChainsAreTriedAgainOnNewCandidatesOrTwoDigitCells) {
  Grid bare = open_grid();
  set_candidates(bare, at(0, 0), "12");
  set_candidates(bare, at(4, 0), "23");
  set_candidates(bare, at(4, 4), "34");
  set_candidates(bare, at(8, 4), "41");
  bare.cand[at(8, 0)] &= ~1;
  bare.cand[at(0, 4)] &= ~1;
  Grid more = bare;
  more.cand[at(8, 0)] |= 1;
  Grid wide = more;
  set_candidates(wide, at(8, 4), "1457");
  static LadderStep s;
  for (int round = 0; round < 2; round++) {
    EXPECT_EQ(rung_xy_chain(&bare, &s), 0);
    ASSERT_EQ(rung_xy_chain(&more, &s), 1);
    EXPECT_EQ(eliminations(s), (std::vector<std::pair<int, int>>{{at(8, 0), 1}}));
    EXPECT_EQ(rung_xy_chain(&wide, &s), 0);
    ASSERT_EQ(rung_xy_chain(&more, &s), 1);
    EXPECT_EQ(eliminations(s), (std::vector<std::pair<int, int>>{{at(8, 0), 1}}));
  }
}

// Row 0 holds 5 only at (0,0) and (6,0), and 2 there and at (3,0): no AIC. With the 2 at (3,0)
// gone, a grid with fewer candidates than the one it found nothing on, row 0's two places of 2
// are a new strong link, and (0,0) keeps only 2 and 5.
TEST(RungMemo, AicIsTriedAgainOnANewStrongLinkInAUnit) {
  Grid bare = open_grid();
  keep_places(bare, row_unit(0), 5, {0, 6});
  keep_places(bare, row_unit(0), 2, {0, 3, 6});
  Grid fewer = bare;
  fewer.cand[at(3, 0)] &= ~(1 << 1);
  std::vector<std::pair<int, int>> others;
  for (int d : {1, 3, 4, 6, 7, 8, 9}) others.push_back({at(0, 0), d});
  static LadderStep s;
  for (int round = 0; round < 2; round++) {
    EXPECT_EQ(rung_aic(&bare, &s), 0);
    ASSERT_EQ(rung_aic(&fewer, &s), 1);
    EXPECT_EQ(s.technique, TECH_AIC);
    EXPECT_EQ(eliminations(s), others);
  }
}

// Naked pairs of 12 in row 0, (0,0) and (1,0), and of 34 in column 5, (5,3) and (5,6), that
// remove nothing. A 1 more at (2,1), in block 0 but not in row 0, gives row 0's pair a step,
// the first; so would a 3 more at (5,8) the column's pair.
TEST(RungMemo, NakedSubsetsAreTriedAgainWhenACellOutsideTheirUnitGainsACandidate) {
  Grid bare = open_grid();
  set_candidates(bare, at(0, 0), "12");
  set_candidates(bare, at(1, 0), "12");
  keep_places(bare, row_unit(0), 1, {0, 1});
  keep_places(bare, row_unit(0), 2, {0, 1});
  keep_places(bare, block_unit(0), 1, {0, 1});
  keep_places(bare, block_unit(0), 2, {0, 1});
  set_candidates(bare, at(5, 3), "34");
  set_candidates(bare, at(5, 6), "34");
  keep_places(bare, column_unit(5), 3, {3, 6});
  keep_places(bare, column_unit(5), 4, {3, 6});
  Grid more = bare;
  more.cand[at(2, 1)] |= 1;
  more.cand[at(5, 8)] |= 1 << 2;
  static LadderStep s;
  for (int round = 0; round < 2; round++) {
    EXPECT_EQ(rung_naked_pair(&bare, &s), 0);
    ASSERT_EQ(rung_naked_pair(&more, &s), 1);
    EXPECT_EQ(eliminations(s), (std::vector<std::pair<int, int>>{{at(2, 1), 1}}));
  }
}

// The view of a grid against its cells one by one: its places of each digit in each unit, its
// cells of each digit over the whole grid, and whether it is plain.
void expect_view_of(const Grid &g, const std::string &what) {
  const GridView &v = grid_view(&g);
  for (int u = 0; u < GRID_UNITS; u++)
    for (int d = 1; d <= 9; d++)
      ASSERT_EQ(v.places.of[u][d - 1], grid_places(&g, u, d))
          << what << ", unit " << u << ", digit " << d;
  int plain = 1;
  for (int c = 0; c < 81; c++) {
    for (int d = 1; d <= 9; d++)
      ASSERT_EQ(cells_has(v.digit[d - 1], c), (g.cand[c] >> (d - 1)) & 1)
          << what << ", cell " << c << ", digit " << d;
    if (g.digit[c] != 0 && g.cand[c] != 0) plain = 0;
  }
  EXPECT_EQ(v.plain, plain) << what;
}

// On grids whose cells hold every mask of candidates; and on each, after a few of its cells
// (or many) gain and lose candidates or get a digit, where the view follows the cells that
// changed or is worked out afresh.
TEST(GridView, PlacesAreTheUnitsCellsHoldingTheDigit) {
  uint32_t seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 64; round++) {
    Grid g = open_grid();
    for (int c = 0; c < 81; c++) g.cand[c] = static_cast<uint16_t>(next() & 0x1FF);
    g.cand[round % 81] = 0x1FF;
    g.cand[(round * 7 + 3) % 81] = 0;
    expect_view_of(g, "round " + std::to_string(round));
    for (int changes : {1, 3, 24, 25, 81}) {
      for (int i = 0; i < changes; i++) {
        int c = static_cast<int>(next() % 81);
        g.cand[c] = static_cast<uint16_t>(next() & 0x1FF);
        if (next() % 8 == 0) g.digit[c] = static_cast<uint8_t>(next() % 10);
      }
      expect_view_of(
          g, "round " + std::to_string(round) + ", " + std::to_string(changes) + " cells changed");
    }
  }
}

}  // namespace
