// The display switch: with the display off the steps leave the status line, the highlight and
// the marks alone, and decide exactly as with it on (the same trace, results, step counts and
// boards). The marks with it on are checked against the marks' own rules in step_rules_test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board.h"
#include "problem_file.h"
#include "solver.h"
#include "solver_test_support.h"
#include "status.h"
#include "trace.h"

namespace {

struct Seen {
  int result, steps, highlight;
  std::string digits, marks, status;
};

// Every step of a whole run from solver_init, with the trace it printed.
std::vector<Seen> run_steps(std::string *trace) {
  testing::internal::CaptureStdout();
  solver_init();
  std::vector<Seen> seen;
  for (int i = 0; i < 100000; i++) {
    int r = solver_step();
    seen.push_back(Seen{r, get_step_count(), get_highlight_kind(), board_digits(), board_marks(),
                        status_message ? status_message : ""});
    if (r == STEP_SOLVED || r == STEP_STUCK) break;
  }
  *trace = testing::internal::GetCapturedStdout();
  return seen;
}

class DisplayOff : public ::testing::Test {
 protected:
  void TearDown() override { solver_set_display(1); }
};

TEST_F(DisplayOff, TheSwitchReadsBack) {
  EXPECT_EQ(solver_display(), 1);  // on at start
  solver_set_display(0);
  EXPECT_EQ(solver_display(), 0);
  solver_set_display(7);
  EXPECT_EQ(solver_display(), 1);
}

// The trace fixtures cover every rule, solved and stuck problems.
TEST_F(DisplayOff, EveryStepDecidesAndTracesAsWithTheDisplayOn) {
  for (const char *problem :
       {"simple-01", "simple-05", "easy-01", "intermediate-03", "expert-01", "expert-06"}) {
    std::string path = fixture_path(std::string(problem) + ".txt");
    ASSERT_EQ(load_problem_from(path.c_str()), 0);
    std::string trace_on;
    std::vector<Seen> on = run_steps(&trace_on);
    std::string marks_on = board_marks();

    ASSERT_EQ(load_problem_from(path.c_str()), 0);
    solver_set_display(0);
    set_status("before");
    std::string trace_off;
    std::vector<Seen> off = run_steps(&trace_off);
    solver_set_display(1);

    EXPECT_EQ(trace_off, trace_on) << problem;
    ASSERT_EQ(off.size(), on.size()) << problem;
    const std::string no_marks(81, '.');
    int shown = 0;
    for (size_t i = 0; i < on.size(); i++) {
      ASSERT_TRUE(off[i].result == on[i].result && off[i].steps == on[i].steps &&
                  off[i].digits == on[i].digits)
          << problem << ", step " << i;
      // Nothing of the display moves (solver_init cleared marks and highlight).
      ASSERT_TRUE(off[i].marks == no_marks && off[i].highlight == HIGHLIGHT_NONE &&
                  off[i].status == "before")
          << problem << ", step " << i;
      if (on[i].marks != no_marks && on[i].highlight != HIGHLIGHT_NONE) shown++;
    }
    EXPECT_GT(shown, 10) << problem;  // the run with it on did show its steps
  }
}

// Marks left on the board by someone else (the ladder's last step, a test) do not count as a
// step's exclusions, with the display off just as with it on, where the step clears them.
TEST_F(DisplayOff, MarksLeftOnTheBoardDoNotRuleCellsOut) {
  // Row 0 lacks only its 5, at (0, 0): the last-digit rule places it even though the cell is
  // marked excluded.
  for (int display = 1; display >= 0; display--) {
    fill_board(".34678912672195348198342567859761423426853791713924856961537284287419635345286179");
    testing::internal::CaptureStdout();
    solver_init();
    solver_set_display(display);
    set_mark(0, 0, MARK_EXCLUDED);
    push_task(Task{TASK_LAST_IN_ROW, 0, -1, 0, 8});
    int result = solver_step();
    testing::internal::GetCapturedStdout();
    solver_set_display(1);
    EXPECT_EQ(result, STEP_PLACED) << display;
    EXPECT_EQ(get_digit(0, 0), 5) << display;
  }
}

}  // namespace
