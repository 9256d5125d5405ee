// Tries made in the middle of a run on the board leave the run as they found it: the rest of it
// traces and shows exactly what it does without them.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "board.h"
#include "generator.h"
#include "ladder.h"
#include "problem_formats.h"
#include "rules.h"
#include "solver.h"
#include "status.h"
#include "trace.h"

namespace {

// Needs the ladder more than once (an expert problem that qqwing made).
const char *problem_line =
    "..8...9..91....6436....4.81...31..9.2..45.....6.9...2.....3....4..2..56..5.....3.";

// What a window or a driver can see of the run after a press.
std::string snapshot() {
  std::string s;
  for (int y = 0; y < 9; y++)
    for (int x = 0; x < 9; x++) {
      s += static_cast<char>('0' + get_digit(x, y));
      s += static_cast<char>('0' + get_mark(x, y));
      s += static_cast<char>('0' + get_origin(x, y));
      s += std::to_string(ladder_cell_candidates(9 * y + x)) + ",";
    }
  s += " highlight " + std::to_string(get_highlight_kind()) + " " +
       std::to_string(get_highlight_block()) + " " + std::to_string(get_highlight_column()) + " " +
       std::to_string(get_highlight_row());
  s += " status " + std::string(status_message ? status_message : "(none)");
  s += " rating " + std::to_string(rules_rating()) + " " + std::to_string(rules_hardest());
  s += " steps " + std::to_string(rules_step_count()) + " " + std::to_string(get_step_count());
  s += " last " + std::to_string(rules_last_technique()) + " " +
       std::to_string(solver_last_task()) + " " +
       std::to_string(rules_last_ladder_step() ? rules_last_ladder_step()->technique : -1);
  // What the JSON of a ladder step tells besides: its placements and eliminations.
  if (const LadderStep *step = rules_last_ladder_step()) {
    for (int i = 0; i < step->placed_count; i++)
      s +=
          " +" + std::to_string(step->placed[i].cell) + "=" + std::to_string(step->placed[i].digit);
    for (int i = 0; i < step->eliminated_count; i++)
      s += " -" + std::to_string(step->eliminated[i].cell) + "=" +
           std::to_string(step->eliminated[i].digit);
  }
  s += " switches " + std::to_string(solver_display()) + " " + std::to_string(trace_enabled()) +
       " " + std::to_string(rules_advanced());
  const Grid *g = ladder_candidates();
  s += " grid " + std::to_string(g->unique) + " " + std::to_string(ladder_solution_count());
  return s;
}

void load(const char *line) {
  int digits[81];
  for (int c = 0; c < 81; c++) digits[c] = line[c] == '.' ? 0 : line[c] - '0';
  place_problem_digits(digits);
  rules_start();
}

struct Outcome {
  std::string trace;               // of the presses after the middle
  std::vector<std::string> shown;  // the snapshot after each of them
  std::string middle;              // the snapshot in the middle
};

// Presses until the ladder has made `ladder_steps` steps and then `more` presses (the status is
// then the ladder's or the basic rules'), makes the tries, presses to the end.
Outcome run(int ladder_steps, int more, int tries) {
  rules_set_advanced(1);
  solver_set_display(1);
  set_trace_enabled(1);
  Outcome r;
  testing::internal::CaptureStdout();
  load(problem_line);
  int made = 0, result = STEP_NOTHING;
  while (made < ladder_steps) {
    result = rules_press();
    if (result == STEP_SOLVED || result == STEP_STUCK) break;
    made += rules_last_ladder_step() != nullptr;
  }
  for (int i = 0; i < more && result != STEP_SOLVED && result != STEP_STUCK; i++)
    result = rules_press();
  fflush(stdout);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(made, ladder_steps) << "the problem needs the ladder less often than the test";
  r.middle = snapshot();
  // The grid as a window that drew it holds it, not worked out again.
  const Grid *grid = ladder_candidates();
  Grid held = *grid;

  testing::internal::CaptureStdout();
  Board before;
  board_save(&before);
  GenerateRequest requests[3];
  for (GenerateRequest &q : requests) generate_request_any(&q);
  requests[1].rating_min = 45;  // hard: the ladder's steps, stuck runs and early stops
  requests[2].basic = 1;
  requests[2].symmetry = SYMMETRY_ROTATE180;
  GenerateRng rng;
  generate_seed(&rng, 77, 0);
  for (int i = 0; i < tries; i++) {
    GeneratedProblem p;
    generate_try(&requests[i % 3], &rng, &p);
  }
  fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a try traced";
  Board after;
  board_save(&after);
  EXPECT_EQ(memcmp(&before, &after, sizeof before), 0) << "the board changed";
  EXPECT_EQ(memcmp(grid, &held, sizeof held), 0) << "the ladder's grid changed";
  EXPECT_EQ(snapshot(), r.middle);

  testing::internal::CaptureStdout();
  while (result != STEP_SOLVED && result != STEP_STUCK) {
    result = rules_press();
    r.shown.push_back(snapshot());
  }
  fflush(stdout);
  r.trace = testing::internal::GetCapturedStdout();
  rules_set_advanced(0);
  return r;
}

TEST(GeneratorState, TriesInTheMiddleOfARunChangeNothingOfIt) {
  struct Middle {
    int ladder_steps, more;
  } middles[] = {{0, 5}, {1, 0}, {3, 0}, {3, 2}};
  for (const Middle &m : middles) {
    Outcome plain = run(m.ladder_steps, m.more, 0);
    Outcome with_tries = run(m.ladder_steps, m.more, 12);
    EXPECT_EQ(with_tries.middle, plain.middle);
    EXPECT_EQ(with_tries.trace, plain.trace) << m.ladder_steps << " ladder steps, " << m.more;
    EXPECT_EQ(with_tries.shown, plain.shown) << m.ladder_steps << " ladder steps, " << m.more;
    EXPECT_FALSE(plain.trace.empty());
  }
}

TEST(GeneratorState, SwitchesOffStayOff) {
  solver_set_display(0);
  set_trace_enabled(0);
  rules_set_advanced(0);
  GenerateRequest q;
  generate_request_any(&q);
  GenerateRng rng;
  generate_seed(&rng, 1, 2);
  GeneratedProblem p;
  generate_try(&q, &rng, &p);
  EXPECT_EQ(solver_display(), 0);
  EXPECT_EQ(trace_enabled(), 0);
  EXPECT_EQ(rules_advanced(), 0);
  solver_set_display(1);
  set_trace_enabled(1);
}

}  // namespace
