// What the solver's own files share beyond the public interface, and hooks for its tests.
#pragma once

#include "board.h"
#include "solver.h"
#include "trace.h"

// Ends the program with "assertion failed: FILE, line LINE" on standard error when `condition`
// is 0. The names are those of the solver's chief source, so a report can be matched up.
void solver_assert(int condition, const char *file, int line);

// Whether the steps keep the display state (solver_set_display); read at every step.
extern int solver_display_on;

// --- Tasks as words ---
// On the stack a task is one 32-bit word (a Task record is five ints): the kind in bits 0..7,
// then bn, digit, row and column in six bits each, each stored plus one so that -1 is 0.

constexpr unsigned task_word(Task task) {
  return static_cast<unsigned>(task.kind & 0xFF) | static_cast<unsigned>((task.bn + 1) & 63) << 8 |
         static_cast<unsigned>((task.digit + 1) & 63) << 14 |
         static_cast<unsigned>((task.row + 1) & 63) << 20 |
         static_cast<unsigned>((task.column + 1) & 63) << 26;
}
inline int task_word_kind(unsigned word) { return static_cast<int>(word & 0xFF); }
inline int task_word_bn(unsigned word) { return static_cast<int>(word >> 8 & 63) - 1; }
inline int task_word_digit(unsigned word) { return static_cast<int>(word >> 14 & 63) - 1; }
inline int task_word_row(unsigned word) { return static_cast<int>(word >> 20 & 63) - 1; }
inline int task_word_column(unsigned word) { return static_cast<int>(word >> 26 & 63) - 1; }

// What pop_task_word gives on an empty stack: a task of the kind TASK_NONE, never pushed.
const unsigned no_task_word = TASK_NONE;

// The task stack and the step counter, defined in task_stack.cpp. Here so that a step's pop
// and a skipped task's uncount are inline; the other files use them only through the
// functions of this header and solver.h.
struct TaskStack {
  unsigned words[1024];  // task_word's, bottom first
  int top;
  int step_count;
  int last_kind;  // a TaskKind, as solver_last_task gives it
};
extern TaskStack task_stack;

// pop_task as a word: counts and traces the same.
inline unsigned pop_task_word() {
  if (task_stack.top <= 0) return no_task_word;
  unsigned word = task_stack.words[--task_stack.top];
  task_stack.step_count++;
  task_stack.last_kind = task_word_kind(word);
  trace("pop:%d %d %d %d\n", task_word_kind(word), task_word_bn(word), task_word_column(word),
        task_word_row(word));
  return word;
}
// Pushes `count` words at once, bottom first, as push_task would one by one.
void push_task_words(const unsigned *words, int count);

// Undoes the count that pop_task made, for a task that turned out not to apply.
inline void uncount_step() { task_stack.step_count--; }

// Back to the first phase with no refill recorded (part of solver_init).
void reset_phases();
// The phase and the filled count of the last refill, for solver_save_state.
void save_phases(int *phase, int *last_filled_count);
void restore_phases(int phase, int last_filled_count);

// Test hooks: the current phase (any int, to reach the impossible ones) and the stack depth.
void set_phase_for_testing(int phase);
int get_phase_for_testing();
int get_task_count_for_testing();

// The step rules, one per task kind; each returns a StepResult (skipping uncounts the step).
int narrow_in_block(int bn, int digit);
int narrow_in_row(int row, int digit);
int narrow_in_column(int column, int digit);
int last_in_block(int bn);
int last_in_column(int column);
int last_in_row(int row);
int decide_cell(int column, int row);

// --- Between the step rules, the placement and the band narrowing ---
// A step's exclusions are a nine-bit mask of cells of the unit under study, numbered as
// sole_open_cell numbers them; the display marks them MARK_EXCLUDED besides.

// Places `digit` in the only empty cell of the unit outside `excluded`, as
// set_digit_to_unique_in_* do with their marks: a StepResult, with the same trace.
int place_in_sole_open_cell(int kind, int unit, int digit, int excluded);
// Marks the excluded cells of the unit as exclude_cell does (empty cells only).
void mark_exclusions(int kind, int unit, int excluded);
// columns_ruled_out_by_stack (kind UNIT_COLUMN) and rows_ruled_out_by_band (UNIT_ROW), marking
// the reason cells only when `marking`.
int lines_ruled_out_in_block(int kind, int bn, int digit, int marking);
// The block's cells (bit cn) in the relative columns or rows (by kind) of a three-bit mask:
// column i is cells i, i + 3 and i + 6, row i is cells 3i to 3i + 2.
inline int block_cells_in_lines(int kind, int lines) {
  if (kind == UNIT_COLUMN) return lines * 0111;
  return ((lines & 1) ? 07 : 0) | ((lines & 2) ? 070 : 0) | ((lines & 4) ? 0700 : 0);
}
