// Whole traces of sample problems, from solver_init to solved or stuck, compared byte for byte
// with the expected traces kept beside the problems. For two problems the opening of the trace
// was worked out by hand from the rules and is checked on its own as well.
#include <gtest/gtest.h>

#include <string>

#include "board.h"
#include "problem_file.h"
#include "solver.h"
#include "solver_test_support.h"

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

}  // namespace
