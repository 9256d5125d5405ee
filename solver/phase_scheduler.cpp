// The phase scheduler: refills the empty task stack with the tasks of the next phase.
#include "board.h"
#include "solver.h"
#include "solver_internal.h"

namespace {

int phase = PHASE_BLOCKS;
int last_filled_count = -1;

}  // namespace

void reset_phases() {
  phase = PHASE_BLOCKS;
  last_filled_count = -1;
}

void save_phases(int *phase_out, int *last_filled_count_out) {
  *phase_out = phase;
  *last_filled_count_out = last_filled_count;
}

void restore_phases(int phase_in, int last_filled_count_in) {
  phase = phase_in;
  last_filled_count = last_filled_count_in;
}

void set_phase_for_testing(int value) { phase = value; }
int get_phase_for_testing() { return phase; }

namespace {

// The tasks of each phase in the order they are pushed, as words, worked out when the program
// is built: a refill then copies them at once (they were pushed one by one).
struct PhaseTasks {
  unsigned blocks[81];
  unsigned lines[162];
  unsigned cells[81];
};

constexpr PhaseTasks make_phase_tasks() {
  PhaseTasks t{};
  // Pushed in reverse so that they are popped in rising order: digit 1 in blocks 0..8 first.
  int n = 0;
  for (int digit = 9; digit >= 1; digit--)
    for (int bn = 8; bn >= 0; bn--)
      t.blocks[n++] = task_word(Task{TASK_NARROW_BLOCK, bn, digit, -1, -1});
  // Columns go in first, so all row tasks come out before them.
  n = 0;
  for (int digit = 9; digit >= 1; digit--)
    for (int column = 8; column >= 0; column--)
      t.lines[n++] = task_word(Task{TASK_NARROW_COLUMN, -1, digit, -1, column});
  for (int digit = 9; digit >= 1; digit--)
    for (int row = 8; row >= 0; row--)
      t.lines[n++] = task_word(Task{TASK_NARROW_ROW, -1, digit, row, -1});
  // Every cell, filled or not, popped in reading order.
  n = 0;
  for (int row = 8; row >= 0; row--)
    for (int column = 8; column >= 0; column--)
      t.cells[n++] = task_word(Task{TASK_CELL, -1, -1, row, column});
  return t;
}

constexpr PhaseTasks phase_tasks = make_phase_tasks();

}  // namespace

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
      push_task_words(phase_tasks.blocks, 81);
      break;
    case PHASE_LINES:
      push_task_words(phase_tasks.lines, 162);
      break;
    case PHASE_CELLS:
      push_task_words(phase_tasks.cells, 81);
      break;
    default:
      solver_assert(0, "solver", 159);
      break;
  }
  last_filled_count = filled_count();
}
