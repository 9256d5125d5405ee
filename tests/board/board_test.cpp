// The board model: counters on every kind of write, block addressing, searches, sums, clearing
// and the highlight.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "board_text.h"

namespace {

struct Counts {
  int filled, digit5, digit7, block, column, row;
};

// The counters that a write at (4, 4), block 4, can touch.
Counts counts_at_centre(int digit_a, int digit_b) {
  return Counts{filled_count(), digit_count(digit_a), digit_count(digit_b),
                block_count(4), column_count(4),      row_count(4)};
}

void expect_counts(const Counts &c, int filled, int a, int b, int unit) {
  EXPECT_EQ(c.filled, filled);
  EXPECT_EQ(c.digit5, a);
  EXPECT_EQ(c.digit7, b);
  EXPECT_EQ(c.block, unit);
  EXPECT_EQ(c.column, unit);
  EXPECT_EQ(c.row, unit);
}

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override { clear_board(); }
};

TEST_F(BoardTest, FillingAndEmptyingACellMovesEveryCounterByOne) {
  set_digit(4, 4, 5);
  expect_counts(counts_at_centre(5, 7), 1, 1, 0, 1);
  set_digit(4, 4, 0);
  expect_counts(counts_at_centre(5, 7), 0, 0, 0, 0);
}

TEST_F(BoardTest, ReplacingADigitMovesOnlyTheDigitCounters) {
  set_digit(4, 4, 3);
  set_digit(4, 4, 7);
  EXPECT_EQ(digit_count(3), 0);
  expect_counts(counts_at_centre(5, 7), 1, 0, 1, 1);
}

TEST_F(BoardTest, StoringTheSameValueAgainChangesNoCounter) {
  set_digit(4, 4, 5);
  set_digit(4, 4, 5);
  expect_counts(counts_at_centre(5, 7), 1, 1, 0, 1);
  set_digit(0, 0, 0);  // 0 into an empty cell
  expect_counts(counts_at_centre(5, 7), 1, 1, 0, 1);
  EXPECT_EQ(block_count(0), 0);
}

TEST_F(BoardTest, SetDigitLeavesMarkAndOrigin) {
  set_mark(2, 3, MARK_REASON);
  set_origin(2, 3, ORIGIN_SOLVED);
  set_digit(2, 3, 8);
  EXPECT_EQ(get_mark(2, 3), MARK_REASON);
  EXPECT_EQ(get_origin(2, 3), ORIGIN_SOLVED);
}

TEST_F(BoardTest, ADigitCounterCanExceedNine) {
  for (int x = 0; x < 9; x++) set_digit(x, 0, 6);
  set_digit(0, 1, 6);
  EXPECT_EQ(digit_count(6), 10);
}

TEST_F(BoardTest, BlockAddressingMapsToBoardCoordinates) {
  block_set_digit(4, 0, 9);
  EXPECT_EQ(get_digit(3, 3), 9);
  EXPECT_EQ(block_count(4), 1);
  // The last cell of block 5 is (8, 5); the cell of block 7 at cn 5 is (5, 7).
  block_set_digit(5, 8, 2);
  EXPECT_EQ(get_digit(8, 5), 2);
  block_set_mark(7, 5, MARK_EXCLUDED);
  EXPECT_EQ(get_mark(5, 7), MARK_EXCLUDED);
  set_origin(6, 2, ORIGIN_GIVEN);
  EXPECT_EQ(block_get_origin(2, 6), ORIGIN_GIVEN);
  EXPECT_EQ(block_get_digit(5, 8), 2);
  EXPECT_EQ(block_get_mark(7, 5), MARK_EXCLUDED);
}

TEST_F(BoardTest, FindsReturnTheFirstHitInIndexOrder) {
  set_digit(7, 2, 4);  // block 2, cn 7
  set_digit(8, 0, 4);  // block 2, cn 2: the first in block order
  EXPECT_EQ(find_in_block(2, 4), 2);
  EXPECT_EQ(find_column_in_block(2, 4), 8);
  EXPECT_EQ(find_row_in_block(2, 4), 0);
  EXPECT_EQ(find_in_block(2, 5), -1);
  EXPECT_EQ(find_column_in_block(2, 5), -1);
  EXPECT_EQ(find_row_in_block(2, 5), -1);
  EXPECT_EQ(find_in_row(2, 4), 7);
  EXPECT_EQ(find_in_column(8, 4), 0);
  EXPECT_EQ(find_in_column(7, 5), -1);
}

TEST_F(BoardTest, FindingZeroFindsTheFirstEmptyCell) {
  fill_board(
      "123456789"
      "12.456789"
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........5");
  EXPECT_EQ(find_in_row(0, 0), -1);
  EXPECT_EQ(find_in_row(1, 0), 2);
  EXPECT_EQ(find_in_block(0, 0), 5);
  EXPECT_EQ(find_in_column(8, 0), 2);
}

TEST_F(BoardTest, SoleOpenCellSkipsExcludedCells) {
  // Block 0 with two empty cells, (1, 0) and (2, 2).
  fill_board(
      "1.3......"
      "456......"
      "78......."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  EXPECT_EQ(sole_open_cell_in_block(0), -1);  // two open cells
  set_mark(1, 0, MARK_EXCLUDED);
  EXPECT_EQ(sole_open_cell_in_block(0), 8);
  set_mark(1, 0, MARK_REASON);  // only MARK_EXCLUDED closes a cell
  EXPECT_EQ(sole_open_cell_in_block(0), -1);
  set_mark(1, 0, MARK_EXCLUDED);
  set_mark(2, 2, MARK_EXCLUDED);
  EXPECT_EQ(sole_open_cell_in_block(0), -1);  // all empty cells excluded
}

TEST_F(BoardTest, SoleOpenCellInLines) {
  fill_board(
      "12.4.6789"
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  EXPECT_EQ(sole_open_cell_in_row(0), -1);
  set_mark(4, 0, MARK_EXCLUDED);
  EXPECT_EQ(sole_open_cell_in_row(0), 2);
  for (int y = 1; y < 9; y++) set_digit(3, y, 1);
  EXPECT_EQ(sole_open_cell_in_column(3), -1);  // full column
  set_digit(3, 6, 0);
  EXPECT_EQ(sole_open_cell_in_column(3), 6);
  set_mark(3, 6, MARK_EXCLUDED);
  EXPECT_EQ(sole_open_cell_in_column(3), -1);
}

TEST_F(BoardTest, MissingDigitSums) {
  fill_board(
      "12345678."
      "123456789"
      "1.3.5...."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  EXPECT_EQ(missing_digit_in_row(0), 9);
  EXPECT_EQ(missing_digit_in_row(1), 0);
  EXPECT_EQ(missing_digit_in_row(2), 45 - 9);  // the sum of several missing digits
  EXPECT_EQ(missing_digit_in_column(0), 45 - 3);
  EXPECT_EQ(missing_digit_in_block(0), 45 - (1 + 2 + 3 + 1 + 2 + 3 + 1 + 3));
}

TEST_F(BoardTest, ClearMarksKeepsDigitsOriginsAndCounters) {
  set_digit(1, 1, 4);
  set_origin(1, 1, ORIGIN_GIVEN);
  set_mark(1, 1, MARK_REASON);
  set_mark(8, 8, MARK_EXCLUDED);
  clear_marks();
  EXPECT_EQ(get_mark(1, 1), MARK_NONE);
  EXPECT_EQ(get_mark(8, 8), MARK_NONE);
  EXPECT_EQ(get_digit(1, 1), 4);
  EXPECT_EQ(get_origin(1, 1), ORIGIN_GIVEN);
  EXPECT_EQ(filled_count(), 1);
  EXPECT_EQ(digit_count(4), 1);
}

TEST_F(BoardTest, ClearBoardEmptiesCellsAndCountersButKeepsHighlightFields) {
  set_digit(8, 8, 9);
  set_origin(8, 8, ORIGIN_SOLVED);
  set_mark(8, 8, MARK_PLACED);
  set_highlight(HIGHLIGHT_CELL, -1, 5, 6);
  clear_board();
  EXPECT_EQ(get_digit(8, 8), 0);
  EXPECT_EQ(get_origin(8, 8), ORIGIN_NONE);
  EXPECT_EQ(get_mark(8, 8), MARK_NONE);
  EXPECT_EQ(filled_count(), 0);
  EXPECT_EQ(digit_count(9), 0);
  EXPECT_EQ(block_count(8), 0);
  EXPECT_EQ(column_count(8), 0);
  EXPECT_EQ(row_count(8), 0);
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_NONE);
  EXPECT_EQ(get_highlight_block(), -1);
  EXPECT_EQ(get_highlight_column(), 5);
  EXPECT_EQ(get_highlight_row(), 6);
}

TEST_F(BoardTest, HighlightStoresAllFourFields) {
  set_highlight(HIGHLIGHT_BLOCK, 7, -1, -1);
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_BLOCK);
  EXPECT_EQ(get_highlight_block(), 7);
  EXPECT_EQ(get_highlight_column(), -1);
  EXPECT_EQ(get_highlight_row(), -1);
}

TEST_F(BoardTest, PrintCountersWritesTheDump) {
  set_digit(0, 0, 1);  // block 0, column 0, row 0
  set_digit(8, 8, 2);  // block 8, column 8, row 8
  set_digit(4, 0, 3);  // block 1, column 4, row 0
  testing::internal::CaptureStdout();
  print_counters();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "数字総数:3\n"
            "各ブロック内の数字個数:1 1 0 0 0 0 0 0 1 "
            "各列内の数字個数:1 0 0 0 1 0 0 0 1 "
            "各行内の数字個数:2 0 0 0 0 0 0 0 1 \n");
}

}  // namespace
