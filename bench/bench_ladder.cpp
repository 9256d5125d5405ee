// The advanced rules' throughput: the basic rules and the ladder taking turns as one press of
// the advanced rules does, over the intermediate and expert problems of the ladder's tests
// (tests/ladder/fixtures/, found from this source file's path), with the trace off; beside it
// the plain search on the same problems, and each rung alone on the positions where the basic
// rules are stuck.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "board.h"
#include "ladder.h"
#include "search.h"
#include "solver.h"
#include "trace.h"

namespace {

std::string source_dir() {
  std::string file = __FILE__;
  return file.substr(0, file.rfind('/'));
}

struct Problem {
  uint8_t digits[81];
};

std::vector<Problem> read_problems(const char *level) {
  std::vector<Problem> problems;
  std::string path = source_dir() + "/../tests/ladder/fixtures/" + level + ".txt";
  FILE *f = fopen(path.c_str(), "r");
  if (!f) return problems;
  char line[256];
  while (fgets(line, sizeof line, f)) {
    if (strlen(line) < 81) continue;
    Problem p;
    for (int c = 0; c < 81; c++)
      p.digits[c] = line[c] >= '1' && line[c] <= '9' ? static_cast<uint8_t>(line[c] - '0') : 0;
    problems.push_back(p);
  }
  fclose(f);
  return problems;
}

void load(const Problem &p) {
  clear_board();
  for (int c = 0; c < 81; c++)
    if (p.digits[c]) {
      set_digit(grid_column(c), grid_row(c), p.digits[c]);
      set_origin(grid_column(c), grid_row(c), ORIGIN_GIVEN);
    }
  solver_init();
  ladder_reset();
}

// Presses until solved or stuck; answers 1 when solved.
int solve_advanced(const Problem &p, LadderStep *step) {
  load(p);
  for (;;) {
    int r = solver_press();
    if (r == STEP_SOLVED) return 1;
    if (r == STEP_STUCK && !ladder_press(step)) return 0;
  }
}

void BM_AdvancedRules(benchmark::State &state, const char *level) {
  std::vector<Problem> problems = read_problems(level);
  if (problems.empty()) {
    state.SkipWithError("no fixture");
    return;
  }
  set_trace_enabled(0);
  static LadderStep step;
  int solved = 0;
  for (auto _ : state) {
    solved = 0;
    for (const Problem &p : problems) solved += solve_advanced(p, &step);
    benchmark::DoNotOptimize(solved);
  }
  state.counters["solved"] = solved;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(problems.size()));
  set_trace_enabled(1);
}
BENCHMARK_CAPTURE(BM_AdvancedRules, intermediate, "intermediate")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AdvancedRules, expert, "expert")->Unit(benchmark::kMillisecond);

void BM_PlainSearch(benchmark::State &state, const char *level) {
  std::vector<Problem> problems = read_problems(level);
  for (auto _ : state)
    for (const Problem &p : problems)
      benchmark::DoNotOptimize(search_solutions(p.digits, 2, nullptr));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(problems.size()));
}
BENCHMARK_CAPTURE(BM_PlainSearch, intermediate, "intermediate")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlainSearch, expert, "expert")->Unit(benchmark::kMillisecond);

// Each rung over the candidate grids where the basic rules first stop on the expert problems:
// what a rung costs when it is tried and (mostly) finds nothing. Each grid's places are worked
// out for every rung here (in the ladder one view of a grid serves all its rungs), and a rung
// that passes over a digit whose places it found nothing on before does so only where two
// grids in a row agree on them.
void BM_Rung(benchmark::State &state) {
  const LadderRung &rung = ladder_rungs[state.range(0)];
  state.SetLabel(rung.what);
  set_trace_enabled(0);
  std::vector<Grid> grids;
  for (const Problem &p : read_problems("expert")) {
    load(p);
    int r;
    while ((r = solver_press()) != STEP_STUCK && r != STEP_SOLVED) {
    }
    if (r == STEP_STUCK) grids.push_back(*ladder_candidates());
  }
  set_trace_enabled(1);
  static LadderStep step;
  for (auto _ : state)
    for (const Grid &g : grids) benchmark::DoNotOptimize(rung.find(&g, &step));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(grids.size()));
}
BENCHMARK(BM_Rung)->DenseRange(0, ladder_rung_count - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
