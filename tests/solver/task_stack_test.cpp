// Task stack and phases: init, the order tasks come out in, the phase transitions, follow-ups,
// overflow and the impossible phases.
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "board.h"
#include "solver.h"
#include "solver_internal.h"
#include "solver_test_support.h"

namespace {

// Drives the task stack from below solver_step: refill_tasks pushes the tasks of a phase, pop_task
// takes them off, and the phase and filled count decide what the next refill brings. Each fixture
// test starts from an empty board and a fresh solver_init, because stack, phase, step count and
// board outlive a single test. A refill compares the filled count with the one at the refill
// before it, so the order of refills, pops and board changes is what these cases are about. The
// death tests do their own setup inside the child process.
class TaskStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_board();
    // Only one capture of standard output can be active at a time, so it is closed here and the
    // text kept; a test can then start its own.
    testing::internal::CaptureStdout();
    solver_init();
    init_output = testing::internal::GetCapturedStdout();
  }
  std::string init_output;
};

TEST_F(TaskStackTest, InitPrintsItsLineAndEmptiesTheStack) {
  EXPECT_EQ(init_output, "solver初期化\n");
  EXPECT_EQ(get_task_count_for_testing(), 0);
  EXPECT_EQ(get_step_count(), 0);
  EXPECT_EQ(get_phase_for_testing(), PHASE_BLOCKS);
}

// The other fields are 0, which is also a valid block, row and column, so callers have to check
// the kind to see that the stack was empty. Such a pop does not count as a step.
TEST_F(TaskStackTest, PopOnAnEmptyStackGivesTheNoneRecordSilently) {
  testing::internal::CaptureStdout();
  Task t = pop_task();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(t.kind, TASK_NONE);
  EXPECT_EQ(t.bn, 0);
  EXPECT_EQ(t.digit, 0);
  EXPECT_EQ(t.row, 0);
  EXPECT_EQ(t.column, 0);
  EXPECT_EQ(get_step_count(), 0);
}

// The cell task in row 2, column 5 prints as "5 2", column first. The digit is not printed and has
// to be checked on the record.
TEST_F(TaskStackTest, PopIsLastInFirstOutAndPrintsKindBlockColumnRow) {
  push_task(Task{TASK_CELL, -1, -1, 2, 5});
  push_task(Task{TASK_NARROW_COLUMN, -1, 4, -1, 8});
  testing::internal::CaptureStdout();
  Task a = pop_task();
  Task b = pop_task();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "pop:2 -1 8 -1\npop:6 -1 5 2\n");
  EXPECT_EQ(a.digit, 4);
  EXPECT_EQ(b.kind, TASK_CELL);
  EXPECT_EQ(get_step_count(), 2);
}

// Pops the whole stack and returns the tasks in the order they came out.
std::vector<Task> drain() {
  std::vector<Task> tasks;
  testing::internal::CaptureStdout();
  // pop_task does not refill the stack, so the loop ends at the TASK_NONE record once the tasks of
  // one phase are out.
  for (Task t = pop_task(); t.kind != TASK_NONE; t = pop_task()) tasks.push_back(t);
  testing::internal::GetCapturedStdout();
  return tasks;
}

TEST_F(TaskStackTest, EachPhaseHandsOutItsTasksInOrder) {
  refill_tasks();
  std::vector<Task> blocks = drain();
  ASSERT_EQ(blocks.size(), 81u);
  // The digit changes slowest: i = 10 is digit 2 in block 1. As the stack is last in, first out, a
  // refill has to push its tasks in reverse to get this order.
  for (int i = 0; i < 81; i++) {
    EXPECT_EQ(blocks[i].kind, TASK_NARROW_BLOCK);
    EXPECT_EQ(blocks[i].digit, i / 9 + 1);
    EXPECT_EQ(blocks[i].bn, i % 9);
    EXPECT_EQ(blocks[i].row, -1);
    EXPECT_EQ(blocks[i].column, -1);
  }

  refill_tasks();  // no progress: lines
  EXPECT_EQ(get_phase_for_testing(), PHASE_LINES);
  std::vector<Task> lines = drain();
  ASSERT_EQ(lines.size(), 162u);
  // The 81 row tasks come out before the first column task, so index 81 + i is the column partner
  // of row task i.
  for (int i = 0; i < 81; i++) {
    EXPECT_EQ(lines[i].kind, TASK_NARROW_ROW);
    EXPECT_EQ(lines[i].digit, i / 9 + 1);
    EXPECT_EQ(lines[i].row, i % 9);
    EXPECT_EQ(lines[i].bn, -1);
    EXPECT_EQ(lines[81 + i].kind, TASK_NARROW_COLUMN);
    EXPECT_EQ(lines[81 + i].digit, i / 9 + 1);
    EXPECT_EQ(lines[81 + i].column, i % 9);
  }

  refill_tasks();  // no progress: cells
  EXPECT_EQ(get_phase_for_testing(), PHASE_CELLS);
  std::vector<Task> cells = drain();
  ASSERT_EQ(cells.size(), 81u);
  // Cells go row by row and carry no digit: i = 10 is row 1, column 1.
  for (int i = 0; i < 81; i++) {
    EXPECT_EQ(cells[i].kind, TASK_CELL);
    EXPECT_EQ(cells[i].row, i / 9);
    EXPECT_EQ(cells[i].column, i % 9);
    EXPECT_EQ(cells[i].digit, -1);
  }

  // With no phase after the cells and no new digit, the stack stays empty, which is how a run ends
  // up stuck.
  refill_tasks();  // stuck: nothing
  EXPECT_EQ(get_task_count_for_testing(), 0);
  EXPECT_EQ(get_phase_for_testing(), PHASE_CELLS);
}

TEST_F(TaskStackTest, ProgressInAnyPhaseStartsOverWithBlocks) {
  for (int phase : {PHASE_LINES, PHASE_CELLS}) {
    // This refill records the current filled count, against which the one after set_digit is
    // compared.
    refill_tasks();
    drain();
    set_phase_for_testing(phase);
    // The phase number doubles as the column, so each round fills a different cell. The board is
    // not cleared between rounds, and writing to the same cell twice would leave the count
    // unchanged.
    set_digit(phase, 0, 1);  // the filled count changes, as by a placement
    refill_tasks();
    EXPECT_EQ(get_phase_for_testing(), PHASE_BLOCKS);
    EXPECT_EQ(get_task_count_for_testing(), 81);
    drain();
  }
}

TEST_F(TaskStackTest, ReplacingADigitIsNoProgress) {
  set_digit(0, 0, 1);
  refill_tasks();
  drain();
  // The filled count is 1 before and after, so the refill moves on to the lines even though the
  // board differs.
  set_digit(0, 0, 2);
  refill_tasks();
  EXPECT_EQ(get_phase_for_testing(), PHASE_LINES);
}

TEST_F(TaskStackTest, FollowUpsComeOutRowColumnBlock) {
  push_follow_ups(7, 4, 7);
  testing::internal::CaptureStdout();
  // Declarators in one declaration are evaluated from left to right, so the names match the order
  // of the pops.
  Task row = pop_task(), column = pop_task(), block = pop_task();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "pop:5 7 4 7\npop:4 7 4 -1\npop:3 7 -1 -1\n");
  EXPECT_EQ(row.kind, TASK_LAST_IN_ROW);
  EXPECT_EQ(row.digit, -1);
  EXPECT_EQ(column.kind, TASK_LAST_IN_COLUMN);
  EXPECT_EQ(block.kind, TASK_LAST_IN_BLOCK);
}

// Every piece of state is first moved away from its starting value: digits of both origins, a
// mark, a highlight, waiting tasks, one counted step and a later phase. A value that init left
// alone would then show.
TEST_F(TaskStackTest, InitTakesBackSolvedDigitsOnly) {
  set_digit(1, 1, 5);
  set_origin(1, 1, ORIGIN_GIVEN);
  set_digit(2, 2, 6);
  set_origin(2, 2, ORIGIN_SOLVED);
  set_mark(3, 3, MARK_EXCLUDED);
  set_highlight(HIGHLIGHT_BLOCK, 4, -1, -1);
  push_task(Task{TASK_CELL, -1, -1, 0, 0});
  refill_tasks();
  testing::internal::CaptureStdout();
  pop_task();
  testing::internal::GetCapturedStdout();
  set_phase_for_testing(PHASE_CELLS);

  testing::internal::CaptureStdout();
  solver_init();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(get_digit(1, 1), 5);
  EXPECT_EQ(get_digit(2, 2), 0);
  EXPECT_EQ(get_origin(2, 2), ORIGIN_NONE);
  // The counts must follow the digit that was taken back: the filled count drops from 2 to 1, and
  // 6 no longer occurs.
  EXPECT_EQ(filled_count(), 1);
  EXPECT_EQ(digit_count(6), 0);
  EXPECT_EQ(get_mark(3, 3), MARK_NONE);
  EXPECT_EQ(get_highlight_kind(), HIGHLIGHT_NONE);
  EXPECT_EQ(get_task_count_for_testing(), 0);
  EXPECT_EQ(get_step_count(), 0);
  EXPECT_EQ(get_phase_for_testing(), PHASE_BLOCKS);
  // The progress record is reset too: the next refill pushes blocks although nothing changed.
  refill_tasks();
  EXPECT_EQ(get_task_count_for_testing(), 81);
}

// The message goes to standard output; the child sends that to standard error, where the
// death test looks for it.
TEST(TaskStackDeathTest, A1025thTaskPrintsOverflowAndExitsWithStatusOne) {
  // The word "full" right before the message proves that 1024 tasks fit and that only the next one
  // ends the program. Flushing before dup2 sends text already buffered to the old standard output.
  EXPECT_EXIT(
      {
        fflush(stdout);
        dup2(2, 1);
        clear_board();
        solver_init();
        for (int i = 0; i < 1024; i++) push_task(Task{TASK_CELL, -1, -1, 0, 0});
        printf("full\n");
        push_task(Task{TASK_CELL, -1, -1, 0, 0});
      },
      testing::ExitedWithCode(1), "full\ntask stack overflow\n");
}

TEST(SolverAssertDeathTest, AnImpossiblePhaseNamesSolverAndTheLine) {
  // The phase is checked even when a refill counts as progress. The two expected messages carry
  // different numbers, so this path is told apart from the one without progress below.
  EXPECT_DEATH(
      {
        clear_board();
        solver_init();
        set_phase_for_testing(7);  // first refill: counts as progress
        refill_tasks();
      },
      "assertion failed: solver, line 109");
  EXPECT_DEATH(
      {
        clear_board();
        solver_init();
        refill_tasks();
        set_phase_for_testing(-1);  // second refill, no progress
        refill_tasks();
      },
      "assertion failed: solver, line 91");
}

}  // namespace
