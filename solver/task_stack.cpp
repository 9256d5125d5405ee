// The task stack, the step counter and solver_init.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "board.h"
#include "solver.h"
#include "solver_internal.h"
#include "trace.h"

namespace {

const int task_stack_size = static_cast<int>(sizeof task_stack.words / sizeof task_stack.words[0]);

const Task empty_stack_task = {TASK_NONE, 0, 0, 0, 0};

void overflow() {
  printf("task stack overflow\n");  // a failure, not a trace: always shown
  exit(1);
}

// Takes back every digit the solver placed; given digits stay.
void remove_solved_digits() {
  for (int y = 0; y < 9; y++) {
    for (int x = 0; x < 9; x++) {
      int origin = get_origin(x, y);
      if (origin != ORIGIN_NONE && origin != ORIGIN_GIVEN) {
        set_digit(x, y, 0);
        set_origin(x, y, ORIGIN_NONE);
      }
    }
  }
}

}  // namespace

TaskStack task_stack = {{}, 0, 0, TASK_NONE};

void solver_init() {
  trace("solver初期化\n");
  remove_solved_digits();
  clear_marks();
  clear_highlight();
  task_stack.top = 0;
  reset_phases();
  task_stack.step_count = 0;
  task_stack.last_kind = TASK_NONE;
}

void push_task(Task task) {
  if (task_stack.top >= task_stack_size) overflow();
  task_stack.words[task_stack.top++] = task_word(task);
}

void push_task_words(const unsigned *words, int count) {
  // The words fit or the stack overflows where push_task would have, with nothing shown
  // in between.
  if (count > task_stack_size - task_stack.top) overflow();
  memcpy(task_stack.words + task_stack.top, words, static_cast<size_t>(count) * sizeof *words);
  task_stack.top += count;
}

Task pop_task() {
  if (task_stack.top <= 0) return empty_stack_task;
  unsigned word = pop_task_word();
  return Task{task_word_kind(word), task_word_bn(word), task_word_digit(word), task_word_row(word),
              task_word_column(word)};
}

void push_follow_ups(int bn, int column, int row) {
  // The row task goes in last and so runs first, then column, then block.
  push_task(Task{TASK_LAST_IN_BLOCK, bn, -1, -1, -1});
  push_task(Task{TASK_LAST_IN_COLUMN, bn, -1, -1, column});
  push_task(Task{TASK_LAST_IN_ROW, bn, -1, row, column});
}

static_assert(sizeof(SolverState::words) == sizeof task_stack.words,
              "the saved stack holds it all");

void solver_save_state(SolverState *out) {
  // Only the words in use: the rest of the stack is never read.
  memcpy(out->words, task_stack.words, static_cast<size_t>(task_stack.top) * sizeof *out->words);
  out->top = task_stack.top;
  out->step_count = task_stack.step_count;
  out->last_kind = task_stack.last_kind;
  save_phases(&out->phase, &out->last_filled_count);
  out->display_on = solver_display_on;
}

void solver_restore_state(const SolverState *in) {
  memcpy(task_stack.words, in->words, static_cast<size_t>(in->top) * sizeof *in->words);
  task_stack.top = in->top;
  task_stack.step_count = in->step_count;
  task_stack.last_kind = in->last_kind;
  restore_phases(in->phase, in->last_filled_count);
  solver_display_on = in->display_on;
}

int get_step_count() { return task_stack.step_count; }

int solver_last_task() { return task_stack.last_kind; }

int get_task_count_for_testing() { return task_stack.top; }
