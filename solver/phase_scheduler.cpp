// The phase scheduler: refills the empty task stack with the tasks of the next phase.
#include "board.h"
#include "solver.h"
#include "solver_internal.h"

static int phase = PHASE_BLOCKS;
static int last_filled_count = -1;

void reset_phases() {
  phase = PHASE_BLOCKS;
  last_filled_count = -1;
}

void set_phase_for_testing(int value) { phase = value; }
int get_phase_for_testing() { return phase; }

// Pushed in reverse so that they are popped in rising order: digit 1 in blocks 0..8 first.
static void push_block_tasks() {
  for (int digit = 9; digit >= 1; digit--)
    for (int bn = 8; bn >= 0; bn--) push_task(Task{TASK_NARROW_BLOCK, bn, digit, -1, -1});
}

// Columns go in first, so all row tasks come out before them.
static void push_line_tasks() {
  for (int digit = 9; digit >= 1; digit--)
    for (int column = 8; column >= 0; column--)
      push_task(Task{TASK_NARROW_COLUMN, -1, digit, -1, column});
  for (int digit = 9; digit >= 1; digit--)
    for (int row = 8; row >= 0; row--) push_task(Task{TASK_NARROW_ROW, -1, digit, row, -1});
}

// Every cell, filled or not, popped in reading order.
static void push_cell_tasks() {
  for (int row = 8; row >= 0; row--)
    for (int column = 8; column >= 0; column--) push_task(Task{TASK_CELL, -1, -1, row, column});
}

void refill_tasks() {
  int n = filled_count();
  if (n == last_filled_count) {
    // No progress since the last refill: try the next kind of reasoning.
    switch (phase) {
      case PHASE_BLOCKS:
        phase = PHASE_LINES;
        break;
      case PHASE_LINES:
        phase = PHASE_CELLS;
        break;
      case PHASE_CELLS:
        return;  // stuck: nothing left to try
      default:
        solver_assert(0, "solver", 91);
        break;
    }
  } else {
    // Progress (or the first refill): start over with the cheapest reasoning.
    switch (phase) {
      case PHASE_BLOCKS:
        break;
      case PHASE_LINES:
      case PHASE_CELLS:
        phase = PHASE_BLOCKS;
        break;
      default:
        solver_assert(0, "solver", 109);
        break;
    }
  }
  switch (phase) {
    case PHASE_BLOCKS:
      push_block_tasks();
      break;
    case PHASE_LINES:
      push_line_tasks();
      break;
    case PHASE_CELLS:
      push_cell_tasks();
      break;
    default:
      solver_assert(0, "solver", 159);
      break;
  }
  last_filled_count = filled_count();
}
