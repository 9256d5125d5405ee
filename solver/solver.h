// The step-by-step solver: a stack of small reasoning tasks refilled phase by phase, the step
// rules that carry out one task per call, and the reasoning over neighbouring blocks.
// All state is static; nothing is allocated. Trace lines go to standard output.
#pragma once

// Result of solver_step.
enum StepResult {
  STEP_PLACED = 0,   // a digit was placed
  STEP_NOTHING = 1,  // the task was carried out but placed no digit
  STEP_SKIPPED = 2,  // the task did not apply (not counted)
  STEP_SOLVED = 3,   // all 81 cells were already filled; nothing was done
  STEP_STUCK = 4,    // no task was left even after a refill
};
// A placement (set_digit_to_unique_*) answers 0 when it placed a digit and 1 when not, and the
// step rules return that answer as their own result: placed and nothing must stay 0 and 1.
static_assert(STEP_PLACED == 0 && STEP_NOTHING == 1, "a placement's 0/1 is a StepResult");

enum TaskKind {
  TASK_NARROW_BLOCK = 0,    // bn, digit
  TASK_NARROW_ROW = 1,      // row, digit
  TASK_NARROW_COLUMN = 2,   // column, digit
  TASK_LAST_IN_BLOCK = 3,   // bn
  TASK_LAST_IN_COLUMN = 4,  // column
  TASK_LAST_IN_ROW = 5,     // row
  TASK_CELL = 6,            // column, row
  TASK_NONE = 7,            // what pop_task gives on an empty stack; never pushed
};

enum SolverPhase {
  PHASE_BLOCKS = 0,  // narrow every digit in every block
  PHASE_LINES = 1,   // narrow every digit in every row, then every column
  PHASE_CELLS = 2,   // decide every cell from its row, column and block
};

// One unit of work; fields the producer does not set hold -1. On the stack a task is one word
// (solver_internal.h): its kind within 0..255 and each other field within -1..62.
struct Task {
  int kind;  // a TaskKind
  int bn;
  int digit;
  int row;
  int column;
};

// --- Display ---

// The display state of a step: the status line, the highlight and the cells' marks, which the
// window draws and the step driver prints. On at start. A program that reads none of them (a
// batch) turns it off: the steps then leave all three alone, and decide exactly as with it on.
void solver_set_display(int on);
int solver_display();

// --- Task stack and phases ---

// The solver's state beyond the board: the task stack, the step count, the last task, the
// phase and the display switch, copied out and back for a caller that runs the solver over
// another problem in between and must leave the run as it found it (the generator).
struct SolverState {
  unsigned words[1024];  // the stack's first `top` words
  int top;
  int step_count;
  int last_kind;
  int phase;
  int last_filled_count;
  int display_on;
};
void solver_save_state(SolverState *out);
void solver_restore_state(const SolverState *in);

// Prints "solver初期化", takes back the solver's digits, clears marks and highlight, drops all
// tasks and resets phase, progress record and step count.
void solver_init();
// Pushes a task; on a full stack prints "task stack overflow" and exits with status 1.
void push_task(Task task);
// Takes the top task (counting and tracing it), or {TASK_NONE, 0, 0, 0, 0} on an empty stack.
Task pop_task();
// Fills the empty stack with the tasks of the next phase, or nothing when stuck.
void refill_tasks();
// Pushes the last-digit tasks of the block, column and row of a digit just placed.
void push_follow_ups(int bn, int column, int row);
// Tasks carried out since solver_init.
int get_step_count();
// The TaskKind of the task taken off the stack last, the one the last solver_step carried out
// (TASK_NONE after solver_init): what a step driver names a basic step by.
int solver_last_task();

// --- Step rules and placement ---

// Carries out one task; returns a StepResult.
int solver_step();
// One press of the step button: solver_step until a task applies, so never STEP_SKIPPED;
// returns that step's result. The front end's step and the step driver both press this way.
int solver_press();
// Place `digit` in the only open cell of the unit (empty and not marked MARK_EXCLUDED) and push
// the follow-ups, marking the cell MARK_PLACED while the display is on: 0 (STEP_PLACED) when
// placed, 1 (STEP_NOTHING) when there is no single open cell.
int set_digit_to_unique_in_block(int bn, int digit);
int set_digit_to_unique_in_column(int column, int digit);
int set_digit_to_unique_in_row(int row, int digit);
// The one digit whose bit (digit - 1) is clear in a nine-bit mask, or 0.
int free_digit(int mask);

// --- Band narrowing within blocks ---
// Masks use bits 0..2 for the block's relative columns or rows.

int full_columns_in_block(int bn);
int full_rows_in_block(int bn);
// Marks an empty (ORIGIN_NONE) cell MARK_EXCLUDED; leaves any other cell alone.
void exclude_cell(int x, int y);
void exclude_row_in_block(int bn, int row);
void exclude_column_in_block(int bn, int column);
// Relative columns (rows) of block bn that cannot take `digit`, judged from the other two
// blocks of its stack (band); marks the reason cells.
int columns_ruled_out_by_stack(int bn, int digit);
int rows_ruled_out_by_band(int bn, int digit);
