// One solver step: take a task off the stack (refilling it when empty) and carry it out.
#include "solver.h"
#include "board.h"
#include "solver_internal.h"

// Pops one task, clears the marks of the step before and hands the task to its rule, whose
// StepResult is returned unchanged.
int solver_step() {
  if (filled_count() == 81) return STEP_SOLVED;
  Task task = pop_task();
  if (task.kind == TASK_NONE) {
    refill_tasks();
    task = pop_task();
    // A refill pushes nothing only when the cell phase has also passed without a new digit, so
    // every phase has been tried by now.
    if (task.kind == TASK_NONE) return STEP_STUCK;
  }
  clear_marks();
  switch (task.kind) {
    case TASK_NARROW_BLOCK:
      return narrow_in_block(task.bn, task.digit);
    case TASK_NARROW_ROW:
      return narrow_in_row(task.row, task.digit);
    case TASK_NARROW_COLUMN:
      return narrow_in_column(task.column, task.digit);
    case TASK_LAST_IN_BLOCK:
      return last_in_block(task.bn);
    case TASK_LAST_IN_COLUMN:
      return last_in_column(task.column);
    case TASK_LAST_IN_ROW:
      return last_in_row(task.row);
    case TASK_CELL:
      return decide_cell(task.column, task.row);
    default:
      return STEP_NOTHING;
  }
}
