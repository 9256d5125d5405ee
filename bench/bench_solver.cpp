// Solver throughput: whole problems solved in the process with the trace turned off (and, for
// comparison, formatted into a stream that throws it away), and the step driver's batch mode
// over the puzzle fixtures as a child process.
//
// The problems are the fixture files of the driver's tests (tests/tools/fixtures/), found from
// this source file's path; the driver is found beside the benchmark's build folder.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "board.h"
#include "solver.h"
#include "trace.h"

extern char **environ;

namespace {

std::string source_dir() {
  std::string file = __FILE__;
  return file.substr(0, file.rfind('/'));
}

std::string fixture(const char *name) { return source_dir() + "/../tests/tools/fixtures/" + name; }

std::string driver_path() {
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  exe[n] = 0;
  std::string dir(exe);
  dir = dir.substr(0, dir.rfind('/'));  // build/bench
  return dir.substr(0, dir.rfind('/')) + "/numplace-steps";
}

std::vector<std::string> read_problems(const std::string &path) {
  std::vector<std::string> problems;
  FILE *f = fopen(path.c_str(), "r");
  if (!f) return problems;
  char line[256];
  while (fgets(line, sizeof line, f)) {
    std::string s(line, strcspn(line, "\r\n"));
    if (s.size() == 81) problems.push_back(s);
  }
  fclose(f);
  return problems;
}

void load(const std::string &problem) {
  clear_board();
  for (int i = 0; i < 81; i++) {
    int d = problem[i] == '.' ? 0 : problem[i] - '0';
    if (d) {
      set_digit(i % 9, i / 9, d);
      set_origin(i % 9, i / 9, ORIGIN_GIVEN);
    }
  }
}

// Runs the solver to its end; returns the last result.
int solve() {
  solver_init();
  int result;
  do {
    result = solver_step();
  } while (result != STEP_SOLVED && result != STEP_STUCK);
  return result;
}

ssize_t discard_write(void *, const char *, size_t size) { return static_cast<ssize_t>(size); }

// While it lives, standard output is a stream that throws everything away without a system
// call, so that the figures are the solver's (formatting included) and not the terminal's.
struct QuietStdout {
  FILE *saved;
  FILE *sink;
};

QuietStdout quiet_stdout() {
  fflush(stdout);
  cookie_io_functions_t io = {nullptr, discard_write, nullptr, nullptr};
  QuietStdout q = {stdout, fopencookie(nullptr, "w", io)};
  stdout = q.sink;
  return q;
}

void restore_stdout(QuietStdout q) {
  fclose(q.sink);
  stdout = q.saved;
}

// Problems of samples.txt that the solver finishes with STEP_SOLVED (or STEP_STUCK).
std::vector<std::string> sample_problems(int want_result) {
  std::vector<std::string> chosen;
  QuietStdout q = quiet_stdout();
  for (const std::string &p : read_problems(fixture("samples.txt"))) {
    load(p);
    if (solve() == want_result) chosen.push_back(p);
  }
  restore_stdout(q);
  return chosen;
}

// With `traced`, the trace is formatted and thrown away; otherwise it is off. Without
// `display`, the steps keep no status line, highlight or marks, as in a batch.
void solve_problems(benchmark::State &state, int want_result, int traced, int display = 1) {
  std::vector<std::string> problems = sample_problems(want_result);
  if (problems.empty()) {
    state.SkipWithError("no problems: tests/tools/fixtures/samples.txt not found");
    return;
  }
  QuietStdout q = quiet_stdout();
  set_trace_enabled(traced);
  solver_set_display(display);
  long steps = 0;
  size_t next = 0;
  for (auto _ : state) {
    load(problems[next]);
    next = (next + 1) % problems.size();
    benchmark::DoNotOptimize(solve());
    steps += get_step_count();
  }
  set_trace_enabled(1);
  solver_set_display(1);
  restore_stdout(q);
  state.counters["problems"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

// The 20 sample problems that are solved, one per iteration in turn, from solver_init to
// STEP_SOLVED.
void BM_SolveToSolved(benchmark::State &state) { solve_problems(state, STEP_SOLVED, 0); }
BENCHMARK(BM_SolveToSolved);

// The 20 sample problems on which the solver gets stuck: every phase runs to the end.
void BM_SolveToStuck(benchmark::State &state) { solve_problems(state, STEP_STUCK, 0); }
BENCHMARK(BM_SolveToStuck);

// The same two as a batch solves them, with the display off.
void BM_SolveToSolvedNoDisplay(benchmark::State &state) {
  solve_problems(state, STEP_SOLVED, 0, 0);
}
BENCHMARK(BM_SolveToSolvedNoDisplay);

void BM_SolveToStuckNoDisplay(benchmark::State &state) { solve_problems(state, STEP_STUCK, 0, 0); }
BENCHMARK(BM_SolveToStuckNoDisplay);

// The same with the trace formatted (into a stream that throws it away): what a program pays
// that prints it.
void BM_SolveToSolvedTraced(benchmark::State &state) { solve_problems(state, STEP_SOLVED, 1); }
BENCHMARK(BM_SolveToSolvedTraced);

// numplace-steps --batch over a fixture file: process start, loading and solving all of it.
// The steps are summed from the driver's report lines ("N solved|stuck STEPS BOARD").
void batch(benchmark::State &state, const char *name) {
  std::string driver = driver_path();
  std::string path = fixture(name);
  if (access(driver.c_str(), X_OK) != 0 || access(path.c_str(), R_OK) != 0) {
    state.SkipWithError("numplace-steps or the fixture file not found");
    return;
  }
  long problems = 0;
  long steps = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const char *argv[] = {driver.c_str(), "--batch", path.c_str(), nullptr};
    pid_t pid;
    int spawned =
        posix_spawn(&pid, driver.c_str(), &actions, nullptr, const_cast<char **>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      close(fds[0]);
      state.SkipWithError("cannot start numplace-steps");
      return;
    }
    FILE *out = fdopen(fds[0], "r");
    char line[256];
    while (fgets(line, sizeof line, out)) {
      int index, count;
      char word[16];
      if (sscanf(line, "%d %15s %d", &index, word, &count) == 3 &&
          (strcmp(word, "solved") == 0 || strcmp(word, "stuck") == 0)) {
        problems++;
        steps += count;
      }
    }
    fclose(out);
    int status;
    waitpid(pid, &status, 0);
  }
  state.counters["problems"] =
      benchmark::Counter(static_cast<double>(problems), benchmark::Counter::kIsRate);
  state.counters["steps"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}

void BM_DriverBatchSamples(benchmark::State &state) { batch(state, "samples.txt"); }
BENCHMARK(BM_DriverBatchSamples)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DriverBatchGenerated(benchmark::State &state) { batch(state, "generated.txt"); }
BENCHMARK(BM_DriverBatchGenerated)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
