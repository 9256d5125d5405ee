// The board model: counters on every kind of write, block addressing, searches, sums, clearing
// and the highlight.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "board_text.h"
#include "trace.h"

namespace {

// Snapshot of the counters that one write can move. digit5 and digit7 hold the counts of whichever
// two digits the caller asked for; the tests below pass 5 and 7.
struct Counts {
  int filled, digit5, digit7, block, column, row;
};

// The counters that a write at (4, 4), block 4, can touch.
Counts counts_at_centre(int digit_a, int digit_b) {
  // The values are matched to the fields by position, so a reordering of Counts must be repeated
  // here.
  return Counts{filled_count(), digit_count(digit_a), digit_count(digit_b),
                block_count(4), column_count(4),      row_count(4)};
}

// One expected value serves block, column and row, because the tests that call this write to a
// single cell, where the three units gain and lose together. EXPECT rather than ASSERT lets one
// run report every counter that is off.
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
  // The board is global state that outlives a test, so each one starts by emptying it. The
  // highlight's block, column and row survive this call, so a test must set them before reading
  // them.
  void SetUp() override { clear_board(); }
};

TEST_F(BoardTest, FillingAndEmptyingACellMovesEveryCounterByOne) {
  set_digit(4, 4, 5);
  expect_counts(counts_at_centre(5, 7), 1, 1, 0, 1);
  set_digit(4, 4, 0);
  expect_counts(counts_at_centre(5, 7), 0, 0, 0, 0);
}

// Going from 3 to 7 has to take one from the count of 3 and add one to the count of 7, while the
// filled, block, column and row counts stay at 1.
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
  // Checked separately because counts_at_centre reads block 4 and would not notice a change in
  // block 0.
  EXPECT_EQ(block_count(0), 0);
}

TEST_F(BoardTest, SetDigitLeavesMarkAndOrigin) {
  set_mark(2, 3, MARK_REASON);
  set_origin(2, 3, ORIGIN_SOLVED);
  set_digit(2, 3, 8);
  EXPECT_EQ(get_mark(2, 3), MARK_REASON);
  EXPECT_EQ(get_origin(2, 3), ORIGIN_SOLVED);
}

// Nine 6s fill row 0 and a tenth goes below them: the model stores conflicting digits and counts
// them all, so code that reads a digit counter must not assume a maximum of 9.
TEST_F(BoardTest, ADigitCounterCanExceedNine) {
  for (int x = 0; x < 9; x++) set_digit(x, 0, 6);
  set_digit(0, 1, 6);
  EXPECT_EQ(digit_count(6), 10);
}

TEST_F(BoardTest, BlockAddressingMapsToBoardCoordinates) {
  // Cell cn of block bn lies at column 3 * (bn % 3) + cn % 3 and row 3 * (bn / 3) + cn / 3, so
  // block 4, cell 0 is (3, 3).
  block_set_digit(4, 0, 9);
  EXPECT_EQ(get_digit(3, 3), 9);
  EXPECT_EQ(block_count(4), 1);
  // The last cell of block 5 is (8, 5); the cell of block 7 at cn 5 is (5, 7).
  block_set_digit(5, 8, 2);
  EXPECT_EQ(get_digit(8, 5), 2);
  block_set_mark(7, 5, MARK_EXCLUDED);
  EXPECT_EQ(get_mark(5, 7), MARK_EXCLUDED);
  // The other direction: written by coordinates and read by block. (6, 2) is the bottom left cell
  // of block 2, hence cn 6.
  set_origin(6, 2, ORIGIN_GIVEN);
  EXPECT_EQ(block_get_origin(2, 6), ORIGIN_GIVEN);
  EXPECT_EQ(block_get_digit(5, 8), 2);
  EXPECT_EQ(block_get_mark(7, 5), MARK_EXCLUDED);
}

TEST_F(BoardTest, FindsReturnTheFirstHitInIndexOrder) {
  set_digit(7, 2, 4);  // block 2, cn 7
  set_digit(8, 0, 4);  // block 2, cn 2: the first in block order
  EXPECT_EQ(find_in_block(2, 4), 2);
  // The column and row variants return board coordinates, not offsets inside the block: cn 2 of
  // block 2 gives column 8, row 0.
  EXPECT_EQ(find_column_in_block(2, 4), 8);
  EXPECT_EQ(find_row_in_block(2, 4), 0);
  EXPECT_EQ(find_in_block(2, 5), -1);
  EXPECT_EQ(find_column_in_block(2, 5), -1);
  EXPECT_EQ(find_row_in_block(2, 5), -1);
  // A row search returns the column of the hit and a column search returns the row. -1 stands for
  // no hit, since 0 is a valid position.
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
  // Cells 0 to 4 of block 0 hold 1, 2, 3, 1, 2, so the first empty one is cn 5, at (2, 1).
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
  // The answer is the cell number in the block: (2, 2) is cn 8.
  EXPECT_EQ(sole_open_cell_in_block(0), 8);
  set_mark(1, 0, MARK_REASON);  // only MARK_EXCLUDED closes a cell
  EXPECT_EQ(sole_open_cell_in_block(0), -1);
  set_mark(1, 0, MARK_EXCLUDED);
  set_mark(2, 2, MARK_EXCLUDED);
  // -1 covers both no open cell and several, so a caller can't tell the two apart from the result.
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
  // Columns 2 and 4 of the row are both empty and unmarked, so there is no sole cell until one is
  // excluded.
  EXPECT_EQ(sole_open_cell_in_row(0), -1);
  set_mark(4, 0, MARK_EXCLUDED);
  EXPECT_EQ(sole_open_cell_in_row(0), 2);
  // With the 4 already in row 0 this fills column 3. Repeated 1s do no harm, as the search looks
  // at emptiness and marks, not at whether digits conflict.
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
  // The result is 45, the sum of 1 to 9, less the digits present: 45 - 36 = 9. It names a digit
  // when exactly one cell is empty and the others don't conflict; otherwise it is just a
  // remainder, and a complete unit gives 0.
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
  // Values other than the defaults one might expect, so that the checks at the end can show that
  // clearing resets the kind and leaves column 5 and row 6 in place. The kind is therefore what
  // tells whether a highlight is on.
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
  // Shares row 0 with the first digit, so the row list starts with 2 while the column list has
  // three separate 1s; swapped lists would not pass.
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

TEST_F(BoardTest, PrintCountersWritesNothingWhileTracesAreOff) {
  set_digit(0, 0, 1);
  set_trace_enabled(0);
  testing::internal::CaptureStdout();
  print_counters();
  std::string out = testing::internal::GetCapturedStdout();
  // Switched back on before the check, because SetUp does not touch this flag and the dump test
  // needs it on.
  set_trace_enabled(1);
  EXPECT_EQ(out, "");
}

// The searches and the unit masks read what set_digit keeps beside the cells. After every write
// of a long pseudo-random run (filling, emptying, replacing, conflicting digits, marks and
// clear_marks in between), each answer must be what a plain scan of the cells gives.
int scan_block(int bn, int digit) {
  // The digit may be 0, in which case the scan yields the first empty cell, just as the board's
  // own searches do.
  for (int cn = 0; cn < 9; cn++)
    if (block_get_digit(bn, cn) == digit) return cn;
  return -1;
}
int scan_row(int row, int digit) {
  for (int x = 0; x < 9; x++)
    if (get_digit(x, row) == digit) return x;
  return -1;
}
int scan_column(int column, int digit) {
  for (int y = 0; y < 9; y++)
    if (get_digit(column, y) == digit) return y;
  return -1;
}
// The accessors take (unit, i), so block_get_digit and block_get_mark fit as they are, while rows
// and columns go through the small adapters below.
int scan_sole_open(int (*digit_at)(int, int), int (*mark_at)(int, int), int unit) {
  int answer = -1;
  for (int i = 0; i < 9; i++) {
    if (digit_at(unit, i) == 0 && mark_at(unit, i) != MARK_EXCLUDED) {
      // A second open cell settles the answer, so the scan stops with the same -1 that means none.
      if (answer != -1) return -1;
      answer = i;
    }
  }
  return answer;
}
// get_digit takes the column first, so a row's accessor has to swap its arguments to put the unit
// first.
int row_digit(int row, int x) { return get_digit(x, row); }
int row_mark(int row, int x) { return get_mark(x, row); }
int column_digit(int column, int y) { return get_digit(column, y); }
int column_mark(int column, int y) { return get_mark(column, y); }

// Compares all 27 units with plain scans. The ASSERTs leave this function only, so the caller has
// to ask HasFatalFailure to stop as well.
void expect_board_agrees_with_scans(int write) {
  for (int unit = 0; unit < 9; unit++) {
    int block_mask = 0, row_mask = 0, column_mask = 0, filled = 0;
    for (int i = 0; i < 9; i++) {
      // Digit d is bit d - 1, so a 5 adds 16. OR keeps the bit set once when a unit holds the
      // digit twice, and the guard avoids a shift by -1 for empty cells.
      if (block_get_digit(unit, i)) block_mask |= 1 << (block_get_digit(unit, i) - 1);
      if (get_digit(i, unit)) row_mask |= 1 << (get_digit(i, unit) - 1);
      if (get_digit(unit, i)) column_mask |= 1 << (get_digit(unit, i) - 1);
      // Here the bit is the cell's position rather than its digit: a filled cell 4 adds 16
      // whatever it holds.
      if (block_get_digit(unit, i)) filled |= 1 << i;
    }
    ASSERT_EQ(block_digits(unit), block_mask) << "write " << write << ", block " << unit;
    ASSERT_EQ(row_digits(unit), row_mask) << "write " << write << ", row " << unit;
    ASSERT_EQ(column_digits(unit), column_mask) << "write " << write << ", column " << unit;
    ASSERT_EQ(block_filled_cells(unit), filled) << "write " << write << ", block " << unit;
    for (int digit = 0; digit <= 9; digit++) {
      ASSERT_EQ(find_in_block(unit, digit), scan_block(unit, digit))
          << "write " << write << ", block " << unit << ", digit " << digit;
      ASSERT_EQ(find_in_row(unit, digit), scan_row(unit, digit))
          << "write " << write << ", row " << unit << ", digit " << digit;
      ASSERT_EQ(find_in_column(unit, digit), scan_column(unit, digit))
          << "write " << write << ", column " << unit << ", digit " << digit;
    }
    ASSERT_EQ(sole_open_cell_in_block(unit), scan_sole_open(block_get_digit, block_get_mark, unit))
        << "write " << write << ", block " << unit;
    ASSERT_EQ(sole_open_cell_in_row(unit), scan_sole_open(row_digit, row_mark, unit))
        << "write " << write << ", row " << unit;
    ASSERT_EQ(sole_open_cell_in_column(unit), scan_sole_open(column_digit, column_mark, unit))
        << "write " << write << ", column " << unit;
  }
}

TEST_F(BoardTest, SearchesAndUnitMasksAgreeWithScansAfterEveryWrite) {
  // A fixed seed makes the run repeatable, so the write number in a failure message leads back to
  // the same state.
  unsigned state = 12345;
  auto next = [&state](int n) {
    // Unsigned arithmetic wraps by definition, which this generator relies on. The result is taken
    // from the upper half because the low bits of such a sequence repeat after very short periods.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
  };
  for (int write = 0; write < 3000; write++) {
    int x = next(9), y = next(9);
    // Mostly digits, so that units fill up and hold a digit twice; zeros empty cells again.
    int digit = next(4) == 0 ? 0 : 1 + next(9);
    set_digit(x, y, digit);
    if (next(3) == 0) set_mark(next(9), next(9), next(4));
    if (next(50) == 0) clear_marks();
    if (next(400) == 0) clear_board();
    expect_board_agrees_with_scans(write);
    // Stops at the first write that disagrees; later ones would mostly repeat the same error.
    if (HasFatalFailure()) return;
  }
}

TEST_F(BoardTest, ClearMarksResetsEveryMarkHoweverManyWereStored) {
  // Each cell marked once, in an order other than the cells' own.
  for (int i = 0; i < 81; i++) block_set_mark(i % 9, i / 9, MARK_REASON);
  clear_marks();
  for (int i = 0; i < 81; i++) ASSERT_EQ(get_mark(i % 9, i / 9), MARK_NONE) << i;
  // More stores than cells, with marks taken back to none and set again in between.
  for (int round = 0; round < 3; round++)
    for (int i = 0; i < 81; i++) {
      set_mark(i % 9, i / 9, MARK_REASON);
      if (i % 2) set_mark(i % 9, i / 9, MARK_NONE);
      // Block addressing reaches the cells in another order than the set_mark above: i = 3 is (3,
      // 0) there but (0, 1) here. Each round makes 81 + 40 + 81 = 202 stores, so three rounds make
      // 606 for 81 cells.
      block_set_mark(i / 9, i % 9, MARK_EXCLUDED);
    }
  clear_marks();
  for (int i = 0; i < 81; i++) EXPECT_EQ(get_mark(i % 9, i / 9), MARK_NONE) << i;
  // And a few marks after that.
  set_mark(3, 4, MARK_PLACED);
  // Marks stored after a clear must be found by the next clear too, whichever of the two setters
  // stored them.
  block_set_mark(8, 8, MARK_REASON);
  clear_marks();
  EXPECT_EQ(get_mark(3, 4), MARK_NONE);
  EXPECT_EQ(get_mark(8, 8), MARK_NONE);
}

// The geometry's functions must agree with each other and with the board's own addressing:
// every cell is found again through its block, its column and its row, and a unit's cell i is
// the cell that bit i of the unit's masks stands for.
TEST(BoardGeometry, EveryCellIsCellIOfItsThreeUnits) {
  // Counts how often each index comes up. Exactly once for all 81 means that cell_index gives no
  // two cells the same number and leaves no gap.
  int seen[81] = {};
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++) {
      int bn = block_of(x, y), cn = cell_in_block(x, y);
      // The same cell named three ways: a column's cell i is its row y, and a row's cell i is its
      // column x.
      const struct {
        int kind, unit, i;
      } units[] = {{UNIT_BLOCK, bn, cn}, {UNIT_COLUMN, x, y}, {UNIT_ROW, y, x}};
      for (const auto &u : units) {
        CellXY cell = unit_cell(u.kind, u.unit, u.i);
        EXPECT_EQ(cell.x, x) << "kind " << u.kind << " at (" << x << ", " << y << ")";
        EXPECT_EQ(cell.y, y) << "kind " << u.kind << " at (" << x << ", " << y << ")";
      }
      EXPECT_EQ(block_x0(bn), x - x % 3);
      EXPECT_EQ(block_y0(bn), y - y % 3);
      // block_cell_line gives the offset inside the block, 0 to 2: for x = 7 the block starts at
      // column 6, so the offset is 1.
      EXPECT_EQ(block_cell_line(UNIT_COLUMN, cn), x - block_x0(bn));
      EXPECT_EQ(block_cell_line(UNIT_ROW, cn), y - block_y0(bn));
      // ASSERT, not EXPECT, since a bad index must end the test before it is used on seen.
      ASSERT_GE(cell_index(x, y), 0);
      ASSERT_LT(cell_index(x, y), 81);
      seen[cell_index(x, y)]++;
    }
  for (int i = 0; i < 81; i++) EXPECT_EQ(seen[i], 1) << "cell index " << i;
  EXPECT_EQ(block_of(8, 0), 2);  // blocks go row by row
  EXPECT_EQ(block_of(0, 8), 6);
  EXPECT_EQ(block_first_line(UNIT_COLUMN, 5), 6);
  EXPECT_EQ(block_first_line(UNIT_ROW, 5), 3);
}

TEST(BoardGeometry, ALineCrossesItsThreeBlocksInOrderThreeCellsEach) {
  for (int kind : {UNIT_COLUMN, UNIT_ROW})
    for (int line = 0; line < 9; line++)
      for (int j = 0; j < 3; j++) {
        // The j-th block that the line passes through, counted from the top or the left: row 4
        // with j = 2 is block 5.
        int bn = line_block(kind, line, j);
        for (int k = 0; k < 3; k++) {
          CellXY cell = block_line_cell(kind, bn, line, k);
          int along = kind == UNIT_COLUMN ? cell.y : cell.x;
          int across = kind == UNIT_COLUMN ? cell.x : cell.y;
          EXPECT_EQ(across, line) << "kind " << kind << ", block " << bn;
          // Three blocks of three cells cover positions 0 to 8 in order: row 4, j = 2, k = 1 must
          // be (7, 4).
          EXPECT_EQ(along, 3 * j + k) << "kind " << kind << ", line " << line;
          EXPECT_EQ(block_of(cell.x, cell.y), bn) << "kind " << kind << ", line " << line;
        }
      }
}

TEST_F(BoardTest, AUnitsCellIIsTheCellOfBitIInItsMasks) {
  for (int bn = 0; bn < 9; bn++)
    for (int cn = 0; cn < 9; cn++) {
      // Needed on every pass, as it removes the previous digit and also the exclusion marks set at
      // the end of the loop.
      clear_board();
      block_set_digit(bn, cn, 5);
      CellXY cell = unit_cell(UNIT_BLOCK, bn, cn);
      ASSERT_EQ(get_digit(cell.x, cell.y), 5) << "block " << bn << ", cell " << cn;
      // With one digit on the board each mask has a single bit, so a mask that numbers its cells
      // differently from unit_cell shows up at once.
      EXPECT_EQ(unit_filled_cells(UNIT_BLOCK, bn), 1 << cn);
      EXPECT_EQ(unit_filled_cells(UNIT_COLUMN, cell.x), 1 << cell.y);
      EXPECT_EQ(unit_filled_cells(UNIT_ROW, cell.y), 1 << cell.x);
      EXPECT_EQ(block_filled_cells(bn), unit_filled_cells(UNIT_BLOCK, bn));
      // The sum and the open-cell search walk the same cells.
      EXPECT_EQ(missing_digit_in_block(bn), 40);
      EXPECT_EQ(missing_digit_in_column(cell.x), 40);
      EXPECT_EQ(missing_digit_in_row(cell.y), 40);
      for (int i = 0; i < 9; i++) {
        CellXY other = unit_cell(UNIT_BLOCK, bn, i);
        // Leaves the next cell, wrapping from 8 to 0, as the one open cell. The filled cell needs
        // no mark, because a cell with a digit is not open.
        if (i != cn && i != (cn + 1) % 9) set_mark(other.x, other.y, MARK_EXCLUDED);
      }
      EXPECT_EQ(sole_open_cell(UNIT_BLOCK, bn), (cn + 1) % 9) << "block " << bn;
    }
}

}  // namespace
