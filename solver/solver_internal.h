// What the solver's own files share beyond the public interface, and hooks for its tests.
#pragma once

// Ends the program with "assertion failed: FILE, line LINE" on standard error when `condition`
// is 0. The names are those of the solver's chief source, so a report can be matched up.
void solver_assert(int condition, const char *file, int line);

// Undoes the count that pop_task made, for a task that turned out not to apply.
void uncount_step();

// Back to the first phase with no refill recorded (part of solver_init).
void reset_phases();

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
