// Band narrowing: the masks of ruled-out columns and rows, the reason cells they mark, and
// the exclusion of cells.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "solver.h"
#include "solver_test_support.h"

namespace {

// Marks laid out as nine rows, for readable expectations.
std::string rows(const char *r0, const char *r1, const char *r2, const char *r3, const char *r4,
                 const char *r5, const char *r6, const char *r7, const char *r8) {
  return std::string(r0) + r1 + r2 + r3 + r4 + r5 + r6 + r7 + r8;
}

TEST(BandNarrowing, WorkedExampleClosesTwoColumnsOfTheTarget) {
  // Block 3 holds 5 in its relative column 1; block 6 lacks 5 and has column 0 full.
  fill_board(
      "........."
      "........."
      "........."
      "........."
      ".5......."
      "........."
      "1........"
      "2........"
      "3........");
  EXPECT_EQ(columns_ruled_out_by_stack(0, 5), 6);
  EXPECT_EQ(board_marks(), rows(".........", ".........", ".........", ".........", ".R.......",
                                ".........", "R........", "R........", "R........"));
}

TEST(BandNarrowing, WorkedExampleTransposedForRows) {
  // Block 1 holds 5 in its relative row 1; block 2 lacks 5 and has row 0 full.
  fill_board(
      "......123"
      "....5...."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  EXPECT_EQ(rows_ruled_out_by_band(0, 5), 6);
  EXPECT_EQ(board_marks(), rows("......RRR", "....R....", ".........", ".........", ".........",
                                ".........", ".........", ".........", "........."));
}

TEST(BandNarrowing, TwoNeighboursWithTheDigitGiveTheirTwoColumns) {
  fill_board(
      "........."
      "........."
      "........."
      "........."
      "........."
      "......7.."
      "........."
      "........7"
      ".........");
  // Target block 2: block 5 has 7 in relative column 0, block 8 in relative column 2.
  EXPECT_EQ(columns_ruled_out_by_stack(2, 7), 5);
  EXPECT_EQ(get_mark(6, 5), MARK_REASON);
  EXPECT_EQ(get_mark(8, 7), MARK_REASON);
}

TEST(BandNarrowing, ANeighbourWithTwoFullColumnsContributesItsThird) {
  fill_board(
      "........."
      "........."
      "........."
      "12......."
      "34......."
      "68......."
      "........."
      "........."
      ".........");
  // Block 3 lacks 5 and has columns 0 and 1 full: its 5 goes into column 2.
  EXPECT_EQ(columns_ruled_out_by_stack(0, 5), 4);
  EXPECT_EQ(board_marks(), rows(".........", ".........", ".........", "RR.......", "RR.......",
                                "RR.......", ".........", ".........", "........."));
  // Seen from block 3 itself, block 3 is not looked at: nothing is ruled out.
  clear_marks();
  EXPECT_EQ(columns_ruled_out_by_stack(3, 5), 0);
}

TEST(BandNarrowing, NoContributorGivesNothingButStillMarksFullLines) {
  fill_board(
      "1........"
      "2........"
      "3........"
      "..4......"
      "..6......"
      "..7......"
      "........."
      "........."
      ".........");
  // Target block 6, digit 5: block 0 and block 3 each have one full column, no 5.
  EXPECT_EQ(columns_ruled_out_by_stack(6, 5), 0);
  EXPECT_EQ(board_marks(), rows("R........", "R........", "R........", "..R......", "..R......",
                                "..R......", ".........", ".........", "........."));
}

TEST(BandNarrowing, OneContributorAndTheOtherNeighboursFullColumn) {
  // Target block 6, digit 5. Block 3 has 5 in relative column 0; block 0 varies.
  struct Case {
    const char *block0[3];  // the top three rows of the board
    int expected;
    const char *why;
  } cases[] = {
      {{"1........", "2........", "3........"}, 1, "its full column is the contributor's"},
      {{".........", ".........", "........."}, 1, "it has no full column"},
      {{"..1......", "..2......", "..3......"}, 3, "another full column closes the third"},
  };
  for (const Case &c : cases) {
    std::string cells = std::string(c.block0[0]) + c.block0[1] + c.block0[2] +
                        "........."
                        "5........"
                        "........."
                        "........."
                        "........."
                        ".........";
    fill_board(cells.c_str());
    EXPECT_EQ(columns_ruled_out_by_stack(6, 5), c.expected) << c.why;
  }
}

TEST(BandNarrowing, FullLineMasks) {
  fill_board(
      "123......"
      "45......."
      "789......"
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  EXPECT_EQ(full_columns_in_block(0), 3);
  EXPECT_EQ(full_rows_in_block(0), 5);
  EXPECT_EQ(full_columns_in_block(4), 0);
  EXPECT_EQ(full_rows_in_block(4), 0);
  set_digit(2, 1, 6);
  EXPECT_EQ(full_columns_in_block(0), 7);
  EXPECT_EQ(full_rows_in_block(0), 7);
}

TEST(BandNarrowing, ExclusionMarksOnlyCellsWithoutOrigin) {
  fill_board(
      "1........"
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  set_mark(0, 0, MARK_REASON);
  exclude_cell(0, 0);
  EXPECT_EQ(get_mark(0, 0), MARK_REASON);
  set_digit(1, 1, 4);
  set_origin(1, 1, ORIGIN_SOLVED);
  exclude_row_in_block(0, 1);
  exclude_column_in_block(8, 7);
  EXPECT_EQ(board_marks(), rows("R........", "X.X......", ".........", ".........", ".........",
                                ".........", ".......X.", ".......X.", ".......X."));
}

}  // namespace
