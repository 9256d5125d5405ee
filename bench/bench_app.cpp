// The puzzle program's frame on the headless backend: render_screen (the whole screen drawn
// into the drawing buffer, then flipped) of a busy board, every cell filled and coloured, a
// block framed, a status line and the run's grey labels; and of the empty first screen.
#include <benchmark/benchmark.h>

#include <windows.h>

#define PICTORA_NO_MAIN
#include "app.h"
#include "board.h"
#include "pictora.h"
#include "status.h"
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
