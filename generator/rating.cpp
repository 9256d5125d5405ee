// The rating of a problem by the advanced rules, pressed on the board as a batch presses it
// (display and trace off), with everything the run touches saved first and given back after:
// the window's problem stays on the board, its run goes on as if nothing had happened.
#include <string.h>

#include "board.h"
#include "generator_internal.h"
#include "problem_formats.h"
#include "rules.h"
#include "solver.h"
#include "status.h"
#include "trace.h"

namespace {

// What a rating run changes, saved once per run.
struct Saved {
  Board board;
  SolverState solver;
  LadderState ladder;
  RulesState rules;
  const char *status;
  int trace;
};
Saved saved;

void rate(const uint8_t problem[81], int stop_above, int basic_only, Rating *out) {
  board_save(&saved.board);
  solver_save_state(&saved.solver);
  ladder_save_state(&saved.ladder);
  rules_save_state(&saved.rules);
  saved.status = status_message;
  saved.trace = trace_enabled();

  solver_set_display(0);
  set_trace_enabled(0);
  rules_set_advanced(1);
  int digits[81];
  for (int c = 0; c < 81; c++) digits[c] = problem[c];
  place_problem_digits(digits);
  rules_start();
  int result;
  for (;;) {
    result = rules_press();
    if (result == STEP_SOLVED || result == STEP_STUCK) break;
    if (stop_above >= 0 && rules_rating() > stop_above) break;
    if (basic_only && rules_last_ladder_step()) break;
  }
  out->solved = result == STEP_SOLVED;
  out->rating = rules_rating();
  out->hardest = rules_hardest();
  out->ladder_steps = rules_step_count() - get_step_count();

  board_restore(&saved.board);
  solver_restore_state(&saved.solver);
  ladder_restore_state(&saved.ladder);
  rules_restore_state(&saved.rules);
  status_message = saved.status;
  set_trace_enabled(saved.trace);
}

}  // namespace

void rate_problem(const uint8_t problem[81], int stop_above, Rating *out) {
  rate(problem, stop_above, 0, out);
}

void rate_problem_until(const uint8_t problem[81], int stop_above, int basic_only, Rating *out) {
  rate(problem, stop_above, basic_only, out);
}
