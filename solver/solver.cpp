// One solver step: take a task off the stack (refilling it when empty) and carry it out; and
// the switch of the display state.
#include "solver.h"
#include "board.h"
#include "solver_internal.h"

int solver_display_on = 1;

void solver_set_display(int on) { solver_display_on = on != 0; }

int solver_display() { return solver_display_on; }

int solver_step() {
  if (filled_count() == 81) return STEP_SOLVED;
  // The task as its word (pop_task unpacks it into a record).
  unsigned task = pop_task_word();
  if (task_word_kind(task) == TASK_NONE) {
    refill_tasks();
    task = pop_task_word();
    if (task_word_kind(task) == TASK_NONE) return STEP_STUCK;
  }
  // The marks are the display's alone: the steps decide from their own masks.
  if (solver_display_on) clear_marks();
  switch (task_word_kind(task)) {
    case TASK_NARROW_BLOCK:
      return narrow_in_block(task_word_bn(task), task_word_digit(task));
    case TASK_NARROW_ROW:
      return narrow_in_row(task_word_row(task), task_word_digit(task));
    case TASK_NARROW_COLUMN:
      return narrow_in_column(task_word_column(task), task_word_digit(task));
    case TASK_LAST_IN_BLOCK:
      return last_in_block(task_word_bn(task));
    case TASK_LAST_IN_COLUMN:
      return last_in_column(task_word_column(task));
    case TASK_LAST_IN_ROW:
      return last_in_row(task_word_row(task));
    case TASK_CELL:
      return decide_cell(task_word_column(task), task_word_row(task));
    default:
      return STEP_NOTHING;
  }
}
