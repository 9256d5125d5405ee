// Whole traces of sample problems, from solver_init to solved or stuck, compared byte for byte
// with the expected traces kept beside the problems. For two problems the opening of the trace
// was worked out by hand from the rules and is checked on its own as well.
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

struct TraceCase {
  const char *problem;
  int result;  // STEP_SOLVED or STEP_STUCK
};

void PrintTo(const TraceCase &c, std::ostream *os) { *os << c.problem; }

const TraceCase trace_cases[] = {
    {"simple-01", STEP_SOLVED},      {"simple-05", STEP_SOLVED}, {"easy-01", STEP_SOLVED},
    {"intermediate-03", STEP_STUCK}, {"expert-01", STEP_STUCK},  {"expert-06", STEP_STUCK},
};

class WholeTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(WholeTrace, MatchesTheExpectedTrace) {
  const TraceCase &c = GetParam();
  ASSERT_EQ(load_problem_from(fixture_path(std::string(c.problem) + ".txt").c_str()), 0);
  int result;
  std::string trace = run_to_end(&result);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(filled_count() == 81, c.result == STEP_SOLVED);
  std::string expected = fixture_cp932(std::string(c.problem) + ".trace.txt");
  EXPECT_EQ(trace.size(), expected.size());
  // Report the first line that differs rather than two huge strings.
  size_t at = 0;
  while (at < trace.size() && at < expected.size() && trace[at] == expected[at]) at++;
  size_t line_start = trace.rfind('\n', at == 0 ? 0 : at - 1);
  line_start = line_start == std::string::npos ? 0 : line_start + 1;
  EXPECT_EQ(trace.substr(line_start, 200), expected.substr(line_start, 200))
      << "first difference at byte " << at;
}

INSTANTIATE_TEST_SUITE_P(SampleProblems, WholeTrace, ::testing::ValuesIn(trace_cases),
                         [](const testing::TestParamInfo<TraceCase> &info) {
                           std::string name = info.param.problem;
                           for (char &ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

// The hand-derived openings.
TEST(HandDerivedTrace, OpeningsMatch) {
  for (const char *problem : {"simple-01", "easy-01"}) {
    ASSERT_EQ(load_problem_from(fixture_path(std::string(problem) + ".txt").c_str()), 0);
    int result;
    std::string trace = run_to_end(&result);
    std::string prefix = fixture_cp932(std::string(problem) + ".prefix.txt");
    ASSERT_GT(prefix.size(), 100u);
    EXPECT_EQ(trace.substr(0, prefix.size()), prefix) << problem;
  }
}

// Each step's status line is its trace text without the three dots: the status line, formatted
// apart from the trace, must say the same thing after every step of whole runs (in which
// consecutive steps often show one text with other numbers).
TEST(StatusLine, SaysWhatTheTraceSaysAfterEveryStep) {
  for (const char *problem : {"simple-05", "easy-01", "expert-06"}) {
    ASSERT_EQ(load_problem_from(fixture_path(std::string(problem) + ".txt").c_str()), 0);
    testing::internal::CaptureStdout();
    solver_init();
    std::string ignored = testing::internal::GetCapturedStdout();
    int checked = 0;
    for (int i = 0; i < 100000; i++) {
      testing::internal::CaptureStdout();
      int r = solver_step();
      std::string out = testing::internal::GetCapturedStdout();
      if (r == STEP_SOLVED || r == STEP_STUCK) break;
      if (r == STEP_SKIPPED) continue;
      size_t start = out.find('\n') + 1;  // after the pop line
      size_t dots = out.find("...", start);
      ASSERT_NE(dots, std::string::npos) << problem << ", step " << i << ": " << out;
      ASSERT_STREQ(status_message, out.substr(start, dots - start).c_str())
          << problem << ", step " << i;
      checked++;
    }
    EXPECT_GT(checked, 100) << problem;
  }
}

// With traces off nothing is printed, and every step gives what it gives with traces on: the
// same result, board, marks, highlight, status line and step count.
TEST(TracesOff, StepsPrintNothingAndChangeNothingElse) {
  for (const char *problem : {"easy-01", "expert-01"}) {
    struct Seen {
      int result, steps, highlight;
      std::string digits, marks, status;
    };
    std::vector<Seen> with_trace, without;
    for (int traced = 1; traced >= 0; traced--) {
      ASSERT_EQ(load_problem_from(fixture_path(std::string(problem) + ".txt").c_str()), 0);
      // Both runs start from the same leftovers of earlier steps.
      set_status(nullptr);
      set_highlight(HIGHLIGHT_NONE, -1, -1, -1);
      set_trace_enabled(traced);
      testing::internal::CaptureStdout();
      solver_init();
      std::vector<Seen> &seen = traced ? with_trace : without;
      for (int i = 0; i < 100000; i++) {
        int r = solver_step();
        seen.push_back(Seen{r, get_step_count(),
                            get_highlight_kind() * 1000 + get_highlight_block() * 100 +
                                get_highlight_column() * 10 + get_highlight_row(),
                            board_digits(), board_marks(), status_message ? status_message : ""});
        if (r == STEP_SOLVED || r == STEP_STUCK) break;
      }
      std::string out = testing::internal::GetCapturedStdout();
      set_trace_enabled(1);
      if (traced)
        EXPECT_GT(out.size(), 1000u);
      else
        EXPECT_EQ(out, "") << problem;
    }
    ASSERT_EQ(with_trace.size(), without.size()) << problem;
    for (size_t i = 0; i < without.size(); i++) {
      const Seen &a = with_trace[i], &b = without[i];
      ASSERT_TRUE(a.result == b.result && a.steps == b.steps && a.highlight == b.highlight &&
                  a.digits == b.digits && a.marks == b.marks && a.status == b.status)
          << problem << ", step " << i;
    }
  }
}

}  // namespace
