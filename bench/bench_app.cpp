// The puzzle program's frame on the headless backend: render_screen (the whole screen drawn
// into the drawing buffer, then flipped) of a busy board, every cell filled and coloured, a
// block framed, a status line and the run's grey labels; and of the empty first screen. The
// undo of the last press after a whole solve. And a new problem made pass by pass.
#include <string.h>

#include <chrono>

#include <benchmark/benchmark.h>

#include <windows.h>

#define PICTORA_NO_MAIN
#include "app.h"
#include "board.h"
#include "history.h"
#include "ladder.h"
#include "pictora.h"
#include "solver.h"
#include "status.h"
#include "trace.h"
#include "win32_headless.h"

// The entry WinMain calls; the benchmarks drive the runtime afterwards.
int pictora_main(int, char **) { return 0; }

namespace {

const char solution[] =
    "863415279174392586952876134487523691396184725215967348641239857729658413538741962";

void busy_board() {
  clear_board();  // (initialize would also print the solver's trace line)
  for (int i = 0; i < 81; i++) {
    set_digit(i % 9, i / 9, solution[i] - '0');
    set_origin(i % 9, i / 9, i % 3 == 0 ? ORIGIN_GIVEN : ORIGIN_SOLVED);
    set_mark(i % 9, i / 9, i % 4);  // none, reason, excluded, placed in turn
  }
  set_highlight(HIGHLIGHT_BLOCK, 4, 0, 0);
  set_status("ブロック4の数字5を絞り込み");
  toggle_auto_run();  // grey labels, "一時停止"
}

void BM_RenderScreenBusyBoard(benchmark::State &state) {
  busy_board();
  for (auto _ : state) render_screen();
  toggle_auto_run();
}
BENCHMARK(BM_RenderScreenBusyBoard)->Unit(benchmark::kMicrosecond);

void BM_RenderScreenEmptyBoard(benchmark::State &state) {
  clear_board();  // (initialize would also print the solver's trace line)
  for (auto _ : state) render_screen();
}
BENCHMARK(BM_RenderScreenEmptyBoard)->Unit(benchmark::kMicrosecond);

// Undo after a long run: the problem solved press by press (the basic rules, or the advanced
// rules on an expert problem), then the last press taken back, which makes every press before
// it again unseen, and done again. Traces off throughout, as nothing reads them here.
void undo_after_solve(benchmark::State &state, const char *problem, int advanced) {
  set_trace_enabled(0);
  clear_board();
  for (int i = 0; i < 81; i++) {
    set_digit(i % 9, i / 9, problem[i] == '.' ? 0 : problem[i] - '0');
    set_origin(i % 9, i / 9, problem[i] == '.' ? ORIGIN_NONE : ORIGIN_GIVEN);
  }
  solver_init();
  window_rules_reset();
  history_start();
  force_rules(advanced);
  int presses = 0;
  for (int result = STEP_NOTHING; result != STEP_SOLVED && result != STEP_STUCK; presses++)
    result = press_step();
  force_rules(-1);
  int undoable = undo_count(), failed = 0;
  for (auto _ : state) {
    failed += undo_change() != 0;
    failed += redo_change() != 0;
  }
  state.counters["undoable"] = undoable;
  state.counters["failed"] = failed;
  state.counters["presses"] = presses;
  state.counters["solved"] = filled_count() == 81;
  set_trace_enabled(1);
}

void BM_UndoAfterBasicSolve(benchmark::State &state) {
  undo_after_solve(
      state, ".......4...1.5.96..38..9.5...6......195....2.3...2....4..29...5.6243...181.......",
      0);
}
BENCHMARK(BM_UndoAfterBasicSolve)->Unit(benchmark::kMillisecond);

void BM_UndoAfterAdvancedSolveOfAnExpertProblem(benchmark::State &state) {
  undo_after_solve(
      state, ".8..9..35.....1.24......6...5....8...6....5.3...1.8...5..62.4....1.84.....83...96",
      1);
}
BENCHMARK(BM_UndoAfterAdvancedSolveOfAnExpertProblem)->Unit(benchmark::kMillisecond);

// One of the hardest problems known, where the ladder's forcing chains make most steps.
void BM_UndoAfterAdvancedSolveOfAHardestProblem(benchmark::State &state) {
  undo_after_solve(
      state, "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
      1);
}
BENCHMARK(BM_UndoAfterAdvancedSolveOfAHardestProblem)->Unit(benchmark::kMillisecond);

// A long session since the last load: 30,000 changes, every third a basic step and the others
// edits as clicks make them, so that the history packs the oldest (the solver's state needs
// them) and each undo makes all of them again.
void BM_UndoAfterThirtyThousandChangesSinceTheLoad(benchmark::State &state) {
  set_trace_enabled(0);
  clear_board();
  solver_init();
  window_rules_reset();
  history_start();
  for (int i = 0; i < 30000; i++) {
    if (i % 3 == 0) {
      press_step();
    } else {
      int cell = (i * 7) % 81, x = cell % 9, y = cell / 9;
      int digit = get_digit(x, y) ? 0 : 1 + i % 9;
      history_before_change();
      set_digit(x, y, digit);
      set_origin(x, y, digit ? ORIGIN_GIVEN : ORIGIN_NONE);
      window_rules_reset();
      history_edit(x, y);
    }
  }
  int undoable = undo_count(), failed = 0;
  for (auto _ : state) {
    failed += undo_change() != 0;
    failed += redo_change() != 0;
  }
  state.counters["undoable"] = undoable;
  state.counters["failed"] = failed;
  set_trace_enabled(1);
}
BENCHMARK(BM_UndoAfterThirtyThousandChangesSinceTheLoad)->Unit(benchmark::kMillisecond);

// A new problem from the menu, made pass by pass as the event loop makes it: the time of one
// problem, and the longest a pass of it held the window (its tries, the load and the frame),
// the longest of all iterations; the passes a problem took. The argument is the menu item's
// number: a level 0..3, or 100 + a technique.
void BM_NewProblemPassByPass(benchmark::State &state) {
  set_trace_enabled(0);
  int choice = static_cast<int>(state.range(0));
  double longest_ms = 0;
  long long passes = 0, problems = 0, given_up = 0;
  for (auto _ : state) {
    if (start_new_problem(choice) != 0) {
      state.SkipWithError("no such menu item");
      break;
    }
    while (making_new_problem()) {
      auto t0 = std::chrono::steady_clock::now();
      new_problem_tick();
      double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (ms > longest_ms) longest_ms = ms;
      passes++;
    }
    problems++;
    given_up += strcmp(status_message, "新しい問題") != 0;
  }
  state.counters["longest_pass_ms"] = longest_ms;
  state.counters["passes"] = problems ? static_cast<double>(passes) / problems : 0;
  state.counters["given_up"] = static_cast<double>(given_up);
  set_trace_enabled(1);
}
BENCHMARK(BM_NewProblemPassByPass)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(100 + TECH_X_WING)
    ->Arg(100 + TECH_SWORDFISH)
    ->Arg(100 + TECH_XY_CHAIN)
    ->Arg(100 + TECH_FORCING_CHAIN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  headless_select();
  WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
  set_canvas_size(600, 400);
  set_font_size(16);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
