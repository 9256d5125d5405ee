// Step rules: skipping, what each rule prints and marks, placement with its follow-ups, the
// single-cell rule, and the results at the ends of a run.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "solver.h"
#include "solver_internal.h"
#include "solver_test_support.h"
#include "status.h"

namespace {

// Sets up small boards, runs one solver task, step or helper on them, and compares the printed
// trace, the result and the state left behind: digits, origins, marks, highlight, status line,
// step count and stack. Some cases hand a task to run_task, which returns the text printed; others
// call solver_init, push their own tasks and then call solver_step or a placement function
// directly. That state is shared by the whole program, so cases that use the board fill or clear
// it first. Marks and highlights that must be seen again are set after solver_init, which wipes
// them.
const char *const solved_board =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The solved board with the given cells emptied (row-order indexes).
std::string solved_without(std::initializer_list<int> holes) {
  std::string cells = solved_board;
  for (int i : holes) cells[i] = '.';
  return cells;
}

// A Task is written as kind, block, digit, row, column, while the pop line prints kind, block,
// column, row. The second case, row 8 with digit 3, therefore shows as "pop:1 -1 -1 8", and its
// digit appears nowhere in the trace.
TEST(StepSkips, SkippedTasksPrintOnlyTheirPopAndAlreadyPlacedLines) {
  struct Case {
    Task task;
    const char *output;
  } cases[] = {
      // 3 is on the board nine times: skipped silently.
      {{TASK_NARROW_BLOCK, 4, 3, -1, -1}, "pop:0 4 -1 -1\n"},
      {{TASK_NARROW_ROW, -1, 3, 8, -1}, "pop:1 -1 -1 8\n"},
      {{TASK_NARROW_COLUMN, -1, 3, -1, 0}, "pop:2 -1 0 -1\n"},
      // 5 is in the unit already.
      {{TASK_NARROW_BLOCK, 0, 5, -1, -1}, "pop:0 0 -1 -1\nすでに確定済\n"},
      {{TASK_NARROW_ROW, -1, 5, 0, -1}, "pop:1 -1 -1 0\nすでに確定済\n"},
      {{TASK_NARROW_COLUMN, -1, 5, -1, 1}, "pop:2 -1 1 -1\nすでに確定済\n"},
      // Units that do not have exactly eight digits, a cell that is filled.
      {{TASK_LAST_IN_BLOCK, 8, -1, -1, -1}, "pop:3 8 -1 -1\n"},
      {{TASK_LAST_IN_COLUMN, 8, -1, -1, 8}, "pop:4 8 8 -1\n"},
      {{TASK_LAST_IN_ROW, 8, -1, 8, 8}, "pop:5 8 8 8\n"},
      {{TASK_CELL, -1, -1, 0, 0}, "pop:6 -1 0 0\n"},
  };
  // Holes at (7, 8), (8, 7) and (8, 8): 3 is on the board nine times, 5 eight times; row 8
  // and column 8 keep seven digits, block 8 six.
  std::string cells = solved_without({8 * 9 + 7, 7 * 9 + 8, 8 * 9 + 8});
  // A bare pop_task raises the step count, yet a skipped step must end with the count at 0. The
  // status "before" has to survive as well, since a skipped task does not show a text of its own.
  for (const Case &c : cases) {
    fill_board(cells.c_str());
    set_status("before");
    int result;
    std::string out = run_task(c.task, &result);
    EXPECT_EQ(out, c.output);
    EXPECT_EQ(result, STEP_SKIPPED);
    EXPECT_EQ(get_step_count(), 0);
    EXPECT_STREQ(status_message, "before");
    EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_NONE);
  }
}

// Bit d - 1 of the mask stands for digit d, and a set bit means the digit is taken: 0x1EF has only
// bit 4 clear, which gives 5. The result 0 covers two cases that only the trace tells apart: no
// digit free (0x1FF) prints "free digit:0", while several free (0x1FC leaves 1 and 2) print
// nothing.
TEST(FreeDigit, OnlyASingleClearBitGivesADigit) {
  struct Case {
    int mask, digit;
    const char *output;
  } cases[] = {
      {0x1FF, 0, "free digit:0\n"},
      {0x1FE, 1, "free digit:1\n"},
      {0x0FF, 9, "free digit:9\n"},
      {0x1EF, 5, "free digit:5\n"},
      {0xFFFF & ~0x10, 5, "free digit:5\n"},  // bits above 8 are not looked at
      {0x1FC, 0, ""},
      {0, 0, ""},
  };
  for (const Case &c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(free_digit(c.mask), c.digit) << c.mask;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.mask;
  }
}

// The return value is 1 when nothing was placed and 0 after a placement. Open means empty and
// unmarked, nothing more: column 5 already has a 5 at (5, 1), yet (5, 0) still counts as a place
// for 5 until a mark closes it. The narrowing rules must therefore set their marks before they
// call this.
TEST(Placement, TwoOpenCellsInARowPlaceNothing) {
  fill_board(solved_without({0, 5}).c_str());
  testing::internal::CaptureStdout();
  solver_init();
  EXPECT_EQ(set_digit_to_unique_in_row(0, 5), 1);
  EXPECT_EQ(get_task_count_for_testing(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "solver初期化\nset_digit_to_unique:digit:5 cx:-1 row:0\n");
  // With (5, 0) closed, (0, 0) is the one open cell left, so cx turns from -1 to 0 and the
  // placement pushes its three follow-ups.
  set_mark(5, 0, MARK_EXCLUDED);
  testing::internal::CaptureStdout();
  EXPECT_EQ(set_digit_to_unique_in_row(0, 5), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "set_digit_to_unique:digit:5 cx:0 row:0\n");
  EXPECT_EQ(get_digit(0, 0), 5);
  EXPECT_EQ(get_task_count_for_testing(), 3);
}

// One hole is reached through its block, its column and its row. Cell 4 of block 7 is (3 + 1, 6 +
// 1) = (4, 7), so the traces differ in their coordinates, but the digit, origin, mark and
// follow-ups must come out the same.
TEST(Placement, EachMemberPlacesMarksAndPushesFollowUps) {
  struct Case {
    int which;  // 0 block, 1 column, 2 row
    int unit, x, y;
    const char *trace;
    const char *follow_ups;
  } cases[] = {
      {0, 7, 4, 7, "set_digit_to_unique:digit:1 bn:7 cn:4\n",
       "pop:5 7 4 7\npop:4 7 4 -1\npop:3 7 -1 -1\n"},
      {1, 4, 4, 7, "set_digit_to_unique:digit:1 column:4 cy:7\n",
       "pop:5 7 4 7\npop:4 7 4 -1\npop:3 7 -1 -1\n"},
      {2, 7, 4, 7, "set_digit_to_unique:digit:1 cx:4 row:7\n",
       "pop:5 7 4 7\npop:4 7 4 -1\npop:3 7 -1 -1\n"},
  };
  for (const Case &c : cases) {
    fill_board(solved_without({7 * 9 + 4}).c_str());  // (4, 7) holds a 1
    // The init line is captured apart and dropped, so that the next capture holds the placement's
    // trace alone.
    testing::internal::CaptureStdout();
    solver_init();
    testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    int r = c.which == 0   ? set_digit_to_unique_in_block(c.unit, 1)
            : c.which == 1 ? set_digit_to_unique_in_column(c.unit, 1)
                           : set_digit_to_unique_in_row(c.unit, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.trace);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(get_digit(c.x, c.y), 1);
    EXPECT_EQ(get_origin(c.x, c.y), ORIGIN_SOLVED);
    EXPECT_EQ(get_mark(c.x, c.y), MARK_PLACED);
    testing::internal::CaptureStdout();
    // Popping directly shows the follow-ups without running them; solver_step would go on to apply
    // their rules and print more.
    for (int i = 0; i < 3; i++) pop_task();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.follow_ups);
  }
}

TEST(LastDigit, LastInColumnPlacesTheMissingDigitThenItsRowTaskComesNext) {
  // Column 2 lacks only its 8 at (2, 2); the rest of the board is half empty so that the
  // follow-ups find their units incomplete.
  std::string cells = solved_without({2 * 9 + 2});
  // Rows 0, 2, 4, 6 and 8 lose everything outside column 2, which keeps its eight digits. Row 2 is
  // then empty until the 8 goes in.
  for (int i = 0; i < 81; i++)
    if (i % 9 != 2 && (i / 9) % 2 == 0) cells[i] = '.';
  fill_board(cells.c_str());
  int result;
  // The task carries no digit (-1); the rule takes it from the unit. Column 2 adds up to 37, and
  // 45 - 37 = 8.
  std::string out = run_task(Task{TASK_LAST_IN_COLUMN, 0, -1, -1, 2}, &result);
  EXPECT_EQ(out,
            "pop:4 0 2 -1\n列2の最後の数字を決定...set_digit_to_unique:digit:8 column:2 cy:2\n");
  EXPECT_EQ(result, STEP_PLACED);
  EXPECT_EQ(get_digit(2, 2), 8);
  EXPECT_EQ(get_mark(2, 2), MARK_PLACED);
  EXPECT_EQ(get_origin(2, 2), ORIGIN_SOLVED);
  EXPECT_STREQ(status_message, "列2の最後の数字を決定");
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_COLUMN);
  EXPECT_EQ(get_highlight_block(), -1);
  EXPECT_EQ(get_highlight_column(), 2);
  EXPECT_EQ(get_highlight_row(), -1);
  EXPECT_EQ(get_step_count(), 1);

  // The follow-ups pushed by the placement are still on the stack, so these steps pop them in
  // turn. None finds a unit with exactly eight digits; the count stays at 1, but the mark of the
  // placement is gone afterwards.
  testing::internal::CaptureStdout();
  EXPECT_EQ(solver_step(), STEP_SKIPPED);  // row 2 holds one digit
  EXPECT_EQ(solver_step(), STEP_SKIPPED);  // column 2 is full now
  EXPECT_EQ(solver_step(), STEP_SKIPPED);  // block 0 has 5 digits
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "pop:5 0 2 2\npop:4 0 2 -1\npop:3 0 -1 -1\n");
  EXPECT_EQ(get_step_count(), 1);
  EXPECT_EQ(get_mark(2, 2), MARK_NONE);
}

TEST(LastDigit, BlockAndRowShowTheirUnit) {
  fill_board(solved_without({40}).c_str());  // (4, 4), a 5, in block 4 and row 4
  int result;
  std::string out = run_task(Task{TASK_LAST_IN_BLOCK, 4, -1, -1, -1}, &result);
  EXPECT_EQ(out,
            "pop:3 4 -1 -1\nブロック4の最後の数字を決定...set_digit_to_unique:digit:5 bn:4 cn:4\n");
  EXPECT_EQ(result, STEP_PLACED);
  EXPECT_STREQ(status_message, "ブロック4の最後の数字を決定");
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_BLOCK);
  EXPECT_EQ(get_highlight_block(), 4);

  // The board is filled again so that row 4 lacks its 5 once more; with nine digits the row task
  // would be skipped.
  fill_board(solved_without({40}).c_str());
  out = run_task(Task{TASK_LAST_IN_ROW, 4, -1, 4, 4}, &result);
  EXPECT_EQ(out, "pop:5 4 4 4\n行4の最後の数字を決定...set_digit_to_unique:digit:5 cx:4 row:4\n");
  EXPECT_STREQ(status_message, "行4の最後の数字を決定");
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_ROW);
  EXPECT_EQ(get_highlight_row(), 4);
}

// A unit typed in with a repeated digit: 45 minus its sum is no digit, and nothing is placed.
TEST(LastDigit, AContradictoryUnitPlacesNothing) {
  struct Case {
    const char *row0;
    const char *trace;
  } cases[] = {
      {"99999999.", "行0の最後の数字を決定...set_digit_to_unique:digit:-27 cx:-1 row:0\n"},
      {"99995112.", "行0の最後の数字を決定...set_digit_to_unique:digit:0 cx:-1 row:0\n"},
      {"12345677.", "行0の最後の数字を決定...set_digit_to_unique:digit:10 cx:-1 row:0\n"},
      {"11111111.", "行0の最後の数字を決定...set_digit_to_unique:digit:37 cx:-1 row:0\n"},
  };
  // The eight digits of "99999999." add up to 72, and 45 - 72 = -27; "12345677." adds up to 35 and
  // gives 10. Cell (8, 0) is open, yet cx is -1, because a number outside 1 to 9 gets no cell. The
  // task still counts as a step and sets its status: it ran, unlike a skipped one.
  for (const Case &c : cases) {
    fill_board((std::string(c.row0) + std::string(72, '.')).c_str());
    int result;
    std::string out = run_task(Task{TASK_LAST_IN_ROW, 2, -1, 0, 8}, &result);
    EXPECT_EQ(out, std::string("pop:5 2 8 0\n") + c.trace);
    EXPECT_EQ(result, STEP_NOTHING);
    EXPECT_EQ(get_digit(8, 0), 0);
    EXPECT_EQ(filled_count(), 8);
    EXPECT_EQ(get_task_count_for_testing(), 0);
    EXPECT_EQ(get_step_count(), 1);
    EXPECT_STREQ(status_message, "行0の最後の数字を決定");
  }
}

// Column 4 gives 1, 2, 3 and 4, row 4 gives 7 and 8, and block 4 adds 6 and 9. No single unit is
// nearly full, so only the three together leave 5.
TEST(SingleCell, PlacesTheOneFreeDigitWithoutFollowUps) {
  // (4, 4) sees 1..9 except 5 through its row, column and block.
  fill_board(
      "....1...."
      "....2...."
      "....3...."
      "...6....."
      "7.......8"
      ".....9..."
      "....4...."
      "........."
      ".........");
  testing::internal::CaptureStdout();
  solver_init();
  push_task(Task{TASK_CELL, -1, -1, 4, 5});  // comes out after the cell under test
  push_task(Task{TASK_CELL, -1, -1, 4, 4});
  testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  EXPECT_EQ(solver_step(), STEP_PLACED);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "pop:6 -1 4 4\nセル(4,4)の数字を決定...free digit:5\n");
  EXPECT_EQ(get_digit(4, 4), 5);
  EXPECT_EQ(get_origin(4, 4), ORIGIN_SOLVED);
  EXPECT_EQ(get_mark(4, 4), MARK_PLACED);
  EXPECT_STREQ(status_message, "セル(4,4)の数字を決定");
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_CELL);
  EXPECT_EQ(get_highlight_column(), 4);
  EXPECT_EQ(get_highlight_row(), 4);
  EXPECT_EQ(get_highlight_block(), -1);
  // The one task left is the cell pushed beforehand. A cell placement differs here from the unit
  // rules, which push three tasks.
  EXPECT_EQ(get_task_count_for_testing(), 1);  // no follow-ups

  // The next cell has several free digits: no "free digit" line, the text runs on.
  testing::internal::CaptureStdout();
  // Cell (5, 4) sees 5, 6, 7, 8 and 9, so 1 to 4 remain free. This step does run, and it clears
  // the mark of the previous one.
  EXPECT_EQ(solver_step(), STEP_NOTHING);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "pop:6 -1 5 4\nセル(5,4)の数字を決定...");
  EXPECT_EQ(get_mark(4, 4), MARK_NONE);
}

// Each bits line shows a mask of closed columns, the block and the block's first column: "bits:2 1
// 3" has bit 1 set, which is column 3 + 1 = 4. Block 0 prints 0 although its cells are closed,
// because it holds the 1 itself. In the marks, R is a digit that served as a reason, X an excluded
// empty cell and P the placement; the filled cells (5..8, 1) get no mark.
TEST(NarrowRow, TracesBlocksAndMarksReasonsAndExclusions) {
  // Row 1, digit 1. Block 0 holds 1 at (0, 0), which closes (0..2, 1); block 4, in the stack
  // of block 1, holds 1 in column 4, which closes (4, 1). Only (3, 1) stays open.
  fill_board(
      "1........"
      ".....5234"
      "........."
      "....1...."
      "........."
      "........."
      "........."
      "........."
      ".........");
  int result;
  std::string out = run_task(Task{TASK_NARROW_ROW, -1, 1, 1, -1}, &result);
  EXPECT_EQ(out,
            "pop:1 -1 -1 1\n"
            "行1の数字1を絞り込み...チェック開始\n"
            "bits:0 0 0\n"
            "bits:2 1 3\n"
            "bits:0 2 6\n"
            "set_digit_to_unique:digit:1 cx:3 row:1\n");
  EXPECT_EQ(result, STEP_PLACED);
  EXPECT_EQ(board_marks(),
            "R........"
            "XXXPX...."
            "........."
            "....R...."
            "........."
            "........."
            "........."
            "........."
            ".........");
  EXPECT_STREQ(status_message, "行1の数字1を絞り込み");
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_ROW);
  EXPECT_EQ(get_highlight_row(), 1);
  EXPECT_EQ(get_highlight_column(), -1);
  EXPECT_EQ(get_task_count_for_testing(), 3);
}

// The full board is noticed before the stack is touched, so the pushed task stays where it is.
// Marks and highlight stay too, which keeps the last display in place.
TEST(Step, ASolvedBoardReturnsSolvedWithoutPopping) {
  fill_board(solved_board);
  testing::internal::CaptureStdout();
  solver_init();
  push_task(Task{TASK_CELL, -1, -1, 0, 0});
  set_mark(3, 3, MARK_PLACED);
  set_highlight(HIGHLIGHT_CELL, -1, 3, 3);
  EXPECT_EQ(solver_step(), STEP_SOLVED);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "solver初期化\n");
  EXPECT_EQ(get_task_count_for_testing(), 1);
  EXPECT_EQ(get_step_count(), 0);
  EXPECT_EQ(get_mark(3, 3), MARK_PLACED);
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_CELL);
}

// With no digit to narrow anything, each task runs once without a placement: 81 for blocks, 162
// for rows and columns and 81 for cells make 324.
TEST(Step, AnEmptyBoardTakes324StepsAndThenStaysStuck) {
  clear_board();
  int result;
  std::string out = run_to_end(&result);
  EXPECT_EQ(result, STEP_STUCK);
  EXPECT_EQ(get_step_count(), 324);
  EXPECT_EQ(out.substr(0, std::string("solver初期化\npop:0 0 -1 -1\n").size()),
            "solver初期化\npop:0 0 -1 -1\n");
  set_mark(0, 0, MARK_EXCLUDED);
  testing::internal::CaptureStdout();
  EXPECT_EQ(solver_step(), STEP_STUCK);
  EXPECT_EQ(solver_step(), STEP_STUCK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(get_step_count(), 324);
  EXPECT_EQ(get_mark(0, 0), MARK_EXCLUDED);  // marks stay after a stuck step
}

// The new digit raises the filled count from 0 to 1, which the next refill takes as progress. Only
// the 14 characters of the pop line are compared, since this first task, digit 1 in block 0, finds
// its digit already there and prints more.
TEST(Step, AnEditAfterBeingStuckStartsOverWithBlocks) {
  clear_board();
  int result;
  run_to_end(&result);
  set_digit(0, 0, 1);
  set_origin(0, 0, ORIGIN_GIVEN);
  testing::internal::CaptureStdout();
  solver_step();
  EXPECT_EQ(testing::internal::GetCapturedStdout().substr(0, 14), "pop:0 0 -1 -1\n");
  EXPECT_EQ(get_phase_for_testing(), PHASE_BLOCKS);
}

// Four different values make the printed order visible: block 1, column 4, row 3, with digit 2
// left out. An unknown kind is not treated as skipped; it counts as a step.
TEST(Step, AnUnknownKindDoesNothing) {
  clear_board();
  int result;
  std::string out = run_task(Task{42, 1, 2, 3, 4}, &result);
  EXPECT_EQ(out, "pop:42 1 4 3\n");
  EXPECT_EQ(result, STEP_NOTHING);
  EXPECT_EQ(get_step_count(), 1);
}

}  // namespace
